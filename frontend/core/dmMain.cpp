/*
 * Decides which database a front-end connect goes to and owns the connection objects the shell
 * uses. FrontendConnectTarget chooses the name from temp.db, the DATA folder and the command line.
 * TDM's constructor builds the connection, its transactions and its queries, and hooks
 * IBDBBeforeConnect into every connect, where the name is applied, log.sys is rewritten and the
 * password is set. TDM also installs itself in the global DM and its Q_Lang in the shared
 * translation context, and its destructor undoes both only where they still point at it.
 * EnsureConnected opens on demand and adds the last password problem to a failed connect's error.
 */
#include "dmMain.h"

#include "uDNGlobal.h"
#include "uDNPass.h"

#include "common/uGlot.h"
#include "common/uRoutines.h"
#include "platform/os/ProgramPaths.h"
#include "platform/os/TextFile.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TDM *DM = nullptr;

namespace {

const QString Localhost = QStringLiteral("localhost:");

// A text file as a person writes it: UTF-8, or the Windows code page when it is no valid UTF-8.
QStringList readLines(const QString &path)
{
    // A file that cannot be read is treated as empty text.
    return TextLines(kv::ReadTextFile(path).value_or(QString()));
}

bool exists(const QString &path)
{
    // Only a file counts; a folder of the same name does not.
    return QFileInfo(path).isFile();
}

} // namespace

ConnectTarget FrontendConnectTarget(const QString &programDir, const QStringList &commandLine, bool developerMode,
                                    const QString &databaseFileName)
{
    ConnectTarget target;
    const QString tempDb = kv::resolvePath(programDir, QStringLiteral("temp.db"));
    if (exists(tempDb)) {
        const QStringList lines = readLines(tempDb);
        // Only the first line, trimmed, names the database, while the log gets the whole file
        // followed by that name.
        const QString first = lines.isEmpty() ? QString() : lines.constFirst().trimmed();
        if (!first.isEmpty()) {
            target.DatabaseName = first;
            target.LogLines = lines;
            target.LogLines << first;
            return target;
        }
    }

    const QString named = kv::resolvePath(programDir, QStringLiteral("DATA/") + databaseFileName);
    const QString ledgerFile = kv::resolvePath(programDir, QStringLiteral("DATA/KVORA.FDB"));
    QString file = named;
    if (developerMode) {
        // In developer mode the ledger's file is used only when it exists and the named file does
        // not; otherwise the named path is kept even if it is missing.
        if (!exists(named) && exists(ledgerFile))
            file = ledgerFile;
        target.DatabaseName = file;
    } else {
        if (!exists(file)) {
            // The last three characters of the data file's name are replaced by "GDB", so "X.FDB"
            // becomes "X.GDB".
            const QString gdb = kv::resolvePath(programDir, QStringLiteral("DATA/") + databaseFileName.chopped(std::min<qsizetype>(3, databaseFileName.size())) + QStringLiteral("GDB"));
            // The GDB file is chosen when it exists or when the ledger's file is also missing, so
            // a name is produced even if neither file exists.
            file = exists(gdb) || !exists(ledgerFile) ? gdb : ledgerFile;
        }
        // A name that already contains "localhost:", in any letter case, is not prefixed again.
        if (commandLine.size() <= 1)
            target.DatabaseName = file.contains(Localhost, Qt::CaseInsensitive) ? file : Localhost + file;
        else
            target.DatabaseName = commandLine.at(1);
    }
    target.LogLines << target.DatabaseName;
    return target;
}

