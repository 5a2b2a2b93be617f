#pragma once
// The search, filter and sort dialog of the view window.
// Until the window itself is built it is an empty object of its class, created at start in its
// place of the fixed order under its instance name, so the order and the names hold.
#include <QDialog>

class T_frmTools;
inline T_frmTools *_frmTools = nullptr;

class T_frmTools : public QDialog {
    Q_OBJECT
public:
    explicit T_frmTools(QWidget *parent = nullptr) : QDialog(parent)
    {
        setObjectName(QStringLiteral("_frmTools"));
        _frmTools = this;
    }
    ~T_frmTools() override
    {
        if (_frmTools == this)
            _frmTools = nullptr;
    }
};
