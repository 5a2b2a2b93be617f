/*
 * Fills the shared update window's settings for the front-end. The package and INI file names
 * carry AppCode, the history goes to dn_updates, and the statements run on the data module's
 * database and its TR_Pom transaction. Statement errors are not shown, and each statement gets a
 * plain commit rather than a retaining one.
 */
#include "uDNUpdate.h"

#include "frontend/core/dmMain.h"
#include "frontend/core/uDNGlobal.h"
#include "frontend/core/uDNGlot.h"

UpdateSettings FrontendUpdateSettings(TDM &dm)
{
    UpdateSettings s;
    s.Folder = ProgramDir();
    s.ScriptFile = QStringLiteral("internet/updates") + AppCode + QStringLiteral(".sql");
    s.IniUpdateFile = QStringLiteral("internet/updates") + AppCode + QStringLiteral(".ini");
    s.ProgramIniFile = BaseName + QStringLiteral(".ini");
    s.HistoryTable = QStringLiteral("dn_updates");
    // The front-end's own name, not the ledger's that BaseName holds.
    s.Caption = QStringLiteral("..:: Kumulativní aktualizace produktu ") + AppCode + QStringLiteral(" ::..");
    s.RestartMessage =
        Translate(QStringLiteral("Některé aktualizace mohou vyžadovat nový start aplikace - doporučujeme ukončit aplikaci a znova spustit."));
    s.Database = dm.IBDB;
    s.Transaction = dm.TR_Pom;
    s.ShowStatementErrors = false;
    s.CommitRetaining = false;
    return s;
}
