/*
 * A borderless password dialog whose PasswordAccepted flag records whether OK or Cancel closed it.
 * Each showing clears that flag and prefills the edit from LoginPrefill, with all of the text
 * selected so typing replaces it. The destructor clears the global _frmPassDlg only when it points
 * at this dialog.
 */
#include "frmPassDlg.h"
#include "ui_frmPassDlg.h"

#include "ledger/core/uGlobal.h"

#include <QLinearGradient>
#include <QPainter>

TfrmPassDlg *_frmPassDlg = nullptr;

TfrmPassDlg::TfrmPassDlg(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), ui(new Ui::TfrmPassDlg)
{
    ui->setupUi(this);
    connect(ui->OKBtn, &QPushButton::clicked, this, [this] {
        PasswordAccepted = true;
        accept();
    });
    connect(ui->CancelBtn, &QPushButton::clicked, this, [this] {
        PasswordAccepted = false;
        reject();
    });
}

TfrmPassDlg::~TfrmPassDlg()
{
    if (_frmPassDlg == this)
        _frmPassDlg = nullptr;
    delete ui;
}

QString TfrmPassDlg::TypedPassword() const
{
    return ui->Password->text();
}

void TfrmPassDlg::ClearPassword()
{
    ui->Password->clear();
}

void TfrmPassDlg::showEvent(QShowEvent *event)
{
    PasswordAccepted = false;
    ui->Password->setText(LoginPrefill());
    ui->Password->selectAll();
    ui->Password->setFocus();
    QDialog::showEvent(event);
}

void TfrmPassDlg::paintEvent(QPaintEvent *event)
{
    // The picture behind the dialog: a calm gradient in the ledger's colours.
    QPainter p(this);
    QLinearGradient g(0, 0, width(), height());
    g.setColorAt(0, QColor(0x1F, 0x3A, 0x5F));
    g.setColorAt(1, QColor(0xE0, 0x80, 0x20));
    // The gradient runs from the top-left to the bottom-right corner. It fills the whole dialog
    // before the base class paints.
    p.fillRect(rect(), g);
    QDialog::paintEvent(event);
}
