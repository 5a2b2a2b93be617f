#pragma once
// The ledger's record windows without its main window: a temporary program folder with a fresh
// database, the ledger's globals pointed at it, one connection with the shared transaction as
// the main window would hold it, and the current context of unit 1 in the month of today. The
// record windows are created by the case (or by a fixture built on this one).
#include "common/uGlot.h"
#include "ledger/core/uContext.h"
#include "ledger/core/uGlobal.h"
#include "platform/db/Database.h"
#include "tests/ledger/DemoUnitContext.h"
#include "tests/support/Fixtures.h"

#include <QDate>
#include <QDir>

#include <gtest/gtest.h>

namespace kvtest {

class LedgerContextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        oldDir = QDir::currentPath();
        QDir::setCurrent(folder.dir());
        InitLedgerGlobals();
        CommandLine = {QStringLiteral("kvora"), folder.dir()};
        database = std::make_unique<db::Database>();
        database->SetDatabaseName(folder.databasePath());
        database->SetParam(QStringLiteral("user_name"), QStringLiteral("SYSDBA"));
        database->SetParam(QStringLiteral("lc_ctype"), QStringLiteral("WIN1250"));
        database->SetSQLDialect(3);
        TR_Def = new db::Transaction(database.get(), database.get());
        database->SetDefaultTransaction(TR_Def);
        database->Open();
        IBDB = database.get();
        SharedConnection() = {IBDB, TR_Def};
        // The vocabulary on a transaction of its own, as the main window keeps it.
        TR_Lang = new db::Transaction(IBDB, IBDB);
        Q_Lang = new db::Query(IBDB, TR_Lang, IBDB);
        GlotContext().Q_Lang = Q_Lang;
        GlotContext().ActiveLanguage = QStringLiteral("CZ");
        useDemoUnitContext();
        CurrentModuleTab = 0;
    }

    void TearDown() override
    {
        if (GlotContext().Q_Lang == Q_Lang)
            GlotContext().Q_Lang = nullptr;
        SharedConnection() = {};
        database.reset();
        QDir::setCurrent(oldDir);
    }

    // Runs a statement on the shared transaction and commits it.
    void exec(const QString &sql)
    {
        db::Query q(IBDB, TR_Def);
        q.SetSQL(sql);
        q.ExecSQL();
        TR_Def->Commit();
    }

    // The first column of the first row of a query on the shared transaction (empty without a row).
    QString scalar(const QString &sql)
    {
        db::Query q(IBDB, TR_Def);
        q.SetSQL(sql);
        q.Open();
        return q.Eof() ? QString() : q.Fields(0).AsString();
    }

    ProgramFolder folder;
    QString oldDir;
    std::unique_ptr<db::Database> database;
    db::Database *IBDB = nullptr;
    db::Transaction *TR_Def = nullptr;
    db::Transaction *TR_Lang = nullptr;
    db::Query *Q_Lang = nullptr;
};

} // namespace kvtest
