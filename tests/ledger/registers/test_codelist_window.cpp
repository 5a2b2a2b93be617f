// The code-list window and its editor on the demo database, with the lists of the menu
// "Číselníky" and of the F1 keys of the document and invoice windows; what they store is read
// back with SQL. The menu items themselves are tried with the main window (tests/ledger/shell).
#include "ledger/documents/frmDoklad.h"
#include "ledger/documents/frmFaktura.h"
#include "ledger/registers/frmTable.h"
#include "ledger/registers/frmTableDetail.h"
#include "ledger/widgets/uRecordEdits.h"
#include "platform/ui/StringGrid.h"
#include "platform/ui/TypingLimit.h"
#include "tests/ledger/RegisterWindowsFixture.h"
#include "tests/support/Controls.h"
#include "tests/support/DialogScript.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

using Fill = std::function<void(T_frmTable &)>;
using EditorFill = std::function<void(T_frmTableDetail &)>;

// Sends a key press straight to the widget and returns once it is handled; no release event and no
// modifier are sent.
void press(QWidget *w, int key)
{
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// Texts of column c for every row, top to bottom.
QStringList column(const kv::StringGrid &g, int c)
{
    QStringList out;
    for (int r = 0; r < g.RowCount(); ++r)
        out << g.Cell(c, r);
    return out;
}

// Header texts of all columns, left to right.
QStringList headers(const kv::StringGrid &g)
{
    QStringList out;
    for (int c = 0; c < g.ColCount(); ++c)
        out << g.Header(c);
    return out;
}

// Opens the look-up of a field and takes the row whose shown text is `text`.
void choose(T_frmTableDetail &e, int field, const QString &text)
{
    // Only a look-up field is a ComboEdit, so a plain field fails here, and ASSERT leaves the
    // helper at once.
    auto *combo = qobject_cast<records::ComboEdit *>(e.FieldControl(field));
    ASSERT_NE(combo, nullptr) << "field " << field << " has no look-up";
    e.OpenLookup(combo);
    ASSERT_TRUE(kvtest::child<kv::StringGrid>(&e, "stgCombo")->isVisible());
    // Rows are matched on column 1, the shown text; column 0 holds the key and is kept at width 0.
    for (int r = 0; r < kvtest::child<kv::StringGrid>(&e, "stgCombo")->RowCount(); ++r)
        if (kvtest::child<kv::StringGrid>(&e, "stgCombo")->Cell(1, r) == text) {
            // Return on the chosen row takes it: the grid hides and the field shows the text.
            kvtest::child<kv::StringGrid>(&e, "stgCombo")->SetRow(r);
            press(kvtest::child<kv::StringGrid>(&e, "stgCombo"), Qt::Key_Return);
            EXPECT_FALSE(kvtest::child<kv::StringGrid>(&e, "stgCombo")->isVisible());
            EXPECT_EQ(combo->text(), text);
            return;
        }
    // Reached only when no row's text matched.
    ADD_FAILURE() << "no row " << text.toStdString();
}

} // namespace

// Fixture for the code-list windows on the demo database. List and editor steps are queued on a
// DialogScript before the action that opens the windows modally, and they run in queue order.
class CodeListTest : public kvtest::DocumentWindowsTest {
protected:
    void SetUp() override
    {
        // The demo database is picked before the base SetUp runs. The rows and keys expected
        // below, such as 9 series and 14 groups, are those of the demo data.
        folder.useDemoDatabase();
        DocumentWindowsTest::SetUp();
    }

    // The list window's step: fill gets it, and it is closed afterwards when still open.
    static void list(kvtest::DialogScript &dialogs, Fill fill)
    {
        // fill is captured by value because the step runs later, when the list opens. The list is
        // rejected only if fill left it open, so the modal showing can return.
        dialogs.modal<T_frmTable>([fill](T_frmTable &t) {
            fill(t);
            if (t.isVisible())
                t.reject();
        });
    }

