// Menu reports: the parameter dialog, the bound parameters, the host's grid, print and dump.
#include "ReportFixture.h"

#include "frontend/views/uReportSql.h"
#include "platform/office/Office.h"
#include "tests/support/DesktopWithoutApplications.h"
#include "tests/support/OfficeReader.h"

#include <QComboBox>
#include <QDate>
#include <QHeaderView>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QTest>

#include <functional>

using namespace dntest;

namespace dntest {
QStringList ReportTest::gridColumn(int column) const
{
    QStringList texts;
    const QAbstractItemModel *model = host->stgResults->model();
    for (int r = 0; r < model->rowCount(); ++r)
        texts << model->index(r, column).data().toString();
    return texts;
}
} // namespace dntest

TEST(ReportParams, DefinitionItems)
{
    const QList<reportsql::ReportParam> params = reportsql::ParseReportParams(QStringLiteral("D_Od\\D_Do\\Typ;t_typ.typ_nazev\\Datum_x\\"));
    ASSERT_EQ(params.size(), 4);
    EXPECT_EQ(params[0].label, QStringLiteral("Od"));
    EXPECT_EQ(params[0].type, u'D');
    EXPECT_EQ(params[2].label, QStringLiteral("Typ"));
    EXPECT_EQ(params[2].type, u'S');
    EXPECT_EQ(params[2].table, QStringLiteral("t_typ"));
    EXPECT_EQ(params[2].column, QStringLiteral("typ_nazev"));
    // A '_' in the middle: the first letter is the type, the first two characters go.
    EXPECT_EQ(params[3].label, QStringLiteral("tum_x"));
    EXPECT_EQ(params[3].type, u'D');
    EXPECT_EQ(reportsql::UserMacroSuffixes(QStringLiteral("%UZIJMEPRI%")), (QStringList{"JME", "PRI"}));
    EXPECT_EQ(reportsql::UserMacro(QStringLiteral("select %UZIJME% from x where a = '%UZIPRI%'")), QStringLiteral("%UZIJME%"));
}

class RunReportTest : public ReportTest {
protected:
    // Runs the demo's report of the documents of a period (dn_reports 1) and hands its host to
    // the check, which closes it.
    void runDocumentsReport(kvtest::DialogScript &dialogs, const QDate &from, const QDate &to, std::function<void(TF_Sinea &)> check)
    {
        dialogs.modal<TF_GenerParam>([from, to](TF_GenerParam &d) {
            d.scbContent->findChild<QDateEdit *>("Date0")->setDate(from);
            d.scbContent->findChild<QDateEdit *>("Date1")->setDate(to);
            d.btnOK->click();
        });
        dialogs.modal<TF_Sinea>([check](TF_Sinea &w) {
            w.show();
            check(w);
            w.reject();
        });
        RunReport(1);
    }
};

