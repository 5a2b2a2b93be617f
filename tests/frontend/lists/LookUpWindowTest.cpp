// The look-up window on the demo database: the list of a view found by its title, filtered by
// the caller's template, by the filter edit on a chosen column, sorted by title clicks; Enter
// takes the current row, and takes nothing from an empty list.
#include "tests/frontend/core/DemoDataModule.h"

#include "frontend/lists/frmLookUp.h"
#include "tests/support/DialogScript.h"

#include "platform/ui/ComboEdit.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTableView>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Converts a UTF-8 literal so the Czech titles, values and messages below compare equal to the
// window's QString texts.
QString Q(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

class LookUpWindowTest : public ::testing::Test {
protected:
    // The demo data module is started before the window is made, and TearDown undoes the two steps
    // in the reverse order.
    void SetUp() override
    {
        dm = dntest::startDemoDataModule(folder);
        window = std::make_unique<T_frmLookUp>();
    }
    void TearDown() override
    {
        window.reset();
        dntest::stopDemoDataModule(dm);
    }

    // Shows the window for a field's look-up as a detail field starts it.
    void showFor(const QString &spec, const QString &typed, const QString &mode)
    {
        window->hide();
        window->LookupViewSpec = spec;
        window->LookupFilter = typed.isNull() ? QString() : listsql::LookupTypedFilter(typed);
        window->LookupMode = mode;
        window->edtFilter->setText(typed);
        window->show();
    }
    // Only a key press is sent, with no release. sendEvent delivers it synchronously, so its
    // effects can be checked on the next line.
    static void key(QWidget *to, int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, k, modifiers);
        QCoreApplication::sendEvent(to, &press);
    }
    // Collects the display text of column n for each of the first RowCount() rows of the grid's
    // model, in grid order.
    QStringList column(int n) const
    {
        QStringList values;
        for (int r = 0; r < window->RowCount(); ++r)
            values << window->dbgChild->model()->index(r, n).data().toString();
        return values;
    }

    kvtest::ProgramFolder folder;
    std::unique_ptr<TDM> dm;
    std::unique_ptr<T_frmLookUp> window;
};

// In COMBO mode the typed "tru" becomes an upper-cased prefix condition on the Firma column, and
// the grid gets the focus. FieldText is looked up here as "firma" and "PAR_GID", so the
// expectations assume the field name's case does not matter.
TEST_F(LookUpWindowTest, ComboLookupFilteredByTheTypedTextTakesTheRow)
{
    showFor(Q("Partneři;Odběratel=Firma;fak_par_gid=par_gid"), "tru", "COMBO");
    EXPECT_EQ(window->windowTitle(), Q("Náhled na: Partneři"));
    EXPECT_EQ(window->LookupFilterColumn, "Firma");
    EXPECT_EQ(window->cbxColumns->text(), "Firma");
    EXPECT_TRUE(window->LookupSql.contains("Upper(t_partneri.par_fir) like 'TRU%'")) << window->LookupSql.toStdString();
    EXPECT_EQ(column(1), QStringList({Q("Truhlářství Novák")}));
    EXPECT_EQ(window->focusWidget(), window->dbgChild);
    EXPECT_TRUE(window->dbgChild->isColumnHidden(0)); // par_gid: no role
    EXPECT_EQ(window->dbgChild->columnWidth(1), 220);

    key(window->dbgChild, Qt::Key_Return);
    EXPECT_TRUE(window->LookupAccepted);
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(window->FieldText("firma"), Q("Truhlářství Novák"));
    EXPECT_EQ(window->FieldText("PAR_GID"), "2");
}

// NECMB puts the focus in the filter edit instead of the grid. "k" matches two firms, and setting
// the current index to row 1 before the double click makes the second one the row taken.
TEST_F(LookUpWindowTest, NecmbFocusesTheFilterAndEachShowingStartsAfresh)
{
    showFor(Q("Partneři;Odběratel=Firma"), "k", "NECMB");
    EXPECT_EQ(window->focusWidget(), window->edtFilter);
    EXPECT_EQ(column(1), QStringList({Q("Kancelářské potřeby Beneš s.r.o."), Q("Kavárna U Mostu s.r.o.")}));
    window->dbgChild->setCurrentIndex(window->dbgChild->model()->index(1, 1));
    window->dbgChildDblClick();
    EXPECT_TRUE(window->LookupAccepted);
    EXPECT_EQ(window->FieldText("Firma"), Q("Kavárna U Mostu s.r.o.")); // the row taken

    // The next showing's filter replaces the last one's; "XXX" typed stays text.
    showFor(Q("Partneři;Odběratel=Firma"), "sxxx", "NECMB");
    EXPECT_FALSE(window->LookupSql.contains("'K%'"));
    EXPECT_TRUE(window->LookupSql.contains("like 'SXXX%'"));
    EXPECT_EQ(window->RowCount(), 0);

    // A plain preview: no filter, every row.
    showFor(Q("Partneři"), QString(), QString());
    EXPECT_EQ(window->RowCount(), 8);
    EXPECT_EQ(window->LookupCondition, "");
}