    // Shows the list of a menu item of the demo unit.
    static void trigger(const char *item)
    {
        // Unit 1 is used both to build the spec and to show it, so look-ups and stored rows keep
        // to that unit.
        const auto l = MenuCodeList(QString::fromLatin1(item), 1);
        ASSERT_TRUE(l.has_value());
        ShowCodeList(*l, 1);
    }

    static void openMenu(kvtest::DialogScript &dialogs, const char *item, Fill fill)
    {
        // The step is queued first, because the list is shown modally inside trigger.
        list(dialogs, std::move(fill));
        trigger(item);
    }

    // Adds the editor's step: fill it, then OK.
    static void editor(kvtest::DialogScript &dialogs, EditorFill fill)
    {
        // OK, which stores the row, is clicked only if fill did not already close the editor.
        dialogs.modal<T_frmTableDetail>([fill](T_frmTableDetail &e) {
            fill(e);
            if (e.isVisible())
                kvtest::child<QPushButton>(&e, "btnOK")->click();
        });
    }
};

TEST_F(CodeListTest, SearchBoxesFilterFromTheStartInAnyCase)
{
    kvtest::DialogScript dialogs;
    list(dialogs, [&](T_frmTable &t) {
        // Row count before any search, compared again once the filter is gone.
        const int all = kvtest::child<kv::StringGrid>(&t, "dbgData")->RowCount();
        QLineEdit *name = t.SearchBox(2); // "Název"
        ASSERT_NE(name, nullptr);
        // A list without given widths: every name whole, the columns fill the window, and each
        // search box stands over its column.
        const kv::StringGrid &grid = *kvtest::child<kv::StringGrid>(&t, "dbgData");
        // Every header and text fits, and each search box starts at the x of its column in the
        // grid's viewport.
        kvtest::expectColumnsReadWhole(grid);
        const QList<int> widths{grid.ColWidth(0), grid.ColWidth(1), grid.ColWidth(2)};
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(t.SearchBox(c)->mapTo(&t, QPoint(0, 0)).x(), grid.viewport()->mapTo(&t, QPoint(0, 0)).x() + grid.columnViewportPosition(c))
                << c;
        // The match is on the start of the name in any letter case; with ban, only these two rows
        // stay.
        name->setText(QStringLiteral("ban"));
        press(name, Qt::Key_Return);
        EXPECT_EQ(column(*kvtest::child<kv::StringGrid>(&t, "dbgData"), 2),
                  QStringList({QStringLiteral("Bank of China (CEE) Ltd. Prague Branch"), QStringLiteral("Banka CREDITAS a.s.")}));

        // Czech letters: "č" finds the names that begin with "Č".
        name->setText(QStringLiteral("česk"));
        press(name, Qt::Key_Return);
        const QStringList czech = column(*kvtest::child<kv::StringGrid>(&t, "dbgData"), 2);
        EXPECT_EQ(czech.size(), 4) << czech.join(u'|').toStdString();
        for (const QString &n : czech)
            EXPECT_TRUE(n.startsWith(QStringLiteral("Česk"))) << n.toStdString();

        // Two boxes: both conditions.
        t.SearchBox(0)->setText(QStringLiteral("08"));
        press(t.SearchBox(0), Qt::Key_Return);
        EXPECT_EQ(column(*kvtest::child<kv::StringGrid>(&t, "dbgData"), 2), QStringList({QStringLiteral("Česká spořitelna, a.s.")}));

        // An apostrophe is a character like any other: no match, no error.
        t.SearchBox(0)->clear();
        name->setText(QStringLiteral("o'b"));
        press(name, Qt::Key_Return);
        // The apostrophe travels as a bound value, so there are no rows and an empty status line.
        EXPECT_EQ(kvtest::child<kv::StringGrid>(&t, "dbgData")->RowCount(), 0);
        EXPECT_TRUE(kvtest::child<QLabel>(&t, "lblStatus")->text().isEmpty()) << kvtest::child<QLabel>(&t, "lblStatus")->text().toStdString();

        // A text longer than the column finds nothing either.
        t.SearchBox(0)->setText(QStringLiteral("0800080008000"));
        press(t.SearchBox(0), Qt::Key_Return);
        EXPECT_EQ(kvtest::child<kv::StringGrid>(&t, "dbgData")->RowCount(), 0);
        EXPECT_TRUE(kvtest::child<QLabel>(&t, "lblStatus")->text().isEmpty()) << kvtest::child<QLabel>(&t, "lblStatus")->text().toStdString();
        t.SearchBox(0)->clear();

        // An empty box shows all again; sorting after a search shows the unfiltered list too.
        name->clear();
        press(name, Qt::Key_Return);
        EXPECT_EQ(kvtest::child<kv::StringGrid>(&t, "dbgData")->RowCount(), all);
        name->setText(QStringLiteral("ban"));
        press(name, Qt::Key_Return);
        // A title click sorts and reads the list again without the search, while the box keeps ban
        // and the column widths stay.
        t.dbgDataTitleClick(0);
        EXPECT_EQ(kvtest::child<kv::StringGrid>(&t, "dbgData")->RowCount(), all);
        EXPECT_EQ(name->text(), QStringLiteral("ban")); // the box keeps its text
        EXPECT_EQ((QList<int>{grid.ColWidth(0), grid.ColWidth(1), grid.ColWidth(2)}), widths) << "the columns stay as they were";
    });
    trigger("mnuBanky");
}

