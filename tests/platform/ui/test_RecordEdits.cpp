// The edits of generated record pages: stored edit masks, time, date, number and look-up
// fields. Values go in and out as the record keeps them, in the fixed Czech forms.
#include "platform/os/Formats.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/CalendarDialog.h"
#include "platform/ui/CalculatorDialog.h"
#include "platform/ui/ComboEdit.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/EditMask.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/NumberFormat.h"
#include "platform/ui/TimeEdit.h"
#include "tests/support/DialogScript.h"

#include <QAction>
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A window with a second field, so that the field under test can take and lose the focus.
struct Page {
    QWidget window;
    // A second field in the same window gives the focus somewhere to go when leave() is called.
    QLineEdit other{&window};
    Page() { window.show(); }
    void focus(QWidget *w)
    {
        // The window is activated before setFocus, so the field really gets keyboard focus and its
        // focus events.
        window.activateWindow();
        w->setFocus();
        QApplication::processEvents();
    }
    void leave()
    {
        // Moving the focus to the other field makes the field under test lose it, which is when
        // CalcEdit rewrites its text, as the CalcEdit cases show.
        other.setFocus();
        QApplication::processEvents();
    }
};

// Types the text key by key (QTest's own typing takes ASCII only).
void type(QWidget *w, const QString &text)
{
    for (const QChar c : text) {
        // A press with Qt::Key_unknown and the character as its text delivers letters such as ů
        // that have no key code of their own; no release is sent.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}

db::Decimal dec(const char *text)
{
    // The result of parse is dereferenced without a check, so this is meant only for literal
    // numbers written in the cases.
    return *db::Decimal::parse(QString::fromLatin1(text));
}

} // namespace

TEST(EditMask, TranslatesTheStoredMaskLanguageForQLineEdit)
{
    struct Case {
        const char *mask, *qt;
    } cases[] = {
        {"!99:99;1;_", "00\\:00;_"},              // '9' optional here, '0' optional in Qt
        {"000 00;0;_", "999 99;_"},               // '0' required here, '9' required in Qt
        {">LL-000;1;_", ">AA\\-999;_"},
        {"<ll<>aA;1; ", "<aa!nN; "},
        {"\\L\\9cC#;1;*", "\\L\\9xX#;*"},         // escaped picture characters stay literals
        {"99/99/9999", "00\\.00\\.0000;_"},       // '/' is the date separator, default blank '_'
        {"(999)_999", "\\(000\\) 000;_"},         // '_' stands for a blank
        {"", ""},
    };
    // Each stored mask, written as picture;flag;blank, is turned into a QLineEdit input mask and
    // compared with the expected one.
    for (const Case &c : cases)
        EXPECT_EQ(kv::EditMask(QString::fromUtf8(c.mask)).QtInputMask(), QString::fromUtf8(c.qt)) << c.mask;

    // A flag of 0 means literals are not saved; with no flag given they are.
    EXPECT_TRUE(kv::EditMask(QStringLiteral("000 00;0;_")).SavesLiterals() == false);
    EXPECT_TRUE(kv::EditMask(QStringLiteral("000 00")).SavesLiterals());
    // The third part of the mask gives the blank character.
    EXPECT_EQ(kv::EditMask(QStringLiteral("000;1;*")).Blank(), u'*');
}

TEST(EditMask, StoredAndShownTextsFollowTheLiteralFlag)
{
    struct Case {
        const char *mask, *shown, *stored;
    } cases[] = {
        {"000 00;0;_", "123 45", "12345"},
        {"000 00;1;_", "123 45", "123 45"},
        {"!99:99;1;_", "07:05", "07:05"},
        {"!99:99;1;_", "__:__", ""},              // nothing entered is no value
        {"999999;1;_", "12____", "12"},           // trailing blanks are not stored
        {"99-99;1;_", "1_-2_", "1 -2"},           // inner blanks are
    };
    // Each case checks shown to stored text and, when a stored value exists, the way back; an
    // empty stored value has no shown text to compare with.
    for (const Case &c : cases) {
        const kv::EditMask m(QString::fromUtf8(c.mask));
        EXPECT_EQ(m.StoredText(QString::fromUtf8(c.shown)), QString::fromUtf8(c.stored)) << c.mask << " " << c.shown;
        if (*c.stored) {
            EXPECT_EQ(m.ShownText(QString::fromUtf8(c.stored)), QString::fromUtf8(c.shown)) << c.mask;
        }
    }
    const kv::EditMask psc(QStringLiteral("000 00;0;_"));
    // IsComplete is false while a required place is still blank, as the last digit is in "123 4_".
    EXPECT_TRUE(psc.IsComplete(QStringLiteral("123 45")));
    EXPECT_FALSE(psc.IsComplete(QStringLiteral("123 4_")));
    // The '>' in the mask turns the stored letters into capitals in the shown text.
    EXPECT_EQ(kv::EditMask(QStringLiteral(">LL000;0;_")).ShownText(QStringLiteral("ab123")), QStringLiteral("AB123"));
}

TEST(MaskedEdit, TypingAndValuesKeepToTheMaskAndTheCase)
{
    Page page;
    kv::MaskedEdit edit(&page.window);
    // SetValue takes the stored form without the space; the shown text puts the literal back in.
    edit.SetEditMask(QStringLiteral("000 00;0;_"));
    edit.SetValue(QStringLiteral("60200"));
    EXPECT_EQ(edit.displayText(), QStringLiteral("602 00"));
    EXPECT_EQ(edit.Value(), QStringLiteral("60200"));

    edit.clear();
    page.focus(&edit);
    // The mask's places are all digits, so x and a are refused and only the digits fill the five
    // places.
    edit.home(false);
    QTest::keyClicks(&edit, QStringLiteral("1x23a45"));  // letters are refused by the mask
    EXPECT_EQ(edit.Value(), QStringLiteral("12345"));
    EXPECT_TRUE(edit.IsComplete());

    edit.clear();
    // A cleared field counts as empty and as complete, so no value is an allowed value.
    EXPECT_TRUE(edit.IsEmpty());
    EXPECT_TRUE(edit.IsComplete());
    edit.SetValue(QStringLiteral("123"));
    // Three of the five required digits leave the field incomplete.
    EXPECT_FALSE(edit.IsComplete());

    kv::MaskedEdit upper(&page.window);
    upper.SetCharCase(kv::MaskedEdit::CharCase::Upper);
    // Upper case applies to values set in code too, including Czech letters.
    upper.SetValue(QStringLiteral("žluťoučký"));
    EXPECT_EQ(upper.Value(), QStringLiteral("ŽLUŤOUČKÝ"));
    page.focus(&upper);
    upper.end(false);
    // type() is used because the word has non-ASCII letters; typing at the end appends them in
    // capitals.
    type(&upper, QStringLiteral("kůň"));
    EXPECT_EQ(upper.Value(), QStringLiteral("ŽLUŤOUČKÝKŮŇ"));

    // With a mask the case keeps every character in its place.
    kv::MaskedEdit plate(&page.window);
    plate.SetEditMask(QStringLiteral("aaa-aaaa;1;_"));
    plate.SetCharCase(kv::MaskedEdit::CharCase::Upper);
    page.focus(&plate);
    plate.home(false);
    // After 1a the cursor is at the third place; Right leaves it blank, '-' steps over the literal
    // and b fills the fifth place.
    QTest::keyClicks(&plate, QStringLiteral("1a"));
    QTest::keyClick(&plate, Qt::Key_Right);
    QTest::keyClicks(&plate, QStringLiteral("-b"));
    EXPECT_EQ(plate.displayText(), QStringLiteral("1A_-B___"));
    // The value keeps the inner blank as a space and drops the trailing ones, as the EditMask
    // cases for "99-99" do.
    EXPECT_EQ(plate.Value(), QStringLiteral("1A -B"));

    kv::MaskedEdit lower(&page.window);
    lower.SetCharCase(kv::MaskedEdit::CharCase::Lower);
    lower.SetValue(QStringLiteral("ABC"));
    EXPECT_EQ(lower.Value(), QStringLiteral("abc"));
}

TEST(MaskedEdit, APasswordFieldShowsStarsAndKeepsItsText)
{
    kv::MaskedEdit pwd;
    // The field shows one star per character, five for the five letters of the value, while Value
    // returns the text itself.
    pwd.SetPasswordChar(u'*');
    pwd.SetValue(QStringLiteral("tajné"));
    EXPECT_EQ(pwd.displayText(), QStringLiteral("*****"));
    EXPECT_EQ(pwd.Value(), QStringLiteral("tajné"));
    // A null QChar turns the stars off again.
    pwd.SetPasswordChar(QChar());
    EXPECT_EQ(pwd.displayText(), QStringLiteral("tajné"));
}

TEST(TimeEdit, ShowsHoursAndMinutesWithTwoDigits)
{
    struct Case {
        const char *in, *shown;
    } cases[] = {
        {"7:05:00", "07:05"}, {"07:05", "07:05"}, {"9:30", "09:30"}, {"23:59:59", "23:59"}, {"", ""},
    };
    // One edit is reused, so each case also checks that the text before it leaves nothing behind:
    // seconds are dropped and a one-digit hour gets a zero.
    kv::TimeEdit edit;
    for (const Case &c : cases) {
        edit.SetTimeText(QString::fromLatin1(c.in));
        EXPECT_EQ(edit.TimeText(), QString::fromLatin1(c.shown)) << c.in;
    }
    edit.SetTimeText(QStringLiteral("7:05"));
    EXPECT_EQ(edit.Time(), QTime(7, 5));
    edit.SetTimeText(QString());
    EXPECT_FALSE(edit.Time().isValid());
    // An hour past 23 or a minute past 59 gives an invalid QTime.
    EXPECT_EQ(kv::ParseTimeText(QStringLiteral("25:00")), QTime());
    EXPECT_EQ(kv::ParseTimeText(QStringLiteral("12:61")), QTime());
    // ParseTimeText keeps the seconds, which the edit's text drops.
    EXPECT_EQ(kv::ParseTimeText(QStringLiteral("8:15:30")), QTime(8, 15, 30));
}

TEST(DateEdit, ReadsAndWritesTheCzechFormWhateverTheLocale)
{
    const QLocale before;
    // A US default locale makes sure the Czech forms do not come from the locale; the old default
    // is put back at the end.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    kv::DateEdit edit;
    struct Case {
        const char *in, *text;
    } cases[] = {
        {"5.3.2025", "05.03.2025"},
        {"05.03.2025 00:00:00", "05.03.2025"},    // a timestamp field's text
        {"  .  .    ", ""},                       // the empty mask is no date
        {"", ""},
        {"31.2.2025", "31.2.2025"},               // no date: kept for the caller's check
        {"2025-03-05", "2025-03-05"},             // the machine's forms are not read
    };
    // DateText keeps text that is no date unchanged, so the caller can refuse it.
    for (const Case &c : cases) {
        edit.SetDateText(QString::fromLatin1(c.in));
        EXPECT_EQ(edit.DateText(), QString::fromLatin1(c.text)) << c.in;
    }
    edit.SetDateText(QStringLiteral("31.2.2025"));
    EXPECT_FALSE(edit.IsValidOrEmpty());
    // A leap day is written with zero-padded day and month.
    edit.SetDate(QDate(2024, 2, 29));
    EXPECT_EQ(edit.text(), QStringLiteral("29.02.2024"));
    EXPECT_TRUE(edit.IsValidOrEmpty());
    // The bare mask of separators counts as an empty date.
    EXPECT_TRUE(kv::DateTextIsEmpty(QStringLiteral("  .  .    ")));
    QLocale::setDefault(before);
}

TEST(DateEdit, TheCalendarButtonPicksADateUnlessTheFieldIsLocked)
{
    Page page;
    kv::DateEdit edit(&page.window);
    edit.SetCalendarTitle(QStringLiteral("Zvolte datum"));
    edit.SetCalendarButton(true);
    edit.SetDate(QDate(2025, 3, 5));
    // DialogScript runs the lambda when a CalendarDialog opens modally, so trigger() returns only
    // after it has run.
    kvtest::DialogScript dialogs;
    QString title;
    QDate shown;
    dialogs.modal<kv::CalendarDialog>([&](kv::CalendarDialog &d) {
        title = d.windowTitle();
        shown = d.calendar->selectedDate();
        // Saturday and Sunday share one colour, which is not Friday's.
        EXPECT_EQ(d.calendar->weekdayTextFormat(Qt::Saturday).foreground(), d.calendar->weekdayTextFormat(Qt::Sunday).foreground());
        EXPECT_NE(d.calendar->weekdayTextFormat(Qt::Saturday).foreground(), d.calendar->weekdayTextFormat(Qt::Friday).foreground());
        // March must be named in Czech whatever the default locale is.
        EXPECT_EQ(d.calendar->locale().standaloneMonthName(3), QStringLiteral("březen")) << "Czech names on any machine";
        d.calendar->setSelectedDate(QDate(2025, 4, 1));
        d.accept();
    });
    // The calendar opens on the field's date and the accepted date is written back in the Czech
    // form.
    edit.CalendarAction()->trigger();
    EXPECT_EQ(title, QStringLiteral("Zvolte datum"));
    EXPECT_EQ(shown, QDate(2025, 3, 5));
    EXPECT_EQ(edit.DateText(), QStringLiteral("01.04.2025"));

    edit.setEnabled(false); // nothing scripted: a dialog would fail the test
    // A disabled field must not open the calendar, and its date stays as it was.
    edit.ShowCalendar();
    EXPECT_EQ(edit.DateText(), QStringLiteral("01.04.2025"));
}

TEST(NumberFormat, DisplayFormatsWithCzechMarks)
{
    struct Case {
        const char *value, *format, *text;
    } cases[] = {
        {"1234.5", ",0.00", "1 234,50"},
        {"1234.5", "#,##0.00 Kč", "1 234,50 Kč"},
        {"1234567.891", "#,##0.00", "1 234 567,89"},
        {"0.605", "0.00", "0,61"},                // halves away from zero, exactly
        {"-0.605", "0.00", "-0,61"},
        {"2.5", "0", "3"},
        {"1234.5", "0.###", "1234,5"},
        {"0.5", "#.##", ",5"},
        {"0", "#.##", ""},
        {"7", "000", "007"},
        {"-3", "0;(0)", "(3)"},
        {"0", "0.00;-0.00;nula", "nula"},
        {"-0.001", "0.00", "0,00"},               // rounds to zero: no minus
        {"12.5", "'Cena: '0.0", "Cena: 12,5"},
        {"1234.5", "", "1234,5"},
        {"1", "0.000000000000000000000", "1,0000000000"}, // at most ten decimals
    };
    // Each value is formatted with the Czech marks, a space between thousands and a comma before
    // decimals, unless formats() says otherwise.
    for (const Case &c : cases)
        EXPECT_EQ(kv::FormatNumber(dec(c.value), QString::fromUtf8(c.format)), QString::fromUtf8(c.text)) << c.value << " " << c.format;

    // formats() is shared by all callers, so after changing it resetFormats restores the defaults
    // for later tests.
    kv::formats().thousandSeparator = u'.';
    kv::formats().decimalSeparator = u'#';
    // With '.' between thousands and '#' before decimals, 1234.5 becomes 1.234#50.
    EXPECT_EQ(kv::FormatNumber(dec("1234.5"), QStringLiteral(",0.00")), QStringLiteral("1.234#50"));
    kv::resetFormats();
}

TEST(CalcEdit, KeepsThePlainValueAndShowsTheDisplayFormatWhenLeft)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Page page;
    kv::CalcEdit edit(&page.window);
    edit.SetDisplayFormat(QStringLiteral(",0.00"));
    // A record's dot form is read and written back with a comma and without the trailing zero,
    // while DisplayText applies the display format.
    edit.SetValueText(QStringLiteral("1234.50")); // as a record may give it
    EXPECT_EQ(edit.text(), QStringLiteral("1234,5"));
    EXPECT_EQ(edit.ValueText(), QStringLiteral("1234,5"));
    EXPECT_EQ(edit.DisplayText(), QStringLiteral("1 234,50"));

    edit.SetDecimals(1);
    page.focus(&edit);
    edit.selectAll();
    // With one decimal allowed, typing 2.456 stops after the 4; the typed dot stays while the
    // field has the focus.
    QTest::keyClicks(&edit, QStringLiteral("2.456")); // typing stops after one decimal
    EXPECT_EQ(edit.text(), QStringLiteral("2.4"));
    page.leave();
    // Leaving the field turns the text into the comma form.
    EXPECT_EQ(edit.ValueText(), QStringLiteral("2,4"));
    ASSERT_TRUE(edit.Value().has_value());
    EXPECT_EQ(*edit.Value(), dec("2.4"));

    // -1 sets no limit, so all five decimals are kept.
    edit.SetDecimals(-1);
    edit.SetValueText(QStringLiteral("3,14159"));
    EXPECT_EQ(edit.ValueText(), QStringLiteral("3,14159"));
    // Setting decimals rounds the value already held: 3,14159 becomes 3,14.
    edit.SetDecimals(2);                          // a value is rounded to the decimals
    EXPECT_EQ(edit.ValueText(), QStringLiteral("3,14"));

    // With ZeroEmpty a zero value shows as no text in both the value and the display form; without
    // it, it shows as 0.
    edit.SetZeroEmpty(true);
    edit.SetValue(db::Decimal());
    EXPECT_EQ(edit.ValueText(), QString());
    EXPECT_EQ(edit.DisplayText(), QString());
    edit.SetZeroEmpty(false);
    edit.SetValue(db::Decimal());
    EXPECT_EQ(edit.ValueText(), QStringLiteral("0"));

    // Text that is no number is kept as it was while Value gives nothing.
    edit.SetValueText(QStringLiteral("abc"));     // no number: shown for the caller's check
    EXPECT_EQ(edit.ValueText(), QStringLiteral("abc"));
    EXPECT_FALSE(edit.Value().has_value());
    edit.SetValueText(QString());
    EXPECT_EQ(edit.ValueText(), QString());
    QLocale::setDefault(before);
}

