// The fields of a query row of the database layer (Database.h).
#include "Database.h"
#include "DbInternal.h"
#include "FbCore.h"
#include "Win1250.h"

#include "platform/os/Formats.h"

#include <ibase.h>

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cstring>

using namespace Firebird;

namespace db {

using namespace internal;

// The two-byte indicator at m_nullOffset of the current row: any value but 0 means NULL.
// currentRow() throws a DbError when the query is closed or has no row, so every reader below
// needs a row to stand on.
bool Field::IsNull() const
{
    const unsigned char *row = m_q->currentRow();
    short flag;
    std::memcpy(&flag, row + m_nullOffset, 2);
    return flag != 0;
}

namespace {

// A value of type T read from bytes of any alignment.
template <typename T>
T readAt(const unsigned char *p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

} // namespace

// 2 bytes for SQL_SHORT, 4 for SQL_LONG and 8 for anything else, sign-extended to qint64.
qint64 Field::rawInteger(const unsigned char *p) const
{
    switch (m_type) {
    case SQL_SHORT:
        return readAt<qint16>(p);
    case SQL_LONG:
        return readAt<qint32>(p);
    default:
        return readAt<qint64>(p);
    }
}

QString Field::AsString() const
{
    const unsigned char *row = m_q->currentRow();
    if (readAt<short>(row + m_nullOffset))
        return {};
    const unsigned char *p = row + m_offset;
    switch (m_type) {
    case SQL_VARYING:
        return fromWin1250(reinterpret_cast<const char *>(p + 2), readAt<unsigned short>(p));
    case SQL_TEXT: {
        // Fixed-width texts come padded with blanks; the windows read them without.
        qsizetype len = m_length;
        // E.g. a CHAR(5) holding "ab" arrives as "ab   " and reads as "ab"; a value of blanks only
        // reads as an empty string.
        while (len > 0 && p[len - 1] == ' ')
            --len;
        return fromWin1250(reinterpret_cast<const char *>(p), len);
    }
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        // m_scale is the column's scale negated (Query::describeFields), so it counts decimal
        // places: a NUMERIC(9,2) value stored as 12345 has m_scale 2 and goes to Decimal(12345,
        // 2), written with the user's decimal separator.
        if (m_scale > 0)
            return Decimal(rawInteger(p), m_scale).toString(kv::formats().decimalSeparator);
        return QString::number(rawInteger(p));
    case SQL_FLOAT:
        return floatText(readAt<float>(p));
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return floatText(readAt<double>(p));
    case SQL_TYPE_DATE:
        return dateText(toQDate(readAt<ISC_DATE>(p)));
    case SQL_TYPE_TIME:
        return toQTime(readAt<ISC_TIME>(p)).toString(kv::formats().longTimeFormat);
    case SQL_TIMESTAMP: {
        auto ts = readAt<ISC_TIMESTAMP>(p);
        return dateTimeText(QDateTime(toQDate(ts.timestamp_date), toQTime(ts.timestamp_time)));
    }
    // The row holds only the blob's id; AsBytes reads the content, which is then decoded as
    // WIN1250 whatever the subtype.
    case SQL_BLOB:
        return fromWin1250(AsBytes());
    case SQL_BOOLEAN:
        return *p ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return {};
    }
}

// NULL gives 0. Scaled integers go through Decimal; types other than the integer and boolean ones
// are parsed from their trimmed text, a failure going to conversionError with that text.
qint64 Field::AsInteger() const
{
    if (IsNull())
        return 0;
    const unsigned char *p = m_q->currentRow() + m_offset;
    switch (m_type) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        return m_scale > 0 ? Decimal(rawInteger(p), m_scale).toInt() : rawInteger(p);
    case SQL_BOOLEAN:
        return *p ? 1 : 0;
    default: {
        QString t = AsString().trimmed();
        bool ok = false;
        qint64 v = t.toLongLong(&ok);
        if (!ok)
            conversionError(t, "celé číslo");
        return v;
    }
    }
}

// NULL gives a default Decimal. Integer columns keep their exact units and scale; other types are
// parsed from their text, the message showing it trimmed.
Decimal Field::AsDecimal() const
{
    if (IsNull())
        return {};
    const unsigned char *p = m_q->currentRow() + m_offset;
    switch (m_type) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        return Decimal(rawInteger(p), m_scale);
    case SQL_FLOAT:
        return Decimal::fromDouble(readAt<float>(p), 6);
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return Decimal::fromDouble(readAt<double>(p), 6);
    default: {
        QString t = AsString();
        auto v = Decimal::parse(t);
        if (!v)
            conversionError(t.trimmed(), "číslo");
        return *v;
    }
    }
}

