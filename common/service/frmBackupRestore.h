#pragma once
// The backup and restore window of both programs. Until the window itself is built it is an empty
// object of its class, created at start in its place of the fixed order under its instance name.
#include <QDialog>

class T_frmBackupRestore;
inline T_frmBackupRestore *_frmBackupRestore = nullptr;

class T_frmBackupRestore : public QDialog {
    Q_OBJECT
public:
    explicit T_frmBackupRestore(QWidget *parent = nullptr) : QDialog(parent)
    {
        setObjectName(QStringLiteral("_frmBackupRestore"));
        _frmBackupRestore = this;
    }
    ~T_frmBackupRestore() override
    {
        if (_frmBackupRestore == this)
            _frmBackupRestore = nullptr;
    }
};