TEST(CalcEdit, ReadsCzechNumbersAndKeepsATextThatIsNoneForTheSaveToRefuse)
{
    Page page;
    kv::CalcEdit edit(&page.window);
    // Two decimals apply to every case below.
    edit.SetDecimals(2);
    const struct {
        const char *typed;
        const char *shown;               // after typing
        std::optional<db::Decimal> value;
    } cases[] = {
        {"1,2,3", "1,2,3", std::nullopt}, // never quietly 1,23
        {"8 000,00", "8 000,00", dec("8000")},
        {"1 210,5", "1 210,5", dec("1210.5")},
        {"-2,456", "-2,45", dec("-2.45")},  // typing stops at the field's decimals
        {"12a", "12", dec("12")},          // a letter is never typed
    };
    // Each case focuses the field, replaces its text by typing, checks the text and value, then
    // leaves the field.
    for (const auto &c : cases) {
        page.focus(&edit);
        edit.selectAll();
        QTest::keyClicks(&edit, QString::fromUtf8(c.typed));
        EXPECT_EQ(edit.text(), QString::fromUtf8(c.shown)) << c.typed;
        EXPECT_EQ(edit.Value(), c.value) << c.typed;
        page.leave();
    }
    // The last case left 12 in the field.
    EXPECT_EQ(edit.ValueText(), QStringLiteral("12"));
    // keyClicks sends to the edit whether or not it has the focus, so ,2,3 is added after 12.
    QTest::keyClicks(&edit, QStringLiteral(",2,3"));
    page.leave();
    EXPECT_EQ(edit.ValueText(), QStringLiteral("12,2,3")) << "no number: the text stays for the caller's check";
}

