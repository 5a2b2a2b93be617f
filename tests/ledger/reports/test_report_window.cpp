// The report window on the demo database: the delivered reports run with and without their
// dates and read back directly, money and column widths in the grid, the grid's sorting, the
// chart, the export read back with LibreOffice, the delivered reports printed into PDF files, the
// editor with apostrophes, the print template's folder, the menu's date range.
#include "ledger/reports/frmSQL.h"
#include "ledger/shell/frmSettings.h"
#include "ledger/reports/uReportChart.h"
#include "ledger/reports/uReports.h"
#include "common/uIBConsts.h"
#include "common/uRoutines.h"
#include "ledger/core/uLedgerIni.h"
#include "platform/office/Office.h"
#include "platform/report/TemplateFiles.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/StringGrid.h"
#include "tests/ledger/LedgerFixture.h"
#include "tests/support/Controls.h"
#include "tests/support/DesktopWithoutApplications.h"
#include "tests/support/DialogScript.h"
#include "tests/support/PdfText.h"
#include "tests/ledger/reports/ReadBack.h"

#include <QAction>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolBar>

#include <algorithm>

namespace {

class ReportWindowTest : public kvtest::LedgerWindowTest {
protected:
    void SetUp() override
    {
        folder.useDemoDatabase();
        LedgerWindowTest::SetUp();
        // The report window must exist once the base SetUp has run, because every test here drives
        // it.
        ASSERT_NE(_frmSQL, nullptr);
        w = _frmSQL;
        // The rates as the settings window shows them after the start: the report macros read them there.
        kvtest::child<QSpinBox>(_frmSettings, "edtDPH0")->setValue(0);
        kvtest::child<QSpinBox>(_frmSettings, "edtDPH5")->setValue(12);
        kvtest::child<QSpinBox>(_frmSettings, "edtDPH22")->setValue(21);
        // FormActivate runs after the rates are set.
        w->FormActivate();
    }

    // Finds a named child of the report window, to keep the tests short.
    template <class T>
    T *ctl(const char *name)
    {
        return kvtest::child<T>(w, name);
    }

    // Selects the report with that gid in the list (clicking it) and returns its row.
    int select(int gid)
    {
        auto *list = ctl<QListWidget>("lbxReporty");
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text().endsWith(QStringLiteral("č.:%1/2004").arg(gid))) {
                list->setCurrentRow(i);
                // setCurrentRow emits no click, so the window's click handler is called directly
                // to load the report into the fields.
                w->lbxReportyClick();
                return i;
            }
        // A missing report adds a failure and returns -1 without stopping the test.
        ADD_FAILURE() << "no report " << gid;
        return -1;
    }

    void setDates(const QDate &from, const QDate &to)
    {
        ctl<kv::DateEdit>("dteOd")->SetDate(from);
        ctl<kv::DateEdit>("dteDo")->SetDate(to);
    }

    // The rows of the report's SQL read directly, as the lists show them.
    std::vector<QStringList> direct(int gid, const QDate &from, const QDate &to)
    {
        // The stored SQL, macros still unreplaced, is what decides whether dates are bound.
        const QString stored = scalar(QStringLiteral("select ses_sql from t_sestavy where ses_gid = %1").arg(gid));
        const QString sql = reports::ReplaceReportMacros(stored, {1, QStringLiteral("0"), QStringLiteral("12"), QStringLiteral("21")});
        db::Query q(main->IBDB, main->TR_Def);
        q.SetSQL(sql);
        // Reports without ":par" marks open unprepared, with no dates bound. Those with marks get
        // From and To as parameters 0 and 1.
        if (reports::ParamMarkCount(stored) > 0) {
            q.Prepare();
            q.Params(0).SetDate(from);
            q.Params(1).SetDate(to);
        }
        q.Open();
        std::vector<QStringList> rows;
        for (; !q.Eof(); q.Next()) {
            QStringList row;
            for (int c = 0; c < q.FieldCount(); ++c)
                row << FieldDisplayText(q.Fields(c));
            rows.push_back(row);
        }
        return rows;
    }

    T_frmSQL *w = nullptr;
};

// September to December 2026, the four months the chart test expects as labels 9 to 12.
const QDate From(2026, 9, 1), To(2026, 12, 31);

