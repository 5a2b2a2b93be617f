#pragma once
// The MDI main window of the front-end, the first object of the start, and the front-end's
// home: login, logoff and exit; after each login its application menu, column of start buttons,
// row of quick-create panels and its user-form, report and RSS menus are built from the dn_*
// tables, and view windows are opened from them.
//
// Its creation sets the login globals that come from its Hint (FormCreate) and paints the MDI
// area with its background picture Image1, stretched over the window's client size.
//
// A unit is logged in while UserDisplay is not empty. Login (mnuLoginClick): the first query
// connects the database, the login window chooses the unit, a dn_log row records the login, then
// BuildAppMenus and OpenStartDesign run. Logoff (mnuLogoffClick) stores the per-user settings in
// dn_ini ("Screen"/"BackGround", "Languages"/"ActLang", "Start"/"GID"), closes the connection and
// frees every generated component; exit (mnuExitClick) does the same for the last unit and closes
// the window, and while a unit is logged in it closes the window. Closing the window while a unit
// is logged in runs the logoff first. Logoff and closing first close every view window, one on
// its record page with the page (asked "Uložit změny?" when changed); only a record the user keeps
// stops them. A failure of the settings' write is shown once, rolled back, and the logoff or exit
// completes all the same. After a logoff the window's caption is the program's again.
//
// Generated components carry names beginning with "Gen" (see uAppMenus.h) and are children of
// this window outside its MDI area; RemoveGeneratedComponents frees them by that prefix.
#include <QMainWindow>
#include <QString>

class QAction;
class QCloseEvent;
class QFrame;
class QLabel;
class QMdiArea;
class QMenu;
class QMenuBar;
class QScrollArea;
class QShowEvent;
class QStatusBar;
class QWidget;

namespace kv {
class GradientButton;
}

namespace Ui {
class T_frmMain;
}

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
    // The show event opens the login while nobody is logged in (tests open it themselves).
    bool LoginOnShow = true;

    // The window's colour as the stored integer (0x00BBGGRR, negative for a system colour): the
    // background of the MDI area without a picture; per user in dn_ini "Screen"/"BackGround".
    int Color = DefaultColor;
    static constexpr int DefaultColor = -2147483633; // the system's button face

    QMdiArea *MdiArea;
    QLabel *Image1; // holds the background picture; never shown itself
    QStatusBar *stbMain;
    QFrame *pnlOutlook;
    QScrollArea *scrOutlook;
    QWidget *scrOutlookContents; // the start buttons stand in it
    kv::GradientButton *btnHelp; // hidden: the colour source of the scheme
    QFrame *pnlCool;             // the quick-create panels stand in it

    QMenuBar *MainMenu1;
    QMenu *mnuSystem, *mnuApp, *mnuUserForm, *mnuLoc, *mnuPrint, *mnuRSS, *mnuWindows, *mnuHelp;
    QAction *mnuLogin, *mnuLogoff, *mnuVision, *mnuSettings, *mnuAct, *mnuPhrases, *mnuBackUp, *mnuRestore,
        *mnuSetPrint, *mnuExit, *mnuAddRSS, *mnuAbout, *mnuIndex, *mnuAktStat;
    QAction *TileHorizontally1, *TileVertically1, *Cascade1, *Arrange1, *MinimizeAll1, *Close1;

    void FormCreate();

    // Login, logoff and exit.
    void mnuLoginClick();
    void mnuLogoffClick();
    void mnuExitClick();

    // Builds the menus, start buttons and quick-create panels of the logged-in unit. A failing
    // query ends the building with its error raised (the login shows it); the language count,
    // a missing font column and the RSS query (whose failure hides the RSS menu) are tolerated.
    void BuildAppMenus();
    // Opens the window of the start behind a start button or start menu item (sender), or
    // brings forward the open window of a single-instance start.
    void OpenStartItem(QObject *sender);
    // A user-form item: the look-up window previews the view its dn_extern row names.
    void UserFormMenuClick(QAction *item);
    // A quick-create panel: its start's button is clicked with the panel's tab preset.
    void QuickCreateClick(QObject *sender);
    // Opens the start design of the user (StartDesignGid) when its button exists.
    void OpenStartDesign();
    // Frees every component of the window whose name begins with "Gen".
    void RemoveGeneratedComponents();

    // The RSS menu: a feed's item opens the reader for its address (the item's hint); "Přidat RSS
    // kanál ..." stores a new feed, shown in the menu from the next login.
    void RSSItemClick(QAction *item);
    void mnuAddRSSClick();
    // "Index" (and the "Dokumentace" button): the help texts; "Knihovna frází ...": the phrases.
    void mnuIndexClick();
    void mnuPhrasesClick();

    void mnuAboutClick();
    // "Aktualizace produktu": the cumulative update window, while a unit is logged in.
    void mnuActClick();
    void mnuAktStatClick();
    // The backup window on the connected database (the items are hidden; a view action may show
    // the window by its name as well).
    void mnuBackUpClick();
    void mnuRestoreClick();
    void mnuSetPrintClick();
    void mnuVisionClick();
    void mnuSettingsClick();

    // The window menu: what QMdiArea lacks comes from platform/ui/MdiWindows.h.
    void TileHorizontally1Click();
    void TileVertically1Click();
    void Cascade1Click();
    void Arrange1Click();
    void MinimizeAll1Click();
    void Close1Click();

    // The text of the about box.
    static QString AboutText();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void fixedCaptions();
    void setLoginCommands(bool loginEnabled);
    void updateCommands();
    void showBackupWindow(bool backup);
    void clearStatus();
    bool closeViewWindows();
    void writeSettingsAndDisconnect(bool withStartDesign);
    void applyColor();
    void fillWindowList();
    void buildUserForms();
    void buildRssItems();
    void buildReports();
    void buildStarts();

    Ui::T_frmMain *ui;
    QLabel *m_statusPanel = nullptr;
    bool m_loginPending = false;
    QString m_startCaption; // the caption nobody logged in sees
    bool m_rssFailed = false; // the RSS menu stays hidden for the rest of the run
};

extern T_frmMain *_frmMain;
