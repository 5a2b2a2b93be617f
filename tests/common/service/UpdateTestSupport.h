#pragma once
// What the update tests of both programs share: settings as each program gives them, on a test's
// program folder and connection, and one showing of the update window through the dialog script.
#include "common/service/frmAkt.h"

#include "platform/db/Database.h"
#include "tests/support/ScriptedDialogs.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QTextEdit>

namespace updatetest {

inline const QString LedgerRestart =
    QStringLiteral("Některé aktualizace mohou vyžadovat nový start Kvora - doporučujeme ukončit Kvora a znova spustit.");
inline const QString FrontendRestart =
    QStringLiteral("Některé aktualizace mohou vyžadovat nový start aplikace - doporučujeme ukončit aplikaci a znova spustit.");

// The ledger's package, history and ways on the folder and the connection's default transaction.
inline UpdateSettings ledgerSettings(const QString &folder, db::Database &database)
{
    UpdateSettings s;
    s.Folder = folder;
    s.ScriptFile = QStringLiteral("internet/updates.sql");
    s.IniUpdateFile = QStringLiteral("internet/updates.ini");
    s.ProgramIniFile = QStringLiteral("kvora.ini");
    s.HistoryTable = QStringLiteral("s_updates");
    s.Caption = QStringLiteral("..:: Kumulativní aktualizace produktu Kvora ::..");
    s.RestartMessage = LedgerRestart;
    s.Database = &database;
    s.Transaction = database.DefaultTransaction();
    return s;
}

// The front-end's.
inline UpdateSettings frontendSettings(const QString &folder, db::Database &database)
{
    UpdateSettings s = ledgerSettings(folder, database);
    s.ScriptFile = QStringLiteral("internet/updatesHalvik.sql");
    s.IniUpdateFile = QStringLiteral("internet/updatesHalvik.ini");
    s.ProgramIniFile = QStringLiteral("Kvora.ini");
    s.HistoryTable = QStringLiteral("dn_updates");
    s.RestartMessage = FrontendRestart;
    s.ShowStatementErrors = false;
    s.CommitRetaining = false;
    return s;
}

// What one showing of the window showed once its run had ended.
struct Showing {
    QString caption;
    QString log;
    int script = -1; // the bars
    int block = -1;
};

// Scripts the next modal window as the update window: the run is let happen (it starts once the
// window is up), `seen` gets what the window showed, `after` may look further, and the window
// is closed.
inline void expectUpdateWindow(kv::ScriptedDialogs &dialogs, Showing &seen,
                               std::function<void(T_frmAkt &)> after = {})
{
    dialogs.modal<T_frmAkt>([&seen, after](T_frmAkt &w) {
        QCoreApplication::processEvents();
        seen = {w.windowTitle(), w.memLog->toPlainText(), w.pgbMain->value(), w.pgbParts->value()};
        if (after)
            after(w);
        w.reject();
    });
}

} // namespace updatetest
