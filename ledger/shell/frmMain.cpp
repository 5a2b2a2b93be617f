#include "frmMain.h"
#include "ui_frmMain.h"

#include "frmChangePass.h"
#include "frmPassDlg.h"
#include "frmSettings.h"
#include "uAdminPassword.h"
#include "uLists.h"
#include "uStartupUnit.h"
#include "ledger/core/uLedgerSchema.h"
#include "ledger/core/uGlobal.h"
#include "ledger/core/uLedgerIni.h"
#include "ledger/reports/frmExcelDialog.h"
#include "ledger/reports/frmSQL.h"
#include "ledger/core/uLiveSettings.h"
#include "ledger/core/uVatRates.h"

#include "common/service/frmAkt.h"
#include "common/service/frmAktStat.h"
#include "common/uGlot.h"
#include "common/uIBConsts.h"
#include "common/uPass.h"
#include "common/uRoutines.h"
#include "ledger/registers/frmPartneri.h"
#include "ledger/registers/frmTable.h"
#include "ledger/registers/frmTransDIC.h"
#include "ledger/registers/frmUJ.h"
#include "ledger/registers/uCodeList.h"
#include "ledger/registers/uUnits.h"
#include "ledger/rates/frmKurzyCNB.h"
#include "ledger/rates/frmKurzySK.h"
#include "ledger/tools/F_DanKal.h"
#include "ledger/tools/frmPrecislovat.h"
#include "ledger/tools/frmQForm.h"
#include "ledger/tools/frmVycetka.h"
#include "ledger/transfers/frmTransfer.h"
#include "platform/os/Formats.h"
#include "platform/os/ProgramPaths.h"
#include "platform/os/TerminationSignals.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/NotAvailable.h"
#include "platform/ui/StringGrid.h"
#include "platform/ui/TColor.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

bool FirstActivation = false;
QString VersionText;
int DialUpCount = 0;

T_frmMain *_frmMain = nullptr;

namespace {

const char *const kMonths[12] = {"F1 Leden",    "F2 Únor",  "F3 Březen", "F4 Duben",   "F5 Květen",    "F6 Červen",
                                 "F7 Červenec", "F8 Srpen", "F9 Září",   "F10 Říjen", "F11 Listopad", "F12 Prosinec"};
const char *const kMenuMonths[12] = {"leden", "únor",  "březen", "duben", "květen",   "červen",
                                     "červenec", "srpen", "září", "říjen", "listopad", "prosinec"};

QString T(const char *text)
{
    return Translate(QString::fromUtf8(text));
}

// The number in a shortcut text: "F7" -> 7, "Ctrl+F3" -> 3.
int shortcutNumber(const QAction *item)
{
    static const QRegularExpression digits(QStringLiteral("F(\\d+)$"));
    auto m = digits.match(item->shortcut().toString(QKeySequence::PortableText));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

} // namespace

QString RecordCountText(int n)
{
    const int last = n % 10, lastTwo = n % 100;
    const QString number = QString::number(n);
    if (last == 1 && lastTwo != 11)
        return T(" je ") + number + T(" záznam.");
    if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14))
        return T(" jsou ") + number + T(" záznamy.");
    return T(" je ") + number + T(" záznamů.");
}

Qt::Alignment ListCellAlignment(const QString &text)
{
    // "Reads as a number" is any value at all: an amount of -1 is a number too.
    const double none = std::numeric_limits<double>::quiet_NaN();
    if (!std::isnan(DigitsToFloat(text, none)) || !std::isnan(StrToFloatLoose(text, none)))
        return Qt::AlignRight;
    constexpr int noInt = std::numeric_limits<int>::min();
    if (StrToIntDefTrim(text, noInt) != noInt)
        return Qt::AlignRight;
    return Qt::AlignLeft;
}

QSize InitialMainWindowSize(int listWidth, int chrome, const QSize &available)
{
    const QSize wanted(std::max(1000, listWidth + chrome), 680);
    if (available.isEmpty())
        return wanted;
    return wanted.boundedTo(available);
}

T_frmMain::T_frmMain(QWidget *parent, bool attach) : QMainWindow(parent), ui(new Ui::T_frmMain)
{
    _frmMain = this;
    IBDB = new db::Database(this);
    IBDB->setObjectName(QStringLiteral("IBDB"));
    IBDB->SetParam(QStringLiteral("user_name"), QStringLiteral("SYSDBA"));
    IBDB->SetParam(QStringLiteral("password"), QString());
    IBDB->SetParam(QStringLiteral("lc_ctype"), QStringLiteral("WIN1250"));
    IBDB->SetSQLDialect(3);
    IBDB->SetDatabaseName(QStringLiteral("localhost:"));
    IBDB->BeforeConnect = [this](db::Database &d) { IBDBBeforeConnect(d); };
    TR_Def = new db::Transaction(IBDB, this);
    IBDB->SetDefaultTransaction(TR_Def);
    SharedConnection() = {IBDB, TR_Def};
    Q_Def = new db::Query(IBDB, TR_Def, this);
    Q_Pom = new db::Query(IBDB, TR_Def, this);
    TR_Lang = new db::Transaction(IBDB, this);
    Q_Lang = new db::Query(IBDB, TR_Lang, this);
    Timer = new QTimer(this);
    Timer->setInterval(60000);

    buildWindow();
    WireRecordActions();
    WireTools();
    if (attach)
        FormCreate();
    else
        fitToStoredListWidths();
}

T_frmMain::~T_frmMain()
{
    if (GlotContext().Q_Lang == Q_Lang)
        GlotContext().Q_Lang = nullptr;
    if (_frmMain == this)
        _frmMain = nullptr;
    if (SharedConnection().IBDB == IBDB)
        SharedConnection() = {};
    delete ui;
}

QAction *T_frmMain::MenuItem(const QString &name) const
{
    return m_items.value(name);
}

// --- Window layout --------------------------------------------------------------------------------------

