#pragma once
// The ledger's main window: the period and module strips, the list of the current unit, the
// menus, and the database components every ledger window shares (IBDB, TR_Def, Q_Def, Q_Pom,
// and Q_Lang on its own TR_Lang). Its creation connects the database; its first activation logs
// the administrator in; its closing commits, disconnects and writes the INI keys back.
#include "ledger/core/uContext.h"
#include "ledger/core/uLedgerSchema.h"
#include "ledger/tools/uStickers.h"
#include "platform/db/Database.h"
#include "platform/os/IniFile.h"
#include "platform/ui/PackedRows.h"
#include "platform/ui/TabStrip.h"

#include <QDate>
#include <QHash>
#include <QMainWindow>
#include <QSize>
#include <QString>

#include <vector>

struct ListDescription;
namespace invoice {
struct InvoiceListRow;
}
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;

namespace kv {
class StringGrid;
}
namespace Ui {
class T_frmMain;
}

// --- Globals of the main window's unit ---------------------------------------------------------------
extern bool FirstActivation;
extern QString VersionText;
extern int DialUpCount;

// The count text of the status line for n rows: " je 1 záznam.", " jsou 3 záznamy.",
// " je 5 záznamů." (Czech plural by the last digits).
QString RecordCountText(int n);

// How a data cell of a list is aligned: right when its text reads as a number (digits with
// separators, an amount with its currency, an integer), else left.
Qt::Alignment ListCellAlignment(const QString &text);

// The size the main window opens with: wide enough for a list whose columns take listWidth
// pixels together with the window's own `chrome` around them (margins, frame, scroll bar), at
// least 1000 x 680, and never larger than the available screen area.
QSize InitialMainWindowSize(int listWidth, int chrome, const QSize &available);

// The database name the ledger connects to: argument 1 of the command line (unless it is "D" in
// any case) or "localhost:" + the program directory, then "/DATA/" and KVORA.FDB, or KVORA.GDB
// when there is no KVORA.FDB. Sets DatabaseFileName.
QString LedgerDatabaseName(const QStringList &commandLine, const QString &programDir);

class T_frmMain : public QMainWindow {
    Q_OBJECT
public:
    // Connects the database and sets the window up (FormCreate); with attach false the window
    // only takes its size, and the program's start runs FormCreate once the window is shown.
    explicit T_frmMain(QWidget *parent = nullptr, bool attach = true);
    ~T_frmMain() override;

    // Database components.
    db::Database *IBDB = nullptr;
    db::Transaction *TR_Def = nullptr;
    db::Query *Q_Def = nullptr;
    db::Query *Q_Pom = nullptr;
    db::Transaction *TR_Lang = nullptr;
    db::Query *Q_Lang = nullptr;
    QTimer *Timer = nullptr;

    // The controls of frmMain.ui: the period strip tbcMain (previous year, twelve months, next
    // year), the module strip tbcDoklady (the six lists), the list stgData in pnlKvora, the status
    // line lblSettings and the buttons btnNew, btnEdit, btnCopy, btnDel and btnReg. Tests find
    // them by name.
    QMenu *mnuExtern = nullptr;

    // A menu item by its name ("mnuSettings", "mnu01", ...); nullptr when there is none.
    QAction *MenuItem(const QString &name) const;

    // The desktop notes restored at login and written back at closing; the list shows them.
    std::vector<StickerNote> Stickers;

    // Builds the database name and the password parameter before every connect.
    void IBDBBeforeConnect(db::Database &database);

    void TranslateMainCaptions();
    bool AdministratorLogin(); // false when the login ended the program

    // Loads a list: fills stgData, ListRecordCount and the status line; false when the query
    // cannot be opened, or when a termination signal stopped the load (kv::StopRequested; the
    // grid then holds no rows of it). The four loaders of the module tabs run it with their list.
    bool LoadList(const ListDescription &list);
    bool LoadFromDB();
    bool LoadInvoiceList();
    bool LoadBooksList();
    bool LoadNonCashList();
    // Reads the row of one record again, with the list's statement narrowed to it (list.sql),
    // and shows it in place of the grid row whose keyColumn holds the key, which it selects.
    // The shared transaction is committed before, as a load does. False, and the grid as it
    // was, when there is no such grid row, the statement gives no row or another key, or the
    // new texts differ from the old ones in orderColumn (the row's place in the order moved).
    bool RereadListRow(const ListDescription &list, int keyColumn, const QString &key, int orderColumn);
    // The invoice list after the invoice window closed on an invoice of the list (its row as it
    // was): in the same month only that row is read again; otherwise, or when it cannot be
    // read so, the month of the invoice is loaded. False when the list could not be loaded.
    bool ShowInvoiceAgain(const invoice::InvoiceListRow &before, int year, int month);
    // Reloads the list of the module tab shown; on failure shows the data-error message and
    // closes the window.
    bool ReloadByModuleTab(bool includeNonCash = true);

    // Sets the title ".: Kvora: <unit> za rok: <year> :.".
    void UpdateTitle();
    // Rewrites the year tabs and the captions of mnuLast and mnuNext.
    void UpdateYearCaptions();
    // Selects a period tab or module tab without running its change handler.
    void SelectPeriodTab(int index);
    void SelectModuleTab(int index);
    // The resize layout: tab widths and the places of the five buttons for the window's width.
    void FormResize();

