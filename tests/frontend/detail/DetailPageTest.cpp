// The detail page of a view window on a real database: a view whose fields use every control
// kind, opened for an existing record and for a new one, with its labels, rights, presets,
// carried values, decorations, lock button, grids and first focus, and reopened.
#include "DetailHarness.h"

#include "frontend/core/uDNCrypting.h"
#include "frontend/core/uDNGlobal.h"

#include "platform/os/ProgramPaths.h"
#include "platform/ui/Bevel.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/ColorPanel.h"
#include "platform/ui/ComboEdit.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/LockButton.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Shape.h"
#include "platform/ui/StringGrid.h"
#include "platform/ui/TimeEdit.h"
#include "platform/ui/TypingLimit.h"
#include "tests/support/DialogScript.h"
#include "tests/support/Fixtures.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolBar>
#include <QToolTip>

#include <QHeaderView>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Turns a UTF-8 literal into a QString, so the Czech titles and accented SQL compare as text.
QString Q(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// The view: one record of t_dtest shown by a field of every kind, on two pages ("Hlavní",
// "Poznámky"; the third caption follows an empty one and is no page), with two grids over its
// lines, three decorations and a report.
const char *const Fixture[] = {
    "create table t_dtest (dt_gid integer not null primary key, dt_uni_gid integer, dt_txt varchar(50),"
    " dt_pwd varchar(50), dt_stamp varchar(60), dt_time time, dt_date date, dt_color integer,"
    " dt_amount numeric(15,2), dt_partner varchar(100), dt_series varchar(20), dt_role integer,"
    " dt_pay varchar(50), dt_photo varchar(200), dt_note blob sub_type text, dt_hidden varchar(20),"
    " dt_ro varchar(20), dt_locked varchar(20), dt_state varchar(5))",
    "create table t_dtest_lines (dl_gid integer not null primary key, dl_dt_gid integer, dl_txt varchar(50), dl_cnt integer)",
};

// View 9001's third page caption is empty, so field 921 on page 3 has no page, and vie_wdt 700
// sets the host width. SetUp replaces %PWD% with the encrypted password. Records 2 and 3 carry
// photo paths leading out of Images, and roles 7 and 1. The DT_ROLE items use two spellings of the
// list name, and JINY is another list. Grid 72 binds Text and Stav, while grid 73 binds :Skryta,
// which no title spells. Object Nikde is on page 4.
const char *const Rows[] = {
    "insert into dn_views (vie_gid, vie_tit, vie_sql, vie_sqd, vie_par, vie_ins, vie_upd, vie_del, vie_sel, vie_pag, vie_cnd, vie_wdt, vie_hgt) values"
    " (9001, 'Zkušební pohled', 'select dt_gid, dt_txt from t_dtest',"
    " 'select dt_gid, dt_uni_gid, dt_txt as \"Text\", dt_pwd as \"Heslo\", dt_stamp as \"Založeno\", dt_time as \"Čas\","
    " dt_date as \"Datum\", dt_color as \"Barva\", dt_amount as \"Částka\", dt_partner as \"Partner\", dt_series as \"Řada\","
    " dt_role as \"Role\", dt_pay as \"Úhrada\", dt_photo as \"Foto\", dt_note as \"Poznámka\", dt_hidden as \"Skrytá\","
    " dt_ro as \"Jen čtení\", dt_locked as \"Zámek\", dt_state as \"Stav\" from t_dtest where dt_gid = :dt_gid',"
    " 'dt_gid', 'E', 'E', 'E', 'E', 'Hlavní;Poznámky;;Třetí', 'Datum>0', 700, 0)",
    "insert into t_dtest values (1, 5, 'O''Neil', '%PWD%', '01.01.2026 8:00:00 DEMO', '07:05:00', '2026-12-01', 255,"
    " 1234.5, 'ACME s.r.o.', 'FV', 2, 'Hotově', 'osoby\\foto.png',"
    " '{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0 Tahoma;}}\\f0 {\\b tu\\''e8n\\''fd} text\\par}', 'x', 'r', 'L', 'N')",
    "insert into t_dtest (dt_gid, dt_txt, dt_role, dt_photo) values (2, 'Druhý', 7, '..\\tajne.png')",
    "insert into t_dtest (dt_gid, dt_txt, dt_role, dt_photo) values (3, 'Třetí', 1, 'C:\\tajne.png')",
    "insert into t_dtest_lines values (1, 1, 'První řádek', 3)",
    "insert into t_dtest_lines values (2, 1, 'Druhý řádek', 4)",
    "insert into t_dtest_lines values (3, 1, 'Třetí řádek', 5)",
    "insert into t_dtest_lines values (4, 2, 'O''Neil', 1)",
    "insert into t_dtest_lines values (5, 2, 'Jiný', 1)",
    "insert into dn_params (par_cis, par_txt, par_val) values ('DT_ROLE', 'Správce', 2)",
    "insert into dn_params (par_cis, par_txt, par_val) values ('DT_ROLE', 'Uživatel', 0)",
    "insert into dn_params (par_cis, par_txt, par_val) values ('dt_role', 'Účetní', 1)",
    "insert into dn_params (par_cis, par_txt, par_val) values ('JINY', 'Cizí', 0)",
    "insert into dn_history (his_par, his_val) values ('DT_PAY', 'Převodem')",
    "insert into dn_history (his_par, his_val) values ('DT_PAY', 'hotově')",
    "insert into dn_history (his_par, his_val) values ('DT_PAY', 'Dobírkou')",
    "insert into dn_grids (gri_gid, gri_vie_gid, gri_pag, gri_top, gri_lft, gri_hgt, gri_wdt, gri_par) values"
    " (71, 9001, 1, 300, 20, 120, 690, 'Řádky: GRIDSELECT dl_gid, dl_txt, dl_cnt from t_dtest_lines where dl_dt_gid = :dt_gid order by dl_gid ;')",
    "insert into dn_grids (gri_gid, gri_vie_gid, gri_pag, gri_top, gri_lft, gri_hgt, gri_wdt, gri_par) values"
    " (72, 9001, 2, 300, 20, 120, 300, 'GRIDSELECT dl_gid, dl_txt from t_dtest_lines where dl_txt = :Text or dl_txt = :Stav ;')",
    "insert into dn_grids (gri_gid, gri_vie_gid, gri_pag, gri_top, gri_lft, gri_hgt, gri_wdt, gri_par) values"
    " (73, 9001, 2, 430, 20, 50, 300, 'GRIDSELECT dl_gid, dl_txt from t_dtest_lines where dl_dt_gid = :Skryta ;')",
    "insert into dn_objects (obj_vie_gid, obj_pag, obj_cmp, obj_nam, obj_lft, obj_top, obj_wdt, obj_hgt, obj_val, obj_clr) values"
    " (9001, 1, 'LABEL', 'Nadpis', 330, 10, 120, 13, 'Odběratel a adresa', 8388608)",
    "insert into dn_objects (obj_vie_gid, obj_pag, obj_cmp, obj_nam, obj_lft, obj_top, obj_wdt, obj_hgt, obj_val, obj_clr) values"
    " (9001, 1, 'BEVEL', 'Ramecek', 325, 25, 375, 108, 'SHAPE=bsFrame;STYLE=bsRaised;', 0)",
    "insert into dn_objects (obj_vie_gid, obj_pag, obj_cmp, obj_nam, obj_lft, obj_top, obj_wdt, obj_hgt, obj_val, obj_clr) values"
    " (9001, 2, 'SHAPE', 'Kruh', 455, 145, 80, 80, 'SHAPE=stCircle;STYLE=bsClear;', 0)",
    "insert into dn_objects (obj_vie_gid, obj_pag, obj_cmp, obj_nam, obj_lft, obj_top, obj_wdt, obj_hgt, obj_val, obj_clr) values"
    " (9001, 4, 'LABEL', 'Nikde', 0, 0, 10, 10, 'Bez stránky', 0)",
    "insert into dn_reports (rep_gid, rep_tit, rep_typ, rep_vie_tit, rep_rol) values (91, 'Karta', 'F', 'Zkušební pohled', 'E')",
    "insert into dn_reports (rep_gid, rep_tit, rep_typ, rep_vie_tit, rep_rol) values (92, 'Archiv', 'D', 'Zkušební pohled', 'E')",
    "insert into dn_reports (rep_gid, rep_tit, rep_typ, rep_vie_tit, rep_rol) values (93, 'Menu', 'Q', 'Zkušební pohled', 'E')",
};

// gid, page, order, title, kind, left, top, width, height, col_lab, col_par, col_msk, col_key,
// col_val, col_req, col_cop, col_chg, col_ins, col_upd, col_lck
struct Col {
    // col_typ is the page number; 2 lands on GenDetailTbs2, and 3 lands on no page.
    int gid, typ;
    const char *tit, *cmp;
    // A positive lab puts the label that many pixels left of the field and 2 lower, except 1,
    // which means 100: field 903 at (120,12) gets its label at (20,14). A negative lab puts the
    // label that many pixels above, at the field's x. A lab of 0 hides the label.
    int lft, top, wdt, hgt, lab;
    const char *par, *msk;
    // -1 marks the key, which is hidden; -2 makes col_val the starting value of a new record, as
    // "100" for 909.
    int key;
    const char *val;
    // req underlines the label and checks the field on exit. cop carries the value: the label
    // turns italic, opening a record appends the value to CarryList, and a new record takes it
    // back in field order.
    int req, cop;
    const char *chg, *ins, *upd;
    // An lck of 1 gives the field a lock button while a record is edited.
    int lck;
};
// SetUp stores col_ord as the gid minus 900, so field order follows this table.
const Col Columns[] = {
    {901, 1, "dt_gid", "EDIT", 0, 0, 0, 0, 0, "", "", -1, "", 0, 0, "", "", "", 0},
    {902, 1, "dt_uni_gid", "EDIT", 400, 250, 60, 21, 1, "", "", 0, "", 0, 0, "", "e", "e", 0},
    {903, 1, "Text", "EDIT", 120, 12, 200, 21, 1, "MAXLENGTH=30 UPPER", "", 0, "", 1, 0, "", "E", "E", 0},
    {904, 1, "Heslo", "PWD", 120, 37, 150, 21, 60, "", "", 0, "", 0, 0, "", "E", "E", 0},
    {905, 1, "Založeno", "TIMESTAMP", 120, 80, 250, 21, -18, "", "", 0, "", 0, 0, "", "X", "X", 0},
    {906, 1, "Čas", "TIME", 120, 105, 60, 21, 1, "", "", 0, "", 0, 1, "", "E", "E", 0},
    {907, 1, "Datum", "DATE", 120, 130, 100, 21, 1, "TODAY", "", 0, "", 1, 1, "", "E", "E", 0},
    {908, 1, "Barva", "COLOR", 120, 155, 40, 21, 1, "", "", 0, "", 0, 1, "", "E", "E", 0},
    {909, 1, "Částka", "CALC", 120, 180, 110, 21, 1, "DECIMAL=2", "#,##0.00", -2, "100", 1, 0, "Daň = Částka*0.21", "E", "E", 0},
    {910, 1, "Partner", "COMBO", 430, 30, 260, 21, 1, "Partneři;Partner=Firma", "", 0, "", 1, 0, "", "E", "E", 0},
    {911, 1, "Řada", "NECMB", 430, 55, 80, 21, 1, "Řady;Řada=Řada", "", 0, "", 0, 0, "", "E", "E", 0},
    {912, 1, "Role", "DROP", 430, 80, 150, 21, 1, "DT_ROLE", "", 0, "", 0, 0, "", "E", "E", 0},
    {913, 1, "Úhrada", "HISTORY", 430, 105, 150, 21, 1, "DT_PAY", "", 0, "", 0, 0, "", "E", "E", 0},
    {914, 1, "Foto", "IMAGE", 600, 150, 100, 100, 0, "STRETCH", "", 0, "", 0, 0, "", "E", "E", 0},
    {915, 1, "Skrytá", "EDIT", 430, 130, 100, 21, 1, "", "", 0, "", 0, 0, "", "A", "Ab", 0},
    {916, 1, "Jen čtení", "EDIT", 430, 155, 100, 21, 1, "", "", 0, "", 0, 0, "", "e", "xe", 0},
    {917, 1, "Zámek", "EDIT", 430, 180, 100, 21, 1, "", "", 0, "", 0, 0, "", "E", "E", 1},
    {918, 1, "Štítek", "CHECKBOX", 430, 205, 100, 21, 1, "", "", 0, "", 0, 0, "", "E", "E", 0},
    {919, 2, "Poznámka", "MEMO", 20, 20, 400, 150, -16, "RICH WRAP", "", 0, "", 0, 0, "", "E", "E", 0},
    {920, 2, "Stav", "EDIT", 20, 200, 50, 21, 1, "", "", 0, "", 0, 0, "", "E", "E", 0},
    {921, 3, "Třetí", "EDIT", 20, 20, 50, 21, 1, "", "", 0, "", 0, 0, "", "E", "E", 0},
};

// Wraps text as an SQL literal with each apostrophe doubled; quoted("it's") gives 'it''s'.
QString quoted(const char *text)
{
    return "'" + Q(text).replace("'", "''") + "'";
}

class DetailPageTest : public detailtest::DetailHarness {
protected:
    void SetUp() override
    {
        database = kvtest::connect(folder.databasePath());
        for (const char *sql : Fixture)
            kvtest::exec(*database, Q(sql));
        for (const char *sql : Rows)
            kvtest::exec(*database, Q(sql).replace("%PWD%", dn::Encrypt("tajne").replace("'", "''")));
        for (const Col &c : Columns)
            kvtest::exec(*database,
                         QString("insert into dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_cmp, col_lft, col_top,"
                                 " col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_ins,"
                                 " col_upd, col_lck, col_tab, col_col) values (%1, 9001, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12,"
                                 " %13, %14, %15, %16, %17, %18, %19, %20, 't_dtest', 'x')")
                             .arg(c.gid)
                             .arg(c.typ)
                             .arg(c.gid - 900)
                             .arg(quoted(c.tit), quoted(c.cmp))
                             .arg(c.lft)
                             .arg(c.top)
                             .arg(c.wdt)
                             .arg(c.hgt)
                             .arg(c.lab)
                             .arg(quoted(c.par), quoted(c.msk))
                             .arg(c.key)
                             .arg(quoted(c.val))
                             .arg(c.req)
                             .arg(c.cop)
                             .arg(quoted(c.chg), quoted(c.ins), quoted(c.upd))
                             .arg(c.lck));
        // the list-side column of the view, which the page never reads
        kvtest::exec(*database, "insert into dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit) values (899, 9001, 0, 0, 'dt_gid')");

        // Record 1's photo path osoby\foto.png resolves under Images, where this picture is saved.
        QDir().mkpath(folder.path("Images/osoby"));
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(folder.path("Images/osoby/foto.png")));
        ASSERT_TRUE(image.save(folder.path("tajne.png"))); // outside Images: never shown
        QDir().mkpath(folder.path("sub"));

        startPage("7", Q("Zkušební pohled"));
        // The view is read only after all its rows exist, so the source holds the finished
        // definition.
        source.view = view(9001);
    }

    void openEdit(const QString &keys) { DetailHarness::openEdit(9001, keys); }
    void openInsert() { DetailHarness::openInsert(9001); }
};

