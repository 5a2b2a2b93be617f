/*
 * Implements the main MDI window: the login and logoff cycle, the menus, start buttons and
 * quick-create panels built from the database at each login, and the window commands. A login
 * checks the connection, runs the login dialog and records the login in dn_log. BuildAppMenus then
 * turns dn_app, the per-user settings and the rows of dn_extern, dn_rss, dn_reports and dn_start
 * into actions and widgets with prefixed object names, which RemoveGeneratedComponents deletes at
 * logoff. Database work goes through the data module's shared Q_Pom query and TR_Pom transaction,
 * so each step closes the query before the next one uses it. A non-empty UserDisplay is the test
 * used throughout for a logged-in unit.
 */
#include "frmMain.h"

#include "frontend/reports/uRunReport.h"

#include "ui_frmMain.h"

#include "frmLogin.h"
#include "uAppMenus.h"
#include "uViewWindows.h"
#include "frontend/service/frmHelp.h"
#include "frontend/service/frmPhrases.h"
#include "frontend/service/frmScheme.h"
#include "frontend/service/frmSettingsSYS.h"
#include "frontend/service/uDNUpdate.h"

#include "common/service/frmAkt.h"
#include "common/service/frmAktStat.h"
#include "common/service/frmBackupRestore.h"
#include "frontend/service/uDNBackup.h"
#include "frontend/core/dmMain.h"
#include "frontend/core/uDNGlobal.h"
#include "frontend/core/uDNGlot.h"
#include "frontend/core/uDNIni.h"
#include "frontend/core/uDNRoutines.h"
#include "frontend/core/uMetadata.h"
#include "frontend/service/frmRSS.h"
#include "frontend/service/frmRSSDialog.h"
#include "frontend/lists/frmLookUp.h"
#include "frontend/views/frmVLChild.h"

#include "platform/os/Formats.h"
#include "platform/report/Printer.h"
#include "platform/ui/ColorSchemes.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GradientButton.h"
#include "platform/ui/MdiWindows.h"
#include "platform/ui/NotAvailable.h"
#include "platform/ui/TColor.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPaintEvent>
#include <QPointer>
#include <QScrollArea>
#include <QShowEvent>
#include <QStatusBar>
#include <QSysInfo>
#include <QTimer>
#include <QUuid>

// The dn_start gid of the start opened right after login; 0 or less opens none. It is read from
// the unit's Start setting, replaced by the appearance window, and written back at logoff.
int StartDesignGid = 0;
// Filled from the application version at creation and shown by AboutText.
QString FileVersionText;
T_frmMain *_frmMain = nullptr;

namespace {

// Generated items keep their tag and hint as these Qt properties.
constexpr char TagProperty[] = "Tag";
// Depending on the item, Tag holds a report or start gid or a button's preset tab. Hint holds an
// exe_gid, a feed URL, a start's sta_uni or a panel's quick-create tab.
constexpr char HintProperty[] = "Hint";

// The window menu's list of the open windows.
constexpr char WindowListProperty[] = "WindowListItem";

// Items that need a logged-in unit.
const QStringList NeedLogin = {QStringLiteral("mnuVision"), QStringLiteral("mnuAddRSS"), QStringLiteral("mnuPhrases")};

// The MDI client area: its background is the main window's picture stretched over the main
// window's client size; without a picture it paints the window's colour.
class BackgroundMdiArea : public QMdiArea {
public:
    // The owner is the main window, which is also this area's parent.
    BackgroundMdiArea(T_frmMain *owner) : QMdiArea(owner), m_owner(owner) {}

protected:
    void paintEvent(QPaintEvent *event) override
    {
        // The picture comes from the hidden Image1 label that BuildAppMenus fills. It is stretched
        // to the main window's size, not the viewport's: an 800x600 window paints it scaled to
        // 800x600 from the viewport's corner, and the part beyond the viewport is clipped.
        const QPixmap picture = m_owner->Image1->pixmap();
        if (picture.isNull()) {
            // Without a picture the base class paints the background brush that applyColor sets.
            QMdiArea::paintEvent(event);
            return;
        }
        QPainter painter(viewport());
        painter.drawPixmap(QRect(QPoint(0, 0), m_owner->size()), picture);
    }

private:
    T_frmMain *m_owner;
};

// The message of a failure, for a box that says first what failed.
QString failureText(std::exception_ptr error)
{
    try {
        // Rethrows the captured failure so each known exception type gives its own message; a
        // std::exception gives its what() text, and any other type falls through to the fallback
        // text.
        std::rethrow_exception(error);
    } catch (const db::DbError &e) {
        return e.Message();
    } catch (const ConvertError &e) {
        return e.Message();
    } catch (const InOutError &e) {
        return e.Message();
    } catch (const kv::IniError &e) {
        return e.Message();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
    }
    return QStringLiteral("Neznámá chyba.");
}

void showFailure(const QString &what, std::exception_ptr error)
{
    // The box's first line says what failed and the second why.
    kv::ShowError(what + u'\n' + failureText(error));
}

// A whole number as the per-user settings keep it; anything else is a conversion error.
int settingToInt(const QString &text)
{
    bool ok = false;
    // Surrounding spaces are allowed: " 42 " gives 42, while "4x" or an empty text throws
    // ConvertError naming the text as it was.
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        throw ConvertError(QStringLiteral("'%1' není platné celé číslo.").arg(text));
    return value;
}

// Menu captions and button texts show '&' as it is written.
QString literalText(const QString &caption)
{
    QString text = caption;
    // Each ampersand is doubled so Qt shows it instead of taking it as a mnemonic marker: "A&B"
    // becomes "A&&B".
    return text.replace(u'&', QStringLiteral("&&"));
}

// Whether an object lies inside the MDI area (a view window's own components).
bool insideArea(const QObject *object, const QObject *area, const QObject *top)
{
    // Walks up the parent chain from the object and stops at top. An object whose chain never
    // reaches area gives false, so only view windows' own objects count as inside.
    for (const QObject *p = object->parent(); p && p != top; p = p->parent())
        if (p == area)
            return true;
    return false;
}

} // namespace