TEST_F(ReportWindowTest, TheDeliveredReportsAreListedByChapterAndTitle)
{
    auto *list = ctl<QListWidget>("lbxReporty");
    // Four delivered reports, the chapter "Doklady" listed before "Faktury".
    ASSERT_EQ(list->count(), 4);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Doklady: Měsíční příjmy a výdaje       č.:10/2004"));
    EXPECT_EQ(list->item(3)->text(), QStringLiteral("Faktury: Neuhrazené faktury podle partnerů       č.:13/2004"));
    // The first row is selected from the opening on, so its fields and dates are filled without a
    // click.
    EXPECT_EQ(list->currentRow(), 0);
    // The first report takes dates: its "Od:" and "Do:" stand there from the opening on.
    EXPECT_EQ(ctl<QLineEdit>("edtTit")->text(), QStringLiteral("Měsíční příjmy a výdaje"));
    EXPECT_FALSE(ctl<QLabel>("lblOd")->isHidden());
    EXPECT_FALSE(ctl<kv::DateEdit>("dteOd")->isHidden());
    EXPECT_FALSE(ctl<kv::DateEdit>("dteDo")->isHidden());

    select(12);
    EXPECT_EQ(ctl<QLineEdit>("edtSes")->text(), QStringLiteral("Faktury"));
    EXPECT_EQ(ctl<QLineEdit>("edtTit")->text(), QStringLiteral("DPH podle sazeb"));
    EXPECT_EQ(ctl<QLineEdit>("edtGID")->text(), QStringLiteral("12"));
    EXPECT_FALSE(ctl<kv::DateEdit>("dteOd")->isHidden());
    EXPECT_FALSE(ctl<kv::DateEdit>("dteDo")->isHidden());
    select(13);
    EXPECT_TRUE(ctl<kv::DateEdit>("dteOd")->isHidden()) << "a report without dates hides them";
    EXPECT_TRUE(ctl<kv::DateEdit>("dteDo")->isHidden());
}

TEST_F(ReportWindowTest, EachDeliveredReportShowsTheRowsOfItsSql)
{
    setDates(From, To);
    for (int gid : {10, 11, 12, 13}) {
        SCOPED_TRACE(gid);
        select(gid);
        w->btnGenerClick();
        // Table() holds the rows as the run read them, compared row by row with the direct read.
        const reports::ReportTable t = w->Table();
        const std::vector<QStringList> expected = direct(gid, From, To);
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(t.rows, expected);
        EXPECT_TRUE(ctl<QLabel>("lblReport")->text().endsWith(QStringLiteral("č.:%1/2004").arg(gid)));
        // A run switches the tabs to the data page.
        EXPECT_EQ(ctl<QTabWidget>("pgcSQL")->currentWidget()->objectName(), QStringLiteral("tbsData"));
        // No column is made wider than 300 pixels, however long its texts are.
        for (int width : t.widths)
            EXPECT_LE(width, 300);
    }
    // The VAT report reads its rate names through the rate macros.
    select(12);
    w->btnGenerClick();
    const reports::ReportTable vat = w->Table();
    ASSERT_EQ(vat.headers.value(1), QStringLiteral("Druh sazby"));
    for (const QStringList &row : vat.rows) {
        // The rate macros put 21 and 12 into the SQL, so each rate's name follows from its number
        // in the first column.
        const QString expected = row[0] == QLatin1String("21")   ? QStringLiteral("základní")
                                 : row[0] == QLatin1String("12") ? QStringLiteral("snížená")
                                                                  : QStringLiteral("nulová");
        EXPECT_EQ(row[1], expected) << row[0].toStdString();
    }
    const QString log = ctl<QPlainTextEdit>("memSQL")->toPlainText();
    // The log holds the SQL after macro replacement, with 21 in place of the rate macro.
    EXPECT_TRUE(log.contains(QStringLiteral("when r.rad_dan = 21 then"))) << "the log holds the SQL that ran";
}

