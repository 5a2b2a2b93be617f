/*
 * Implements the self-closing message window. Showing it starts the one-second timer, and the
 * first tick stops the timer and closes the window. Hiding it also stops the timer, so each later
 * show gets a fresh full second.
 */
#include "frmNoWaitMsg.h"
#include "ui_frmNoWaitMsg.h"

#include "platform/ui/Dialogs.h"

#include <QLabel>
#include <QShowEvent>
#include <QTimer>

#include <memory>

T_frmNoWaitMsg *_frmNoWaitMsg = nullptr;

T_frmNoWaitMsg::T_frmNoWaitMsg(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), ui(new Ui::T_frmNoWaitMsg)
{
    ui->setupUi(this);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &T_frmNoWaitMsg::Timer1Timer);
}

T_frmNoWaitMsg::~T_frmNoWaitMsg()
{
    delete ui;
}

void T_frmNoWaitMsg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Timer1->start();
}

void T_frmNoWaitMsg::hideEvent(QHideEvent *event)
{
    Timer1->stop();
    QDialog::hideEvent(event);
}

void T_frmNoWaitMsg::Timer1Timer()
{
    Timer1->stop();
    close();
}

void T_frmNoWaitMsg::SetMessage(const QString &text)
{
    ui->pnlMessage->setText(text);
}

void ShowNoWaitMessage(const QString &text)
{
    // The shared _frmNoWaitMsg is used when it exists. Otherwise own holds a window made just for
    // this call, which is destroyed on return after the modal show has ended.
    std::unique_ptr<T_frmNoWaitMsg> own;
    T_frmNoWaitMsg *window = _frmNoWaitMsg;
    if (!window) {
        own = std::make_unique<T_frmNoWaitMsg>();
        window = own.get();
    }
    window->SetMessage(text);
    kv::ShowModal(*window);
}
