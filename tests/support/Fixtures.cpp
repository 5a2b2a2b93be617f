/*
 * Provides the shared test fixtures: copies of template Firebird databases in temporary folders,
 * SYSDBA connections to them, small SQL helpers, and program folders laid out with a DATA
 * subfolder. copyTemplate is the common step behind TempDatabase, ServerDatabase and
 * ProgramFolder. Each exec, scalar and column call runs in its own transaction and commits it, so
 * other connections see its effect once it returns. ServerDatabase and connectServer reach the
 * database through the Firebird server, which needs the files handed to its user and the password
 * read by serverPassword.
 */
#include "Fixtures.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

namespace kvtest {

QString templateDatabase()
{
    return QStringLiteral(KV_TEMPLATE_DB);
}

QString demoTemplateDatabase()
{
    return QStringLiteral(KV_DEMO_TEMPLATE_DB);
}

static void copyTemplate(const QString &target, const QString &source = templateDatabase())
{
    QDir().mkpath(QFileInfo(target).absolutePath());
    // QFile::copy will not overwrite an existing file, so any earlier copy is removed first.
    QFile::remove(target);
    if (!QFile::copy(source, target))
        throw std::runtime_error(("cannot copy the template database " + source + " to " + target).toStdString());
    // Whatever the template's own permissions are, the copy ends up readable and writable by its
    // owner and group.
    QFile(target).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                 | QFileDevice::WriteGroup);
}

TempDatabase::TempDatabase(const QString &templatePath)
{
    m_path = m_dir.filePath(QStringLiteral("KVORA.FDB"));
    copyTemplate(m_path, templatePath);
}

std::unique_ptr<db::Database> connect(const QString &path)
{
    auto database = std::make_unique<db::Database>();
    database->SetDatabaseName(path);
    database->SetParam(QStringLiteral("user_name"), QStringLiteral("SYSDBA"));
    database->SetParam(QStringLiteral("lc_ctype"), QStringLiteral("WIN1250"));
    database->Open();
    // Owned by the database through Qt's parent chain.
    new db::Transaction(database.get(), database.get());
    return database;
}

void exec(db::Database &database, const QString &sql)
{
    db::Transaction tr(&database);
    db::Query q(&database, &tr);
    q.SetSQL(sql);
    q.ExecSQL();
    tr.Commit();
}

std::unique_ptr<db::Transaction> holdInvoiceLock(db::Database &database, int invoiceId)
{
    // The row is committed first, so the open transaction's no-op update below takes a write lock
    // on an existing row. The lock lasts as long as the returned transaction stays uncommitted.
    exec(database, QStringLiteral("insert into s_cache (cac_tab, cac_tgi) values ('t_faktury', %1)").arg(invoiceId));
    auto claim = std::make_unique<db::Transaction>(&database);
    db::Query q(&database, claim.get());
    q.SetSQL(QStringLiteral("update s_cache set cac_att = cac_att where cac_tab = 't_faktury' and cac_tgi = %1").arg(invoiceId));
    q.ExecSQL();
    return claim;
}

void dropOptionalMetadataColumns(db::Database &database)
{
    // Each drop runs and commits on its own, in the order listed.
    for (const char *drop : {"alter table dn_design drop des_lim", "alter table dn_extern drop exe_sav",
                             "alter table dn_extern drop exe_wng_gid", "alter table dn_views drop vie_wng_gid",
                             "alter table dn_columns drop col_lck", "alter table dn_app drop app_fnt"})
        exec(database, QString::fromLatin1(drop));
}

QString scalar(db::Database &database, const QString &sql)
{
    db::Transaction tr(&database);
    db::Query q(&database, &tr);
    q.SetSQL(sql);
    q.Open();
    // Reads only the first column of the first row, and gives an empty text when the query returns
    // no rows.
    QString value = q.Eof() ? QString() : q.Fields(0).AsString();
    q.Close();
    tr.Commit();
    return value;
}

QStringList column(db::Database &database, const QString &sql)
{
    db::Transaction tr(&database);
    db::Query q(&database, &tr);
    q.SetSQL(sql);
    q.Open();
    QStringList values;
    // Collects the first column of every row, in the query's order.
    for (; !q.Eof(); q.Next())
        values << q.Fields(0).AsString();
    q.Close();
    tr.Commit();
    return values;
}

