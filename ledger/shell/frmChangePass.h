#pragma once
// The change of the administrator password.
#include <QDialog>

class QLineEdit;
class QPushButton;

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

    QLineEdit *edtSoucasne = nullptr;
    QLineEdit *edtNewPass = nullptr;
    QLineEdit *edtAgainPass = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;
    db::Query *Q_Pom = nullptr;

public slots:
    void btnOKClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    db::Transaction *m_tr;
};

extern T_frmChangePass *_frmChangePass;