// Text, date, whole number and pick list, each bound as typed; the rows are those of the same
// statement run directly; the pick list shows nothing and leaves its edit empty until chosen.
TEST_F(RunReportTest, EachParameterTypeBound)
{
    execElsewhere(QString::fromUtf8(
        "insert into dn_reports (rep_gid, rep_tit, rep_typ, rep_rol, rep_par, rep_ses, rep_sql) values (90, 'Zkouška', 'Q', 'E', "
        "'Číslo od\\D_Vystaveno od\\I_Partner od\\Obec;t_faktury.fak_obe', '', "
        "'select fak_cis, fak_obe from t_faktury where fak_uni_gid = _ZARGID_ and fak_cis >= ? and fak_dvy >= ? and fak_par_gid >= ? and fak_obe = ? order by fak_cis')"));
    const QStringList expected = kvtest::column(*kvtest::connect(folder.databasePath()),
        QStringLiteral("select fak_cis from t_faktury where fak_uni_gid = 1 and fak_cis >= 'FV0002' and fak_dvy >= '2026-09-01' and fak_par_gid >= 1 and fak_obe = 'Praha' order by fak_cis"));
    ASSERT_FALSE(expected.isEmpty());

    kvtest::DialogScript dialogs;
    dialogs.modal<TF_GenerParam>([](TF_GenerParam &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Parametry pro: Zkouška"));
        ASSERT_EQ(d.ParamCount, 4);
        EXPECT_EQ(d.Edit(0)->property("Tag").toInt(), 100);
        EXPECT_TRUE(d.scbContent->findChild<QDateEdit *>("Date1"));
        EXPECT_FALSE(d.scbContent->findChild<QDateEdit *>("Date2"));
        auto *combo = d.scbContent->findChild<QComboBox *>("Combo3");
        ASSERT_TRUE(combo);
        EXPECT_EQ(combo->currentIndex(), -1);
        EXPECT_TRUE(combo->findText("Praha") >= 0);
        EXPECT_TRUE(d.Edit(3)->text().isEmpty());
        QTest::keyClicks(d.Edit(0), "fv0002"); // upper-case input
        EXPECT_EQ(d.Edit(0)->text(), QStringLiteral("FV0002"));
        d.scbContent->findChild<QDateEdit *>("Date1")->setDate(QDate(2026, 9, 1));
        EXPECT_EQ(d.Edit(1)->text(), QStringLiteral("01.09.2026"));
        d.Edit(2)->setText("1");
        combo->setCurrentIndex(combo->findText("Praha"));
        EXPECT_EQ(d.Edit(3)->text(), QStringLiteral("Praha"));
        d.btnOK->click();
    });
    dialogs.modal<TF_Sinea>([&](TF_Sinea &w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Zkouška"));
        EXPECT_EQ(w.Sestava1.Parametry, (QStringList{QString::fromUtf8("Číslo od FV0002"), "Vystaveno od 01.09.2026", "Partner od 1", "Obec Praha"}));
        EXPECT_TRUE(w.tPrintButton1->isHidden()); // no rep_ses: no print controls
        EXPECT_EQ(gridColumn(0), expected);
        w.reject();
    });
    RunReport(90);
}

// A date row's edit holds the date its editor shows from the start, so the report runs with the
// date the user sees; a date row left without a date is refused in the dialog, which stays open.
TEST_F(RunReportTest, DateRowsHoldTheirEditorsDateAndAreRequired)
{
    const QString today = QDate::currentDate().toString("dd.MM.yyyy");
    kvtest::DialogScript dialogs;
    dialogs.modal<TF_GenerParam>([&](TF_GenerParam &d) {
        ASSERT_EQ(d.ParamCount, 2);
        for (int n = 0; n < 2; ++n) {
            EXPECT_EQ(d.Edit(n)->text(), today);
            EXPECT_EQ(d.Edit(n)->text(), d.scbContent->findChild<QDateEdit *>(QString("Date%1").arg(n))->text());
        }
        d.Edit(0)->setText("01.09.2026");
        d.Edit(1)->clear();
        d.btnOK->click();
        EXPECT_FALSE(d.Accepted);
        EXPECT_EQ(dialogs.texts().last(), QString::fromUtf8("Parametr \"Datum do\" musí obsahovat datum (dd.mm.rrrr)."));
        d.Edit(1)->setText("31.13.2026");
        d.btnOK->click();
        EXPECT_FALSE(d.Accepted) << "no such day";
        d.Edit(1)->setText("31.12.2026");
        d.btnOK->click();
        EXPECT_TRUE(d.Accepted);
    });
    const QStringList expected = kvtest::column(*kvtest::connect(folder.databasePath()),
        "select dok_cis from t_doklady where dok_uni_gid = 1 and dok_sta = '1' and dok_dat between '2026-09-01' and '2026-12-31' "
        "order by dok_dat, dok_cis");
    ASSERT_FALSE(expected.isEmpty());
    dialogs.modal<TF_Sinea>([&](TF_Sinea &w) {
        EXPECT_EQ(gridColumn(1), expected);
        w.reject();
    });
    RunReport(1);
    EXPECT_EQ(dialogs.shown().last().type, kv::ShownDialog::Type::Modal) << "no error after the dialog";
}

