// Spreadsheet-template reports: the delivered template "Sablony/Faktury.xlsx" filled with the
// demo invoices, read back with LibreOffice.
#include "ReportFixture.h"

#include "frontend/reports/uExcelTemplate.h"
#include "platform/office/Office.h"
#include "tests/support/DesktopWithoutApplications.h"
#include "tests/support/OfficeReader.h"

#include <QButtonGroup>
#include <QDate>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>

using namespace dntest;

TEST(ExcelTemplate, NamesAndSelects)
{
    EXPECT_EQ(excelreport::OutputFileName("Faktury.xls", QDate(2024, 3, 15)), QStringLiteral("Faktury240315.xlsx"));
    excelreport::Record record{{"par_fir", "fak_gid"}, {"O'Brien s.r.o.", "7"}};
    // Record values in a "$$" statement are a literal's content: apostrophes doubled.
    EXPECT_EQ(excelreport::FillSelect("select x from t where a = '##par_fir ' and b = ##FAK_GID and c = ##nic", record),
              QStringLiteral("select x from t where a = 'O''Brien s.r.o. ' and b = 7 and c = ##nic"));
    EXPECT_EQ(excelreport::BlockSize("12;6"), qMakePair(12, 6));
    for (const char *bad : {"", "12", "a;6", "0;3", "1;2;3"})
        EXPECT_THROW(excelreport::BlockSize(bad), office::OfficeError) << bad;
}

class TemplateOutputTest : public ReportTest {
protected:
    // Runs the demo's spreadsheet report with the dialog's sheet choice; the workbook written.
    QList<kvtest::ReadSheet> run(int listy, QString *written = nullptr)
    {
        kvtest::DialogScript dialogs;
        dialogs.modal<T_frmExcelGenDlg>([listy](T_frmExcelGenDlg &d) {
            EXPECT_EQ(d.ListyIndex(), 1); // the default: one sheet
            // The workbook opens once it is complete: no choice of showing it while it is built.
            EXPECT_EQ(d.findChildren<QGroupBox *>(), QList<QGroupBox *>{d.rdgListy});
            d.SetListyIndex(listy);
            d.BitBtn1->click();
        });
        RunReport(3);
        EXPECT_EQ(office.shown.size(), 1) << dialogs.texts().join('\n').toStdString();
        if (office.shown.isEmpty())
            return {};
        if (written)
            *written = office.shown.first();
        folder.writeFile("out.xlsx", office.workbooks.value(office.shown.first()).toData());
        return kvtest::readWorkbook(folder.path("out.xlsx"));
    }
    QStringList invoices()
    {
        return kvtest::column(*kvtest::connect(folder.databasePath()),
                              "select fak_cis from t_faktury where fak_uni_gid = 1 and fak_sta = '1' order by fak_cis");
    }
    QStringList lines(const QString &cis)
    {
        return kvtest::column(*kvtest::connect(folder.databasePath()),
                              "select rad_txt from t_radky inner join t_faktury on fak_gid = rad_fak_gid where fak_cis = '" + cis + "' order by rad_gid");
    }
    office::RecordingOffice office;
};

