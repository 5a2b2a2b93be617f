/*
 * Builds the update history window, registers it under its instance name while it lives, and fills
 * its caption and memo from one history query read to the end.
 */
#include "frmAktStat.h"

#include "ui_frmAktStat.h"

#include "common/uGlot.h"
#include "common/uIBConsts.h"

#include "platform/db/Database.h"

T_frmAktStat::T_frmAktStat(QWidget *parent) : QDialog(parent), ui(new Ui::T_frmAktStat)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("_frmAktStat"));
    _frmAktStat = this;
    Label1 = ui->Label1;
    memAkt = ui->memAkt;
}

T_frmAktStat::~T_frmAktStat()
{
    delete ui;
    // Cleared only while it still names this window, so a newer window's registration stays.
    if (_frmAktStat == this)
        _frmAktStat = nullptr;
}

void T_frmAktStat::FillHistory(db::Query &query, const QString &historySql)
{
    SetQuerySQL(query, historySql);
    query.Open();
    QStringList lines;
    QString last;
    for (; !query.Eof(); query.Next()) {
        const QString date = query.Fields(0).AsString();
        // The first row is the newest block, so only its date becomes the caption's date.
        if (lines.isEmpty())
            last = date;
        lines << date + u'/' + query.Fields(1).AsString() + QStringLiteral(": ") + query.Fields(2).AsString();
    }
    query.Close();
    setWindowTitle(lines.isEmpty() ? Translate(QStringLiteral("Ještě nebyla provedena žádná aktualizace."))
                                   : Translate(QStringLiteral("Datum poslední aktualizace: ")) + last);
    memAkt->setPlainText(lines.join(u'\n'));
}
