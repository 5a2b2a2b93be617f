#include "frmChangePass.h"

#include "uAdminPassword.h"

#include "common/uGlot.h"
#include "common/uIBConsts.h"
#include "common/uRoutines.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

T_frmChangePass *_frmChangePass = nullptr;

T_frmChangePass::T_frmChangePass(db::Database *IBDB, db::Transaction *TR_Def, QWidget *parent)
    : QDialog(parent), m_tr(TR_Def)
{
    setObjectName(QStringLiteral("T_frmChangePass"));
    setWindowTitle(Translate(QStringLiteral("Změna hesla správce systému Kvora:")));
    Q_Pom = new db::Query(IBDB, TR_Def, this);

    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    auto makeEdit = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setEchoMode(QLineEdit::Password);
        return e;
    };
    edtSoucasne = makeEdit("edtSoucasne");
    edtNewPass = makeEdit("edtNewPass");
    edtAgainPass = makeEdit("edtAgainPass");
    form->addRow(Translate(QStringLiteral("Současné heslo:")), edtSoucasne);
    form->addRow(Translate(QStringLiteral("Nové heslo:")), edtNewPass);
    form->addRow(Translate(QStringLiteral("Potvrdit:")), edtAgainPass);
    layout->addLayout(form);
    auto *buttons = new QDialogButtonBox(this);
    btnOK = buttons->addButton(Translate(QStringLiteral("OK")), QDialogButtonBox::AcceptRole);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = buttons->addButton(Translate(QStringLiteral("Zpět")), QDialogButtonBox::RejectRole);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    layout->addWidget(buttons);
    connect(btnOK, &QPushButton::clicked, this, &T_frmChangePass::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

T_frmChangePass::~T_frmChangePass()
{
    if (_frmChangePass == this)
        _frmChangePass = nullptr;
}

void T_frmChangePass::showEvent(QShowEvent *event)
{
    edtSoucasne->clear();
    edtNewPass->clear();
    edtAgainPass->clear();
    QDialog::showEvent(event);
}

void T_frmChangePass::btnOKClick()
{
    const QString failure = Translate(QStringLiteral("Heslo nebylo změněno. Možné příčiny:")) + QStringLiteral("\r\n")
        + Translate(QStringLiteral(" Neznalost původního hesla, Nesoulad mezi novým heslem a jeho potvrzením."));
    try {
        const std::optional<QString> stored = ReadAdminPassword(*Q_Pom);
        if (stored && CheckAdminPassword(*stored, edtSoucasne->text()) && edtNewPass->text() == edtAgainPass->text()) {
            WriteAdminPassword(*Q_Pom, edtNewPass->text());
            // The new password is durable before the user is told so.
            m_tr->CommitRetaining();
            kv::ShowInformation(Translate(QStringLiteral("Heslo bylo změněno.")));
        } else {
            kv::ShowWarning(failure);
        }
    } catch (const db::DbError &e) {
        kv::ShowError(failure + QStringLiteral("\r\n") + e.Message());
    }
    edtSoucasne->clear();
    edtNewPass->clear();
    edtAgainPass->clear();
    accept();
}
