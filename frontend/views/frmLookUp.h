#pragma once
// The look-up window: the list of another view to pick a row from.
// Until the window itself is built it is an empty object of its class, created at start in its
// place of the fixed order under its instance name, so the order and the names hold.
#include <QDialog>

class T_frmLookUp;
inline T_frmLookUp *_frmLookUp = nullptr;

class T_frmLookUp : public QDialog {
    Q_OBJECT
public:
    explicit T_frmLookUp(QWidget *parent = nullptr) : QDialog(parent)
    {
        setObjectName(QStringLiteral("_frmLookUp"));
        _frmLookUp = this;
    }
    ~T_frmLookUp() override
    {
        if (_frmLookUp == this)
            _frmLookUp = nullptr;
    }
};
