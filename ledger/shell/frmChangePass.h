/*
 * Declares the password dialog, built on a database and transaction, and the global pointer that
 * other code shows it through.
 */
#pragma once
// The change of the administrator password (frmChangePass.ui).
#include <QDialog>

namespace Ui {
class T_frmChangePass;
}

namespace db {
class Database;
class Transaction;
class Query;
}

class T_frmChangePass : public QDialog {
    Q_OBJECT
public:
    T_frmChangePass(db::Database *IBDB, db::Transaction *TR_Def, QWidget *parent = nullptr);
    ~T_frmChangePass() override;

    // Created in the constructor with the dialog as its parent, on the transaction passed in.
    db::Query *Q_Pom = nullptr;

public slots:
    void btnOKClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void clearEdits();

    Ui::T_frmChangePass *ui;
    db::Transaction *m_tr;
};

extern T_frmChangePass *_frmChangePass;
