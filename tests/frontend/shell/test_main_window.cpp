// The main window of Halvik on a real database: login, logoff and exit with the per-user
// settings, the menus, start buttons and quick-create panels built from the dn_* tables, the
// single-instance rule of starts, and what a failure on the way shows.
#include "frontend/shell/frmLogin.h"
#include "frontend/service/frmHelp.h"
#include "frontend/service/frmPhrases.h"
#include "frontend/service/frmRSS.h"
#include "frontend/service/frmRSSDialog.h"
#include "frontend/service/frmScheme.h"
#include "frontend/shell/frmMain.h"
#include "frontend/shell/uAppMenus.h"
#include "frontend/shell/uDNProgram.h"
#include "frontend/shell/uViewWindows.h"

#include "common/service/frmAktStat.h"
#include "common/service/frmBackupRestore.h"
#include "frontend/core/dmMain.h"
#include "frontend/core/uDNGlobal.h"
#include "frontend/core/uDNRoutines.h"
#include "frontend/service/uDNUpdate.h"
#include "common/service/frmAkt.h"
#include "frontend/views/frmVLChild.h"

#include "platform/office/RtfReader.h"
#include "platform/os/IniFile.h"
#include "platform/os/TerminationSignals.h"
#include "platform/os/ProgramPaths.h"
#include "platform/os/Win1250.h"
#include "platform/ui/ColorSchemes.h"
#include "platform/ui/FileNameEdit.h"
#include "platform/ui/GradientButton.h"
#include "platform/ui/TabStrip.h"
#include "tests/common/service/DownloadNames.h"
#include "tests/common/service/UpdateTestSupport.h"
#include "tests/frontend/core/DnProgramFolder.h"
#include "tests/support/DialogScript.h"
#include "tests/support/Fixtures.h"
#include "tests/support/ProgramRun.h"
#include "frontend/lists/frmLookUp.h"
#include "frontend/lists/uGridColours.h"
#include "platform/db/Database.h"
#include "frontend/detail/frmVLChildDetailPage.h"
#include "platform/ui/ListGrid.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QTableView>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <pthread.h>

namespace {

// A program folder with a fresh database, the objects of the start created and nobody logged in.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile::copy(kvtest::demoTemplateDatabase(), folder.databasePath());
        QFile(folder.databasePath()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        dntest::addPasswordFile(folder);
        InitFrontendGlobals({"halvik", folder.databasePath()});
        kv::setProgramDir(folder.dir());
        main = CreateFrontendObjects();
        main->LoginOnShow = false;
        SetStartWindowOpener({});
        if (ownMetadata())
            for (const char *table : {"dn_start", "dn_design", "dn_extern", "dn_reports", "dn_rss", "dn_ini", "dn_log"})
                exec(QStringLiteral("delete from %1").arg(QLatin1String(table)));
    }
    // The cases bring their own rows of the tables the main window reads; the demo's are removed.
    virtual bool ownMetadata() const { return true; }
    void TearDown() override
    {
        SetStartWindowOpener({});
        DestroyFrontendObjects();
        UserDisplay.clear();
        UserGid.clear();
        LoginGid.clear();
        UserRoles.clear();
        StartDesignGid = 0;
        FontSpec.clear();
        DeveloperMode = false;
        // A case that signalled leaves no stop behind for the next one in this process.
        kv::ClearStopRequest();
    }

    // Runs a statement on a connection of its own, committed.
    void exec(const QString &sql)
    {
        auto other = kvtest::connect(folder.databasePath());
        kvtest::exec(*other, sql);
    }
    QString scalar(const QString &sql)
    {
        auto other = kvtest::connect(folder.databasePath());
        return kvtest::scalar(*other, sql);
    }
    QStringList column(const QString &sql)
    {
        auto other = kvtest::connect(folder.databasePath());
        return kvtest::column(*other, sql);
    }

    // The starts of a small firm (invoices, documents, bank, cash desk, partners), a start hidden by
    // its roles, and quick-create entries.
    void addStarts()
    {
        exec("insert into dn_start (sta_gid, sta_tit, sta_ord, sta_rol, sta_uni, sta_ins) values (11, 'Faktury', 10, 'E', 1, '2;Nová faktura;E')");
        exec("insert into dn_start (sta_gid, sta_tit, sta_ord, sta_rol, sta_uni, sta_ins) values (12, 'Doklady', 15, 'AE', 0, 'x;Nový doklad;E')");
        exec("insert into dn_start (sta_gid, sta_tit, sta_ord, sta_rol, sta_uni, sta_ins) values (19, 'Správa', 18, 'Z', 0, '1;Nový pohled;Z')");
        exec("insert into dn_start (sta_gid, sta_tit, sta_ord, sta_rol, sta_uni, sta_ins) values (13, 'Banka', 20, 'E', 1, '1;Platba;z')");
        exec("insert into dn_start (sta_gid, sta_tit, sta_ord, sta_rol, sta_uni) values (14, 'Pokladna', 21, 'E', 0)");
        exec("insert into dn_start (sta_gid, sta_tit, sta_ord, sta_rol, sta_uni) values (15, 'Partneři & spol.', 40, 'e E', 0)");
    }

    // Shows the login through the seam, checks what it lists and chooses a row (or cancels).
    void login(kvtest::DialogScript &dialogs, int row, QStringList *lines = nullptr, int *preselected = nullptr)
    {
        dialogs.modal<T_frmLogin>([&](T_frmLogin &w) {
            if (lines)
                for (int i = 0; i < w.lbxUsers->count(); ++i)
                    *lines << w.lbxUsers->item(i)->text();
            if (preselected)
                *preselected = w.lbxUsers->currentRow();
            if (row < 0) {
                w.btnCancel->click();
                return;
            }
            w.lbxUsers->setCurrentRow(row);
            w.btnOK->click();
        });
        main->mnuLoginClick();
    }

    QStringList generatedNames() const
    {
        QStringList names;
        for (QObject *o : main->findChildren<QObject *>())
            if (o->objectName().startsWith("Gen"))
                names << o->objectName();
        names.sort();
        return names;
    }

    template <class T>
    T *child(const QString &name) const
    {
        return main->findChild<T *>(name);
    }

    kvtest::ProgramFolder folder{false};
    T_frmMain *main = nullptr;
};

// A stand-in for the view window: an MDI child that takes the start's gid as its tag when the
// start is a single-instance one, as the view window does when it loads a start.
struct StandInViews {
    QList<StartWindowRequest> requests;
    QList<int> singleStarts;

    StartWindowOpener opener()
    {
        return [this](QWidget &, QMdiArea &area, const StartWindowRequest &request) {
            requests << request;
            auto *window = area.addSubWindow(new QLabel(QString::number(request.StartGid)));
            window->setWindowTitle(QStringLiteral("Start %1").arg(request.StartGid));
            if (singleStarts.contains(request.StartGid))
                SetWindowTag(*window, request.StartGid);
            window->move(request.TopLeft);
            window->show();
            return window;
        };
    }
};

TEST_F(MainWindowTest, LoginListsTheUnitsPreselectsTheLastRowAndRecordsTheLogin)
{
    exec("insert into t_unity (uni_gid, uni_ic, uni_jme, uni_pri) values (7, '12345678', 'Jan', 'O''Brien & syn')");
    exec("insert into t_unity (uni_gid, uni_ic, uni_jme, uni_pri) values (8, '87654321', 'Eva', 'Adamová')");
    folder.writeFile("kvora.ini", folder.readFile("kvora.ini") + "[Logs]\r\nLastRow=2\r\n");

    kvtest::DialogScript dialogs;
    QStringList lines;
    int preselected = -1;
    login(dialogs, 2, &lines, &preselected);

    // one line per unit by uni_pri, the row chosen last preselected
    EXPECT_EQ(lines, (QStringList{"87654321: Eva Adamová", "27165400: Účetní jednotka DEMO", "12345678: Jan O'Brien & syn"}));
    EXPECT_EQ(preselected, 2);
    EXPECT_EQ(UserGid, "7");
    EXPECT_EQ(LoginGid, "7");
    EXPECT_EQ(UserDisplay, "12345678: Jan O'Brien & syn");
    EXPECT_EQ(UserRoles, "E");
    EXPECT_TRUE(QRegularExpression("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$").match(LoginGuid).hasMatch())
        << LoginGuid.toStdString();
    EXPECT_EQ(kv::IniFile(ProgramIniPath).ReadInteger("Logs", "LastRow", -1), 2);

    // the login record keeps the unit's line as it is
    EXPECT_EQ(scalar("select count(*) from dn_log"), "1");
    EXPECT_EQ(scalar("select log_guid from dn_log"), LoginGuid);
    EXPECT_EQ(scalar("select log_dbu from dn_log"), "12345678: Jan O'Brien & syn");
    EXPECT_TRUE(QRegularExpression("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d$").match(scalar("select log_sta from dn_log")).hasMatch());
    EXPECT_FALSE(scalar("select log_pcn from dn_log").isEmpty());
    EXPECT_EQ(scalar("select coalesce(log_app, 'null') from dn_log"), "");

    auto *status = child<QLabel>("pnlLogin");
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->text(), "Přihlášen: 12345678: Jan O'Brien & syn jako E");
    EXPECT_EQ(status->width(), 400);
    EXPECT_FALSE(main->mnuLogin->isEnabled());
    EXPECT_TRUE(main->mnuLogoff->isEnabled());
    EXPECT_TRUE(main->mnuExit->isEnabled()); // "Konec" logs off and ends
    EXPECT_EQ(main->mnuLogin->text(), "Přihlášení ...");
    EXPECT_EQ(main->mnuExit->text(), "Konec");

    // a stored row beyond the list preselects the first row
    main->mnuLogoffClick();
    kv::IniFile(ProgramIniPath).WriteInteger("Logs", "LastRow", 9);
    login(dialogs, 0, nullptr, &preselected);
    EXPECT_EQ(preselected, 0);
    EXPECT_EQ(UserGid, "8");
    EXPECT_EQ(scalar("select count(*) from dn_log"), "2");
}

TEST_F(MainWindowTest, FailedLoginRecordIsIgnoredAndDeveloperModeShowsItsRole)
{
    exec("create exception no_log 'no log'");
    exec("create trigger dn_log_refuse for dn_log before insert as begin exception no_log; end");
    DeveloperMode = true;
    kvtest::DialogScript dialogs;
    login(dialogs, 0);
    EXPECT_EQ(UserDisplay, "27165400: Účetní jednotka DEMO");
    EXPECT_TRUE(LoginGuid.isEmpty());
    EXPECT_EQ(UserRoles, "Z");
    EXPECT_EQ(child<QLabel>("pnlLogin")->text(), "Přihlášen: 27165400: Účetní jednotka DEMO jako Z");
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(scalar("select count(*) from dn_log"), "0");
}