// A pick list whose table the database refuses: its message is shown, the row stays and takes a
// typed value, and the report runs with it.
TEST_F(RunReportTest, APickListTheDatabaseRefusesLeavesTheRowToType)
{
    execElsewhere(QString::fromUtf8("insert into dn_reports (rep_gid, rep_tit, rep_typ, rep_rol, rep_par, rep_ses, rep_sql) values "
                                    "(96, 'Obce', 'Q', 'E', 'Obec;t_neni.obe_naz', '', "
                                    "'select fak_cis from t_faktury where fak_obe = ? order by fak_cis')"));
    kvtest::DialogScript dialogs;
    dialogs.modal<TF_GenerParam>([&](TF_GenerParam &d) {
        ASSERT_EQ(dialogs.shown().size(), 2);
        EXPECT_EQ(dialogs.shown().last().kind, kv::MsgKind::Error);
        EXPECT_TRUE(dialogs.texts().last().startsWith(QString::fromUtf8("Výběr hodnot parametru nelze načíst z databáze.\r\nObec: ")));
        EXPECT_TRUE(dialogs.texts().last().contains("T_NENI")) << dialogs.texts().last().toStdString();
        auto *combo = d.scbContent->findChild<QComboBox *>("Combo0");
        ASSERT_TRUE(combo);
        EXPECT_FALSE(combo->isEnabled());
        EXPECT_EQ(combo->count(), 0);
        ASSERT_TRUE(d.Edit(0)->isEnabled());
        d.Edit(0)->setText("Praha");
        d.btnOK->click();
    });
    const QStringList expected = kvtest::column(*kvtest::connect(folder.databasePath()),
                                                "select fak_cis from t_faktury where fak_obe = 'Praha' order by fak_cis");
    ASSERT_FALSE(expected.isEmpty());
    dialogs.modal<TF_Sinea>([&](TF_Sinea &w) {
        EXPECT_EQ(gridColumn(0), expected);
        w.reject();
    });
    RunReport(96);
}

// A view action that shows the dialog by its name hands it its arguments: the rows are the
// action's, whatever report the dialog showed before.
TEST_F(RunReportTest, AViewActionShowsTheDialogWithItsArguments)
{
    execElsewhere(QString::fromUtf8("insert into dn_extern (exe_gid, exe_vie, exe_typ, exe_grp, exe_ord, exe_tit, exe_rol, exe_par, "
                                    "exe_sav, exe_wng_gid, exe_mnu) values (961, 101, 0, 2, 6, 'Parametry', 'E', "
                                    "'F_GenerParam D_Vystaveno od\\Obec;t_faktury.fak_obe', 0, 0, 0)"));
    paramDialog->Hint = QString::fromUtf8("Číslo od\\I_Partner od\\Typ"); // the last menu report's rows
    T_frmVLChild *w = open(1);
    QListWidget *forms = w->lvw[2];
    ASSERT_EQ(forms->count(), 1);
    forms->setCurrentRow(0);
    kvtest::DialogScript dialogs;
    dialogs.modal<TF_GenerParam>([](TF_GenerParam &d) {
        ASSERT_EQ(d.ParamCount, 2);
        EXPECT_EQ(d.LabelText(0), "Vystaveno od");
        EXPECT_TRUE(d.scbContent->findChild<QDateEdit *>("Date0"));
        EXPECT_EQ(d.LabelText(1), "Obec");
        auto *combo = d.scbContent->findChild<QComboBox *>("Combo1");
        ASSERT_TRUE(combo);
        EXPECT_GE(combo->findText("Praha"), 0);
        d.btnCancel->click();
    });
    w->lvw0DblClick(forms);
    EXPECT_TRUE(dialogs.pending().isEmpty());
}

