#include "DataSource.h"

#include "platform/db/Database.h"
#include "platform/os/Formats.h"

namespace report {
namespace {

QHash<QString, Formatter> &registry()
{
    static QHash<QString, Formatter> formatters;
    return formatters;
}

// "-1234567,50" -> "-1 234 567,50" with the given separator.
QString groupDigits(const QString &number, QChar separator)
{
    const bool negative = number.startsWith(u'-');
    QString digits = negative ? number.mid(1) : number;
    const qsizetype mark = digits.indexOf(kv::formats().decimalSeparator);
    QString whole = mark < 0 ? digits : digits.left(mark);
    const QString fraction = mark < 0 ? QString() : digits.mid(mark);
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, separator);
    return (negative ? QStringLiteral("-") : QString()) + whole + fraction;
}

QString fixed(const db::Decimal &number, int decimals)
{
    return groupDigits(number.withScale(decimals).toString(kv::formats().decimalSeparator, true),
                       kv::formats().thousandSeparator);
}

} // namespace

Value Value::fromText(const QString &text)
{
    Value v;
    v.text = text;
    v.null = false;
    return v;
}

Value Value::fromNumber(const db::Decimal &number)
{
    Value v;
    v.text = number.toString(kv::formats().decimalSeparator);
    v.null = false;
    v.number = number;
    return v;
}

Value Value::fromDate(const QDate &date)
{
    Value v;
    v.text = date.toString(kv::formats().shortDateFormat);
    v.null = !date.isValid();
    v.date = date;
    return v;
}

std::optional<db::Decimal> Value::asNumber() const
{
    if (number)
        return number;
    QString t = text;
    t.remove(u' ');
    t.remove(QChar(0x00A0));
    t.remove(kv::formats().thousandSeparator);
    return db::Decimal::parse(t);
}

std::optional<QDate> Value::asDate() const
{
    if (date && date->isValid())
        return date;
    const QDate d = QDate::fromString(text.trimmed().section(u' ', 0, 0), kv::formats().shortDateFormat);
    if (d.isValid())
        return d;
    return std::nullopt;
}

void registerFormatter(const QString &name, Formatter formatter)
{
    registry().insert(name.trimmed().toLower(), std::move(formatter));
}

void unregisterFormatter(const QString &name)
{
    registry().remove(name.trimmed().toLower());
}

std::optional<QString> formatValue(const Value &value, const QString &format, const QString &argument)
{
    const QString name = format.trimmed().toLower();
    if (const auto found = registry().constFind(name); found != registry().constEnd())
        return (*found)(value, argument);
    if (name.isEmpty())
        return value.text;
    const bool money = name == QLatin1String("money");
    const bool number = name == QLatin1String("number");
    const bool integer = name == QLatin1String("int");
    const bool date = name == QLatin1String("date");
    if (!money && !number && !integer && !date)
        return std::nullopt;
    if (value.null)
        return QString();
    if (date) {
        const auto d = value.asDate();
        if (!d)
            return value.text;
        const QString pattern = argument.trimmed().isEmpty() ? kv::formats().shortDateFormat : argument.trimmed();
        return d->toString(pattern);
    }
    const auto n = value.asNumber();
    if (!n)
        return value.text;
    if (integer)
        return QString::number(n->toInt());
    if (money)
        return fixed(*n, 2) + u' ' + kv::formats().currencyText;
    bool ok = false;
    const int decimals = argument.trimmed().toInt(&ok);
    return fixed(*n, ok && decimals >= 0 && decimals <= 9 ? decimals : 2);
}

DataSource::DataSource(db::Query &query)
{
    readQuery(query);
}

void DataSource::readQuery(db::Query &query)
{
    QStringList names;
    const int count = query.FieldCount();
    for (int i = 0; i < count; ++i)
        names.append(query.Fields(i).FieldName());
    QList<QList<Value>> rows;
    query.First();
    while (!query.Eof()) {
        QList<Value> row;
        row.reserve(count);
        for (int i = 0; i < count; ++i) {
            const db::Field &field = query.Fields(i);
            Value v;
            v.null = field.IsNull();
            if (!v.null) {
                switch (field.Kind()) {
                case db::FieldKind::Integer:
                case db::FieldKind::Number:
                case db::FieldKind::Float:
                    v.number = field.AsDecimal();
                    v.text = field.AsString();
                    break;
                case db::FieldKind::Date:
                case db::FieldKind::DateTime:
                    v.date = field.AsDate();
                    v.text = field.AsString();
                    break;
                case db::FieldKind::Blob:
                    break; // binary contents print as nothing
                default:
                    v.text = field.AsString();
                    break;
                }
            }
            row.append(v);
        }
        rows.append(row);
        query.Next();
    }
    query.First();
    setColumns(names);
    m_rows = rows;
}

void DataSource::setColumns(const QStringList &names)
{
    m_columns = names;
    m_columnIndex.clear();
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString key = names[i].trimmed().toLower();
        if (!m_columnIndex.contains(key))
            m_columnIndex.insert(key, int(i)); // the first of two equal names counts
    }
    m_rows.clear();
}

void DataSource::addRow(const QList<Value> &values)
{
    m_rows.append(values);
}

void DataSource::setValue(const QString &name, const Value &value)
{
    m_values.insert(name.trimmed().toLower(), value);
}

int DataSource::columnIndex(const QString &name) const
{
    return m_columnIndex.value(name.trimmed().toLower(), -1);
}

std::optional<Value> DataSource::value(const QString &name, int row) const
{
    if (const auto found = m_values.constFind(name.trimmed().toLower()); found != m_values.constEnd())
        return *found;
    const int column = columnIndex(name);
    if (column < 0)
        return std::nullopt;
    if (row < 0 || row >= m_rows.size() || column >= m_rows[row].size())
        return Value();
    return m_rows[row][column];
}

std::optional<Value> DataSource::sum(const QString &name) const
{
    const int column = columnIndex(name);
    if (column < 0)
        return std::nullopt;
    db::Decimal total;
    for (const QList<Value> &row : m_rows)
        if (column < row.size() && !row[column].null)
            if (const auto n = row[column].asNumber())
                total = total + *n;
    return Value::fromNumber(total);
}

} // namespace report
