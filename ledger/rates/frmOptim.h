#pragma once
// The currency-chain analysis " $$$ Money Generator $$$": the cross rates of six currencies in
// an editable grid (loaded from "internet/kursy.txt" at every showing), the chains of a chosen
// number of steps between the two chosen currencies ("Analýza vybraných", or a click on a rate
// in the grid) or between every pair ("Analýza všech měn"), listed with their efficiency
// against the direct rate, the best one last and its efficiency shown. The search keeps the
// window alive (progress bar, "Přerušit"); a rate that cannot be read is reported once after
// it.
#include "uCurrencyChains.h"

#include <QDialog>

namespace Ui {
class T_frmOptim;
}

class T_frmOptim : public QDialog {
    Q_OBJECT
public:
    explicit T_frmOptim(QWidget *parent = nullptr);
    ~T_frmOptim() override;

    // The controls of frmOptim.ui are reached through ui; tests find them by name.

    // The grid's texts as the analysis reads them.
    chains::RateGrid Grid() const;
    void SetGrid(const chains::RateGrid &grid);
    // The listed chains, in the list's order, and the lines the list shows.
    const std::vector<chains::ChainResult> &Results() const;
    QStringList ResultLines() const;

    void FormActivate();
    // source and target 1 to 6, or both 0 for every pair.
    void AnalyzeChains(int source, int target);

public slots:
    void btnLoadClick();
    void btnAXClick();
    void btnAAClick();
    void btnStopClick();
    void stgKursyClick(int row, int column);
    void lbxResultsClick(const QModelIndex &index);

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void setRunning(bool running);

    Ui::T_frmOptim *ui;
    class ResultsModel;
    ResultsModel *m_results;
    bool m_running = false;
    bool m_stopRequested = false;
};

extern T_frmOptim *_frmOptim;
