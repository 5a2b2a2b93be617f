/*
 * Shows the current unit's balances for the current year as text lines in a list, which
 * FormActivate rebuilds at each showing the program requests. The query runs on the shared
 * transaction; balances::ReadUnitBalances reads the figures and BalanceLines formats them.
 */
#include "frmQForm.h"
#include "ui_frmQForm.h"

#include "uBalances.h"

#include "common/uGlot.h"
#include "ledger/core/uContext.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TColor.h"

#include <QShowEvent>

T_frmQForm *_frmQForm = nullptr;

void ShowBalances()
{
    if (_frmQForm)
        kv::ShowModal(*_frmQForm);
}

T_frmQForm::T_frmQForm(db::Database *IBDB, db::Transaction *TR_Def, QWidget *parent)
    : QDialog(parent), ui(new Ui::T_frmQForm)
{
    ui->setupUi(this);
    QPalette palette = ui->lbxStatus->palette();
    palette.setColor(QPalette::Base, kv::fromTColor(4227327));
    ui->lbxStatus->setPalette(palette);
    Q_Pom = new db::Query(IBDB, TR_Def, this);
    Q_Pom->setObjectName(QStringLiteral("Q_Pom"));
}

T_frmQForm::~T_frmQForm()
{
    if (_frmQForm == this)
        _frmQForm = nullptr;
    delete ui;
}

void T_frmQForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormActivate();
}

void T_frmQForm::FormActivate()
{
    setWindowTitle(Translate(QStringLiteral("Stav pokladny, banky, pohledávek a závazků")));
    ui->lbxStatus->clear();
    try {
        // On a database error the list stays empty after the message, because it was cleared
        // first.
        ui->lbxStatus->addItems(balances::BalanceLines(balances::ReadUnitBalances(*Q_Pom, CurrentUnitId, CurrentYear)));
    } catch (const db::DbError &e) {
        Q_Pom->Close();
        kv::ShowError(e.Message());
    }
    // Selecting the first line and focusing the list lets the keyboard act on it at once.
    ui->lbxStatus->setCurrentRow(0);
    ui->lbxStatus->setFocus();
}
