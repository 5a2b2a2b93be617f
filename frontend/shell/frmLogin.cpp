/*
 * Implements the unit-choice login dialog. The constructor maps the designer widgets to public
 * members, styles the product label and picture, and connects the two buttons to accept and
 * reject. Each non-spontaneous show runs FormActivate, which reloads the unit list and the
 * parallel UserGids from t_unity through the data module's shared Q_Pom query, then preselects the
 * remembered row. When reading fails, both lists are emptied, the message is shown, and the dialog
 * closes itself with ResultNo through a queued call.
 */
#include "frmLogin.h"

#include "ui_frmLogin.h"

#include "frontend/core/dmMain.h"
#include "frontend/core/uDNIni.h"
#include "frontend/core/uDNRoutines.h"

#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QIcon>
#include <QShowEvent>

T_frmLogin *_frmLogin = nullptr;

T_frmLogin::T_frmLogin(QWidget *parent) : QDialog(parent), ui(new Ui::T_frmLogin)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("_frmLogin"));
    // _frmLogin points at the most recently constructed dialog; the destructor clears it only
    // while it still points here.
    _frmLogin = this;
    lbxUsers = ui->lbxUsers;
    btnOK = ui->btnOK;
    btnCancel = ui->btnCancel;
    lblPassword = ui->lblPassword;
    edtPassword = ui->edtPassword;
    QFont product = ui->lblProduct->font();
    // Doubles the designer's point size: a label designed at 9 pt is shown at 18 pt.
    product.setPointSize(product.pointSize() * 2);
    product.setBold(true);
    ui->lblProduct->setFont(product);
    // The decorative panel shows the program's mark above its name.
    const QIcon mark = QApplication::windowIcon();
    if (!mark.isNull())
        ui->imgPicture->setPixmap(mark.pixmap(64, 64));
    ui->imgPicture->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    ui->lblProduct->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // A dialog border: the window keeps its size, nothing stretches below its buttons.
    setFixedSize(459, 233);
    connect(btnOK, &QPushButton::clicked, this, &T_frmLogin::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &T_frmLogin::btnCancelClick);
}

T_frmLogin::~T_frmLogin()
{
    delete ui;
    if (_frmLogin == this)
        _frmLogin = nullptr;
}

void T_frmLogin::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) // not when the window comes back from being minimised
        FormActivate();
}

void T_frmLogin::FormActivate()
{
    db::Query &q = *DM->Q_Pom;
    lbxUsers->clear();
    UserGids.clear();
    try {
        dn::SetQuerySQL(q, QStringLiteral("select * from t_unity order by uni_pri"));
        q.Open();
        for (; !q.Eof(); q.Next()) {
            lbxUsers->addItem(q.FieldByName(QStringLiteral("uni_ic")).AsString() + QStringLiteral(": ")
                              + q.FieldByName(QStringLiteral("uni_jme")).AsString() + u' '
                              + q.FieldByName(QStringLiteral("uni_pri")).AsString());
            UserGids << q.FieldByName(QStringLiteral("uni_gid")).AsString();
        }
        q.Close();
    } catch (const db::DbError &) {
        q.Close();
        lbxUsers->clear();
        UserGids.clear();
        kv::ShowError(QStringLiteral("Neautorizovaný přístup. Kontaktujte prodejce, prosím."));
        // The window is still being shown: it closes once the modal loop runs.
        QMetaObject::invokeMethod(
            this, [this] {
                if (isVisible())
                    done(ResultNo);
            },
            Qt::QueuedConnection);
        return;
    }
    // A remembered row outside the list falls back to row 0: row 5 with three units, or a negative
    // row, both become 0. An empty list leaves nothing selected.
    int row = LastLoginRow();
    if (row < 0 || row >= lbxUsers->count())
        row = 0;
    if (lbxUsers->count() > 0)
        lbxUsers->setCurrentRow(row);
    lbxUsers->setFocus();
}

void T_frmLogin::btnOKClick()
{
    accept();
}

void T_frmLogin::btnCancelClick()
{
    reject();
}
