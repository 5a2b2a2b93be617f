#pragma once
// The record windows of this folder on a running ledger context: the document window, the
// code-list window and its editor, the print-query editor and the invoice window, created as the program creates them (one global
// instance each on the shared connection) and freed after the case.
#include "ledger/documents/frmDoklad.h"
#include "ledger/documents/frmFaktura.h"
#include "ledger/documents/frmReportSQL.h"
#include "ledger/registers/frmTable.h"
#include "ledger/registers/frmTableDetail.h"
#include "tests/ledger/LedgerContextFixture.h"

namespace kvtest {

class DocumentWindowsTest : public LedgerContextTest {
protected:
    void SetUp() override
    {
        LedgerContextTest::SetUp();
        if (HasFatalFailure())
            return;
        _frmDoklad = new T_frmDoklad(IBDB, TR_Def);
        _frmTable = new T_frmTable(IBDB, TR_Def);
        _frmTableDetail = new T_frmTableDetail(IBDB, TR_Def);
        _frmReportSQL = new T_frmReportSQL();
        _frmFaktura = new T_frmFaktura(IBDB, TR_Def);
    }

    void TearDown() override
    {
        // Each window clears its own global.
        delete _frmFaktura;
        delete _frmReportSQL;
        delete _frmTableDetail;
        delete _frmTable;
        delete _frmDoklad;
        LedgerContextTest::TearDown();
    }
};

} // namespace kvtest
