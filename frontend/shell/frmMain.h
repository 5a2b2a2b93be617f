#pragma once
// The MDI main window of the front-end, the first object of the start. Its creation sets the
// login globals that come from its Hint (FormCreate) and paints the MDI area with its background
// picture Image1, stretched over the window's client size.
//
// Its menus, login, logoff and exit, start buttons and quick-create panels come with the main
// window's own work: its show event then opens the login, which connects through
// DM->EnsureConnected() before its first query.
#include <QMainWindow>
#include <QString>

class QLabel;
class QMdiArea;

// sta_gid of the start opened after login (0 none).
extern int StartDesignGid;
// The program's version for the about box, stored when the main window is created.
extern QString FileVersionText;

class T_frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit T_frmMain(QWidget *parent = nullptr);
    ~T_frmMain() override;

    // "Kvora": the stem of the program's files, or "stem;database file".
    QString Hint = QStringLiteral("Kvora");

    QMdiArea *MdiArea;
    QLabel *Image1; // holds the background picture; never shown itself

    void FormCreate();
};

extern T_frmMain *_frmMain;