// One-line fields take one line of printable text, with MAXLENGTH= or without it, and a field
// with it refuses a longer paste with a note.
TEST_F(DetailPageTest, OneLineFieldsTakeOneLineOfPrintableText)
{
    openEdit("1;");
    auto *text = comp<kv::MaskedEdit>("EDITX", 903);   // MAXLENGTH=30 UPPER
    auto *partner = comp<kv::ComboEdit>("COMBO", 910); // no MAXLENGTH
    ASSERT_TRUE(text && partner);
    // Text has UPPER, so the same paste reads in capitals there and in lower case in the partner
    // field.
    const std::pair<QLineEdit *, QString> cases[] = {{text, "AB CD"}, {partner, "ab cd"}};
    for (const auto &[edit, expected] : cases) {
        edit->setFocus();
        edit->clear();
        // The CR, LF and tab between the words become one space, while the bell and the closing
        // line break are dropped.
        QApplication::clipboard()->setText(Q("ab\r\n\tcd\x07\n"));
        edit->paste();
        EXPECT_EQ(edit->text(), expected) << edit->objectName().toStdString();
    }
    text->clear();
    // 31 characters exceed MAXLENGTH=30, so the paste is refused whole: the field stays empty and
    // the limit is shown as a tooltip.
    QApplication::clipboard()->setText(QString(31, u'x'));
    text->paste();
    EXPECT_EQ(text->text(), QString());
    EXPECT_EQ(QToolTip::text(), Q("Do pole se vejde nejvýše 30 znaků."));
}

