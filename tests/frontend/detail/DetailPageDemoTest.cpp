// The detail page on the demo database: the users of the demo unit (a view with a field of most
// kinds and two pages) and the issued invoices (look-ups, histories, a lock, decorations and the
// grid of the invoice's lines), each opened for an existing record and for a new one.
#include "DetailHarness.h"

#include "platform/ui/Bevel.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/ColorPanel.h"
#include "platform/ui/ComboEdit.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Shape.h"
#include "platform/ui/StringGrid.h"
#include "platform/ui/TimeEdit.h"

#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextEdit>

namespace {

QString Q(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// True when the field shows its whole text: with the cursor at the end, the first character is
// still in sight (a field too narrow scrolls it away).
bool wholeTextShown(QLineEdit *edit)
{
    edit->setCursorPosition(int(edit->text().size()));
    edit->grab(); // the field places its text when it paints
    return edit->cursorPositionAt(QPoint(4, edit->height() / 2)) == 0;
}

class DetailPageDemoTest : public detailtest::DetailHarness {
protected:
    void SetUp() override
    {
        folder.useDemoDatabase();
        database = kvtest::connect(folder.databasePath());
        QDir().mkpath(folder.path("Images"));
        QImage photo(12, 16, QImage::Format_RGB32);
        photo.fill(Qt::blue);
        ASSERT_TRUE(photo.save(folder.path("Images/novakova.jpg"), "JPG"));
        startPage("1", Q("Uživatelé"));
    }
};

TEST_F(DetailPageDemoTest, UserOfTheUnitInEditAndInsert)
{
    source.view = view(114);
    openEdit(114, "1;");
    ASSERT_EQ(page->pgcDetail->count(), 2);
    EXPECT_EQ(page->pgcDetail->tabText(1), Q("2. Pracovní poměr"));

    EXPECT_TRUE(comp<kv::MaskedEdit>("EDITX", 11409)->isHidden()); // the key: no role
    EXPECT_EQ(comp<kv::MaskedEdit>("EDITX", 11410)->Value(), "1"); // uzi_uni_gid: the login
    EXPECT_EQ(comp<kv::MaskedEdit>("EDITX", 11411)->Value(), Q("Nováková"));
    auto *login = comp<kv::MaskedEdit>("EDITX", 11415);
    EXPECT_EQ(login->Value(), "novakova");
    // "Přihlašovací jméno" is wider than the 100 pixels left of its field: it stands whole before it.
    EXPECT_GE(label(11415)->width(), label(11415)->sizeHint().width());
    EXPECT_LE(label(11415)->geometry().right(), login->x() - 1) << "the field covers its label";
    EXPECT_GE(label(11415)->x(), 0);
    EXPECT_EQ(label(11411)->pos(), QPoint(login->x() - 100, label(11411)->y())) << "a caption that fits stays where it was placed";
    EXPECT_FALSE(login->isEnabled()); // "e" while editing
    EXPECT_EQ(comp<kv::MaskedEdit>("PWDXX", 11416)->Value(), "ucetni");
    auto *role = comp<QComboBox>("DROPX", 11419);
    EXPECT_EQ(role->currentText(), Q("Účetní"));
    auto *photo = comp<kv::PictureBox>("IMAGE", 11420);
    EXPECT_TRUE(photo->HasPicture());
    EXPECT_TRUE(label(11420)->isHidden()); // col_lab 0
    EXPECT_EQ(comp<kv::ColorPanel>("COLOR", 11421)->Value(), 16776960);
    EXPECT_EQ(label(11421)->pos(), QPoint(430, 177)); // col_lab 50
    EXPECT_EQ(comp<kv::DateEdit>("DATEX", 11422)->DateText(), "01.03.2021");
    EXPECT_EQ(comp<kv::TimeEdit>("TIMEX", 11423)->TimeText(), "07:30");
    EXPECT_EQ(comp<kv::MaskedEdit>("TIMES", 11425)->Value(), "01.03.2021 08:00:00 DEMO");
    auto *note = comp<QTextEdit>("MEMOX", 11427);
    EXPECT_EQ(note->toPlainText(), "Vede pokladnu a vystavuje faktury.");
    EXPECT_TRUE(note->acceptRichText());
    EXPECT_TRUE(page->findChild<kv::Shape *>("GenDetailObjShapeFoto"));
    EXPECT_EQ(page->FirstFocusedName(), "GenDetailCompEDITX11411");
    EXPECT_EQ(page->CarryList, QStringList({"07:30", "15:30"}));

    // A new user: the unit's gid, the timestamp, today as the start, the first role, no photo,
    // and the working hours carried over from the user opened before.
    openInsert(114);
    EXPECT_EQ(comp<kv::MaskedEdit>("EDITX", 11410)->Value(), "1");
    EXPECT_TRUE(comp<kv::MaskedEdit>("EDITX", 11415)->isEnabled()); // "E" for a new record
    EXPECT_TRUE(comp<kv::MaskedEdit>("TIMES", 11425)->Value().endsWith(" DEMO"));
    EXPECT_EQ(comp<kv::DateEdit>("DATEX", 11422)->Date(), QDate::currentDate());
    EXPECT_EQ(comp<QComboBox>("DROPX", 11419)->currentIndex(), 0);
    EXPECT_FALSE(comp<kv::PictureBox>("IMAGE", 11420)->HasPicture());
    EXPECT_EQ(comp<kv::TimeEdit>("TIMEX", 11423)->TimeText(), "07:30");
    EXPECT_EQ(comp<kv::TimeEdit>("TIMEX", 11424)->TimeText(), "15:30");
    EXPECT_TRUE(comp<QTextEdit>("MEMOX", 11427)->toPlainText().isEmpty());
    EXPECT_TRUE(page->DetailModified);
}

TEST_F(DetailPageDemoTest, IssuedInvoiceWithItsLinesAndDecorations)
{
    const QString invoice = kvtest::scalar(*database, "select first 1 rad_fak_gid from t_radky inner join t_faktury on"
                                                      " fak_gid = rad_fak_gid group by rad_fak_gid order by count(*) desc");
    const int lines = kvtest::scalar(*database, "select count(*) from t_radky where rad_fak_gid = " + invoice).toInt();
    ASSERT_GT(lines, 1);
    source.view = view(101);
    openEdit(101, invoice + ";");

    auto *grid = page->findChild<kv::StringGrid *>("GenDetailGrid1");
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->RowCount(), lines);
    EXPECT_EQ(grid->Header(1), "Text");
    EXPECT_EQ(grid->ColWidth(0), 0);
    EXPECT_EQ(grid->Cell(1, 0), kvtest::scalar(*database, "select first 1 rad_txt from t_radky where rad_fak_gid = " + invoice + " order by rad_gid"));

    EXPECT_EQ(comp<kv::MaskedEdit>("EDITX", 10117)->Value(), kvtest::scalar(*database, "select fak_cis from t_faktury where fak_gid = " + invoice));
    auto *series = comp<kv::ComboEdit>("NECMB", 10116);
    EXPECT_FALSE(series->isEnabled()); // "e" while editing
    auto *issued = comp<kv::DateEdit>("DATEX", 10118);
    EXPECT_FALSE(issued->isEnabled()); // locked
    EXPECT_EQ(page->LockList, QStringList({"GenDetailCompDATEX10118"}));
    // No date is cut, the locked one beside its lock button neither; no grid title is cut.
    for (const int gid : {10118, 10119})
        EXPECT_TRUE(wholeTextShown(comp<kv::DateEdit>("DATEX", gid))) << gid;
    for (int c = 1; c < grid->ColCount(); ++c)
        EXPECT_GE(grid->ColWidth(c), grid->horizontalHeader()->sectionSizeHint(c)) << grid->Header(c).toStdString();
    // Amounts as the lists show them, and whole.
    int total = -1;
    for (int c = 1; c < grid->ColCount(); ++c)
        if (grid->Header(c) == "Celkem")
            total = c;
    ASSERT_GE(total, 0);
    for (int r = 0; r < grid->RowCount(); ++r) {
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^-?[0-9]{1,3}( [0-9]{3})*,[0-9]{2}$")).match(grid->Cell(total, r)).hasMatch())
            << grid->Cell(total, r).toStdString();
        EXPECT_GT(grid->ColWidth(total), grid->fontMetrics().horizontalAdvance(grid->Cell(total, r)) + 4);
    }
    EXPECT_EQ(comp<kv::ComboEdit>("COMBO", 10121)->text(),
              kvtest::scalar(*database, "select par_fir from t_faktury left join t_partneri on par_gid = fak_par_gid where fak_gid = " + invoice));
    auto *payment = comp<QComboBox>("HISTO", 10127);
    ASSERT_TRUE(payment);
    EXPECT_EQ(payment->itemText(0), " ");
    EXPECT_EQ(payment->currentText(), kvtest::scalar(*database, "select fak_uhr from t_faktury where fak_gid = " + invoice));
    EXPECT_TRUE(page->findChild<QLabel *>("GenDetailObjLabelPartner"));
    EXPECT_EQ(page->findChild<kv::Bevel *>("GenDetailObjBevelPartner")->GetShape(), kv::Bevel::Frame);
    EXPECT_EQ(page->findChild<kv::Shape *>("GenDetailObjShapeCastky")->GetType(), kv::Shape::RoundRect);
    EXPECT_TRUE(page->cbxPrintAction->isVisible()); // the view's own report
    // the first field that is neither hidden, nor read-only, nor locked
    EXPECT_EQ(page->FirstFocusedName(), "GenDetailCompDATEX10119");

    openInsert(101);
    EXPECT_FALSE(page->findChild<kv::StringGrid *>("GenDetailGrid1"));
    EXPECT_TRUE(page->LockList.isEmpty());
    EXPECT_TRUE(comp<kv::DateEdit>("DATEX", 10118)->isEnabled());
    EXPECT_EQ(comp<kv::DateEdit>("DATEX", 10118)->Date(), QDate::currentDate()); // TODAY
    EXPECT_EQ(comp<kv::MaskedEdit>("EDITX", 10115)->Value(), "1");   // the default of fak_sta
    EXPECT_TRUE(comp<kv::ComboEdit>("NECMB", 10116)->isEnabled());
    EXPECT_EQ(comp<kv::ComboEdit>("NECMB", 10116)->text(), "");
    EXPECT_EQ(page->FirstFocusedName(), "GenDetailCompNECMB10116");
}

} // namespace
