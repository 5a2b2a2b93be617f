// The partner register and the tax-number conversion on the demo database, read back with SQL:
// the list and its panel, new and edited partners written at closing (only what changed, so a
// second user's edits survive), a refused write that keeps everything typed or closes without
// saving, a partner deleted meanwhile, the F1 keys of the document and invoice windows, and the
// conversion with its report.
#include "platform/ui/StringGrid.h"
#include "tests/ledger/RegisterWindowsFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QToolTip>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

// Fixture for the partner-register tests. It adds helpers that find a partner in the grid by firm
// name and read one grid column as a list.
class PartnersTest : public kvtest::RegisterWindowsTest {
protected:
    // Clicks the row of the firm.
    static void pick(T_frmPartneri &w, const QString &firm)
    {
        // The rows are searched in the window's row model. Column 2 is the firm, following the
        // list's select order of ic, typ, fir. The matching index is then selected in the visible
        // grid, so both are taken to share row order.
        for (int r = 0; r < w.Rows().RowCount(); ++r)
            if (w.Rows().Cell(2, r) == firm) {
                kvtest::child<kv::StringGrid>(&w, "stgPartneri")->SetRow(r);
                // This assertion returns only from this helper, not from the test. The caller goes
                // on, and its later expectations then fail against whatever row is still shown.
                ASSERT_EQ(kvtest::child<QLineEdit>(&w, "edtFirma")->text(), firm);
                return;
            }
        // The test is marked failed but keeps running with the previous selection.
        ADD_FAILURE() << "no row " << firm.toStdString();
    }

    // Reads what the grid widget itself shows, not the row model, so its order is the order on
    // screen.
    static QStringList column(const T_frmPartneri &w, int c)
    {
        QStringList out;
        for (int r = 0; r < kvtest::child<kv::StringGrid>(&w, "stgPartneri")->RowCount(); ++r)
            out << kvtest::child<kv::StringGrid>(&w, "stgPartneri")->Cell(c, r);
        return out;
    }
};