TEST_F(DetailPageTest, EditShowsTheRecordInEveryKind)
{
    openEdit("1;");
    // ShowDetailPage runs once per open.
    EXPECT_EQ(shownCount, 1);
    EXPECT_EQ(host->windowTitle(), Q("Detail: Zkušební pohled"));
    EXPECT_EQ(host->size(), QSize(700, 540));
    // vie_cnd is passed through unchanged as DetailConditions.
    EXPECT_EQ(page->DetailConditions, "Datum>0");

    // pages: the empty third caption ends the list
    ASSERT_EQ(page->pgcDetail->count(), 2);
    // Page captions are numbered from 1 in page order.
    EXPECT_EQ(page->pgcDetail->tabText(0), Q("1. Hlavní"));
    EXPECT_EQ(page->pgcDetail->tabText(1), Q("2. Poznámky"));
    EXPECT_EQ(page->pgcDetail->widget(1)->objectName(), "GenDetailTbs2");
    EXPECT_EQ(page->pgcDetail->currentIndex(), 0);

    EXPECT_EQ(comp<kv::MaskedEdit>("EDITX", 902)->Value(), "7"); // a _UNI_GID field shows the login
    auto *text = comp<kv::MaskedEdit>("EDITX", 903);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Value(), "O'NEIL"); // UPPER
    // MAXLENGTH=30 from col_par becomes the field's typing limit.
    EXPECT_EQ(kv::TypingLimit(*text), 30);
    // The geometry is col_lft, col_top, col_wdt and col_hgt as stored.
    EXPECT_EQ(text->geometry(), QRect(120, 12, 200, 21));
    auto *pwd = comp<kv::MaskedEdit>("PWDXX", 904);
    // dt_pwd holds the encrypted text; the field shows it decrypted.
    EXPECT_EQ(pwd->Value(), "tajne");
    EXPECT_EQ(pwd->echoMode(), QLineEdit::Password);
    auto *stamp = comp<kv::MaskedEdit>("TIMES", 905);
    EXPECT_EQ(stamp->Value(), "01.01.2026 8:00:00 DEMO");
    EXPECT_FALSE(stamp->isEnabled());
    EXPECT_FALSE(stamp->isHidden()); // a timestamp ignores the roles
    EXPECT_EQ(comp<kv::TimeEdit>("TIMEX", 906)->TimeText(), "07:05");
    EXPECT_EQ(comp<kv::DateEdit>("DATEX", 907)->DateText(), "01.12.2026");
    EXPECT_EQ(comp<kv::ColorPanel>("COLOR", 908)->Value(), 255);
    // The amount stored as 1234.5 is printed with a decimal comma and no trailing zero.
    EXPECT_EQ(comp<kv::CalcEdit>("CALCX", 909)->ValueText(), "1234,5");
    auto *partner = comp<kv::ComboEdit>("COMBO", 910);
    EXPECT_EQ(partner->text(), "ACME s.r.o.");
    // The tooltip carries col_par, the look-up definition.
    EXPECT_EQ(partner->toolTip(), Q("Partneři;Partner=Firma"));
    EXPECT_EQ(partner->GetButtonKind(), kv::ComboEdit::ButtonKind::Ellipsis);
    auto *series = comp<kv::ComboEdit>("NECMB", 911);
    EXPECT_EQ(series->text(), "FV");
    // A NECMB field takes its value from its list only, not by typing.
    EXPECT_FALSE(series->TypingAllowed());
    auto *role = comp<QComboBox>("DROPX", 912);
    ASSERT_EQ(role->count(), 3); // par_val order, the list name in any case
    // The items are Uživatel (0), Účetní (1, filed under 'dt_role') and Správce (2); JINY's item
    // is left out, and the record's 2 selects the last.
    EXPECT_EQ(role->itemText(0), Q("Uživatel"));
    EXPECT_EQ(role->currentIndex(), 2);
    EXPECT_EQ(role->currentText(), Q("Správce"));
    EXPECT_EQ(role->toolTip(), "DT_ROLE");
    auto *pay = comp<QComboBox>("HISTO", 913);
    EXPECT_EQ(pay->currentText(), Q("Hotově"));
    // The list starts with a blank item followed by DT_PAY's three values, giving four items.
    EXPECT_EQ(pay->itemText(0), " ");
    EXPECT_EQ(pay->count(), 4);
    EXPECT_EQ(pay->itemText(1), Q("Dobírkou")); // sorted ignoring case
    EXPECT_EQ(pay->itemText(2), Q("hotově"));
    auto *photo = comp<kv::PictureBox>("IMAGE", 914);
    // The picture loads from Images plus the stored relative path, and STRETCH in col_par turns on
    // stretching.
    EXPECT_TRUE(photo->HasPicture());
    EXPECT_TRUE(photo->Stretch());
    auto *memo = comp<QTextEdit>("MEMOX", 919);
    ASSERT_TRUE(memo);
    EXPECT_EQ(memo->parentWidget()->objectName(), "GenDetailTbs2");
    // The RTF stored in dt_note is rendered: its escaped letters appear as the expected text, and
    // its bold group stays bold.
    EXPECT_EQ(memo->toPlainText(), Q("tučný text"));
    EXPECT_TRUE(memo->document()->begin().begin().fragment().charFormat().font().bold());
    EXPECT_EQ(comp<kv::MaskedEdit>("EDITX", 920)->Value(), "N");

    // a kind the page does not know shows its label alone; a field of no page has nothing
    EXPECT_TRUE(label(918));
    EXPECT_FALSE(page->Control(918));
    EXPECT_FALSE(label(921));
    EXPECT_FALSE(page->findChild<QWidget *>("GenDetailCompEDITX921"));

    // the report chooser: the view's F and D reports by title
    EXPECT_EQ(page->cbxPrint->count(), 2);
    // Report 93 of type Q is left out; of the two listed, "Archiv" comes before "Karta".
    EXPECT_EQ(page->cbxPrint->itemText(0), "Archiv");
    EXPECT_TRUE(page->cbxPrintAction->isVisible());
    EXPECT_TRUE(page->btnPrintAction->isVisible());
    EXPECT_EQ(page->btnPrint->text(), Q("Předtisk"));
    EXPECT_FALSE(page->actFormEdit->isVisible());
}