void T_frmMain::buildWindow()
{
    ui->setupUi(this);
    // The period strip (buttons, two rows of seven at the window's width) and inside it the module
    // strip (tabs); the resize layout gives both their tab widths.
    ui->tbcMain->setLook(kv::TabStrip::Look::Buttons);
    for (int i = 0; i < 14; ++i)
        ui->tbcMain->addTab(QString());
    for (const char *t : {"Ctrl-F1 Příjmy a výdaje", "Ctrl-F2 Faktury vydané", "Ctrl-F3 Faktury přijaté",
                          "Ctrl-F4 Kniha pohledávek", "Ctrl-F5 Kniha závazků", "Ctrl-F6 Nepeněžní P+V"})
        ui->tbcDoklady->addTab(QString::fromUtf8(t));
    ui->stgData->CellAlignment = [](int, int, const QString &text) { return ListCellAlignment(text); };

    buildMenus();

    connect(ui->tbcMain, &kv::TabStrip::currentChanged, this, &T_frmMain::tbcMainChange);
    connect(ui->tbcDoklady, &kv::TabStrip::currentChanged, this, &T_frmMain::tbcDokladyChange);
}

void T_frmMain::fitToStoredListWidths()
{
    // Around the columns: the layout's margins, the grid's frame and its vertical scroll bar,
    // and the frame the desktop draws around the window.
    const int chrome = 2 * 2 + 2 * ui->stgData->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2 * 8;
    QSize available;
    if (const QScreen *s = screen())
        available = s->availableGeometry().size() - QSize(2 * 8, 40);
    resize(InitialMainWindowSize(WidestListWidth(), chrome, available));
}

