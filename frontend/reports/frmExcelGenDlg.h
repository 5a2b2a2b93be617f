#pragma once
// The dialog "Nastavení výstupu do Excelu" of the report runner.
// Until the window itself is built it is an empty object of its class, created at start in its
// place of the fixed order under its instance name, so the order and the names hold.
#include <QDialog>

class T_frmExcelGenDlg;
inline T_frmExcelGenDlg *_frmExcelGenDlg = nullptr;

class T_frmExcelGenDlg : public QDialog {
    Q_OBJECT
public:
    explicit T_frmExcelGenDlg(QWidget *parent = nullptr) : QDialog(parent)
    {
        setObjectName(QStringLiteral("_frmExcelGenDlg"));
        _frmExcelGenDlg = this;
    }
    ~T_frmExcelGenDlg() override
    {
        if (_frmExcelGenDlg == this)
            _frmExcelGenDlg = nullptr;
    }
};