TEST_F(CodeListTest, OwnAccountsOfTheInvoiceWindowSearchWithinTheUnit)
{
    // A second unit's account must never appear, also not while searching.
    exec(QStringLiteral("insert into t_ucty (uct_gid, uct_tit, uct_cis, uct_men, uct_ban_gid, uct_uni_gid) "
                        "values (90, 'Běžný účet cizí', '99', 'Kč', 6, 2)"));
    kvtest::DialogScript dialogs;
    int tried = 0;
    // Shared check for both variants: the title, the T_UCTY hint, the two accounts of the unit,
    // and a search in box 1 that still keeps to the unit.
    auto look = [&](T_frmTable &t) {
        ++tried;
        EXPECT_EQ(t.windowTitle(), QStringLiteral(".: Vlastní účty :."));
        EXPECT_EQ(t.Hint, QStringLiteral("T_UCTY"));
        EXPECT_EQ(column(*kvtest::child<kv::StringGrid>(&t, "dbgData"), 1), QStringList({QStringLiteral("Běžný účet"), QStringLiteral("Hlavní pokladna")}));
        QLineEdit *name = t.SearchBox(1);
        name->setText(QStringLiteral("běžný"));
        press(name, Qt::Key_Return);
        EXPECT_EQ(column(*kvtest::child<kv::StringGrid>(&t, "dbgData"), 1), QStringList({QStringLiteral("Běžný účet")}));
        EXPECT_TRUE(kvtest::child<QLabel>(&t, "lblStatus")->text().isEmpty()) << kvtest::child<QLabel>(&t, "lblStatus")->text().toStdString();
        t.reject();
    };
    // Steps run in queue order, so this one belongs to btnUcetF1Click(true): a currency column,
    // and the name column 250 wide.
    dialogs.modal<T_frmTable>([&](T_frmTable &t) {
        EXPECT_EQ(headers(*kvtest::child<kv::StringGrid>(&t, "dbgData")), QStringList({"Číslo", "Název účtu", "Banka", "Měna", "UCT_BAN_GID"}));
        EXPECT_EQ(kvtest::child<kv::StringGrid>(&t, "dbgData")->ColWidth(1), 250);
        look(t);
    });
    // The false variant has no currency column, a name column 300 wide, and the UCT_BAN_GID column
    // (3) hidden at width 0.
    dialogs.modal<T_frmTable>([&](T_frmTable &t) {
        EXPECT_EQ(headers(*kvtest::child<kv::StringGrid>(&t, "dbgData")), QStringList({"Číslo", "Název účtu", "Banka", "UCT_BAN_GID"}));
        EXPECT_EQ(kvtest::child<kv::StringGrid>(&t, "dbgData")->ColWidth(1), 300);
        EXPECT_EQ(kvtest::child<kv::StringGrid>(&t, "dbgData")->ColWidth(3), 0);
        look(t);
    });
    _frmFaktura->btnUcetF1Click(true);
    _frmFaktura->btnUcetF1Click(false);
    // Both windows were opened and checked.
    EXPECT_EQ(tried, 2);
}