// Money as the lists show it ("25 818,80"), right-aligned; each column as wide as its title and its
// widest text, all of them within the window.
TEST_F(ReportWindowTest, TheGridShowsMoneyAsTheListsAndFitsItsColumns)
{
    setDates(From, To);
    select(11);
    // A fixed window size makes the check that the columns fit independent of the default size.
    w->resize(860, 600);
    w->btnGenerClick();
    auto *grid = ctl<kv::StringGrid>("dbgData");
    ASSERT_EQ(grid->Header(2), QStringLiteral("Částka"));
    // An optional minus, one to three digits, then groups of three after blanks, a comma and two
    // decimals, for example "25 818,80".
    static const QRegularExpression amount(QStringLiteral("^-?\\d{1,3}( \\d{3})*,\\d\\d$"));
    bool grouped = false;
    for (int r = 0; r < grid->RowCount(); ++r) {
        const QString text = grid->Cell(2, r);
        EXPECT_TRUE(amount.match(text).hasMatch()) << text.toStdString();
        grouped = grouped || text.contains(u' ');
        EXPECT_TRUE(grid->model()->index(r, 2).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
    }
    // Without any amount of at least a thousand, the grouping would go unchecked.
    EXPECT_TRUE(grouped) << "an amount over a thousand shows its groups";
    int total = 0;
    for (int c = 0; c < grid->ColCount(); ++c) {
        // A column must be at least as wide as its header and its widest cell, measured in the
        // grid's own font.
        int widest = grid->fontMetrics().horizontalAdvance(grid->Header(c));
        for (int r = 0; r < grid->RowCount(); ++r)
            widest = std::max(widest, grid->fontMetrics().horizontalAdvance(grid->Cell(c, r)));
        EXPECT_GE(grid->ColWidth(c), widest) << c;
        EXPECT_LE(grid->ColWidth(c), 300) << c;
        total += grid->ColWidth(c);
    }
    // All columns together fit within the grid's width.
    EXPECT_LE(total, grid->width());
}

TEST_F(ReportWindowTest, AnEmptyResultKeepsTheHeaderAndOneEmptyRow)
{
    // January 2020 has no rows in the demo data.
    setDates(QDate(2020, 1, 1), QDate(2020, 1, 31));
    select(10);
    w->btnGenerClick();
    const reports::ReportTable t = w->Table();
    EXPECT_EQ(t.headers, (QStringList{QStringLiteral("Měsíc"), QStringLiteral("Příjmy"), QStringLiteral("Výdaje")}));
    ASSERT_EQ(t.rows.size(), 1u);
    // A single row whose cells are all empty.
    EXPECT_TRUE(t.rows[0].join(QString()).isEmpty());
}

TEST_F(ReportWindowTest, AFailingReportIsReportedAndLeavesTheGridReset)
{
    // Report 40 selects from a table that does not exist, so its run fails in the database.
    exec(QStringLiteral("insert into t_sestavy (ses_gid, ses_typ, ses_ses, ses_tit, ses_sql) values "
                        "(40, 'Q', 'Chyby', 'Rozbitá', 'select nic from neexistuje')"));
    // LoadReportList reloads the list, so the new report can be selected.
    w->LoadReportList();
    // A report that ran before: its result must not outlive the failing run.
    setDates(From, To);
    select(11);
    w->btnGenerClick();
    // A report that ran leaves data in the print model, so the reset below is visible.
    ASSERT_GT(w->PrintData().rowCount(), 0);
    select(40);
    // The log's line count before the failing run, so its growth can be checked.
    const int logLines = ctl<QPlainTextEdit>("memSQL")->blockCount();
    kvtest::DialogScript dialogs;
    w->btnGenerClick();
    EXPECT_EQ(dialogs.shown().size(), 1);
    // The reset table has a single empty header.
    EXPECT_EQ(w->Table().headers, QStringList{QString()});
    EXPECT_TRUE(w->PrintData().columns().isEmpty()) << "a print or export of the reset grid has no columns of the report before";
    EXPECT_EQ(w->PrintData().rowCount(), 0);
    // No money marks survive from the report that ran before.
    for (const bool money : w->Columns().money)
        EXPECT_FALSE(money);
    EXPECT_EQ(ctl<QPlainTextEdit>("memSQL")->blockCount(), logLines) << "nothing is logged";
}

TEST_F(ReportWindowTest, TheGridSortsTextsDatesAndNumbers)
{
    setDates(From, To);
    select(11);
    w->btnGenerClick();
    auto *grid = ctl<kv::StringGrid>("dbgData");
    const reports::ReportTable before = w->Table();
    ASSERT_GE(before.rows.size(), 3u);
    auto column = [&](int c) {
        QStringList out;
        for (int r = 0; r < grid->RowCount(); ++r)
            out << grid->Cell(c, r);
        return out;
    };
    // Amounts sort by their value, not as text. StrToFloatLoose reads them with the grid's
    // grouping and comma, and 0 stands for what it cannot read.
    grid->SortByColumn(2, Qt::AscendingOrder); // amounts
    QStringList sums = column(2);
    for (int i = 1; i < sums.size(); ++i)
        EXPECT_LE(StrToFloatLoose(sums[i - 1], 0), StrToFloatLoose(sums[i], 0));
    grid->SortByColumn(3, Qt::AscendingOrder); // dates
    QStringList dates = column(3);
    // Dates sort by day, parsed in the dd.MM.yyyy form the grid shows.
    for (int i = 1; i < dates.size(); ++i)
        EXPECT_LE(QDate::fromString(dates[i - 1], QStringLiteral("dd.MM.yyyy")), QDate::fromString(dates[i], QStringLiteral("dd.MM.yyyy")));
    grid->SortByColumn(0, Qt::DescendingOrder); // texts
    QStringList names = column(0);
    QStringList sorted = names;
    // Texts descend in locale-aware order, ignoring case.
    std::sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) { return QString::localeAwareCompare(a.toLower(), b.toLower()) > 0; });
    EXPECT_EQ(names, sorted);
}