TEST_F(DetailPageTest, LabelsByColLab)
{
    openEdit("1;");
    struct Case {
        int gid;
        QPoint pos;
        bool shown;
    };
    const Case cases[] = {
        {903, {20, 14}, true},   // 1: 100 left, 2 lower
        {904, {60, 39}, true},   // 60: 60 left
        {905, {120, 62}, false}, // -18: above; hidden by its roles (the field is not)
        {914, {600, 150}, false}, // 0: never shown
        {919, {20, 4}, true},    // on the second page
    };
    for (const Case &c : cases) {
        QLabel *l = label(c.gid);
        ASSERT_TRUE(l) << c.gid;
        EXPECT_EQ(l->pos(), c.pos) << c.gid;
        EXPECT_EQ(!l->isHidden(), c.shown) << c.gid;
        // Each label is as wide as its text needs, so no caption is cut.
        EXPECT_EQ(l->width(), l->sizeHint().width()) << c.gid;
    }
    EXPECT_EQ(label(903)->text(), "Text");
    EXPECT_TRUE(label(903)->font().underline()); // required
    EXPECT_FALSE(label(903)->font().italic());
    EXPECT_TRUE(label(906)->font().italic()); // carried
    EXPECT_EQ(label(906)->cursor().shape(), Qt::PointingHandCursor);
    // EntryOf finds the field entry a label belongs to.
    EXPECT_EQ(page->EntryOf(label(906))->gid, 906);
}

