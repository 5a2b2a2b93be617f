#pragma once
// The balances of the current accounting unit: cash and bank of the current year, receivables
// and payables with what is paid and what is left, one line each in a list. Read only; the list
// is read at every showing. Esc closes it.
#include <QDialog>

namespace db {
class Database;
class Transaction;
class Query;
} // namespace db
namespace Ui {
class T_frmQForm;
}

class T_frmQForm : public QDialog {
    Q_OBJECT
public:
    T_frmQForm(db::Database *IBDB, db::Transaction *TR_Def, QWidget *parent = nullptr);
    ~T_frmQForm() override;

    // The controls of frmQForm.ui (the list lbxStatus) are reached through ui; tests find them
    // by name.

    db::Query *Q_Pom = nullptr;

public slots:
    void FormActivate();

protected:
    void showEvent(QShowEvent *event) override;

private:
    Ui::T_frmQForm *ui;
};

extern T_frmQForm *_frmQForm;

// "Stavy pokladny, banky, pohledávek a závazků": shows the global window modally.
void ShowBalances();