T_frmMain::T_frmMain(QWidget *parent) : QMainWindow(parent), ui(new Ui::T_frmMain)
{
    ui->setupUi(this);
    // The designer caption is kept for logoff, because a login replaces the title with
    // ApplicationName and then app_cpt.
    m_startCaption = windowTitle();
    setObjectName(QStringLiteral("_frmMain"));
    _frmMain = this;

    // The public members alias the designer widgets, so handlers and other windows can reach them
    // by name.
    stbMain = ui->stbMain;
    pnlOutlook = ui->pnlOutlook;
    scrOutlook = ui->scrOutlook;
    scrOutlookContents = ui->scrOutlookContents;
    btnHelp = ui->btnHelp;
    pnlCool = ui->pnlCool;
    MainMenu1 = ui->MainMenu1;
    mnuSystem = ui->mnuSystem;
    mnuApp = ui->mnuApp;
    mnuUserForm = ui->mnuUserForm;
    mnuLoc = ui->mnuLoc;
    mnuPrint = ui->mnuPrint;
    mnuRSS = ui->mnuRSS;
    mnuWindows = ui->mnuWindows;
    mnuHelp = ui->mnuHelp;
    mnuLogin = ui->mnuLogin;
    mnuLogoff = ui->mnuLogoff;
    mnuVision = ui->mnuVision;
    mnuSettings = ui->mnuSettings;
    mnuAct = ui->mnuAct;
    mnuPhrases = ui->mnuPhrases;
    mnuBackUp = ui->mnuBackUp;
    mnuRestore = ui->mnuRestore;
    mnuSetPrint = ui->mnuSetPrint;
    mnuExit = ui->mnuExit;
    mnuAddRSS = ui->mnuAddRSS;
    mnuAbout = ui->mnuAbout;
    mnuIndex = ui->mnuIndex;
    mnuAktStat = ui->mnuAktStat;
    TileHorizontally1 = ui->TileHorizontally1;
    TileVertically1 = ui->TileVertically1;
    Cascade1 = ui->Cascade1;
    Arrange1 = ui->Arrange1;
    MinimizeAll1 = ui->MinimizeAll1;
    Close1 = ui->Close1;

    // Image1 is never shown; it only carries the background pixmap that BackgroundMdiArea paints.
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->hide();
    // Added with stretch 1 so the area takes the space left in the work layout.
    MdiArea = new BackgroundMdiArea(this);
    MdiArea->setObjectName(QStringLiteral("MdiArea"));
    ui->layWork->addWidget(MdiArea, 1);

    mnuLoc->menuAction()->setVisible(false); // localisation is off
    mnuPrint->menuAction()->setVisible(false); // until reports exist
    mnuLogoff->setEnabled(false);
    updateCommands(); // nobody is logged in yet
    // The window manager usually takes Alt+F4 itself; the close event then runs the logoff.
    mnuExit->setShortcutContext(Qt::WindowShortcut);

    connect(mnuLogin, &QAction::triggered, this, &T_frmMain::mnuLoginClick);
    connect(mnuLogoff, &QAction::triggered, this, &T_frmMain::mnuLogoffClick);
    connect(mnuExit, &QAction::triggered, this, &T_frmMain::mnuExitClick);
    connect(mnuSetPrint, &QAction::triggered, this, &T_frmMain::mnuSetPrintClick);
    connect(mnuVision, &QAction::triggered, this, &T_frmMain::mnuVisionClick);
    connect(mnuSettings, &QAction::triggered, this, &T_frmMain::mnuSettingsClick);
    connect(mnuAbout, &QAction::triggered, this, &T_frmMain::mnuAboutClick);
    connect(mnuAct, &QAction::triggered, this, &T_frmMain::mnuActClick);
    connect(mnuAktStat, &QAction::triggered, this, &T_frmMain::mnuAktStatClick);
    connect(mnuBackUp, &QAction::triggered, this, &T_frmMain::mnuBackUpClick);
    connect(mnuRestore, &QAction::triggered, this, &T_frmMain::mnuRestoreClick);
    connect(mnuAddRSS, &QAction::triggered, this, &T_frmMain::mnuAddRSSClick);
    connect(mnuIndex, &QAction::triggered, this, &T_frmMain::mnuIndexClick);
    connect(mnuPhrases, &QAction::triggered, this, &T_frmMain::mnuPhrasesClick);
    // The help button shares the Index handler.
    connect(btnHelp, &kv::GradientButton::clicked, this, &T_frmMain::mnuIndexClick);
    connect(TileHorizontally1, &QAction::triggered, this, &T_frmMain::TileHorizontally1Click);
    connect(TileVertically1, &QAction::triggered, this, &T_frmMain::TileVertically1Click);
    connect(Cascade1, &QAction::triggered, this, &T_frmMain::Cascade1Click);
    connect(Arrange1, &QAction::triggered, this, &T_frmMain::Arrange1Click);
    connect(MinimizeAll1, &QAction::triggered, this, &T_frmMain::MinimizeAll1Click);
    connect(Close1, &QAction::triggered, this, &T_frmMain::Close1Click);
    // The open-window list is rebuilt each time the menu is about to show, so it matches the
    // sub-windows open at that moment.
    connect(mnuWindows, &QMenu::aboutToShow, this, &T_frmMain::fillWindowList);

    // The quick-create strip has no height until buildStarts creates panels.
    pnlCool->setFixedHeight(0);
    applyColor();
    FormCreate();
}

T_frmMain::~T_frmMain()
{
    // The global pointer is cleared only while it still refers to this window, so a newer instance
    // keeps its pointer.
    delete ui;
    if (_frmMain == this)
        _frmMain = nullptr;
}

void T_frmMain::FormCreate()
{
    FileVersionText = QCoreApplication::applicationVersion();
    ApplyMainWindowHint(Hint);
}

