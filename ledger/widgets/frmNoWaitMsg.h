#pragma once
// The short message window: a borderless window with one message panel that closes itself at
// the next tick of its timer (1000 ms), so a note such as "Data byla uložena" stays up for at
// most one second without any user action. ShowNoWaitMessage puts the text into its panel
// pnlMessage and shows the window modally.
#include <QDialog>

class QTimer;

namespace Ui {
class T_frmNoWaitMsg;
}

class T_frmNoWaitMsg : public QDialog {
    Q_OBJECT
public:
    explicit T_frmNoWaitMsg(QWidget *parent = nullptr);
    ~T_frmNoWaitMsg() override;

    void SetMessage(const QString &text);
    QTimer *Timer1 = nullptr; // 1000 ms; runs while the window is shown

public slots:
    void Timer1Timer();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    Ui::T_frmNoWaitMsg *ui;
};

extern T_frmNoWaitMsg *_frmNoWaitMsg;

// Sets the message and shows the window modally through the dialog seam; returns when it has
// closed itself. Uses _frmNoWaitMsg, or a window of its own while that does not exist.
void ShowNoWaitMessage(const QString &text);