// "Zpět" stops; a report without parameters runs at once; a parameter the statement lacks is the
// database's message and leaves the query closed.
TEST_F(RunReportTest, CancelNoParametersAndErrors)
{
    execElsewhere(QStringLiteral("insert into dn_reports (rep_gid, rep_tit, rep_typ, rep_rol, rep_par, rep_ses, rep_sql) values "
                                 "(91, 'Bez', 'Q', 'E', NULL, 'x', 'select fak_cis from t_faktury order by fak_cis')"));
    execElsewhere(QStringLiteral("insert into dn_reports (rep_gid, rep_tit, rep_typ, rep_rol, rep_par, rep_ses, rep_sql) values "
                                 "(92, 'Navic', 'Q', 'E', 'A\\B', 'x', 'select fak_cis from t_faktury where fak_cis >= ?')"));
    kvtest::DialogScript dialogs;
    dialogs.modal<TF_GenerParam>([](TF_GenerParam &d) { d.btnCancel->click(); });
    RunReport(2);
    dialogs.modal<TF_Sinea>([](TF_Sinea &w) {
        EXPECT_EQ(w.stgResults->model()->rowCount(), 16);
        EXPECT_FALSE(w.tPrintButton1->isHidden());
        w.reject();
    });
    RunReport(91);
    dialogs.modal<TF_GenerParam>([](TF_GenerParam &d) { d.btnOK->click(); });
    RunReport(92);
    EXPECT_FALSE(host->Q_Print->Active());
    ASSERT_FALSE(dialogs.shown().isEmpty());
    EXPECT_EQ(dialogs.shown().last().kind, kv::MsgKind::Error);
}

// A report reads in a read-only transaction: a statement that would write is refused by the
// database and changes nothing.
TEST_F(RunReportTest, AReportStatementCannotWrite)
{
    execElsewhere(QStringLiteral("insert into dn_reports (rep_gid, rep_tit, rep_typ, rep_rol, rep_par, rep_ses, rep_sql) values "
                                 "(93, 'Přepis', 'Q', 'E', NULL, 'x', 'update t_faktury set fak_cis = ''X''')"));
    kvtest::DialogScript dialogs;
    RunReport(93);
    ASSERT_FALSE(dialogs.shown().isEmpty());
    EXPECT_EQ(dialogs.shown().last().kind, kv::MsgKind::Error);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from t_faktury where fak_cis = 'X'")), QStringLiteral("0"));
}

// The demo report printed into a PDF over its delivered template.
TEST_F(RunReportTest, HostPrintsToPdf)
{
    kvtest::DialogScript dialogs;
    const QString pdf = folder.path("obec.pdf");
    dialogs.modal<TF_GenerParam>([](TF_GenerParam &d) {
        d.scbContent->findChild<QDateEdit *>("Date0")->setDate(QDate(2026, 1, 1));
        auto *combo = d.scbContent->findChild<QComboBox *>("Combo1");
        combo->setCurrentIndex(combo->findText("Praha"));
        d.btnOK->click();
    });
    dialogs.modal<TF_Sinea>([&](TF_Sinea &w) {
        EXPECT_TRUE(w.PrintToPdf(pdf)) << dialogs.texts().join('\n').toStdString();
        w.reject();
    });
    RunReport(2);
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains("Faktury podle obce")) << text.toStdString();
    EXPECT_TRUE(text.contains("Obec Praha")) << text.toStdString();
    const QStringList numbers = kvtest::column(*kvtest::connect(folder.databasePath()),
        QStringLiteral("select fak_cis from t_faktury where fak_uni_gid = 1 and fak_sta = '1' and fak_obe = 'Praha'"));
    ASSERT_FALSE(numbers.isEmpty());
    for (const QString &number : numbers)
        EXPECT_TRUE(text.contains(number)) << number.toStdString();
}