TEST_F(CodeListTest, NewSeriesWritesKeysOfItsLookupsAndTheUnit)
{
    kvtest::DialogScript dialogs;
    list(dialogs, [&](T_frmTable &t) {
        const int before = kvtest::child<kv::StringGrid>(&t, "dbgData")->RowCount();
        // Insert opens the editor step below modally. Once it stores the row and closes, the list
        // is read again and has one row more.
        press(kvtest::child<kv::StringGrid>(&t, "dbgData"), Qt::Key_Insert);
        EXPECT_EQ(kvtest::child<kv::StringGrid>(&t, "dbgData")->RowCount(), before + 1);
    });
    editor(dialogs, [&](T_frmTableDetail &e) {
        EXPECT_EQ(e.windowTitle(), QStringLiteral(".: Typy dokladů :. Nový řádek"));
        EXPECT_TRUE(e.NewMode());
        // Labels and fields of the four columns the user sees, none for the key columns.
        for (int i : {1, 2, 3, 4})
            EXPECT_NE(e.findChild<QLabel *>(QStringLiteral("Genel") + QString::number(i)), nullptr) << i;
        EXPECT_EQ(e.findChild<QLabel *>(QStringLiteral("Genel5")), nullptr);
        EXPECT_NE(e.findChild<records::ComboEdit *>(QStringLiteral("GenboEdit1")), nullptr);
        EXPECT_NE(e.findChild<QLineEdit *>(QStringLiteral("Gent2")), nullptr);
        EXPECT_NE(e.findChild<records::ComboEdit *>(QStringLiteral("GenboEdit4")), nullptr);
        // A new row starts with empty look-up texts.
        EXPECT_TRUE(e.FieldControl(1)->text().isEmpty());
        choose(e, 1, QStringLiteral("Bankovní výdaj"));
        choose(e, 4, QStringLiteral("Hlavní pokladna"));
        e.FieldControl(2)->setText(QStringLiteral("O'B"));
        e.FieldControl(3)->setText(QStringLiteral("0000"));
        // The prefix field takes at most 10 characters.
        EXPECT_EQ(kv::TypingLimit(*e.FieldControl(2)), 10);
    });
    trigger("mnuTypy");
    // Read back through a literal with the apostrophe doubled, the row holds unit 1, the chosen
    // type key 12, account key 1, and series 0000 as typed.
    const QString row = QStringLiteral(" from t_def where def_pfx = 'O''B'");
    EXPECT_EQ(scalar(QStringLiteral("select count(*)") + row), QStringLiteral("1"));
    EXPECT_EQ(scalar(QStringLiteral("select def_uni_gid") + row), QStringLiteral("1"));
    EXPECT_EQ(scalar(QStringLiteral("select def_typ_gid") + row), QStringLiteral("12"));
    EXPECT_EQ(scalar(QStringLiteral("select def_uct_gid") + row), QStringLiteral("1"));
    EXPECT_EQ(scalar(QStringLiteral("select def_rad") + row), QStringLiteral("0000"));
    // The generated fields are gone with the editor.
    EXPECT_TRUE(_frmTableDetail->findChildren<QWidget *>(QStringLiteral("Gent2")).isEmpty());
}

