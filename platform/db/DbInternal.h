#pragma once
// Helpers the classes of the database layer share; not for the layer's users.
#include <firebird/Interface.h>
#include <ibase.h>

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <algorithm>
#include <vector>

namespace db::internal {

Firebird::IProvider *dispatcher();

// Registration lists of the components: each entry once.
template <typename T>
void addOnce(std::vector<T *> &list, T *item)
{
    if (std::find(list.begin(), list.end(), item) == list.end())
        list.push_back(item);
}

template <typename T>
void removeAll(std::vector<T *> &list, T *item)
{
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

QString notConnected();

// Firebird's dates and times and Qt's.
QDate toQDate(ISC_DATE d);
ISC_DATE fromQDate(const QDate &d);
QTime toQTime(ISC_TIME t);
ISC_TIME fromQTime(const QTime &t);

// The statement text with its named parameters (":name") and question marks replaced by '?',
// and the names in order of appearance (an empty name for '?'). Strings, quoted names and
// comments are left alone; PSQL bodies keep their variables.
QString extractParams(const QString &sql, std::vector<QString> &names);

// Values as text in the formats of the programs.
QString withDecimalMark(QString text);
QString floatText(double v);
QString dateText(const QDate &d);
QString dateTimeText(const QDateTime &dt);

// A DbError "'<text>' není <what>."
[[noreturn]] void conversionError(const QString &text, const char *what);

// Blob contents written into a new blob (its id in *id) and read back.
void writeBlob(Firebird::IAttachment *att, Firebird::ITransaction *tra, const QByteArray &bytes, ISC_QUAD *id);
QByteArray readBlob(Firebird::IAttachment *att, Firebird::ITransaction *tra, ISC_QUAD id);

} // namespace db::internal