TEST_F(PartnersTest, NewAndEditedPartnersAreWrittenAtClosing)
{
    const QString kavarna = QStringLiteral("Kavárna U Mostu s.r.o.");
    // Snapshot of partner 1's columns other than kind and phone. The check after closing compares
    // against it to prove that only edited columns were written.
    const QStringList before = rows(QStringLiteral("select par_fir, par_ic, par_dic, par_sid, par_uli, par_psc, par_obe, par_ema, "
                                                   "par_reg, par_dph from t_partneri where par_gid = 1"));
    kvtest::DialogScript dialogs;
    dialogs.modal<T_frmPartneri>([&](T_frmPartneri &w) {
        EXPECT_EQ(w.objectName(), QStringLiteral("_frmPartneri"));
        // 13 columns, one for each column in the register's select list.
        EXPECT_EQ(kvtest::child<kv::StringGrid>(&w, "stgPartneri")->ColCount(), 13);
        EXPECT_EQ(kvtest::child<kv::StringGrid>(&w, "stgPartneri")->Header(1), QStringLiteral("Typ"));
        EXPECT_GE(kvtest::child<kv::StringGrid>(&w, "stgPartneri")->ColWidth(2), 204);
        // Column 7 is par_gid in the select order. A width of 0 keeps the key in the row but hides
        // it.
        EXPECT_EQ(kvtest::child<kv::StringGrid>(&w, "stgPartneri")->ColWidth(7), 0);
        // Grouped by the kind code, then by firm; the first row is shown.
        EXPECT_EQ(column(w, 2), rows(QStringLiteral("select par_fir from t_partneri order by par_typ, par_fir")));
        // "DOD" sorts before "OBO" and "ODB", so ordering by kind code puts suppliers first.
        EXPECT_EQ(column(w, 1).first(), QStringLiteral("DOD"));
        EXPECT_EQ(w.SelectedPartnerRow, 0);
        EXPECT_EQ(kvtest::child<QLineEdit>(&w, "edtFirma")->text(), kvtest::child<kv::StringGrid>(&w, "stgPartneri")->Cell(2, 0));
        EXPECT_EQ(kvtest::child<QComboBox>(&w, "cbxTyp")->currentText(), QStringLiteral("Dodavatel"));

        // Kavárna is partner 1, which the checks after closing read back by par_gid = 1.
        pick(w, kavarna);
        EXPECT_EQ(kvtest::child<QComboBox>(&w, "cbxTyp")->currentText(), QStringLiteral("Odběratel"));
        EXPECT_TRUE(kvtest::child<QCheckBox>(&w, "cbxPlatceDPH")->isChecked());
        kvtest::child<QComboBox>(&w, "cbxTyp")->setCurrentText(QStringLiteral("Obojí"));
        kvtest::child<QLineEdit>(&w, "edtTelefon")->setText(QStringLiteral("224 215 331"));
        kvtest::child<QPushButton>(&w, "btnSave")->click();
        // The kind name "Obojí" is stored in the row as its code "OBO" as soon as Save is clicked.
        // The database write still waits for closing.
        EXPECT_EQ(w.Rows().Cell(1, w.SelectedPartnerRow), QStringLiteral("OBO"));

        // A kind typed that is none of the three leaves the stored kind alone.
        pick(w, QStringLiteral("Truhlářství Novák"));
        // setEditText puts free text in the combo without choosing an item.
        kvtest::child<QComboBox>(&w, "cbxTyp")->setEditText(QStringLiteral("Zákazník"));
        kvtest::child<QPushButton>(&w, "btnSave")->click();
        EXPECT_EQ(w.Rows().Cell(1, w.SelectedPartnerRow), QStringLiteral("ODB"));

        kvtest::child<QPushButton>(&w, "btnNew")->click();
        // New stays disabled while an unconfirmed new row is open, so only one can exist at a
        // time.
        EXPECT_FALSE(kvtest::child<QPushButton>(&w, "btnNew")->isEnabled());
        EXPECT_TRUE(kvtest::child<QLineEdit>(&w, "edtFirma")->text().isEmpty());
        // The apostrophe shows that the name reaches the database unchanged, because the insert
        // binds its values.
        kvtest::child<QLineEdit>(&w, "edtFirma")->setText(QStringLiteral("Pekárna O'Neil"));
        kvtest::child<QLineEdit>(&w, "edtIC")->setText(QStringLiteral("11223344"));
        kvtest::child<QLineEdit>(&w, "edtDIC")->setText(QStringLiteral("CZ11223344"));
        kvtest::child<QLineEdit>(&w, "edtUlice")->setText(QStringLiteral("Dlouhá 5"));
        kvtest::child<QComboBox>(&w, "cbxTyp")->setCurrentText(QStringLiteral("Dodavatel"));
        kvtest::child<QCheckBox>(&w, "cbxPlatceDPH")->setChecked(false);
        // A click elsewhere keeps the grid on the new row.
        kvtest::child<kv::StringGrid>(&w, "stgPartneri")->SetRow(0);
        // The new row is appended last, so RowCount() - 1 is its index, and the grid stays there
        // even though row 0 was requested.
        EXPECT_EQ(kvtest::child<kv::StringGrid>(&w, "stgPartneri")->Row(), w.Rows().RowCount() - 1);
        EXPECT_EQ(kvtest::child<QLineEdit>(&w, "edtFirma")->text(), QStringLiteral("Pekárna O'Neil"));
        kvtest::child<QPushButton>(&w, "btnSave")->click();
        EXPECT_TRUE(kvtest::child<QPushButton>(&w, "btnNew")->isEnabled());
        EXPECT_EQ(w.Rows().Cell(2, w.Rows().RowCount() - 1), QStringLiteral("Pekárna O'Neil"));
        // Closing the window is what writes every saved row to the database.
        w.reject();
    });
    saved(dialogs);
    // Opens the register from the document window. The script above runs while it is shown
    // modally.
    ShowPartnerRegister(*_frmDoklad);

    EXPECT_EQ(rows(QStringLiteral("select par_typ, par_tel from t_partneri where par_gid = 1")),
              QStringList{QStringLiteral("OBO|224 215 331")});
    EXPECT_EQ(rows(QStringLiteral("select par_fir, par_ic, par_dic, par_sid, par_uli, par_psc, par_obe, par_ema, par_reg, par_dph "
                                  "from t_partneri where par_gid = 1")),
              before);
    EXPECT_EQ(scalar(QStringLiteral("select par_typ from t_partneri where par_gid = 2")), QStringLiteral("ODB"));
    // The new partner has an empty sid and kind "DOD". Its VAT flag is "N" because the box was
    // unchecked.
    EXPECT_EQ(rows(QStringLiteral("select par_fir, par_ic, par_dic, par_uli, par_sid, par_typ, par_dph from t_partneri "
                                  "where par_ic = '11223344'")),
              QStringList{QStringLiteral("Pekárna O'Neil|11223344|CZ11223344|Dlouhá 5||DOD|N")});
}

