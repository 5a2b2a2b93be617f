// Helpers the classes of the database layer share.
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

namespace db::internal {

IProvider *dispatcher()
{
    static IProvider *p = fb::master()->getDispatcher();
    return p;
}

// Registration lists of the components: each entry once.

QString notConnected()
{
    return QStringLiteral("Databáze není připojena.");
}

// Days from the Firebird epoch (17.11.1858) to a Julian day number and back.
constexpr qint64 kEpochJulianDay = 2400001;

QDate toQDate(ISC_DATE d)
{
    return QDate::fromJulianDay(qint64(d) + kEpochJulianDay);
}

ISC_DATE fromQDate(const QDate &d)
{
    return ISC_DATE(d.toJulianDay() - kEpochJulianDay);
}

QTime toQTime(ISC_TIME t)
{
    return QTime::fromMSecsSinceStartOfDay(int(t / 10));
}

ISC_TIME fromQTime(const QTime &t)
{
    return ISC_TIME(t.msecsSinceStartOfDay()) * 10;
}

// The statement text with its named parameters (":name") and question marks replaced by '?',
// and the names in order of appearance (an empty name for '?'). Strings, quoted names and
// comments are left alone; PSQL bodies keep their variables.
QString extractParams(const QString &sql, std::vector<QString> &names)
{
    names.clear();
    const QString head = sql.trimmed().left(32).toUpper().simplified();
    if (head.startsWith(QLatin1String("EXECUTE BLOCK")) || head.startsWith(QLatin1String("CREATE "))
        || head.startsWith(QLatin1String("ALTER ")) || head.startsWith(QLatin1String("RECREATE ")))
        return sql;

    QString out;
    out.reserve(sql.size());
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            qsizetype j = i + 1;
            while (j < n) {
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            out += QStringView(sql).mid(i, std::min(j, n - 1) - i + 1);
            i = j;
            continue;
        }
        if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            qsizetype j = sql.indexOf(u'\n', i);
            if (j < 0)
                j = n - 1;
            out += QStringView(sql).mid(i, j - i + 1);
            i = j;
            continue;
        }
        if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            qsizetype j = sql.indexOf(QLatin1String("*/"), i + 2);
            j = j < 0 ? n - 1 : j + 1;
            out += QStringView(sql).mid(i, j - i + 1);
            i = j;
            continue;
        }
        if (c == u'?') {
            names.emplace_back();
            out += u'?';
            continue;
        }
        if (c == u':' && i + 1 < n && (sql[i + 1].isLetter() || sql[i + 1] == u'_')) {
            qsizetype j = i + 1;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == u'_' || sql[j] == u'$'))
                ++j;
            names.push_back(sql.mid(i + 1, j - i - 1));
            out += u'?';
            i = j - 1;
            continue;
        }
        out += c;
    }
    return out;
}

QString withDecimalMark(QString text)
{
    text.replace(u'.', kv::formats().decimalSeparator);
    return text;
}

QString floatText(double v)
{
    return withDecimalMark(QString::number(v, 'g', 15));
}

QString dateText(const QDate &d)
{
    return d.toString(kv::formats().shortDateFormat);
}

QString dateTimeText(const QDateTime &dt)
{
    if (dt.time() == QTime(0, 0))
        return dateText(dt.date());
    return dateText(dt.date()) + u' ' + dt.time().toString(kv::formats().longTimeFormat);
}

[[noreturn]] void conversionError(const QString &text, const char *what)
{
    throw DbError(QStringLiteral("'%1' není %2.").arg(text, QString::fromUtf8(what)));
}

void writeBlob(IAttachment *att, ITransaction *tra, const QByteArray &bytes, ISC_QUAD *id)
{
    ThrowStatusWrapper &st = fb::status();
    IBlob *blob = att->createBlob(&st, tra, id, 0, nullptr);
    try {
        constexpr qsizetype kSegment = 32000;
        for (qsizetype pos = 0; pos < bytes.size(); pos += kSegment) {
            qsizetype len = std::min(kSegment, bytes.size() - pos);
            blob->putSegment(&st, unsigned(len), bytes.constData() + pos);
        }
        blob->close(&st);
    } catch (...) {
        try {
            blob->cancel(&st);
        } catch (...) {
            fb::status().clearException();
        }
        throw;
    }
}

QByteArray readBlob(IAttachment *att, ITransaction *tra, ISC_QUAD id)
{
    ThrowStatusWrapper &st = fb::status();
    QByteArray out;
    IBlob *blob = att->openBlob(&st, tra, &id, 0, nullptr);
    try {
        char buffer[32768];
        for (;;) {
            unsigned got = 0;
            int rc = blob->getSegment(&st, sizeof buffer, buffer, &got);
            if (rc == IStatus::RESULT_OK || rc == IStatus::RESULT_SEGMENT)
                out.append(buffer, got);
            else
                break;
        }
        blob->close(&st);
    } catch (...) {
        try {
            blob->cancel(&st);
        } catch (...) {
            fb::status().clearException();
        }
        throw;
    }
    return out;
}

} // namespace db::internal
