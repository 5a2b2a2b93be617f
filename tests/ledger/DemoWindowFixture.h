#pragma once
// One global window of the ledger on the demo database: the ledger's context (unit 1, the demo's
// year 2026) on a program folder holding the demo database, the window created on the shared
// connection into its global as the program creates it, freed after the case, and shown through
// the opener its menu item calls while the case works in it.
#include "tests/ledger/LedgerContextFixture.h"
#include "tests/support/DialogScript.h"

#include <functional>

namespace kvtest {

template <class Window, Window *&Global, void (*Open)()>
class DemoWindowTest : public LedgerContextTest {
protected:
    void SetUp() override
    {
        folder.useDemoDatabase();
        LedgerContextTest::SetUp();
        if (HasFatalFailure())
            return;
        CurrentYear = QStringLiteral("2026");
        Global = new Window(IBDB, TR_Def);
    }

    void TearDown() override
    {
        delete Global; // the window clears its global
        LedgerContextTest::TearDown();
    }

    // Opens the window; work runs in it, then it is closed.
    void show(DialogScript &dialogs, const std::function<void(Window &)> &work)
    {
        dialogs.template modal<Window>([&](Window &w) {
            work(w);
            w.reject();
        });
        Open();
    }
};

} // namespace kvtest