// What a new user sees: the desktop's colours, names whole, a note after "Uložit"; and what the
// one-line fields take: one line of printable text, no more than the column holds.
TEST_F(PartnersTest, TheRegisterIsQuietAndItsFieldsTakeOneLineThatFits)
{
    kvtest::DialogScript dialogs;
    dialogs.modal<T_frmPartneri>([&](T_frmPartneri &w) {
        // The edit panel, button panel and group box are expected to keep the desktop palette.
        kvtest::expectDesktopColours(w, {"pnlEdit", "pnlButtons", "grpPartner"});
        kvtest::expectColumnsReadWhole(*kvtest::child<kv::StringGrid>(&w, "stgPartneri"));

        pick(w, QStringLiteral("Truhlářství Novák"));
        auto *street = kvtest::child<QLineEdit>(&w, "edtUlice");
        street->selectAll();
        // The clipboard holds CR LF, a tab, a bell character and a trailing newline.
        QApplication::clipboard()->setText(QStringLiteral("Dlouhá 12\r\n\tdvůr vlevo\a\n"));
        street->paste();
        // After pasting, the CR LF plus tab becomes a single space and the bell and trailing
        // newline are dropped. The result is one printable line.
        EXPECT_EQ(street->text(), QStringLiteral("Dlouhá 12 dvůr vlevo"));
        auto *firm = kvtest::child<QLineEdit>(&w, "edtFirma");
        firm->selectAll();
        // 10000 characters, far more than the 100 the tooltip names as the field's limit.
        QApplication::clipboard()->setText(QString(10000, u'x'));
        firm->paste();
        EXPECT_EQ(firm->text(), QStringLiteral("Truhlářství Novák")) << "a paste past the column is refused whole";
        EXPECT_EQ(QToolTip::text(), QStringLiteral("Do pole se vejde nejvýše 100 znaků."));

        kvtest::child<QPushButton>(&w, "btnSave")->click();
        EXPECT_EQ(kvtest::child<QLabel>(&w, "lblSaved")->text(),
                  QStringLiteral("Uloženo do seznamu. Do databáze se zapíše při zavření okna."));
        pick(w, QStringLiteral("Kavárna U Mostu s.r.o."));
        // The "saved to the list" note belongs only to the partner it was shown for.
        EXPECT_TRUE(kvtest::child<QLabel>(&w, "lblSaved")->text().isEmpty()) << "another partner starts without the note";
        w.reject();
    });
    saved(dialogs);
    // Opens the register directly, without an owner window.
    kv::ShowModal(*_frmPartneri);
    EXPECT_EQ(rows(QStringLiteral("select par_uli from t_partneri where par_fir = 'Truhlářství Novák'")),
              QStringList{QStringLiteral("Dlouhá 12 dvůr vlevo")});
}

TEST_F(PartnersTest, AnEmptyListStartsANewPartnerAndUnconfirmedRowsAreDropped)
{
    // With no partners, the window has to start in new-partner mode by itself.
    exec(QStringLiteral("delete from t_partneri"));
    kvtest::DialogScript dialogs;
    dialogs.modal<T_frmPartneri>([&](T_frmPartneri &w) {
        // -1 means no row is selected.
        EXPECT_EQ(w.SelectedPartnerRow, -1);
        EXPECT_FALSE(kvtest::child<QPushButton>(&w, "btnNew")->isEnabled());
        EXPECT_TRUE(kvtest::child<QLineEdit>(&w, "edtFirma")->text().isEmpty());
        kvtest::child<QLineEdit>(&w, "edtFirma")->setText(QStringLiteral("Alfa"));
        kvtest::child<QPushButton>(&w, "btnSave")->click();
        // Confirming the first partner makes it row 0 and enables New again.
        EXPECT_EQ(w.SelectedPartnerRow, 0);
        EXPECT_TRUE(kvtest::child<QPushButton>(&w, "btnNew")->isEnabled());
        // A new partner typed but never confirmed: its text is lost and no empty partner is made.
        kvtest::child<QPushButton>(&w, "btnNew")->click();
        kvtest::child<QLineEdit>(&w, "edtFirma")->setText(QStringLiteral("Beta"));
        // Closing with Beta still unconfirmed discards Beta. Only Alfa is written.
        w.reject();
    });
    saved(dialogs);
    kv::ShowModal(*_frmPartneri);
    EXPECT_EQ(rows(QStringLiteral("select par_fir from t_partneri")), QStringList{QStringLiteral("Alfa")});
}