void T_frmMain::buildMenus()
{
    menuBar()->setObjectName(QStringLiteral("mnuMain"));
    struct Item {
        const char *name;
        const char *caption;
        const char *shortcut;
    };
    auto addItem = [this](QMenu *menu, const Item &it) {
        auto *a = menu->addAction(QString::fromUtf8(it.caption));
        a->setObjectName(QString::fromLatin1(it.name));
        if (it.shortcut && *it.shortcut)
            a->setShortcut(QKeySequence(QString::fromLatin1(it.shortcut)));
        m_items.insert(a->objectName(), a);
        return a;
    };
    auto addMenu = [this](QMenu *parent, const char *name, const char *caption) {
        QMenu *m = parent ? parent->addMenu(QString::fromUtf8(caption)) : menuBar()->addMenu(QString::fromUtf8(caption));
        m->setObjectName(QString::fromLatin1(name));
        m_items.insert(m->objectName(), m->menuAction());
        return m;
    };
    QMenu *sprava = addMenu(nullptr, "mnuSprava", "Správa Kvora");
    connect(addItem(sprava, {"mnuUnity", "Účetní jednotky", "Ctrl+J"}), &QAction::triggered, this, &T_frmMain::mnuUnityClick);
    connect(addItem(sprava, {"mnuGener", "Generátor tiskových sestav a statistik", "Ctrl+G"}), &QAction::triggered, this,
            [] { T_frmSQL::ShowReports(CurrentMonth, CurrentYear.toInt()); });
    connect(addItem(sprava, {"mnuSend", "Přenos Tankování z Velmarok", "Ctrl+T"}), &QAction::triggered, this, &T_frmMain::mnuSendClick);
    QMenu *pda = addMenu(sprava, "mnuPDA", "PDA");
    connect(addItem(pda, {"mnuPDAExport", "Export do PDA", ""}), &QAction::triggered, this, &T_frmMain::mnuPDAExportClick);
    // The import from a handheld has no action: the item stands where users know it, disabled.
    kv::MarkNotAvailable(*addItem(pda, {"mnuPDAImport", "Import z PDA", ""}));
    addItem(sprava, {"mnuDiar", "Komunikace s uživatelem, reklamace, diář", "Ctrl+D"})->setVisible(false);
    sprava->addSeparator();
    connect(addItem(sprava, {"mnuHide", "Skrýt Kvora", "Ctrl+H"}), &QAction::triggered, this, &T_frmMain::mnuHideClick);
    connect(addItem(sprava, {"mnuPassword", "Změna hesla", "Ctrl+P"}), &QAction::triggered, this, &T_frmMain::mnuPasswordClick);
    connect(addItem(sprava, {"mnuAktualizace", "Aktualizace verze", ""}), &QAction::triggered, this,
            &T_frmMain::mnuAktualizaceClick);
    connect(addItem(sprava, {"mnuSettings", "Nastavení systému", ""}), &QAction::triggered, this, &T_frmMain::mnuSettingsClick);
    connect(addItem(sprava, {"mnuSaveGrid", "Uložení vzhledu mřížky", "Ctrl+S"}), &QAction::triggered, this,
            &T_frmMain::mnuSaveGridClick);
    QAction *balances = addItem(sprava, {"mnuStatus", "Stavy pokladny, banky, pohledávek a závazků", "Ctrl+Q"});
    connect(balances, &QAction::triggered, this, &T_frmMain::mnuStatusClick);
    // The status line advises Ctrl+Q only while the item can be used.
    connect(balances, &QAction::changed, this, [this] {
        if (!ui->lblSettings->text().isEmpty())
            writeStatusLine();
    });
    connect(addItem(sprava, {"mnuSearch", "Vyhledání záznamů", "Ctrl+F"}), &QAction::triggered, this, &T_frmMain::mnuSearchClick);
    sprava->addSeparator();
    connect(addItem(sprava, {"mnuEnd", "Konec", "Alt+F4"}), &QAction::triggered, this, &T_frmMain::mnuEndClick);

    QMenu *obdobi = addMenu(nullptr, "mnuKvora", "Období");
    connect(addItem(obdobi, {"mnuLast", "", ""}), &QAction::triggered, this, &T_frmMain::mnuLastClick);
    for (int m = 0; m < 12; ++m) {
        QByteArray name = QByteArray("mnu") + QByteArray::number(m + 1).rightJustified(2, '0');
        QByteArray key = "F" + QByteArray::number(m + 1);
        connect(addItem(obdobi, {name.constData(), kMenuMonths[m], key.constData()}), &QAction::triggered, this,
                &T_frmMain::mnu01Click);
    }
    connect(addItem(obdobi, {"mnuNext", "", ""}), &QAction::triggered, this, &T_frmMain::mnuNextClick);

    QMenu *moduly = addMenu(nullptr, "mnuModuly", "Moduly");
    const Item modules[] = {{"mnuEvPV", "Kvora", "Ctrl+F1"},           {"mnuFakVyd", "Faktury vydané", "Ctrl+F2"},
                            {"mnuFakPri", "Faktury přijaté", "Ctrl+F3"}, {"mnuKniPoh", "Kniha pohledávek", "Ctrl+F4"},
                            {"mnuKniZav", "Kniha závazků", "Ctrl+F5"},   {"mnuNepPV", "Nepeněžní příjmy a výdaje", "Ctrl+F6"}};
    for (const Item &it : modules)
        connect(addItem(moduly, it), &QAction::triggered, this, &T_frmMain::mnuEvPVClick);

    QMenu *ciselniky = addMenu(nullptr, "mnuCiselniky", "Číselníky");
    for (const Item &it : {Item{"mnuBanky", "Banky a jiné peněžní ústavy", ""}, Item{"mnuDICFU", "DIČ / FÚ", ""},
                           Item{"mnuKS", "Konstantní symboly", ""}, Item{"mnuPartneri", "Partneři", ""},
                           Item{"Pokladny1", "Pokladny", ""}, Item{"mnuPSC", "PSČ", ""},
                           Item{"mnuTypy", "Typy a vlastnosti dokladů", ""}, Item{"mnuUctKody", "Účetní kódy", ""},
                           Item{"mnuUcty", "Vlastní účty", ""}}) {
        QAction *a = addItem(ciselniky, it);
        if (a->objectName() == QLatin1String("mnuPartneri"))
            connect(a, &QAction::triggered, this, &T_frmMain::mnuPartneriClick);
        else
            connect(a, &QAction::triggered, this, &T_frmMain::mnuCodeListClick);
    }

    QMenu *special = addMenu(nullptr, "mnuSpec", "Speciální funkce");
    connect(addItem(special, {"Peslovndoklad1", "Přečíslování dokladů", ""}), &QAction::triggered, this,
            &T_frmMain::Peslovndoklad1Click);
    connect(addItem(special, {"mnuDIC", "Převod DIČ na EuroDIČ", ""}), &QAction::triggered, this, &T_frmMain::mnuDICClick);
    connect(addItem(special, {"mnuCheckDIC", "VAT: existence EuroDIČ (je nutné být připojen k internetu)", ""}), &QAction::triggered, this,
            &T_frmMain::mnuCheckDICClick);
    QAction *monitor = addItem(special, {"mnuMonitor", "Sledovat nechtěná připojení k Internetu (dialery)", ""});
    monitor->setCheckable(true);
    connect(monitor, &QAction::toggled, this, &T_frmMain::mnuMonitorClick);
    connect(addItem(special, {"mnuDanKalendar", "Daňový kalendář pro rok 2012", ""}), &QAction::triggered, this,
            &T_frmMain::mnuDanKalendarClick);
    // The tax duties kept in the database, beside the calendar on the web.
    connect(addItem(special, {"mnuDanPovinnosti", "Přehled daňových povinností ...", ""}), &QAction::triggered, this,
            &T_frmMain::mnuDanPovinnostiClick);
    connect(addItem(special, {"mnuVycetka", "Mince, bankovky, výčetka ...", ""}), &QAction::triggered, this,
            &T_frmMain::mnuVycetkaClick);
    QMenu *kurzy = addMenu(special, "mnuKurzy", "Kurzovní lístek");
    connect(addItem(kurzy, {"mnuCNB", "ČNB", ""}), &QAction::triggered, this, &T_frmMain::mnuCNBClick);
    connect(addItem(kurzy, {"mnuNBS", "NBS (Národní banka Slovenska)", ""}), &QAction::triggered, this, &T_frmMain::mnuNBSClick);
    // The currency-chain analysis has no item of its own in the delivered menus; it is offered here.
    connect(addItem(special, {"mnuOptim", "Analýza kurzových řetězců", ""}), &QAction::triggered, this, &T_frmMain::mnuOptimClick);
    connect(addItem(special, {"mnuRC", "Kontrola rodného čísla", ""}), &QAction::triggered, this, &T_frmMain::mnuRCClick);
    connect(addItem(special, {"mnuIBAN", "Kontrola IBAN", ""}), &QAction::triggered, this, &T_frmMain::mnuIBANClick);
    connect(addItem(special, {"mnuStickers", "Nová samolepka ...", ""}), &QAction::triggered, this, &T_frmMain::mnuStickersClick);
    QMenu *exporty = addMenu(special, "mnuExport", "Exporty ...");
    connect(addItem(exporty, {"mnuDokXML", "Doklady -> XML", ""}), &QAction::triggered, this, &T_frmMain::mnuDokXMLClick);
    connect(addItem(exporty, {"mnuFakXML", "Faktury -> XML", ""}), &QAction::triggered, this, &T_frmMain::mnuFakXMLClick);

    mnuExtern = addMenu(nullptr, "mnuExtern", "Externí formuláře");

    QMenu *help = addMenu(nullptr, "mnuHelp", "Nápověda");
    connect(addItem(help, {"mnuAbout", "O aplikaci ...", ""}), &QAction::triggered, this, &T_frmMain::mnuAboutClick);
    connect(addItem(help, {"mnuManual", "Manuál", "Alt+F1"}), &QAction::triggered, this, &T_frmMain::mnuManualClick);
    help->addSeparator();
    connect(addItem(help, {"mnuAkt", "Poslední aktualizace ...", ""}), &QAction::triggered, this, &T_frmMain::mnuAktClick);
}

void T_frmMain::TranslateMainCaptions()
{
    QSignalBlocker block(ui->tbcMain);
    while (ui->tbcMain->count() > 0)
        ui->tbcMain->removeTab(0);
    ui->tbcMain->addTab(QStringLiteral("2002"));
    for (const char *m : kMonths)
        ui->tbcMain->addTab(T(m));
    ui->tbcMain->addTab(T("2003"));

    // Menu items and buttons; mnuDiar, mnuCNB and mnuNBS keep their captions, btnReg gets its
    // caption at the first activation, the module tabs keep theirs.
    static const QStringList keep = {QStringLiteral("mnuDiar"), QStringLiteral("mnuCNB"), QStringLiteral("mnuNBS"),
                                     QStringLiteral("mnuLast"), QStringLiteral("mnuNext")};
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it)
        if (!keep.contains(it.key()) && !it.value()->text().isEmpty())
            it.value()->setText(Translate(it.value()->text()));
    ui->btnNew->setText(T("Nový doklad - Insert"));
    ui->btnEdit->setText(T("Úprava dokladu - Enter"));
    ui->btnCopy->setText(T("Kopie dokladu"));
    ui->btnDel->setText(T("Smazat doklad - Delete"));
}