    // The records of the list (what the keys and buttons of each module tab open).
    void EditDocument();
    void CopyDocument();
    void NewDocument();
    void EditInvoice();
    void CopyInvoice();
    void NewInvoice();
    void ShowInvoicePayments();
    void OpenNonCashDocument();
    void NewNonCashDocument();
    void DeleteDocument();
    void DeleteInvoice();
    // Inserts and commits the invoice's edit lock; false when another user holds it.
    bool TakeEditLock(const QString &invoiceKey);
    bool TakeEditLock(qint64 invoiceKey) { return TakeEditLock(QString::number(invoiceKey)); }
    // Column n of the list's current row, and the whole row.
    QString Cell(int col) const;
    QStringList CurrentRowCells() const;

public slots:
    void btnNewClick();
    void btnEditClick();
    void btnCopyClick();
    void btnDelClick();
    void FormActivate();
    // The connection and the settings of the run: StartupOk tells whether the database opened.
    void FormCreate();
    void tbcMainChange(int index);
    void mnu01Click();
    void mnuLastClick();
    void mnuNextClick();
    void tbcDokladyChange(int index);
    void mnuEvPVClick();
    void mnuHideClick();
    void mnuPasswordClick();
    void mnuEndClick();
    void mnuAboutClick();
    void mnuSettingsClick();
    void mnuSaveGridClick();
    // The code-list items of the menu "Číselníky" (all but "Partneři").
    void mnuCodeListClick();
    // "Vyhledání záznamů": the search of the module tab shown (documents and invoices only).
    void mnuSearchClick();
    // The accounting units, the partners and the tax-number conversion.
    void mnuUnityClick();
    void mnuPartneriClick();
    void mnuDICClick();
    // The fuel-receipt import and the renumbering, each followed by the document list.
    void mnuSendClick();
    void Peslovndoklad1Click();
    // The balances, the tax calendar and the cash count.
    void mnuStatusClick();
    void mnuDanPovinnostiClick();
    void mnuVycetkaClick();
    // "Aktualizace verze": the cumulative update window, for the logged-in administrator only.
    void mnuAktualizaceClick();
    // "Poslední aktualizace ...": the update history.
    void mnuAktClick();
    // The tools and exports of "Speciální funkce" and "Nápověda" (frmMainTools.cpp).
    void mnuStickersClick();
    void mnuMonitorClick(bool checked);
    void TimerTimer();
    void mnuRCClick();
    void mnuIBANClick();
    void mnuCheckDICClick();
    void mnuDanKalendarClick();
    void mnuManualClick();
    void btnRegClick();
    void mnuDokXMLClick();
    void mnuFakXMLClick();
    void mnuPDAExportClick();
    // The currency-chain analysis, which the menu "Speciální funkce" offers as
    // "Analýza kurzových řetězců".
    void mnuOptimClick();
    void mnuCNBClick();
    void mnuNBSClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void WireRecordActions();
    void OpenDocumentWindow(QChar mode);
    void OpenInvoiceWindow(QChar mode);
    void ReselectRow(int keyColumn, const QString &key);
    int rowOfKey(int keyColumn, const QString &key) const; // the first grid row with the key, or -1
    void RemoveCurrentRow();
    // The connection is refused: the one-line error file, the message, no further windows.
    void failStartup(const QString &errorLine, const QString &message);
    // The remembered unit checked against t_unity: its name and VAT status taken from there,
    // or, when it is not there, the user told so and offered the units.
    void takeRememberedUnit();
    // Compares the database with the ledger's tables (m_schemaGap); true when nothing is missing.
    bool readSchemaGap();
    // An older database: no list (the grid hidden), the status line and a message send the user
    // to the update.
    void showUpdateNeeded();
    void FormClose();
    void buildWindow();
    void buildMenus();
    void fitToStoredListWidths(); // the opening size for the lists' stored column widths
    void prepareGrid(const QStringList &headers, const QString &widthPrefix, int storedWidths, int hiddenFrom,
                     bool setWidths = true);
    void setGridWidths(const QString &widthPrefix, int storedWidths, int hiddenFrom);
    void showRows(kv::PackedRows rows); // the loaded rows, and ListRecordCount
    void writeStatusLine();
    void applyGridColors(int moduleTab);
    void RestoreStickers();
    void SaveStickers();
    void WireTools();
    // The data-error message, then the window closed (the program ends); nothing when a
    // termination signal stopped the load.
    void closeOnDataError();
    // Module tab 0 shown and reloaded, after a window that may change what it lists.
    void showDocumentList();
    void changeYear(int delta);

    Ui::T_frmMain *ui;
    QHash<QString, QAction *> m_items;
    std::vector<StickerNote> m_stickersLoaded;
    StickerBoard *m_stickerBoard = nullptr;
    bool m_closing = false;
    bool m_closed = false;
    bool m_activated = false; // the first activation has run past the login
    // The keys of the end-of-run write as this run read them: the end of the run writes only the
    // ones this run changed, so what another program wrote meanwhile is not put back.
    kv::IniKeys m_iniAsRead;
    // What the database lacks of the ledger's tables (empty for a current database).
    SchemaGap m_schemaGap;
};

extern T_frmMain *_frmMain;