TDM::TDM(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("DM"));
    // DM points at the newest instance, and the destructor clears it only if it still points here.
    DM = this;
    IBDB = new db::Database(this);
    IBDB->setObjectName(QStringLiteral("IBDB"));
    IBDB->SetParam(QStringLiteral("user_name"), QStringLiteral("SYSDBA"));
    IBDB->SetParam(QStringLiteral("password"), QString()); // filled by IBDBBeforeConnect
    IBDB->SetParam(QStringLiteral("lc_ctype"), QStringLiteral("WIN1250"));
    IBDB->SetSQLDialect(3);
    // Every open of IBDB first runs IBDBBeforeConnect, so the name and the password are worked out
    // again on each connect.
    IBDB->BeforeConnect = [this](db::Database &d) { IBDBBeforeConnect(d); };
    TR_Pom = new db::Transaction(IBDB, this);
    TR_Pom->setObjectName(QStringLiteral("TR_Pom"));
    IBDB->SetDefaultTransaction(TR_Pom);
    TR_Rady = new db::Transaction(IBDB, this);
    TR_Rady->setObjectName(QStringLiteral("TR_Rady"));
    Q_Lang = new db::Query(IBDB, TR_Pom, this);
    Q_Lang->setObjectName(QStringLiteral("Q_Lang"));
    Q_Pom = new db::Query(IBDB, TR_Pom, this);
    Q_Pom->setObjectName(QStringLiteral("Q_Pom"));
    Q_Pom1 = new db::Query(IBDB, TR_Pom, this);
    Q_Pom1->setObjectName(QStringLiteral("Q_Pom1"));
    SP = new db::StoredProc(IBDB, TR_Pom, this);
    SP->setObjectName(QStringLiteral("SP"));

    TranslateContext &glot = GlotContext();
    glot.Q_Lang = Q_Lang;
    glot.RaiseLookupErrors = true;
    glot.CommitRetaining = true;
    // The front-end looks each text up once a session.
    glot.KeepAnswers = true;
    glot.Answers.clear();
}

TDM::~TDM()
{
    // The translation context is unhooked only while it still uses this module's query, so a
    // context wired to another query is left alone.
    if (GlotContext().Q_Lang == Q_Lang) {
        GlotContext().Q_Lang = nullptr;
        GlotContext().Answers.clear();
    }
    // The queries and transactions go before the connection they run on.
    delete SP;
    delete Q_Pom1;
    delete Q_Pom;
    delete Q_Lang;
    delete TR_Rady;
    // The connection's default transaction is cleared before TR_Pom is deleted, so IBDB keeps no
    // pointer to a deleted transaction.
    IBDB->SetDefaultTransaction(nullptr);
    delete TR_Pom;
    delete IBDB;
    if (DM == this)
        DM = nullptr;
}

void TDM::IBDBBeforeConnect(db::Database &database)
{
    // The translations kept belong to the database they were read from.
    ForgetTranslations();
    const ConnectTarget target = FrontendConnectTarget(ProgramDir(), CommandLine, DeveloperMode, DatabaseFileName);
    database.SetDatabaseName(target.DatabaseName);

    // The log only records where the connect went: a folder where it cannot be written (a
    // program installed read-only) is said once and the connect goes on.
    const QString logPath = ProgramPath(QStringLiteral("log.sys"));
    QFile log(logPath);
    const QByteArray text = (target.LogLines.join(u'\n') + u'\n').toUtf8();
    // A failed open and a short write both count as not logged.
    const bool logged = log.open(QIODevice::WriteOnly | QIODevice::Truncate) && log.write(text) == text.size();
    log.close();
    if (!logged && !m_logNoteShown) {
        m_logNoteShown = true;
        kv::ShowWarning(QStringLiteral("Soubor %1 nelze zapsat; záznam o připojení se nevede, připojení pokračuje.")
                            .arg(QDir::toNativeSeparators(logPath)));
    }

    const dn::PasswordLookup password = dn::LookUpPassword(PassContext());
    // The problem text is kept for EnsureConnected, which adds it to the error only if the open
    // then fails.
    m_passwordProblem = password.Problem;
    database.SetParam(QStringLiteral("password"), password.Password);
}

void TDM::EnsureConnected()
{
    if (IBDB->Connected())
        return;
    try {
        IBDB->Open();
    } catch (const db::DbError &e) {
        // Only a refused connect makes a missing password file worth a word.
        if (m_passwordProblem.isEmpty())
            throw;
        // The rethrown error keeps the SQL and GDS codes; only its message gains one line.
        throw db::DbError(e.Message() + u'\n' + m_passwordProblem, e.SqlCode(), e.GdsCode());
    }
}