// --- Creation, connection and first activation -------------------------------------------------------

QString LedgerDatabaseName(const QStringList &commandLine, const QString &programDir)
{
    const QString localhost = QStringLiteral("localhost:");
    QString base = localhost + programDir;
    if (commandLine.size() > 1 && commandLine[1].toUpper() != QStringLiteral("D"))
        base = commandLine[1];
    QString path = base;
    if (path.startsWith(localhost, Qt::CaseInsensitive))
        path = path.mid(localhost.size());
    // A file on this machine is named as the disk spells it ("Data" or "DATA").
    const bool local = !path.contains(u':');
    DatabaseFileName = QStringLiteral("KVORA.FDB");
    // The older name only where such a file is; a folder with neither is named after the one
    // that is missing.
    if (!QFileInfo::exists(kv::resolvePath(path, QStringLiteral("DATA/KVORA.FDB")))
        && (!local || QFileInfo::exists(kv::resolvePath(path, QStringLiteral("DATA/KVORA.GDB")))))
        DatabaseFileName = QStringLiteral("KVORA.GDB");
    if (local) {
        QString file = kv::resolvePath(path, QStringLiteral("DATA/") + DatabaseFileName);
        return (base.startsWith(localhost, Qt::CaseInsensitive) ? localhost : QString()) + file;
    }
    return base + QStringLiteral("/DATA/") + DatabaseFileName;
}

void T_frmMain::IBDBBeforeConnect(db::Database &database)
{
    BaseName = QStringLiteral("Kvora");
    database.SetDatabaseName(LedgerDatabaseName(CommandLine, ProgramDir()));
    database.SetParam(QStringLiteral("password"), GetPassword());
}

void T_frmMain::failStartup(const QString &errorLine, const QString &message)
{
    // The file is complete and closed before anything is shown.
    WriteConnectionErrorFile(QStringLiteral("kvora.txt"), errorLine);
    StartupOk = false;
    try {
        kv::ShowError(message);
    } catch (const std::exception &shown) {
        // Nobody can answer a message here (no display): the error file holds it, the
        // program ends without a window.
        qCritical("%s", shown.what());
    }
}

void T_frmMain::FormCreate()
{
    StartupOk = true;
    PassContext().UsePasswordFile = false;
    try {
        IBDB->Open();
    } catch (const db::DbError &e) {
        QString message = InstallationErrorText(IBDB->DatabaseName());
        const QString file = IBDB->DatabaseName().startsWith(QStringLiteral("localhost:"), Qt::CaseInsensitive)
            ? IBDB->DatabaseName().mid(10)
            : IBDB->DatabaseName();
        if (!file.contains(u':') && !QFileInfo::exists(file))
            message += QStringLiteral("\nSoubor databáze neexistuje.");
        failStartup(e.Message(), message);
        return;
    }
    // A database without the ledger's tables is left as it is; an older one is opened, and the
    // administrator is sent to the update after the login.
    readSchemaGap();
    if (m_schemaGap.NoLedgerTables) {
        const QString message = NotLedgerDatabaseText(IBDB->DatabaseName());
        try {
            IBDB->Close();
        } catch (const db::DbError &) {
        }
        failStartup(message, message);
        return;
    }
    GlotContext().Q_Lang = Q_Lang;
    GlotContext().ActiveLanguage = ActiveLanguage;

    FirstActivation = true;
    StickerCount = 0;
    ResetIniWriteFailure();
    ActiveLanguage = QStringLiteral("CZ");
    TranslateMainCaptions();
    LoginMarker.clear();
    VersionText = QCoreApplication::applicationVersion();

    const MainSettingsValues main = ReadMainSettings();
    m_iniAsRead = MainSettingsKeys(main);
    CurrentYear = main.ActualYear;
    CurrentUnitName = main.ActualUnitName;
    CurrentUnitId = main.ActualUnitNumber;
    CurrentMonth = main.ActualMonth;
    UnitIsVatPayer = main.ActualDPH;
    // A year or month out of range falls back to today's.
    bool yearOk = false;
    int year = CurrentYear.toInt(&yearOk);
    if (!yearOk || year < 1900 || year > 9999)
        CurrentYear = QString::number(QDate::currentDate().year());
    if (CurrentMonth < 1 || CurrentMonth > 12)
        CurrentMonth = QDate::currentDate().month();
    {
        QAction *monitor = MenuItem(QStringLiteral("mnuMonitor"));
        QSignalBlocker quiet(monitor);
        monitor->setChecked(main.Dialers);
    }
    Timer->setInterval(60000);
    if (main.Dialers)
        Timer->start();
    else
        Timer->stop();

    DialUpCount = CountRasConnections();
    fitToStoredListWidths();
    setGridWidths(QStringLiteral("Bill"), 9, 9);
    SelectPeriodTab(CurrentMonth);
    UpdateYearCaptions();

    // External forms: one item per definition in XLS/*.txt.
    const QString xls = ProgramPath(QStringLiteral("XLS"));
    for (const QFileInfo &fi : QDir(xls).entryInfoList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
        // The caption shows the name as it stands ("&" is no accelerator here); the run uses the
        // file's own name.
        const QString name = xlsforms::FormNameOfFile(fi.fileName());
        auto *a = mnuExtern->addAction(QString(name).replace(u'&', QStringLiteral("&&")));
        a->setData(name);
        connect(a, &QAction::triggered, this, [this, name] { RunExternalForm(name, *Q_Pom); });
    }
    FormResize();
}

void T_frmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (FirstActivation)
        QTimer::singleShot(0, this, &T_frmMain::FormActivate);
}

