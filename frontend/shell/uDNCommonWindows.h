#pragma once
// The windows of the common units that the front-end carries in its own build: the update
// window and the backup window. Until their common build exists they are empty objects of their
// classes, created at start in their places of the fixed order under their instance names. Their
// front-end settings (the "Halvik" update files, dn_updates, no FTP step after a backup) come
// with them. The update history is common/frmAktStat.h.
#include <QDialog>

class T_frmAkt;
class T_frmBackupRestore;
inline T_frmAkt *_frmAkt = nullptr;
inline T_frmBackupRestore *_frmBackupRestore = nullptr;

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
