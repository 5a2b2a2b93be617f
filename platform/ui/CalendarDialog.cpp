/*
 * Builds a modal month calendar with OK and Cancel, always in Czech and starting on Monday.
 * Callers preselect and read the date through the public calendar member around the dialog's exec.
 */
#include "CalendarDialog.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QLocale>
#include <QTextCharFormat>
#include <QVBoxLayout>

namespace kv {

CalendarDialog::CalendarDialog(const QString &title, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCalendar"));
    setWindowTitle(title);
    auto *layout = new QVBoxLayout(this);
    calendar = new QCalendarWidget(this);
    calendar->setObjectName(QStringLiteral("calendar"));
    // Month and day names in Czech whatever the machine's locale, as every date of the programs.
    calendar->setLocale(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    calendar->setFirstDayOfWeek(Qt::Monday);
    // Saturday and Sunday start from Monday's header format, so they keep the rest of its style
    // and differ only in red text.
    QTextCharFormat weekend = calendar->weekdayTextFormat(Qt::Monday);
    weekend.setForeground(Qt::red);
    calendar->setWeekdayTextFormat(Qt::Saturday, weekend);
    calendar->setWeekdayTextFormat(Qt::Sunday, weekend);
    layout->addWidget(calendar);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Activating a day accepts the dialog at once, and the caller then reads calendar's selected
    // date.
    connect(calendar, &QCalendarWidget::activated, this, &QDialog::accept);
}

} // namespace kv
