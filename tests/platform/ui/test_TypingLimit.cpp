// The typing limit of one-line edits: a text the program sets is never cut, typing stops at the
// limit, and an edit's own validator still applies.
#include "platform/ui/CalcEdit.h"
#include "platform/ui/TypingLimit.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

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

    edit.end(false);
    type(&edit, QStringLiteral("9"));
    commit(&edit, QStringLiteral("ď"));
    EXPECT_EQ(edit.text(), QStringLiteral("+420 485 110 220")) << "typing may not make it longer";
    backspace(&edit);
    EXPECT_EQ(edit.text(), QStringLiteral("+420 485 110 22"));
    type(&edit, QStringLiteral("0"));
    EXPECT_EQ(edit.text(), QStringLiteral("+420 485 110 22")) << "once shorter it does not grow back";

    edit.clear();
    type(&edit, QStringLiteral("1234567"));
    commit(&edit, QStringLiteral("ďď"));
    EXPECT_EQ(edit.text(), QStringLiteral("12345"));
    edit.selectAll();
    QApplication::clipboard()->setText(QStringLiteral("abcdefgh"));
    edit.paste();
    EXPECT_EQ(edit.text(), QStringLiteral("12345")) << "a paste longer than the limit is refused";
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
    EXPECT_EQ(calc.text(), QStringLiteral("123,45")) << "letters stay refused by the number's own rule";
    calc.SetDecimals(1);
    calc.SetValueText(QStringLiteral("7,25"));
    EXPECT_EQ(calc.ValueText(), QStringLiteral("7,3")) << "the decimal places still round a value set";
    kv::LimitTyping(calc, 8); // a second call changes the limit
    EXPECT_EQ(kv::TypingLimit(calc), 8);
}
