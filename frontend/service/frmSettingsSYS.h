#pragma once
// The settings window of the network directory.
// Until the window itself is built it is an empty object of its class, created at start in its
// place of the fixed order under its instance name, so the order and the names hold.
#include <QDialog>

class T_frmSettingsSYS;
inline T_frmSettingsSYS *_frmSettingsSYS = nullptr;

class T_frmSettingsSYS : public QDialog {
    Q_OBJECT
public:
    explicit T_frmSettingsSYS(QWidget *parent = nullptr) : QDialog(parent)
    {
        setObjectName(QStringLiteral("_frmSettingsSYS"));
        _frmSettingsSYS = this;
    }
    ~T_frmSettingsSYS() override
    {
        if (_frmSettingsSYS == this)
            _frmSettingsSYS = nullptr;
    }
};
