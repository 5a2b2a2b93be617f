#pragma once
// The date field: a one-line edit for a date "dd.MM.yyyy" (typed with or without leading
// zeros, shown in full once the field is left) whose Enter, or its calendar button when shown,
// opens the calendar dialog. Dates are read and written in the fixed Czech form, never in the
// machine's locale.
#include <QDate>
#include <QLineEdit>

class QAction;

namespace kv {

// A date typed as "d.M.yyyy" (leading zeros optional; a time after a blank is ignored, as a
// timestamp field gives it); an invalid date when it is none.
QDate ParseDateText(const QString &text);
// The text without '.' and blanks is empty: no date was entered ("  .  .    " too).
bool DateTextIsEmpty(const QString &text);
// "dd.MM.yyyy", empty for an invalid date.
QString DateText(const QDate &date);

class DateEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget *parent = nullptr);

    QDate Date() const { return ParseDateText(text()); }
    void SetDate(const QDate &date); // an invalid date clears the edit
    // The stored form: "dd.MM.yyyy", empty when no date is entered, the text itself when it is
    // no date (the caller's check refuses it).
    QString DateText() const;
    // Shows a record's text: a date (also with a time after it) in the full form, anything else
    // as it is.
    void SetDateText(const QString &text);
    // Empty or a valid date.
    bool IsValidOrEmpty() const;

    void SetCalendarTitle(const QString &title) { m_calendarTitle = title; }
    // A calendar button inside the edit, at its right end.
    void SetCalendarButton(bool shown);
    QAction *CalendarAction() const { return m_calendarAction; }
    // Shows the calendar dialog modally (nothing when read-only or disabled); OK takes its date.
    void ShowCalendar();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QString m_calendarTitle;
    QAction *m_calendarAction = nullptr;
};

} // namespace kv