TEST_F(DetailPageTest, RolesHideAndMakeReadOnly)
{
    openEdit("1;");
    // edit mode reads col_upd: "Ab" has no E in any case, "xe" only the lower-case e
    auto *hidden = comp<kv::MaskedEdit>("EDITX", 915);
    ASSERT_TRUE(hidden);
    EXPECT_TRUE(hidden->isHidden());
    EXPECT_TRUE(label(915)->isHidden());
    auto *readOnly = comp<kv::MaskedEdit>("EDITX", 916);
    EXPECT_FALSE(readOnly->isHidden());
    EXPECT_FALSE(readOnly->isEnabled());
    // The entry itself records that the field is read-only, apart from the widget's enabled state.
    EXPECT_TRUE(page->Entry(916)->readOnly);
    EXPECT_TRUE(comp<kv::MaskedEdit>("EDITX", 901)->isHidden()); // the key: no role at all

    // insert mode reads col_ins: "A" hides, "e" shows read-only
    openInsert();
    EXPECT_TRUE(comp<kv::MaskedEdit>("EDITX", 915)->isHidden());
    EXPECT_FALSE(comp<kv::MaskedEdit>("EDITX", 916)->isEnabled());
    EXPECT_FALSE(comp<kv::MaskedEdit>("EDITX", 902)->isEnabled());

    // a read-only memo stays enabled but cannot be changed
    kvtest::exec(*database, "update dn_columns set col_upd = 'e' where col_gid = 919");
    openEdit("1;");
    auto *memo = comp<QTextEdit>("MEMOX", 919);
    EXPECT_TRUE(memo->isEnabled());
    EXPECT_TRUE(memo->isReadOnly());
}

TEST_F(DetailPageTest, LockButtonInEditModeOnly)
{
    openEdit("1;");
    auto *locked = comp<kv::MaskedEdit>("EDITX", 917);
    ASSERT_EQ(page->LockList, QStringList({"GenDetailCompEDITX917"}));
    // The button takes 21 pixels off the field's width and stands 1 pixel to its right on the same
    // parent.
    EXPECT_EQ(locked->width(), 100 - 21);
    EXPECT_FALSE(locked->isEnabled());
    kv::LockButton *button = page->Entry(917)->lockButton;
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->objectName().startsWith("GenDetailBtn"));
    EXPECT_EQ(button->parentWidget(), locked->parentWidget());
    EXPECT_EQ(button->x(), locked->x() + locked->width() + 1);
    // The tooltip names the field the button unlocks.
    EXPECT_EQ(button->toolTip(), "GenDetailCompEDITX917");
    EXPECT_TRUE(button->Locked());
    // A click unlocks the field and reports the button to the events.
    button->click();
    EXPECT_TRUE(locked->isEnabled());
    EXPECT_TRUE(events.calls.contains("lock " + button->objectName()));

    // A new record has no lock: the field keeps its full width, is enabled and gets no button.
    openInsert();
    EXPECT_TRUE(page->LockList.isEmpty());
    EXPECT_EQ(comp<kv::MaskedEdit>("EDITX", 917)->width(), 100);
    EXPECT_TRUE(comp<kv::MaskedEdit>("EDITX", 917)->isEnabled());
    EXPECT_TRUE(page->findChildren<kv::LockButton *>().isEmpty());
}

