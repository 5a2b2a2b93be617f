#pragma once
// A running ledger for window tests: a temporary program folder with a fresh database, the
// ledger's globals pointed at it, every window created in its order as the program does, and
// the administrator treated as logged in. The current context is unit 1 in the month of today.
#include "ledger/shell/frmMain.h"
#include "ledger/core/uGlobal.h"
#include "ledger/shell/uProgram.h"
#include "platform/ui/StringGrid.h"
#include "platform/ui/TabStrip.h"
#include "tests/support/Controls.h"
#include "tests/ledger/DemoUnitContext.h"
#include "tests/support/Fixtures.h"

#include <QDate>
#include <QDir>

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

// The controls of the main window's frmMain.ui, by name.
namespace mainwin {
inline kv::StringGrid *stgData(const QObject *main)
{
    return kvtest::child<kv::StringGrid>(main, "stgData");
}
inline kv::TabStrip *tbcMain(const QObject *main)
{
    return kvtest::child<kv::TabStrip>(main, "tbcMain");
}
inline kv::TabStrip *tbcDoklady(const QObject *main)
{
    return kvtest::child<kv::TabStrip>(main, "tbcDoklady");
}
inline QLabel *lblSettings(const QObject *main)
{
    return kvtest::child<QLabel>(main, "lblSettings");
}
inline QPushButton *button(const QObject *main, const char *name)
{
    return kvtest::child<QPushButton>(main, name);
}
} // namespace mainwin

namespace kvtest {

class LedgerWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        oldDir = QDir::currentPath();
        QDir::setCurrent(folder.dir());
        InitLedgerGlobals();
        // Argument 1 is the program folder itself: a plain path opens through the embedded engine.
        CommandLine = {QStringLiteral("kvora"), folder.dir()};
        main = CreateLedgerWindows();
        ASSERT_NE(main, nullptr) << "the ledger did not start";
        FirstActivation = false;
        LoginMarker = QStringLiteral("Kvora");
        useDemoUnitContext();
    }

    void TearDown() override
    {
        DestroyLedgerWindows();
        QDir::setCurrent(oldDir);
    }

    // Runs a statement on the shared transaction and commits it.
    void exec(const QString &sql)
    {
        db::Query q(main->IBDB, main->TR_Def);
        q.SetSQL(sql);
        q.ExecSQL();
        main->TR_Def->Commit();
    }

    // The first column of the first row of a query on the shared transaction (empty without a row).
    QString scalar(const QString &sql)
    {
        db::Query q(main->IBDB, main->TR_Def);
        q.SetSQL(sql);
        q.Open();
        return q.Eof() ? QString() : q.Fields(0).AsString();
    }

    ProgramFolder folder;
    QString oldDir;
    T_frmMain *main = nullptr;
};

} // namespace kvtest
