#pragma once
// The appearance window: colour scheme, background, font and start design.
// Until the window itself is built it is an empty object of its class, created at start in its
// place of the fixed order under its instance name, so the order and the names hold.
#include <QDialog>
#include <QList>
#include <QStringList>

class T_frmScheme;
inline T_frmScheme *_frmScheme = nullptr;

class T_frmScheme : public QDialog {
    Q_OBJECT
public:
    explicit T_frmScheme(QWidget *parent = nullptr) : QDialog(parent)
    {
        setObjectName(QStringLiteral("_frmScheme"));
        _frmScheme = this;
    }
    ~T_frmScheme() override
    {
        if (_frmScheme == this)
            _frmScheme = nullptr;
    }

    // The start designs the user may open after login, parallel lists shown in cboDesign: made
    // by each login ("<Žádný>" with 0, then every start the user may see, filled by the main
    // window's BuildAppMenus) and dropped by logoff.
    QStringList DesignTitles;
    QList<int> DesignGids;
};
