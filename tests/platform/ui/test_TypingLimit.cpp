// The rule of one-line edits: a text the program sets is never cut nor cleaned, typing stops at
// the limit with a note, what the user puts in loses its control characters, and an edit's own
// validator still applies.
#include "platform/ui/CalcEdit.h"
#include "platform/ui/TypingLimit.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QSignalSpy>
#include <QToolTip>
#include <gtest/gtest.h>

namespace {

// Each character goes as its own key press whose text is that character, so the edit takes it
// through its typing path one character at a time.
void type(QWidget *w, const QString &text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}

void backspace(QWidget *w)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

// Delivers text as an input method's committed string, a path that bypasses key presses, so the
// limit and cleaning are checked there as well.
void commit(QWidget *w, const QString &text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(w, &event);
}

} // namespace

TEST(TypingLimit, ALongerStoredTextStaysWholeAndOnlyTypingStops)
{
    QLineEdit edit;
    edit.setText(QStringLiteral("586 01"));
    kv::LimitTyping(edit, 5);
    EXPECT_EQ(edit.text(), QStringLiteral("586 01")) << "the limit coming after the text cuts nothing";
    edit.setText(QStringLiteral("+420 485 110 220"));
    EXPECT_EQ(edit.text(), QStringLiteral("+420 485 110 220")) << "nor does a text set after the limit";
    EXPECT_EQ(kv::TypingLimit(edit), 5);

    // Puts the cursor at the end without selecting, so typed characters would be appended.
    edit.end(false);
    type(&edit, QStringLiteral("9"));
    // At 16 characters against a limit of 5, both a key press and an input-method commit are
    // refused.
    commit(&edit, QStringLiteral("ď"));
    EXPECT_EQ(edit.text(), QStringLiteral("+420 485 110 220")) << "typing may not make it longer";
    backspace(&edit);
    EXPECT_EQ(edit.text(), QStringLiteral("+420 485 110 22"));
    type(&edit, QStringLiteral("0"));
    // Backspace takes it to 15 characters, which is still over 5, so typing adds nothing.
    EXPECT_EQ(edit.text(), QStringLiteral("+420 485 110 22")) << "once shorter it does not grow back";

    edit.clear();
    type(&edit, QStringLiteral("1234567"));
    commit(&edit, QStringLiteral("ďď"));
    // Of "1234567" the first five go in and 6 and 7 are refused; the commit "ďď" is refused as
    // well.
    EXPECT_EQ(edit.text(), QStringLiteral("12345"));
    edit.selectAll();
    // Hides any earlier note, so the tooltip checked below can only come from this paste.
    QToolTip::hideText();
    // Even with all five characters selected for replacing, 10000 characters exceed 5, so nothing
    // is pasted.
    QApplication::clipboard()->setText(QString(10000, u'x'));
    edit.paste();
    EXPECT_EQ(edit.text(), QStringLiteral("12345")) << "a paste longer than the limit is refused whole, not cut";
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Do pole se vejde nejvýše 5 znaků.")) << "and the edit says why";
}

TEST(TypingLimit, TheRefusalNoteCountsInCzech)
{
    // The three limits pick the note's three noun forms: 1 takes "znak", 3 takes "znaky", 50 takes
    // "znaků".
    const std::pair<int, const char *> cases[] = {
        {1, "Do pole se vejde nejvýše 1 znak."},
        {3, "Do pole se vejde nejvýše 3 znaky."},
        {50, "Do pole se vejde nejvýše 50 znaků."},
    };
    for (const auto &[limit, note] : cases)
        EXPECT_EQ(kv::RefusedLengthNote(limit), QString::fromUtf8(note)) << limit;
}

TEST(TypingLimit, WhatTheUserPutsInBecomesOneLineOfPrintableText)
{
    // What is pasted into "Ulice|" (the cursor after it), and what the edit holds then.
    const std::pair<const char *, const char *> cases[] = {
        {" 5\r\nPraha", "Ulice 5 Praha"},            // a line break between words is a space
        {" 5\n\n\tPraha\r\n", "Ulice 5 Praha"},       // a run of them one space; at the end none
        {"\t12\a\x1b" "3", "Ulice 123"},            // a tab is a space; bell and escape go
        {"\u2028A\u2029B", "Ulice A B"},              // Unicode line and paragraph separators
        {" bez zlomu", "Ulice bez zlomu"},           // plain text as it is
    };
    for (const auto &[pasted, expected] : cases) {
        QLineEdit edit;
        // A limit of 0 means no limit, as the first edit in NoLimitAndAnEditsOwnValidator shows,
        // so these cases check only the cleaning.
        kv::LimitTyping(edit, 0);
        edit.setText(QStringLiteral("Ulice"));
        edit.end(false);
        QApplication::clipboard()->setText(QString::fromUtf8(pasted));
        edit.paste();
        EXPECT_EQ(edit.text(), QString::fromUtf8(expected)) << pasted;
        // Cleaning changes what is inserted, but the edit still counts it as a user edit.
        EXPECT_TRUE(edit.isModified()) << "a cleaned paste stays the user's change";
        EXPECT_EQ(edit.cursorPosition(), edit.text().size()) << "the cursor stays after the paste";
    }

    QLineEdit edit;
    QSignalSpy edited(&edit, &QLineEdit::textEdited);
    kv::LimitTyping(edit, 12);
    edit.setText(QStringLiteral("a\r\nb"));
    EXPECT_EQ(edit.text(), QStringLiteral("a\r\nb")) << "a stored text is shown as it is";
    edit.clear();
    commit(&edit, QStringLiteral("Nové\nMěsto"));
    EXPECT_EQ(edit.text(), QStringLiteral("Nové Město")) << "an input method's text is cleaned too";
    EXPECT_FALSE(edited.isEmpty()) << "and reported as edited";
    edit.end(false);
    QApplication::clipboard()->setText(QStringLiteral("\n\n\n\n\nX"));
    edit.paste();
    // Raw, "\n\n\n\n\nX" would make 16 characters against the limit of 12; cleaned, it is " X",
    // which gives exactly 12, so it goes in.
    EXPECT_EQ(edit.text(), QStringLiteral("Nové Město X")) << "the limit counts the cleaned text";
}