// --- login, logoff, exit ---------------------------------------------------------------------------

void T_frmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // A spontaneous show is a restore from the minimised state. Nothing is queued when login on
    // show is off, a unit is already logged in, or a login is already pending.
    if (event->spontaneous() || !LoginOnShow || !UserDisplay.isEmpty() || m_loginPending)
        return;
    // After the window is on the screen, so the login stands in front of it.
    m_loginPending = true;
    // The zero-delay timer runs after the show event returns. The checks are repeated because, by
    // then, the window may have been hidden, a unit may have logged in, or the login command may
    // have been disabled.
    QTimer::singleShot(0, this, [this] {
        m_loginPending = false;
        if (isVisible() && UserDisplay.isEmpty() && mnuLogin->isEnabled())
            mnuLoginClick();
    });
}

void T_frmMain::mnuLoginClick()
{
    // The first query connects the database.
    db::Query &q = *DM->Q_Pom;
    try {
        // Connecting and opening dn_app proves the database answers before the login dialog is
        // shown; any failure shows its reason and stops the login.
        DM->EnsureConnected();
        dn::SetQuerySQL(q, QStringLiteral("select * from dn_app"));
        q.Open();
        q.Close();
    } catch (...) {
        q.Close();
        showFailure(QStringLiteral("Databázi nelze otevřít."), std::current_exception());
        return;
    }

    // The dialog fills its list when it is shown; the title becomes ApplicationName whatever the
    // result.
    const int result = kv::ShowModal(*_frmLogin);
    setWindowTitle(ApplicationName);
    const int row = _frmLogin->lbxUsers->currentRow();
    // The row is checked against UserGids too, so a dialog with an empty or failed list never logs
    // a unit in.
    if (result == QDialog::Accepted && row >= 0 && row < _frmLogin->UserGids.size()) {
        UserGid = _frmLogin->UserGids.at(row);
        try {
            // A failure to remember the row is shown but does not stop the login.
            SetLastLoginRow(row);
        } catch (const kv::IniError &e) {
            kv::ShowError(e.Message());
        }
        UserDisplay = _frmLogin->lbxUsers->item(row)->text();
        // Every login gets the same role: Z in developer mode, E otherwise.
        UserRoles = DeveloperMode ? QStringLiteral("Z") : QStringLiteral("E");
        LoginGid = UserGid;
        // A fresh GUID in braces and upper case identifies this login's record.
        LoginGuid = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
        // The login record: every value bound, so any unit name is recorded as it is.
        try {
            dn::SetQuerySQL(q, QStringLiteral("insert into dn_log (log_guid, log_sta, log_pcn, log_dbu, log_app) "
                                              "values (:guid, :sta, :pcn, :dbu, :app)"));
            const kv::Formats &f = kv::formats();
            q.ParamByName(QStringLiteral("guid")).SetString(LoginGuid);
            // The start time is stored as text in the locale's short date format and long time
            // format, joined by one space.
            q.ParamByName(QStringLiteral("sta"))
                .SetString(QDateTime::currentDateTime().toString(f.shortDateFormat + u' ' + f.longTimeFormat));
            q.ParamByName(QStringLiteral("pcn")).SetString(QSysInfo::machineHostName());
            q.ParamByName(QStringLiteral("dbu")).SetString(UserDisplay);
            q.ParamByName(QStringLiteral("app")).SetString(ApplicationName);
            q.ExecSQL();
        } catch (const std::exception &) {
            LoginGuid.clear(); // the login goes on without its record
        }
        try {
            // The commit runs only when the transaction was started; a failed commit is reported,
            // but the login goes on.
            if (DM->TR_Pom->Active())
                DM->TR_Pom->Commit();
        } catch (...) {
            showFailure(QStringLiteral("Záznam o přihlášení nelze uložit."), std::current_exception());
        }
    } else {
        // Any other result, such as ResultNo from a failed unit list, leaves the program running
        // with no unit; only Rejected closes it.
        UserDisplay.clear();
        if (result == QDialog::Rejected)
            close(); // "Zpět" ends the program
    }

    // Login is disabled and logoff enabled before the outcome is checked; the logoff call below
    // reverses this when no unit was chosen.
    setLoginCommands(false);
    // The appearance window's start lists are emptied here and refilled by buildStarts.
    if (_frmScheme) {
        _frmScheme->DesignTitles.clear();
        _frmScheme->DesignGids.clear();
    }
    clearStatus();

    if (UserDisplay.isEmpty()) {
        // Without a chosen unit, the logoff path restores the logged-out commands and caption and
        // closes the connection.
        mnuLogoffClick();
        return;
    }
    // The status bar owns the panel, and clearStatus deletes it.
    m_statusPanel = new QLabel(QStringLiteral("Přihlášen: ") + UserDisplay + QStringLiteral(" jako ") + UserRoles, stbMain);
    m_statusPanel->setObjectName(QStringLiteral("pnlLogin"));
    m_statusPanel->setFixedWidth(400);
    stbMain->addWidget(m_statusPanel);
    // Enables the commands in NeedLogin now that UserDisplay is set.
    updateCommands();
    try {
        BuildAppMenus();
    } catch (...) {
        // The shared query is closed so the next user of Q_Pom does not find it open; the unit
        // stays logged in with the menus built so far.
        DM->Q_Pom->Close();
        showFailure(QStringLiteral("Nabídky aplikace nelze sestavit."), std::current_exception());
        return;
    }
    try {
        // A failure to open the start list is only shown.
        OpenStartDesign();
    } catch (...) {
        showFailure(QStringLiteral("Startovací seznam nelze otevřít."), std::current_exception());
    }
}