TEST_F(DetailPageTest, InsertTakesDefaultsPresetsAndCarriedValues)
{
    openEdit("1;"); // the record opened before must not show through
    // Fields 906, 907 and 908 are carried, so they take the first three values in field order, and
    // "unused" is left over.
    page->CarryList = QStringList{"08:30", "02.01.2026", "65280", "unused"};
    // Presets match titles in any case: PARTNER fills Partner, and Stav fills Stav.
    source.ParamPairs = QStringList{"PARTNER=Nová firma", "Stav=2"};
    // The key column also matches in any case: "řada" names the Řada field, which takes FX.
    source.KeyColumn = Q("řada");
    source.KeyValue = "FX";
    openInsert();

    EXPECT_EQ(comp<kv::MaskedEdit>("EDITX", 902)->Value(), "7");  // _UNI_GID: the login
    EXPECT_EQ(comp<kv::MaskedEdit>("EDITX", 903)->Value(), "");
    EXPECT_EQ(comp<kv::MaskedEdit>("PWDXX", 904)->Value(), "");
    const QString stamp = comp<kv::MaskedEdit>("TIMES", 905)->Value();
    // A new timestamp is today's date followed by the display name DEMO.
    EXPECT_TRUE(stamp.startsWith(QDate::currentDate().toString("dd.MM.yyyy"))) << stamp.toStdString();
    EXPECT_TRUE(stamp.endsWith(" DEMO")) << stamp.toStdString();
    EXPECT_EQ(comp<kv::TimeEdit>("TIMEX", 906)->TimeText(), "08:30");   // carried, in field order
    EXPECT_EQ(comp<kv::DateEdit>("DATEX", 907)->DateText(), "02.01.2026");
    EXPECT_EQ(comp<kv::ColorPanel>("COLOR", 908)->Value(), 65280);
    EXPECT_EQ(comp<kv::CalcEdit>("CALCX", 909)->ValueText(), "100");    // col_key -2
    EXPECT_EQ(comp<kv::ComboEdit>("COMBO", 910)->text(), Q("Nová firma")); // start parameter pair
    EXPECT_EQ(comp<kv::ComboEdit>("NECMB", 911)->text(), "FX");        // the tab's key value
    EXPECT_EQ(comp<kv::MaskedEdit>("EDITX", 920)->Value(), "2");
    EXPECT_EQ(comp<QComboBox>("DROPX", 912)->currentIndex(), 0); // not the last record's 2
    EXPECT_FALSE(comp<kv::PictureBox>("IMAGE", 914)->HasPicture());
    EXPECT_TRUE(comp<QTextEdit>("MEMOX", 919)->toPlainText().isEmpty());
    EXPECT_EQ(comp<QComboBox>("HISTO", 913)->currentText(), "");
    EXPECT_TRUE(page->DetailModified); // carried values
    // The report list is filled for a new record too.
    EXPECT_EQ(page->cbxPrint->count(), 2);

    // no grids for a new record
    EXPECT_FALSE(page->findChild<kv::StringGrid *>("GenDetailGrid71"));

    // a preset chooses the DROP item; a used-up carry list leaves TODAY's date
    page->CarryList.clear();
    source.ParamPairs = QStringList{"Role=1"};
    openInsert();
    // Role=1 selects the item whose par_val is 1, which is at index 1.
    EXPECT_EQ(comp<QComboBox>("DROPX", 912)->currentIndex(), 1);
    EXPECT_EQ(comp<kv::DateEdit>("DATEX", 907)->DateText(), QDate::currentDate().toString("dd.MM.yyyy"));
    // With nothing carried, the time stays empty, the colour stays 0, and the page is not marked
    // modified.
    EXPECT_EQ(comp<kv::TimeEdit>("TIMEX", 906)->TimeText(), "");
    EXPECT_EQ(comp<kv::ColorPanel>("COLOR", 908)->Value(), 0);
    EXPECT_FALSE(page->DetailModified);
}

TEST_F(DetailPageTest, EditAppendsCarriedValues)
{
    openEdit("1;");
    // Opening a record appends the values of its carried fields in field order: time, date,
    // colour.
    EXPECT_EQ(page->CarryList, QStringList({"07:05", "01.12.2026", "255"}));
    // Appending carried values does not mark the page modified.
    EXPECT_FALSE(page->DetailModified);
}

