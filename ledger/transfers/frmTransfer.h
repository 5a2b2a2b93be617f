#pragma once
// The import of refuelling receipts from the vehicle logbook: the user chooses the logbook
// program's directory, "Stáhnout doklady" lists the receipts of "Doklady.dat" dated within the
// period, and "Spustit přenos" books them as expense documents of the unit's series
// "Tankování" (in the chosen document group), all of them or none, after a warning when some of
// them are booked already.
#include <QDate>
#include <QDialog>

#include <optional>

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
class T_frmTransfer;
}

class T_frmTransfer : public QDialog {
    Q_OBJECT
public:
    T_frmTransfer(db::Database *IBDB, db::Transaction *TR_Def, QWidget *parent = nullptr);
    ~T_frmTransfer() override;

    // The controls of frmTransfer.ui are reached through ui; tests find them by name.

    lookup::LookupPanel *pnlCombo = nullptr; // the drop-down group list
    db::Query *Q_pom = nullptr;
    db::StoredProc *SP = nullptr;

    // The receipt period (both days included).
    void SetPeriod(const QDate &from, const QDate &to);

public slots:
    void FormActivate();
    void btnLoadClick();
    void btnTransferClick();
    void btnUcKodClick();
    void btnZaucF1Click();
    // The directory dialog's choice: the buttons follow whether it holds the file.
    void DirectoryEdit1AfterDialog(QString &name, bool &action);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Ui::T_frmTransfer *ui;
};

extern T_frmTransfer *_frmTransfer;

// "Přenos Tankování z Velmarok": the period of the current month, then the global window modally.
void ShowFuelImport();
