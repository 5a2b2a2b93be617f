#pragma once
// The cumulative update, as the update window runs it each time it is shown: every block of
// the update script that the history table does not know yet is applied and recorded, and the
// sections of the update package's INI file are copied into the program's INI file
// (kv::IniFile::CopySections). The files are neither moved nor deleted: the next run finds the
// same blocks recorded and skips them, and copies the INI sections again.
//
// Applying a block: its statements (SplitUpdateStatements) run one by one on the program's
// transaction, each sent as it stands (no parameters: a ":var" of a procedure body is the
// database's), and the transaction is committed after each; a statement that is empty or blank
// is not sent (the text after a block's last COMMIT is usually nothing). The first statement
// that fails, or whose commit fails (its work rolled back), ends its block: the failure is
// reported (a message box or the log, by the program) with the block's number, which of its
// statements failed and the statement, above the database's reason; the block is not recorded,
// so the next showing tries it again, and the later blocks still run. A block whose statements
// all succeeded is recorded in the history table with bound values (its number, description
// and the day's date, each cut to its column with a note in the log); a record that cannot be
// written is reported, for the block will be applied again next time.
//
// A termination signal (kv::StopRequested) ends the run between two statements, after the
// last one's commit: the block it was in is not recorded, the INI sections are not copied and
// nothing more is shown. So does a connection that is gone.
#include <QString>
#include <QStringList>

#include <functional>

namespace db {
class Database;
class Transaction;
} // namespace db

// What each program gives its update window.
struct UpdateSettings {
    QString Folder;         // where the package folder and the program's INI file are found
    QString ScriptFile;     // the script, relative to Folder ("internet/updates.sql")
    QString IniUpdateFile;  // the package's INI file ("internet/updates.ini")
    QString ProgramIniFile; // the program's INI file ("kvora.ini")
    QString HistoryTable;   // "s_updates" or "dn_updates"
    QString Caption;        // the window's caption
    QString RestartMessage; // shown after a run that found either file
    db::Database *Database = nullptr;
    db::Transaction *Transaction = nullptr;
    // A failing statement is shown in a message box (the ledger) or written to the log.
    bool ShowStatementErrors = true;
    // Commit with retaining while the transaction is active (the ledger's shared transaction),
    // or a plain commit after every statement.
    bool CommitRetaining = true;
    // The fixed texts of the log and the messages; none shows them as written.
    std::function<QString(const QString &)> Translate;

    QString T(const QString &text) const { return Translate ? Translate(text) : text; }
};

// Where a run reports as it goes; the window shows it.
class UpdateOutput {
public:
    virtual ~UpdateOutput() = default;
    virtual void Log(const QString &line) = 0;
    // How far the script is, and how far the block being applied, in percent.
    virtual void Progress(int script, int block) = 0;
};

// Runs the update once. Messages go through the dialog seam (platform/ui/Dialogs.h).
// A script or INI file that cannot be read, and an INI file that cannot be written, end the run
// with InOutError or kv::IniError; what was logged and applied so far stays.
void RunUpdate(const UpdateSettings &settings, UpdateOutput &output);