void T_frmMain::FormActivate()
{
    if (!FirstActivation || ShutdownRequested)
        return;
    FirstActivation = false;
    if (LoginMarker.isEmpty()) {
        bool loggedIn = false;
        try {
            loggedIn = AdministratorLogin();
        } catch (...) {
            // A login that could not be finished (the database or the INI file failed on the
            // way) lets nobody in: the program ends as after a refused password.
            if (LoginMarker.isEmpty())
                close();
            throw;
        }
        if (!loggedIn)
            return;
    }

    takeRememberedUnit();
    UpdateTitle();
    const QString zero = ReadVatRate(*Q_Pom, VatZeroKey);
    const QString reduced = ReadVatRate(*Q_Pom, VatReducedKey);
    const QString standard = ReadVatRate(*Q_Pom, VatStandardKey);
    if (_frmSettings)
        _frmSettings->ShowVatRates(zero, reduced, standard);
    ui->btnReg->setText(T("Odeslání připomínek"));
    MenuItem(QStringLiteral("mnuPassword"))->setVisible(true);
    MenuItem(QStringLiteral("mnuAktualizace"))->setVisible(true);

    const bool updateDue = ReadAktualizaceAktivni();
    if (updateDue)
        MenuItem(QStringLiteral("mnuAktualizace"))->trigger();
    if (_frmSettings)
        _frmSettings->ShowIniColorsAndRules();
    LastEntryDate = ReadLastDate();
    m_iniAsRead.append(LastDateKey(LastEntryDate));
    try {
        // An update that a signal stopped stays due at the next start; a run that found none due
        // leaves the key to whoever writes it.
        if (updateDue && !ShutdownRequested)
            WriteAktualizaceAktivni(false);
    } catch (const kv::IniError &e) {
        ReportIniWriteFailure(e);
    }

    VatRateZero = StrToIntDefTrim(zero, 0);
    VatRateReduced = StrToIntDefTrim(reduced, 0);
    VatRateStandard = StrToIntDefTrim(standard, 0);
    m_activated = true;
    if (!m_schemaGap.IsEmpty()) {
        // Nothing of the lists can be read before the update: no list, and the balances are not
        // offered.
        MenuItem(QStringLiteral("mnuStatus"))->setEnabled(false);
        showUpdateNeeded();
        return;
    }
    if (!LoadFromDB() && !kv::StopRequested())
        kv::ShowInformation(T("Spusťte z nabídky Správa Kvora volbu Aktualizace verze prosím."));
    ui->pnlKvora->show();
    ui->stgData->setFocus();
}

bool T_frmMain::readSchemaGap()
{
    try {
        m_schemaGap = CompareSchema(LedgerTables(), ReadDatabaseSchema(*Q_Pom));
    } catch (const db::DbError &e) {
        // The system tables could not be read: the lists will say what is wrong.
        Q_Pom->Close();
        m_schemaGap = {};
        qWarning("%s", qUtf8Printable(e.Message()));
    }
    return m_schemaGap.IsEmpty();
}

void T_frmMain::showUpdateNeeded()
{
    // The panel keeps its place; only the list, which cannot be read, is not offered.
    ui->stgData->hide();
    ui->lblSettings->setText(T("Databáze potřebuje aktualizaci: Správa Kvora - Aktualizace verze"));
    kv::ShowWarning(OlderDatabaseText(m_schemaGap));
}

void T_frmMain::takeRememberedUnit()
{
    std::optional<QStringList> row;
    try {
        row = ReadUnitRow(*Q_Pom, CurrentUnitId);
    } catch (const db::DbError &e) {
        // An older database whose units cannot be read: the update comes first.
        Q_Pom->Close();
        qWarning("%s", qUtf8Printable(e.Message()));
        return;
    }
    if (row) {
        CurrentUnitName = StartupUnitName(CurrentUnitName, *row);
        UnitIsVatPayer = StartupUnitVatPayer(*row);
        return;
    }
    std::optional<QStringList> first;
    try {
        first = ReadFirstUnitRow(*Q_Pom);
    } catch (const db::DbError &) {
        Q_Pom->Close();
    }
    // A database without units has nothing to offer: the user creates one in "Účetní jednotky".
    if (!first)
        return;
    if (!LedgerIni().ValueExists(LedgerIniKeys::MainSettings, LedgerIniKeys::ActualUnitNumber)) {
        // Nothing remembered and no unit 1: the first unit of the database.
        CurrentUnitId = units::GidOf(*first);
        CurrentUnitName = StartupUnitName(QString(), *first);
        UnitIsVatPayer = StartupUnitVatPayer(*first);
        return;
    }
    kv::ShowWarning(MissingUnitText(CurrentUnitId));
    ShowUnitRegister(*this);
}

bool T_frmMain::AdministratorLogin()
{
    TfrmPassDlg *dlg = _frmPassDlg;
    std::unique_ptr<TfrmPassDlg> own;
    if (!dlg) {
        own = std::make_unique<TfrmPassDlg>(this);
        dlg = own.get();
    }
    kv::ShowModal(*dlg);

    const std::optional<QString> stored = ReadAdminPassword(*Q_Def);

    RestoreStickers();

    if (!dlg->PasswordAccepted) {
        close();
        return false;
    }
    bool rehash = false;
    if (!stored || !CheckAdminPassword(*stored, dlg->TypedPassword(), &rehash)) {
        kv::ShowWarning(T("Vaše heslo není v pořádku. Pokus o přístup byl zaznamenán."));
        try {
            WriteAccessDoor(QDateTime::currentDateTime());
        } catch (const kv::IniError &e) {
            ReportIniWriteFailure(e);
        }
        close();
        return false;
    }
    if (rehash) {
        // The old scrambled form is replaced by the salted hash at once.
        WriteAdminPassword(*Q_Pom, dlg->TypedPassword());
        TR_Def->CommitRetaining();
    }
    dlg->ClearPassword();
    kv::ShowInformation(T("Dobrý den, vítejte v Kvora.") + u'\n' + T("Poslední pokus o nelegální přihlášení: ")
                        + AccessDoorDisplay() + u'\n' + T("Poslední legální přihlášení: ") + AccessWinDisplay());
    try {
        WriteAccessWin(QDateTime::currentDateTime());
    } catch (const kv::IniError &e) {
        // The login stands; the program goes on with the settings it holds.
        ReportIniWriteFailure(e);
    }
    LoginMarker = QStringLiteral("Kvora");
    return true;
}

// --- Closing --------------------------------------------------------------------------------------------

