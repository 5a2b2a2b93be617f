#include "TypedNumber.h"

#include "platform/os/Formats.h"

#include <QStringList>

namespace db {

namespace {

// Checks that the groups of a whole part are thousands: 1 to 3 digits, then 3 each.
bool thousandGroups(const QStringList &groups)
{
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const qsizetype n = groups[i].size();
        if (i == 0 ? (n < 1 || n > 3) : n != 3)
            return false;
    }
    return true;
}

} // namespace

std::optional<TypedNumber> SplitTypedNumber(const QString &text, const QString &currency)
{
    QString s = text;
    for (const QString &c : {currency, kv::formats().currencyText}) {
        if (c.trimmed().isEmpty())
            continue;
        const qsizetype at = s.indexOf(c.trimmed(), 0, Qt::CaseInsensitive);
        if (at >= 0) {
            s.remove(at, c.trimmed().size());
            break;
        }
    }
    const QChar group = kv::formats().thousandSeparator;
    QString t;
    for (QChar ch : s) {
        if (ch.isSpace() || ch == QChar(0x00A0) || ch == QChar(0x202F) || (group != u',' && group != u'.' && ch == group))
            continue;
        t += ch;
    }
    TypedNumber n;
    if (t.isEmpty())
        return n; // an empty field is 0
    if (t.front() == u'+' || t.front() == u'-') {
        n.negative = t.front() == u'-';
        t.remove(0, 1);
    }
    bool digit = false;
    for (QChar ch : t) {
        if (ch >= u'0' && ch <= u'9')
            digit = true;
        else if (ch != u',' && ch != u'.')
            return std::nullopt;
    }
    if (!digit)
        return std::nullopt;
    const qsizetype commas = t.count(u','), points = t.count(u'.');
    QChar decimalMark, groupMark;
    if (commas > 0 && points > 0) {
        decimalMark = t.lastIndexOf(u',') > t.lastIndexOf(u'.') ? u',' : u'.';
        groupMark = decimalMark == u',' ? u'.' : u',';
        if (t.count(decimalMark) > 1)
            return std::nullopt;
    } else if (commas + points == 1) {
        decimalMark = commas ? u',' : u'.';
    } else if (commas + points > 1) {
        groupMark = commas ? u',' : u'.';
    }
    QString whole = t;
    if (!decimalMark.isNull()) {
        const qsizetype at = t.lastIndexOf(decimalMark);
        whole = t.left(at);
        n.fraction = t.mid(at + 1);
    }
    if (!groupMark.isNull()) {
        const QStringList groups = whole.split(groupMark);
        if (!thousandGroups(groups))
            return std::nullopt;
        whole = groups.join(QString());
    }
    while (whole.startsWith(u'0'))
        whole.remove(0, 1);
    n.whole = whole;
    return n;
}

std::optional<Decimal> ReadTypedNumber(const QString &text, const QString &currency)
{
    const auto n = SplitTypedNumber(text, currency);
    if (!n || n->whole.size() > TypedWholeDigits || n->fraction.size() > TypedFractionDigits)
        return std::nullopt;
    const QString digits = (n->negative ? QStringLiteral("-") : QString()) + (n->whole.isEmpty() ? QStringLiteral("0") : n->whole)
        + (n->fraction.isEmpty() ? QString() : u'.' + n->fraction);
    return Decimal::parse(digits);
}

} // namespace db
