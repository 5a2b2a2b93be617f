/*
 * Reads and writes dates in a day.month.year form, using the separator and short format from
 * formats(), and builds the date field on top of that. ParseDateText is the one reader: Date,
 * SetDateText, focus-out and the calendar all go through it. A text it cannot parse is kept as
 * typed, and IsValidOrEmpty reports it.
 */
#include "DateEdit.h"

#include "CalendarDialog.h"
#include "Dialogs.h"
#include "Keys.h"
#include "EditButton.h"

#include "platform/os/Formats.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QStyle>

namespace kv {

QDate ParseDateText(const QString &text)
{
    // Only the part before the first blank is read, so "1.2.2024 10:30" gives 1 February 2024.
    const QString t = text.trimmed().section(u' ', 0, 0);
    const QString sep = formats().dateSeparator;
    // Single d and M accept both "1.2.2024" and "01.02.2024", while yyyy needs four digits.
    return QDate::fromString(t, QStringLiteral("d") + sep + QStringLiteral("M") + sep + QStringLiteral("yyyy"));
}

bool DateTextIsEmpty(const QString &text)
{
    QString t = text;
    t.remove(formats().dateSeparator);
    t.remove(u' ');
    return t.isEmpty();
}

QString DateText(const QDate &date)
{
    return date.isValid() ? date.toString(formats().shortDateFormat) : QString();
}

DateEdit::DateEdit(QWidget *parent) : QLineEdit(parent)
{
    // Typing is limited to at most 10 digits, dots and blanks; whether they form a date is known
    // only by parsing.
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9. ]{0,10}")), this));
    setMaxLength(10);
}

void DateEdit::SetDate(const QDate &date)
{
    setText(kv::DateText(date));
}

QString DateEdit::DateText() const
{
    if (DateTextIsEmpty(text()))
        return {};
    const QDate d = Date();
    // A date comes back in the full form, so "1.2.2024" is stored as "01.02.2024".
    return d.isValid() ? kv::DateText(d) : text();
}

void DateEdit::SetDateText(const QString &text)
{
    const QDate d = ParseDateText(text);
    // A record's text that is no date stays visible as it is. A text that holds only blanks and
    // separators, such as "  .  .    ", clears the field.
    if (d.isValid())
        SetDate(d);
    else
        setText(DateTextIsEmpty(text) ? QString() : text);
}

bool DateEdit::IsValidOrEmpty() const
{
    return DateTextIsEmpty(text()) || Date().isValid();
}

void DateEdit::SetCalendarButton(bool shown)
{
    m_calendarAction = ShowEditButton(this, m_calendarAction, shown, style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                                      QStringLiteral("actCalendar"), [this] { ShowCalendar(); });
}

void DateEdit::ShowCalendar()
{
    if (isReadOnly() || !isEnabled())
        return;
    CalendarDialog dialog(m_calendarTitle, window());
    const QDate current = Date();
    // With no valid date in the field, the calendar opens on today.
    dialog.calendar->setSelectedDate(current.isValid() ? current : QDate::currentDate());
    if (ShowModal(dialog) == QDialog::Accepted)
        SetDate(dialog.calendar->selectedDate());
}

void DateEdit::keyPressEvent(QKeyEvent *event)
{
    // Enter opens the calendar instead of passing on to the window, but only in an editable field.
    // A read-only field lets Enter pass on.
    if (IsEnterKey(event) && !isReadOnly()) {
        ShowCalendar();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void DateEdit::focusOutEvent(QFocusEvent *event)
{
    // A date typed without leading zeros is shown in the full form.
    const QDate d = Date();
    if (d.isValid())
        SetDate(d);
    QLineEdit::focusOutEvent(event);
}

} // namespace kv
