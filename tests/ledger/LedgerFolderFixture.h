#pragma once
// A ledger program folder without a database, for the windows that work on files alone: a
// temporary folder made the current directory and the program directory, the ledger's globals
// pointed at it.
#include "ledger/core/uGlobal.h"
#include "tests/support/DialogScript.h"
#include "tests/support/Fixtures.h"

#include <QDir>

#include <functional>

#include <gtest/gtest.h>

namespace kvtest {

class LedgerFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        oldDir = QDir::currentPath();
        QDir::setCurrent(folder.dir());
        InitLedgerGlobals();
    }
    void TearDown() override { QDir::setCurrent(oldDir); }

    // Shows the window through the seam, as its menu item does, and runs `work` on it while it is
    // up; `work` closes it.
    template <class W>
    void showModal(W &window, kvtest::DialogScript &dialogs, const std::function<void(W &)> &work)
    {
        dialogs.modal<W>([&work](W &shown) { work(shown); });
        kv::ShowModal(window);
    }

    ProgramFolder folder{false};
    QString oldDir;
};

} // namespace kvtest
