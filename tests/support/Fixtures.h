#pragma once
// Fixtures shared by the test programs: fresh databases copied from the template built from
// schema/, and temporary program folders.
#include "platform/db/Database.h"
#include "tests/support/QtPrinters.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace kvtest {

// The template database file built from schema/ for this build.
QString templateDatabase();
// The template built with the demo data: the ledger's demo unit with its documents and
// invoices, and the front-end's demo application (schema/demo/).
QString demoTemplateDatabase();

// A fresh copy of a template database (the delivered one unless told otherwise) in a temporary
// folder of its own, removed afterwards.
class TempDatabase {
public:
    explicit TempDatabase(const QString &templatePath = templateDatabase());
    QString path() const { return m_path; }
    QString dir() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

// An open connection (SYSDBA, WIN1250, dialect 3, embedded engine for a plain path) with one
// transaction set as its default.
std::unique_ptr<db::Database> connect(const QString &path);

// Runs a statement on its own transaction and commits it.
void exec(db::Database &database, const QString &sql);

// Another user's edit lock of an invoice as the ledger holds it: the lock row committed, then
// claimed by a transaction that stays open until the returned object goes (ending the claim
// leaves the row, as a program that ended without releasing its lock does).
std::unique_ptr<db::Transaction> holdInvoiceLock(db::Database &database, int invoiceId);

// Turns the database into one made before the optional metadata columns existed: drops
// des_lim, exe_sav, exe_wng_gid, vie_wng_gid, col_lck and app_fnt (their rows stay).
void dropOptionalMetadataColumns(db::Database &database);

// The first column of the first row of a query as text (empty when there is no row).
QString scalar(db::Database &database, const QString &sql);
// The first column of every row of a query as texts.
QStringList column(db::Database &database, const QString &sql);

// The Firebird server on 127.0.0.1 (started by scripts/firebird-server.sh): its SYSDBA password,
// empty when no server is installed here.
QString serverPassword();

// A fresh copy of a template database (the delivered one unless told otherwise) that the server
// may open: DATA/KVORA.FDB in a folder of its own that belongs to the server's user. name() is
// "localhost:" + its path.
class ServerDatabase {
public:
    explicit ServerDatabase(const QString &templatePath = templateDatabase());
    ~ServerDatabase();
    QString path() const { return m_path; }
    QString dir() const { return m_dir; }
    QString name() const { return QStringLiteral("localhost:") + m_path; }

private:
    QString m_dir, m_path;
};

// An open connection through the server (SYSDBA with the server's password).
std::unique_ptr<db::Database> connectServer(const QString &name);

// A directory nobody may write into below `base`: a read-only folder, or /proc where even root
// (whom permissions do not stop) cannot create files.
QString unwritableDirectory(const QString &base);

// A temporary program folder: DATA/KVORA.FDB (a copy of the template) unless told otherwise,
// and whatever files a case writes into it.
class ProgramFolder {
public:
    explicit ProgramFolder(bool withDatabase = true);
    QString dir() const { return m_dir.path(); }
    QString path(const QString &relative) const; // dir() + "/" + relative
    QString databasePath() const { return path(QStringLiteral("DATA/KVORA.FDB")); }
    void writeFile(const QString &relative, const QByteArray &bytes) const;
    QByteArray readFile(const QString &relative) const;
    bool exists(const QString &relative) const;
    // Replaces DATA/KVORA.FDB by a copy of the demo database (before anything opens it).
    void useDemoDatabase() const;
    // Copies the files delivered into a program folder (dist/: the print templates of
    // "Formuláře/"), as the run command does; false when one cannot be copied.
    bool copyDeliveredFiles() const;

private:
    QTemporaryDir m_dir;
};

} // namespace kvtest
