// The parameters of queries and stored procedures of the database layer (Database.h).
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

// A Null parameter is sent with its null flag set and no value (Query::buildInput).
void Param::Clear()
{
    m_kind = Kind::Null;
    m_value = QVariant();
}

void Param::SetString(const QString &value)
{
    m_kind = Kind::String;
    m_value = value;
}

void Param::SetInteger(qint64 value)
{
    m_kind = Kind::Integer;
    m_value = value;
}

void Param::SetFloat(double value)
{
    m_kind = Kind::Float;
    m_value = value;
}

void Param::SetDecimal(const Decimal &value)
{
    m_kind = Kind::Decimal;
    m_value = QVariant::fromValue(value);
}

// An invalid date is kept as NULL, not as a date.
void Param::SetDate(const QDate &value)
{
    if (!value.isValid()) {
        Clear();
        return;
    }
    m_kind = Kind::Date;
    m_value = value;
}

void Param::SetDateTime(const QDateTime &value)
{
    if (!value.isValid()) {
        Clear();
        return;
    }
    m_kind = Kind::DateTime;
    m_value = value;
}

void Param::SetBlob(const QByteArray &bytes)
{
    m_kind = Kind::Blob;
    m_value = bytes;
}

// The text is encoded to WIN1250 here, so a character that set lacks throws a DbError when the
// value is set, not when the query runs.
void Param::SetTextBlob(const QString &text)
{
    SetBlob(toWin1250(text));
}

// Null or invalid variants clear the parameter. The listed integer types become Integer, bool
// becomes 1 or 0, and a QByteArray becomes a blob of raw bytes; anything else goes as its text.
void Param::SetValue(const QVariant &value)
{
    if (!value.isValid() || value.isNull()) {
        Clear();
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::Long:
        SetInteger(value.toLongLong());
        break;
    case QMetaType::Bool:
        SetInteger(value.toBool() ? 1 : 0);
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        SetFloat(value.toDouble());
        break;
    case QMetaType::QDate:
        SetDate(value.toDate());
        break;
    case QMetaType::QDateTime:
        SetDateTime(value.toDateTime());
        break;
    case QMetaType::QByteArray:
        SetBlob(value.toByteArray());
        break;
    default:
        // Only a variant holding exactly a Decimal is taken as one; QString, QTime and the other
        // types go through toString.
        if (value.canConvert<Decimal>() && value.metaType() == QMetaType::fromType<Decimal>())
            SetDecimal(value.value<Decimal>());
        else
            SetString(value.toString());
    }
}

// Integer and String come from QVariant::toString; a blob is decoded from WIN1250.
QString Param::AsString() const
{
    switch (m_kind) {
    case Kind::Null:
        return {};
    case Kind::Decimal:
        return m_value.value<Decimal>().toString(kv::formats().decimalSeparator);
    case Kind::Float:
        return floatText(m_value.toDouble());
    case Kind::Date:
        return dateText(m_value.toDate());
    case Kind::DateTime:
        return dateTimeText(m_value.toDateTime());
    case Kind::Blob:
        return fromWin1250(m_value.toByteArray());
    default:
        return m_value.toString();
    }
}

// Null gives 0. Float, Date and the other kinds are parsed from their trimmed text, and a failure
// is reported through conversionError.
qint64 Param::AsInteger() const
{
    switch (m_kind) {
    case Kind::Null:
        return 0;
    case Kind::Integer:
        return m_value.toLongLong();
    case Kind::Decimal:
        return m_value.value<Decimal>().toInt();
    default: {
        bool ok = false;
        qint64 v = AsString().trimmed().toLongLong(&ok);
        if (!ok)
            conversionError(AsString(), "celé číslo");
        return v;
    }
    }
}

// Null gives a default Decimal; Integer is exact through fromInt; Float and the rest go through
// their text and Decimal::parse.
Decimal Param::AsDecimal() const
{
    switch (m_kind) {
    case Kind::Null:
        return {};
    case Kind::Integer:
        return Decimal::fromInt(m_value.toLongLong());
    case Kind::Decimal:
        return m_value.value<Decimal>();
    default: {
        auto v = Decimal::parse(AsString());
        if (!v)
            conversionError(AsString(), "číslo");
        return *v;
    }
    }
}

} // namespace db
