#pragma once
// The time field: a masked edit for hours and minutes ("!99:99;1;_"). SetTimeText takes a time
// as the record or a look-up gives it ("7:05:00", "07:05", "9:30") and shows it with two digits
// each ("07:05"); TimeText gives it back in that form, empty when nothing is entered.
#include "MaskedEdit.h"

#include <QTime>

namespace kv {

// The time of a text "H:mm", "HH:mm" or "H:mm:ss" (fixed forms, no locale); invalid otherwise.
QTime ParseTimeText(const QString &text);

class TimeEdit : public MaskedEdit {
    Q_OBJECT
public:
    explicit TimeEdit(QWidget *parent = nullptr);

    // A text that is no time is shown as far as the mask takes it.
    void SetTimeText(const QString &text);
    QString TimeText() const { return Value(); }
    // Invalid when empty or not a time of day.
    QTime Time() const { return ParseTimeText(Value()); }
};

} // namespace kv