TEST_F(PartnersTest, TwoUsersEditingDifferentPartnersBothKeepTheirChanges)
{
    // A second connection stands in for a second user with its own transaction.
    auto b = other();
    // The second window uses the other connection's default transaction, so its writes are
    // separate from this window's writes.
    T_frmPartneri second(b.get(), b->DefaultTransaction());
    kvtest::DialogScript dialogs;
    dialogs.modal<T_frmPartneri>([&](T_frmPartneri &w) {
        pick(w, QStringLiteral("Kancelářské potřeby Beneš s.r.o."));
        kvtest::child<QLineEdit>(&w, "edtTelefon")->setText(QStringLiteral("377 000 000"));
        kvtest::child<QPushButton>(&w, "btnSave")->click();
        // The second scripted dialog runs here, inside the first window. It renames Beneš and sets
        // Energie's e-mail, then closes and writes before this window closes.
        kv::ShowModal(second); // B writes first
        w.reject();
    });
    // Second user's script. It edits Beneš's firm name, a column the first user left alone.
    dialogs.modal<T_frmPartneri>([&](T_frmPartneri &w) {
        pick(w, QStringLiteral("Energie Vysočina a.s."));
        kvtest::child<QLineEdit>(&w, "edtEmail")->setText(QStringLiteral("info@energie-vysocina.cz"));
        kvtest::child<QPushButton>(&w, "btnSave")->click();
        pick(w, QStringLiteral("Kancelářské potřeby Beneš s.r.o."));
        kvtest::child<QLineEdit>(&w, "edtFirma")->setText(QStringLiteral("Papírnictví Beneš s.r.o."));
        kvtest::child<QPushButton>(&w, "btnSave")->click();
        w.reject();
    });
    saved(dialogs);
    // One answer for each window's successful write.
    saved(dialogs);
    kv::ShowModal(*_frmPartneri);

    // Partner 3 ends with the second user's firm name and the first user's phone. The first
    // window's later update touched only the phone.
    EXPECT_EQ(rows(QStringLiteral("select par_fir, par_tel from t_partneri where par_gid = 3")),
              QStringList{QStringLiteral("Papírnictví Beneš s.r.o.|377 000 000")});
    EXPECT_EQ(scalar(QStringLiteral("select par_ema from t_partneri where par_gid = 4")), QStringLiteral("info@energie-vysocina.cz"));
}

TEST_F(PartnersTest, RefusedWriteKeepsTheWindowOpenWithEverythingTyped)
{
    auto b = other();
    db::Transaction bt(b.get());
    // The other user's query runs on its own open transaction, bt.
    db::Query bq(b.get(), &bt);
    bq.SetSQL(QStringLiteral("update t_partneri set par_tel = par_tel where par_gid = 1"));
    // The update leaves the value unchanged but holds partner 1's row in the open transaction bt,
    // so this window's update of that row is refused.
    bq.ExecSQL();

    kvtest::DialogScript dialogs;
    dialogs.modal<T_frmPartneri>([&](T_frmPartneri &w) {
        pick(w, QStringLiteral("Kavárna U Mostu s.r.o."));
        kvtest::child<QLineEdit>(&w, "edtFirma")->setText(QStringLiteral("Kavárna U Mostu a.s."));
        kvtest::child<QPushButton>(&w, "btnSave")->click();
        kvtest::child<QPushButton>(&w, "btnNew")->click();
        kvtest::child<QLineEdit>(&w, "edtFirma")->setText(QStringLiteral("Nový 'partner'"));
        kvtest::child<QPushButton>(&w, "btnSave")->click();
        // The first close tries the write and fails. The queued "yes" then keeps the window open.
        w.reject();
        EXPECT_TRUE(w.isVisible());
        // The error, then the question whether to go on editing, answered yes.
        const QList<kv::ShownDialog> &shown = dialogs.shown();
        ASSERT_GE(shown.size(), 2);
        EXPECT_EQ(shown[shown.size() - 2].kind, kv::MsgKind::Error);
        EXPECT_TRUE(shown[shown.size() - 2].text.startsWith(QStringLiteral("Partnery se nepodařilo uložit:")));
        EXPECT_EQ(shown.back().text, QStringLiteral("Změny nelze uložit. Pokračovat v úpravách? (Ne zavře okno bez uložení změn.)"));
        EXPECT_EQ(shown.back().answer, QStringLiteral("Ano"));
        EXPECT_FALSE(dialogs.wasShown(QStringLiteral("Data byla uložena")));
        EXPECT_EQ(kvtest::child<QLineEdit>(&w, "edtFirma")->text(), QStringLiteral("Nový 'partner'"));
        // The new partner's insert was undone with the failed update. The apostrophes are doubled
        // inside the SQL literal.
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from t_partneri where par_fir = 'Nový ''partner'''")), QStringLiteral("0"))
            << "nothing of the write stays";
        // Releasing the other transaction lets the second close write everything, including the
        // text that is still typed.
        bt.Rollback();
        w.reject();
    });
    dialogs.yes(); // "Pokračovat v úpravách?"
    saved(dialogs);
    kv::ShowModal(*_frmPartneri);
    EXPECT_EQ(scalar(QStringLiteral("select par_fir from t_partneri where par_gid = 1")), QStringLiteral("Kavárna U Mostu a.s."));
    // The new partner is inserted only once, by the second, successful write.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from t_partneri where par_fir = 'Nový ''partner'''")), QStringLiteral("1"));
}