TEST_F(MainWindowTest, StartsStandInGroupsWithTheirButtonsAndQuickCreatePanels)
{
    addStarts();
    kvtest::DialogScript dialogs;
    login(dialogs, 0);
    ASSERT_TRUE(dialogs.shown().size() == 1) << dialogs.texts().join("; ").toStdString();

    // menu: positions 0 and 1, a separator and 3 and 4, a separator and 6
    QStringList menu;
    for (QAction *a : main->mnuApp->actions())
        menu << a->objectName() + (a->isSeparator() ? QString() : u'=' + a->text().remove(u'&').replace("&&", "&"));
    EXPECT_EQ(menu, (QStringList{"GenMenu0=Faktury", "GenMenu1=Doklady", "GenMenuX3", "GenMenu3=Banka", "GenMenu4=Pokladna",
                                 "GenMenuX6", "GenMenu6=Partneři  spol."}));
    EXPECT_EQ(child<QAction>("GenMenu0")->property("Tag").toInt(), 11);
    EXPECT_EQ(child<QAction>("GenMenu0")->property("Hint").toString(), "1");
    EXPECT_EQ(child<QAction>("GenMenu0")->text(), "&Faktury");
    EXPECT_EQ(child<QAction>("GenMenu6")->text(), "P&artneři && spol."); // P is taken by "Pokladna"

    // buttons: one slot per position, the separator's slot left empty
    struct Button {
        int gid;
        int top;
        QString caption;
    };
    const int width = main->scrOutlook->width() - 18;
    for (const Button &b : {Button{11, 6, ".: Faktury :."}, Button{12, 29, ".: Doklady :."}, Button{13, 75, ".: Banka :."},
                            Button{14, 98, ".: Pokladna :."}, Button{15, 144, ".: Partneři && spol. :."}}) {
        auto *button = child<kv::GradientButton>(QStringLiteral("GenxpButton%1").arg(b.gid));
        ASSERT_NE(button, nullptr) << b.gid;
        EXPECT_EQ(button->geometry(), QRect(6, b.top, width, 21)) << b.gid;
        EXPECT_EQ(button->text(), b.caption);
        EXPECT_EQ(button->ColorScheme(), 1); // the delivered NeoSky
        EXPECT_EQ(button->parent(), main->scrOutlookContents);
    }
    EXPECT_EQ(child<kv::GradientButton>("GenxpButton19"), nullptr);

    // quick-create panels: Faktury on tab 2, Doklady with a tab that is no number; Banka's roles
    // hold only "z" and the hidden start gives none
    auto *first = child<kv::GradientPanel>("GenBitBtn1");
    auto *second = child<kv::GradientPanel>("GenBitBtn2");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(child<kv::GradientPanel>("GenBitBtn3"), nullptr);
    EXPECT_EQ(first->geometry(), QRect(104, 4, 101, 36));
    EXPECT_EQ(second->geometry(), QRect(205, 4, 101, 36));
    EXPECT_EQ(first->Caption(), "Nová faktura");
    EXPECT_EQ(first->property("Hint").toString(), "2");
    EXPECT_EQ(first->property("Tag").toInt(), 11);
    EXPECT_EQ(first->cursor().shape(), Qt::PointingHandCursor);
    const kv::SchemeColors &sky = kv::ColorSchemeColors(1);
    EXPECT_EQ(first->StartColor(), sky.Dark);
    EXPECT_EQ(first->EndColor(), sky.Light);
    EXPECT_GT(main->pnlCool->height(), 0);

    // the appearance window's start designs
    EXPECT_EQ(_frmScheme->DesignTitles, (QStringList{"<Žádný>", "Faktury", "Doklady", "Banka", "Pokladna", "Partneři & spol."}));
    EXPECT_EQ(_frmScheme->DesignGids, (QList<int>{0, 11, 12, 13, 14, 15}));

    // Without a view window yet, a start says so.
    dialogs.clearShown();
    child<kv::GradientButton>("GenxpButton11")->click();
    EXPECT_TRUE(dialogs.wasShown("Tato funkce zatím není k dispozici."));
}

TEST_F(MainWindowTest, SingleInstanceStartsAndQuickCreate)
{
    addStarts();
    StandInViews views;
    views.singleStarts = {11, 13};
    SetStartWindowOpener(views.opener());
    kvtest::DialogScript dialogs;
    main->resize(1280, 900);
    main->show();
    login(dialogs, 0);

    // a single-instance start: the second click shows the open window
    auto *faktury = child<kv::GradientButton>("GenxpButton11");
    faktury->click();
    faktury->click();
    child<QAction>("GenMenu0")->trigger();
    ASSERT_EQ(views.requests.size(), 1);
    EXPECT_EQ(views.requests[0].StartGid, 11);
    EXPECT_EQ(views.requests[0].PresetTab, 0);
    EXPECT_EQ(views.requests[0].TopLeft, QPoint(0, 0));
    EXPECT_EQ(views.requests[0].Width, 822);
    EXPECT_EQ(views.requests[0].Font, main->font());

    // the same from the menu item, cascaded below the open windows
    child<QAction>("GenMenu3")->trigger();
    child<QAction>("GenMenu3")->trigger();
    ASSERT_EQ(views.requests.size(), 2);
    EXPECT_EQ(views.requests[1].StartGid, 13);
    EXPECT_GT(views.requests[1].TopLeft.y(), views.requests[0].TopLeft.y());
    EXPECT_EQ(views.requests[1].TopLeft.x(), views.requests[1].TopLeft.y());

    // an ordinary start opens a window each time
    child<QAction>("GenMenu1")->trigger();
    child<kv::GradientButton>("GenxpButton12")->click();
    ASSERT_EQ(views.requests.size(), 4);
    // from a button as from a menu item, each a step further
    EXPECT_GT(views.requests[2].TopLeft.y(), views.requests[1].TopLeft.y());
    EXPECT_GT(views.requests[3].TopLeft.y(), views.requests[2].TopLeft.y());
    EXPECT_EQ(main->MdiArea->subWindowList().size(), 4);

    // quick create: the start's button opens with the panel's tab; a tab that is no number is 1
    child<kv::GradientPanel>("GenBitBtn2")->clicked();
    ASSERT_EQ(views.requests.size(), 5);
    EXPECT_EQ(views.requests[4].StartGid, 12);
    EXPECT_EQ(views.requests[4].PresetTab, 1);
    EXPECT_EQ(child<kv::GradientButton>("GenxpButton12")->property("Tag").toInt(), 0);
    // ... and is dropped when the single-instance rule shows the open window
    child<kv::GradientPanel>("GenBitBtn1")->clicked();
    EXPECT_EQ(views.requests.size(), 5);
    EXPECT_EQ(faktury->property("Tag").toInt(), 0);
    main->MdiArea->closeAllSubWindows();
    child<kv::GradientPanel>("GenBitBtn1")->clicked();
    ASSERT_EQ(views.requests.size(), 6);
    EXPECT_EQ(views.requests[5].StartGid, 11);
    EXPECT_EQ(views.requests[5].PresetTab, 2);
    EXPECT_EQ(faktury->property("Tag").toInt(), 0);
}

TEST_F(MainWindowTest, LogoffStoresTheSettingsAndASecondLoginBuildsAfresh)
{
    addStarts();
    exec("insert into dn_reports (rep_gid, rep_tit, rep_typ, rep_rol) values (1, 'Přehled', 'Q', 'E')");
    kvtest::DialogScript dialogs;
    login(dialogs, 0);
    const QStringList first = generatedNames();
    EXPECT_EQ(first.size(), 15) << first.join(", ").toStdString(); // 5 items, 2 separators, 5 buttons, 2 panels, 1 report
    StartDesignGid = 13;
    main->Color = 255;

    main->mnuLogoffClick();
    EXPECT_TRUE(generatedNames().isEmpty());
    EXPECT_TRUE(main->mnuApp->actions().isEmpty());
    EXPECT_EQ(main->pnlCool->height(), 0);
    EXPECT_EQ(main->findChild<QLabel *>("pnlLogin"), nullptr);
    EXPECT_TRUE(UserDisplay.isEmpty());
    EXPECT_EQ(UserGid, "1");
    EXPECT_FALSE(DM->IBDB->Connected());
    EXPECT_TRUE(main->mnuLogin->isEnabled());
    EXPECT_FALSE(main->mnuLogoff->isEnabled());
    EXPECT_TRUE(main->mnuExit->isEnabled());
    EXPECT_TRUE(_frmScheme->DesignGids.isEmpty());
    EXPECT_EQ(column("select ini_sec || '/' || ini_ite || '=' || ini_val from dn_ini where ini_usr_gid = 1 order by 1"),
              (QStringList{"Languages/ActLang=CZ", "Screen/BackGround=255", "Start/GID=13"}));

    // The next login reads them back and builds the same components once.
    StandInViews views;
    SetStartWindowOpener(views.opener());
    login(dialogs, 0);
    EXPECT_EQ(generatedNames(), first);
    EXPECT_EQ(main->Color, 255);
    EXPECT_EQ(StartDesignGid, 13);
    ASSERT_EQ(views.requests.size(), 1); // the start design opened
    EXPECT_EQ(views.requests[0].StartGid, 13);
    EXPECT_EQ(main->mnuApp->actions().size(), 7);

    // Closing the window logs off first; closing it again does not log off twice.
    main->show();
    exec("update dn_ini set ini_val = '0' where ini_ite = 'GID'");
    main->close();
    EXPECT_FALSE(main->isVisible());
    EXPECT_TRUE(UserDisplay.isEmpty());
    EXPECT_EQ(scalar("select ini_val from dn_ini where ini_ite = 'GID'"), "13");
    EXPECT_TRUE(main->MdiArea->subWindowList().isEmpty());
}

TEST_F(MainWindowTest, ExitWritesTheLastUnitsColourAndLanguage)
{
    // Nobody has logged in since the start: nothing is written.
    main->show();
    main->mnuExitClick();
    EXPECT_FALSE(main->isVisible());
    EXPECT_EQ(scalar("select count(*) from dn_ini"), "0");

    kvtest::DialogScript dialogs;
    main->show();
    login(dialogs, 0);
    main->mnuLogoffClick();
    exec("delete from dn_ini");
    main->Color = 65280;
    main->mnuExitClick();
    EXPECT_FALSE(main->isVisible());
    EXPECT_FALSE(DM->IBDB->Connected());
    EXPECT_EQ(column("select ini_sec || '/' || ini_ite || '=' || ini_val from dn_ini where ini_usr_gid = 1 order by 1"),
              (QStringList{"Languages/ActLang=CZ", "Screen/BackGround=65280"}));
}

