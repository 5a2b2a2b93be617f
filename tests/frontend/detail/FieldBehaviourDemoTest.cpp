// The behaviour of detail fields on the demo database: the issued invoices (a required unique
// number, dates with change rules, a partner look-up that fills several fields, a series that
// only its look-up fills, a locked date, a carried field) and the users (a colour, a rich memo).
#include "tests/frontend/core/DemoDataModule.h"
#include "DetailHarness.h"

#include "frontend/calc/uCalcul.h"
#include "frontend/detail/frmVLChildFields.h"
#include "frontend/lists/frmLookUp.h"
#include "tests/support/DialogScript.h"

#include "platform/ui/ColorPanel.h"
#include "platform/ui/ComboEdit.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/LockButton.h"
#include "platform/ui/MaskedEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QInputMethodEvent>
#include <QMap>
#include <QMenu>
#include <functional>
#include <QCoreApplication>
#include <QTableView>
#include <QTextCursor>
#include <QTextEdit>

namespace {

// Turns a UTF-8 literal into a QString, so the Czech titles and messages compare correctly.
QString Q(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

class FieldBehaviourDemoTest : public detailtest::DetailHarness {
protected:
    // Starts the demo data module, connects to its database and opens the issued invoices page;
    // the host window is shown and activated so focus moves work, and only then are the detail
    // fields built over the page with the look-up form attached.
    void SetUp() override
    {
        dm = dntest::startDemoDataModule(folder);
        database = kvtest::connect(folder.databasePath());
        startPage("1", Q("Vydané faktury"));
        host->show();
        host->activateWindow();
        QCoreApplication::processEvents();
        fields = std::make_unique<TDetailFields>(page, &calcul);
        lookUp = std::make_unique<T_frmLookUp>();
        fields->LookUp = lookUp.get();
    }
    // Releases the detail fields and the look-up form before the harness tears down the page they
    // were built over, and stops the data module last.
    void TearDown() override
    {
        fields.reset();
        lookUp.reset();
        DetailHarness::TearDown();
        dntest::stopDemoDataModule(dm);
    }
    // Reads through a second connection of its own rather than the test's connection; the label
    // test reads col_cop this way after committing.
    QString scalarElsewhere(const QString &sql)
    {
        auto other = kvtest::connect(folder.databasePath());
        return kvtest::scalar(*other, sql);
    }
    // Delivers a synthetic key press straight to the widget with sendEvent, which returns only
    // once the widget has handled it.
    static void key(QWidget *to, int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString &text = {})
    {
        QKeyEvent press(QEvent::KeyPress, k, modifiers, text);
        QCoreApplication::sendEvent(to, &press);
    }

    // The user types into a field and goes on to the next one.
    static void typeAndLeave(QWidget *field, QWidget *next, const std::function<void()> &type)
    {
        // Processing events after each focus change lets the field's focus-in and focus-out
        // handling run before the next step, so leaving a field runs its checks.
        field->setFocus();
        QCoreApplication::processEvents();
        type();
        next->setFocus();
        QCoreApplication::processEvents();
    }
    // A new invoice whose series has been chosen, so that leaving the series (the first field)
    // opens no look-up.
    void openNewInvoice()
    {
        source.view = view(101);
        openInsert(101);
        // With the series already filled in, leaving the first field opens no look-up dialog.
        comp<kv::ComboEdit>("NECMB", 10116)->setText("FV");
    }

    std::unique_ptr<TDM> dm;
    TCalcul calcul;
    std::unique_ptr<TDetailFields> fields;
    std::unique_ptr<T_frmLookUp> lookUp;
};

TEST_F(FieldBehaviourDemoTest, RequiredUniqueNumberOfNewAndExistingInvoices)
{
    // taken is the number of the invoice with the lowest gid and other that of the invoice with
    // the highest.
    const QString taken = scalarElsewhere("select first 1 fak_cis from t_faktury order by fak_gid");
    const QString other = scalarElsewhere("select first 1 fak_cis from t_faktury order by fak_gid desc");
    openNewInvoice();
    auto *number = comp<kv::MaskedEdit>("EDITX", 10117);
    auto *issued = comp<kv::DateEdit>("DATEX", 10118);
    ASSERT_TRUE(number && issued);

    struct Case {
        QString text;
        QString message;
    } cases[] = {
        {"", Q("Tato položka je povinná.")},
        {taken, Q("Hodnota položky není jedinečná.")},
        {"2099/0001", ""},
        {"X' OR '1'='1", ""}, // bound: a text like any other
    };
    for (const Case &c : cases) {
        kvtest::DialogScript dialogs;
        // Each case gets a fresh DialogScript, so dialogs.texts() holds only the messages shown
        // for that one value.
        typeAndLeave(number, issued, [&] { number->SetValue(c.text); });
        EXPECT_EQ(dialogs.texts(), c.message.isEmpty() ? QStringList() : QStringList({c.message})) << c.text.toStdString();
        // A refused value keeps the focus in the number field; an accepted one lets it move on to
        // the issue date.
        EXPECT_EQ(QApplication::focusWidget(), c.message.isEmpty() ? static_cast<QWidget *>(issued) : number) << c.text.toStdString();
    }

    // An existing invoice: its own number is no other invoice's; another one's is.
    const QString gid = scalarElsewhere("select fak_gid from t_faktury where fak_cis = '" + taken + "'");
    // Opens the invoice that owns taken, passing its key followed by ";".
    openEdit(101, gid + ";");
    number = comp<kv::MaskedEdit>("EDITX", 10117);
    ASSERT_EQ(number->Value(), taken);
    // The record's own number counts as unique because the uniqueness test leaves that record out;
    // another invoice's number does not.
    EXPECT_TRUE(fields->IsUniqueValue(-1, 10117, taken));
    EXPECT_FALSE(fields->IsUniqueValue(-1, 10117, other));
    kvtest::DialogScript dialogs;
    // FieldExitCheck runs the leave checks directly, without moving the focus.
    fields->FieldExitCheck(number);
    EXPECT_TRUE(dialogs.texts().isEmpty());
    number->SetValue(other);
    fields->FieldExitCheck(number);
    EXPECT_EQ(dialogs.texts(), QStringList({Q("Hodnota položky není jedinečná.")}));
}

TEST_F(FieldBehaviourDemoTest, DateLeftWithGoodAndBadValuesRunsItsRules)
{
    openNewInvoice();
    auto *issued = comp<kv::DateEdit>("DATEX", 10118);
    auto *due = comp<kv::DateEdit>("DATEX", 10119);
    auto *taxDate = comp<kv::DateEdit>("DATEX", 10120);
    // Shadows the static helper for this test: it types the text into the issue date and moves on
    // to the due date.
    const auto typeAndLeave = [&](const QString &text) {
        FieldBehaviourDemoTest::typeAndLeave(issued, due, [&] { issued->setText(text); });
    };
    {
        kvtest::DialogScript dialogs;
        // An impossible date gives the format message and then the required one, clears the field
        // and keeps the focus on it; the change rules do not fill the due date.
        typeAndLeave("31.02.2024");
        EXPECT_EQ(dialogs.texts(), QStringList({Q("Špatný formát datumu."), Q("Tato položka je povinná")}));
        EXPECT_EQ(issued->text(), "");
        EXPECT_EQ(QApplication::focusWidget(), issued);
        EXPECT_EQ(due->text(), ""); // rules do not run after a refusal
    }
    {
        kvtest::DialogScript dialogs;
        // The bare date mask counts as empty, so only the required message comes.
        typeAndLeave("  .  .    ");
        EXPECT_EQ(dialogs.texts(), QStringList({Q("Tato položka je povinná")}));
        EXPECT_EQ(QApplication::focusWidget(), issued);
    }
    {
        // "Splatnost = DATE(Vystaveno)+14;DUZP = Vystaveno"
        kvtest::DialogScript dialogs;
        // 12.1.2024 is accepted; the rule adds 14 days for the due date (26.01.2024) and copies
        // the date to the tax date.
        typeAndLeave("12.1.2024");
        EXPECT_TRUE(dialogs.texts().isEmpty());
        EXPECT_EQ(due->DateText(), "26.01.2024");
        EXPECT_EQ(taxDate->DateText(), "12.01.2024");
        EXPECT_EQ(QApplication::focusWidget(), due);
    }
    // The same rules read from the page: 12.01.2024 minus 12 days is 31.12.2023, and the due date
    // field now reads 26.01.2024.
    EXPECT_EQ(fields->EvalFieldExpr(Q("DATE(Vystaveno)-12"), true), "31.12.2023");
    EXPECT_EQ(fields->GetCompValue(10119, true), "26.01.2024");
}

TEST_F(FieldBehaviourDemoTest, PartnerLookupFillsTheTargetFields)
{
    openNewInvoice();
    auto *partner = comp<kv::ComboEdit>("COMBO", 10121);
    // The typed text becomes the look-up filter; the scripted dialog expects COMBO mode, the
    // filter pre-filled, the focus in the grid and a single row, which Enter chooses.
    partner->setText("tru");
    kvtest::DialogScript dialogs;
    dialogs.modal<T_frmLookUp>([](T_frmLookUp &w) {
        EXPECT_EQ(w.LookupMode, "COMBO");
        EXPECT_EQ(w.edtFilter->text(), "tru");
        EXPECT_EQ(w.focusWidget(), static_cast<QWidget *>(w.dbgChild));
        ASSERT_EQ(w.RowCount(), 1);
        w.dbgChildEnter();
    });
    partner->ClickButton();
    EXPECT_EQ(partner->text(), Q("Truhlářství Novák"));
    const auto partnerField = [&](const char *column) {
        return scalarElsewhere(QString("select ") + column + " from t_partneri where par_gid = 2");
    };
    // The chosen row fills the hidden partner key and the partner's other fields; the tax number
    // comes in upper case, and the record is marked modified.
    EXPECT_EQ(comp<kv::MaskedEdit>("EDITX", 10114)->Value(), "2"); // fak_par_gid, hidden
    EXPECT_EQ(comp<kv::MaskedEdit>("EDITX", 10122)->Value(), partnerField("par_ic"));
    EXPECT_EQ(comp<kv::MaskedEdit>("EDITX", 10123)->Value(), partnerField("par_dic").toUpper());
    EXPECT_EQ(comp<kv::MaskedEdit>("EDITX", 10124)->Value(), partnerField("par_uli"));
    EXPECT_EQ(comp<kv::MaskedEdit>("EDITX", 10126)->Value(), partnerField("par_obe"));
    EXPECT_TRUE(page->DetailModified);

    // Declined: nothing is copied.
    dialogs.modal<T_frmLookUp>([](T_frmLookUp &w) { w.actClose->trigger(); });
    // The closed look-up copies nothing: the typed text stays and the partner key is still the one
    // chosen before.
    partner->setText("kav");
    fields->LookupField(partner);
    EXPECT_EQ(partner->text(), "kav");
    EXPECT_EQ(comp<kv::MaskedEdit>("EDITX", 10114)->Value(), "2");
}

TEST_F(FieldBehaviourDemoTest, SeriesComesOnlyFromItsLookup)
{
    source.view = view(101);
    openInsert(101);
    auto *series = comp<kv::ComboEdit>("NECMB", 10116);
    // ComboKeyPress reports a typed letter as handled; a real key press and an input-method commit
    // alike leave the series empty.
    EXPECT_TRUE(fields->ComboKeyPress(series, std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x").get()));
    key(series, Qt::Key_X, Qt::NoModifier, "x");
    // "ď" of a Czech keyboard's dead key comes from the input method, as no key press.
    QInputMethodEvent composed;
    composed.setCommitString(Q("ď"));
    QCoreApplication::sendEvent(series, &composed);
    EXPECT_EQ(series->text(), "");

    // Required and empty: leaving it opens the look-up once, with the focus in the filter.
    kvtest::DialogScript dialogs;
    // The required empty series opens the look-up in NECMB mode with the focus in the filter;
    // filtering by "fv" leaves one row, which Enter chooses.
    dialogs.modal<T_frmLookUp>([](T_frmLookUp &w) {
        EXPECT_EQ(w.LookupMode, "NECMB");
        EXPECT_EQ(w.focusWidget(), static_cast<QWidget *>(w.edtFilter));
        w.edtFilter->setText("fv");
        w.edtFilterEnter();
        ASSERT_EQ(w.RowCount(), 1);
        w.dbgChildEnter();
    });
    fields->ComboExit(series);
    EXPECT_EQ(series->text(), "FV");
    // The chosen series also writes 8 into the hidden field 10113.
    EXPECT_EQ(comp<kv::MaskedEdit>("EDITX", 10113)->Value(), "8"); // fak_def_gid
    fields->ComboExit(series); // looked up: not due again (no step scripted)
    // After the look-up the entry's Tag is 1, and the second exit above opens no dialog, for which
    // the script has no step.
    EXPECT_EQ(page->Entry(10116)->Tag, 1);
}

TEST_F(FieldBehaviourDemoTest, LockButtonAndCarriedMarkOfALabel)
{
    const QString invoice = scalarElsewhere("select first 1 fak_gid from t_faktury order by fak_gid");
    source.view = view(101);
    openEdit(101, invoice + ";");
    auto *issued = comp<kv::DateEdit>("DATEX", 10118);
    // On an opened invoice the issue date starts disabled; each click of its lock button toggles
    // it.
    kv::LockButton *lock = page->Entry(10118)->lockButton;
    ASSERT_TRUE(lock);
    EXPECT_FALSE(issued->isEnabled());
    lock->click();
    EXPECT_TRUE(issued->isEnabled());
    lock->click();
    EXPECT_FALSE(issued->isEnabled());

    // "Způsob úhrady" is carried: its label is italic; a click clears the mark for the view.
    QLabel *payment = label(10127);
    // LabelClick toggles the carried mark; after each commit, the label's italic font and the
    // column's col_cop value ("0" or "1") change together.
    ASSERT_TRUE(payment->font().italic());
    fields->LabelClick(payment);
    trChild->Commit();
    EXPECT_FALSE(payment->font().italic());
    EXPECT_EQ(scalarElsewhere("select col_cop from dn_columns where col_gid = 10127"), "0");
    fields->LabelClick(payment);
    trChild->Commit();
    EXPECT_TRUE(payment->font().italic());
    EXPECT_EQ(scalarElsewhere("select col_cop from dn_columns where col_gid = 10127"), "1");
}

TEST_F(FieldBehaviourDemoTest, ColourChoiceMarksTheRecordChanged)
{
    source.view = view(114);
    openEdit(114, "1;");
    auto *colour = comp<kv::ColorPanel>("COLOR", 11421);
    // The modified mark is cleared first, so only the colour choice can set it: a rejected dialog
    // leaves it clear, and the dialog opens at the panel's colour.
    page->DetailModified = false;
    kvtest::DialogScript dialogs;
    dialogs.modal<QColorDialog>([&](QColorDialog &d) {
        EXPECT_EQ(d.currentColor(), colour->Color());
        d.reject();
    });
    fields->ColourPanelClick(colour);
    EXPECT_FALSE(page->DetailModified);
    dialogs.modal<QColorDialog>([](QColorDialog &d) {
        d.setCurrentColor(QColor(255, 0, 0));
        d.accept();
    });
    fields->ColourPanelClick(colour);
    // Accepting pure red gives the panel the value 255, which is also the field's value on the
    // page.
    EXPECT_EQ(colour->Value(), 255);
    EXPECT_TRUE(page->DetailModified);
    EXPECT_EQ(fields->GetCompValue(11421, true), "255");
}

TEST_F(FieldBehaviourDemoTest, MemoPhrasesStylesAndValues)
{
    source.view = view(114);
    openEdit(114, "1;");
    auto *note = comp<QTextEdit>("MEMOX", 11427);
    ASSERT_TRUE(note);
    // The window's phrase library, as the page sees it: a letter's phrase taken from the clipboard
    // and put back on it (the window's own is tested with the window).
    QMap<QChar, QString> library;
    // The phrase library is a map keyed by letter: saving stores the clipboard text, pasting puts
    // the stored text on the clipboard and reports whether the letter had a phrase.
    fields->SavePhrase = [&](QChar letter) { library[letter] = QApplication::clipboard()->text(); };
    fields->PastePhrase = [&](QChar letter) {
        QApplication::clipboard()->setText(library.value(letter));
        return library.contains(letter);
    };
    // A MEMO gives no value, an IMAGE neither; a required test reads the memo's own text.
    EXPECT_FALSE(fields->GetCompValue(11427, true).has_value());
    EXPECT_FALSE(fields->GetCompValue(11420, true).has_value());
    EXPECT_EQ(fields->RequiredCheckText(11427), note->toPlainText());
    EXPECT_FALSE(fields->RequiredCheckText(11420).has_value());

    QTextCursor cursor = note->textCursor();
    cursor.setPosition(0);
    // Selects the first word, so the Ctrl+Alt+P below has a selection to store.
    cursor.movePosition(QTextCursor::NextWord, QTextCursor::KeepAnchor);
    note->setTextCursor(cursor);
    const QString word = cursor.selectedText();
    ASSERT_FALSE(word.trimmed().isEmpty());
    // Ctrl+B is handled (true) and makes the selection bold.
    EXPECT_TRUE(fields->MemoKeyDown(note, std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_B, Qt::ControlModifier).get()));
    EXPECT_EQ(note->textCursor().charFormat().fontWeight(), QFont::Bold);

    EXPECT_TRUE(fields->MemoKeyDown(note, std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_P, Qt::ControlModifier | Qt::AltModifier).get()));
    EXPECT_EQ(library.value(u'P'), word) << "the selection, copied";

    cursor.movePosition(QTextCursor::End);
    note->setTextCursor(cursor);
    const QString before = note->toPlainText();
    // With the cursor at the end and no selection, the same key pastes the stored phrase after the
    // text.
    EXPECT_TRUE(fields->MemoKeyDown(note, std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_P, Qt::ControlModifier | Qt::AltModifier).get()));
    EXPECT_EQ(note->toPlainText(), before + word);
    // Storing the letter again replaces its phrase.
    note->selectAll();
    // With the whole text selected, storing under P replaces the phrase with the full text.
    fields->MemoKeyDown(note, std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_P, Qt::ControlModifier | Qt::AltModifier).get());
    EXPECT_EQ(library.value(u'P'), note->toPlainText());
    // A plain letter is not handled by MemoKeyDown.
    EXPECT_FALSE(fields->MemoKeyDown(note, std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x").get()));

    // The same through the field's menu, for desktops that take Ctrl+Alt+letter: a lower-case
    // letter is the same phrase; no letter, or one that is none, stores nothing.
    std::unique_ptr<QMenu> menu(page->MemoMenu(note));
    auto *phrase = menu->findChild<QAction *>("actPhrase");
    ASSERT_TRUE(phrase);
    cursor.setPosition(0);
    cursor.movePosition(QTextCursor::NextWord, QTextCursor::KeepAnchor);
    note->setTextCursor(cursor);
    {
        kvtest::DialogScript dialogs;
        // With a selection, the lower-case "m" stores the word under M.
        dialogs.type("m");
        phrase->trigger();
    }
    EXPECT_EQ(library.value(u'M'), word) << "m and M are one letter";
    cursor.movePosition(QTextCursor::End);
    note->setTextCursor(cursor);
    const QString withoutPhrase = note->toPlainText();
    {
        kvtest::DialogScript dialogs;
        // With no selection, "M" pastes that phrase at the end.
        dialogs.type("M");
        phrase->trigger();
    }
    EXPECT_EQ(note->toPlainText(), withoutPhrase + word);
    {
        kvtest::DialogScript dialogs;
        // A digit is refused with its message, and the text stays unchanged.
        dialogs.type("7");
        phrase->trigger();
        EXPECT_EQ(dialogs.texts().last(), "Fráze má jako klíč jedno písmeno A až Z.");
    }
    EXPECT_EQ(note->toPlainText(), withoutPhrase + word);
}

} // namespace
