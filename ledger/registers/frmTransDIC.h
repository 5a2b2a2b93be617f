#pragma once
// The one-off conversion of the partners' old-style tax numbers into the EU form: "Převést"
// rewrites every "155-1234567891" into "CZ1234567891" (commits at once) and lists the partners
// whose numbers were not converted and those that were; "Zpět" closes the window. Running it
// again changes nothing and appends another report.
#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace db {
class Database;
class Transaction;
class Query;
} // namespace db
namespace Ui {
class T_frmTransDIC;
}

class T_frmTransDIC : public QDialog {
    Q_OBJECT
public:
    T_frmTransDIC(db::Database *IBDB, db::Transaction *TR_Def, QWidget *parent = nullptr);
    ~T_frmTransDIC() override;

    // The controls of frmTransDIC.ui are reached through ui; tests find them by name.

    void FormActivate();

public slots:
    void btnPrevestClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void listPartners(const QString &heading, bool converted, const QString &countryCode);

    Ui::T_frmTransDIC *ui;
    db::Query *Q_Pom = nullptr;
};

extern T_frmTransDIC *_frmTransDIC;