TEST_F(MainWindowTest, SettingsThatCannotBeWrittenStillLetLogoffAndExitComplete)
{
    addStarts();
    kvtest::DialogScript dialogs;
    main->show();
    login(dialogs, 0);
    exec("create exception no_ini 'Nastavení nelze zapsat'");
    exec("create trigger dn_ini_refuse for dn_ini before insert or update as begin exception no_ini; end");
    dialogs.clearShown();

    main->mnuLogoffClick();
    ASSERT_EQ(dialogs.shown().size(), 1) << dialogs.texts().join("; ").toStdString();
    EXPECT_TRUE(dialogs.texts()[0].startsWith("Nastavení uživatele se nepodařilo uložit.\n"));
    EXPECT_TRUE(dialogs.texts()[0].contains("Nastavení nelze zapsat"));
    EXPECT_FALSE(DM->IBDB->Connected());
    EXPECT_TRUE(UserDisplay.isEmpty());
    EXPECT_TRUE(generatedNames().isEmpty());
    EXPECT_EQ(scalar("select count(*) from dn_ini"), "0");

    // exit fails the same way, once, and the window closes
    dialogs.clearShown();
    main->mnuExitClick();
    EXPECT_EQ(dialogs.shown().size(), 1);
    EXPECT_FALSE(main->isVisible());
    EXPECT_FALSE(DM->IBDB->Connected());

    // closing the window while logged in: the logoff fails, the window closes all the same
    main->show();
    exec("drop trigger dn_ini_refuse");
    login(dialogs, 0);
    exec("create trigger dn_ini_refuse for dn_ini before insert or update as begin exception no_ini; end");
    dialogs.clearShown();
    EXPECT_TRUE(main->close());
    EXPECT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(UserDisplay.isEmpty());
}

TEST_F(MainWindowTest, CancellingTheLoginEndsTheProgram)
{
    kvtest::DialogScript dialogs;
    main->show();
    login(dialogs, -1);
    EXPECT_FALSE(main->isVisible());
    EXPECT_TRUE(UserDisplay.isEmpty());
    EXPECT_TRUE(generatedNames().isEmpty());
    EXPECT_FALSE(DM->IBDB->Connected());
}

TEST_F(MainWindowTest, ADatabaseThatCannotBeOpenedEndsTheLoginWithItsError)
{
    CommandLine = {"halvik", folder.path("DATA/NENI.FDB")};
    kvtest::DialogScript dialogs;
    main->mnuLoginClick();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith("Databázi nelze otevřít.\n"));
    EXPECT_TRUE(UserDisplay.isEmpty());
    EXPECT_TRUE(main->mnuLogin->isEnabled());
    EXPECT_FALSE(DM->IBDB->Connected());
}

// A view window that keeps its unsaved record refuses to close.
class KeepingWindow : public QMdiSubWindow {
public:
    bool Keep = true;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        if (Keep)
            event->ignore();
        else
            QMdiSubWindow::closeEvent(event);
    }
};

TEST_F(MainWindowTest, LogoffAndClosingCloseTheViewWindowsFirst)
{
    addStarts();
    kvtest::DialogScript dialogs;
    main->show();
    login(dialogs, 0);
    auto *plain = main->MdiArea->addSubWindow(new QLabel("a"));
    plain->show();
    auto *keeping = new KeepingWindow;
    keeping->setAttribute(Qt::WA_DeleteOnClose); // a view window is freed when it closes
    keeping->setWidget(new QLabel("b"));
    main->MdiArea->addSubWindow(keeping);
    keeping->show();

    // a window that stays keeps the unit logged in and the main window open
    main->mnuLogoffClick();
    EXPECT_FALSE(UserDisplay.isEmpty());
    EXPECT_TRUE(DM->IBDB->Connected());
    EXPECT_FALSE(generatedNames().isEmpty());
    EXPECT_FALSE(main->close());
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(main->MdiArea->subWindowList().size(), 1);

    // once it lets go, the logoff runs with no window left on the closed connection
    keeping->Keep = false;
    main->mnuLogoffClick();
    EXPECT_TRUE(UserDisplay.isEmpty());
    EXPECT_TRUE(main->MdiArea->subWindowList().isEmpty());
    EXPECT_FALSE(DM->IBDB->Connected());
}

TEST_F(MainWindowTest, UnitsThatCannotBeReadLeaveTheWindowLoggedOff)
{
    exec("alter table t_unity add uni_bad computed by (1 / 0)");
    kvtest::DialogScript dialogs;
    main->show();
    int result = 0;
    dialogs.modal<T_frmLogin>([&](T_frmLogin &w) {
        QCoreApplication::processEvents(); // the window closes itself
        result = w.result();
    });
    main->mnuLoginClick();
    EXPECT_EQ(result, T_frmLogin::ResultNo);
    EXPECT_TRUE(dialogs.wasShown("Neautorizovaný přístup. Kontaktujte prodejce, prosím."));
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(UserDisplay.isEmpty());
    EXPECT_TRUE(main->mnuLogin->isEnabled());
    EXPECT_TRUE(main->mnuExit->isEnabled());
    EXPECT_FALSE(main->mnuLogoff->isEnabled());
}

TEST_F(MainWindowTest, FailuresWhileBuildingTheMenusAreShown)
{
    addStarts();
    kvtest::DialogScript dialogs;
    // a colour that is no number
    exec("insert into dn_ini (ini_usr_gid, ini_sec, ini_ite, ini_val) values (1, 'Screen', 'BackGround', 'modrá')");
    login(dialogs, 0);
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.texts()[1], "Nabídky aplikace nelze sestavit.\n'modrá' není platné celé číslo.");
    EXPECT_FALSE(UserDisplay.isEmpty()); // logged in, without menus
    EXPECT_TRUE(main->mnuApp->actions().isEmpty());
    main->mnuLogoffClick();
    exec("delete from dn_ini");

    // a table the building reads that the server refuses
    exec("alter table dn_reports add rep_bad computed by (1 / 0)");
    exec("insert into dn_reports (rep_gid, rep_tit, rep_typ, rep_rol) values (1, 'Přehled', 'Q', 'E')");
    dialogs.clearShown();
    login(dialogs, 0);
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_TRUE(dialogs.texts()[1].startsWith("Nabídky aplikace nelze sestavit.\n"));
}

TEST_F(MainWindowTest, UserFormsReportsAndFeedsOfTheUnit)
{
    exec("insert into t_unity (uni_gid, uni_ic, uni_jme, uni_pri) values (2, '1', 'Druhá', 'ZZZ')");
    exec("insert into dn_design (des_gid, des_sta_gid, des_vie_gid, des_ord, des_tit) values (1, 1, 100, 0, 'Partneři')");
    exec("insert into dn_extern (exe_gid, exe_vie, exe_tit, exe_rol, exe_mnu) values (5, 100, 'Adresy', 'E', 1)");
    exec("insert into dn_extern (exe_gid, exe_vie, exe_tit, exe_rol, exe_mnu) values (6, 100, 'Skryté', 'e', 1)");
    exec("insert into dn_extern (exe_gid, exe_vie, exe_tit, exe_rol, exe_mnu) values (7, 100, 'Jen akce', 'E', 0)");
    exec("insert into dn_reports (rep_gid, rep_tit, rep_typ, rep_rol) values (3, 'Druhá', 'E', 'E')");
    exec("insert into dn_reports (rep_gid, rep_tit, rep_typ, rep_rol) values (1, 'První', 'Q', 'AE')");
    exec("insert into dn_reports (rep_gid, rep_tit, rep_typ, rep_rol) values (2, 'Vývoj', 'Q', 'Z')");
    exec("insert into dn_reports (rep_gid, rep_tit, rep_typ, rep_rol) values (4, 'Detail', 'F', 'E')");
    exec("insert into dn_rss (rss_nam, rss_url, rss_usr_gid) values ('B', 'http://b/feed.xml', 0)");
    exec("insert into dn_rss (rss_nam, rss_url, rss_usr_gid) values ('A', 'http://a/rss', 1)");
    exec("insert into dn_rss (rss_nam, rss_url, rss_usr_gid) values ('C', 'http://c/c.xml', 0)");
    exec("insert into dn_rss (rss_nam, rss_url, rss_usr_gid) values ('D', 'http://d/d.xml', 2)");
    kvtest::DialogScript dialogs;

    auto texts = [](QMenu *menu) {
        QStringList list;
        for (QAction *a : menu->actions())
            list << (a->isSeparator() ? QStringLiteral("-") : a->objectName() + u'=' + a->text());
        return list;
    };
    login(dialogs, 0);
    EXPECT_EQ(texts(main->mnuUserForm), QStringList{"GenUserForm0=Adresy (Partneři)"});
    EXPECT_EQ(child<QAction>("GenUserForm0")->property("Hint").toString(), "5");
    EXPECT_EQ(texts(main->mnuPrint), (QStringList{"GenPrint0=První", "GenPrint1=Druhá"}));
    EXPECT_EQ(child<QAction>("GenPrint1")->property("Tag").toInt(), 3);
    EXPECT_TRUE(main->mnuPrint->menuAction()->isVisible());
    EXPECT_EQ(texts(main->mnuRSS), (QStringList{"GenUserRSS2=C (http://c/c.xml)", "GenUserRSS1=B (http://b/feed.xml)",
                                                "GenUserRSS0=A (http://a/rss)", "-", "mnuAddRSS=Přidat RSS kanál ..."}));
    EXPECT_TRUE(child<QAction>("GenPrint0")->isEnabled()); // the report runner runs them
    // the service windows are offered while a unit is logged in
    EXPECT_TRUE(main->mnuVision->isEnabled());
    EXPECT_TRUE(child<QAction>("GenUserRSS0")->isEnabled());
    EXPECT_TRUE(main->mnuAddRSS->isEnabled());

    // another unit: only the public feeds; reports of other types or roles leave the menu hidden
    main->mnuLogoffClick();
    EXPECT_FALSE(main->mnuAddRSS->isEnabled()); // a feed belongs to a logged-in unit
    exec("delete from dn_reports where rep_typ <> 'F' and rep_rol <> 'Z'");
    login(dialogs, 1);
    EXPECT_EQ(UserGid, "2");
    EXPECT_EQ(texts(main->mnuRSS), (QStringList{"GenUserRSS2=D (http://d/d.xml)", "GenUserRSS1=C (http://c/c.xml)",
                                                "GenUserRSS0=B (http://b/feed.xml)", "-", "mnuAddRSS=Přidat RSS kanál ..."}));
    EXPECT_TRUE(main->mnuPrint->actions().isEmpty());
    EXPECT_FALSE(main->mnuPrint->menuAction()->isVisible());

    // a failing feed query hides the menu for the rest of the run
    main->mnuLogoffClick();
    exec("alter table dn_rss add rss_bad computed by (1 / 0)");
    login(dialogs, 0);
    EXPECT_FALSE(main->mnuRSS->menuAction()->isVisible());
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.texts().join("; ").toStdString();
}