bool T_frmMain::closeViewWindows()
{
    // Every view window goes; one on its record page closes the page first (asking "Uložit
    // změny?" when the record changed) and then itself. Only a record the user keeps stops it,
    // and then nothing else happens.
    const QList<QMdiSubWindow *> windows = MdiArea->subWindowList();
    // Closing one sub-window can destroy it, or others, so each entry is guarded and checked both
    // before and after its close.
    QList<QPointer<QMdiSubWindow>> open(windows.begin(), windows.end());
    for (const QPointer<QMdiSubWindow> &window : open) {
        if (!window)
            continue;
        window->close();
        // A view that is still visible after its sub-window's close, and is not on its record
        // page, is closed directly.
        if (auto *view = qobject_cast<T_frmVLChild *>(window.data()); view && view->isVisible() && !view->DetailShown())
            view->close();
        // A window still visible means the user kept a changed record; the loop stops and the
        // caller cancels.
        if (window && window->isVisible())
            return false;
    }
    return true;
}

void T_frmMain::writeSettingsAndDisconnect(bool withStartDesign)
{
    try {
        // The settings belong to a unit, so they are skipped when UserGid is empty.
        if (!UserGid.isEmpty()) {
            DM->EnsureConnected();
            // Colour and language are written at every logoff and exit; the start gid only when
            // withStartDesign is true, which exit passes as false.
            WriteUserIni(UserGid, QStringLiteral("Screen"), QString::number(Color), QStringLiteral("BackGround"));
            WriteUserIni(UserGid, QStringLiteral("Languages"), ActiveLanguage, QStringLiteral("ActLang"));
            if (withStartDesign)
                WriteUserIni(UserGid, QStringLiteral("Start"), QString::number(StartDesignGid), QStringLiteral("GID"));
        }
        if (DM->TR_Pom->Active())
            DM->TR_Pom->Commit();
    } catch (...) {
        // Shown once; the logoff or exit completes without the settings.
        const std::exception_ptr error = std::current_exception();
        DM->Q_Pom->Close();
        // A failed rollback is ignored so that the original failure is the one shown.
        try {
            DM->TR_Pom->Rollback();
        } catch (const db::DbError &) {
        }
        showFailure(QStringLiteral("Nastavení uživatele se nepodařilo uložit."), error);
    }
    // The connection is closed whether or not the settings were saved.
    DM->IBDB->Close();
}

void T_frmMain::mnuLogoffClick()
{
    // When the user keeps a record, the whole logoff is cancelled and nothing is written or
    // removed.
    if (!closeViewWindows())
        return;
    writeSettingsAndDisconnect(true);
    RemoveGeneratedComponents();
    clearStatus();
    setLoginCommands(true);
    if (_frmScheme) {
        _frmScheme->DesignTitles.clear();
        _frmScheme->DesignGids.clear();
    }
    UserDisplay.clear(); // UserGid keeps the last unit
    setWindowTitle(m_startCaption); // the application's caption belongs to the logged-in unit
    updateCommands();
}

void T_frmMain::mnuExitClick()
{
    // While a unit is logged in "Konec" ends as closing the window does: the record pages are
    // asked, the logoff runs, then the program ends.
    if (!UserDisplay.isEmpty()) {
        // close() goes through closeEvent, which closes the view windows and runs the logoff.
        close();
        return;
    }
    // Without a unit the start gid is not written; the connection is closed and the generated
    // items removed before the window closes.
    writeSettingsAndDisconnect(false);
    RemoveGeneratedComponents();
    close();
}

void T_frmMain::closeEvent(QCloseEvent *event)
{
    // An ignored close keeps the program running, for example when the user keeps a changed
    // record.
    if (!closeViewWindows()) {
        event->ignore();
        return;
    }
    if (!UserDisplay.isEmpty())
        mnuLogoffClick();
    event->accept();
}

void T_frmMain::setLoginCommands(bool loginEnabled)
{
    mnuLogin->setEnabled(loginEnabled);
    mnuLogoff->setEnabled(!loginEnabled);
    mnuExit->setEnabled(true); // "Konec" ends the program logged in or not
}

void T_frmMain::updateCommands()
{
    const bool loggedIn = !UserDisplay.isEmpty();
    // Only the actions named in NeedLogin change; all other actions keep their state.
    for (QAction *a : findChildren<QAction *>()) {
        const QString name = a->objectName();
        if (NeedLogin.contains(name))
            a->setEnabled(loggedIn);
    }
}

void T_frmMain::clearStatus()
{
    // Deleting the label removes it from the status bar; with no unit logged in the pointer is
    // null and the delete does nothing.
    delete m_statusPanel;
    m_statusPanel = nullptr;
    stbMain->clearMessage();
}

// --- menus, buttons and panels -----------------------------------------------------------------------

void T_frmMain::applyColor()
{
    // Color is a stored colour number converted by fromTColor; the repaint shows it at once when
    // no picture covers the area.
    MdiArea->setBackground(kv::fromTColor(Color));
    MdiArea->viewport()->update();
}

void T_frmMain::fixedCaptions()
{
    mnuLogin->setText(Translate(QStringLiteral("Přihlášení ...")));
    mnuVision->setText(Translate(QStringLiteral("Vzhled produktu ...")));
    mnuSetPrint->setText(Translate(QStringLiteral("Nastavení tiskárny ...")));
    mnuExit->setText(Translate(QStringLiteral("Konec")));
    mnuWindows->setTitle(Translate(QStringLiteral("Okna")));
    mnuAbout->setText(Translate(QStringLiteral("O aplikaci...")));
    mnuAktStat->setText(Translate(QStringLiteral("Přehled aktualizací...")));
}