void T_frmMain::closeEvent(QCloseEvent *event)
{
    if (!m_closed) {
        m_closed = true;
        FormClose();
    }
    QMainWindow::closeEvent(event);
}

void T_frmMain::FormClose()
{
    if (IBDB->Connected()) {
        try {
            TR_Def->CommitRetaining();
        } catch (const db::DbError &e) {
            if (ShutdownRequested)
                qWarning("%s", qUtf8Printable(e.Message()));
            else
                kv::ShowError(T("Změny se nepodařilo uložit: ") + e.Message());
        }
        try {
            IBDB->Close();
        } catch (const db::DbError &) {
        }
    }
    if (!StartupOk)
        return;
    try {
        MainSettingsValues values;
        values.ActualYear = CurrentYear;
        values.ActualUnitName = CurrentUnitName;
        values.ActualUnitNumber = CurrentUnitId;
        values.ActualMonth = CurrentMonth;
        values.ActualDPH = UnitIsVatPayer;
        values.Dialers = MenuItem(QStringLiteral("mnuMonitor"))->isChecked();
        kv::IniKeys keys = MainSettingsKeys(values);
        // A run that never logged in leaves the remembered date alone.
        if (!LoginMarker.isEmpty())
            keys.append(LastDateKey(LastEntryDate.isValid() ? LastEntryDate : QDate::currentDate()));
        // What this run changed, in one step into the file as it is now.
        LedgerIni().WriteChanged(keys, m_iniAsRead);
        SaveStickers();
    } catch (const kv::IniError &e) {
        ReportIniWriteFailure(e);
    }
}

void T_frmMain::mnuEndClick()
{
    close();
}

void T_frmMain::mnuPasswordClick()
{
    if (_frmChangePass) {
        kv::ShowModal(*_frmChangePass);
        return;
    }
    T_frmChangePass dlg(IBDB, TR_Def, this);
    kv::ShowModal(dlg);
}

void T_frmMain::mnuAktualizaceClick()
{
    if (LoginMarker.isEmpty() || !_frmAkt) {
        kv::ShowInformation(T("Nejste přihlášen(a)."));
        return;
    }
    kv::ShowModal(*_frmAkt);
    if (m_schemaGap.IsEmpty())
        return;
    // An older database may be complete now: its lists are offered at once.
    if (!readSchemaGap() || !m_activated)
        return;
    MenuItem(QStringLiteral("mnuStatus"))->setEnabled(true);
    ui->stgData->show();
    takeRememberedUnit();
    UpdateTitle();
    showDocumentList();
}

void T_frmMain::mnuAktClick()
{
    if (!_frmAktStat)
        return;
    try {
        _frmAktStat->FillHistory(*Q_Pom, UpdateHistorySql());
    } catch (const db::DbError &e) {
        Q_Pom->Close();
        kv::ShowError(T("Přehled aktualizací nelze načíst: ") + e.Message());
        return;
    }
    kv::ShowModal(*_frmAktStat);
}

void T_frmMain::mnuAboutClick()
{
    kv::ShowInformation(QStringLiteral("Kvora (") + VersionText + QStringLiteral(")\n")
                            + T("Evidence příjmů a výdajů pro malé firmy a živnostníky."),
                        T("O aplikaci ..."));
}

void T_frmMain::mnuHideClick()
{
    // Best effort: ask the desktop's screen saver to start; nothing happens where none answers.
    QProcess::startDetached(QStringLiteral("xdg-screensaver"), {QStringLiteral("activate")});
}

void T_frmMain::mnuSettingsClick()
{
    if (_frmSettings)
        kv::ShowModal(*_frmSettings);
}

void T_frmMain::mnuCodeListClick()
{
    auto *item = qobject_cast<QAction *>(sender());
    const auto list = item ? MenuCodeList(item->objectName(), CurrentUnitId) : std::nullopt;
    if (!list)
        return;
    ShowCodeList(*list, CurrentUnitId);
    // The series decide what the document list shows.
    if (item->objectName() == QLatin1String("mnuTypy"))
        showDocumentList();
}

void T_frmMain::mnuUnityClick()
{
    ShowUnitRegister(*this);
    // The register may have made another unit current.
    UpdateTitle();
    SelectPeriodTab(CurrentMonth);
    showDocumentList();
}

void T_frmMain::mnuPartneriClick()
{
    ShowPartnerRegister(*this);
    showDocumentList();
}

void T_frmMain::mnuDICClick()
{
    if (_frmTransDIC)
        kv::ShowModal(*_frmTransDIC);
}

void T_frmMain::mnuSendClick()
{
    ShowFuelImport();
    showDocumentList();
}

void T_frmMain::mnuStatusClick()
{
    ShowBalances();
}

void T_frmMain::Peslovndoklad1Click()
{
    ShowRenumbering();
    showDocumentList();
}

void T_frmMain::mnuDanPovinnostiClick()
{
    ShowTaxCalendar();
}

void T_frmMain::mnuVycetkaClick()
{
    ShowCashCount();
}

void T_frmMain::mnuCNBClick()
{
    if (_frmKurzyCNB)
        kv::ShowModal(*_frmKurzyCNB);
}

void T_frmMain::mnuNBSClick()
{
    if (_frmKurzySK)
        kv::ShowModal(*_frmKurzySK);
}

void T_frmMain::showDocumentList()
{
    SelectModuleTab(0);
    ui->pnlKvora->show();
    ReloadByModuleTab();
}

void T_frmMain::mnuSaveGridClick()
{
    QList<int> widths;
    for (int c = 0; c < ui->stgData->ColCount(); ++c)
        widths << ui->stgData->ColWidth(c);
    try {
        SaveGridWidths(ui->tbcDoklady->currentIndex(), widths);
    } catch (const kv::IniError &e) {
        ReportIniWriteFailure(e);
    }
}

// --- Lists ----------------------------------------------------------------------------------------------

void T_frmMain::setGridWidths(const QString &widthPrefix, int storedWidths, int hiddenFrom)
{
    const kv::IniFile ini = LedgerIni();
    for (int c = 0; c < ui->stgData->ColCount(); ++c) {
        int w = c < storedWidths && c < hiddenFrom ? GridWidth(widthPrefix, c, ini) : 0;
        ui->stgData->SetColWidth(c, w);
    }
}