TEST_F(ReportWindowTest, TheChartShowsTheNumericColumnsAndRefusesReport28)
{
    setDates(From, To);
    select(10);
    w->btnGenerClick();
    // Opening the chart tab builds the chart from the result.
    ctl<QTabWidget>("pgcSQL")->setCurrentWidget(ctl<QWidget>("tbsGraf"));
    const reports::ChartData &c = w->Chart()->Data();
    ASSERT_EQ(c.series.size(), 2u);
    EXPECT_EQ(c.series[0].name, QStringLiteral("Příjmy"));
    EXPECT_EQ(c.series[1].name, QStringLiteral("Výdaje"));
    EXPECT_EQ(c.labels, (QStringList{QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12")}));
    EXPECT_EQ(c.title, ctl<QLabel>("lblReport")->text());
    const QList<QAbstractSeries *> drawn = w->Chart()->chart()->series();
    // Both numeric columns are drawn as one bar series with a bar set for each column and four
    // months in each set.
    ASSERT_EQ(drawn.size(), 1);
    auto *bars = qobject_cast<QBarSeries *>(drawn[0]);
    ASSERT_NE(bars, nullptr);
    EXPECT_EQ(bars->count(), 2);
    EXPECT_EQ(bars->barSets()[0]->count(), 4);
    // The pie button is found by its tooltip and triggered.
    for (QAction *a : ctl<QToolBar>("tlbGraf")->actions())
        if (a->toolTip() == QStringLiteral("Koláčový graf pro první řadu"))
            a->trigger();
    EXPECT_EQ(w->Chart()->Kind(), reports::ChartKind::Pie);
    // A pie chart holds one series, the first.
    EXPECT_EQ(w->Chart()->chart()->series().size(), 1);

    // A report numbered 28, which ChartRefused matches.
    exec(QStringLiteral("insert into t_sestavy (ses_gid, ses_typ, ses_ses, ses_tit, ses_sql) values "
                        "(28, 'Q', 'Jiné', 'Bez grafu', 'select 1 as a, 2 as b from rdb$database')"));
    w->LoadReportList();
    select(28);
    w->btnGenerClick();
    // The DialogScript is set up after the run, so it catches only the refusal message.
    kvtest::DialogScript dialogs;
    ctl<QTabWidget>("pgcSQL")->setCurrentWidget(ctl<QWidget>("tbsGraf"));
    EXPECT_TRUE(dialogs.wasShown(QStringLiteral("Z této sestavy nelze vytvořit graf")));
    // After the refusal the tabs go back to the data page.
    EXPECT_EQ(ctl<QTabWidget>("pgcSQL")->currentWidget()->objectName(), QStringLiteral("tbsData"));
}

// The export of a result with a hidden column, read back by LibreOffice: no gap, the header and
// title in bold, money and dates as numbers in their formats, each column wide enough for its
// texts (LibreOffice prints no "###").
TEST_F(ReportWindowTest, TheExportReadsBackWithLibreOffice)
{
    setDates(From, To);
    select(11);
    w->btnGenerClick();
    // Hiding grid column 1 maps workbook columns 1 to 3 to grid columns 0, 2 and 3, which the row
    // checks below use.
    ctl<kv::StringGrid>("dbgData")->SetColWidth(1, 0); // a hidden column leaves no gap
    office::RecordingOffice recording;
    w->btnExportClick();
    ASSERT_EQ(recording.workbooks.size(), 1);
    const QString written = recording.workbooks.keys().first();
    EXPECT_TRUE(written.contains(QStringLiteral("Exporty/Součty podle skupin dokladů ")));
    EXPECT_EQ(recording.shown, QStringList{written});
    // The export button is enabled again after the export.
    EXPECT_TRUE(ctl<QPushButton>("btnExport")->isEnabled());

    const QString file = folder.path(QStringLiteral("export.xlsx"));
    // The recorded workbook is written to disk so that LibreOffice can read it.
    folder.writeFile(QStringLiteral("export.xlsx"), recording.workbooks.value(written).toData());
    const QList<kvtest::ReadSheet> sheets = kvtest::readWorkbook(file);
    ASSERT_EQ(sheets.size(), 1);
    const kvtest::ReadSheet &s = sheets[0];
    const reports::ReportTable t = w->Table();
    EXPECT_EQ(s.text(1, 1), ctl<QLabel>("lblReport")->text());
    EXPECT_TRUE(s.cell(1, 1).bold);
    EXPECT_TRUE(s.cell(2, 1).bold);
    EXPECT_FALSE(s.cell(3, 1).bold);
    EXPECT_EQ(s.text(2, 1), QStringLiteral("Skupina"));
    EXPECT_EQ(s.text(2, 2), QStringLiteral("Částka"));
    EXPECT_EQ(s.text(2, 3), QStringLiteral("První doklad"));
    EXPECT_EQ(s.text(3, 1), t.rows[0][0]);
    EXPECT_DOUBLE_EQ(s.cell(3, 2).value.toDouble(), StrToFloatLoose(t.rows[0][2], -1));
    EXPECT_EQ(s.cell(3, 2).format, QStringLiteral("#,##0.00"));
    EXPECT_TRUE(s.cell(3, 3).format.contains(QStringLiteral("YYYY"), Qt::CaseInsensitive)) << s.cell(3, 3).format.toStdString();
    // The date cell holds a day count from 30 December 1899. Adding it gives back the date the
    // grid shows.
    EXPECT_EQ(QDate(1899, 12, 30).addDays(s.cell(3, 3).value.toInt()).toString(QStringLiteral("dd.MM.yyyy")), t.rows[0][3]);
    // The longest texts the run counted give the widths that reading the rows again gives.
    reports::ReportTable unmeasured = t;
    // Without the longest texts the run counted, BuildExportWorkbook measures the rows itself.
    // Equal widths show that the counts match a fresh measure.
    unmeasured.longest.clear();
    const office::Workbook measured = reports::BuildExportWorkbook(unmeasured, QString(), QDate::currentDate());
    for (int c = 1; c <= 3; ++c)
        EXPECT_DOUBLE_EQ(recording.workbooks.value(written).columnWidth(1, c), measured.columnWidth(1, c)) << c;

    QTemporaryDir out;
    // Converting to PDF shows whether any column is too narrow, because LibreOffice then prints
    // "###".
    const QString pdf = kvtest::convertFile(file, QStringLiteral("pdf"), out.path());
    const QString printed = kvtest::pdfText(pdf);
    EXPECT_FALSE(printed.contains(QStringLiteral("###"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(t.rows[0][0])) << printed.toStdString();
}

// A desktop where nothing opens a workbook: the export is written all the same, and the user reads
// where it lies in an information box ("Chyba" is for what failed).
TEST_F(ReportWindowTest, AnExportNothingOpensIsToldWhereItLiesAsNews)
{
    setDates(From, To);
    select(11);
    w->btnGenerClick();
    kvtest::DesktopWithoutApplications desktop;
    kvtest::DialogScript dialogs;
    w->btnExportClick();
    ASSERT_EQ(desktop.handed.size(), 1);
    const QString written = desktop.handed.first();
    // The path handed on is a full path into Exporty under the report's title.
    EXPECT_TRUE(written.startsWith(folder.path(QStringLiteral("Exporty/Součty podle skupin dokladů ")))) << written.toStdString();
    EXPECT_TRUE(QFileInfo(written).isFile());
    // Exactly one message, the information box. The texts are printed when the count differs.
    ASSERT_EQ(dialogs.shown().size(), 1) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(dialogs.shown()[0].text, kv::NotOpenedText(written));
    EXPECT_EQ(dialogs.shown()[0].kind, kv::MsgKind::Information);
    EXPECT_EQ(dialogs.shown()[0].caption, QStringLiteral("Informace"));
    EXPECT_TRUE(ctl<QPushButton>("btnExport")->isEnabled());
}

// The progress bar is there only while an export writes its rows: a report that ran leaves none,
// and the export's bar is gone before anything is said about the file (here: nothing opens it).
TEST_F(ReportWindowTest, TheProgressBarShowsAnExportOnlyWhileItRuns)
{
    auto *bar = ctl<QProgressBar>("prgStatus");
    EXPECT_TRUE(bar->isHidden());
    setDates(From, To);
    select(11);
    w->btnGenerClick();
    EXPECT_TRUE(bar->isHidden()) << "a report that ran shows no progress";

    // Records the bar as each row is written and as the file is handed on.
    struct WatchingOffice : office::RecordingOffice {
        QProgressBar *bar = nullptr;
        std::vector<int> whileWriting; // the bar's value after each row, -1 while it is hidden
        bool barWhenShown = true;
        QString saveNew(office::Workbook &book, const office::RowStream &rows, const QString &path) override
        {
            office::RowStream watched = rows;
            // The copied row stream wraps the original fill, recording the bar's value once each
            // row is written.
            watched.fill = [this, fill = rows.fill](office::Workbook &b, int index) {
                fill(b, index);
                whileWriting.push_back(bar->isHidden() ? -1 : bar->value());
            };
            return RecordingOffice::saveNew(book, watched, path);
        }
        void show(const QString &path) override
        {
            // It records whether the bar still stands when the file is handed on, before the
            // throw.
            barWhenShown = !bar->isHidden();
            throw office::OfficeError(office::ErrorCode::CannotShow, QStringLiteral("Soubor %1 nemá čím otevřít.").arg(path));
        }
    } office;
    office.bar = bar;
    kvtest::DialogScript dialogs;
    w->btnExportClick();
    const int rows = int(w->Table().rows.size());
    // One record for each row written.
    ASSERT_EQ(int(office.whileWriting.size()), rows);
    ASSERT_GT(rows, 1);
    // The bar is shown and moves from the first row on, ends at 100 and never goes back.
    EXPECT_GT(office.whileWriting.front(), 0);
    EXPECT_EQ(office.whileWriting.back(), 100);
    EXPECT_TRUE(std::is_sorted(office.whileWriting.begin(), office.whileWriting.end()));
    EXPECT_FALSE(office.barWhenShown) << "no bar left standing behind the export's message";
    EXPECT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(bar->isHidden());
    EXPECT_TRUE(ctl<QPushButton>("btnExport")->isEnabled());
}

// The delivered reports print over their delivered templates: each PDF holds the report's title,
// its period where it takes one, and its rows.
TEST_F(ReportWindowTest, EachDeliveredReportPrintsItsRows)
{
    ASSERT_TRUE(folder.copyDeliveredFiles());
    setDates(From, To);
    for (int gid : {10, 11, 12, 13}) {
        SCOPED_TRACE(gid);
        select(gid);
        w->btnGenerClick();
        const QString pdf = folder.path(QStringLiteral("sestava%1.pdf").arg(gid));
        kvtest::DialogScript dialogs;
        ASSERT_TRUE(w->PrintToPdf(pdf)) << dialogs.texts().join(u'\n').toStdString();
        const QString text = kvtest::pdfText(pdf, 0, true).simplified();
        EXPECT_TRUE(text.contains(ctl<QLineEdit>("edtTit")->text())) << text.toStdString();
        // Report 13 takes no dates, so only the others print the period.
        if (gid != 13) {
            EXPECT_TRUE(text.contains(QStringLiteral("01.09.2026 – 31.12.2026"))) << text.toStdString();
        }
        const reports::ReportTable t = w->Table();
        ASSERT_FALSE(t.rows.empty());
        for (const QStringList &row : t.rows)
            EXPECT_TRUE(text.contains(row.value(0)) && text.contains(row.value(row.size() - 1)))
                << row.join(u'|').toStdString() << "\n" << text.toStdString();
    }
}

TEST_F(ReportWindowTest, TheEditorStoresApostrophesIntact)
{
    kvtest::DialogScript dialogs;
    // Creating a report stores its row at once, with type "Q", before anything is saved.
    w->btnNEwClick();
    const QString gid = ctl<QLineEdit>("edtGID")->text();
    ASSERT_FALSE(gid.isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("select ses_typ from t_sestavy where ses_gid = ") + gid), QStringLiteral("Q"));
    ctl<QLineEdit>("edtSes")->setText(QStringLiteral("Partneři"));
    ctl<QLineEdit>("edtTit")->setText(QStringLiteral("O'Brien's přehled"));
    ctl<QPlainTextEdit>("memGenSQL")->setPlainText(QStringLiteral("select par_fir from t_partneri\nwhere par_fir <> 'x'"));
    w->btnSaveClick();
    EXPECT_EQ(scalar(QStringLiteral("select ses_tit from t_sestavy where ses_gid = ") + gid), QStringLiteral("O'Brien's přehled"));
    // JoinSqlLines joins the lines with blanks and adds one at the end.
    EXPECT_EQ(scalar(QStringLiteral("select ses_sql from t_sestavy where ses_gid = ") + gid),
              QStringLiteral("select par_fir from t_partneri where par_fir <> 'x' "));
    auto *list = ctl<QListWidget>("lbxReporty");
    // Four delivered reports and the new one.
    EXPECT_EQ(list->count(), 5);
    select(gid.toInt());
    EXPECT_EQ(ctl<QLineEdit>("edtTit")->text(), QStringLiteral("O'Brien's přehled"));
    w->btnGenerClick();
    EXPECT_FALSE(w->Table().rows.empty());
}

TEST_F(ReportWindowTest, TheEditorPageOnlyInTheEditMode)
{
    auto *pages = ctl<QTabWidget>("pgcSQL");
    const int gener = pages->indexOf(ctl<QWidget>("tbsGener"));
    EXPECT_FALSE(pages->isTabVisible(gener));
    // WritePrintMode and a second FormActivate switch on the edit mode, which shows the editor
    // tab.
    WritePrintMode(QStringLiteral("Editace"));
    w->FormActivate();
    EXPECT_TRUE(pages->isTabVisible(gener));
}

TEST_F(ReportWindowTest, TheUserTemplateFolderComesFirst)
{
    folder.writeFile(QStringLiteral("Sestavy/Přehled.pts"), "x");
    // With only Sestavy holding Přehled.pts, it is found there.
    EXPECT_TRUE(report::findTemplate(report::Folder::Reports, *reports::TemplateNameOfListText(QStringLiteral("A: Přehled       č.:1/2004")))
                    .contains(QStringLiteral("Sestavy/")));
    folder.writeFile(QStringLiteral("SestavyV/Přehled.pts"), "x");
    // Once SestavyV also holds it, that copy is found instead.
    EXPECT_TRUE(report::findTemplate(report::Folder::Reports, QStringLiteral("Přehled.pts")).contains(QStringLiteral("SestavyV/")));
}

TEST_F(ReportWindowTest, TheMenuOpensTheWindowOnTheCurrentMonth)
{
    // February of the leap year 2024, so the range ends on the 29th.
    CurrentMonth = 2;
    CurrentYear = QStringLiteral("2024");
    kvtest::DialogScript dialogs;
    // The menu opens the window modally. The script checks its dates and log, then closes it by
    // reject so the trigger returns.
    dialogs.modal<T_frmSQL>([&](T_frmSQL &win) {
        EXPECT_EQ(kvtest::child<kv::DateEdit>(&win, "dteOd")->Date(), QDate(2024, 2, 1));
        EXPECT_EQ(kvtest::child<kv::DateEdit>(&win, "dteDo")->Date(), QDate(2024, 2, 29));
        EXPECT_TRUE(kvtest::child<QPlainTextEdit>(&win, "memSQL")->toPlainText().contains(QStringLiteral("Děkujeme.")));
        win.reject();
    });
    QAction *a = main->MenuItem(QStringLiteral("mnuGener"));
    ASSERT_TRUE(a && a->isEnabled());
    a->trigger();
}

} // namespace
