// The drop-down look-up of the record windows: filling the grid, widths, copying the chosen row
// into named controls and check boxes, searching, and the failing query.
#include "ledger/documents/uLookupPanel.h"

#include "platform/db/Database.h"
#include "platform/ui/StringGrid.h"
#include "tests/support/DialogScript.h"
#include "tests/support/Fixtures.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace lookup;

namespace {

class Lookup : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Rows 2 and 4 contain "ab" in any case, and only row 4 has 'OBO' in par_typ. The search
        // test relies on the first fact and the check-box entry chbDP=OBO on the second.
        database = kvtest::connect(temp.path());
        kvtest::exec(*database, QStringLiteral("insert into t_partneri (par_gid, par_fir, par_typ) values (1, 'Alfa', 'ODB')"));
        kvtest::exec(*database, QStringLiteral("insert into t_partneri (par_gid, par_fir, par_typ) values (2, 'ABC s.r.o.', 'ODB')"));
        kvtest::exec(*database, QStringLiteral("insert into t_partneri (par_gid, par_fir, par_typ) values (3, 'Beta', 'DOD')"));
        kvtest::exec(*database, QStringLiteral("insert into t_partneri (par_gid, par_fir, par_typ) values (4, 'Abeceda', 'OBO')"));
        // Every ShowLookupGrid call below reuses this one query, which is bound to the database's
        // default transaction.
        query = std::make_unique<db::Query>(database.get(), database->DefaultTransaction());
        window.resize(600, 400);
        cbxPartneri = edit("cbxPartneri", 10, 10);
        edtPARGID = edit("edtPARGID", 300, 10);
        // The key column's value is still expected to land in this hidden edit.
        edtPARGID->hide();
        chbDP = new QCheckBox(&window);
        chbDP->setObjectName(QStringLiteral("chbDP"));
        panel = new LookupPanel(&window, LookupStyle::Document());
        window.show();
    }

    // Creates a line edit 150 by 21 pixels at (x, y). Target lists refer to it by its object name.
    QLineEdit *edit(const char *name, int x, int y)
    {
        auto *e = new QLineEdit(&window);
        e->setObjectName(QString::fromLatin1(name));
        e->setGeometry(x, y, 150, 21);
        return e;
    }

    // sendEvent delivers the key press synchronously, so its handler has run before the next
    // check. No key release is sent.
    void press(QWidget *w, int key)
    {
        QKeyEvent ev(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &ev);
    }

    kvtest::TempDatabase temp;
    std::unique_ptr<db::Database> database;
    std::unique_ptr<db::Query> query;
    QDialog window;
    QLineEdit *cbxPartneri = nullptr, *edtPARGID = nullptr;
    QCheckBox *chbDP = nullptr;
    LookupPanel *panel = nullptr;
};

} // namespace

TEST(LookupEntries, TargetListEntries)
{
    // Entries are the pieces after the first one, each ending in ';'. A leading '-' is dropped and
    // empty pieces are kept, so the leading cbxTypDokladu is skipped and five entries remain.
    EXPECT_EQ(LookupPanel::TargetEntries(QStringLiteral("cbxTypDokladu;-edtTYPGID;cbxTypDokladu;;;-edtUCTGID;")),
              (QStringList{"edtTYPGID", "cbxTypDokladu", "", "", "edtUCTGID"}));
    // The last entry of the constant-symbol list has no ';' and is no entry.
    EXPECT_EQ(LookupPanel::TargetEntries(QStringLiteral("cbxKS;cbxKS;Edit1")), (QStringList{"cbxKS"}));
    // A single name with no ';' is only the skipped first piece, so there are no entries.
    EXPECT_TRUE(LookupPanel::TargetEntries(QStringLiteral("cbxKS")).isEmpty());
}