// Types other than FLOAT and DOUBLE pass through AsDecimal, so a text or a scaled integer is made
// exact first and only then turned into double.
double Field::AsFloat() const
{
    if (IsNull())
        return 0;
    const unsigned char *p = m_q->currentRow() + m_offset;
    switch (m_type) {
    case SQL_FLOAT:
        return readAt<float>(p);
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return readAt<double>(p);
    default:
        return AsDecimal().toDouble();
    }
}

QDate Field::AsDate() const
{
    return AsDateTime().date();
}

// DATE gets midnight as its time. Other types are parsed from text, the part before the first
// space by the short date format and the rest by the long time format; a TIME column's text holds
// no date, which is why Value reads TIME columns directly.
QDateTime Field::AsDateTime() const
{
    if (IsNull())
        return {};
    const unsigned char *p = m_q->currentRow() + m_offset;
    switch (m_type) {
    case SQL_TYPE_DATE:
        return QDateTime(toQDate(readAt<ISC_DATE>(p)), QTime(0, 0));
    case SQL_TIMESTAMP: {
        auto ts = readAt<ISC_TIMESTAMP>(p);
        return QDateTime(toQDate(ts.timestamp_date), toQTime(ts.timestamp_time));
    }
    default: {
        QString t = AsString().trimmed();
        QDate date = QDate::fromString(t.section(u' ', 0, 0), kv::formats().shortDateFormat);
        if (!date.isValid())
            conversionError(t, "datum");
        QTime time = t.contains(u' ') ? QTime::fromString(t.section(u' ', 1), kv::formats().longTimeFormat) : QTime(0, 0);
        return QDateTime(date, time.isValid() ? time : QTime(0, 0));
    }
    }
}

// Unlike AsString, the bytes come undecoded and a CHAR keeps its padding to the declared length.
QByteArray Field::AsBytes() const
{
    const unsigned char *row = m_q->currentRow();
    if (readAt<short>(row + m_nullOffset))
        return {};
    const unsigned char *p = row + m_offset;
    switch (m_type) {
    case SQL_VARYING:
        return QByteArray(reinterpret_cast<const char *>(p + 2), readAt<unsigned short>(p));
    case SQL_TEXT:
        return QByteArray(reinterpret_cast<const char *>(p), m_length);
    case SQL_BLOB: {
        Transaction *tr = m_q->TransactionObj();
        // The blob is read by its id in the query's transaction; with none, or after it ended, the
        // content can no longer be read.
        if (!tr || !tr->Active())
            throw DbError(QStringLiteral("Obsah pole %1 už nelze přečíst: transakce skončila.").arg(m_name));
        return fb::call([&] { return readBlob(m_q->DatabaseObj()->attachment(), tr->handle(), readAt<ISC_QUAD>(p)); });
    }
    default:
        // Other types give their text encoded to WIN1250; toWin1250 throws a DbError for a
        // character that set lacks.
        return toWin1250(AsString());
    }
}

QVariant Field::Value() const
{
    if (IsNull())
        return {};
    // The kind was chosen from the column type in Query::describeFields; TextBlob, String and
    // Unknown fall to the default and read as text.
    switch (m_kind) {
    case FieldKind::Integer:
        return AsInteger();
    case FieldKind::Number:
        return QVariant::fromValue(AsDecimal());
    case FieldKind::Float:
        return AsFloat();
    case FieldKind::Date:
        return AsDate();
    case FieldKind::Time:
        return toQTime(readAt<ISC_TIME>(m_q->currentRow() + m_offset));
    case FieldKind::DateTime:
        return AsDateTime();
    case FieldKind::Blob:
        return AsBytes();
    case FieldKind::Boolean:
        return AsInteger() != 0;
    default:
        return AsString();
    }
}

} // namespace db