TEST(CalcEdit, TheCalculatorButtonComputesTheValue)
{
    Page page;
    kv::CalcEdit edit(&page.window);
    edit.SetDecimals(2);
    edit.SetValueText(QStringLiteral("100"));
    kvtest::DialogScript dialogs;
    // The dialog opens with the field's value as its expression; (100 + 21) / 3 = 40.333…, which
    // rounds to the field's two decimals.
    dialogs.modal<kv::CalculatorDialog>([](kv::CalculatorDialog &d) {
        EXPECT_EQ(d.edtExpression->text(), QStringLiteral("100"));
        d.edtExpression->setText(QStringLiteral("(100+21)/3"));
        d.accept();
    });
    ASSERT_NE(edit.CalculatorAction(), nullptr);
    edit.CalculatorAction()->trigger();
    EXPECT_EQ(edit.ValueText(), QStringLiteral("40,33"));

    // With the button turned off there is no calculator action at all.
    edit.SetCalculatorButton(false);              // NOCALC
    EXPECT_EQ(edit.CalculatorAction(), nullptr);
    // A read-only field must not open the calculator, so the value stays 40,33.
    edit.setReadOnly(true);
    edit.ShowCalculator();                        // nothing scripted: nothing may open
    EXPECT_EQ(edit.ValueText(), QStringLiteral("40,33"));
}