TEST(TypingLimit, NoLimitAndAnEditsOwnValidator)
{
    QLineEdit free;
    kv::LimitTyping(free, 0);
    type(&free, QStringLiteral("1234567890"));
    EXPECT_EQ(free.text(), QStringLiteral("1234567890"));
    EXPECT_EQ(kv::TypingLimit(free), 0);

    kv::CalcEdit calc;
    calc.SetValueText(QStringLiteral("1234567,5"));
    kv::LimitTyping(calc, 6);
    EXPECT_EQ(calc.ValueText(), QStringLiteral("1234567,5"));
    calc.clear();
    type(&calc, QStringLiteral("12a3,4567"));
    // Typing "12a3,4567" with a limit of 6: the validator drops 'a', and typing stops after
    // "123,45" reaches six characters.
    EXPECT_EQ(calc.text(), QStringLiteral("123,45")) << "letters stay refused by the number's own rule";
    calc.SetDecimals(1);
    calc.SetValueText(QStringLiteral("7,25"));
    // With one decimal place, 7,25 set from code rounds to 7,3, so the limit does not bypass the
    // edit's rounding.
    EXPECT_EQ(calc.ValueText(), QStringLiteral("7,3")) << "the decimal places still round a value set";
    kv::LimitTyping(calc, 8); // a second call changes the limit
    EXPECT_EQ(kv::TypingLimit(calc), 8);
}

TEST(MemoTyping, WhatTheUserPutsInLosesControlCharactersButKeepsItsLines)
{
    // What is pasted after "Účel:" and what the memo holds then.
    const std::pair<const char *, const char *> cases[] = {
        {" nájem\r\nzáloha", "Účel: nájem\nzáloha"},      // a CR LF is one line break
        {"\ta\rb\n\nc", "Účel:\ta\nb\n\nc"},              // tabs stay, a lone CR is a line break
        {" 12\a\x1b" "3\x7f\u0085", "Účel: 123"},         // bell, escape, delete, C1 controls go
        {" \u2028x", "Účel: \nx"},                        // a line separator is a line break
        {" bez zlomu", "Účel: bez zlomu"},
    };
    for (const auto &[pasted, expected] : cases) {
        QPlainTextEdit memo;
        kv::CleanMemoTyping(memo);
        memo.setPlainText(QStringLiteral("Účel:"));
        memo.moveCursor(QTextCursor::End);
        QApplication::clipboard()->setText(QString::fromUtf8(pasted));
        memo.paste();
        EXPECT_EQ(memo.toPlainText(), QString::fromUtf8(expected)) << pasted;
        // characterCount includes the document's final paragraph separator, hence the minus one
        // for the end of the text.
        EXPECT_EQ(memo.textCursor().position(), memo.document()->characterCount() - 1) << "the cursor stays after the paste";
        // A single undo removes the paste and its cleaning together, which shows they form one
        // undo step.
        memo.undo();
        EXPECT_EQ(memo.toPlainText(), QStringLiteral("Účel:")) << "the paste and its cleaning are one step";
    }

    QPlainTextEdit memo;
    kv::CleanMemoTyping(memo);
    memo.setPlainText(QStringLiteral("uloženo\x01 jinde\r\n"));
    // Text set from code keeps its \x01 control character.
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("uloženo\x01 jinde\n")) << "a stored text is shown as it is";
    memo.moveCursor(QTextCursor::End);
    commit(&memo, QStringLiteral("a\x02\nb"));
    EXPECT_EQ(memo.toPlainText().right(3), QStringLiteral("a\nb")) << "an input method's text is cleaned too";
    // MemoText turns CR LF into one break, keeps the tab, drops the vertical tab and treats the
    // lone CR as a break.
    EXPECT_EQ(kv::MemoText(QStringLiteral("x\r\n\ty\x0b\rz")), QStringLiteral("x\n\ty\nz"));
}

TEST(MemoTyping, ACharacterTheStoreCannotHoldIsRefusedAndNamed)
{
    QPlainTextEdit memo;
    // The second argument makes the memo refuse characters the store cannot hold.
    kv::CleanMemoTyping(memo, true);
    memo.setPlainText(QStringLiteral("Zavolat"));
    memo.moveCursor(QTextCursor::End);
    QApplication::clipboard()->setText(QStringLiteral(" → paní Novákové 😀 €"));
    memo.paste();
    // The arrow and the emoji are dropped and the spaces around each stay, so two spaces remain at
    // each spot.
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("Zavolat  paní Novákové  €")) << "Czech letters and the euro stay";
    EXPECT_EQ(kv::RefusedCharacterNote(QStringLiteral("→")), QStringLiteral("Znak „→“ nelze uložit."));
    QPlainTextEdit plain;
    kv::CleanMemoTyping(plain);
    plain.insertPlainText(QStringLiteral("→"));
    EXPECT_EQ(plain.toPlainText(), QStringLiteral("→")) << "only where the store asks for it";
}