void T_frmMain::BuildAppMenus()
{
    db::Query &q = *DM->Q_Pom;

    // Localisation is off: the languages are only counted.
    try {
        // A missing or unreadable language table is ignored; the query is closed either way and CZ
        // is used.
        dn::SetQuerySQL(q, QStringLiteral("select count(*) from dn_languages"));
        q.Open();
    } catch (const db::DbError &) {
    }
    q.Close();
    ActiveLanguage = QStringLiteral("CZ");
    mnuLoc->menuAction()->setVisible(false);
    btnHelp->setText(QStringLiteral("Dokumentace"));

    // Appearance of the application.
    dn::SetQuerySQL(q, QStringLiteral("select * from dn_app"));
    q.Open();
    // An empty dn_app gives the default values.
    const meta::DnApp app = q.Eof() ? meta::DnApp{} : meta::ReadApp(q);
    q.Close();
    BackgroundImage = app.app_bkg;
    QImage picture;
    // A bkg flag of 1 or more shows the picture stored in app_img, or ss049.bmp from the program
    // directory when none is stored. A flag of 0 leaves no picture, and the area shows the colour.
    if (BackgroundImage >= 1) {
        if (!app.app_img.isEmpty())
            picture.loadFromData(app.app_img);
        else
            picture.load(ProgramPath(QStringLiteral("ss049.bmp")));
    }
    BackgroundBitmap = picture;
    // A null pixmap switches BackgroundMdiArea back to painting the colour.
    Image1->setPixmap(picture.isNull() ? QPixmap() : QPixmap::fromImage(picture));
    SchemeName = app.app_sch;
    // The name is kept as stored; its index selects the colours of the help button, the start
    // buttons and the panels.
    SchemeIndex = dn::ColorSchemeIndex(app.app_sch);
    DatabaseVersion = app.app_ver;
    setWindowTitle(app.app_cpt);
    btnHelp->SetColorScheme(SchemeIndex);
    if (app.app_fnt) // a database without the column keeps the font
        FontSpec = *app.app_fnt;
    // When no font is stored, the window's current font is turned into a spec, so FontSpec is not
    // empty after this step.
    if (FontSpec.isEmpty()) {
        dn::FontDef current;
        current.Font = font();
        FontSpec = dn::FontToString(current);
    }
    dn::FontDef mainFont;
    dn::StringToFont(FontSpec, mainFont);
    setFont(mainFont.Font);
    if (_frmScheme)
        _frmScheme->SetLoginValues(picture, mainFont.Font, app.app_row >= 1);
    const kv::SchemeColors &scheme = kv::ColorSchemeColors(SchemeIndex);
    // The start column takes the scheme's light colour; auto fill is set on the viewport and the
    // contents so the palette is painted behind the buttons.
    QPalette outlook = scrOutlook->palette();
    outlook.setColor(QPalette::Window, kv::fromTColor(scheme.Light));
    scrOutlook->setPalette(outlook);
    scrOutlook->viewport()->setAutoFillBackground(true);
    scrOutlookContents->setAutoFillBackground(true);
    scrOutlookContents->setPalette(outlook);

    // Per-user settings.
    QString value = QString::number(DefaultColor);
    // The colour defaults to DefaultColor. A stored value that is not a whole number throws
    // ConvertError out of BuildAppMenus, and the login reports it.
    ReadUserIni(UserGid, QStringLiteral("Screen"), value, QString::number(DefaultColor), QStringLiteral("BackGround"));
    Color = settingToInt(value);
    applyColor();
    value = QStringLiteral("0");
    // A missing Start setting gives 0, which opens no start.
    ReadUserIni(UserGid, QStringLiteral("Start"), value, QStringLiteral("0"), QStringLiteral("GID"));
    StartDesignGid = settingToInt(value);

    // These builders run after the scheme index and font are set, because the items and buttons
    // they create take them.
    buildUserForms();
    buildRssItems();
    fixedCaptions();
    buildReports();
    buildStarts();
    update();
}

void T_frmMain::buildUserForms()
{
    db::Query &q = *DM->Q_Pom;
    // Only dn_extern rows with exe_mnu = 1 that join a design are listed, ordered by title and
    // filtered by HasRole.
    dn::SetQuerySQL(q, QStringLiteral("select * from dn_extern  inner join dn_design on des_vie_gid = exe_vie "
                                      " where exe_mnu = 1  order by exe_tit"));
    q.Open();
    int n = 0;
    for (; !q.Eof(); q.Next()) {
        const meta::DnExtern action = meta::ReadExtern(q);
        if (!HasRole(action.exe_rol))
            continue;
        const meta::DnDesign design = meta::ReadDesign(q);
        auto *item = new QAction(literalText(Translate(action.exe_tit) + QStringLiteral(" (") + Translate(design.des_tit) + u')'), this);
        // Numbered names under UserFormPrefix let RemoveGeneratedComponents find the items; Hint
        // keeps exe_gid so the click can read the row again.
        item->setObjectName(UserFormPrefix + QString::number(n++));
        item->setProperty(HintProperty, QString::number(action.exe_gid));
        connect(item, &QAction::triggered, this, [this, item] { UserFormMenuClick(item); });
        mnuUserForm->addAction(item);
    }
    q.Close();
}

void T_frmMain::UserFormMenuClick(QAction *item)
{
    if (!item || !_frmLookUp)
        return;
    QString spec;
    db::Query &q = *DM->Q_Pom;
    try {
        dn::SetQuerySQL(q, QStringLiteral("select * from dn_extern where exe_gid = :gid"));
        q.ParamByName(QStringLiteral("gid")).SetInteger(item->property(HintProperty).toLongLong());
        q.Open();
        if (!q.Eof())
            spec = meta::ReadExtern(q).exe_par.section(u' ', 0, 0, QString::SectionSkipEmpty);
        q.Close();
    } catch (...) {
        q.Close();
        showFailure(QStringLiteral("Uživatelský formulář nelze otevřít."), std::current_exception());
        return;
    }
    // A plain preview of the view: nothing is read back.
    _frmLookUp->LookupViewSpec = spec;
    _frmLookUp->LookupFilter.clear();
    kv::ShowModal(*_frmLookUp);
}

