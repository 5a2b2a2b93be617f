#pragma once
// The data module of the front-end: the one connection to the shared database, its default
// transaction and the shell's scratch queries. Created third at start (instance DM) and alive
// until the program ends; the shell's windows use its components directly.
//
// The connection is opened by the login before its first query (EnsureConnected) and closed by
// logoff and exit. Commits are explicit. Every connect runs IBDBBeforeConnect, which picks the
// database name (FrontendConnectTarget), writes it to "log.sys" and takes the password from the
// password file.
#include "platform/db/Database.h"

#include <QObject>
#include <QString>
#include <QStringList>

// Where a connect goes and what it logs.
struct ConnectTarget {
    QString DatabaseName;
    QStringList LogLines; // the lines of "log.sys": temp.db's lines, then the name used
};

// The database of a connect, from the program folder, the command line (argument 0 is the
// program), the developer mode and the data file's name (DatabaseFileName):
// - "temp.db" in the program folder whose first line is not blank: that line is the name, and
//   nothing else is tried. An empty temp.db, or one whose first line is blank, counts as absent.
// - Otherwise the file "DATA/<file>"; when it does not exist the same name ending in "GDB"; when
//   neither exists, the ledger's "DATA/KVORA.FDB", so both programs open one database from one
//   folder. Every name is resolved ignoring letter case.
//   - without arguments: "localhost:" + that file (through the server on this PC);
//   - in developer mode: that file as a local path (embedded engine), "DATA/<file>" first and
//     the ledger's file when it is missing;
//   - otherwise argument 1 is the whole connection string.
ConnectTarget FrontendConnectTarget(const QString &programDir, const QStringList &commandLine, bool developerMode,
                                    const QString &databaseFileName);

class TDM : public QObject {
    Q_OBJECT
public:
    explicit TDM(QObject *parent = nullptr);
    ~TDM() override;

    db::Database *IBDB;       // SYSDBA, WIN1250, dialect 3; not connected at start
    db::Transaction *TR_Pom;  // the default transaction of IBDB
    db::Transaction *TR_Rady; // no statement runs on it
    db::Query *Q_Lang;        // the vocabulary query of Translate
    db::Query *Q_Pom;         // the shell's scratch query
    db::Query *Q_Pom1;        // pick lists of the report parameter dialog
    db::StoredProc *SP;       // key procedures of the sub-detail window

    // Runs before every connect: the database name of FrontendConnectTarget for ProgramDir,
    // CommandLine, DeveloperMode and DatabaseFileName, "log.sys" in the program folder replaced by
    // its lines (a folder where it cannot be written is said once per run, as a warning, and the
    // connect goes on), and "password=" from the password file (dn::LookUpPassword: nothing is
    // said about the file here).
    void IBDBBeforeConnect(db::Database &database);

    // Connects IBDB unless it is connected: the first query of a login runs after this. A failed
    // connect raises the database's error; when the password file could not be read, the error
    // names the file and what to do beneath the database's text.
    void EnsureConnected();

private:
    bool m_logNoteShown = false;
    QString m_passwordProblem; // of the last connect's password look-up
};

extern TDM *DM;