TEST_F(DetailPageTest, DecorationsFromObjects)
{
    openEdit("1;");
    auto *title = page->findChild<QLabel *>("GenDetailObjNadpis");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), Q("Odběratel a adresa"));
    EXPECT_EQ(title->pos(), QPoint(330, 10));
    // obj_clr 8388608 is 0x800000 and shows as RGB (0, 0, 128): the low byte is red and the high
    // byte is blue.
    EXPECT_EQ(title->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    auto *bevel = page->findChild<kv::Bevel *>("GenDetailObjRamecek");
    ASSERT_TRUE(bevel);
    EXPECT_EQ(bevel->geometry(), QRect(325, 25, 375, 108));
    // obj_val's SHAPE and STYLE pairs set the bevel's shape and style.
    EXPECT_EQ(bevel->GetShape(), kv::Bevel::Frame);
    EXPECT_EQ(bevel->GetStyle(), kv::Bevel::Raised);
    auto *shape = page->findChild<kv::Shape *>("GenDetailObjKruh");
    ASSERT_TRUE(shape);
    // obj_pag 2 places Kruh on the second page.
    EXPECT_EQ(shape->parentWidget()->objectName(), "GenDetailTbs2");
    EXPECT_EQ(shape->GetType(), kv::Shape::Circle);
    EXPECT_EQ(shape->GetBrushStyle(), kv::Shape::Clear);
    EXPECT_EQ(shape->parentWidget()->children().first(), shape); // sent to the back
    // Page 4 does not exist, so Nikde is never built.
    EXPECT_FALSE(page->findChild<QWidget *>("GenDetailObjNikde"));
}

TEST_F(DetailPageTest, GridsWithTheirRows)
{
    openEdit("1;");
    auto *lines = page->findChild<kv::StringGrid *>("GenDetailGrid71");
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->ColCount(), 3);
    // Headers are the select's column names as the database returns them, in capitals.
    EXPECT_EQ(lines->Header(0), "DL_GID");
    EXPECT_EQ(lines->Header(1), "DL_TXT");
    ASSERT_EQ(lines->RowCount(), 3);
    EXPECT_EQ(lines->Cell(1, 0), Q("První řádek"));
    EXPECT_EQ(lines->Cell(2, 2), "5");
    EXPECT_EQ(lines->ColWidth(0), 0);     // the key is never shown
    EXPECT_EQ(lines->ColWidth(1), 200);   // 50 characters, capped
    // a 4-byte integer: 32, widened to show its title whole
    EXPECT_EQ(lines->ColWidth(2), std::max(32, lines->horizontalHeader()->sectionSizeHint(2)));
    EXPECT_GT(lines->ColWidth(2), 32);
    EXPECT_EQ(lines->width(), 200 + lines->ColWidth(2) + 8); // narrower than given: the columns + 8
    // Grids are read-only.
    EXPECT_EQ(lines->editTriggers(), QAbstractItemView::NoEditTriggers);

    // a text field with an apostrophe is a bound value, not text spliced into the statement
    openEdit("2;");
    auto *byText = page->findChild<kv::StringGrid *>("GenDetailGrid72");
    ASSERT_TRUE(byText);
    EXPECT_EQ(byText->parentWidget()->objectName(), "GenDetailTbs2");
    EXPECT_EQ(byText->RowCount(), 1); // no line reads "Druhý": the title row and one empty row
    EXPECT_EQ(byText->Cell(1, 0), "");
    openEdit("1;");
    byText = page->findChild<kv::StringGrid *>("GenDetailGrid72");
    ASSERT_EQ(byText->RowCount(), 1);
    EXPECT_EQ(byText->Cell(1, 0), "O'Neil");
    // a place that names no field of the record is NULL: no rows
    auto *empty = page->findChild<kv::StringGrid *>("GenDetailGrid73");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->RowCount(), 1);
    EXPECT_EQ(empty->Cell(1, 0), "");
}

TEST_F(DetailPageTest, FirstFocusAndEvents)
{
    // The host must be shown for the page to give focus to a field.
    host->show();
    openInsert();
    // 901 hidden, 902 read-only: the first focused field is Text
    EXPECT_EQ(page->FirstFocusedName(), "GenDetailCompEDITX903");
    EXPECT_EQ(host->focusWidget(), comp<QWidget>("EDITX", 903));

    // every control reports to the field behaviour as its definition asks
    auto *text = comp<kv::MaskedEdit>("EDITX", 903);
    EXPECT_EQ(page->Entry(903)->wiring.exit, DetailWiring::Exit::Check); // required
    EXPECT_EQ(page->Entry(920)->wiring.exit, DetailWiring::Exit::Plain);
    EXPECT_EQ(page->Entry(909)->wiring.exit, DetailWiring::Exit::Check); // change rules
    EXPECT_EQ(page->Entry(906)->wiring.exit, DetailWiring::Exit::None);  // TIME not required
    EXPECT_EQ(page->Entry(903)->Tag, 0);
    EXPECT_EQ(page->Entry(907)->Tag, 1);
    EXPECT_EQ(page->Entry(909)->Tag, 1);
    EXPECT_EQ(page->Entry(910)->Tag, 0); // required look-up: due
    EXPECT_EQ(page->Entry(911)->Tag, 1);
    events.calls.clear();
    text->setText("ABC");
    // Tabbing away after an edit reports the change and then the check of this required field,
    // with no plain exit.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(text, &out);
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(comp<QComboBox>("DROPX", 912), &in);
    comp<kv::ComboEdit>("COMBO", 910)->ClickButton();
    emit comp<kv::ColorPanel>("COLOR", 908)->Clicked();
    QMouseEvent click(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(label(906), &click);
    events.eatKeys = true;
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(comp<kv::ComboEdit>("COMBO", 910), &key);
    EXPECT_EQ(comp<kv::ComboEdit>("COMBO", 910)->text(), ""); // the handler ate the key
    comp<QTextEdit>("MEMOX", 919)->setPlainText("x");
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason); // another window: no exit
    QApplication::sendEvent(comp<kv::DateEdit>("DATEX", 907), &away);
    EXPECT_EQ(events.calls, QStringList({"change GenDetailCompEDITX903", "check GenDetailCompEDITX903",
                                         "enter GenDetailCompDROPX912", "lookup GenDetailCompCOMBO910",
                                         "colour GenDetailCompCOLOR908", "label GenDetailLabel906",
                                         "key GenDetailCompCOMBO910", "change GenDetailCompMEMOX919"}));
    // nothing changed while the page was taken down and built again
    events.calls.clear();
    // Rebuilding must not fire change, check or exit callbacks from controls being destroyed or
    // refilled.
    openEdit("1;");
    for (const QString &call : events.calls)
        EXPECT_FALSE(call.startsWith("change") || call.startsWith("check") || call.startsWith("exit")) << call.toStdString();
}

