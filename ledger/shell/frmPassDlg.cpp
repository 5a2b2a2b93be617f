#include "frmPassDlg.h"

#include "ledger/core/uGlobal.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>

TfrmPassDlg *_frmPassDlg = nullptr;

TfrmPassDlg::TfrmPassDlg(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("TfrmPassDlg"));
    setWindowTitle(QStringLiteral("Kvora"));
    setFixedSize(380, 220);

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    auto *title = new QLabel(QStringLiteral("Kvora 2012"), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    title->setStyleSheet(QStringLiteral("QLabel { color: white; font-size: 22pt; font-weight: bold; }"));
    auto *prompt = new QLabel(QStringLiteral("Heslo správce Kvoraf:"), this);
    prompt->setStyleSheet(QStringLiteral("QLabel { color: white; font-weight: bold; }"));
    Password = new QLineEdit(this);
    Password->setObjectName(QStringLiteral("Password"));
    Password->setEchoMode(QLineEdit::Password);
    prompt->setBuddy(Password);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Zpět"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));

    layout->addWidget(title, 0, 0, 1, 2);
    layout->setRowStretch(1, 1);
    layout->addWidget(prompt, 2, 0, 1, 2);
    layout->addWidget(Password, 3, 0, 1, 2);
    layout->addWidget(OKBtn, 4, 0);
    layout->addWidget(CancelBtn, 4, 1);

    connect(OKBtn, &QPushButton::clicked, this, [this] {
        PasswordAccepted = true;
        accept();
    });
    connect(CancelBtn, &QPushButton::clicked, this, [this] {
        PasswordAccepted = false;
        reject();
    });
}

TfrmPassDlg::~TfrmPassDlg()
{
    if (_frmPassDlg == this)
        _frmPassDlg = nullptr;
}

void TfrmPassDlg::showEvent(QShowEvent *event)
{
    PasswordAccepted = false;
    Password->setText(LoginPrefill());
    Password->selectAll();
    Password->setFocus();
    QDialog::showEvent(event);
}

void TfrmPassDlg::paintEvent(QPaintEvent *event)
{
    // The picture behind the dialog: a calm gradient in the ledger's colours.
    QPainter p(this);
    QLinearGradient g(0, 0, width(), height());
    g.setColorAt(0, QColor(0x1F, 0x3A, 0x5F));
    g.setColorAt(1, QColor(0xE0, 0x80, 0x20));
    p.fillRect(rect(), g);
    QDialog::paintEvent(event);
}
