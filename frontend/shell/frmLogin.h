#pragma once
// The login window: the choice of an accounting unit. Each showing lists the units of t_unity
// ordered by uni_pri, one line "<uni_ic>: <uni_jme> <uni_pri>" each, with their uni_gid in the
// parallel list UserGids, and preselects the row chosen last ([Logs] LastRow of the program INI
// file; row 0 when the list is shorter). OK closes with Accepted, "Zpět" with Rejected. When the
// units cannot be read, "Neautorizovaný přístup. Kontaktujte prodejce, prosím." is shown and the
// window closes with ResultNo.
//
// There is no password: the units are the users and every login gets the same role (the password
// label and edit exist but are never shown).
#include <QDialog>
#include <QStringList>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace Ui {
class T_frmLogin;
}

class T_frmLogin;
extern T_frmLogin *_frmLogin;

class T_frmLogin : public QDialog {
    Q_OBJECT
public:
    // The result of a window that could not read the units.
    static constexpr int ResultNo = 7;

    explicit T_frmLogin(QWidget *parent = nullptr);
    ~T_frmLogin() override;

    QListWidget *lbxUsers;
    QPushButton *btnOK;
    QPushButton *btnCancel;
    QLabel *lblPassword;
    QLineEdit *edtPassword;

    QStringList UserGids; // uni_gid of each row of lbxUsers

    // Fills the list; runs once each time the window is shown.
    void FormActivate();
    void btnOKClick();
    void btnCancelClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    Ui::T_frmLogin *ui;
};