void T_frmMain::buildRssItems()
{
    db::Query &q = *DM->Q_Pom;
    QList<meta::DnRss> feeds;
    // Once dn_rss fails to read, it is not queried again for this window's lifetime, and the RSS
    // menu stays hidden.
    if (!m_rssFailed) {
        try {
            dn::SetQuerySQL(q, QStringLiteral("select * from dn_rss  where (rss_usr_gid = :usr) or (rss_usr_gid = 0)  order by rss_nam"));
            // Lists the feeds owned by this unit and the shared ones with owner 0.
            q.ParamByName(QStringLiteral("usr")).SetInteger(UserGid.toLongLong());
            q.Open();
            feeds = meta::ReadRows(q, meta::ReadRss);
        } catch (const db::DbError &) {
            m_rssFailed = true;
        }
        q.Close();
    }
    if (m_rssFailed) {
        mnuRSS->menuAction()->setVisible(false);
        return;
    }
    int n = 0;
    for (const meta::DnRss &feed : feeds) {
        auto *item = new QAction(literalText(Translate(feed.rss_nam) + QStringLiteral(" (") + Translate(feed.rss_url) + u')'), this);
        item->setObjectName(RssPrefix + QString::number(n++));
        item->setProperty(HintProperty, feed.rss_url);
        connect(item, &QAction::triggered, this, [this, item] { RSSItemClick(item); });
        mnuRSS->insertAction(mnuRSS->actions().value(0), item); // at the top: the last name first
    }
}

void T_frmMain::RSSItemClick(QAction *item)
{
    if (!F_RSS)
        return;
    F_RSS->Hint = item->property(HintProperty).toString();
    // The menu's ampersand escaping is undone so the title shows single ampersands.
    F_RSS->setWindowTitle(item->text().replace(QStringLiteral("&&"), QStringLiteral("&")));
    kv::ShowModal(*F_RSS);
}

void T_frmMain::mnuIndexClick()
{
    // "Index" and the "Dokumentace" button open the help texts at their index of views.
    if (!_frmHelp)
        return;
    // An empty title opens the help at its index.
    _frmHelp->HelpViewTitle.clear();
    kv::ShowModal(*_frmHelp);
}

void T_frmMain::mnuPhrasesClick()
{
    if (_frmPhrase && !UserDisplay.isEmpty())
        kv::ShowModal(*_frmPhrase);
}

void T_frmMain::mnuAddRSSClick()
{
    if (!F_RSSDialog || UserDisplay.isEmpty() || kv::ShowModal(*F_RSSDialog) != QDialog::Accepted)
        return;
    // A private feed is owned by the unit's gid and a shared one by 0, matching the filter in
    // buildRssItems.
    const qint64 owner = F_RSSDialog->Private() ? UserGid.toLongLong() : 0;
    try {
        InsertRssFeed(*DM->Q_Pom, F_RSSDialog->FeedName(), F_RSSDialog->FeedUrl(), owner);
        DM->TR_Pom->Commit();
    } catch (...) {
        // The query is closed and any open transaction rolled back, so Q_Pom and TR_Pom are ready
        // for their next use.
        DM->Q_Pom->Close();
        if (DM->TR_Pom->Active())
            DM->TR_Pom->Rollback();
        showFailure(QStringLiteral("RSS kanál nelze uložit."), std::current_exception());
        return;
    }
    kv::ShowInformation(Translate(QStringLiteral("Pro zveřejnění nového RSS je třeba se odhlásit a přihlásit.")));
}

void T_frmMain::buildReports()
{
    db::Query &q = *DM->Q_Pom;
    // Only reports of type Q or E, in gid order and allowed by the role, are offered; the print
    // menu is shown only when at least one was added.
    dn::SetQuerySQL(q, QStringLiteral("select * from dn_reports where rep_typ in ('Q', 'E') order by rep_gid"));
    q.Open();
    int n = 0;
    for (; !q.Eof(); q.Next()) {
        const meta::DnReport report = meta::ReadReport(q);
        if (!HasRole(report.rep_rol))
            continue;
        auto *item = new QAction(literalText(Translate(report.rep_tit)), this);
        item->setObjectName(ReportPrefix + QString::number(n++));
        item->setProperty(TagProperty, report.rep_gid);
        const qint64 gid = report.rep_gid;
        // The gid is captured by value, so the item runs its report without reading its own
        // properties.
        connect(item, &QAction::triggered, this, [gid] { RunReport(gid); });
        mnuPrint->addAction(item);
    }
    q.Close();
    mnuPrint->menuAction()->setVisible(n > 0);
}