TEST(CalculatorDialog, EvaluatesExpressionsExactly)
{
    struct Case {
        const char *expression, *value; // "" for no value
    } cases[] = {
        {"1210/1,21", "1000"}, {"(10+5)*3", "45"}, {"-2,5", "-2.5"}, {"0,1+0,2", "0.3"},
        {"1/0", ""}, {"2+", ""}, {"abc", ""}, {"", ""}, {"((1)", ""},
    };
    // Expressions take a comma as the decimal mark and compute in exact decimals, so 0,1 + 0,2 is
    // exactly 0.3; division by zero, a dangling operator, letters, empty text and unbalanced
    // brackets give no value.
    for (const Case &c : cases) {
        const auto v = kv::EvaluateExpression(QString::fromUtf8(c.expression));
        if (*c.value) {
            ASSERT_TRUE(v.has_value()) << c.expression;
            EXPECT_EQ(*v, dec(c.value)) << c.expression;
        } else {
            EXPECT_FALSE(v.has_value()) << c.expression;
        }
    }
    // Deep nesting is refused, not followed down the stack.
    EXPECT_FALSE(kv::EvaluateExpression(QString(100000, u'(') + u'1' + QString(100000, u')')).has_value());
    EXPECT_FALSE(kv::EvaluateExpression(QString(100000, u'-') + u'1').has_value());
    // Fifty levels of brackets are still evaluated, while the 100000 levels above are refused.
    EXPECT_EQ(*kv::EvaluateExpression(QString(50, u'(') + u'1' + QString(50, u')')), dec("1"));
}