TEST_F(Lookup, FillsChoosesAndClosesOnTheAnchor)
{
    // The name is wider than the 150-pixel field, so the automatic width has to exceed the field
    // to show it whole.
    const QString longName = QStringLiteral("Kancelářské potřeby Beneš s.r.o., obchodní zastoupení Vysočina");
    kvtest::exec(*database, QStringLiteral("insert into t_partneri (par_gid, par_fir, par_typ) values (5, '%1', 'DOD')").arg(longName));
    // The width list ";;40;" leaves columns 0 and 1 automatic and gives column 2 forty pixels. In
    // the target list, column 0 goes to edtPARGID ('-' entry), column 1 to cbxPartneri and column
    // 2 to the check box compared with OBO.
    ASSERT_TRUE(panel->ShowLookupGrid(*query, QStringLiteral("select par_gid, par_fir, par_typ from t_partneri order by par_gid"),
                                      QStringLiteral("cbxPartneri;-edtPARGID;cbxPartneri;chbDP=OBO;"), QStringLiteral(";;40;"), 1,
                                      120, 200));
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->objectName(), QStringLiteral("pnlCombo"));
    // There are five rows: the four fixture partners plus the long name.
    EXPECT_EQ(panel->stgCombo->RowCount(), 5);
    // Column 0, whose target entry starts with '-', is expected at width zero.
    EXPECT_EQ(panel->stgCombo->ColWidth(0), 0);         // hidden key column
    EXPECT_GE(panel->stgCombo->ColWidth(2), 40);        // given; as the last one it takes the room left
    // Automatic: the longest name is shown whole, and the panel holds its shown columns within
    // the window (the field is narrower than the name).
    const int nameWidth = panel->stgCombo->fontMetrics().horizontalAdvance(longName);
    EXPECT_GT(panel->stgCombo->ColWidth(1), nameWidth);
    EXPECT_GT(panel->width(), nameWidth + 40);
    EXPECT_LE(panel->geometry().right(), window.width());
    EXPECT_GE(panel->width(), 200);                     // at least the minimum width
    EXPECT_GT(panel->y(), cbxPartneri->y());            // under its field
    // The grid's tooltip is expected to be the full target list as passed.
    EXPECT_EQ(panel->stgCombo->toolTip(), QStringLiteral("cbxPartneri;-edtPARGID;cbxPartneri;chbDP=OBO;"));

    // Rows follow par_gid order from 0, so row 3 is gid 4 'Abeceda' with par_typ OBO. Return
    // copies 4, the name and a ticked box.
    panel->stgCombo->SetRow(3);
    press(panel->stgCombo, Qt::Key_Return);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(cbxPartneri->text(), QStringLiteral("Abeceda"));
    EXPECT_EQ(edtPARGID->text(), QStringLiteral("4"));
    EXPECT_TRUE(chbDP->isChecked());

    // With an empty width list, row 0 is gid 1, whose type is not OBO. The box is cleared, so the
    // entry unsets as well as sets it.
    ASSERT_TRUE(panel->ShowLookupGrid(*query, QStringLiteral("select par_gid, par_fir, par_typ from t_partneri order by par_gid"),
                                      QStringLiteral("cbxPartneri;-edtPARGID;cbxPartneri;chbDP=OBO;"), QString(), 1, 120, 200));
    panel->stgCombo->SetRow(0);
    press(panel->stgCombo, Qt::Key_Return);
    EXPECT_EQ(edtPARGID->text(), QStringLiteral("1"));
    EXPECT_FALSE(chbDP->isChecked());

    // Esc closes without copying.
    ASSERT_TRUE(panel->ShowLookupGrid(*query, QStringLiteral("select par_gid, par_fir from t_partneri"),
                                      QStringLiteral("cbxPartneri;-edtPARGID;cbxPartneri;"), QString(), 1, 120, 200));
    // This query has no order by. Whatever row 2 holds, Escape must leave edtPARGID at the "1"
    // from the previous choice.
    panel->stgCombo->SetRow(2);
    press(panel->stgCombo, Qt::Key_Escape);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(edtPARGID->text(), QStringLiteral("1"));
}

TEST_F(Lookup, SearchFindsTheNextRowAndReportsTheEnd)
{
    // Records the texts of the dialogs the panel shows, for the checks below.
    kvtest::DialogScript dialogs;
    ASSERT_TRUE(panel->ShowLookupGrid(*query, QStringLiteral("select par_gid, par_fir from t_partneri order by par_gid"),
                                      QStringLiteral("cbxPartneri;-edtPARGID;cbxPartneri;"), QString(), 1, 120, 200));
    // The search matches case-insensitively and starts after the current row. From row 0 'Alfa' it
    // reaches ABC at 1, then Abeceda at 3, skipping Beta.
    panel->edtFind->setText(QStringLiteral("ab"));
    press(panel->edtFind, Qt::Key_Return);
    EXPECT_EQ(panel->stgCombo->Row(), 1); // "ABC s.r.o." after the current row 0
    press(panel->edtFind, Qt::Key_Return);
    EXPECT_EQ(panel->stgCombo->Row(), 3); // "Abeceda"
    // Row 3 is the last row, and the search does not wrap back to ABC. The row stays put and
    // exactly one not-found message is recorded.
    press(panel->edtFind, Qt::Key_Return);   // from the last row: nothing further
    EXPECT_EQ(panel->stgCombo->Row(), 3);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Položka nenalezena.")});
}

TEST_F(Lookup, FailingQueryShowsTheMessageAndNoRowsShowNothing)
{
    kvtest::DialogScript dialogs;
    // Malformed SQL makes the call return false, keep the panel hidden and show the document
    // style's missing-fields message once.
    EXPECT_FALSE(panel->ShowLookupGrid(*query, QStringLiteral("select uck_gid from t_uckody where x = "),
                                       QStringLiteral("cbxPartneri;-edtPARGID;"), QString(), 1, 120, 200));
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("V dokladu nejsou vyplněny všechny nutné položky.")});
    // Forgets the recorded texts so the next check sees only new dialogs.
    dialogs.clearShown();
    // A query that returns no rows also gives false and a hidden panel, but no message.
    EXPECT_FALSE(panel->ShowLookupGrid(*query, QStringLiteral("select par_gid from t_partneri where par_gid = 99"),
                                       QStringLiteral("cbxPartneri;-edtPARGID;"), QString(), 1, 120, 200));
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(dialogs.texts().isEmpty());

    // The invoice style has its own message and no check-box entries.
    LookupPanel invoice(&window, LookupStyle::Invoice());
    EXPECT_FALSE(invoice.ShowLookupGrid(*query, QStringLiteral("select bad"), QStringLiteral("cbxPartneri;"), QString(), 1, 120, 200));
    EXPECT_TRUE(dialogs.wasShown(QStringLiteral("Ve faktuře nejsou vyplněny všechny nutné položky.")));
    // The invoice style ignores the chbDP=OBO entry. With the box cleared beforehand, choosing gid
    // 4 (OBO) leaves it unticked, while the key still reaches edtPARGID.
    ASSERT_TRUE(invoice.ShowLookupGrid(*query, QStringLiteral("select par_gid, par_typ from t_partneri where par_gid = 4"),
                                       QStringLiteral("cbxPartneri;-edtPARGID;chbDP=OBO;"), QString(), 1, 120, 200));
    chbDP->setChecked(false);
    // Copies the current row without a key press. Here that is the only row the query returned.
    invoice.ChooseCurrentRow();
    EXPECT_FALSE(chbDP->isChecked());
    EXPECT_EQ(edtPARGID->text(), QStringLiteral("4"));
}
