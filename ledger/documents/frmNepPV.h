#pragma once
// The offset window: an open invoice of the unit (the source, chosen in the upper list) is set
// off against open invoices of the same firm in the other direction (the targets, checked in the
// lower list). Each check books its entry at once, the running total and the agreement follow,
// and "Potvrdit" books the total on the source, stores the agreement and makes the whole draft
// durable; closing without it leaves nothing behind.
//
// The draft lives on a transaction of the window's own on the ledger's connection: choosing
// another source, unchecking a target or closing rolls back that transaction alone, so whatever
// other windows have pending on the shared transaction is never touched.
//
// The caller sets the caption with SetOffsetKind (the translation of "Vydaný zápočet" or
// "Přijatý zápočet") and shows the window modally; the result is read from the database.
#include "uOffset.h"

#include <QDialog>
#include <QHash>
#include <QList>

class QListWidgetItem;

namespace db {
class Database;
class Transaction;
class Query;
class StoredProc;
} // namespace db
namespace Ui {
class T_frmNepPV;
}

class T_frmNepPV : public QDialog {
    Q_OBJECT
public:
    explicit T_frmNepPV(db::Database *IBDB, QWidget *parent = nullptr);
    ~T_frmNepPV() override;

    // Sets the caption of an issued (true) or received offset.
    void SetOffsetKind(bool issued);

    // The state of the draft.
    bool IssuedOffset = true;
    db::Decimal OffsetTargetAmount; // the open amount of the source
    db::Decimal OffsetTotal;        // booked on the targets so far

    // The source the draft settles; nothing while the list is empty.
    const std::optional<offset::OpenInvoice> &Source() const { return m_source; }
    // The targets listed for it, in the list's order.
    const QList<offset::OpenInvoice> &Targets() const { return m_targets; }

    // Prints the agreement into a PDF file without asking.
    bool PrintToPdf(const QString &pdfPath);

    void done(int result) override;

public slots:
    void FormActivate();
    void FormClose();
    // The source list's current row changed.
    void stgDataSelectCell(int row);
    // A target was checked or unchecked.
    void clbDestClickCheck(QListWidgetItem *item);
    void btnSestClick();
    void btnOKClick();
    void btnPrintClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FillOffsetSources();
    // Lists the targets of the source in the given grid row and starts an empty draft.
    void FillOffsetTargets(int row);
    // Rolls the draft back (nothing of it stays), errors ignored.
    void rollbackDraft();
    // Throws away the draft and lists the targets of the current source again.
    void restartDraft();
    qint64 newEntryId();
    void showTotal();
    void setChecked(QListWidgetItem *item, bool checked);
    bool print(const QString &pdfPath);
    QString currency() const;

    Ui::T_frmNepPV *ui;
    db::Transaction *TR_Draft = nullptr;
    db::Query *Q_Src = nullptr;
    db::Query *Q_Det = nullptr;
    db::Query *Q_Pom = nullptr;
    db::StoredProc *SP = nullptr;
    QList<offset::OpenInvoice> m_sources; // the rows of the source list, found by their key
    std::optional<offset::OpenInvoice> m_source;
    QList<offset::OpenInvoice> m_targets;
    QHash<qint64, db::Decimal> m_booked; // target invoice -> what the draft booked on it
    bool m_filling = false;
    bool m_closing = false;
};

extern T_frmNepPV *_frmNepPV;

// The main window's "new non-cash document": the picker of the non-cash document type, filled
// from t_neptypdok, then the offset window as an issued (first item or no choice) or received
// offset (second item). False when the picker was cancelled.
bool NewNonCashDocumentDialog();
