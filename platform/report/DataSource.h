#pragma once
// What a template prints: the rows of a query (read once, so a preview can be drawn again and
// again), named values the caller adds (a company name, a period), and the formatters that
// turn a value into text ("{dok_sum:money}"). Besides the built-in formats a caller registers
// its own by name, for example the amount in words.
#include "platform/db/Decimal.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace db {
class Query;
}

namespace report {

// One value: its text as the database layer reads it ("1234,5", "05.03.2024"), and, where the
// value is a number or a date, that number or date.
struct Value {
    QString text;
    bool null = true;
    std::optional<db::Decimal> number;
    std::optional<QDate> date;

    static Value fromText(const QString &text);
    static Value fromNumber(const db::Decimal &number);
    static Value fromDate(const QDate &date);

    // The number of the value: its number, else its text read as a number ("1 234,50" too).
    std::optional<db::Decimal> asNumber() const;
    // The date of the value: its date, else its text read as a date ("dd.MM.yyyy").
    std::optional<QDate> asDate() const;
};

// A formatter: the value and the text after the format's name ("{x:name:argument}").
using Formatter = std::function<QString(const Value &value, const QString &argument)>;

// Registers a formatter under a name (ignoring letter case) for every print of the program; it
// takes the place of a built-in format or an earlier formatter of the same name.
void registerFormatter(const QString &name, Formatter formatter);
void unregisterFormatter(const QString &name);

// The built-in formats (ignoring letter case): "" (the text as read), "money" (two decimals,
// digits grouped, the currency text: "1 234,50 Kč"), "number" (argument: decimals, default 2,
// digits grouped), "int" (rounded to a whole number), "date" (argument: a date pattern,
// default "dd.MM.yyyy"). A null value gives an empty text in every format;
// a value that is no number (no date) for a number (date) format keeps its text.
// Registered formatters come first. Empty when the format is unknown.
std::optional<QString> formatValue(const Value &value, const QString &format, const QString &argument = {});

class DataSource {
public:
    DataSource() = default;
    // Reads every row of an open query from its first row on, then puts the query back on its
    // first row. A DbError when a row cannot be read.
    explicit DataSource(db::Query &query);

    // Replaces the rows by those of an open query (as the constructor does).
    void readQuery(db::Query &query);
    // Rows given directly.
    void setColumns(const QStringList &names);
    void addRow(const QList<Value> &values);

    // A named value that is not a field of the rows; it wins over a field of the same name.
    void setValue(const QString &name, const Value &value);
    void setValue(const QString &name, const QString &text) { setValue(name, Value::fromText(text)); }

    int rowCount() const { return int(m_rows.size()); }
    const QStringList &columns() const { return m_columns; }

    // The value of a name (ignoring letter case) in a row: a named value, else a field of that
    // row (row -1 or past the end: an empty value). Nothing when the name is neither.
    std::optional<Value> value(const QString &name, int row) const;
    // The total of a field over all rows (null values count as 0); nothing for an unknown field.
    std::optional<Value> sum(const QString &name) const;

private:
    int columnIndex(const QString &name) const;
    QStringList m_columns;
    QHash<QString, int> m_columnIndex; // lower-case name -> column
    QList<QList<Value>> m_rows;
    QHash<QString, Value> m_values;    // lower-case name -> value
};

} // namespace report
