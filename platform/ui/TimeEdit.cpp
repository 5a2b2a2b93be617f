/*
 * Parses time texts in fixed forms and shows them in the masked time field as HH:mm.
 */
#include "TimeEdit.h"

#include <QRegularExpression>

namespace kv {

QTime ParseTimeText(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2})\\s*:\\s*(\\d{1,2})(?::(\\d{1,2}))?\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return {};
    // Values out of range, such as 25:00, give an invalid QTime; "7:05:00" becomes 07:05.
    return QTime(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).isEmpty() ? 0 : m.captured(3).toInt());
}

TimeEdit::TimeEdit(QWidget *parent) : MaskedEdit(parent)
{
    SetEditMask(QStringLiteral("!99:99;1;_"));
}

void TimeEdit::SetTimeText(const QString &text)
{
    const QTime t = ParseTimeText(text);
    SetValue(t.isValid() ? t.toString(QStringLiteral("HH:mm")) : text.trimmed());
}

} // namespace kv
