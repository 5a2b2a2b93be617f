#pragma once
// The login window: the choice of an accounting unit (comes with the login).
// Until the window itself is built it is an empty object of its class, created at start in its
// place of the fixed order under its instance name, so the order and the names hold.
#include <QDialog>

class T_frmLogin;
inline T_frmLogin *_frmLogin = nullptr;

class T_frmLogin : public QDialog {
    Q_OBJECT
public:
    explicit T_frmLogin(QWidget *parent = nullptr) : QDialog(parent)
    {
        setObjectName(QStringLiteral("_frmLogin"));
        _frmLogin = this;
    }
    ~T_frmLogin() override
    {
        if (_frmLogin == this)
            _frmLogin = nullptr;
    }
};