TEST_F(CodeListTest, SeriesWithoutATypeGetsKeyZeroAndAnEditKeepsItsKeys)
{
    kvtest::DialogScript dialogs;
    // A new series with only the prefix filled, so neither look-up is chosen.
    list(dialogs, [&](T_frmTable &t) { t.btnNewClick(); });
    editor(dialogs, [&](T_frmTableDetail &e) { e.FieldControl(2)->setText(QStringLiteral("BEZ")); });
    trigger("mnuTypy");
    // Both unchosen look-ups store key 0.
    EXPECT_EQ(scalar(QStringLiteral("select def_typ_gid from t_def where def_pfx = 'BEZ'")), QStringLiteral("0"));
    EXPECT_EQ(scalar(QStringLiteral("select def_uct_gid from t_def where def_pfx = 'BEZ'")), QStringLiteral("0"));

    // Edit the bank expense series: its texts show, its keys stay unless chosen again.
    list(dialogs, [&](T_frmTable &t) {
        // Search box 1 narrows the list to the single bv series, and Return on the grid opens it
        // for editing.
        t.SearchBox(1)->setText(QStringLiteral("bv"));
        press(t.SearchBox(1), Qt::Key_Return);
        ASSERT_EQ(kvtest::child<kv::StringGrid>(&t, "dbgData")->RowCount(), 1);
        press(kvtest::child<kv::StringGrid>(&t, "dbgData"), Qt::Key_Return);
    });
    editor(dialogs, [&](T_frmTableDetail &e) {
        EXPECT_FALSE(e.NewMode());
        EXPECT_EQ(e.windowTitle(), QStringLiteral(".: Typy dokladů :. Úprava řádku"));
        auto *type = qobject_cast<records::ComboEdit *>(e.FieldControl(1));
        auto *account = qobject_cast<records::ComboEdit *>(e.FieldControl(4));
        // The look-ups show the stored texts and keep the keys in Tag: type 12 and account 2.
        EXPECT_EQ(type->text(), QStringLiteral("Bankovní výdaj"));
        EXPECT_EQ(type->Tag, 12);
        EXPECT_EQ(account->text(), QStringLiteral("Běžný účet"));
        EXPECT_EQ(account->Tag, 2);
        EXPECT_EQ(e.FieldControl(2)->text(), QStringLiteral("BV"));
        e.FieldControl(2)->setText(QStringLiteral("BV'2"));
    });
    trigger("mnuTypy");
    // Only the prefix changed, so type 12, account 2 and series 0015 are stored as they were,
    // beside the new prefix with its apostrophe.
    EXPECT_EQ(scalar(QStringLiteral("select def_pfx || '/' || def_typ_gid || '/' || def_uct_gid || '/' || def_rad from t_def where def_gid = 6")),
              QStringLiteral("BV'2/12/2/0015"));
}

TEST_F(CodeListTest, CashDesksArePlainTextsWithTheUnit)
{
    kvtest::DialogScript dialogs;
    // After the series list, whose look-ups must not stay with the cash desks.
    list(dialogs, [](T_frmTable &) {});
    trigger("mnuTypy");
    list(dialogs, [&](T_frmTable &t) {
        EXPECT_EQ(column(*kvtest::child<kv::StringGrid>(&t, "dbgData"), 1), QStringList({QStringLiteral("Hlavní pokladna")}));
        t.btnNewClick();
    });
    editor(dialogs, [&](T_frmTableDetail &e) {
        // Fields 1 and 2 are plain line edits, and no ComboEdit is left from the series list.
        EXPECT_NE(e.findChild<QLineEdit *>(QStringLiteral("Gent1")), nullptr);
        EXPECT_NE(e.findChild<QLineEdit *>(QStringLiteral("Gent2")), nullptr);
        EXPECT_EQ(e.findChild<records::ComboEdit *>(QStringLiteral("GenboEdit1")), nullptr);
        e.FieldControl(1)->setText(QStringLiteral("EUR"));
        e.FieldControl(2)->setText(QStringLiteral("Pokladna 'Euro'"));
    });
    trigger("Pokladny1");
    const QString row = QStringLiteral(" from t_ucty where uct_tit = 'Pokladna ''Euro'''");
    // The unit comes from the window, while currency and bank, never filled, stay NULL.
    EXPECT_EQ(scalar(QStringLiteral("select uct_uni_gid") + row), QStringLiteral("1"));
    EXPECT_EQ(scalar(QStringLiteral("select uct_cis") + row), QStringLiteral("EUR"));
    EXPECT_EQ(scalar(QStringLiteral("select coalesce(uct_men, 'null')") + row), QStringLiteral("null"));
    EXPECT_EQ(scalar(QStringLiteral("select coalesce(uct_ban_gid, -1)") + row), QStringLiteral("-1"));
}

