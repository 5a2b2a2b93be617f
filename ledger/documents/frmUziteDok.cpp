#include "frmUziteDok.h"
#include "ui_frmUziteDok.h"

#include "uPayments.h"
#include "ledger/core/uMoney.h"

#include "common/uGlot.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "platform/ui/TColor.h"

#include <QAction>
#include <QShowEvent>

T_frmUziteDok *_frmUziteDok = nullptr;

void ShowInvoicePayments(const InvoicePaymentsRow &row)
{
    if (!_frmUziteDok)
        return;
    _frmUziteDok->SetInvoice(row);
    kv::ShowModal(*_frmUziteDok);
}

T_frmUziteDok::T_frmUziteDok(db::Database *IBDB, db::Transaction *TR_Def, QWidget *parent)
    : QDialog(parent), ui(new Ui::T_frmUziteDok)
{
    ui->setupUi(this);
    ui->stgData->SetColCount(4);
    const int widths[] = {104, 87, 132, 302};
    for (int c = 0; c < 4; ++c)
        ui->stgData->SetColWidth(c, widths[c]);
    ui->stgData->SetColors(kv::fromTColor(8454143), kv::fromTColor(33023));
    ui->stgData->CellAlignment = [](int col, int, const QString &) {
        return col == 2 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter;
    };

    Q_Pom = new db::Query(IBDB, TR_Def, this);
    Q_Pom->setObjectName(QStringLiteral("Q_Pom"));

    Action1 = new QAction(this);
    Action1->setObjectName(QStringLiteral("Action1"));
    Action1->setShortcut(QKeySequence(Qt::Key_Escape));
    addAction(Action1);
    connect(Action1, &QAction::triggered, this, &T_frmUziteDok::Action1Execute);
}

T_frmUziteDok::~T_frmUziteDok()
{
    if (_frmUziteDok == this)
        _frmUziteDok = nullptr;
    delete ui;
}

void T_frmUziteDok::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormActivate();
}

void T_frmUziteDok::FormActivate()
{
    setWindowTitle(Translate(QStringLiteral("Přehled užitých dokladů k úhradě faktury č.: ")) + m_row.number + u'/'
                   + m_row.partner);
    std::vector<QStringList> rows;
    m_amounts.clear();
    QString currency;
    try {
        bool ok = false;
        const qint64 key = m_row.invoiceId.trimmed().toLongLong(&ok);
        if (ok) {
            OpenBound(*Q_Pom, payments::PaymentsOfInvoice(key));
            for (; !Q_Pom->Eof(); Q_Pom->Next()) {
                if (rows.empty())
                    currency = payments::ListCurrency(Q_Pom->Fields(4).AsString());
                const db::Decimal amount = Q_Pom->Fields(2).IsNull() ? db::Decimal() : Q_Pom->Fields(2).AsDecimal();
                m_amounts.push_back(amount);
                rows.push_back({Q_Pom->Fields(0).AsString(), Q_Pom->Fields(1).AsString(), QString(),
                                Q_Pom->Fields(3).AsString()});
            }
            Q_Pom->Close();
        }
    } catch (const db::DbError &e) {
        Q_Pom->Close();
        rows.clear();
        m_amounts.clear();
        kv::ShowError(e.Message());
    }
    if (rows.empty())
        currency = payments::ListCurrency(QString());
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i][2] = money::CurrencyText(currency, m_amounts[i]);
    // Without payments the list keeps one empty row under its titles.
    if (rows.empty())
        rows.push_back(QStringList{QString(), QString(), QString(), QString()});
    ui->stgData->SetHeader(0, Translate(QStringLiteral("Číslo dokladu:")));
    ui->stgData->SetHeader(1, Translate(QStringLiteral("Datum:")));
    ui->stgData->SetHeader(2, Translate(QStringLiteral("Celkem ")) + currency + QStringLiteral(": "));
    ui->stgData->SetHeader(3, Translate(QStringLiteral("Poznámka")) + u':');
    ui->stgData->SetRows(std::move(rows));
    ui->stgData->SetRow(0);
}

void T_frmUziteDok::Action1Execute()
{
    reject();
}
