#pragma once
// The Czech National Bank's exchange rates (frmKurzyCNB.ui): "Stáhnout kurzy" downloads the day's
// list into "internet/<dd.MM.yyyy>.txt" and shows it, "Historie" shows a list downloaded earlier.
// A failed download says so and leaves both the grid and the day's earlier file as they were.
#include "uRates.h"

#include "platform/net/Download.h"

#include <QDialog>
#include <QString>

namespace Ui {
class T_frmKurzyCNB;
}

class T_frmKurzyCNB : public QDialog {
    Q_OBJECT
public:
    explicit T_frmKurzyCNB(QWidget *parent = nullptr);
    ~T_frmKurzyCNB() override;

    // Set by an opener that wants the "Export" button; nothing in the ledger sets it.
    QString Hint;
    // The limits of the download (tests shorten them).
    kv::DownloadOptions DownloadLimits;

    // Shows a list file: its lines into the hidden memo memKurzy, the list into the grid. False when it cannot be read.
    bool LoadRatesFile(const QString &path);
    // The list the grid shows.
    const RatesGrid &Rates() const { return m_rates; }

public slots:
    void FormActivate();
    void btnLoadClick();
    void btnHistoryClick();
    void btnExportClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    Ui::T_frmKurzyCNB *ui;
    RatesGrid m_rates;
};

extern T_frmKurzyCNB *_frmKurzyCNB;
