#pragma once
// The administrator login: a borderless dialog centred on the screen with the password edit
// (frmPassDlg.ui).
#include <QDialog>
#include <QString>

namespace Ui {
class TfrmPassDlg;
}

class TfrmPassDlg : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPassDlg(QWidget *parent = nullptr);
    ~TfrmPassDlg() override;

    // Cleared when the dialog is shown and by CancelBtn, set by OKBtn.
    bool PasswordAccepted = false;
    // What the Password edit holds, and its clearing once the login has used it.
    QString TypedPassword() const;
    void ClearPassword();

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Ui::TfrmPassDlg *ui;
};

extern TfrmPassDlg *_frmPassDlg;