void T_frmMain::buildStarts()
{
    db::Query &q = *DM->Q_Pom;
    dn::SetQuerySQL(q, QStringLiteral("select * from dn_start order by sta_ord"));
    q.Open();
    const QList<meta::DnStart> starts = meta::ReadRows(q, meta::ReadStart);
    q.Close();

    if (_frmScheme) {
        // Entry 0 of the appearance window's lists is "<Žádný>" with gid 0, matching a
        // StartDesignGid of 0 that opens nothing.
        _frmScheme->DesignTitles = {QStringLiteral("<Žádný>")};
        _frmScheme->DesignGids = {0};
    }
    const kv::SchemeColors &scheme = kv::ColorSchemeColors(SchemeIndex);
    // Buttons span the column's width less StartButtonMargin.
    const int buttonWidth = scrOutlook->width() - StartButtonMargin;
    QList<QAction *> items;
    int bottom = 0;
    int panels = 0;
    // PlaceStarts gives, for the role, each start's position, whether a separator comes first, its
    // button top and its quick panel.
    for (const StartPlace &place : PlaceStarts(starts, UserRoles)) {
        const meta::DnStart &start = place.Start;
        if (_frmScheme) {
            // The untranslated title and the gid go to the appearance window, so its choice maps
            // back to a start gid.
            _frmScheme->DesignTitles << start.sta_tit;
            _frmScheme->DesignGids << start.sta_gid;
        }
        const QString title = Translate(start.sta_tit);
        if (place.SeparatorBefore) {
            auto *separator = new QAction(this);
            separator->setObjectName(StartSeparatorPrefix + QString::number(place.Position));
            separator->setSeparator(true);
            mnuApp->addAction(separator);
        }
        auto *item = new QAction(literalText(title), this);
        item->setObjectName(StartMenuPrefix + QString::number(place.Position));
        item->setProperty(TagProperty, start.sta_gid);
        item->setProperty(HintProperty, QString::number(start.sta_uni));
        connect(item, &QAction::triggered, this, [this, item] { OpenStartItem(item); });
        mnuApp->addAction(item);
        items << item;

        auto *button = new kv::GradientButton(scrOutlookContents);
        // The button's name carries the start gid; StartGidOfButton, QuickCreateClick and
        // OpenStartDesign read or find the gid through that name.
        button->setObjectName(StartButtonPrefix + QString::number(start.sta_gid));
        button->setText(literalText(QStringLiteral(".: ") + title + QStringLiteral(" :.")));
        button->SetColorScheme(SchemeIndex);
        // Tag 0 means no quick-create tab; QuickCreateClick sets the tab just before it opens the
        // start.
        button->setProperty(TagProperty, 0);
        button->setProperty(HintProperty, QString::number(start.sta_uni));
        button->setGeometry(StartButtonLeft, place.ButtonTop(), buttonWidth, StartButtonHeight);
        connect(button, &QAbstractButton::clicked, this, [this, button] { OpenStartItem(button); });
        button->show();
        // bottom ends at the last button's lower edge and sizes the scroll contents below.
        bottom = place.ButtonTop() + StartButtonHeight;

        // Only a start with a quick panel, a PanelIndex above 0, gets a panel in the strip.
        if (place.PanelIndex > 0) {
            auto *panel = new kv::GradientPanel(pnlCool);
            panel->setObjectName(QuickPanelPrefix + QString::number(place.PanelIndex));
            panel->setGeometry(place.PanelLeft(), QuickPanelTop, QuickPanelWidth, QuickPanelHeight);
            panel->setCursor(Qt::PointingHandCursor);
            panel->SetGradient(scheme.Dark, scheme.Light);
            panel->SetTextColor(scheme.Text);
            panel->setProperty(TagProperty, start.sta_gid);
            panel->setProperty(HintProperty, place.Quick.Tab);
            panel->SetCaption(Translate(place.Quick.Caption));
            connect(panel, &kv::GradientPanel::clicked, this, [this, panel] { QuickCreateClick(panel); });
            panel->show();
            ++panels;
        }
    }

    // The application menu gives its items accelerator keys itself.
    QStringList captions;
    for (QAction *item : items)
        captions << item->text().replace(QStringLiteral("&&"), QStringLiteral("&"));
    const QStringList marked = WithAccelerators(captions);
    for (qsizetype i = 0; i < items.size(); ++i)
        items[i]->setText(marked[i]);

    scrOutlookContents->setMinimumHeight(bottom + StartButtonOffset); // the column scrolls when it is longer
    // The strip gets the panel height plus QuickPanelTop above and below, or no height when there
    // are no panels.
    pnlCool->setFixedHeight(panels > 0 ? QuickPanelHeight + 2 * QuickPanelTop : 0);
}

void T_frmMain::RemoveGeneratedComponents()
{
    // Objects are collected first and guarded by QPointer, because deleting one also deletes its
    // children that may be in the list.
    QList<QPointer<QObject>> generated;
    // Generated objects inside the MDI area belong to view windows and are left alone.
    for (QObject *object : findChildren<QObject *>())
        if (object->objectName().startsWith(GeneratedPrefix) && !insideArea(object, MdiArea, this))
            generated << object;
    for (const QPointer<QObject> &object : generated) {
        if (!object)
            continue;
        object->setObjectName(QString());
        delete object.data();
    }
    // The column and the strip shrink back to their empty sizes.
    scrOutlookContents->setMinimumHeight(0);
    scrOutlookContents->update();
    pnlCool->setFixedHeight(0);
}

// --- opening starts -----------------------------------------------------------------------------------

void T_frmMain::OpenStartItem(QObject *sender)
{
    if (!sender)
        return;
    const bool fromButton = sender->objectName().startsWith(StartButtonPrefix);
    // A button gives the gid through its name and a preset tab through its Tag; a menu item gives
    // the gid through its Tag and no tab.
    const int gid = fromButton ? StartGidOfButton(sender->objectName()) : sender->property(TagProperty).toInt();
    const int presetTab = fromButton ? sender->property(TagProperty).toInt() : 0;
    // The quick-create tab serves this click only, whatever happens.
    struct ResetTag {
        QObject *button;
        // Runs on every return below, including the early ones; for a menu item the pointer is
        // null and nothing is reset.
        ~ResetTag()
        {
            if (button)
                button->setProperty(TagProperty, 0);
        }
    } reset{fromButton ? sender : nullptr};

    // A Hint of "1" (sta_uni) allows one window per start: an open window with the same tag is
    // restored and activated instead of opening another.
    if (sender->property(HintProperty).toString() == QLatin1String("1")) {
        for (QMdiSubWindow *window : MdiArea->subWindowList()) {
            if (WindowTag(*window) != gid)
                continue;
            if (window->isMinimized())
                window->showNormal();
            MdiArea->setActiveSubWindow(window);
            window->raise();
            return;
        }
    }
    const StartWindowOpener &open = CurrentStartWindowOpener();
    // When no opener is registered, the not-available text is shown instead.
    if (!open) {
        kv::ShowInformation(kv::NotAvailableText);
        return;
    }
    StartWindowRequest request;
    request.StartGid = gid;
    request.PresetTab = presetTab;
    // Cascaded below the open windows, from a button as from a menu item, so none hides another.
    request.TopLeft = kv::NextCascadePosition(*MdiArea);
    request.Width = StartWindowWidth;
    // The font stored by the appearance window is taken at once; the main window's own font
    // follows at the next login.
    dn::FontDef viewFont;
    viewFont.Font = font();
    // FontSpec overrides the window font when it is set, so a font stored by the appearance window
    // in this session already applies here.
    if (!FontSpec.isEmpty())
        dn::StringToFont(FontSpec, viewFont);
    request.Font = viewFont.Font;
    open(*this, *MdiArea, request);
}