TEST_F(MainWindowTest, AFeedAddedThroughTheDialogIsStoredAsTypedAndListedFromTheNextLogin)
{
    exec("insert into t_unity (uni_gid, uni_ic, uni_jme, uni_pri) values (2, '1', 'Druhá', 'ZZZ')");
    EXPECT_FALSE(main->mnuAddRSS->isEnabled()); // before the first login
    kvtest::DialogScript dialogs;
    login(dialogs, 0);
    const QString owner = UserGid;
    auto add = [&](const QString &name, const QString &url, bool privateFeed) {
        dialogs.modal<TF_RSSDialog>([=](TF_RSSDialog &w) {
            auto *edtName = w.findChild<QLineEdit *>("edtRSSName");
            auto *edtUrl = w.findChild<QLineEdit *>("edtRSSURL");
            EXPECT_EQ(w.windowTitle(), "Nový RSS kanál");
            EXPECT_TRUE(edtName->text().isEmpty()); // every showing starts empty
            edtName->setText(name);
            edtUrl->setText(url);
            w.findChild<QCheckBox *>("cbxPrivat")->setChecked(privateFeed);
            w.findChild<QPushButton *>("btnOK")->click();
        });
        main->mnuAddRSS->trigger();
    };
    add("Jan's news", "http://127.0.0.1:1/zprávy/rss?from='1'", true);
    add("Veřejné", "http://example.org/feed.xml", false);
    dialogs.modal<TF_RSSDialog>([](TF_RSSDialog &w) { w.findChild<QPushButton *>("btnCancel")->click(); });
    main->mnuAddRSS->trigger();
    // A name the database cannot hold is refused with the reason, and nothing is stored.
    add("Новости", "http://example.org/ru.xml", false);

    const QStringList shown = dialogs.messages();
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown.mid(0, 2), QStringList(2, "Pro zveřejnění nového RSS je třeba se odhlásit a přihlásit."));
    EXPECT_TRUE(shown[2].startsWith("RSS kanál nelze uložit.\n")) << shown[2].toStdString();
    EXPECT_EQ(column("select rss_nam || '|' || rss_url || '|' || rss_usr_gid from dn_rss order by rss_nam"),
              (QStringList{"Jan's news|http://127.0.0.1:1/zprávy/rss?from='1'|" + owner, "Veřejné|http://example.org/feed.xml|0"}));
    EXPECT_EQ(child<QAction>("GenUserRSS0"), nullptr); // the menu shows them from the next login

    main->mnuLogoffClick();
    login(dialogs, 0);
    EXPECT_EQ(child<QAction>("GenUserRSS0")->text(), "Jan's news (http://127.0.0.1:1/zprávy/rss?from='1')");
    EXPECT_EQ(child<QAction>("GenUserRSS1")->text(), "Veřejné (http://example.org/feed.xml)");
    main->mnuLogoffClick();
    login(dialogs, 1); // another unit sees the public feed only
    EXPECT_EQ(child<QAction>("GenUserRSS0")->text(), "Veřejné (http://example.org/feed.xml)");
    EXPECT_EQ(child<QAction>("GenUserRSS1"), nullptr);
}

TEST_F(MainWindowTest, AFeedItemOpensTheReaderWithItsCaptionAndAddress)
{
    exec("insert into dn_rss (rss_nam, rss_url, rss_usr_gid) values ('Zprávy & spol.', 'http://example.org/rss', 0)");
    kvtest::DialogScript dialogs;
    login(dialogs, 0);
    dialogs.modal<TF_RSS>([](TF_RSS &w) {
        EXPECT_EQ(w.Hint, "http://example.org/rss");
        EXPECT_EQ(w.FeedUrl, "http://example.org/rss");
        EXPECT_EQ(w.windowTitle(), "Zprávy & spol. (http://example.org/rss)");
        w.reject();
    });
    child<QAction>("GenUserRSS0")->trigger();
}

TEST_F(MainWindowTest, AppearanceFromTheApplicationRow)
{
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::red);
    picture.save(folder.path("ss049.bmp"), "BMP");
    exec("update dn_app set app_cpt = 'Moje firma', app_sch = 'grass', app_bkg = 1, app_fnt = 'Arial;12;0;<BOLD>', app_ver = '2.5'");
    kvtest::DialogScript dialogs;
    login(dialogs, 0);
    EXPECT_EQ(main->windowTitle(), "Moje firma");
    EXPECT_EQ(SchemeName, "grass");
    EXPECT_EQ(SchemeIndex, 7);
    EXPECT_EQ(main->btnHelp->ColorScheme(), 7);
    EXPECT_EQ(main->btnHelp->text(), "Dokumentace");
    EXPECT_EQ(DatabaseVersion, "2.5");
    EXPECT_EQ(BackgroundImage, 1);
    EXPECT_EQ(BackgroundBitmap.size(), QSize(8, 6)); // no picture stored: the file of the program folder
    EXPECT_FALSE(main->Image1->pixmap().isNull());
    EXPECT_EQ(main->font().family(), "Arial");
    EXPECT_EQ(main->font().pointSize(), 12);
    EXPECT_TRUE(main->font().bold());
    EXPECT_EQ(main->Color, T_frmMain::DefaultColor);

    QFile::setPermissions(folder.path("ss049.bmp"), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(T_frmMain::AboutText(), "Halvik pro Kvoraf (" + FileVersionText + " - dbVer:2.5)");
    main->mnuAboutClick();
    EXPECT_TRUE(dialogs.wasShown(T_frmMain::AboutText()));
}

TEST_F(MainWindowTest, UpdateHistoryAndPrinterSetup)
{
    kvtest::DialogScript dialogs;
    QString caption, memo;
    auto readHistory = [&](QDialog &d) {
        caption = d.windowTitle();
        memo = static_cast<T_frmAktStat &>(d).memAkt->toPlainText();
        d.reject();
    };
    dialogs.modal(readHistory);
    main->mnuAktStatClick();
    EXPECT_EQ(caption, "Ještě nebyla provedena žádná aktualizace.");
    EXPECT_EQ(memo, "");

    exec("insert into dn_updates (upd_cis, upd_pop, upd_dat) values ('00000001', 'První', '01.02.2026')");
    exec("insert into dn_updates (upd_cis, upd_pop, upd_dat) values ('00000002', 'Druhá', '03.04.2026')");
    dialogs.modal(readHistory);
    main->mnuAktStatClick();
    EXPECT_EQ(caption, "Datum poslední aktualizace: 03.04.2026");
    EXPECT_EQ(memo, "03.04.2026/00000002: Druhá\n01.02.2026/00000001: První");

    // the printer setup works on the one shared printer
    dialogs.modal([](QDialog &d) {
        auto &print = dynamic_cast<QPrintDialog &>(d);
        EXPECT_EQ(d.objectName(), "dlgPrinterSetup");
        EXPECT_EQ(d.windowTitle(), "Nastavení tiskárny");
        print.printer()->setPageOrientation(QPageLayout::Landscape);
        d.accept();
    });
    main->mnuSetPrintClick();
    dialogs.modal([](QDialog &d) {
        EXPECT_EQ(dynamic_cast<QPrintDialog &>(d).printer()->pageLayout().orientation(), QPageLayout::Landscape);
        d.reject();
    });
    main->mnuSetPrintClick();
}

TEST_F(MainWindowTest, UpdateRunsTheFrontendPackageIntoItsOwnHistory)
{
    kvtest::DialogScript dialogs;
    main->mnuActClick();
    EXPECT_EQ(dialogs.texts(), QStringList{"Nejste přihlášen(a)."});
    EXPECT_TRUE(main->mnuAct->isEnabled());

    // The ledger's package lies beside the front-end's and stays untouched.
    folder.writeFile("internet/updates.sql", "***** 00000009 Kvora\r\ncreate table t_kvora (x integer)\r\n%%%%%\r\n");
    folder.writeFile("internet/updatesHalvik.sql", kv::toWin1250("***** 00000001 Tabulka\r\n"
                                                                 "create table t_halvik (x integer)\r\nCOMMIT\r\n"
                                                                 "insert into t_nic values (1)\r\nCOMMIT\r\n"
                                                                 "insert into t_halvik values (1)\r\n%%%%%\r\n"));
    folder.writeFile("internet/updatesHalvik.ini", "[Halvik]\r\nVerze=2\r\n");
    login(dialogs, 0);
    const QByteArray ini = folder.readFile("kvora.ini"); // as the login left it
    dialogs.clearShown();
    updatetest::Showing seen;
    updatetest::expectUpdateWindow(dialogs, seen);
    main->mnuActClick();
    const QString &log = seen.log;
    EXPECT_EQ(seen.caption, "..:: Kumulativní aktualizace produktu Halvik ::..");
    // The failure: which block and statement, the statement, the database's message, that the
    // block is not recorded, an empty line. The statement after the failed one is not run.
    EXPECT_TRUE(log.startsWith("Přehled provedených aktualizací:\n***** 00000001 Tabulka\n"
                               "!!!!! Chyba v aktualizaci  č.00000001\n"
                               "!!!!! Aktualizace č. 00000001 se nezdařila v příkazu 2 z 3:\n"
                               "insert into t_nic values (1)\n"))
        << log.toStdString();
    EXPECT_TRUE(log.contains("Table unknown\n-T_NIC")) << log.toStdString();
    EXPECT_TRUE(log.endsWith("Po odstranění příčiny ji spusťte znovu.\n\nAktualizace Halvik")) << log.toStdString();
    EXPECT_EQ(dialogs.texts().mid(1), QStringList{updatetest::FrontendRestart});
    EXPECT_EQ(scalar("select count(*) from t_halvik"), "0");
    EXPECT_EQ(scalar("select count(*) from rdb$relations where rdb$relation_name = 'T_KVORA'"), "0");
    EXPECT_TRUE(column("select upd_cis || ' ' || upd_pop from dn_updates").isEmpty());
    EXPECT_EQ(scalar("select count(*) from s_updates"), "0");
    EXPECT_EQ(folder.readFile("kvora.ini"), ini + "[Halvik]\r\nVerze=2\r\n");
}

TEST_F(MainWindowTest, ASignalDuringTheUpdateStopsItAndEndsTheWindowWithoutAWord)
{
    // A short block, then one of 3000 statements that all would fail once the connection is gone.
    QByteArray script = "***** 00000001 Tabulka\r\ncreate table t_sig (x integer)\r\nCOMMIT\r\n%%%%%\r\n"
                        "***** 00000002 Dlouh\xE1\r\n";
    for (int i = 1; i <= 3000; ++i)
        script += "insert into t_sig values (" + QByteArray::number(i) + ")\r\nCOMMIT\r\n";
    folder.writeFile("internet/updatesHalvik.sql", script + "%%%%%\r\n");
    folder.writeFile("internet/updatesHalvik.ini", "[Halvik]\r\nVerze=2\r\n");
    kvtest::DialogScript dialogs;
    login(dialogs, 0);
    dialogs.clearShown();
    kv::BlockTerminationSignals();
    kv::TerminationSignals termination;
    ASSERT_TRUE(termination.IsActive());
    QObject::connect(&termination, &kv::TerminationSignals::received, main, [] { CloseHalvikFromOutside(); });
    main->show();

    // SIGTERM once the long block has begun; the window is closed by the signal's own way.
    bool sent = false;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (!sent && _frmAkt->memLog->toPlainText().contains("Dlouhá")) {
            sent = true;
            pthread_kill(pthread_self(), SIGTERM);
        }
    });
    ticker.start(0);
    dialogs.modal<T_frmAkt>([&](T_frmAkt &w) {
        EXPECT_TRUE(kvtest::waitUntil([&] { return !main->isVisible(); }));
        if (w.isVisible())
            w.reject();
    });
    main->mnuActClick();
    ticker.stop();
    kv::ClearStopRequest();
    ASSERT_TRUE(sent);

    ASSERT_TRUE(kvtest::waitUntil([&] { return !main->isVisible(); }));
    EXPECT_FALSE(DM->IBDB->Connected());
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.texts().join("; ").toStdString();
    // The log ends where the run stopped: no failures of statements sent after the connection went.
    EXPECT_FALSE(_frmAkt->memLog->toPlainText().contains("!!!!!")) << _frmAkt->memLog->toPlainText().toStdString();
    EXPECT_EQ(column("select upd_cis from dn_updates"), QStringList{"00000001"});
    const int rows = scalar("select count(*) from t_sig").toInt();
    EXPECT_LT(rows, 3000);
    EXPECT_EQ(scalar("select coalesce(max(x), 0) from t_sig").toInt(), rows);
    EXPECT_FALSE(kv::IniFile(folder.path("kvora.ini")).ValueExists("Halvik", "Verze"));
}

