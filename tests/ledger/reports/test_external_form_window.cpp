// External forms on the demo database: the menu's items, the generated dialog, a filled copy of
// the form read back with LibreOffice, hostile values refused, "Zpět" and the close box, and the
// dialog's controls released on every way out.
#include "ledger/reports/frmExcelDialog.h"
#include "platform/office/Office.h"
#include "platform/office/Package.h"
#include "platform/os/OpenUrl.h"
#include "platform/ui/RadioGroup.h"
#include "tests/ledger/LedgerFixture.h"
#include "tests/support/Controls.h"
#include "tests/support/DesktopWithoutApplications.h"
#include "tests/support/DialogScript.h"
#include "tests/ledger/reports/ReadBack.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QScrollArea>
#include <QTest>

namespace {

class ExternalFormTest : public kvtest::LedgerWindowTest {
protected:
    // The forms are written into the XLS folder before the base fixture's SetUp runs. The tests
    // then find each one as an item of the "mnuExtern" menu, keyed by its file name without the
    // extension.
    void SetUp() override
    {
        folder.useDemoDatabase();
        // One two-sheet workbook serves as the template of every form below. The title in sheet 1,
        // row 1, column 1 is what the read-back checks find unchanged in each filled copy.
        office::Workbook form;
        form.addSheet(2);
        form.setCellText(1, 1, 1, QStringLiteral("Výkaz faktur"));
        folder.writeFile(QStringLiteral("XLS/Výkaz.xlsx"), form.toData());
        // A PARAM line gives a label, a macro, a type (N number, S string) and a control, here a
        // RADIO whose choices are split by "&". SHEET, ROW and COL move the write position, VAL
        // writes text, SQL runs a query, and SQLn writes column n of its first row. SQL1/0 divides
        // column 1 by column 0. For example, a count of 4 and a sum of 100 give 25 in column 5.
        folder.writeFile(QStringLiteral("XLS/Výkaz.txt"),
                         "Výkaz faktur za čtvrtletí\n"
                         "PARAM:Čtvrtletí;_QUARTER_;N;RADIO:I.&II.&III.&IV.\n"
                         "PARAM:Partner;_PARTNER_;S;EDIT\n"
                         "SHEET:1\nROW:2\nCOL:2\nVAL:_PART\n"
                         "SQL:select count(*), sum(fak_ccs), max(fak_cis) from t_faktury where fak_uni_gid = _ACTUNIT and "
                         "extract(month from fak_dvy) in (_QUARTER_)\n"
                         "ROW:3\nSQL0\nCOL:3\nSQL1\nCOL:4\nSQL2\nCOL:5\nSQL1/0\n"
                         "SQL:select count(*) from t_partneri where par_fir = _PARTNER_\n"
                         "SHEET:2\nROW:1\nCOL:1\nSQL0\n");
        // A single numeric EDIT parameter, so anything that is not a number typed into it must be
        // refused before any query runs.
        folder.writeFile(QStringLiteral("XLS/Rok.xlsx"), form.toData());
        folder.writeFile(QStringLiteral("XLS/Rok.txt"), "PARAM:Rok;_ROK_;N;EDIT\nSHEET:1\nROW:1\nCOL:1\n"
                                                        "SQL:select count(*) from t_faktury where extract(year from fak_dvy) = _ROK_\nSQL0\n");
        // A description with no .xlsx beside it: the run has no template and must stop with a
        // message.
        folder.writeFile(QStringLiteral("XLS/Bez šablony.txt"), "SHEET:1\n");
        folder.writeFile(QStringLiteral("XLS/Partneři.xlsx"), form.toData());
        // Two string parameters in one query, so that one field's macro typed into the other must
        // stay text.
        folder.writeFile(QStringLiteral("XLS/Partneři.txt"), "PARAM:Firma;_FIRMA_;S;EDIT\nPARAM:Obec;_OBEC_;S;EDIT\nSHEET:1\nROW:1\nCOL:1\n"
                                                            "SQL:select count(*) from t_partneri where par_fir = _FIRMA_ and par_obe = _OBEC_\nSQL0\n");
        folder.writeFile(QStringLiteral("XLS/Zisky & ztráty.xlsx"), form.toData());
        // No PARAM line, so the run opens no dialog. The test expects the VAL text to arrive
        // upper-cased as "HOTOVO".
        folder.writeFile(QStringLiteral("XLS/Zisky & ztráty.txt"), "SHEET:1\nROW:1\nCOL:2\nVAL:hotovo\n");
        // A form saved by an old Mac spreadsheet: its dates count from 1904.
        office::Package mac = office::Package::read(form.toData(), QStringLiteral("x"));
        mac.setText(QStringLiteral("xl/workbook.xml"),
                    mac.text(QStringLiteral("xl/workbook.xml")).replace(QStringLiteral("<bookViews>"), QStringLiteral("<workbookPr date1904=\"true\"/><bookViews>")));
        folder.writeFile(QStringLiteral("XLS/Mac.xlsx"), mac.write());
        // A string parameter written back as a value, so a typed date must land on the same day in
        // a 1904 workbook.
        folder.writeFile(QStringLiteral("XLS/Mac.txt"), "PARAM:Datum;_DATUM_;S;EDIT\nSHEET:1\nROW:2\nCOL:1\nVAL:_DATUM_\n");
        LedgerWindowTest::SetUp();
    }

