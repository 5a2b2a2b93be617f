#pragma once
// The calendar of the date edits: a month calendar (weeks from Monday, Saturday and Sunday
// marked as weekend) with OK and Cancel; a double click or Enter on a day takes it.
#include <QDialog>

class QCalendarWidget;

namespace kv {

class CalendarDialog : public QDialog {
    Q_OBJECT
public:
    explicit CalendarDialog(const QString &title, QWidget *parent = nullptr);
    QCalendarWidget *calendar = nullptr;
};

} // namespace kv