void T_frmMain::prepareGrid(const QStringList &headers, const QString &widthPrefix, int storedWidths, int hiddenFrom,
                            bool setWidths)
{
    ui->stgData->BeginUpdate();
    ui->stgData->SetColCount(int(headers.size()));
    ui->stgData->SetRowCount(1);
    ui->stgData->ClearRow(0);
    ui->stgData->EndUpdate();
    for (int c = 0; c < headers.size(); ++c)
        ui->stgData->SetHeader(c, headers[c].isEmpty() ? QString() : Translate(headers[c]));
    if (setWidths)
        setGridWidths(widthPrefix, storedWidths, hiddenFrom);
}

void T_frmMain::showRows(kv::PackedRows rows)
{
    ListRecordCount = int(rows.Size());
    if (rows.IsEmpty())
        rows.Append(QStringList()); // an empty list keeps one empty row
    ui->stgData->SetRows(std::move(rows));
}

void T_frmMain::writeStatusLine()
{
    QString text = T("Dnes je ") + QDate::currentDate().toString(kv::formats().shortDateFormat) + T(", v tabulce ");
    // The count text begins with its own blank (" je 3 záznamy."): the two pieces meet with one.
    QString count = RecordCountText(ListRecordCount);
    if (text.endsWith(u' ') && count.startsWith(u' '))
        count.remove(0, 1);
    text += count;
    // The advice follows the item: no Ctrl+Q where Ctrl+Q does nothing.
    const QAction *balances = MenuItem(QStringLiteral("mnuStatus"));
    if (balances && balances->isEnabled() && balances->isVisible())
        text += T(" Pro rychlé zjištění stavů stiskněte Ctrl+Q");
    ui->lblSettings->setText(text);
}

void T_frmMain::applyGridColors(int moduleTab)
{
    GridColor cells = GridColor::StgColor, header = GridColor::StgFixed;
    if (moduleTab == 1 || moduleTab == 2) {
        cells = GridColor::StgFakColor;
        header = GridColor::StgFakFixed;
    } else if (moduleTab == 3 || moduleTab == 4) {
        cells = GridColor::StgKnihyColor;
        header = GridColor::StgKnihyFixed;
    }
    ui->stgData->SetColors(LiveGridColor(cells), LiveGridColor(header));
}

