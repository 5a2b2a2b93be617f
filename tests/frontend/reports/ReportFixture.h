#pragma once
// The report runner's windows over the demo database, the delivered files in the program folder.
#include "frontend/reports/frmExcelGenDlg.h"
#include "frontend/reports/frmGenerParam.h"
#include "frontend/reports/frmSinea.h"
#include "frontend/reports/uRunReport.h"
#include "tests/frontend/views/ViewWindowFixture.h"
#include "tests/support/DialogScript.h"
#include "tests/support/PdfText.h"


namespace dntest {

class ReportTest : public ViewWindowTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.copyDeliveredFiles());
        startOn(kvtest::demoTemplateDatabase(), setup);
        paramDialog = std::make_unique<TF_GenerParam>();
        host = std::make_unique<TF_Sinea>();
        excelDialog = std::make_unique<T_frmExcelGenDlg>();
    }
    void TearDown() override
    {
        excelDialog.reset();
        host.reset();
        paramDialog.reset();
        ViewWindowTest::TearDown();
    }

    // The texts of a column of the host's grid.
    QStringList gridColumn(int column) const;

    static QString pdfText(const QString &path) { return kvtest::pdfText(path, 0, true); }

    QStringList setup; // statements run on the database before the data module connects
    std::unique_ptr<TF_GenerParam> paramDialog;
    std::unique_ptr<TF_Sinea> host;
    std::unique_ptr<T_frmExcelGenDlg> excelDialog;
};

} // namespace dntest
