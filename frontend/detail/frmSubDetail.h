#pragma once
// The sub-detail window: the records of one view selected by a list of ids.
// Until the window itself is built it is an empty object of its class, created at start in its
// place of the fixed order under its instance name, so the order and the names hold.
#include <QDialog>

class T_frmSubDetail;
inline T_frmSubDetail *_frmSubDetail = nullptr;

class T_frmSubDetail : public QDialog {
    Q_OBJECT
public:
    explicit T_frmSubDetail(QWidget *parent = nullptr) : QDialog(parent)
    {
        setObjectName(QStringLiteral("_frmSubDetail"));
        setWindowTitle(QStringLiteral("_frmSubDetail"));
        _frmSubDetail = this;
    }
    ~T_frmSubDetail() override
    {
        if (_frmSubDetail == this)
            _frmSubDetail = nullptr;
    }
};