TEST_F(PartnersTest, APartnerDeletedMeanwhileIsNamedAndTheWindowClosesWithoutSaving)
{
    auto b = other();
    const QString before = scalar(QStringLiteral("select count(*) from t_partneri"));
    kvtest::DialogScript dialogs;
    dialogs.modal<T_frmPartneri>([&](T_frmPartneri &w) {
        // A supplier (written first), a customer B deletes meanwhile, and a new partner (last).
        pick(w, QStringLiteral("Energie Vysočina a.s."));
        kvtest::child<QLineEdit>(&w, "edtTelefon")->setText(QStringLiteral("567 111 222"));
        kvtest::child<QPushButton>(&w, "btnSave")->click();
        pick(w, QStringLiteral("Kavárna U Mostu s.r.o."));
        kvtest::child<QLineEdit>(&w, "edtFirma")->setText(QStringLiteral("Kavárna U Mostu a.s."));
        kvtest::child<QPushButton>(&w, "btnSave")->click();
        kvtest::child<QPushButton>(&w, "btnNew")->click();
        kvtest::child<QLineEdit>(&w, "edtFirma")->setText(QStringLiteral("Nový partner"));
        kvtest::child<QPushButton>(&w, "btnSave")->click();
        // Runs on the other connection after all three were saved to the list but before closing.
        kvtest::exec(*b, QStringLiteral("delete from t_partneri where par_gid = 1"));

        w.reject();
        // The queued "no" closes the window without saving.
        EXPECT_FALSE(w.isVisible());
    });
    dialogs.no(); // "Pokračovat v úpravách?"
    kv::ShowModal(*_frmPartneri);

    const QList<kv::ShownDialog> &shown = dialogs.shown();
    ASSERT_EQ(shown.size(), 3);
    // The error names the firm as it was loaded, not the renamed "a.s." that was typed.
    EXPECT_EQ(shown[1].kind, kv::MsgKind::Error);
    EXPECT_EQ(shown[1].text, QStringLiteral("Partnery se nepodařilo uložit:\nZáznam „Kavárna U Mostu s.r.o.“ mezitím smazal jiný "
                                            "uživatel; změny nebyly uloženy."));
    EXPECT_EQ(shown[2].text, QStringLiteral("Změny nelze uložit. Pokračovat v úpravách? (Ne zavře okno bez uložení změn.)"));
    EXPECT_FALSE(dialogs.wasShown(QStringLiteral("Data byla uložena")));
    // Nothing of the write stays.
    EXPECT_NE(scalar(QStringLiteral("select par_tel from t_partneri where par_gid = 4")), QStringLiteral("567 111 222"));
    // The count falls by exactly one, the other user's delete, so the new partner was not inserted
    // either.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from t_partneri")), QString::number(before.toInt() - 1));
}

TEST_F(PartnersTest, F1OfTheDocumentAndInvoiceWindowsOpensTheRegisterAgainstTheirRightEdge)
{
    // The same check runs once for each owner window.
    QWidget *owners[] = {_frmDoklad, _frmFaktura};
    for (QWidget *owner : owners) {
        owner->setGeometry(120, 60, 900, 640);
        kvtest::DialogScript dialogs;
        dialogs.modal<T_frmPartneri>([&](T_frmPartneri &w) {
            // With the owner at x 120 and width 900, the register's left edge is 1020 minus its
            // own width. Its right edge then meets the owner's right edge.
            EXPECT_EQ(w.x(), owner->x() + owner->width() - w.width()) << owner->objectName().toStdString();
            EXPECT_EQ(w.y(), owner->y());
            w.reject();
        });
        saved(dialogs);
        // The two owners are different window types, so each F1 handler is called through its own
        // pointer.
        if (owner == _frmDoklad)
            _frmDoklad->btnPartneriF1Click();
        else
            _frmFaktura->btnPartneriF1Click();
    }
}

