#pragma once
// The cash and bank document window: one row of t_doklady entered or edited modally. The main
// window opens it with Open (the list's row and the open mode) and shows it; after it closes,
// edtGID holds the stored document's key and CurrentYear/CurrentMonth its period.
//
// Its showing translates the captions, builds the rate list from the current context, shows
// the year's cash and bank balances, the total in words, and reads the print mode and the
// print query. The fields offer drop-down look-ups (series, partner, document group, the
// invoice the document pays), a number drawn from the series, VAT computed from the total or
// from the base, and date warnings. Closing asks "Uložit změny?"; saving writes the document
// and its invoice link in one step (all or nothing) on the shared transaction, without a
// commit: the main window's reload commits it.
#include "uDocument.h"
#include "uRecordWindows.h"

#include "platform/os/IniFile.h"

#include <QDialog>
#include <QString>

#include <optional>

class QAction;

namespace db {
class Database;
class Transaction;
class Query;
class StoredProc;
} // namespace db
namespace lookup {
class LookupPanel;
}
namespace Ui {
class T_frmDoklad;
}

// Set when the last SaveDocument stored nothing (a missing field, a refused statement).
extern bool DocumentSaveFailed;
// The document print query of t_sestavy ("_frmDoklad"); the print appends the document's key.
extern QString DocumentPrintSql;

class T_frmDoklad : public QDialog {
    Q_OBJECT
public:
    T_frmDoklad(db::Database *IBDB, db::Transaction *TR_Def, QWidget *parent = nullptr);
    ~T_frmDoklad() override;

    // Set to 1 by the opener before showing; the showing's one-time filling clears it.
    int FillOnActivate = 0;

    // Fills the window from a row of the document list (nothing of it for a new document) as
    // the mode asks, with the invoice the document pays, and sets FillOnActivate.
    void Open(OpenMode mode, const DocumentListRow &row = {});

    // The controls of frmDoklad.ui are reached through ui (tests find them by name); the drop-down
    // look-up is built in code.
    lookup::LookupPanel *pnlCombo = nullptr;
    QAction *Action1 = nullptr; // Esc

    // Components on the main window's connection and shared transaction.
    db::Query *Q_Doklad = nullptr;
    db::Query *Q_Pom = nullptr;
    db::Query *Q_Report = nullptr;
    db::StoredProc *SP = nullptr;

    // Draws and commits the next number of the chosen series; empty (after a message) when
    // the draw failed.
    QString NextDocumentNumber();
    // The document's date as its date edit holds it (invalid when it holds none).
    QDate DocumentDate() const;
    // Stores the document; the result is in DocumentSaveFailed.
    void SaveDocument();
    // The print of btnPrintClick; with a pdfPath the print goes into that file without asking.
    bool PrintDocument(const QString &pdfPath = {});

public slots:
    void FormActivate();
    bool FormCloseQuery();
    void FormClose();

    // Keys of the fields; each returns true when it used the key.
    bool edtCisloKeyDown(int key);
    bool cbxTypDokladuKeyDown(int key);
    bool cbxPartneriKeyDown(int key);
    bool cbxUcKodKeyDown(int key);
    bool cbxFakturaKeyDown(int key);
    bool cbxDPHKeyDown(int key);
    bool lbxDPHKeyDown(int key);

    void edtCisloExit();
    void cbxTypDokladuButtonClick();
    void cbxTypDokladuExit();
    void cbxPartneriButtonClick();
    void btnPartneriF1Click();
    void cbxUcKodButtonClick();
    void btnZaucF1Click();
    void btnFakturaClick();
    void cbxFakturaExit();
    void rceCenaSDExit();
    void rceCenaBDExit();
    void cbxDPHButtonClick();
    void lbxDPHEnter();
    void cbxDPHExit();
    void cbxCalcClick();
    void dteDatumExit();
    void Action1Execute();

    void btnPrintClick();
    void btnReportClick();
    void btnScanClick();

public:
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_editsLimited = false; // the one-line edits know their columns
    void translateCaptions();
    void fillRateList();
    void showBalances();
    void applyPrintMode();
    void takeRate(QWidget *focusAfter);
    void removeInvoiceLink();
    DocumentHeader headerFromControls(const QDate &date) const;
    void showLookup(const QString &sql, const QString &targets, const QString &widths, int height, int minWidth);
    void rememberStoredState();

    Ui::T_frmDoklad *ui;
    bool m_printDisabled = false; // no print query: printing stays off for the run
    // [PrintSettings] Mode as the print button showed it after reading: closing writes the
    // button's state only when the user changed it.
    kv::IniKeys m_iniShown;
    bool m_closeApproved = false;
    std::optional<QString> m_storedState; // the row as read when shown or last saved
};

extern T_frmDoklad *_frmDoklad;
