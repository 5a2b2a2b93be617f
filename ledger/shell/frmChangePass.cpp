/*
 * The dialog that changes the administrator password. Each showing empties the three edits. OK
 * reads the stored password through Q_Pom, checks the current password the user typed against it
 * and checks that the two new entries are equal. It then writes the new password and commits it
 * within a savepoint. Whatever happens, whether success, refusal or a database error, OK ends with
 * the edits emptied and the dialog accepted.
 */
#include "frmChangePass.h"
#include "ui_frmChangePass.h"

#include "uAdminPassword.h"

#include "common/uGlot.h"
#include "common/uIBConsts.h"
#include "common/uRoutines.h"
#include "ledger/core/uSavepoint.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"


// Other code shows this instance when it is set; the destructor clears it only while it still
// points at this dialog.
T_frmChangePass *_frmChangePass = nullptr;

T_frmChangePass::T_frmChangePass(db::Database *IBDB, db::Transaction *TR_Def, QWidget *parent)
    : QDialog(parent), ui(new Ui::T_frmChangePass), m_tr(TR_Def)
{
    ui->setupUi(this);
    setWindowTitle(Translate(windowTitle()));
    for (QLabel *label : {ui->lblSoucasne, ui->lblNewPass, ui->lblAgainPass})
        label->setText(Translate(label->text()));
    ui->btnOK->setText(Translate(ui->btnOK->text()));
    ui->btnCancel->setText(Translate(ui->btnCancel->text()));
    Q_Pom = new db::Query(IBDB, TR_Def, this);
    connect(ui->btnOK, &QPushButton::clicked, this, &T_frmChangePass::btnOKClick);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

T_frmChangePass::~T_frmChangePass()
{
    if (_frmChangePass == this)
        _frmChangePass = nullptr;
    delete ui;
}

void T_frmChangePass::clearEdits()
{
    ui->edtSoucasne->clear();
    ui->edtNewPass->clear();
    ui->edtAgainPass->clear();
}

void T_frmChangePass::showEvent(QShowEvent *event)
{
    // Emptying the edits on every show keeps an earlier attempt's text from reappearing.
    clearEdits();
    QDialog::showEvent(event);
}

void T_frmChangePass::btnOKClick()
{
    // Both the refused check and a database error show this text; the error adds the database
    // message after it.
    const QString failure = Translate(QStringLiteral("Heslo nebylo změněno. Možné příčiny:")) + QStringLiteral("\r\n")
        + Translate(QStringLiteral(" Neznalost původního hesla, Nesoulad mezi novým heslem a jeho potvrzením."));
    try {
        const std::optional<QString> stored = ReadAdminPassword(*Q_Pom);
        // A missing stored password refuses like a wrong one; two empty new entries count as
        // equal.
        if (stored && CheckAdminPassword(*stored, ui->edtSoucasne->text()) && ui->edtNewPass->text() == ui->edtAgainPass->text()) {
            // The new password is durable before the user is told so; a refused commit leaves the
            // old one, and nothing for a later commit to store.
            CommitWithinSavepoint(*Q_Pom, QStringLiteral("ADMIN_PASSWORD"), [&] { WriteAdminPassword(*Q_Pom, ui->edtNewPass->text()); });
            kv::ShowInformation(Translate(QStringLiteral("Heslo bylo změněno.")));
        } else {
            kv::ShowWarning(failure);
        }
    } catch (const db::DbError &e) {
        kv::ShowError(failure + QStringLiteral("\r\n") + e.Message());
    }
    // The dialog is accepted after a failure too, so its result does not tell the caller whether
    // the password changed.
    clearEdits();
    accept();
}
