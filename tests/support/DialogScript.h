#pragma once
// kv::ScriptedDialogs for GoogleTest: every failure of the script (a dialog nothing was scripted
// for, an answer that does not fit, a modal window left open or shown past the seam) fails the
// test where it happens, and steps still unused when the guard ends fail it too.
//
//     kvtest::DialogScript dialogs;
//     dialogs.yes().type("123");
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace kvtest {

class DialogScript : public kv::ScriptedDialogs {
public:
    DialogScript()
    {
        onFailure([](const QString &failure) { ADD_FAILURE() << failure.toStdString(); });
    }

    ~DialogScript()
    {
        const QStringList unused = pending();
        if (!unused.isEmpty())
            ADD_FAILURE() << "Nepoužité kroky skriptu: " << unused.join(QStringLiteral("; ")).toStdString();
    }
};

} // namespace kvtest
