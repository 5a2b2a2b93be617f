#pragma once
// The payments of one invoice: the cash and bank documents linked to it, each with its number,
// date, amount and purpose, the amounts in the currency of the first payment's account. The
// main window hands over the invoice of the selected book row (SetInvoice) and shows the window
// modally; the list is read at every showing. Esc closes it.
#include "platform/db/Decimal.h"

#include <QDialog>
#include <QString>

#include <vector>

class QAction;

namespace db {
class Database;
class Transaction;
class Query;
} // namespace db
namespace kv {
class StringGrid;
}
namespace Ui {
class T_frmUziteDok;
}

// The invoice a payments list is shown for: its number, partner and key as the book lists them.
struct InvoicePaymentsRow {
    QString number;
    QString partner;
    QString invoiceId;
};

class T_frmUziteDok : public QDialog {
    Q_OBJECT
public:
    T_frmUziteDok(db::Database *IBDB, db::Transaction *TR_Def, QWidget *parent = nullptr);
    ~T_frmUziteDok() override;

    void SetInvoice(const InvoicePaymentsRow &row) { m_row = row; }

    // The controls of frmUziteDok.ui are reached through ui; tests find them by name.

    QAction *Action1 = nullptr; // Esc
    db::Query *Q_Pom = nullptr;

    // The amounts of the last listing, exact, in the order of the rows.
    const std::vector<db::Decimal> &Amounts() const { return m_amounts; }

public slots:
    void FormActivate();
    void Action1Execute();

protected:
    void showEvent(QShowEvent *event) override;

private:
    Ui::T_frmUziteDok *ui;
    InvoicePaymentsRow m_row;
    std::vector<db::Decimal> m_amounts;
};

extern T_frmUziteDok *_frmUziteDok;

// Shows the payments of the invoice modally in the global window.
void ShowInvoicePayments(const InvoicePaymentsRow &row);
