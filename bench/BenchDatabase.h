#pragma once
// The database of a benchmark: a copy of a template built from schema/ (the delivered one unless
// told), with the statements that fill it run and committed one by one.
#include "platform/db/Database.h"

#include <benchmark/benchmark.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <climits>
#include <functional>

// Returns 0 when the database was built, 1 when the template could not be copied; a statement
// that fails raises its database error.
inline int buildBenchDatabase(const QString &path, const QStringList &statements,
                              const QString &templatePath = QStringLiteral(KV_TEMPLATE_DB))
{
    if (!QFile::copy(templatePath, path))
        return 1;
    QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    db::Database database;
    database.SetDatabaseName(path);
    database.SetParam(QStringLiteral("user_name"), QStringLiteral("SYSDBA"));
    database.SetParam(QStringLiteral("lc_ctype"), QStringLiteral("WIN1250"));
    database.Open();
    db::Transaction tr(&database);
    db::Query q(&database, &tr);
    for (const QString &sql : statements) {
        q.SetSQL(sql);
        q.ExecSQL();
        tr.Commit();
    }
    database.Close();
    return 0;
}

// The database at path, built by build. Building a book of a million rows takes minutes: with
// KV_BENCH_BOOKS=<folder> it is built once into that folder, named by stem and by what it was
// built from (the template file and recipe, e.g. its statements), and every run works on a copy.
// Returns 0 when the database is in place.
inline int provideBenchDatabase(const QString &path, const QString &stem, const QString &templatePath,
                                const QByteArray &recipe, const std::function<int(const QString &path)> &build)
{
    const QString kept = qEnvironmentVariable("KV_BENCH_BOOKS");
    if (kept.isEmpty())
        return build(path);
    QFile from(templatePath);
    if (!from.open(QIODevice::ReadOnly))
        return 1;
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(&from);
    hash.addData(recipe);
    const QString name = QDir(kept).filePath(stem + QLatin1Char('-') + QString::fromLatin1(hash.result().toHex().left(12)) + QStringLiteral(".FDB"));
    if (!QFile::exists(name)) {
        QDir().mkpath(kept);
        const QString building = name + QStringLiteral(".part");
        QFile::remove(building);
        if (build(building) != 0 || !QFile::rename(building, name))
            return 1;
    }
    if (!QFile::copy(name, path))
        return 1;
    QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return 0;
}

// The bare fetch of an open query: every field of each row, up to limit rows, read as text; the
// query is closed after. Returns the rows read.
inline int readAllAsText(db::Query &q, int limit = INT_MAX)
{
    qsizetype chars = 0;
    int rows = 0;
    const int n = q.FieldCount();
    while (!q.Eof() && rows < limit) {
        for (int i = 0; i < n; ++i)
            chars += q.Fields(i).AsString().size();
        ++rows;
        q.Next();
    }
    q.Close();
    benchmark::DoNotOptimize(chars);
    return rows;
}

// A field of this process image's /proc/self/status in kilobytes ("VmHWM", the peak resident
// memory; getrusage would give the peak of the parent that started it); -1 when it cannot be read.
inline long statusKilobytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLong();
    return -1;
}
