#pragma once
// The demo database of the ledger (unit 1 with its documents and invoices from September to
// December 2026) behind the shared connection, for the export tests, with a few records whose
// texts test the exports' limits.
#include "platform/db/Database.h"
#include "tests/ledger/LedgerContextFixture.h"

#include <QVariant>

namespace kvtest {

class DemoLedgerTest : public LedgerContextTest {
protected:
    void SetUp() override
    {
        folder.useDemoDatabase();
        LedgerContextTest::SetUp();
    }

    // Runs a statement with bound values on the shared transaction and commits it.
    void execBound(const QString &sql, const QVariantList &values)
    {
        db::Query q(IBDB, TR_Def);
        q.SetSQL(sql);
        for (qsizetype i = 0; i < values.size(); ++i)
            q.Params(int(i)).SetValue(values[i]);
        q.ExecSQL();
        TR_Def->Commit();
    }
};

} // namespace kvtest
