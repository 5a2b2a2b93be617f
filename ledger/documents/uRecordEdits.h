#pragma once
// The edits of the ledger's record windows: a date edit whose Enter opens a calendar dialog
// ("Zvolte datum:"), and a calculator edit for amounts that keeps its value with at most two
// decimals (rounded halves away from zero, trailing zeros dropped, zero shown as an empty
// field) and whose Enter or Down opens a small calculator, unless it is read-only.
#include "platform/db/Decimal.h"

#include <QDate>
#include <QDialog>
#include <QLineEdit>
#include <QStringList>

#include <optional>

class QCalendarWidget;

namespace records {

// A date typed as "d.M.yyyy" (leading zeros optional); an invalid date when it is none.
QDate ParseDateText(const QString &text);
// The text without '.' and blanks is empty: no date was entered.
bool DateTextIsEmpty(const QString &text);

class DateEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget *parent = nullptr);
    QDate Date() const { return ParseDateText(text()); }
    void SetDate(const QDate &date); // an invalid date clears the edit
    // Shows the calendar dialog modally; OK takes its date.
    void ShowCalendar();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};

// The calendar dialog of the date edits.
class CalendarDialog : public QDialog {
    Q_OBJECT
public:
    explicit CalendarDialog(QWidget *parent = nullptr);
    QCalendarWidget *calendar = nullptr;
};

// The value of an arithmetic expression of amounts ("1210/1,21", "(10+5)*3", "-2,5"), with
// '+', '-', '*', '/', brackets and ',' or '.' as decimal mark; nothing when it is none (or
// divides by zero).
std::optional<db::Decimal> EvaluateAmount(const QString &expression);

class CalcEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CalcEdit(QWidget *parent = nullptr);
    // The value of the text (0 when it is no number).
    db::Decimal Value() const;
    // Writes the value rounded to hellers as the edit keeps it ("826,45", "" for zero).
    void SetValue(const db::Decimal &value);
    // Shows the calculator modally (nothing when read-only); OK takes its result.
    void ShowCalculator();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};

// The calculator of the amount edits: an expression line and its result.
class CalculatorDialog : public QDialog {
    Q_OBJECT
public:
    explicit CalculatorDialog(QWidget *parent = nullptr);
    QLineEdit *edtExpression = nullptr;
    std::optional<db::Decimal> Result() const;
};

} // namespace records

// The date warnings of a record's date against today (no text when there is none): more than
// 3650 days back, more than 30 days ahead.
QStringList DateWarnings(const QDate &date, const QDate &today);