// The demo's documents of a period in the host: money as the lists show it ("1 856,40"), each
// column as wide as its title and its widest text (a date whole), the columns within the window.
TEST_F(RunReportTest, HostGridShowsMoneyAndFitsItsColumns)
{
    kvtest::DialogScript dialogs;
    runDocumentsReport(dialogs, QDate(2026, 9, 1), QDate(2026, 12, 31), [&](TF_Sinea &w) {
        const QAbstractItemModel *model = w.stgResults->model();
        ASSERT_EQ(model->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Částka"));
        ASSERT_GT(model->rowCount(), 10);
        static const QRegularExpression amount(QStringLiteral("^-?\\d{1,3}( \\d{3})*,\\d\\d$"));
        bool grouped = false;
        for (const QString &text : gridColumn(4)) {
            EXPECT_TRUE(amount.match(text).hasMatch()) << text.toStdString();
            grouped = grouped || text.contains(u' ');
        }
        EXPECT_TRUE(grouped);
        const QFontMetrics metrics = w.stgResults->fontMetrics();
        int total = 0;
        for (int c = 0; c < model->columnCount(); ++c) {
            int widest = w.stgResults->horizontalHeader()->sectionSizeHint(c);
            for (const QString &text : gridColumn(c))
                widest = std::max(widest, metrics.horizontalAdvance(text));
            EXPECT_GE(w.stgResults->columnWidth(c), std::min(widest, int(TF_Sinea::MaxColumnWidth))) << c;
            EXPECT_LE(w.stgResults->columnWidth(c), TF_Sinea::MaxColumnWidth) << c;
            total += w.stgResults->columnWidth(c);
        }
        EXPECT_LE(total, w.width());
    });
}

// "-> Excel": the header without the _GID fields in bold on orange, the rows yellow and green by
// turns, read back by LibreOffice: money and dates as numbers in their formats, each column wide
// enough for its texts (LibreOffice prints no "###"). An empty result still writes its header.
TEST_F(RunReportTest, DumpToWorkbook)
{
    execElsewhere(QStringLiteral("insert into dn_reports (rep_gid, rep_tit, rep_typ, rep_rol, rep_par, rep_ses, rep_sql) values "
                                 "(93, 'Dump', 'Q', 'E', NULL, '', 'select fak_gid, fak_cis, fak_ccs, fak_dvy from t_faktury where fak_gid in (1, 2) order by fak_gid')"));
    office::RecordingOffice office;
    kvtest::DialogScript dialogs;
    dialogs.modal<TF_Sinea>([](TF_Sinea &w) {
        w.btnExcel->click();
        EXPECT_TRUE(w.btnExcel->isEnabled());
        w.reject();
    });
    RunReport(93);
    ASSERT_EQ(office.shown.size(), 1);
    EXPECT_TRUE(dialogs.wasShown(QStringLiteral("Sestava je uložena do souboru %1.").arg(QDir::toNativeSeparators(office.shown.first()))))
        << dialogs.texts().join(u'|').toStdString();
    const office::Workbook book = office.workbooks.value(office.shown.first());
    const QString file = folder.path("dump.xlsx");
    folder.writeFile("dump.xlsx", book.toData());
    const QList<kvtest::ReadSheet> sheets = kvtest::readWorkbook(file);
    ASSERT_FALSE(sheets.isEmpty());
    const kvtest::ReadSheet &s = sheets.first();
    EXPECT_EQ(s.text(1, 1).toLower(), QStringLiteral("fak_cis"));
    EXPECT_TRUE(s.cell(1, 1).bold);
    EXPECT_EQ(s.cell(1, 1).background.toUpper(), QStringLiteral("#FF8000"));
    EXPECT_EQ(s.text(2, 1), QStringLiteral("FV0001"));
    EXPECT_EQ(s.cell(2, 2).value, QStringLiteral("6413.8"));
    EXPECT_EQ(s.cell(2, 2).format, QStringLiteral("#,##0.00"));
    EXPECT_TRUE(s.cell(2, 3).format.contains(QStringLiteral("YYYY"), Qt::CaseInsensitive)) << s.cell(2, 3).format.toStdString();
    EXPECT_EQ(s.cell(2, 1).background.toUpper(), QStringLiteral("#FFFF80"));
    EXPECT_EQ(s.cell(3, 1).background.toUpper(), QStringLiteral("#AAFF80"));
    QTemporaryDir out;
    const QString printed = pdfText(kvtest::convertFile(file, QStringLiteral("pdf"), out.path()));
    EXPECT_FALSE(printed.contains(QStringLiteral("###"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("FV0002"))) << printed.toStdString();

    // The documents of a period without any: the header row alone.
    office.workbooks.clear();
    office.shown.clear();
    runDocumentsReport(dialogs, QDate(2020, 1, 1), QDate(2020, 1, 31), [](TF_Sinea &w) {
        EXPECT_EQ(w.stgResults->model()->rowCount(), 0);
        w.btnExcel->click();
    });
    ASSERT_EQ(office.shown.size(), 1);
    const office::Workbook empty = office.workbooks.value(office.shown.first());
    for (const auto &[column, name] : {std::pair{1, "Datum"}, {2, "Číslo"}, {3, "Druh"}, {4, "Účel"}, {5, "Částka"}})
        EXPECT_EQ(empty.cellText(1, 1, column), QString::fromUtf8(name));
    EXPECT_EQ(empty.lastRow(1), 1);
}

// "-> Excel" on a desktop where nothing opens a workbook: the dump is written into the user's
// documents folder all the same, and the user reads where in one information box, not "Chyba".
TEST_F(RunReportTest, ADumpNothingOpensIsToldWhereItLiesAsNews)
{
    // The user's home is the test's own, so that its documents folder is too.
    QTemporaryDir home;
    struct Environment {
        const char *name;
        bool was;
        QByteArray value;
        ~Environment() { was ? qputenv(name, value) : qunsetenv(name); }
    } homeVar{"HOME", qEnvironmentVariableIsSet("HOME"), qgetenv("HOME")},
        configVar{"XDG_CONFIG_HOME", qEnvironmentVariableIsSet("XDG_CONFIG_HOME"), qgetenv("XDG_CONFIG_HOME")};
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));

    kvtest::DesktopWithoutApplications desktop;
    kvtest::DialogScript dialogs;
    runDocumentsReport(dialogs, QDate(2026, 9, 1), QDate(2026, 12, 31), [](TF_Sinea &w) {
        w.btnExcel->click();
        EXPECT_TRUE(w.btnExcel->isEnabled());
    });
    ASSERT_EQ(desktop.handed.size(), 1);
    const QString written = desktop.handed.first();
    EXPECT_EQ(QFileInfo(written).absolutePath(), home.filePath(QStringLiteral("Documents")));
    EXPECT_TRUE(QFileInfo(written).isFile());
    QList<kv::ShownDialog> boxes;
    for (const kv::ShownDialog &shown : dialogs.shown())
        if (shown.type == kv::ShownDialog::Type::Message)
            boxes << shown;
    ASSERT_EQ(boxes.size(), 1) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(boxes[0].text, kv::NotOpenedText(written));
    EXPECT_EQ(boxes[0].kind, kv::MsgKind::Information);
    EXPECT_EQ(boxes[0].caption, QStringLiteral("Informace"));
}

// A %UZI macro with a name holding an apostrophe and a double quote: the menu report's double
// quotes name a column after the user, the value intact.
TEST_F(RunReportTest, UserMacroWithQuotes)
{
    execElsewhere(QString::fromUtf8("update t_uzivatele set uzi_jme = 'O''Brien \"Bob\"', uzi_pri = 'Nový' where uzi_usr_gid = 1"));
    execElsewhere(QStringLiteral("insert into dn_reports (rep_gid, rep_tit, rep_typ, rep_rol, rep_par, rep_ses, rep_sql) values "
                                 "(94, 'Uzivatel', 'Q', 'E', NULL, '', 'select 1 as %UZIJMEPRI% from rdb$database')"));
    kvtest::DialogScript dialogs;
    dialogs.modal<TF_Sinea>([](TF_Sinea &w) {
        ASSERT_EQ(w.stgResults->model()->columnCount(), 1);
        // (the database drops an identifier's trailing blank)
        EXPECT_EQ(w.stgResults->model()->headerData(0, Qt::Horizontal).toString(), QString::fromUtf8("O'Brien \"Bob\" Nový"));
        w.reject();
    });
    RunReport(94);
}
