#pragma once
// The phrase library.
// Until the window itself is built it is an empty object of its class, created at start in its
// place of the fixed order under its instance name, so the order and the names hold.
#include <QDialog>

class T_frmPhrase;
inline T_frmPhrase *_frmPhrase = nullptr;

class T_frmPhrase : public QDialog {
    Q_OBJECT
public:
    explicit T_frmPhrase(QWidget *parent = nullptr) : QDialog(parent)
    {
        setObjectName(QStringLiteral("_frmPhrase"));
        _frmPhrase = this;
    }
    ~T_frmPhrase() override
    {
        if (_frmPhrase == this)
            _frmPhrase = nullptr;
    }
};
