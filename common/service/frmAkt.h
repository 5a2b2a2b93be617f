#pragma once
// The cumulative update window of both programs. Until the window itself is built it is an empty
// object of its class, created at start in its place of the fixed order under its instance name.
// The update history is frmAktStat.h.
#include <QDialog>

class T_frmAkt;
inline T_frmAkt *_frmAkt = nullptr;

class T_frmAkt : public QDialog {
    Q_OBJECT
public:
    explicit T_frmAkt(QWidget *parent = nullptr) : QDialog(parent)
    {
        setObjectName(QStringLiteral("_frmAkt"));
        _frmAkt = this;
    }
    ~T_frmAkt() override
    {
        if (_frmAkt == this)
            _frmAkt = nullptr;
    }
};
