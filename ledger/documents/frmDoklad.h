#pragma once
// The cash and bank document window: one row of t_doklady entered or edited modally. The main
// window's openers fill its fields and hidden key edits, set FillOnActivate and show it; after it
// closes, edtGID holds the stored document's key and CurrentYear/CurrentMonth its period.
//
// Its showing translates the captions, builds the rate list from the current context, shows
// the year's cash and bank balances, the total in words, and reads the print mode and the
// print query. The fields offer drop-down look-ups (series, partner, document group, the
// invoice the document pays), a number drawn from the series, VAT computed from the total or
// from the base, and date warnings. Closing asks "Uložit změny?"; saving writes the document
// and its invoice link in one step (all or nothing) on the shared transaction, without a
// commit: the main window's reload commits it.
#include "uCodeList.h"
#include "platform/db/Decimal.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <optional>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace db {
class Database;
class Transaction;
class Query;
class StoredProc;
} // namespace db
namespace records {
class DateEdit;
class CalcEdit;
} // namespace records
namespace formprint {
class PrintButton;
}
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

// Windows of other parts of the ledger that the document window opens. Each is set by the unit
// that owns the window; while one is not set, its button says so.
// F1 in the group field and the button beside it show the code list of document groups
// (DocumentGroupsCodeList) in the code-list window.
// The scanned copies of a record: kind 'D' (document) or 'F' (invoice), key, caption.
extern std::function<void(QChar kind, const QString &key, const QString &caption)> ShowScanWindow;

// --- plain routines of the window ------------------------------------------------------------------------

// The year's sum of dok_sum of one fixed document type for a unit (every status).
QString BalanceSql(int typeId, int unitId, const QString &year);
struct DocumentBalances {
    db::Decimal cash; // 5 + 1 - 2 - 3
    db::Decimal bank; // 13 + 11 - 12
};
// Reads the seven sums. Raises db::DbError.
DocumentBalances ReadDocumentBalances(db::Query &query, int unitId, const QString &year);

// The look-up queries of the window (keys as the hidden edits hold them; a key that is no whole
// number gives an empty text: the look-up cannot run).
QString SeriesLookupSql(int unitId);
QString PartnerLookupSql();
QString GroupLookupSql(const QString &seriesId);
QString InvoiceTypeLetterSql(const QString &seriesId);
QString InvoiceLookupSql(int unitId, QChar invoiceClass, const QString &partnerId);

// The date warnings of a document date against today (empty texts when there is none):
// more than 3650 days back, more than 30 days ahead.
QStringList DateWarnings(const QDate &date, const QDate &today);

// A key as an SQL literal: the whole number, or the word null for an empty text when allowed.
// Anything else raises std::invalid_argument with a Czech message.
QString KeyToSQL(const QString &key, bool nullable);
// A text as an SQL string literal that is never null: '' for an empty text, apostrophes doubled.
QString TextToSQL(const QString &text);

class T_frmDoklad : public QDialog {
    Q_OBJECT
public:
    T_frmDoklad(db::Database *IBDB, db::Transaction *TR_Def, QWidget *parent = nullptr);
    ~T_frmDoklad() override;

    // Set to 1 by the opener before showing; the showing's one-time filling clears it.
    int FillOnActivate = 0;

    // Fields.
    records::DateEdit *dteDatum = nullptr;
    QLineEdit *cbxTypDokladu = nullptr;
    QToolButton *btnTypDokladu = nullptr;
    QLineEdit *edtTYPGID = nullptr;
    QLineEdit *edtUCTGID = nullptr;
    QLineEdit *edtCislo = nullptr;
    QLabel *Label6 = nullptr;
    records::CalcEdit *rceCenaSD = nullptr;
    QLineEdit *cbxDPH = nullptr;
    QToolButton *cbbDPH = nullptr;
    QListWidget *lbxDPH = nullptr;
    records::CalcEdit *rceCenaBD = nullptr;
    records::CalcEdit *rceDPH = nullptr;
    QCheckBox *cbxCalc = nullptr;
    QCheckBox *chbDP = nullptr;
    QLabel *lblSlovySD = nullptr;
    QLineEdit *cbxUcKod = nullptr;
    QToolButton *btnUcKod = nullptr;
    QToolButton *btnZaucF1 = nullptr;
    QLineEdit *edtUCKGID = nullptr;
    QLineEdit *cbxPartneri = nullptr;
    QToolButton *btnPartneri = nullptr;
    QToolButton *btnPartneriF1 = nullptr;
    QLineEdit *edtPARGID = nullptr;
    QLineEdit *cbxFaktura = nullptr;
    QToolButton *btnFaktura = nullptr;
    QLineEdit *edtFAKGID = nullptr;
    QPlainTextEdit *memPoz = nullptr;
    QLineEdit *edtGID = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QGroupBox *GroupBox2 = nullptr;
    QLabel *lblStatPokl = nullptr;
    QLabel *lblStatBan = nullptr;
    QLabel *lblMode = nullptr;
    formprint::PrintButton *btnPrint = nullptr;
    QPushButton *btnReport = nullptr;
    QPushButton *btnScan = nullptr;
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
    void translateCaptions();
    void fillRateList();
    void showBalances();
    void applyPrintMode();
    void takeRate(QWidget *focusAfter);
    void removeInvoiceLink();
    void showLookup(const QString &sql, const QString &targets, const QString &widths, int height, int minWidth);
    // The stored row as this showing knows it, and the check against it before an update.
    void rememberStoredState();
    void checkNotChangedMeanwhile(qint64 key);

    Ui::T_frmDoklad *ui;
    bool m_printDisabled = false; // no print query: printing stays off for the run
    bool m_closeApproved = false;
    std::optional<QString> m_storedState; // the row as read when shown or last saved
};

extern T_frmDoklad *_frmDoklad;