// With zero rows, neither Enter nor Escape on the grid accepts or closes the window. Only actClose
// hides it, and it leaves the dialog result Rejected.
TEST_F(LookUpWindowTest, EnterOnAnEmptyListTakesNothing)
{
    showFor(Q("Partneři;Odběratel=Firma"), Q("žžž"), "COMBO");
    ASSERT_EQ(window->RowCount(), 0);
    key(window->dbgChild, Qt::Key_Enter);
    EXPECT_FALSE(window->LookupAccepted);
    EXPECT_TRUE(window->isVisible());
    key(window->dbgChild, Qt::Key_Escape);
    window->actClose->trigger();
    EXPECT_FALSE(window->LookupAccepted);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Rejected);
}

// Clicking the combo button opens the column list (nine entries) inside the window. Escape there
// closes only the list. After actChange, choosing row 5 with Return selects "Obec" and moves the
// focus to the filter edit.
TEST_F(LookUpWindowTest, FilterEditOnAChosenColumn)
{
    showFor(Q("Partneři;Odběratel=Firma"), QString(), "COMBO");
    EXPECT_EQ(window->cbxColumns->text(), "Firma"); // the first shown column

    window->cbxColumns->ClickButton();
    ASSERT_TRUE(window->lbxColumns->isVisibleTo(window.get()));
    EXPECT_EQ(window->lbxColumns->count(), 9);
    key(window->lbxColumns, Qt::Key_Escape); // closes the list, not the window
    EXPECT_FALSE(window->lbxColumns->isVisibleTo(window.get()));
    EXPECT_TRUE(window->isVisible());

    window->actChange->trigger();
    window->lbxColumns->setCurrentRow(5);
    key(window->lbxColumns, Qt::Key_Return);
    EXPECT_EQ(window->cbxColumns->text(), "Obec");
    EXPECT_EQ(window->focusWidget(), window->edtFilter);

    // The typed quote is doubled inside the SQL literal, so "jih'" gives 'JIH''%', which matches
    // nothing.
    window->edtFilter->setText(Q("jih'"));
    key(window->edtFilter, Qt::Key_Return);
    EXPECT_TRUE(window->LookupSql.contains(Q("Upper(t_partneri.par_obe) like 'JIH''%'"))) << window->LookupSql.toStdString();
    EXPECT_EQ(window->RowCount(), 0);
    window->edtFilter->setText(Q("jih"));
    key(window->edtFilter, Qt::Key_Return);
    // Applying "jih" replaces the quoted condition. The row count is checked against a count made
    // over a separate connection with the same prefix condition.
    EXPECT_FALSE(window->LookupSql.contains("''")); // the last condition went
    const QString expected = kvtest::scalar(*kvtest::connect(folder.databasePath()),
                                            "select count(*) from t_partneri where upper(par_obe) like 'JIH%'");
    EXPECT_EQ(QString::number(window->RowCount()), expected);
    EXPECT_EQ(window->focusWidget(), window->dbgChild);

    // Actions holds one action per column in order, so index 1 selects the second column. It
    // changes both the combo text and LookupFilterColumn.
    window->Actions.at(1)->trigger(); // Ctrl+2: the second column
    EXPECT_EQ(window->cbxColumns->text(), Q("IČO"));
    EXPECT_EQ(window->LookupFilterColumn, Q("IČO"));
}