TEST_F(MainWindowTest, BackupAndRestoreOfTheConnectedDatabase)
{
    const QString workingDir = QDir::currentPath();
    // The menu keeps its items hidden; a view action may show the window by its name.
    EXPECT_FALSE(main->mnuBackUp->isVisible());
    EXPECT_FALSE(main->mnuRestore->isVisible());

    kvtest::DialogScript dialogs;
    const QString backup = folder.path("DATA/ARCHIVE.GBK");

    // A view action shows the window by its name and sets nothing: it backs up the connected
    // database into the configured file.
    DM->EnsureConnected();
    QDialog *byName = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == "_frmBackupRestore")
            byName = qobject_cast<QDialog *>(w);
    ASSERT_NE(byName, nullptr);
    dialogs.modal<T_frmBackupRestore>([&](T_frmBackupRestore &w) {
        EXPECT_EQ(w.windowTitle(), "Zálohování databáze...");
        EXPECT_EQ(w.fneGBK->Text(), backup);
        w.btnStartClick();
    });
    kv::ShowModal(*byName);
    EXPECT_EQ(dialogs.messages(), QStringList{"Lokální záloha provedena"});
    ASSERT_TRUE(QFile::remove(backup));

    dialogs.clearShown();
    dialogs.modal<T_frmBackupRestore>([&](T_frmBackupRestore &w) {
        EXPECT_EQ(w.windowTitle(), "Zálohování databáze...");
        EXPECT_EQ(w.DatabaseFile, DM->IBDB->DatabaseName());
        EXPECT_EQ(w.fneGBK->Text(), backup);
        w.btnStartClick();
    });
    main->mnuBackUpClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Lokální záloha provedena"});
    ASSERT_TRUE(QFile::exists(backup));

    dialogs.clearShown();
    const QString moved = folder.path("DATA/jinde.gbk");
    ASSERT_TRUE(QFile::rename(backup, moved));
    dialogs.modal<T_frmBackupRestore>([&](T_frmBackupRestore &w) {
        EXPECT_EQ(w.windowTitle(), "Obnovení databáze...");
        w.fneGBK->SetText(moved);
        w.btnStartClick();
    });
    main->mnuRestoreClick();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().at(0).startsWith("Lokální obnova provedena.\n")) << dialogs.messages().at(0).toStdString();
    EXPECT_TRUE(dialogs.messages().at(0).contains(folder.databasePath() + "New")) << "it says where the new file is";
    EXPECT_EQ(kvtest::scalar(*kvtest::connect(folder.databasePath() + "New"), "select count(*) from t_doklady"),
              scalar("select count(*) from t_doklady"));
    EXPECT_EQ(kv::IniFile(folder.path("kvora.ini")).ReadString("BackUpRestore", "GBKFile"), moved);
    EXPECT_EQ(QDir::currentPath(), QDir(folder.dir()).absolutePath()) << "the window puts the program directory back";
    QDir::setCurrent(workingDir);
}

// The password file is not where the network directory points (the embedded engine connected
// without it): the backup names the file it looked for and backs nothing up.
TEST_F(MainWindowTest, ABackupWithoutItsPasswordFileNamesTheFileAndWritesNothing)
{
    const QString workingDir = QDir::currentPath();
    DM->EnsureConnected();
    QDir().mkpath(folder.path("prázdná síť"));
    kv::IniFile(folder.path("kvora.ini")).WriteString("NET", "Directory", folder.path("prázdná síť"));
    const QString backup = folder.path("DATA/ARCHIVE.GBK");

    kvtest::DialogScript dialogs;
    dialogs.modal<T_frmBackupRestore>([&](T_frmBackupRestore &w) {
        w.btnStartClick();
        if (w.isVisible())
            w.reject();
    });
    main->mnuBackUpClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Chyba inicializace programu. (GetPassword)\nSoubor s heslem k databázi "
                                              + folder.path("prázdná síť/Kvoradata.txt") + " neexistuje."});
    EXPECT_FALSE(QFile::exists(backup)) << "nothing was backed up after the message";
    EXPECT_TRUE(QDir(folder.path("DATA")).entryList({"*.GBK*", "*.gbk*"}, QDir::Files | QDir::Hidden).isEmpty());
    QDir::setCurrent(workingDir);
}

TEST_F(MainWindowTest, WindowMenuArrangesTheOpenWindows)
{
    main->resize(1000, 700);
    main->show();
    auto *area = main->MdiArea;
    QList<QMdiSubWindow *> windows;
    for (int i = 0; i < 3; ++i) {
        windows << area->addSubWindow(new QLabel(QString::number(i)));
        windows.last()->setWindowTitle(QStringLiteral("Okno %1").arg(i));
        windows.last()->show();
    }
    const QRect client = area->viewport()->rect();
    main->TileHorizontally1Click();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(windows[i]->width(), client.width());
        EXPECT_EQ(windows[i]->y(), i * (client.height() / 3));
    }
    main->TileVertically1Click();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(windows[i]->height(), client.height());
        EXPECT_EQ(windows[i]->x(), i * (client.width() / 3));
    }
    // the menu lists the open windows, the active one checked
    area->setActiveSubWindow(windows[1]);
    emit main->mnuWindows->aboutToShow();
    QStringList listed;
    for (QAction *a : main->mnuWindows->actions())
        if (a->property("WindowListItem").toBool() && !a->isSeparator())
            listed << a->text() + (a->isChecked() ? "*" : "");
    EXPECT_EQ(listed, (QStringList{"&1 Okno 0", "&2 Okno 1*", "&3 Okno 2"}));

    main->MinimizeAll1Click();
    for (QMdiSubWindow *w : windows)
        EXPECT_TRUE(w->isMinimized());
    EXPECT_EQ(windows[0]->geometry().bottom(), client.bottom());
    EXPECT_EQ(windows[1]->x(), windows[0]->width());

    area->setActiveSubWindow(windows[2]);
    main->Close1Click();
    EXPECT_EQ(area->subWindowList().size(), 2);
}

// The demo application as a user of the demo unit sees it after the login.
class DemoMainWindowTest : public MainWindowTest {
protected:
    bool ownMetadata() const override { return false; }
};

TEST_F(DemoMainWindowTest, TheDemoApplicationsMenusButtonsAndPanels)
{
    StandInViews views;
    views.singleStarts = {1, 2, 3, 4, 5, 7};
    SetStartWindowOpener(views.opener());
    kvtest::DialogScript dialogs;
    QStringList lines;
    login(dialogs, 0, &lines);
    EXPECT_EQ(lines, QStringList{"27165400: Účetní jednotka DEMO"});
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join("; ").toStdString();
    EXPECT_EQ(main->windowTitle(), "Halvik (Kvoraf) - Účetní jednotka DEMO");
    EXPECT_EQ(DatabaseVersion, "1.0 demo");

    QStringList menu;
    for (QAction *a : main->mnuApp->actions())
        menu << a->objectName() + (a->isSeparator() ? QString() : u'=' + a->text().remove(u'&'));
    EXPECT_EQ(menu, (QStringList{"GenMenu0=Faktury vydané", "GenMenu1=Faktury přijaté", "GenMenuX3", "GenMenu3=Pokladna",
                                 "GenMenu4=Banka", "GenMenuX6", "GenMenu6=Partneři", "GenMenuX8", "GenMenu8=Číselníky",
                                 "GenMenu9=Uživatelé"}));
    QStringList buttons;
    for (int gid = 1; gid <= 8; ++gid)
        if (auto *b = child<kv::GradientButton>(QStringLiteral("GenxpButton%1").arg(gid)))
            buttons << QStringLiteral("%1 %2").arg(b->y()).arg(b->text());
    EXPECT_EQ(buttons, (QStringList{"6 .: Faktury vydané :.", "29 .: Faktury přijaté :.", "75 .: Pokladna :.", "98 .: Banka :.",
                                    "144 .: Partneři :.", "190 .: Číselníky :.", "213 .: Uživatelé :."}));
    QStringList panels;
    for (int i = 1; i <= 5; ++i)
        if (auto *p = child<kv::GradientPanel>(QStringLiteral("GenBitBtn%1").arg(i)))
            panels << QStringLiteral("%1 %2 %3").arg(p->x()).arg(p->property("Tag").toInt()).arg(p->Caption());
    EXPECT_EQ(panels, (QStringList{"104 1 Nová faktura", "205 2 Přijatá faktura", "306 3 Pokladní doklad", "407 5 Nový partner"}));

    QStringList forms;
    for (QAction *a : main->mnuUserForm->actions())
        forms << a->text();
    forms.sort();
    EXPECT_EQ(forms, (QStringList{"PSČ (Partneři)", "Partneři (Faktury vydané)"}));
    EXPECT_TRUE(main->mnuPrint->menuAction()->isVisible());
    EXPECT_EQ(child<QAction>("GenPrint0")->text(), "Přehled dokladů za období");

    // The quick-create panel of issued invoices opens the start on its first tab, once.
    child<kv::GradientPanel>("GenBitBtn1")->clicked();
    child<kv::GradientButton>("GenxpButton1")->click();
    ASSERT_EQ(views.requests.size(), 1);
    EXPECT_EQ(views.requests[0].StartGid, 1);
    EXPECT_EQ(views.requests[0].PresetTab, 1);

    // logoff and a second login: the same components, once each
    const QStringList first = generatedNames();
    main->mnuLogoffClick();
    EXPECT_TRUE(generatedNames().isEmpty());
    EXPECT_EQ(scalar("select count(*) from dn_ini where ini_usr_gid = 1"), "3");
    login(dialogs, 0);
    EXPECT_EQ(generatedNames(), first);
    EXPECT_EQ(scalar("select count(*) from dn_log"), "2");
}

// --- plain rules ---------------------------------------------------------------------------------------