TEST(ComboEdit, TheButtonReportsAndRefusedTypingLeavesTheText)
{
    Page page;
    kv::ComboEdit combo(&page.window);
    int clicks = 0;
    QObject::connect(&combo, &kv::ComboEdit::ButtonClicked, [&] { ++clicks; });
    // The button's action and Alt+Down each report one click.
    combo.ButtonAction()->trigger();
    page.focus(&combo);
    QTest::keyClick(&combo, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(clicks, 2);
    // Typing is allowed by default.
    QTest::keyClicks(&combo, QStringLiteral("Nov"));
    EXPECT_EQ(combo.text(), QStringLiteral("Nov"));

    // With typing turned off, typed keys, Backspace, Delete, pasting and a committed input-method
    // string all leave the text as it is, and none of them reports a click.
    combo.SetButtonKind(kv::ComboEdit::ButtonKind::DropDown);
    combo.SetTypingAllowed(false);
    combo.setText(QStringLiteral("Partner"));
    QTest::keyClicks(&combo, QStringLiteral("xyz"));
    QTest::keyClick(&combo, Qt::Key_Backspace);
    QTest::keyClick(&combo, Qt::Key_Delete);
    QTest::keyClick(&combo, Qt::Key_V, Qt::ControlModifier);
    // "ď" of a Czech keyboard's dead key, committed by the input method as no key press.
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("ď"));
    QApplication::sendEvent(&combo, &composed);
    EXPECT_EQ(combo.text(), QStringLiteral("Partner"));
    EXPECT_EQ(clicks, 2);

    // A disabled combo does not report a click even when ClickButton is called from code.
    combo.setEnabled(false);
    combo.ClickButton();
    EXPECT_EQ(clicks, 2);
}