// Column index 2 is sorted as "ORDER BY 3" because the SQL position is one-based. Clicks alternate
// between ascending and descending: ascending, then DESC, then ascending again. After a click the
// focus returns to the filter edit.
TEST_F(LookUpWindowTest, TitleClicksSortUpAndDown)
{
    showFor(Q("Partneři;Odběratel=Firma"), QString(), "COMBO");
    window->dbgChildTitleClick(2); // IČO, the third field
    EXPECT_TRUE(window->LookupSql.endsWith(" ORDER BY 3")) << window->LookupSql.toStdString();
    QStringList ico = column(2);
    EXPECT_TRUE(std::is_sorted(ico.begin(), ico.end()));
    window->dbgChildTitleClick(2);
    EXPECT_TRUE(window->LookupSql.endsWith(" ORDER BY 3 DESC"));
    ico = column(2);
    EXPECT_TRUE(std::is_sorted(ico.rbegin(), ico.rend()));
    window->dbgChildTitleClick(2);
    EXPECT_TRUE(window->LookupSql.endsWith(" ORDER BY 3"));
    EXPECT_EQ(window->focusWidget(), window->edtFilter);
}

// The unit condition DEF_UNI_GID=1 is added only when the look-up has a filter, and it leaves only
// "FV". The check without a filter upper-cases the SQL so the condition is missed in no letter
// case.
TEST_F(LookUpWindowTest, UnitRestrictionOnlyWithAFilter)
{
    showFor(Q("Řady vydaných faktur;Řada=Řada;fak_def_gid=def_gid"), "F", "NECMB");
    EXPECT_TRUE(window->LookupSql.contains("DEF_UNI_GID=1")) << window->LookupSql.toStdString();
    EXPECT_EQ(column(1), QStringList({"FV"}));
    showFor(Q("Řady vydaných faktur"), QString(), QString());
    EXPECT_FALSE(window->LookupSql.toUpper().contains("DEF_UNI_GID="));
}

// Each visible column must be at least as wide as its header's size hint, so no title is cut.
// Pending events are processed before the scroll bar is read so that its range reflects the final
// layout.
TEST_F(LookUpWindowTest, NoTitleIsCut)
{
    showFor(Q("Skupiny dokladů"), QString(), QString());
    QStringList titles;
    for (int c = 0; c < window->dbgChild->model()->columnCount(); ++c) {
        if (window->dbgChild->isColumnHidden(c))
            continue;
        titles << window->dbgChild->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_GE(window->dbgChild->columnWidth(c), window->dbgChild->horizontalHeader()->sectionSizeHint(c)) << titles.last().toStdString();
    }
    EXPECT_TRUE(titles.contains(Q("Příjem/výdaj"))) << titles.join(" | ").toStdString();
    QCoreApplication::processEvents();
    EXPECT_EQ(window->dbgChild->horizontalScrollBar()->maximum(), 0) << "the window is wide enough for its columns";
}

// DialogScript collects the texts of message dialogs shown while it exists. An unknown view
// reports its reason under the SQL error heading and leaves the window visible with an empty list.
TEST_F(LookUpWindowTest, UnknownViewShowsTheSqlError)
{
    kvtest::DialogScript dialogs;
    showFor(Q("Žádný pohled"), "a", "COMBO");
    EXPECT_EQ(dialogs.texts(), QStringList{Q("Chyba SQL: \n\nPohled nemá seznam.")}) << "the reason beneath";
    EXPECT_EQ(window->RowCount(), 0);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(LookUpWindowTest, AViewWhoseListIsNoQueryIsNeverRun)
{
    {
        auto other = kvtest::connect(folder.databasePath());
        kvtest::exec(*other, Q("insert into dn_views (vie_gid, vie_tit, vie_sql, vie_sel) "
                               "values (990, 'Přepis', 'update t_partneri set par_fir = ''přepsáno''', 'E')"));
        kvtest::exec(*other, Q("insert into dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit) values (99001, 990, 0, 0, 'Firma')"));
    }
    kvtest::DialogScript dialogs;
    showFor(Q("Přepis"), QString(), QString());
    EXPECT_EQ(dialogs.texts(),
              QStringList{Q("Chyba SQL: Přepis\n\nSeznam pohledu „Přepis“ není dotaz (SELECT): pohled čte jen dotazem, příkaz se nespustil.")});
    EXPECT_EQ(window->RowCount(), 0);
    // The unchanged count of "přepsáno" rows, read over a new connection, shows that the update
    // statement was never executed.
    window->hide();
    auto other = kvtest::connect(folder.databasePath());
    EXPECT_EQ(kvtest::scalar(*other, Q("select count(*) from t_partneri where par_fir = 'přepsáno'")), Q("0"));
}

} // namespace