TEST_F(DetailPageTest, ReopeningFreesAndRebuildsEveryGeneratedControl)
{
    openEdit("1;");
    const QStringList editNames = generatedNames();
    // A QPointer turns null when its object is deleted, so these show whether the first build's
    // controls were freed.
    QList<QPointer<QObject>> old;
    for (QObject *o : page->findChildren<QObject *>())
        if (o->objectName().startsWith("GenDetail"))
            old << o;
    EXPECT_TRUE(editNames.contains("GenDetailGrid71"));
    // GenDetailBtn1 is the lock button, which is built only in edit mode.
    EXPECT_TRUE(editNames.contains("GenDetailBtn1"));

    openEdit("1;");
    for (const QPointer<QObject> &o : old)
        EXPECT_TRUE(o.isNull());
    EXPECT_EQ(generatedNames(), editNames); // each name once, nothing left under an old name
    EXPECT_EQ(page->pgcDetail->count(), 2);

    openInsert();
    for (const QString &name : generatedNames())
        EXPECT_EQ(page->findChildren<QObject *>(name).size(), 1) << name.toStdString();
    // A new record gets no grid.
    EXPECT_FALSE(generatedNames().contains("GenDetailGrid71"));

    // RemoveDetailComponents deletes every generated control, leaves a single page and empties the
    // entry list.
    page->RemoveDetailComponents();
    EXPECT_TRUE(generatedNames().isEmpty());
    EXPECT_EQ(page->pgcDetail->count(), 1);
    EXPECT_TRUE(page->Entries().empty());
    EXPECT_FALSE(page->Control(903));
}

TEST_F(DetailPageTest, PicturesAndListsOutsideTheirRange)
{
    openEdit("2;"); // "..\tajne.png", role 7
    // A path climbing out of Images, or one with a drive, loads no picture.
    EXPECT_FALSE(comp<kv::PictureBox>("IMAGE", 914)->HasPicture());
    // Role 7 matches no item, so nothing is selected.
    EXPECT_EQ(comp<QComboBox>("DROPX", 912)->currentIndex(), -1);
    openEdit("3;"); // "C:\tajne.png", role 1
    EXPECT_FALSE(comp<kv::PictureBox>("IMAGE", 914)->HasPicture());
    // Role 1 selects the item filed under the lower-case list name.
    EXPECT_EQ(comp<QComboBox>("DROPX", 912)->currentText(), Q("Účetní"));
}

TEST_F(DetailPageTest, RecordQueryFailures)
{
    {
        kvtest::DialogScript dialogs;
        // The detail statement has no :parameter for the keys, so the page reports it and builds
        // no fields.
        source.view.vie_sqd = "select * from t_dtest";
        openEdit("1;");
        EXPECT_TRUE(dialogs.wasShown("V sqd chybi :par"));
        EXPECT_TRUE(page->Entries().empty());
    }
    {
        kvtest::DialogScript dialogs;
        // A statement that fails to run brings up an error naming the view, and no fields are
        // built.
        source.view.vie_sqd = "select * from no_such_table where x = :x";
        openEdit("1;");
        EXPECT_TRUE(dialogs.wasShown(Q("Chyba SQD: Zkušební pohled")));
        EXPECT_TRUE(page->Entries().empty());
    }
}

TEST_F(DetailPageTest, GidsFromNames)
{
    // Only Comp and Label names yield a gid, read from their trailing digits. A grid's number is
    // not a column gid, and a name without digits gives -1.
    EXPECT_EQ(TDetailPage::GidOfName("GenDetailCompEDITX903"), 903);
    EXPECT_EQ(TDetailPage::GidOfName("GenDetailLabel17"), 17);
    EXPECT_EQ(TDetailPage::GidOfName("GenDetailGrid1"), -1);
    EXPECT_EQ(TDetailPage::GidOfName("GenDetailCompEDITX"), -1);
}

} // namespace

namespace {

TEST_F(DetailPageTest, PreparedReportKeepsThePageAndCaptionsFollowTheLanguage)
{
    openEdit("1;");
    QPointer<QWidget> text = comp<QWidget>("EDITX", 903);
    // With a report prepared, opening again re-shows the page as it was built: the controls
    // survive and only the mode changes.
    page->ReportPrepared = true;
    ActiveLanguage = "EN";
    openInsert();
    EXPECT_EQ(shownCount, 2); // the page is shown ...
    EXPECT_FALSE(text.isNull()); // ... as it was built
    EXPECT_EQ(page->DetailMode, "insert");
    // The button captions follow the active language, with the English "Preview" shown.
    EXPECT_EQ(page->btnPrint->text(), "Preview");
    EXPECT_EQ(page->btnPrint->property("UserCaptions").toStringList(), QStringList({"Print", "Preview", "Edit template"}));
    // ActiveLanguage is a global shared with later tests, so it is put back.
    ActiveLanguage = "CZ";
}

} // namespace
