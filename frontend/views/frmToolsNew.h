#pragma once
// The dialog that saves a filter template.
// Until the window itself is built it is an empty object of its class, created at start in its
// place of the fixed order under its instance name, so the order and the names hold.
#include <QDialog>

class T_frmToolsNew;
inline T_frmToolsNew *_frmToolsNew = nullptr;

class T_frmToolsNew : public QDialog {
    Q_OBJECT
public:
    explicit T_frmToolsNew(QWidget *parent = nullptr) : QDialog(parent)
    {
        setObjectName(QStringLiteral("_frmToolsNew"));
        _frmToolsNew = this;
    }
    ~T_frmToolsNew() override
    {
        if (_frmToolsNew == this)
            _frmToolsNew = nullptr;
    }
};