void T_frmMain::QuickCreateClick(QObject *sender)
{
    if (!sender)
        return;
    // The panel's Tag is the start gid, which names its button; a start without a button does
    // nothing.
    auto *button = findChild<kv::GradientButton *>(StartButtonPrefix + QString::number(sender->property(TagProperty).toInt()));
    if (!button)
        return;
    // The panel's Hint becomes a tab number, which OpenStartItem reads from the button and then
    // resets to 0.
    button->setProperty(TagProperty, QuickCreateTab(sender->property(HintProperty).toString()));
    OpenStartItem(button);
}

void T_frmMain::OpenStartDesign()
{
    // Nothing opens for a gid of 0 or less, or when the stored start has no button for this role.
    if (StartDesignGid <= 0)
        return;
    if (auto *button = findChild<kv::GradientButton *>(StartButtonPrefix + QString::number(StartDesignGid)))
        OpenStartItem(button);
}

// --- help, printer, windows ---------------------------------------------------------------------------

QString T_frmMain::AboutText()
{
    // DatabaseVersion is the app_ver that BuildAppMenus read at login.
    return QStringLiteral("Halvik pro Kvoraf (") + FileVersionText + QStringLiteral(" - dbVer:") + DatabaseVersion + u')';
}

void T_frmMain::mnuAboutClick()
{
    kv::ShowInformation(AboutText(), QStringLiteral("O aplikaci"));
}

void T_frmMain::mnuActClick()
{
    // The update window works on the data module's database and TR_Pom, so it needs a logged-in
    // unit.
    if (UserDisplay.isEmpty() || !_frmAkt || !DM) {
        kv::ShowInformation(Translate(QStringLiteral("Nejste přihlášen(a).")));
        return;
    }
    _frmAkt->SetSettings(FrontendUpdateSettings(*DM));
    kv::ShowModal(*_frmAkt);
}

void T_frmMain::mnuAktStatClick()
{
    try {
        DM->EnsureConnected();
        // Newest first: ordered by update number, then by date, both descending.
        _frmAktStat->FillHistory(*DM->Q_Pom, QStringLiteral("select upd_dat, upd_cis, upd_pop from dn_updates order by 2 desc, 1 desc"));
    } catch (...) {
        DM->Q_Pom->Close();
        showFailure(QStringLiteral("Přehled aktualizací nelze načíst."), std::current_exception());
        return;
    }
    kv::ShowModal(*_frmAktStat);
}

void T_frmMain::mnuBackUpClick()
{
    showBackupWindow(true);
}

void T_frmMain::mnuRestoreClick()
{
    showBackupWindow(false);
}

void T_frmMain::showBackupWindow(bool backup)
{
    try {
        // The window is given the connected database's full name, so the connection is made first.
        DM->EnsureConnected();
    } catch (...) {
        showFailure(QStringLiteral("Databázi nelze otevřít."), std::current_exception());
        return;
    }
    ShowFrontendBackupWindow(*_frmBackupRestore, backup, DM->IBDB->DatabaseName());
}

void T_frmMain::mnuSetPrintClick()
{
    kv::PrinterSetup(this);
}

void T_frmMain::mnuVisionClick()
{
    // The appearance is the database's: nobody writes it before a unit has logged in.
    if (UserDisplay.isEmpty() || !_frmScheme)
        return;
    // The appearance window returns the start gid to keep, and writeSettingsAndDisconnect saves it
    // at logoff.
    StartDesignGid = _frmScheme->Run(StartDesignGid);
}

void T_frmMain::mnuSettingsClick()
{
    if (_frmSettingsSYS)
        kv::ShowModal(*_frmSettingsSYS);
}

void T_frmMain::TileHorizontally1Click()
{
    kv::TileSubWindows(*MdiArea, Qt::Horizontal);
}

void T_frmMain::TileVertically1Click()
{
    kv::TileSubWindows(*MdiArea, Qt::Vertical);
}

void T_frmMain::Cascade1Click()
{
    MdiArea->cascadeSubWindows();
}

void T_frmMain::Arrange1Click()
{
    kv::ArrangeIcons(*MdiArea);
}

void T_frmMain::MinimizeAll1Click()
{
    kv::MinimizeAll(*MdiArea);
}

void T_frmMain::Close1Click()
{
    MdiArea->closeActiveSubWindow();
}

void T_frmMain::fillWindowList()
{
    // Only the actions this method added carry WindowListProperty; the fixed commands stay.
    for (QAction *a : mnuWindows->actions())
        if (a->property(WindowListProperty).toBool())
            delete a;
    const QList<QMdiSubWindow *> windows = MdiArea->subWindowList(QMdiArea::CreationOrder);
    for (QAction *a : {TileHorizontally1, TileVertically1, Cascade1, Arrange1, MinimizeAll1, Close1})
        a->setEnabled(!windows.isEmpty());
    if (windows.isEmpty())
        return;
    QAction *separator = mnuWindows->addSeparator();
    separator->setProperty(WindowListProperty, true);
    int n = 0;
    for (QMdiSubWindow *window : windows) {
        ++n;
        // The first nine entries get &1 to &9 as accelerators and later ones none; titles are
        // escaped so their own ampersands show.
        const QString caption = (n < 10 ? QStringLiteral("&%1 ").arg(n) : QString()) + literalText(window->windowTitle());
        QAction *item = mnuWindows->addAction(caption);
        item->setProperty(WindowListProperty, true);
        item->setCheckable(true);
        item->setChecked(window == MdiArea->activeSubWindow());
        // The window can close while the menu entry still exists; a closed target makes the entry
        // do nothing.
        QPointer<QMdiSubWindow> target(window);
        connect(item, &QAction::triggered, this, [this, target] {
            if (!target)
                return;
            if (target->isMinimized())
                target->showNormal();
            MdiArea->setActiveSubWindow(target);
        });
    }
}