TEST_F(CodeListTest, OwnAccountTakesItsBankThroughTheKeyColumn)
{
    kvtest::DialogScript dialogs;
    list(dialogs, [&](T_frmTable &t) {
        // The demo unit has one own account.
        ASSERT_EQ(kvtest::child<kv::StringGrid>(&t, "dbgData")->RowCount(), 1);
        // Opens the first editor step below, which changes the bank from Fio to Komerční; the list
        // is read again and shows it in column 2.
        t.btnEditClick();
        // The list shows the stored change.
        EXPECT_EQ(kvtest::child<kv::StringGrid>(&t, "dbgData")->Cell(2, 0), QStringLiteral("Komerční banka, a.s."));
        // Opens the second editor step, for a new account.
        t.btnNewClick();
    });
    editor(dialogs, [&](T_frmTableDetail &e) {
        // The bank field shows the bank's name for the stored key.
        EXPECT_EQ(e.FieldControl(3)->text(), QStringLiteral("Fio banka, a.s."));
        choose(e, 3, QStringLiteral("Komerční banka, a.s."));
    });
    editor(dialogs, [&](T_frmTableDetail &e) {
        e.FieldControl(1)->setText(QStringLiteral("19-123/0300"));
        e.FieldControl(2)->setText(QStringLiteral("Spořicí"));
        choose(e, 3, QStringLiteral("Československá obchodní banka, a. s."));
        e.FieldControl(4)->setText(QStringLiteral("EUR"));
    });
    trigger("mnuUcty");
    // The key the look-up stored for Komerční banka.
    EXPECT_EQ(scalar(QStringLiteral("select uct_ban_gid from t_ucty where uct_gid = 2")), QStringLiteral("1"));
    const QString row = QStringLiteral(" from t_ucty where uct_tit = 'Spořicí'");
    // The new account holds bank key 2 from the look-up, unit 1, and the typed currency and
    // number.
    EXPECT_EQ(scalar(QStringLiteral("select uct_ban_gid || '/' || uct_uni_gid || '/' || uct_men || '/' || uct_cis") + row),
              QStringLiteral("2/1/EUR/19-123/0300"));
}

TEST_F(CodeListTest, DocumentGroupOfTheDocumentWindowStoresApostrophes)
{
    kvtest::DialogScript dialogs;
    // The groups list opened from the F1 button of the document window holds 14 rows of 5 columns.
    dialogs.modal<T_frmTable>([&](T_frmTable &t) {
        EXPECT_EQ(t.windowTitle(), QStringLiteral(".:Skupiny dokladů:."));
        EXPECT_EQ(kvtest::child<kv::StringGrid>(&t, "dbgData")->RowCount(), 14);
        EXPECT_EQ(kvtest::child<kv::StringGrid>(&t, "dbgData")->ColCount(), 5);
        // The search narrows to one group. Edit and then new open the two editor steps in that
        // order, and the list is then closed by hand.
        t.SearchBox(1)->setText(QStringLiteral("nájem"));
        press(t.SearchBox(1), Qt::Key_Return);
        ASSERT_EQ(kvtest::child<kv::StringGrid>(&t, "dbgData")->RowCount(), 1);
        t.btnEditClick();
        t.btnNewClick();
        t.reject();
    });
    editor(dialogs, [&](T_frmTableDetail &e) {
        EXPECT_EQ(e.FieldControl(2)->text(), QStringLiteral("Nájemné a energie"));
        e.FieldControl(2)->setText(QStringLiteral("Nájemné 'kancelář'"));
    });
    editor(dialogs, [&](T_frmTableDetail &e) {
        e.FieldControl(1)->setText(QStringLiteral("V'11"));
        e.FieldControl(2)->setText(QStringLiteral("Nový 'test'"));
        e.FieldControl(3)->setText(QStringLiteral("V"));
    });
    _frmDoklad->btnZaucF1Click();
    // Group 8 keeps the apostrophes as typed, and the new group's unfilled uck_zdp stays NULL.
    EXPECT_EQ(scalar(QStringLiteral("select uck_naz from t_uckody where uck_gid = 8")), QStringLiteral("Nájemné 'kancelář'"));
    EXPECT_EQ(scalar(QStringLiteral("select uck_kod || '/' || uck_typ || '/' || coalesce(uck_zdp, 'null') from t_uckody "
                                    "where uck_naz = 'Nový ''test'''")),
              QStringLiteral("V'11/V/null"));
}

