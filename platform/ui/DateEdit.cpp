#include "DateEdit.h"

#include "Dialogs.h"

#include "platform/os/Formats.h"

#include <QAction>
#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QVBoxLayout>

namespace kv {

QDate DateFromText(const QString &text)
{
    const QString sep = QRegularExpression::escape(QString(formats().dateSeparator));
    static thread_local QString lastSep;
    static thread_local QRegularExpression pattern;
    if (sep != lastSep) {
        pattern = QRegularExpression(QStringLiteral("^\\s*(\\d{1,2})%1\\s*(\\d{1,2})%1\\s*(\\d{4})\\s*$").arg(sep));
        lastSep = sep;
    }
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return {};
    return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
}

DateEdit::DateEdit(QWidget *parent) : QLineEdit(parent)
{
    setMaxLength(10);
    QAction *calendar = addAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView), QLineEdit::TrailingPosition);
    calendar->setObjectName(QStringLiteral("actCalendar"));
    calendar->setToolTip(m_dialogTitle);
    connect(calendar, &QAction::triggered, this, [this] { ShowCalendar(); });
}

QDate DateEdit::Date() const
{
    return DateFromText(text());
}

void DateEdit::SetDate(const QDate &date)
{
    setText(date.isValid() ? date.toString(formats().shortDateFormat) : QString());
}

bool DateEdit::IsEmptyDate() const
{
    for (QChar c : text())
        if (c.isDigit())
            return false;
    return true;
}

bool DateEdit::ShowCalendar()
{
    QDialog dialog(window());
    dialog.setObjectName(QStringLiteral("dlgCalendar"));
    dialog.setWindowTitle(m_dialogTitle);
    auto *layout = new QVBoxLayout(&dialog);
    auto *calendar = new QCalendarWidget(&dialog);
    calendar->setObjectName(QStringLiteral("calCalendar"));
    calendar->setFirstDayOfWeek(Qt::Monday);
    const QDate current = Date();
    calendar->setSelectedDate(current.isValid() ? current : QDate::currentDate());
    layout->addWidget(calendar);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Storno"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    connect(calendar, &QCalendarWidget::activated, &dialog, &QDialog::accept);
    if (ShowModal(dialog) != QDialog::Accepted)
        return false;
    SetDate(calendar->selectedDate());
    emit DateChosen(calendar->selectedDate());
    return true;
}

void DateEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        ShowCalendar();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace kv
