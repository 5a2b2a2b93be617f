#pragma once
// The scanned copy of one document or invoice: shows the picture stored under "SCAN/", stores a
// new one (the first copy, or in place of the stored one) and exports the shown picture to a
// file. The document and invoice windows set ScanKind, ScanRecordId and the caption and show it
// modally (ShowScans); the row and the picture are read at every showing.
#include <QChar>
#include <QDialog>
#include <QString>

class QCheckBox;
class QFileDialog;
class QLabel;
class QPushButton;

namespace db {
class Database;
class Transaction;
class Query;
} // namespace db
namespace kv {
class PictureBox;
}
namespace Ui {
class T_frmScan;
}

class T_frmScan : public QDialog {
    Q_OBJECT
public:
    T_frmScan(db::Database *IBDB, db::Transaction *TR_Def, QWidget *parent = nullptr);
    ~T_frmScan() override;

    // Set by the caller: 'D' document, 'F' invoice, and the record's key.
    QChar ScanKind = u'D';
    QString ScanRecordId;
    // Set at every activation: "edit" with the row's sca_gid when the record has a copy,
    // "insert" without one; both empty until the activation has read the row.
    QString ScanMode;
    QString ScanGid;

    kv::PictureBox *Image1 = nullptr;
    // The other controls of frmScan.ui are reached through ui; tests find them by name.

    db::Query *Q_Pom = nullptr;

    // The file of the stored copy the last activation read; empty without one.
    QString StoredFile() const { return m_storedFile; }

public slots:
    void FormActivate();
    void btnLoadCopyClick();
    void btnSaveCopyClick();
    void cbxStretchClick();
    void cbxAutoClick();
    void cbxCenterClick();
    void FormClose();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Copies the chosen picture into SCAN/ and records it; false (with the reason shown) when
    // nothing was stored.
    bool storeCopy(const QString &source, const QString &extension);
    void fitImage();

    Ui::T_frmScan *ui;
    db::Transaction *m_tr;
    QString m_storedExt;
    QString m_storedFile;
};

extern T_frmScan *_frmScan;

// Shows the scanned copy of a record modally in the global window: kind 'D' or 'F', the
// record's key, the caption (the record's number).
void ShowScans(QChar kind, const QString &recordId, const QString &caption);