    // The menu item of a form by the name of its files.
    QAction *item(const QString &name)
    {
        auto *menu = main->findChild<QMenu *>(QStringLiteral("mnuExtern"));
        if (!menu)
            return nullptr;
        for (QAction *a : menu->actions())
            if (a->data().toString() == name)
                return a;
        return nullptr;
    }

    // It collects what the runs write (workbooks keyed by path) and what they show. A loop further
    // on makes a fresh RecordingOffice for each case and expects that one to hold the case's
    // single workbook.
    office::RecordingOffice recording;
};

TEST_F(ExternalFormTest, TheFormIsFilledFromTheDialogAndReadsBack)
{
    ASSERT_NE(item(QStringLiteral("Výkaz")), nullptr);
    kvtest::DialogScript dialogs;
    dialogs.modal<T_frmExcelDialog>([](T_frmExcelDialog &d) {
        // Two PARAM lines make four generated controls, a label and a control for each.
        EXPECT_EQ(d.GeneratedCount(), 4);
        // Index 3 is the fourth choice, "IV.", which the queries below expand to months 10, 11 and
        // 12.
        kvtest::child<kv::RadioGroup>(&d, "GenRadio0")->SetItemIndex(3);
        // An apostrophe in a string value checks that it reaches the SQL as part of a literal.
        kvtest::child<QLineEdit>(&d, "GenEdit1")->setText(QStringLiteral("O'Brien"));
        d.accept();
    });
    item(QStringLiteral("Výkaz"))->trigger();

    // Once the run is over, none of the dialog's generated controls remain.
    EXPECT_EQ(_frmExcelDialog->GeneratedCount(), 0);
    ASSERT_EQ(recording.workbooks.size(), 1);
    const QString written = recording.workbooks.keys().first();
    // The key is the path written. It lies in Exporty under the form's name, so the template in
    // XLS stays untouched.
    EXPECT_TRUE(written.contains(QStringLiteral("Exporty/Výkaz "))) << "a copy, never the form itself";
    // The written copy was handed on to be shown exactly once.
    EXPECT_EQ(recording.shown, QStringList{written});

    // The read-back goes through LibreOffice, so the checks see what a spreadsheet shows, not only
    // what was stored.
    const QList<kvtest::ReadSheet> sheets = kvtest::readBack(recording.workbooks.value(written));
    // Two sheets, because the template has two and the form writes into both.
    ASSERT_EQ(sheets.size(), 2);
    const QString count = scalar(QStringLiteral("select count(*) from t_faktury where fak_uni_gid = 1 and extract(month from fak_dvy) in (10,11,12)"));
    const QString sum = scalar(QStringLiteral("select sum(fak_ccs) from t_faktury where fak_uni_gid = 1 and extract(month from fak_dvy) in (10,11,12)"));
    EXPECT_EQ(sheets[0].text(1, 1), QStringLiteral("Výkaz faktur"));
    EXPECT_EQ(sheets[0].text(2, 2), QStringLiteral("O'Brien"));
    EXPECT_EQ(sheets[0].cell(3, 2).value, count);
    EXPECT_DOUBLE_EQ(sheets[0].cell(3, 3).value.toDouble(), QString(sum).replace(u',', u'.').toDouble());
    // Money as the lists show it ("25 818,80"): the sum and the average of it; the count stays a plain number.
    EXPECT_EQ(sheets[0].cell(3, 3).format, QStringLiteral("#,##0.00"));
    EXPECT_NE(sheets[0].cell(3, 2).format, QStringLiteral("#,##0.00"));
    // Column 5 holds SQL1/0, the sum divided by the count. The tolerance covers rounding of the
    // quotient.
    EXPECT_NEAR(sheets[0].cell(3, 5).value.toDouble(), QString(sum).replace(u',', u'.').toDouble() / count.toDouble(), 1e-6);
    EXPECT_EQ(sheets[0].cell(3, 5).format, QStringLiteral("#,##0.00"));
    EXPECT_EQ(sheets[0].text(3, 4), scalar(QStringLiteral("select max(fak_cis) from t_faktury where fak_uni_gid = 1 and extract(month from fak_dvy) in (10,11,12)")));
    // The second query compares par_fir with O'Brien. A count of 0 shows that the apostrophe
    // became part of the literal and did not end it.
    EXPECT_EQ(sheets[1].cell(1, 1).value, QStringLiteral("0")) << "the apostrophe reached the query as a literal";
}

TEST_F(ExternalFormTest, HostileAndEmptyValuesAreRefusedAndFillNothing)
{
    // Two values that carry extra SQL after a number, and one empty value. Each must be refused.
    for (const char *typed : {"2026 or 1=1", "2026; delete from t_faktury", ""}) {
        SCOPED_TRACE(typed);
        kvtest::DialogScript dialogs;
        dialogs.modal<T_frmExcelDialog>([typed](T_frmExcelDialog &d) {
            kvtest::child<QLineEdit>(&d, "GenEdit0")->setText(QString::fromLatin1(typed));
            d.accept();
        });
        item(QStringLiteral("Rok"))->trigger();
        // A non-empty value gets the "must be a number" message naming the parameter's label. The
        // empty one gets the message for an unfilled parameter.
        EXPECT_TRUE(dialogs.wasShown(*typed ? QStringLiteral("Parametr „Rok“ musí být číslo.") : QStringLiteral("Nevyplněný parametr.")));
        EXPECT_TRUE(recording.workbooks.isEmpty());
        // Refusal still releases every generated control of the dialog.
        EXPECT_EQ(_frmExcelDialog->GeneratedCount(), 0);
    }
    // The invoices are still there, so the typed delete never ran.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from t_faktury")).toInt() > 0, true);
}

TEST_F(ExternalFormTest, BackEndsTheRunAndTheCloseBoxGoesOn)
{
    {
        kvtest::DialogScript dialogs;
        // done(Abort) ends the run: no workbook is written.
        dialogs.modal<T_frmExcelDialog>([](T_frmExcelDialog &d) { d.done(T_frmExcelDialog::Abort); });
        item(QStringLiteral("Rok"))->trigger();
        EXPECT_TRUE(recording.workbooks.isEmpty());
        EXPECT_EQ(_frmExcelDialog->GeneratedCount(), 0);
    }
    kvtest::DialogScript dialogs;
    dialogs.modal<T_frmExcelDialog>([](T_frmExcelDialog &d) {
        kvtest::child<QLineEdit>(&d, "GenEdit0")->setText(QStringLiteral("2026"));
        d.reject(); // the close box
    });
    item(QStringLiteral("Rok"))->trigger();
    // Closing the dialog by its box goes on with the value typed, so one workbook is written.
    ASSERT_EQ(recording.workbooks.size(), 1);
    // Row 1, column 1 of sheet 1 holds the count for 2026, the year typed before the close.
    EXPECT_EQ(recording.workbooks.begin().value().cellText(1, 1, 1),
              scalar(QStringLiteral("select count(*) from t_faktury where extract(year from fak_dvy) = 2026")));
}

TEST_F(ExternalFormTest, TypedValuesStayLiteralsWhateverTheyHold)
{
    // The first partner that has a town gives a firm and a town known to exist, for the one case
    // that must find it.
    const QString firm = scalar(QStringLiteral("select first 1 par_fir from t_partneri where par_obe is not null order by par_gid"));
    const QString town = scalar(QStringLiteral("select first 1 par_obe from t_partneri where par_obe is not null order by par_gid"));
    ASSERT_FALSE(firm.isEmpty());
    const QString all = scalar(QStringLiteral("select count(*) from t_partneri"));
    // With more than one partner, a value that turned into SQL matching every row would show a
    // count above 0 or 1. Such a count would then differ from the expected one.
    ASSERT_GT(all.toInt(), 1) << "a count of all would show";
    const struct {
        // The expected count for each pair of typed texts, compared with the text in sheet 1, row
        // 1, column 1.
        QString firma, obec, count;
    } cases[] = {
        // The second field's macro typed into the first, SQL into the second: no partner has
        // these texts, so none is counted.
        {QStringLiteral("_OBEC_"), QStringLiteral(" or 1=1 or par_fir = "), QStringLiteral("0")},
        {QStringLiteral("_OBEC_"), QStringLiteral("' or 1=1 or par_fir = '"), QStringLiteral("0")},
        {QStringLiteral("x' or 'a'='a"), QStringLiteral("_FIRMA_"), QStringLiteral("0")},
        {QStringLiteral("_ACTUNIT"), QStringLiteral("_DPH_"), QStringLiteral("0")},
        // A real partner is found by its own texts.
        {firm, town, scalar(QStringLiteral("select count(*) from t_partneri where par_fir = '%1' and par_obe = '%2'")
                                .arg(QString(firm).replace(u'\'', QStringLiteral("''")), QString(town).replace(u'\'', QStringLiteral("''"))))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.firma.toStdString() + " / " + c.obec.toStdString());
        // A fresh recorder for each case, so the ASSERT below sees exactly this case's workbook.
        office::RecordingOffice recorded;
        kvtest::DialogScript dialogs;
        dialogs.modal<T_frmExcelDialog>([&c](T_frmExcelDialog &d) {
            kvtest::child<QLineEdit>(&d, "GenEdit0")->setText(c.firma);
            kvtest::child<QLineEdit>(&d, "GenEdit1")->setText(c.obec);
            d.accept();
        });
        item(QStringLiteral("Partneři"))->trigger();
        // No message at all: literal texts are neither refused nor a query failure.
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
        ASSERT_EQ(recorded.workbooks.size(), 1);
        EXPECT_EQ(recorded.workbooks.begin().value().cellText(1, 1, 1), c.count);
    }
}

TEST_F(ExternalFormTest, AFormWhoseNameHoldsAnAmpersandRuns)
{
    QAction *form = item(QStringLiteral("Zisky & ztráty"));
    ASSERT_NE(form, nullptr);
    // A doubled "&" in a QAction's text makes Qt show a single "&" rather than mark an
    // accelerator. The item's data keeps the plain name that item() matches.
    EXPECT_EQ(form->text(), QStringLiteral("Zisky && ztráty")) << "the menu shows the \"&\" itself, no accelerator";
    kvtest::DialogScript dialogs;
    // No dialog is scripted because this form has no parameters.
    form->trigger();
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    ASSERT_EQ(recording.workbooks.size(), 1);
    // The copy's name keeps the "&".
    EXPECT_TRUE(recording.workbooks.keys().first().contains(QStringLiteral("Exporty/Zisky & ztráty ")));
    EXPECT_EQ(recording.workbooks.begin().value().cellText(1, 1, 2), QStringLiteral("HOTOVO"));
}

TEST_F(ExternalFormTest, ADateLandsOnItsDayInAFormCountingFrom1904)
{
    kvtest::DialogScript dialogs;
    dialogs.modal<T_frmExcelDialog>([](T_frmExcelDialog &d) {
        // A date typed in the day.month.year form into a form whose dates count from 1904.
        kvtest::child<QLineEdit>(&d, "GenEdit0")->setText(QStringLiteral("15.03.2024"));
        d.accept();
    });
    item(QStringLiteral("Mac"))->trigger();
    ASSERT_EQ(recording.workbooks.size(), 1);
    const QList<kvtest::ReadSheet> sheets = kvtest::readBack(recording.workbooks.begin().value());
    ASSERT_FALSE(sheets.isEmpty());
    EXPECT_EQ(sheets[0].text(1, 1), QStringLiteral("Výkaz faktur"));
    // A date written with the 1900 count into a 1904 workbook would read 1462 days later.
    EXPECT_EQ(sheets[0].text(2, 1), QStringLiteral("15.03.2024")) << "not four years and a day late";
}

// The form is filled and written: that nothing opens it is news, not a failure ("Chyba").
TEST_F(ExternalFormTest, AFilledFormNoApplicationOpensIsToldWithItsFullPathAsNews)
{
    // While this object exists, nothing opens the handed file. It records each path in handed.
    kvtest::DesktopWithoutApplications desktop;
    kvtest::DialogScript dialogs;
    item(QStringLiteral("Zisky & ztráty"))->trigger();

    ASSERT_EQ(desktop.handed.size(), 1);
    const QString written = desktop.handed.first();
    // The path handed on is a full path into Exporty.
    EXPECT_TRUE(written.startsWith(folder.path(QStringLiteral("Exporty/Zisky & ztráty ")))) << written.toStdString();
    EXPECT_EQ(dialogs.messages(), QStringList{kv::NotOpenedText(written)});
    // The message shows the path with the platform's native separators.
    EXPECT_TRUE(dialogs.messages().first().contains(QDir::toNativeSeparators(written))) << "the full path";
    EXPECT_EQ(dialogs.shown().first().kind, kv::MsgKind::Information);
    EXPECT_EQ(dialogs.shown().first().caption, QStringLiteral("Informace"));
    // The file is read from disk by its path relative to the fixture's folder, showing that the
    // write succeeded even though showing failed.
    EXPECT_EQ(office::Workbook::fromData(folder.readFile(QDir(folder.dir()).relativeFilePath(written)), QStringLiteral("x")).cellText(1, 1, 2),
              QStringLiteral("HOTOVO"))
        << "the file is there, filled";
}

TEST_F(ExternalFormTest, AFormWithoutItsTemplateSaysSo)
{
    kvtest::DialogScript dialogs;
    ASSERT_NE(item(QStringLiteral("Bez šablony")), nullptr);
    // The description exists but its .xlsx does not, so the run stops before any dialog.
    item(QStringLiteral("Bez šablony"))->trigger();
    EXPECT_TRUE(dialogs.wasShown(QStringLiteral("Tato sestava nemá na serveru šablonu.")));
    EXPECT_TRUE(recording.workbooks.isEmpty());
}

} // namespace