TEST_F(CodeListTest, LookupGridClosesByEscBeforeTheEditor)
{
    kvtest::DialogScript dialogs;
    list(dialogs, [&](T_frmTable &t) { t.btnNewClick(); });
    dialogs.modal<T_frmTableDetail>([&](T_frmTableDetail &e) {
        auto *type = qobject_cast<records::ComboEdit *>(e.FieldControl(1));
        // Enter on a look-up field opens its grid and records the field's name in
        // ActiveLookupName.
        press(type, Qt::Key_Return); // Enter opens the look-up
        ASSERT_TRUE(kvtest::child<kv::StringGrid>(&e, "stgCombo")->isVisible());
        EXPECT_EQ(ActiveLookupName, QStringLiteral("GenboEdit1"));
        // While the grid is open OK is not the default button, so Return goes to the grid; the
        // grid's key column 0 is hidden at width 0.
        EXPECT_FALSE(kvtest::child<QPushButton>(&e, "btnOK")->isDefault());
        EXPECT_EQ(kvtest::child<kv::StringGrid>(&e, "stgCombo")->ColWidth(0), 0);
        // Esc closes only the grid: the editor stays and OK is the default again.
        press(kvtest::child<kv::StringGrid>(&e, "stgCombo"), Qt::Key_Escape);
        EXPECT_FALSE(kvtest::child<kv::StringGrid>(&e, "stgCombo")->isVisible());
        EXPECT_TRUE(e.isVisible());
        EXPECT_TRUE(kvtest::child<QPushButton>(&e, "btnOK")->isDefault());
        // Action1Execute closes the editor without storing, as the count of 9 series shows.
        e.Action1Execute();
        EXPECT_FALSE(e.isVisible());
    });
    trigger("mnuTypy");
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from t_def")), QStringLiteral("9"));
}

TEST_F(CodeListTest, ReadOnlyListOffersNoEditing)
{
    kvtest::DialogScript dialogs;
    list(dialogs, [&](T_frmTable &t) {
        // The button panel is hidden for this list.
        EXPECT_FALSE(kvtest::child<QFrame>(&t, "pnlButtons")->isVisible());
        EXPECT_EQ(kvtest::child<kv::StringGrid>(&t, "dbgData")->Header(0), QStringLiteral("Kód DIČ"));
        // Return, Insert and btnNewClick open no editor here, as the dialog texts at the end show.
        press(kvtest::child<kv::StringGrid>(&t, "dbgData"), Qt::Key_Return);
        press(kvtest::child<kv::StringGrid>(&t, "dbgData"), Qt::Key_Insert);
        t.btnNewClick();
        // A title click still sorts, and the header text is unchanged.
        t.dbgDataTitleClick(0);
        EXPECT_EQ(kvtest::child<kv::StringGrid>(&t, "dbgData")->Header(0), QStringLiteral("Kód DIČ"));
        EXPECT_EQ(t.OrderBySql, QStringLiteral(" order by 1 asc"));
        t.SearchBox(1)->setText(QStringLiteral("finanční úřad pro h"));
        press(t.SearchBox(1), Qt::Key_Return);
        // The search works, and the first column, Kód DIČ, is shown with a width rather than
        // hidden as a key.
        EXPECT_GT(kvtest::child<kv::StringGrid>(&t, "dbgData")->RowCount(), 0);
        EXPECT_EQ(kvtest::child<kv::StringGrid>(&t, "dbgData")->ColWidth(0) > 0, true);
    });
    trigger("mnuDICFU");
    // Only the list was shown: no editor.
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("_frmTable")});
}

