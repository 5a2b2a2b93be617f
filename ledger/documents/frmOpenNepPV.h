#pragma once
// A stored non-cash document (an offset agreement): its invoice, firm and date, the agreement's
// text to read, change and print. "Potvrdit" stores the changed text at once, on a transaction of
// the window's own, so it neither waits for nor carries along anything other windows have
// pending.
#include <QDialog>
#include <QString>

namespace db {
class Database;
class Transaction;
class Query;
} // namespace db
namespace Ui {
class T_frmOpenNepPV;
}

// The row of the main window's non-cash list that the window shows.
struct StoredAgreementRow {
    qint64 agreementId = 0; // nep_gid
    QString invoiceNumber;  // nep_poz
    QString firm;           // par_fir
    QString date;           // nep_dat
    QString typeTitle;      // ntd_tit: the caption
};

class T_frmOpenNepPV : public QDialog {
    Q_OBJECT
public:
    explicit T_frmOpenNepPV(db::Database *IBDB, QWidget *parent = nullptr);
    ~T_frmOpenNepPV() override;

    // Fills the header and the caption; the text is read when the window is shown.
    void SetRow(const StoredAgreementRow &row);
    qint64 AgreementId() const { return m_id; }

    // Prints the agreement as the memo shows it into a PDF file without asking.
    bool PrintToPdf(const QString &pdfPath);

public slots:
    void FormActivate();
    void btnOKClick();
    void btnPrintClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool print(const QString &pdfPath);

    Ui::T_frmOpenNepPV *ui;
    db::Transaction *TR_Edit = nullptr;
    db::Query *Q_Pom = nullptr;
    qint64 m_id = 0;
};

extern T_frmOpenNepPV *_frmOpenNepPV;

// The main window's "open non-cash document": the window filled from the row, shown modally.
void OpenStoredAgreement(const StoredAgreementRow &row);