TEST(AppMenus, PositionsFollowTheGroupsOfTheShownStarts)
{
    auto start = [](int gid, int order, const QString &roles, const QString &quick = {}) {
        meta::DnStart s;
        s.sta_gid = gid;
        s.sta_ord = order;
        s.sta_rol = roles;
        s.sta_ins = quick;
        return s;
    };
    // a hidden start neither advances the position nor changes the previous group
    const QList<StartPlace> placed = PlaceStarts({start(1, 5, "Z"), start(2, 10, "E", "3;Nová;E"), start(3, 25, "Z", "1;X;E"),
                                                  start(4, 12, "E", "1;Y;Z"), start(5, 31, "E", ";Bez tabu;E"), start(6, 33, "E")},
                                                 "E");
    QStringList got;
    for (const StartPlace &p : placed)
        got << QStringLiteral("%1@%2%3 top %4 panel %5").arg(p.Start.sta_gid).arg(p.Position).arg(p.SeparatorBefore ? "|" : "").arg(p.ButtonTop()).arg(p.PanelIndex);
    EXPECT_EQ(got, (QStringList{"2@0 top 6 panel 1", "4@1 top 29 panel 0", "5@3| top 75 panel 2", "6@4 top 98 panel 0"}));
    EXPECT_EQ(placed[2].Quick.Caption, "Bez tabu");
    EXPECT_EQ(QuickCreateTab(placed[2].Quick.Tab), 1);
    EXPECT_EQ(QuickCreateTab(" 3 "), 3);
    EXPECT_EQ(placed[2].PanelLeft(), 205);
    EXPECT_EQ(StartGidOfButton("GenxpButton42"), 42);
    EXPECT_EQ(StartGidOfButton("GenMenu42"), 0);
}

TEST(AppMenus, AcceleratorsTakeTheFirstFreeLetter)
{
    EXPECT_EQ(WithAccelerators({"Faktury", "Finance", "fff", "Přehled & tisk", "1. kvartál", ""}),
              (QStringList{"&Faktury", "F&inance", "fff", "&Přehled && tisk", "&1. kvartál", ""}));
}

TEST(ColorSchemes, EverySchemeHasItsOwnColoursUnderTheNameOfItsIndex)
{
    QSet<int> lights;
    for (int i = 0; i < kv::SchemeCount; ++i) {
        EXPECT_EQ(dn::ColorSchemeIndex(kv::ColorSchemeName(i)), i);
        lights.insert(kv::ColorSchemeColors(i).Light);
    }
    EXPECT_EQ(lights.size(), kv::SchemeCount);
    EXPECT_EQ(kv::ColorSchemeName(99), "NeoRose");
    EXPECT_EQ(kv::ColorSchemeColors(-1).Dark, kv::ColorSchemeColors(4).Dark);
}

// The demo application's own starts, opening real view windows.
class DemoStartsTest : public MainWindowTest {
protected:
    bool ownMetadata() const override { return false; }
    void SetUp() override
    {
        MainWindowTest::SetUp();
        SetStartWindowOpener(ViewWindowOpener());
        login(dialogs, 0);
    }
    QList<T_frmVLChild *> viewWindows() const
    {
        QList<T_frmVLChild *> windows;
        for (QMdiSubWindow *w : main->MdiArea->subWindowList())
            if (auto *view = qobject_cast<T_frmVLChild *>(w))
                windows << view;
        return windows;
    }
    kvtest::DialogScript dialogs;
};

TEST_F(DemoStartsTest, StartButtonsAndMenuItemsOpenTheirLists)
{
    ASSERT_FALSE(UserDisplay.isEmpty());
    main->show();
    auto *invoices = main->findChild<kv::GradientButton *>("GenxpButton1");
    ASSERT_NE(invoices, nullptr);
    invoices->click();
    ASSERT_EQ(viewWindows().size(), 1);
    T_frmVLChild *w = viewWindows().first();
    EXPECT_EQ(w->windowTitle(), "Faktury vydané");
    EXPECT_EQ(w->pos(), QPoint(0, 0));
    EXPECT_EQ(w->Q_Data->RecordCount(), 8);
    EXPECT_FALSE(w->isHidden());

    // A single-instance start shows its open window again.
    invoices->click();
    EXPECT_EQ(viewWindows().size(), 1);

    // The code lists from the application menu: a window of their own, placed by the count.
    QAction *codeLists = nullptr;
    for (QAction *a : main->findChildren<QAction *>())
        if (a->objectName().startsWith("GenMenu") && a->text().remove('&') == "Číselníky")
            codeLists = a;
    ASSERT_NE(codeLists, nullptr);
    codeLists->trigger();
    ASSERT_EQ(viewWindows().size(), 2);
    T_frmVLChild *lists = viewWindows().last();
    EXPECT_EQ(lists->windowTitle(), "Číselníky");
    EXPECT_GT(lists->pos().y(), 10); // cascaded below the first one's title bar
    EXPECT_EQ(lists->pos().x(), lists->pos().y());
    EXPECT_EQ(lists->tbcChild->count(), 5);

    // Logoff closes them.
    main->mnuLogoffClick();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(viewWindows().isEmpty());
}

// The phrase library and the backup window have hidden menu items: the demo's users list shows
// them from its side panel ("[Moduly]", F2 and F3) by their form names.
TEST_F(DemoStartsTest, TheUsersListShowsThePhraseLibraryAndTheBackupWindow)
{
    const QString workingDir = QDir::currentPath();
    main->show();
    main->activateWindow();
    main->findChild<kv::GradientButton *>("GenxpButton7")->click();
    ASSERT_EQ(viewWindows().size(), 1);
    T_frmVLChild *users = viewWindows().first();
    ASSERT_TRUE(users->grp[2]->isVisible());
    ASSERT_EQ(users->lvw[2]->count(), 2);
    EXPECT_EQ(users->lvw[2]->item(0)->text(), "F2 Knihovna frází");
    EXPECT_EQ(users->lvw[2]->item(1)->text(), "F3 Zálohování databáze");

    dialogs.modal<T_frmPhrase>([](T_frmPhrase &w) {
        EXPECT_EQ(&w, _frmPhrase);
        w.cboLetter->setCurrentText("P");
        w.cboLetterChange();
        EXPECT_TRUE(w.rceText->toPlainText().startsWith("S pozdravem")) << qPrintable(w.rceText->toPlainText());
        w.reject();
    });
    users->Action[2]->trigger(); // F2

    const QString backup = folder.path("DATA/ARCHIVE.GBK");
    dialogs.modal<T_frmBackupRestore>([&](T_frmBackupRestore &w) {
        EXPECT_EQ(&w, _frmBackupRestore);
        EXPECT_EQ(w.windowTitle(), "Zálohování databáze...");
        EXPECT_EQ(w.fneGBK->Text(), backup);
        w.btnStartClick();
    });
    users->lvw[2]->setCurrentRow(1);
    users->lvw0DblClick(users->lvw[2]);
    EXPECT_EQ(dialogs.messages(), QStringList{"Lokální záloha provedena"});
    EXPECT_TRUE(QFile::exists(backup));
    EXPECT_EQ(users->Q_Data->RecordCount(), scalar("select count(*) from t_uzivatele where uzi_usr_gid = 1 or uzi_usr_gid is null").toInt())
        << "the list is read again after the window";
    QDir::setCurrent(workingDir);
}

TEST_F(DemoStartsTest, RecordPagesCloseWithTheLogoffUnlessTheUserKeepsTheRecord)
{
    auto openRecord = [this] {
        main->findChild<kv::GradientButton *>("GenxpButton1")->click();
        T_frmVLChild *w = viewWindows().last();
        w->actDetail->trigger();
        return w;
    };
    main->show();
    // An unchanged record page: one logoff closes the page, the window and logs off.
    T_frmVLChild *w = openRecord();
    ASSERT_TRUE(w->DetailShown());
    main->mnuLogoffClick();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(UserDisplay.isEmpty());
    EXPECT_TRUE(viewWindows().isEmpty());
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.texts().join("; ").toStdString();

    // A changed record the user keeps ("Storno") stops the logoff and the closing; "Ne" lets
    // both go on at once.
    login(dialogs, 0);
    w = openRecord();
    ASSERT_TRUE(w->DetailShown());
    w->DetailPage()->DetailModified = true;
    dialogs.cancel();
    main->mnuLogoffClick();
    EXPECT_FALSE(UserDisplay.isEmpty());
    EXPECT_TRUE(w->DetailShown());
    dialogs.cancel();
    EXPECT_FALSE(main->close());
    EXPECT_TRUE(w->DetailShown());
    dialogs.no();
    main->show();
    EXPECT_TRUE(main->close());
    EXPECT_TRUE(UserDisplay.isEmpty());
    EXPECT_EQ(dialogs.messages(), (QStringList{"Uložit změny?", "Uložit změny?", "Uložit změny?"}));
}

TEST_F(DemoStartsTest, ASignalClosesTheRecordPageLogsOffAndEndsTheWindow)
{
    kv::BlockTerminationSignals();
    kv::TerminationSignals termination;
    ASSERT_TRUE(termination.IsActive());
    QObject::connect(&termination, &kv::TerminationSignals::received, main, [] { CloseHalvikFromOutside(); });
    main->show();
    main->findChild<kv::GradientButton *>("GenxpButton1")->click();
    T_frmVLChild *w = viewWindows().last();
    w->actDetail->trigger();
    ASSERT_TRUE(w->DetailShown());
    StartDesignGid = 1;

    for (int signal : {SIGINT, SIGHUP}) // a signal arriving twice closes once
        pthread_kill(pthread_self(), signal);
    ASSERT_TRUE(kvtest::waitUntil([&] { return !main->isVisible(); }));
    EXPECT_TRUE(UserDisplay.isEmpty());
    EXPECT_FALSE(DM->IBDB->Connected());
    EXPECT_EQ(column("select ini_sec || '/' || ini_ite || '=' || ini_val from dn_ini where ini_usr_gid = 1 order by 1"),
              (QStringList{"Languages/ActLang=CZ", "Screen/BackGround=-2147483633", "Start/GID=1"}));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.texts().join("; ").toStdString();
}

TEST_F(DemoStartsTest, ViewWindowsOpenWideEnoughCascadedAndKeepTheirState)
{
    main->resize(1280, 900);
    main->show();
    main->findChild<kv::GradientButton *>("GenxpButton1")->click();
    main->findChild<kv::GradientButton *>("GenxpButton2")->click();
    ASSERT_EQ(viewWindows().size(), 2);
    T_frmVLChild *issued = viewWindows()[0];
    T_frmVLChild *received = viewWindows()[1];
    const QSize area = main->MdiArea->viewport()->size();
    for (T_frmVLChild *w : {issued, received}) {
        SCOPED_TRACE(w->windowTitle().toStdString());
        // Every column in sight, the window inside the area.
        int columns = 0;
        for (int i = 0; i < w->dbgChild->model()->columnCount(); ++i)
            if (!w->dbgChild->isColumnHidden(i))
                columns += w->dbgChild->columnWidth(i);
        EXPECT_LE(columns, w->dbgChild->viewport()->width());
        EXPECT_TRUE(QRect(QPoint(0, 0), area).contains(w->geometry())) << w->geometry().width() << " in " << area.width();
    }
    EXPECT_NE(issued->pos(), received->pos());

    // A maximised window stays maximised through the record page and back.
    received->showMaximized();
    received->actDetail->trigger();
    ASSERT_TRUE(received->DetailShown());
    EXPECT_TRUE(received->isMaximized());
    received->CloseDetail();
    EXPECT_FALSE(received->DetailShown());
    EXPECT_TRUE(received->isMaximized());
    EXPECT_EQ(received->size(), area);
}