TEST_F(CodeListTest, AListThatCannotBeReadSaysSo)
{
    kvtest::DialogScript dialogs;
    CodeListSpec broken = *MenuCodeList(QStringLiteral("mnuKS"), 1);
    // ks_nic is no column of t_ks, so reading the list fails.
    broken.SelectSql = QStringLiteral("select ks_gid, ks_nic as \"KS\" from t_ks ");
    dialogs.modal<T_frmTable>([&](T_frmTable &t) {
        // The grid stays empty and the status line gives the failure, naming the column.
        EXPECT_EQ(kvtest::child<kv::StringGrid>(&t, "dbgData")->RowCount(), 0);
        EXPECT_TRUE(kvtest::child<QLabel>(&t, "lblStatus")->text().startsWith(QStringLiteral("Seznam se nepodařilo načíst:"))) << kvtest::child<QLabel>(&t, "lblStatus")->text().toStdString();
        EXPECT_TRUE(kvtest::child<QLabel>(&t, "lblStatus")->text().contains(QStringLiteral("KS_NIC"), Qt::CaseInsensitive)) << kvtest::child<QLabel>(&t, "lblStatus")->text().toStdString();
        t.reject();
    });
    ShowCodeList(broken, 1);
    // A good list afterwards clears the status.
    dialogs.modal<T_frmTable>([&](T_frmTable &t) {
        EXPECT_TRUE(kvtest::child<QLabel>(&t, "lblStatus")->text().isEmpty());
        EXPECT_GT(kvtest::child<kv::StringGrid>(&t, "dbgData")->RowCount(), 0);
        t.reject();
    });
    ShowCodeList(*MenuCodeList(QStringLiteral("mnuKS"), 1), 1);
}

TEST_F(CodeListTest, RefusedStatementsAreShown)
{
    kvtest::DialogScript dialogs;
    CodeListSpec l = *MenuCodeList(QStringLiteral("mnuTypy"), 1);
    // The look-up reads a missing column and the Hint names a missing table, so both the look-up
    // and the insert are refused.
    l.LookupSpec = QStringLiteral("1:select typ_gid, typ_nic from t_typ");
    l.Hint = QStringLiteral("T_NIC");
    list(dialogs, [&](T_frmTable &t) {
        t.btnNewClick();
        // The list is read again and still shows what it held.
        EXPECT_EQ(kvtest::child<kv::StringGrid>(&t, "dbgData")->RowCount(), 9);
    });
    editor(dialogs, [&](T_frmTableDetail &e) {
        // A look-up that cannot be read: the message, and the editor stays.
        e.OpenLookup(qobject_cast<records::ComboEdit *>(e.FieldControl(1)));
        EXPECT_FALSE(kvtest::child<kv::StringGrid>(&e, "stgCombo")->isVisible());
        EXPECT_TRUE(e.isVisible());
        EXPECT_TRUE(kvtest::child<QPushButton>(&e, "btnOK")->isDefault());
        // Only the prefix is filled; OK then tries the insert.
        e.FieldControl(2)->setText(QStringLiteral("NIC"));
    });
    ShowCodeList(l, 1);
    const QStringList texts = dialogs.texts();
    // Four texts are recorded; the third and fourth are the refused look-up and the refused
    // insert, each naming its missing object.
    ASSERT_EQ(texts.size(), 4) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts[2].contains(QStringLiteral("TYP_NIC"), Qt::CaseInsensitive)) << texts[2].toStdString();
    EXPECT_TRUE(texts[3].contains(QStringLiteral("T_NIC"), Qt::CaseInsensitive)) << texts[3].toStdString();
    // Nothing with prefix NIC reached t_def.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from t_def where def_pfx = 'NIC'")), QStringLiteral("0"));
}