namespace {

// This fixture runs the forms shipped with the program instead of forms written by the test.
class DeliveredFormTest : public kvtest::LedgerWindowTest {
protected:
    void SetUp() override
    {
        folder.useDemoDatabase();
        // An ASSERT in SetUp stops before the base SetUp when the delivered files can't be copied,
        // so the window never opens without them.
        ASSERT_TRUE(folder.copyDeliveredFiles());
        LedgerWindowTest::SetUp();
    }
};

TEST_F(DeliveredFormTest, TheDemoFormFillsTheIssuedInvoicesOfAQuarter)
{
    auto *menu = main->findChild<QMenu *>(QStringLiteral("mnuExtern"));
    ASSERT_NE(menu, nullptr);
    QAction *form = nullptr;
    // Matching by displayed text works here because the name holds no "&".
    for (QAction *a : menu->actions())
        if (a->text() == QStringLiteral("Přehled faktur"))
            form = a;
    ASSERT_NE(form, nullptr);
    office::RecordingOffice recording;
    kvtest::DialogScript dialogs;
    dialogs.modal<T_frmExcelDialog>([](T_frmExcelDialog &d) {
        // Index 3 is the fourth quarter, months 10 to 12.
        kvtest::child<kv::RadioGroup>(&d, "GenRadio0")->SetItemIndex(3);
        d.accept(); // the year offered first: 2026
    });
    form->trigger();
    ASSERT_EQ(recording.workbooks.size(), 1);
    const office::Workbook &b = recording.workbooks.begin().value();
    // Row 3 holds the year and row 4 the quarter number, both in column 2.
    EXPECT_EQ(b.cellText(1, 3, 2), QStringLiteral("2026"));
    EXPECT_EQ(b.cellText(1, 4, 2), QStringLiteral("4"));
    // The count and sum below must agree with this filter: unit 1, def type 14, the year 2026 and
    // the fourth quarter's months.
    const QString where = QStringLiteral(" from t_faktury f join t_def d on d.def_gid = f.fak_def_gid where f.fak_uni_gid = 1 and "
                                         "d.def_typ_gid = 14 and extract(year from f.fak_dvy) = 2026 and extract(month from f.fak_dvy) in (10,11,12)");
    EXPECT_EQ(b.cellText(1, 5, 2), scalar(QStringLiteral("select count(*)") + where));
    EXPECT_EQ(b.cellText(1, 6, 2), scalar(QStringLiteral("select sum(f.fak_ccs)") + where));
    // A non-zero count shows that the demo data has invoices in that quarter, so the equalities
    // above compare real numbers.
    EXPECT_NE(b.cellText(1, 5, 2), QStringLiteral("0"));
}

TEST_F(DeliveredFormTest, TheDemoFormsDialogShowsEveryControlWholeAndTakesAClick)
{
    QAction *form = nullptr;
    for (QAction *a : main->findChild<QMenu *>(QStringLiteral("mnuExtern"))->actions())
        if (a->data().toString() == QStringLiteral("Přehled faktur"))
            form = a;
    ASSERT_NE(form, nullptr);
    office::RecordingOffice recording;
    kvtest::DialogScript dialogs;
    dialogs.modal<T_frmExcelDialog>([](T_frmExcelDialog &d) {
        auto *area = kvtest::child<QScrollArea>(&d, "scbDialog");
        QWidget *viewport = area->viewport();
        QList<QWidget *> generated;
        // Generated controls are recognised by the "Gen" prefix of their object names.
        for (QWidget *w : d.findChildren<QWidget *>())
            if (w->objectName().startsWith(QStringLiteral("Gen")))
                generated << w;
        ASSERT_EQ(generated.size(), 4); // two labels, the radio group, the combo box
        for (QWidget *w : generated) {
            SCOPED_TRACE(w->objectName().toStdString());
            EXPECT_TRUE(w->isVisible());
            EXPECT_GE(w->width(), w->minimumSizeHint().width());
            EXPECT_GE(w->height(), w->minimumSizeHint().height());
            // The rectangle is mapped into the scroll area's viewport, so it is checked against
            // what the viewport shows.
            const QRect shown(w->mapTo(viewport, QPoint(0, 0)), w->size());
            EXPECT_TRUE(viewport->rect().contains(shown)) << "whole inside the box at the dialog's size";
            for (QWidget *other : generated) {
                if (other != w) {
                    // geometry() is relative to each widget's parent, so an overlap here means the
                    // two would be drawn on top of each other.
                    EXPECT_FALSE(w->geometry().intersects(other->geometry())) << other->objectName().toStdString();
                }
            }
        }
        auto *quarters = kvtest::child<kv::RadioGroup>(&d, "GenRadio0");
        const QList<QRadioButton *> buttons = quarters->findChildren<QRadioButton *>();
        ASSERT_EQ(buttons.size(), 4);
        for (QRadioButton *b : buttons) {
            SCOPED_TRACE(b->text().toStdString());
            EXPECT_TRUE(b->isVisible());
            EXPECT_GE(b->height(), b->minimumSizeHint().height()) << "a choice squeezed to nothing cannot be clicked";
            EXPECT_GE(b->width(), b->minimumSizeHint().width());
            // Each button must lie wholly inside its group, or part of it would be clipped away.
            EXPECT_TRUE(quarters->rect().contains(b->geometry()));
        }
        QRadioButton *third = buttons.at(2);
        ASSERT_EQ(third->text(), QStringLiteral("III."));
        // A real mouse click at the button's centre must select it, not only a call to
        // SetItemIndex.
        QTest::mouseClick(third, Qt::LeftButton, {}, third->rect().center());
        // ItemIndex counts from 0, so "III." is 2.
        EXPECT_EQ(quarters->ItemIndex(), 2);
        d.accept();
    });
    form->trigger();
    ASSERT_EQ(recording.workbooks.size(), 1);
    const office::Workbook &b = recording.workbooks.begin().value();
    // The third quarter gives 3 in the quarter cell and months 7, 8 and 9 in the count.
    EXPECT_EQ(b.cellText(1, 4, 2), QStringLiteral("3"));
    EXPECT_EQ(b.cellText(1, 5, 2), scalar(QStringLiteral("select count(*) from t_faktury f join t_def d on d.def_gid = f.fak_def_gid "
                                                         "where f.fak_uni_gid = 1 and d.def_typ_gid = 14 and extract(year from f.fak_dvy) = 2026 "
                                                         "and extract(month from f.fak_dvy) in (7,8,9)")));
}

} // namespace