TEST_F(DemoStartsTest, AnActionsWindowComesToTheFrontWithItsTitle)
{
    main->show();
    main->findChild<kv::GradientButton *>("GenxpButton1")->click();
    T_frmVLChild *invoices = viewWindows().last();
    main->MdiArea->setActiveSubWindow(invoices);
    invoices->RunAction(4); // F5 "Úhrady faktury" of the issued invoices
    ASSERT_EQ(viewWindows().size(), 2);
    T_frmVLChild *payments = viewWindows().last();
    EXPECT_EQ(main->MdiArea->activeSubWindow(), payments);
    EXPECT_EQ(payments->windowTitle(), "Úhrady faktury");
    EXPECT_NE(payments->pos(), invoices->pos());
}

// The developer's start of the demo, logged in in developer mode (role Z).
TEST_F(DemoMainWindowTest, TheDevelopersStartShowsItsColumnsToTheDeveloper)
{
    DeveloperMode = true;
    SetStartWindowOpener(ViewWindowOpener());
    kvtest::DialogScript dialogs;
    main->show();
    login(dialogs, 0);
    ASSERT_EQ(UserRoles, "Z");
    auto *administration = child<kv::GradientButton>("GenxpButton8");
    ASSERT_NE(administration, nullptr);
    administration->click();
    auto *w = qobject_cast<T_frmVLChild *>(main->MdiArea->subWindowList().value(0));
    ASSERT_NE(w, nullptr);
    QStringList shown;
    for (int i = 0; i < w->dbgChild->model()->columnCount(); ++i)
        if (!w->dbgChild->isColumnHidden(i))
            shown << w->dbgChild->model()->headerData(i, Qt::Horizontal).toString();
    EXPECT_EQ(shown, (QStringList{"vie_gid", "Název pohledu", "Druh", "Zobrazení", "Nový", "Úprava", "Mazání"}));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.texts().join("; ").toStdString();
    main->mnuLogoffClick();
}

TEST_F(DemoStartsTest, TitlesExitAndTheUserForms)
{
    main->show();
    EXPECT_EQ(main->windowTitle(), "Halvik (Kvoraf) - Účetní jednotka DEMO");
    EXPECT_TRUE(main->mnuExit->isEnabled());

    // A user-form item previews its view in the look-up window.
    QAction *partners = nullptr;
    for (QAction *a : main->mnuUserForm->actions())
        if (a->text() == "Partneři (Faktury vydané)")
            partners = a;
    ASSERT_NE(partners, nullptr);
    EXPECT_TRUE(partners->isEnabled());
    QString spec;
    int rows = 0;
    dialogs.modal<T_frmLookUp>([&](T_frmLookUp &w) {
        spec = w.LookupViewSpec;
        rows = w.dbgChild->model() ? w.dbgChild->model()->rowCount() : 0;
        w.reject();
    });
    partners->trigger();
    EXPECT_EQ(spec, "Partneři");
    EXPECT_GT(rows, 0);

    // "Konec" while logged in: the logoff, then the end; the unit's caption goes with the logoff.
    main->mnuExitClick();
    EXPECT_FALSE(main->isVisible());
    EXPECT_TRUE(UserDisplay.isEmpty());
    EXPECT_EQ(main->windowTitle(), "Halvik (Kvoraf)");
    EXPECT_EQ(scalar("select count(*) from dn_ini where ini_usr_gid = 1"), "3");
}

TEST_F(MainWindowTest, NoDownloadOfTheFrontendWritesAFileTheUpdateRuns)
{
    ASSERT_NE(DM, nullptr);
    updatetest::expectNoDownloadWritesTheUpdate(FrontendUpdateSettings(*DM));
}

TEST_F(MainWindowTest, IndexOpensTheHelpTextsAndThePhrasesNeedALogin)
{
    kvtest::DialogScript dialogs;
    main->mnuPhrasesClick(); // nobody logged in: nothing shows
    login(dialogs, 0);
    EXPECT_TRUE(main->mnuIndex->isEnabled());
    // "Index" shows the index of the views' notes, whatever view was shown before.
    _frmHelp->HelpViewTitle = "Banky";
    dialogs.modal<T_frmHelp>([](T_frmHelp &w) {
        EXPECT_TRUE(w.HelpViewTitle.isEmpty());
        w.reject();
    });
    main->mnuIndexClick();
    dialogs.modal<T_frmPhrase>([](T_frmPhrase &w) { w.reject(); });
    main->mnuPhrasesClick();
}

} // namespace

// --- the record page's text fields, their phrase keys and the phrase window, as a user works ------

// The demo's users ("Uživatelé") and cash documents ("Pokladna") from their start buttons, a record
// opened with Ctrl+O, its pages chosen with Alt+n, every field entered with a click: every step a
// key press or a click on the real window.
class RecordTextFieldsTest : public DemoStartsTest {
protected:
    // The start's window with its first record on the record page; nullptr when a step failed.
    T_frmVLChild *openFirstRecord(int startGid)
    {
        main->resize(1280, 900);
        main->show();
        main->activateWindow();
        if (!QTest::qWaitForWindowActive(main))
            return nullptr;
        main->findChild<kv::GradientButton *>(QStringLiteral("GenxpButton%1").arg(startGid))->click();
        T_frmVLChild *w = viewWindows().last();
        main->MdiArea->setActiveSubWindow(w);
        w->dbgChild->setFocus();
        QTest::keyClick(w->dbgChild, Qt::Key_O, Qt::ControlModifier);
        return w->DetailShown() ? w : nullptr;
    }
    // The field of the record page, on its page (Alt+n), entered with a click.
    static QWidget *enter(T_frmVLChild *w, const QString &name, int page)
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(Qt::Key_0 + page), Qt::AltModifier);
        auto *field = w->DetailPage()->findChild<QWidget *>(name);
        if (!field || !field->isVisible())
            return nullptr;
        auto *area = qobject_cast<QAbstractScrollArea *>(field);
        QTest::mouseClick(area ? area->viewport() : field, Qt::LeftButton, {}, QPoint(4, 4));
        return QApplication::focusWidget();
    }
    static QString text(const QWidget *field)
    {
        if (auto *edit = qobject_cast<const QLineEdit *>(field))
            return edit->text();
        if (auto *combo = qobject_cast<const QComboBox *>(field))
            return combo->currentText();
        if (auto *memo = qobject_cast<const QTextEdit *>(field))
            return memo->toPlainText();
        return QStringLiteral("<%1>").arg(field ? field->metaObject()->className() : "none");
    }
    static bool clipboardHasText()
    {
        const QMimeData *mime = QApplication::clipboard()->mimeData();
        return mime && mime->hasText() && !mime->text().isEmpty();
    }
    // The users' note "Poznámka" (rich text) on the record's second page, the caret at its end.
    QTextEdit *usersNote()
    {
        users = openFirstRecord(7);
        if (!users)
            return nullptr;
        auto *note = qobject_cast<QTextEdit *>(enter(users, "GenDetailCompMEMOX11427", 2));
        if (note)
            QTest::keyClick(note, Qt::Key_End, Qt::ControlModifier);
        return note;
    }
    void storePhrase(QChar letter, const QString &sqlValue)
    {
        exec(QStringLiteral("delete from dn_phrases where phr_usr_gid = 1 and phr_key = '%1'").arg(letter));
        exec(QStringLiteral("insert into dn_phrases (phr_usr_gid, phr_key, phr_txt) values (1, '%1', %2)").arg(letter).arg(sqlValue));
    }
    T_frmVLChild *users = nullptr;
};