// All records on sheet 1, block after block in record order, each with its lines inserted; the
// template copy kept on sheet 2; the file named after the template and the day, never over a file.
TEST_F(TemplateOutputTest, OneSheetInRecordOrder)
{
    const QString name = "Faktury" + QDate::currentDate().toString("yyMMdd") + ".xlsx";
    folder.writeFile(name, "taken");
    QString written;
    const QList<kvtest::ReadSheet> sheets = run(1, &written);
    EXPECT_EQ(written, folder.path(name).replace(".xlsx", "_2.xlsx"));
    ASSERT_EQ(sheets.size(), 2);
    const kvtest::ReadSheet &s = sheets.at(0);
    QStringList numbers;
    int firstBlockEnd = 0;
    for (int r = 1; r <= s.rows.size(); ++r) {
        if (s.text(r, 2) == "Faktura")
            numbers << s.text(r, 3);
        if (s.text(r, 1) == "Celkem" && !firstBlockEnd)
            firstBlockEnd = r;
    }
    const QStringList expected = invoices();
    EXPECT_EQ(numbers, expected);
    EXPECT_TRUE(s.text(1, 1).isEmpty()); // A1 cleared
    const QStringList first = lines(expected.first());
    ASSERT_FALSE(first.isEmpty());
    for (int i = 0; i < first.size(); ++i)
        EXPECT_EQ(s.text(4 + i, 1), first.at(i));
    EXPECT_EQ(firstBlockEnd, 5 + int(first.size())); // the lines, then the emptied "$$" row
    EXPECT_TRUE(s.text(4 + int(first.size()), 1).isEmpty());
    EXPECT_TRUE(s.cell(1, 3).bold);
    EXPECT_EQ(sheets.at(1).text(1, 1), "5;4");
    EXPECT_EQ(sheets.at(1).text(1, 3), "##fak_cis");
}

// One sheet per record; the template copy gone.
TEST_F(TemplateOutputTest, SheetPerRecord)
{
    const QList<kvtest::ReadSheet> sheets = run(0);
    const QStringList expected = invoices();
    ASSERT_EQ(sheets.size(), expected.size());
    for (int i = 0; i < sheets.size(); ++i) {
        EXPECT_EQ(sheets.at(i).text(1, 3), expected.at(i));
        EXPECT_TRUE(sheets.at(i).text(1, 1).isEmpty());
    }
}

// A desktop where nothing opens the workbook: it is written into the program folder all the
// same, and the user reads where in an information box, not "Chyba".
TEST_F(TemplateOutputTest, AWorkbookNothingOpensIsToldWhereItLiesAsNews)
{
    kvtest::DesktopWithoutApplications desktop;
    kvtest::DialogScript dialogs;
    dialogs.modal<T_frmExcelGenDlg>([](T_frmExcelGenDlg &d) { d.BitBtn1->click(); });
    RunReport(3);
    const QString written = folder.path("Faktury" + QDate::currentDate().toString("yyMMdd") + ".xlsx");
    EXPECT_EQ(desktop.handed, QStringList{written});
    EXPECT_TRUE(QFile::exists(written));
    EXPECT_EQ(dialogs.messages(), QStringList{kv::NotOpenedText(written)});
    ASSERT_FALSE(dialogs.shown().isEmpty());
    EXPECT_EQ(dialogs.shown().last().kind, kv::MsgKind::Information);
    EXPECT_EQ(dialogs.shown().last().caption, QStringLiteral("Informace"));
}

// An empty result, "Zpět" and a missing template each end the run with nothing written.
TEST_F(TemplateOutputTest, NothingWritten)
{
    kvtest::DialogScript dialogs;
    execElsewhere("update dn_reports set rep_sql = 'select fak_cis from t_faktury where 1 = 0' where rep_gid = 3");
    RunReport(3);
    EXPECT_TRUE(dialogs.wasShown(QString::fromUtf8("Žádné výsledky k výstupu.")));
    execElsewhere("update dn_reports set rep_sql = 'select fak_cis from t_faktury', rep_ses = 'Chybi.xlsx' where rep_gid = 3");
    dialogs.modal<T_frmExcelGenDlg>([](T_frmExcelGenDlg &d) { d.BitBtn2->click(); });
    RunReport(3);
    dialogs.modal<T_frmExcelGenDlg>([](T_frmExcelGenDlg &d) { d.BitBtn1->click(); });
    RunReport(3);
    EXPECT_EQ(dialogs.shown().last().kind, kv::MsgKind::Error);
    EXPECT_TRUE(dialogs.shown().last().text.contains("Chybi.xlsx"));
    EXPECT_TRUE(office.workbooks.isEmpty());
    EXPECT_TRUE(office.shown.isEmpty());
}
