#pragma once
// The invoice window: one issued or received invoice (a t_faktury row with its t_radky lines)
// entered, edited or viewed. The main window opens it with Open (the list's row and the open
// mode) and shows it modally; the current module tab (1 issued, 2 received) tells it which kind
// of invoice it holds.
//
// Saving is all or nothing: the header, the removal of the old lines and the new lines are
// committed together, or nothing of them is stored and the window stays open (with its edit
// lock). Closing in edit mode releases the lock; in view mode ('S', another user holds the
// lock) the window never writes and leaves that user's lock alone.
#include "uInvoice.h"
#include "uRecordWindows.h"

#include "platform/os/IniFile.h"

#include <QDate>
#include <QDialog>

#include <optional>
#include <QString>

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
class T_frmFaktura;
}

class T_frmFaktura : public QDialog {
    Q_OBJECT
public:
    T_frmFaktura(db::Database *IBDB, db::Transaction *TR_Def, QWidget *parent = nullptr);
    ~T_frmFaktura() override;

    // --- state the opener sets --------------------------------------------------------------------
    bool FillOnActivate = false;
    // 'I' a new invoice or a copy (no lock), 'U' an existing invoice whose lock this window
    // holds, 'S' an existing invoice another user holds (view only).
    QChar EditMode = u'I';
    // The next save inserts a new invoice although edtGID holds the copied invoice's key.
    bool SaveAsNew = false;

    // Fills the window from a row of an invoice list (nothing of it for a new invoice), the
    // stored invoice and its partner as the mode asks, chooses the page and sets EditMode,
    // SaveAsNew and FillOnActivate. viewOnly: another user holds the edited invoice's lock.
    void Open(OpenMode mode, const invoice::InvoiceListRow &row = {}, bool viewOnly = false);

    // Copies of the VAT rates of the current context, taken at every activation.
    int InvoiceRateZero = 0;
    int InvoiceRateReduced = 0;
    int InvoiceRateStandard = 0;
    // The invoice print query of t_sestavy; the key is appended when printing.
    QString InvoicePrintSql;
    // Set when the last SaveInvoice stored nothing.
    bool InvoiceSaveFailed = false;

    // The controls of frmFaktura.ui are reached through ui (tests find them by name); the
    // drop-down look-up is built in code.
    lookup::LookupPanel *pnlCombo = nullptr;
    // The issue date as its date edit holds it (invalid when it holds none).
    QDate IssueDate() const;

    // --- database -------------------------------------------------------------------------------------
    db::Query *Q_Pom = nullptr;
    db::Query *Q_Report = nullptr;
    db::StoredProc *SP = nullptr;


    // The template a print uses: the type name + "_" + the page (0 line invoice, 1 text invoice).
    QString PrintTemplateName() const;
    // The rates as the recapitulation and the save use them.
    invoice::InvoiceRates Rates() const;
    // A print into a PDF file without asking (after the usual save); false when nothing was written.
    bool PrintToPdf(const QString &pdfPath);

public slots:
    void FormCreate();
    void FormActivate();
    void btnRecalcClick();
    void stgRadkyKeyDown(int key, Qt::KeyboardModifiers modifiers, bool &handled);
    void edtCenaBDExit();
    void edtDanExit();
    void dteVysExit();
    void btnTypClick();
    void btnPartneriClick();
    void btnUcetClick();
    void btnPlatbaClick();
    void btnKSClick();
    void cbxUcetExit();
    void btnPartneriF1Click();
    void btnUcetF1Click(bool withCurrency = false);
    void Action1Execute();
    void edtCisloKeyDown();
    void edtCisloExit();
    void btnPrintClick();
    void btnReportClick();
    void btnScanClick();

public:
    // The place of the page control by the kind of invoice: on an issued invoice below the
    // payment fields (own account, constant symbol, payment, delivery); on a received one at
    // the top of the payment part, over those fields, with their room added to the lines.
    void PlacePageControl(bool issued);
    // Draws the next number of the series named in cbxTypDokladu and commits it at once.
    // Returns false (after a message) when the number could not be drawn.
    bool NextInvoiceNumber(QString &number);
    // Stores the invoice; InvoiceSaveFailed tells whether it failed.
    void SaveInvoice();
    // May the window close now? Asks, saves and releases the lock as the mode says.
    bool FormCloseQuery();
    void FormClose();

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_editsLimited = false; // the one-line edits know their columns
    int moduleTab() const;
    QString currency() const;
    void resetLineGrid();
    void loadStoredLines();
    void resetRecap();
    void showRecap(const invoice::Recap &recap, bool withTotals);
    void setupPrinting();
    // The print mode and the days of the window as kvora.ini keeps them.
    kv::IniKeys iniKeysShown() const;
    bool reloadPrintSql();
    bool print(const QString &pdfPath);
    bool saveAllOrNothing();
    invoice::InvoiceHeader headerFromControls() const;
    std::vector<invoice::InvoiceLine> linesFromGrid() const;
    invoice::TextLine textLineFromControls() const;
    void applyIssueDate();
    // What a save of the window would write now (statements and texts); empty when a value
    // cannot be stored as it is.
    QString pendingWrite() const;
    // After showing or saving: the state of the stored invoice and what the window shows of it.
    void rememberShownInvoice();

    Ui::T_frmFaktura *ui;
    db::Database *m_db = nullptr;
    db::Transaction *m_tr = nullptr;
    bool m_closing = false;
    // [PrintSettings] Mode and the [Faktury] days as the window showed them after reading:
    // closing writes only what the user changed.
    kv::IniKeys m_iniShown;
    bool m_active = false; // shown and filled: the issue date drives the other two dates
    QString m_lockedId; // the invoice whose lock this showing holds (mode 'U')
    // The stored invoice as this showing knows it, what the window showed of it (a close or print
    // without a change writes nothing) and the text a line invoice keeps (written back as it is).
    std::optional<QString> m_storedState;
    QString m_shownWrite;
    QString m_storedNote;
};

extern T_frmFaktura *_frmFaktura;
