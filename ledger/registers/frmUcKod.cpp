/*
 * Lets the user pick the document types a newly drawn unit may use. Each showing refills the
 * checkable list with the active types, all ticked, and fills TypeGidList in the same order. Every
 * close passes through done, whose FormClose draws a cash desk ID from SP_UCT_INS. It then writes
 * the desk and one series per ticked type for NewUnitGid in one all-or-nothing step. A failure
 * leaves the window open unless the user answers No.
 */
#include "frmUcKod.h"
#include "ui_frmUcKod.h"

#include "uUnits.h"

#include "common/uGlot.h"
#include "common/uIBConsts.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"

#include <QListWidget>
#include <QShowEvent>

T_frmUcKod *_frmUcKod = nullptr;

T_frmUcKod::T_frmUcKod(db::Database *IBDB, db::Transaction *TR_Def, QWidget *parent)
    : QDialog(parent), ui(new Ui::T_frmUcKod)
{
    ui->setupUi(this);
    Q_UcKod = new db::Query(IBDB, TR_Def, this);
    Q_UcKod->setObjectName(QStringLiteral("Q_UcKod"));
    SP = new db::StoredProc(IBDB, TR_Def, this);
    SP->setObjectName(QStringLiteral("SP"));
    SP->SetStoredProcName(QStringLiteral("SP_UCT_INS"));
}

T_frmUcKod::~T_frmUcKod()
{
    if (_frmUcKod == this)
        _frmUcKod = nullptr;
    delete ui;
}

void T_frmUcKod::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormActivate();
}

void T_frmUcKod::FormActivate()
{
    setWindowTitle(Translate(QStringLiteral("Zvolte typy dokladů, které může UJ používat")));
    ui->clbUcKody->clear();
    TypeGidList.clear();
    try {
        SetQuerySQL(*Q_UcKod, units::ActiveTypesSelectSql());
        Q_UcKod->Open();
        // Each item's position in the list stays equal to its gid's index in TypeGidList, which
        // FormClose relies on.
        for (; !Q_UcKod->Eof(); Q_UcKod->Next()) {
            auto *item = new QListWidgetItem(Q_UcKod->FieldByName(QStringLiteral("typ_naz")).AsString(), ui->clbUcKody);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Checked);
            TypeGidList << int(Q_UcKod->FieldByName(QStringLiteral("typ_gid")).AsInteger());
        }
        Q_UcKod->Close();
    } catch (const db::DbError &e) {
        Q_UcKod->Close();
        kv::ShowError(e.Message());
    }
}

bool T_frmUcKod::FormClose()
{
    try {
        SP->ExecProc();
        const int cashDesk = int(SP->ParamByName(QStringLiteral("ID")).AsInteger());
        QList<BoundStatement> statements{units::CashDeskInsert(cashDesk, NewUnitGid, Translate(QStringLiteral("Hlavní pokladna")),
                                                               Translate(QStringLiteral("Kč")))};
        // The desk insert comes first: with three types and the second unticked, the write holds
        // the desk and two series. The loop bound keeps the index valid in both lists.
        for (int i = 0; i < ui->clbUcKody->count() && i < TypeGidList.size(); ++i)
            if (ui->clbUcKody->item(i)->checkState() == Qt::Checked)
                statements << units::SeriesInsert(TypeGidList[i], NewUnitGid, cashDesk);
        registers::WriteAllOrNothing(*Q_UcKod, QStringLiteral("UNIT_SERIES"), statements);
    } catch (const db::DbError &e) {
        kv::ShowError(Translate(QStringLiteral("Pokladnu a řady dokladů nové ÚJ se nepodařilo uložit:")) + u'\n' + e.Message());
        return false;
    }
    // Cleared only after success, so a retry still pairs each item with its gid.
    TypeGidList.clear();
    return true;
}

void T_frmUcKod::done(int result)
{
    // The user may leave without saving when the write fails (it went back whole).
    if (!FormClose() && kv::Confirm(registers::CloseWithoutSavingQuestion()) != kv::Button::No)
        return;
    QDialog::done(result);
}
