#pragma once
// The administrator login: a borderless dialog centred on the screen with the password edit.
#include <QDialog>

class QLineEdit;
class QPushButton;

class TfrmPassDlg : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPassDlg(QWidget *parent = nullptr);
    ~TfrmPassDlg() override;

    QLineEdit *Password = nullptr;
    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;
    // Cleared when the dialog is shown and by CancelBtn, set by OKBtn.
    bool PasswordAccepted = false;

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

extern TfrmPassDlg *_frmPassDlg;