QString serverPassword()
{
    QFile file(QStringLiteral("/etc/firebird/3.0/SYSDBA.password"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Gives an empty text when the file cannot be read or has no ISC_PASSWORD line.
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith("ISC_PASSWORD=")) {
            // The 13 characters skipped are "ISC_PASSWORD=". For example, ISC_PASSWORD="abc" gives
            // abc after the quotes are stripped.
            QByteArray value = line.mid(13).trimmed();
            // The size check keeps a lone quote character from being treated as a quoted value.
            if (value.startsWith('"') && value.endsWith('"') && value.size() >= 2)
                value = value.mid(1, value.size() - 2);
            return QString::fromUtf8(value);
        }
    }
    return {};
}

namespace {

// Gives a file or folder to the server's user, so the server process can open it.
void giveToServer(const QString &path)
{
    // Does nothing when there is no firebird user, and a failed chown is ignored.
    if (const passwd *pw = ::getpwnam("firebird"))
        [[maybe_unused]] int rc = ::chown(QFile::encodeName(path).constData(), pw->pw_uid, pw->pw_gid);
}

} // namespace

ServerDatabase::ServerDatabase(const QString &templatePath)
{
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/kvora-server-XXXXXX"));
    // The folder must outlive the local QTemporaryDir; the destructor removes it instead.
    dir.setAutoRemove(false);
    m_dir = dir.path();
    m_path = m_dir + QStringLiteral("/DATA/KVORA.FDB");
    copyTemplate(m_path, templatePath);
    // The server needs the folder, DATA and the file itself, so all three are given to its user.
    giveToServer(m_dir);
    giveToServer(m_dir + QStringLiteral("/DATA"));
    giveToServer(m_path);
}

ServerDatabase::~ServerDatabase()
{
    QDir(m_dir).removeRecursively();
}

std::unique_ptr<db::Database> connectServer(const QString &name)
{
    auto database = std::make_unique<db::Database>();
    database->SetDatabaseName(name);
    database->SetParam(QStringLiteral("user_name"), QStringLiteral("SYSDBA"));
    database->SetParam(QStringLiteral("password"), serverPassword());
    database->Open();
    new db::Transaction(database.get(), database.get());
    return database;
}

ProgramFolder::ProgramFolder(bool withDatabase)
{
    // DATA is always made, but the database is copied only when withDatabase is true.
    QDir(m_dir.path()).mkpath(QStringLiteral("DATA"));
    if (withDatabase)
        copyTemplate(databasePath());
}

QString ProgramFolder::path(const QString &relative) const
{
    // Joins the parts with a slash and does not normalise them, so relative may name files in
    // subfolders.
    return m_dir.path() + u'/' + relative;
}

void ProgramFolder::writeFile(const QString &relative, const QByteArray &bytes) const
{
    QString p = path(relative);
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw std::runtime_error(("cannot write " + p).toStdString());
}

QByteArray ProgramFolder::readFile(const QString &relative) const
{
    QFile f(path(relative));
    // A missing file reads as empty, the same as an empty file.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

bool ProgramFolder::exists(const QString &relative) const
{
    return QFileInfo::exists(path(relative));
}

void ProgramFolder::useDemoDatabase() const
{
    copyTemplate(databasePath(), demoTemplateDatabase());
}

bool ProgramFolder::copyDeliveredFiles() const
{
    const QDir delivered(QStringLiteral(KV_SOURCE_DIR "/dist"));
    // Each file under dist keeps its relative path in the program folder.
    QDirIterator it(delivered.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = path(delivered.relativeFilePath(source));
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::remove(target);
        // Stops at the first failed copy; files already copied stay in place.
        if (!QFile::copy(source, target))
            return false;
    }
    return true;
}

QString unwritableDirectory(const QString &base)
{
    const QString dir = base + QStringLiteral("/jen-cteni");
    QDir().mkpath(dir);
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QFile probe(dir + QStringLiteral("/zkouska"));
    // If the write still succeeds, the permissions did not stop it, so /proc is returned as the
    // unwritable directory instead.
    if (!probe.open(QIODevice::WriteOnly))
        return dir;
    probe.close();
    probe.remove();
    return QStringLiteral("/proc");
}

} // namespace kvtest