namespace {

// The rows a list reads between two looks at the event loop: a few tens of milliseconds.
constexpr int ListBlockRows = 1000;

// One load of a list: the wait cursor while it runs (not for a single row), and the list query
// closed and back to an ordinary (not forward-only) one however the load ends.
class ListLoad {
public:
    explicit ListLoad(db::Query *q, bool waitCursor = true) : m_q(q), m_waitCursor(waitCursor)
    {
        if (m_waitCursor)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~ListLoad()
    {
        m_q->Close();
        m_q->SetUniDirectional(false);
        if (m_waitCursor)
            QApplication::restoreOverrideCursor();
    }
    ListLoad(const ListLoad &) = delete;
    ListLoad &operator=(const ListLoad &) = delete;

private:
    db::Query *m_q;
    bool m_waitCursor;
};

// The commit that opens and closes every load; its errors are ignored.
void quietCommit(db::Transaction *tr)
{
    try {
        tr->Commit();
    } catch (const db::DbError &) {
    }
}

// Runs a loader's statement: false (and nothing loaded) when the query cannot be opened.
bool openList(db::Query *q, const QString &sql)
{
    try {
        SetQuerySQL(*q, sql);
        // The list reads its rows once from top to bottom: only the current one is kept.
        q->SetUniDirectional(true);
        q->Open();
        return true;
    } catch (const db::DbError &) {
        return false;
    }
}

} // namespace

bool T_frmMain::LoadList(const ListDescription &list)
{
    ListLoad load(Q_Def);
    if (list.prepareBeforeOpen)
        prepareGrid(list.headers, list.widthPrefix, list.storedWidths, list.hiddenFrom);
    quietCommit(TR_Def);
    // A month of a big book takes seconds: after each block of rows the window repaints and a
    // termination signal is read, and the load stops there, its rows dropped; the program's
    // close waits for it. A signal also cancels the statement the database runs at that moment
    // (a server still sorting the month does not cancel: then the list's connection is closed,
    // with nothing of this run left uncommitted), which then fails and is read as the stop.
    const kv::LongWork longWork;
    const db::CancellableCall cancellable(*Q_Def->DatabaseObj());
    // Packed as they come: a month of a big book stays small in memory.
    kv::PackedRows rows;
    const auto stopped = [&] {
        qWarning("%s", qUtf8Printable(QStringLiteral("Seznam se nenačetl celý: program končí (načteno %1 řádků).").arg(rows.Size())));
        showRows(kv::PackedRows());
        return false;
    };
    if (!openList(Q_Def, list.sql))
        return kv::StopRequested() ? stopped() : false;
    if (!list.prepareBeforeOpen)
        prepareGrid(list.headers, list.widthPrefix, list.storedWidths, list.hiddenFrom, false);

    db::Query &q = *Q_Def;
    const std::function<void(QStringList &)> readRow = list.rowReader(q);
    QStringList cells;
    int inBlock = 0;
    try {
        while (!q.Eof()) {
            readRow(cells);
            rows.Append(cells);
            q.Next();
            if (++inBlock < ListBlockRows)
                continue;
            inBlock = 0;
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            if (kv::StopRequested())
                return stopped();
        }
    } catch (const db::DbError &) {
        if (!kv::StopRequested())
            throw;
        return stopped();
    }
    showRows(std::move(rows));
    q.Close();
    quietCommit(TR_Def);
    if (!list.prepareBeforeOpen)
        setGridWidths(list.widthPrefix, list.storedWidths, list.hiddenFrom);
    writeStatusLine();
    applyGridColors(list.colorTab);
    if (list.followsPeriod) {
        UpdateYearCaptions();
        SelectPeriodTab(CurrentMonth);
    }
    return true;
}

bool T_frmMain::RereadListRow(const ListDescription &list, int keyColumn, const QString &key, int orderColumn)
{
    // The row is normally the current one, which opened the record.
    int at = ui->stgData->Row();
    if (key.isEmpty() || ui->stgData->Cell(keyColumn, at) != key)
        at = rowOfKey(keyColumn, key);
    if (at < 0)
        return false;
    ListLoad load(Q_Def, false);
    quietCommit(TR_Def);
    if (!openList(Q_Def, list.sql))
        return false;
    QStringList cells;
    try {
        db::Query &q = *Q_Def;
        if (q.Eof())
            return false;
        list.rowReader(q)(cells);
        q.Next();
        if (!q.Eof())
            return false;
    } catch (const db::DbError &) {
        return false;
    }
    Q_Def->Close();
    quietCommit(TR_Def);
    if (cells.value(keyColumn) != key || cells.value(orderColumn) != ui->stgData->Cell(orderColumn, at))
        return false;
    ui->stgData->SetRowTexts(at, cells);
    ui->stgData->SetRow(at);
    return true;
}

bool T_frmMain::LoadFromDB()
{
    return LoadList(ListOfModuleTab(0));
}

bool T_frmMain::LoadInvoiceList()
{
    return LoadList(ListOfModuleTab(ui->tbcDoklady->currentIndex() == 2 ? 2 : 1));
}

bool T_frmMain::LoadBooksList()
{
    return LoadList(ListOfModuleTab(ui->tbcDoklady->currentIndex() == 4 ? 4 : 3));
}

bool T_frmMain::LoadNonCashList()
{
    return LoadList(ListOfModuleTab(5));
}

void T_frmMain::closeOnDataError()
{
    // A load stopped by a termination signal is no error of the data: the close from outside
    // follows.
    if (kv::StopRequested())
        return;
    kv::ShowError(DataErrorText());
    close();
}

bool T_frmMain::ReloadByModuleTab(bool includeNonCash)
{
    if (!m_schemaGap.IsEmpty()) {
        // Before the update no list can be read whole: the user is sent to it again.
        showUpdateNeeded();
        return false;
    }
    bool ok = true;
    switch (ui->tbcDoklady->currentIndex()) {
    case 0:
        ok = LoadFromDB();
        break;
    case 1:
    case 2:
        ok = LoadInvoiceList();
        break;
    case 3:
    case 4:
        ok = LoadBooksList();
        break;
    case 5:
        if (includeNonCash)
            ok = LoadNonCashList();
        break;
    default:
        break;
    }
    if (!ok)
        closeOnDataError();
    return ok;
}

// --- Periods and modules --------------------------------------------------------------------------------

void T_frmMain::UpdateTitle()
{
    setWindowTitle(T(".: ") + QStringLiteral("Kvora") + T(": ") + CurrentUnitName + T(" za rok: ") + CurrentYear + T(" :."));
}

void T_frmMain::UpdateYearCaptions()
{
    const int year = CurrentYear.toInt();
    ui->tbcMain->setTabText(0, QString::number(year - 1));
    ui->tbcMain->setTabText(13, QString::number(year + 1));
    MenuItem(QStringLiteral("mnuLast"))->setText(QString::number(year - 1));
    MenuItem(QStringLiteral("mnuNext"))->setText(QString::number(year + 1));
}

void T_frmMain::SelectPeriodTab(int index)
{
    QSignalBlocker block(ui->tbcMain);
    ui->tbcMain->setCurrentIndex(index);
}

void T_frmMain::SelectModuleTab(int index)
{
    QSignalBlocker block(ui->tbcDoklady);
    ui->tbcDoklady->setCurrentIndex(index);
    CurrentModuleTab = ui->tbcDoklady->currentIndex();
}

void T_frmMain::changeYear(int delta)
{
    CurrentMonth = delta < 0 ? 12 : 1;
    CurrentYear = QString::number(CurrentYear.toInt() + delta);
    SelectPeriodTab(CurrentMonth);
    UpdateTitle();
    if (!ReloadByModuleTab(false))
        return;
    UpdateYearCaptions();
}

void T_frmMain::tbcMainChange(int index)
{
    if (index >= 1 && index <= 12) {
        CurrentMonth = index;
        if (!ReloadByModuleTab(false))
            return;
    } else if (index == 0) {
        changeYear(-1);
    } else if (index == 13) {
        changeYear(+1);
    }
    ui->stgData->setFocus();
}

void T_frmMain::mnu01Click()
{
    auto *item = qobject_cast<QAction *>(sender());
    const int month = item ? shortcutNumber(item) : 0;
    if (month < 1 || month > 12)
        return;
    SelectPeriodTab(month);
    CurrentMonth = month;
    if (ReloadByModuleTab(false))
        ui->stgData->setFocus();
}

void T_frmMain::mnuLastClick()
{
    changeYear(-1);
    ui->stgData->setFocus();
}

void T_frmMain::mnuNextClick()
{
    changeYear(+1);
    ui->stgData->setFocus();
}

void T_frmMain::tbcDokladyChange(int index)
{
    CurrentModuleTab = index;
    ui->pnlKvora->show();
    if (!ReloadByModuleTab())
        return;
    ui->btnCopy->setEnabled(index >= 0 && index <= 2);
}

void T_frmMain::mnuEvPVClick()
{
    auto *item = qobject_cast<QAction *>(sender());
    const int tab = item ? shortcutNumber(item) - 1 : -1;
    if (tab < 0 || tab > 5)
        return;
    SelectModuleTab(tab);
    CurrentMonth = ui->tbcMain->currentIndex();
    ui->pnlKvora->show();
    if (ReloadByModuleTab())
        ui->stgData->setFocus();
}

void T_frmMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

void T_frmMain::FormResize()
{
    const int w = width();
    ui->tbcMain->setTabWidth(std::max(10, w / 7 - 5));
    // The six module tabs share one row: the strip is the window less its margins.
    const QMargins margins = centralWidget()->layout()->contentsMargins();
    ui->tbcDoklady->setTabWidth(std::max(10, (w - margins.left() - margins.right()) / ui->tbcDoklady->count()));
    QPushButton *buttons[] = {ui->btnNew, ui->btnEdit, ui->btnCopy, ui->btnDel, ui->btnReg};
    const int height = buttons[0]->parentWidget()->height() - 4;
    for (int i = 0; i < 5; ++i)
        buttons[i]->setGeometry(i == 0 ? 5 : i * (w / 5), 2, std::max(10, w / 5 - 20), std::max(22, height));
}
