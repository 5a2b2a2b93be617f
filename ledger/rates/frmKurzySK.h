#pragma once
// The National Bank of Slovakia's exchange rates (frmKurzySK.ui): "Stáhnout kurzy" downloads the
// day's list into "internet/HISL<yyMMdd>.xml" and shows it, "Dostupná historie" shows a list
// downloaded earlier. A failed download says so and leaves both the grid and the day's earlier
// file as they were.
#include "uRates.h"

#include "platform/net/Download.h"

#include <QDialog>
#include <QString>

namespace Ui {
class T_frmKurzySK;
}

class T_frmKurzySK : public QDialog {
    Q_OBJECT
public:
    explicit T_frmKurzySK(QWidget *parent = nullptr);
    ~T_frmKurzySK() override;

    // The limits of the download (tests shorten them).
    kv::DownloadOptions DownloadLimits;

    // Shows a list file: the date its name gives in lblDate, the list in the grid. False when it
    // cannot be read.
    bool ParseSkRatesFile(const QString &path);
    // The list the grid shows.
    const RatesGrid &Rates() const { return m_rates; }

public slots:
    void FormActivate();
    void btnLoadClick();
    void btnHistoryClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    Ui::T_frmKurzySK *ui;
    RatesGrid m_rates;
};

extern T_frmKurzySK *_frmKurzySK;
