#pragma once
// The help window: the free notes of each view.
// Until the window itself is built it is an empty object of its class, created at start in its
// place of the fixed order under its instance name, so the order and the names hold.
#include <QDialog>

class T_frmHelp;
inline T_frmHelp *_frmHelp = nullptr;

class T_frmHelp : public QDialog {
    Q_OBJECT
public:
    explicit T_frmHelp(QWidget *parent = nullptr) : QDialog(parent)
    {
        setObjectName(QStringLiteral("_frmHelp"));
        _frmHelp = this;
    }
    ~T_frmHelp() override
    {
        if (_frmHelp == this)
            _frmHelp = nullptr;
    }
};