// Ctrl+Alt+letter without a phrase for the letter used to paste an empty clipboard object into
// the note, and the program ended with the typed text. It pastes nothing now, from the key and
// from the note's menu, and the record is saved with what was typed.
TEST_F(RecordTextFieldsTest, ALetterWithoutAPhrasePastesNothingAndTheTypedTextIsSaved)
{
    QTextEdit *note = usersNote();
    ASSERT_NE(note, nullptr);
    const QString before = note->toPlainText();
    QTest::keyClicks(note, QStringLiteral(" Vola po obede"));
    const QString typed = before + QStringLiteral(" Vola po obede");
    ASSERT_EQ(note->toPlainText(), typed);
    QApplication::clipboard()->setText(QStringLiteral("něco jiného"));

    QTest::keyClick(note, Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(note->toPlainText(), typed);
    EXPECT_FALSE(clipboardHasText()) << "a letter without a phrase leaves the clipboard empty of text";
    EXPECT_TRUE(users->DetailPage()->DetailModified);

    // The note's menu "Fráze ..." (the last item), asked for the letter q.
    dialogs.type("q");
    QTimer::singleShot(0, [] {
        QWidget *menu = QApplication::activePopupWidget();
        QTest::keyClick(menu, Qt::Key_Up);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(10, 10), note->viewport()->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(note->viewport(), &menuKey);
    EXPECT_EQ(note->toPlainText(), typed);
    EXPECT_EQ(dialogs.texts().last(), "Písmeno fráze (výběr se uloží, bez výběru se fráze vloží):");
    // The closed menu leaves the offscreen platform without an active window: the window is
    // activated again, and the note has the focus as before.
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    ASSERT_EQ(QApplication::focusWidget(), note);

    // A stored phrase that is empty, or that holds no rich text at all, through the same keys: the
    // first pastes nothing, the second its text.
    storePhrase(u'E', "''");
    storePhrase(u'N', "NULL");
    storePhrase(u'T', "'obyčejný text bez formátu'");
    QTest::keyClick(note, Qt::Key_E, Qt::ControlModifier | Qt::AltModifier);
    QTest::keyClick(note, Qt::Key_N, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(note->toPlainText(), typed);
    QTest::keyClick(note, Qt::Key_T, Qt::ControlModifier | Qt::AltModifier);
    const QString withPhrase = typed + QString::fromUtf8("obyčejný text bez formátu");
    EXPECT_EQ(note->toPlainText(), withPhrase);

    QTest::keyClick(note, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(users->DetailPage()->DetailModified);
    const QString stored = scalar(QStringLiteral("select uzi_poz from t_uzivatele where uzi_gid = %1").arg(users->DetailPage()->DetailKeys.section(u';', 0, 0)));
    EXPECT_EQ(kv::RtfToPlainText(stored).trimmed(), withPhrase.trimmed()) << qPrintable(stored);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << qPrintable(dialogs.messages().join("; "));
}

// Ctrl+Alt+a and Ctrl+Alt+A name one phrase: stored and pasted with Shift, without it, and with
// Caps Lock (a capital letter without Shift).
TEST_F(RecordTextFieldsTest, PhraseKeysWorkInEitherCase)
{
    QTextEdit *note = usersNote();
    ASSERT_NE(note, nullptr);
    note->clear();
    QTest::keyClicks(note, QStringLiteral("Dobry den"));
    QTest::keyClick(note, Qt::Key_Home);
    QTest::keyClick(note, Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier); // "Dobry " selected
    ASSERT_TRUE(note->textCursor().hasSelection());
    QTest::keyClick(note, Qt::Key_V, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(note->toPlainText(), "Dobry den") << "stored, not typed over the selection";
    EXPECT_EQ(kv::RtfToPlainText(scalar("select phr_txt from dn_phrases where phr_usr_gid = 1 and phr_key = 'V'")), "Dobry ");

    QTest::keyClick(note, Qt::Key_End);
    QTest::keyClick(note, Qt::Key_V, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(note->toPlainText(), "Dobry denDobry ");
    QTest::keyClick(note, Qt::Key_V, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(note->toPlainText(), "Dobry denDobry Dobry ");
    QTest::sendKeyEvent(QTest::Click, note, Qt::Key_V, QStringLiteral("V"), Qt::ControlModifier | Qt::AltModifier); // Caps Lock
    EXPECT_EQ(note->toPlainText(), "Dobry denDobry Dobry Dobry ");

    // Stored without Shift, pasted with it.
    note->selectAll();
    QTest::keyClick(note, Qt::Key_W, Qt::ControlModifier | Qt::AltModifier);
    QTest::keyClick(note, Qt::Key_End);
    QTest::keyClick(note, Qt::Key_W, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(note->toPlainText(), "Dobry denDobry Dobry Dobry Dobry denDobry Dobry Dobry ");
    EXPECT_EQ(scalar("select count(*) from dn_phrases where phr_usr_gid = 1 and phr_key in ('V', 'W')"), "2");
}

// A clipboard that offers nothing (an empty clipboard under X11 is one) pasted into each kind of
// text field of a record page, with Ctrl+V, Shift+Insert and a phrase letter without a phrase:
// nothing is pasted, nothing changes and the program goes on.
TEST_F(RecordTextFieldsTest, EveryTextFieldTakesAClipboardThatOffersNothingAsNothing)
{
    struct Field {
        int start;
        const char *name;
        int page;
    };
    const Field fields[] = {
        {7, "GenDetailCompEDITX11411", 1}, {7, "GenDetailCompPWDXX11416", 1}, {7, "GenDetailCompDATEX11422", 2},
        {7, "GenDetailCompTIMEX11423", 2}, {7, "GenDetailCompMEMOX11427", 2}, {3, "GenDetailCompEDITX10421", 1},
        {3, "GenDetailCompNECMB10422", 1}, {3, "GenDetailCompCALCX10424", 1}, {3, "GenDetailCompHISTO10429", 1},
        {3, "GenDetailCompMEMOX10431", 1},
        // Last: a key pressed in a look-up field makes leaving it look the text up.
        {3, "GenDetailCompCOMBO10423", 1},
    };
    QMap<int, T_frmVLChild *> windows;
    for (const Field &f : fields) {
        SCOPED_TRACE(f.name);
        if (!windows.contains(f.start))
            windows[f.start] = openFirstRecord(f.start);
        T_frmVLChild *w = windows[f.start];
        ASSERT_NE(w, nullptr);
        main->MdiArea->setActiveSubWindow(w);
        QWidget *field = enter(w, f.name, f.page);
        ASSERT_NE(field, nullptr);
        const QString before = text(field);
        QList<QKeyCombination> keys{Qt::ControlModifier | Qt::Key_V, Qt::ShiftModifier | Qt::Key_Insert};
        const bool memo = qobject_cast<QTextEdit *>(field);
        if (memo) // the phrase keys of a memo; a letter without a phrase
            keys << (Qt::ControlModifier | Qt::AltModifier | Qt::Key_Q);
        for (const QKeyCombination key : keys) {
            QApplication::clipboard()->setMimeData(new QMimeData);
            QTest::keyClick(field, key.key(), key.keyboardModifiers());
            EXPECT_EQ(text(field), before) << QKeySequence(key).toString().toStdString();
        }
        if (memo) { // a text on the clipboard is pasted as ever
            QApplication::clipboard()->setText(QStringLiteral("7"));
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
            EXPECT_NE(text(field), before);
        }
    }
    EXPECT_TRUE(dialogs.messages().isEmpty()) << qPrintable(dialogs.messages().join("; "));
}

// The phrase window, shown from the users' side panel (F2): a letter whose phrase is empty shows
// nothing, one stored as plain text shows that text, and its text area takes a clipboard that
// offers nothing as nothing.
TEST_F(RecordTextFieldsTest, ThePhraseWindowShowsEmptyAndPlainPhrasesAndPastesNothingFromNothing)
{
    storePhrase(u'E', "''");
    storePhrase(u'T', "'obyčejný text bez formátu'");
    main->show();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    main->findChild<kv::GradientButton *>("GenxpButton7")->click();
    T_frmVLChild *w = viewWindows().last();
    main->MdiArea->setActiveSubWindow(w);
    w->dbgChild->setFocus();
    QStringList shown;
    dialogs.modal<T_frmPhrase>([&](T_frmPhrase &phrases) {
        phrases.cboLetter->setFocus();
        for (const char letter : {'T', 'E', 'P'}) {
            // Home goes to A, each Down to the next letter.
            QTest::keyClick(phrases.cboLetter, Qt::Key_Home);
            for (char c = 'A'; c < letter; ++c)
                QTest::keyClick(phrases.cboLetter, Qt::Key_Down);
            shown << phrases.cboLetter->currentText() + u'=' + phrases.rceText->toPlainText().section(u'\n', 0, 0);
        }
        phrases.rceText->setFocus();
        QApplication::clipboard()->setMimeData(new QMimeData);
        QTest::keyClick(phrases.rceText, Qt::Key_V, Qt::ControlModifier);
        shown << phrases.rceText->toPlainText().section(u'\n', 0, 0);
        phrases.reject();
    });
    QTest::keyClick(w->dbgChild, Qt::Key_F2);
    EXPECT_EQ(shown, (QStringList{QString::fromUtf8("T=obyčejný text bez formátu"), "E=", "P=S pozdravem", "S pozdravem"}));
}

// --- the invoices' window under the colour schemes, with its tab pictures -----------------------------

// The issued invoices of the demo opened from their start button after a scheme was chosen in
// "Vzhled produktu" and stored with "Uložit vzhled".
class InvoiceViewLookTest : public RecordTextFieldsTest {
protected:
    struct Look {
        QColor grid;     // the grid's colour: the window's accent
        QColor inactive; // the tab "2. => Řádky faktury", not the current one
        QColor current;  // the tab "1. Faktury vydané"
        QImage tabs;
        T_frmVLChild *window = nullptr;
    };
    // The colour a tab is filled with: the mean of a line of it above its icon and text.
    static QColor tabFill(const QImage &strip, const QRect &tab)
    {
        double r = 0, g = 0, b = 0;
        int n = 0;
        for (int x = tab.left() + 4; x <= tab.right() - 4; ++x, ++n) {
            const QColor c = strip.pixelColor(x, tab.top() + 3);
            r += c.red(), g += c.green(), b += c.blue();
        }
        return n ? QColor(int(r / n), int(g / n), int(b / n)) : QColor();
    }
    static int distance(const QColor &a, const QColor &b)
    {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
    }
    Look openInvoices(const QString &scheme)
    {
        dialogs.modal<T_frmScheme>([&](T_frmScheme &w) {
            for (kv::GradientButton *b : w.XiButtons)
                if (b->text() == scheme)
                    QTest::mouseClick(b, Qt::LeftButton);
            QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
        });
        main->mnuVisionClick();
        QTest::mouseClick(main->findChild<kv::GradientButton *>("GenxpButton1"), Qt::LeftButton);
        Look look;
        look.window = viewWindows().last();
        look.window->tbcChild->repaint();
        look.tabs = look.window->tbcChild->grab().toImage();
        look.grid = look.window->dbgChild->palette().color(QPalette::Base);
        look.inactive = tabFill(look.tabs, look.window->tbcChild->tabRect(1));
        look.current = tabFill(look.tabs, look.window->tbcChild->tabRect(0));
        return look;
    }
    void closeWindow(T_frmVLChild *w)
    {
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// The accent colour (the scheme's light colour) is the grid's, and the tabs other than the current
// one take it too, changing with the scheme; the current tab stays as the style draws it.
TEST_F(InvoiceViewLookTest, InactiveTabsTakeTheAccentColourOfTheScheme)
{
    main->resize(1280, 900);
    main->show();
    const Look grass = openInvoices("Grass");
    ASSERT_EQ(SchemeName, "Grass");
    EXPECT_EQ(grass.grid, SchemeLightColour(7));
    EXPECT_EQ(grass.window->tbcChild->currentIndex(), 0);
    closeWindow(grass.window);
    const Look rose = openInvoices("Rose");
    EXPECT_EQ(rose.grid, SchemeLightColour(10));
    closeWindow(rose.window);

    // Each inactive tab is nearer its own scheme's accent than the other's, and the current tab is
    // the same under both.
    EXPECT_LT(distance(grass.inactive, grass.grid), distance(grass.inactive, rose.grid)) << qPrintable(grass.inactive.name());
    EXPECT_LT(distance(rose.inactive, rose.grid), distance(rose.inactive, grass.grid)) << qPrintable(rose.inactive.name());
    EXPECT_GT(distance(grass.inactive, rose.inactive), 40);
    EXPECT_EQ(grass.current, rose.current);
    EXPECT_GT(distance(grass.current, grass.inactive), 40) << "the current tab is not in the accent";
    EXPECT_TRUE(dialogs.messages().isEmpty()) << qPrintable(dialogs.messages().join("; "));
}

// Every design of the demo application has a picture that loads, and its tab shows it.
TEST_F(InvoiceViewLookTest, TheDemoTabsShowThePicturesOfTheirDesigns)
{
    auto database = kvtest::connect(folder.databasePath());
    db::Transaction tr(database.get());
    db::Query q(database.get(), &tr);
    q.SetSQL("select des_gid, des_ico from dn_design order by des_gid");
    q.Open();
    int designs = 0;
    for (; !q.Eof(); q.Next(), ++designs) {
        QImage picture;
        EXPECT_TRUE(picture.loadFromData(q.Fields(1).AsBytes())) << "design " << q.Fields(0).AsString().toStdString();
        EXPECT_EQ(picture.size(), QSize(16, 16));
    }
    tr.Commit();
    EXPECT_EQ(designs, 18);

    main->resize(1280, 900);
    main->show();
    const Look look = openInvoices("NeoSky");
    for (int i = 0; i < look.window->tbcChild->count(); ++i) {
        SCOPED_TRACE(look.window->tbcChild->tabText(i).toStdString());
        ASSERT_FALSE(look.window->tbcChild->tabIcon(i).isNull());
        // The picture's outline colour (52, 52, 60) drawn in the tab.
        const QRect tab = look.window->tbcChild->tabRect(i);
        int outline = 0;
        for (int y = tab.top(); y <= tab.bottom(); ++y)
            for (int x = tab.left(); x <= tab.right(); ++x)
                outline += look.tabs.pixelColor(x, y) == QColor(52, 52, 60);
        EXPECT_GE(outline, 20);
    }
}