TEST_F(PartnersTest, ConversionRewritesOldTaxNumbersAndReportsBothLists)
{
    // 13 characters with no dash. The pattern '___-%' needs a dash in fourth place, so this row is
    // left alone and reported as not converted.
    exec(QStringLiteral("insert into t_partneri (par_gid, par_fir, par_dic, par_typ) values (90, 'Bez pomlčky', '2887502141234', 'ODB')"));
    exec(QStringLiteral("insert into t_partneri (par_gid, par_fir, par_dic, par_typ) values (91, 'Prázdné DIČ', '', 'ODB')"));
    // A NULL tax number matches neither "like 'CZ%'" nor "not(... like 'CZ%')", because NULL
    // comparisons are unknown. It appears in neither list of the report.
    exec(QStringLiteral("insert into t_partneri (par_gid, par_fir, par_dic, par_typ) values (92, 'Bez DIČ', null, 'ODB')"));
    // The "converted" list reads every CZ number after the run, so its size is the numbers already
    // in CZ form plus the one demo row in the old form, partner 2.
    const int converted = scalar(QStringLiteral("select count(*) from t_partneri where par_dic like 'CZ%'")).toInt() + 1;

    QString firstReport, bothReports;
    kvtest::DialogScript dialogs;
    dialogs.modal<T_frmTransDIC>([&](T_frmTransDIC &w) {
        EXPECT_EQ(w.objectName(), QStringLiteral("_frmTransDIC"));
        EXPECT_TRUE(kvtest::child<QPlainTextEdit>(&w, "memText")->toPlainText().isEmpty());
        // In the info text's example, the number drops its first four characters "155-" and gets
        // "CZ" in front.
        EXPECT_TRUE(kvtest::child<QLabel>(&w, "lblInfo")->text().contains(QStringLiteral("současný DIČ 155-1234567891 bude CZ1234567891.")));
        kvtest::child<QPushButton>(&w, "btnPrevest")->click();
        firstReport = kvtest::child<QPlainTextEdit>(&w, "memText")->toPlainText();
        kvtest::child<QPushButton>(&w, "btnPrevest")->click();
        // The second click runs the conversion again and appends its report to the first one.
        bothReports = kvtest::child<QPlainTextEdit>(&w, "memText")->toPlainText();
        kvtest::child<QPushButton>(&w, "btnZpet")->click();
    });
    kv::ShowModal(*_frmTransDIC);

    // Partner 2 is Truhlářství Novák, whose converted number is also checked in the report below.
    EXPECT_EQ(scalar(QStringLiteral("select par_dic from t_partneri where par_gid = 2")), QStringLiteral("CZ7502141234"));
    EXPECT_EQ(scalar(QStringLiteral("select par_dic from t_partneri where par_gid = 90")), QStringLiteral("2887502141234"));

    const QStringList lines = firstReport.split(u'\n');
    // The report is the header "Nepřevedení:" and its lines, then the header "Převedení:" and its
    // lines. Each line reads "firm DIČ: number".
    const qsizetype split = lines.indexOf(QStringLiteral("Převedení:"));
    ASSERT_GT(split, 0);
    EXPECT_EQ(lines.first(), QStringLiteral("Nepřevedení:"));
    QStringList notConverted = lines.mid(1, split - 1);
    // The not-converted select has no order by, so the lines are sorted before comparing.
    notConverted.sort();
    // The empty-string number still fails "like 'CZ%'", so it is listed here with nothing after
    // "DIČ: ".
    EXPECT_EQ(notConverted, (QStringList{"Bez pomlčky DIČ: 2887502141234", "Prázdné DIČ DIČ: "}));
    const QStringList done = lines.mid(split + 1);
    EXPECT_EQ(done.size(), converted);
    EXPECT_TRUE(done.contains(QStringLiteral("Truhlářství Novák DIČ: CZ7502141234")));
    // The second run changes nothing and appends the same report.
    EXPECT_EQ(bothReports, firstReport + u'\n' + firstReport);
}
