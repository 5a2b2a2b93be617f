#include "frmMain.h"

#include "frmChangePass.h"
#include "frmPassDlg.h"
#include "frmSettings.h"
#include "uAdminPassword.h"
#include "ledger/core/uGlobal.h"
#include "ledger/core/uLedgerIni.h"
#include "ledger/core/uLiveSettings.h"

#include "common/uGlot.h"
#include "ledger/documents/frmPartneri.h"
#include "ledger/documents/frmTable.h"
#include "ledger/documents/frmTransDIC.h"
#include "ledger/documents/frmUJ.h"
#include "ledger/documents/uCodeList.h"
#include "common/uIBConsts.h"
#include "common/uPass.h"
#include "common/uRoutines.h"
#include "platform/os/Formats.h"
#include "platform/os/ProgramPaths.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "platform/ui/TColor.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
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
int StickerCount = 0;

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

// A cash or bank amount of a list: currency formatting of the row's currency.
QString money(const db::Field &f)
{
    return FormatCurrency(RowCurrency, f.AsFloat());
}

} // namespace

std::map<int, QString> PresentStickerSections(const QStringList &sections, int count)
{
    static const QRegularExpression note(QStringLiteral("^Sticker([0-9]{1,9})$"), QRegularExpression::CaseInsensitiveOption);
    std::map<int, QString> present;
    for (const QString &section : sections) {
        const QRegularExpressionMatch m = note.match(section.trimmed());
        if (!m.hasMatch())
            continue;
        const int n = m.captured(1).toInt();
        if (n >= 1 && n <= count)
            present.emplace(n, section);
    }
    return present;
}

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

T_frmMain::T_frmMain(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("_frmMain"));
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
    FormCreate();
}

T_frmMain::~T_frmMain()
{
    if (GlotContext().Q_Lang == Q_Lang)
        GlotContext().Q_Lang = nullptr;
    if (_frmMain == this)
        _frmMain = nullptr;
    if (SharedConnection().IBDB == IBDB)
        SharedConnection() = {};
}

QAction *T_frmMain::MenuItem(const QString &name) const
{
    return m_items.value(name);
}

// --- Window layout --------------------------------------------------------------------------------------

void T_frmMain::buildWindow()
{
    auto *central = new QWidget(this);
    auto *outer = new QVBoxLayout(central);
    outer->setContentsMargins(2, 2, 2, 2);
    outer->setSpacing(2);

    // The period strip (buttons, two rows of seven at the window's width) and inside it the module
    // strip (tabs); the resize layout gives both their tab widths.
    tbcMain = new kv::TabStrip(central);
    tbcMain->setObjectName(QStringLiteral("tbcMain"));
    tbcMain->setLook(kv::TabStrip::Look::Buttons);
    for (int i = 0; i < 14; ++i)
        tbcMain->addTab(QString());
    outer->addWidget(tbcMain);

    tbcDoklady = new kv::TabStrip(central);
    tbcDoklady->setObjectName(QStringLiteral("tbcDoklady"));
    for (const char *t : {"Ctrl-F1 Příjmy a výdaje", "Ctrl-F2 Faktury vydané", "Ctrl-F3 Faktury přijaté",
                          "Ctrl-F4 Kniha pohledávek", "Ctrl-F5 Kniha závazků", "Ctrl-F6 Nepeněžní P+V"})
        tbcDoklady->addTab(QString::fromUtf8(t));
    outer->addWidget(tbcDoklady);

    pnlKvora = new QWidget(central);
    pnlKvora->setObjectName(QStringLiteral("pnlKvora"));
    auto *panel = new QVBoxLayout(pnlKvora);
    panel->setContentsMargins(0, 0, 0, 0);
    stgData = new kv::StringGrid(pnlKvora);
    stgData->setObjectName(QStringLiteral("stgData"));
    stgData->CellAlignment = [](int, int, const QString &text) { return ListCellAlignment(text); };
    panel->addWidget(stgData);
    outer->addWidget(pnlKvora, 1);

    lblSettings = new QLabel(central);
    lblSettings->setObjectName(QStringLiteral("lblSettings"));
    lblSettings->setAlignment(Qt::AlignCenter);
    lblSettings->setAutoFillBackground(true);
    lblSettings->setStyleSheet(QStringLiteral("QLabel { background: black; color: #FF8000; font-weight: bold; padding: 2px; }"));
    outer->addWidget(lblSettings);

    auto *buttons = new QWidget(central);
    buttons->setObjectName(QStringLiteral("pnlButtons"));
    buttons->setFixedHeight(32);
    btnNew = new QPushButton(buttons);
    btnEdit = new QPushButton(buttons);
    btnCopy = new QPushButton(buttons);
    btnDel = new QPushButton(buttons);
    btnReg = new QPushButton(buttons);
    const std::pair<QPushButton *, const char *> named[] = {
        {btnNew, "btnNew"}, {btnEdit, "btnEdit"}, {btnCopy, "btnCopy"}, {btnDel, "btnDel"}, {btnReg, "btnReg"}};
    for (auto [b, n] : named) {
        b->setObjectName(QString::fromLatin1(n));
        b->setFocusPolicy(Qt::NoFocus);
    }
    outer->addWidget(buttons);
    setCentralWidget(central);

    buildMenus();

    connect(tbcMain, &kv::TabStrip::currentChanged, this, &T_frmMain::tbcMainChange);
    connect(tbcDoklady, &kv::TabStrip::currentChanged, this, &T_frmMain::tbcDokladyChange);
    resize(1000, 680);
}

void T_frmMain::fitToStoredListWidths()
{
    // Around the columns: the layout's margins, the grid's frame and its vertical scroll bar,
    // and the frame the desktop draws around the window.
    const int chrome = 2 * 2 + 2 * stgData->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2 * 8;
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
    // An item whose window comes with a later part of the ledger: present, but not offered yet.
    auto later = [](QAction *a) {
        a->setEnabled(false);
        a->setStatusTip(QStringLiteral("Tato funkce zatím není k dispozici."));
    };

    QMenu *sprava = addMenu(nullptr, "mnuSprava", "Správa Kvora");
    connect(addItem(sprava, {"mnuUnity", "Účetní jednotky", "Ctrl+J"}), &QAction::triggered, this, &T_frmMain::mnuUnityClick);
    later(addItem(sprava, {"mnuGener", "Generátor tiskových sestav a statistik", "Ctrl+G"}));
    later(addItem(sprava, {"mnuSend", "Přenos Tankování z Velmarok", "Ctrl+T"}));
    QMenu *pda = addMenu(sprava, "mnuPDA", "PDA");
    later(addItem(pda, {"mnuPDAExport", "Export do PDA", ""}));
    addItem(pda, {"mnuPDAImport", "Import z PDA", ""});
    addItem(sprava, {"mnuDiar", "Komunikace s uživatelem, reklamace, diář", "Ctrl+D"})->setVisible(false);
    sprava->addSeparator();
    connect(addItem(sprava, {"mnuHide", "Skrýt Kvora", "Ctrl+H"}), &QAction::triggered, this, &T_frmMain::mnuHideClick);
    connect(addItem(sprava, {"mnuPassword", "Změna hesla", "Ctrl+P"}), &QAction::triggered, this, &T_frmMain::mnuPasswordClick);
    later(addItem(sprava, {"mnuAktualizace", "Aktualizace verze", ""}));
    connect(addItem(sprava, {"mnuSettings", "Nastavení systému", ""}), &QAction::triggered, this, &T_frmMain::mnuSettingsClick);
    connect(addItem(sprava, {"mnuSaveGrid", "Uložení vzhledu mřížky", "Ctrl+S"}), &QAction::triggered, this,
            &T_frmMain::mnuSaveGridClick);
    later(addItem(sprava, {"mnuStatus", "Stavy pokladny, banky, pohledávek a závazků", "Ctrl+Q"}));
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
    later(addItem(special, {"Peslovndoklad1", "Přečíslování dokladů", ""}));
    connect(addItem(special, {"mnuDIC", "Převod DIČ na EuroDIČ", ""}), &QAction::triggered, this, &T_frmMain::mnuDICClick);
    later(addItem(special, {"mnuCheckDIC", "VAT: existence EuroDIČ (je nutné být připojen k internetu)", ""}));
    QAction *monitor = addItem(special, {"mnuMonitor", "Sledovat nechtěná připojení k Internetu (dialery)", ""});
    monitor->setCheckable(true);
    later(addItem(special, {"mnuDanKalendar", "Daňový kalendář pro rok 2012", ""}));
    later(addItem(special, {"mnuVycetka", "Mince, bankovky, výčetka ...", ""}));
    QMenu *kurzy = addMenu(special, "mnuKurzy", "Kurzovní lístek");
    later(addItem(kurzy, {"mnuCNB", "ČNB", ""}));
    later(addItem(kurzy, {"mnuNBS", "NBS (Národní banka Slovenska)", ""}));
    later(addItem(special, {"mnuRC", "Kontrola rodného čísla", ""}));
    later(addItem(special, {"mnuIBAN", "Kontrola IBAN", ""}));
    later(addItem(special, {"mnuStickers", "Nová samolepka ...", ""}));
    QMenu *exporty = addMenu(special, "mnuExport", "Exporty ...");
    later(addItem(exporty, {"mnuDokXML", "Doklady -> XML", ""}));
    later(addItem(exporty, {"mnuFakXML", "Faktury -> XML", ""}));

    mnuExtern = addMenu(nullptr, "mnuExtern", "Externí formuláře");

    QMenu *help = addMenu(nullptr, "mnuHelp", "Nápověda");
    connect(addItem(help, {"mnuAbout", "O aplikaci ...", ""}), &QAction::triggered, this, &T_frmMain::mnuAboutClick);
    later(addItem(help, {"mnuManual", "Manuál", "Alt+F1"}));
    help->addSeparator();
    later(addItem(help, {"mnuAkt", "Poslední aktualizace ...", ""}));
}

void T_frmMain::TranslateMainCaptions()
{
    QSignalBlocker block(tbcMain);
    while (tbcMain->count() > 0)
        tbcMain->removeTab(0);
    tbcMain->addTab(QStringLiteral("2002"));
    for (const char *m : kMonths)
        tbcMain->addTab(T(m));
    tbcMain->addTab(T("2003"));

    // Menu items and buttons; mnuDiar, mnuCNB and mnuNBS keep their captions, btnReg gets its
    // caption at the first activation, the module tabs keep theirs.
    static const QStringList keep = {QStringLiteral("mnuDiar"), QStringLiteral("mnuCNB"), QStringLiteral("mnuNBS"),
                                     QStringLiteral("mnuLast"), QStringLiteral("mnuNext")};
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it)
        if (!keep.contains(it.key()) && !it.value()->text().isEmpty())
            it.value()->setText(Translate(it.value()->text()));
    btnNew->setText(T("Nový doklad - Insert"));
    btnEdit->setText(T("Úprava dokladu - Enter"));
    btnCopy->setText(T("Kopie dokladu"));
    btnDel->setText(T("Smazat doklad - Delete"));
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
    DatabaseFileName = QStringLiteral("KVORA.FDB");
    if (!QFileInfo::exists(kv::resolvePath(path, QStringLiteral("DATA/KVORA.FDB"))))
        DatabaseFileName = QStringLiteral("KVORA.GDB");
    // A file on this machine is named as the disk spells it ("Data" or "DATA").
    const bool local = !path.contains(u':');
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

void T_frmMain::FormCreate()
{
    StartupOk = true;
    PassContext().UsePasswordFile = false;
    try {
        IBDB->Open();
    } catch (const db::DbError &e) {
        // The file is complete and closed before anything is shown.
        WriteConnectionErrorFile(QStringLiteral("kvora.txt"), e.Message());
        StartupOk = false;
        try {
            kv::ShowError(InstallationErrorText(IBDB->DatabaseName()));
        } catch (const std::exception &shown) {
            // Nobody can answer a message here (no display): the error file holds it, the
            // program ends without a window.
            qCritical("%s", shown.what());
        }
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
        auto *a = mnuExtern->addAction(fi.fileName().section(u'.', 0, 0));
        a->setEnabled(false);
        a->setStatusTip(QStringLiteral("Tato funkce zatím není k dispozici."));
    }
    FormResize();
}

void T_frmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (FirstActivation)
        QTimer::singleShot(0, this, &T_frmMain::FormActivate);
}

QString T_frmMain::settingsRate(const QString &key)
{
    SetQuerySQL(*Q_Pom, QStringLiteral("select inf_usr from s_info where inf_txt = ") + QuoteSQL(key));
    Q_Pom->Open();
    QString value = Q_Pom->Eof() ? QString() : Q_Pom->FieldByName(QStringLiteral("inf_usr")).AsString();
    Q_Pom->Close();
    return value;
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

    UpdateTitle();
    const QString zero = settingsRate(QStringLiteral("DPH nulová"));
    const QString reduced = settingsRate(QStringLiteral("DPH Snížená"));
    const QString standard = settingsRate(QStringLiteral("DPH Zvýšená"));
    if (_frmSettings) {
        // Filled from code: the edits' own change signals stay quiet.
        const std::pair<QSpinBox *, const QString *> rates[] = {
            {_frmSettings->edtDPH0, &zero}, {_frmSettings->edtDPH5, &reduced}, {_frmSettings->edtDPH22, &standard}};
        for (auto [edit, value] : rates) {
            QSignalBlocker quiet(edit);
            edit->setValue(StrToIntDefTrim(*value, 0));
        }
    }
    btnReg->setText(T("Odeslání připomínek"));
    MenuItem(QStringLiteral("mnuPassword"))->setVisible(true);
    MenuItem(QStringLiteral("mnuAktualizace"))->setVisible(true);

    if (ReadAktualizaceAktivni())
        MenuItem(QStringLiteral("mnuAktualizace"))->trigger();
    if (_frmSettings) {
        _frmSettings->pnlstgFixed->SetColor(ReadGridQColor(GridColor::StgFixed));
        _frmSettings->pnlstgColor->SetColor(ReadGridQColor(GridColor::StgColor));
        _frmSettings->pnlstgKnihyFixed->SetColor(ReadGridQColor(GridColor::StgKnihyFixed));
        _frmSettings->pnlstgKnihyColor->SetColor(ReadGridQColor(GridColor::StgKnihyColor));
        _frmSettings->pnlstgFakFixed->SetColor(ReadGridQColor(GridColor::StgFakFixed));
        _frmSettings->pnlStgFakColor->SetColor(ReadGridQColor(GridColor::StgFakColor));
        _frmSettings->rdgDate->SetItemIndex(ReadRulesDate());
        _frmSettings->rdgDPH->SetItemIndex(ReadRulesDPH());
        _frmSettings->rdgFaktura->SetItemIndex(ReadRulesFaktura());
    }
    LastEntryDate = ReadLastDate();
    // A pending update is marked done only where the update window could run it; until that
    // window is part of the program the request stays for the build that has it.
    if (MenuItem(QStringLiteral("mnuAktualizace"))->isEnabled()) {
        try {
            WriteAktualizaceAktivni(false);
        } catch (const kv::IniError &e) {
            ReportIniWriteFailure(e);
        }
    }

    if (!LoadFromDB())
        kv::ShowInformation(T("Spusťte z nabídky Správa Kvora volbu Aktualizace verze prosím."));

    VatRateZero = StrToIntDefTrim(zero, 0);
    VatRateReduced = StrToIntDefTrim(reduced, 0);
    VatRateStandard = StrToIntDefTrim(standard, 0);
    pnlKvora->show();
    stgData->setFocus();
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

    SetQuerySQL(*Q_Def, QStringLiteral("select inf_usr from s_info where inf_txt='USR'"));
    Q_Def->Open();
    const bool hasRow = !Q_Def->Eof();
    const QString stored = hasRow ? Q_Def->FieldByName(QStringLiteral("inf_usr")).AsString() : QString();
    Q_Def->Close();

    RestoreStickers();

    if (!dlg->PasswordAccepted) {
        close();
        return false;
    }
    bool rehash = false;
    if (!hasRow || !CheckAdminPassword(stored, dlg->Password->text(), &rehash)) {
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
        SetQuerySQL(*Q_Pom, QStringLiteral("update s_info set inf_usr = ") + QuoteSQL(HashAdminPassword(dlg->Password->text()))
                                + QStringLiteral(" where inf_txt = 'USR'"));
        Q_Pom->ExecSQL();
        TR_Def->CommitRetaining();
    }
    dlg->Password->clear();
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

// --- Desktop notes --------------------------------------------------------------------------------------

namespace {

QString stickersPath()
{
    return ProgramPath(QStringLiteral("stickers.ini"));
}

} // namespace

void T_frmMain::RestoreStickers()
{
    kv::IniFile ini(stickersPath());
    Stickers.clear();
    // Only the notes the file holds, numbered 1..Count: a huge Count costs nothing.
    const std::map<int, QString> present =
        PresentStickerSections(ini.ReadSections(), ini.ReadInteger(QStringLiteral("Stickers"), QStringLiteral("Count"), 0));
    StickerCount = present.empty() ? 0 : present.rbegin()->first;
    for (const auto &[n, section] : present) {
        StickerNote note;
        note.Left = ini.ReadInteger(section, QStringLiteral("Left"), 100);
        note.Top = ini.ReadInteger(section, QStringLiteral("Top"), 100);
        note.Text = ini.ReadString(section, QStringLiteral("Text")).replace(QStringLiteral("#13"), QStringLiteral("\r\n")).replace(QStringLiteral("#9"), QStringLiteral("\t"));
        note.Caption = ini.ReadString(section, QStringLiteral("Caption"));
        Stickers.push_back(note);
    }
    m_stickersLoaded = Stickers;
}

void T_frmMain::SaveStickers()
{
    // Nothing changed since the notes were read: the file stays exactly as it is.
    if (Stickers == m_stickersLoaded)
        return;
    const QString path = stickersPath();
    QFile::remove(path);
    kv::IniFile ini(path);
    int k = 0;
    for (const StickerNote &note : Stickers) {
        if (!note.Visible)
            continue;
        ++k;
        const QString section = QStringLiteral("Sticker%1").arg(k);
        ini.WriteInteger(section, QStringLiteral("Top"), note.Top);
        ini.WriteInteger(section, QStringLiteral("Left"), note.Left);
        QString text = note.Text;
        text.replace(QStringLiteral("\r\n"), QStringLiteral("#13")).replace(u'\n', QStringLiteral("#13")).replace(u'\t', QStringLiteral("#9"));
        ini.WriteString(section, QStringLiteral("Text"), text);
        ini.WriteString(section, QStringLiteral("Caption"), note.Caption);
    }
    ini.WriteInteger(QStringLiteral("Stickers"), QStringLiteral("Count"), k);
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
        WriteMainSettings(values);
        // A run that never logged in leaves the remembered date alone.
        if (!LoginMarker.isEmpty())
            WriteLastDate(LastEntryDate.isValid() ? LastEntryDate : QDate::currentDate());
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

void T_frmMain::showDocumentList()
{
    SelectModuleTab(0);
    pnlKvora->show();
    ReloadByModuleTab();
}

void T_frmMain::mnuSaveGridClick()
{
    QList<int> widths;
    for (int c = 0; c < stgData->ColCount(); ++c)
        widths << stgData->ColWidth(c);
    SaveGridWidths(tbcDoklady->currentIndex(), widths);
}

// --- Lists ----------------------------------------------------------------------------------------------

void T_frmMain::setGridWidths(const QString &widthPrefix, int storedWidths, int hiddenFrom)
{
    const kv::IniFile ini = LedgerIni();
    for (int c = 0; c < stgData->ColCount(); ++c) {
        int w = c < storedWidths && c < hiddenFrom ? GridWidth(widthPrefix, c, ini) : 0;
        stgData->SetColWidth(c, w);
    }
}

void T_frmMain::prepareGrid(const QStringList &headers, const QString &widthPrefix, int storedWidths, int hiddenFrom,
                            bool setWidths)
{
    stgData->BeginUpdate();
    stgData->SetColCount(int(headers.size()));
    stgData->SetRowCount(1);
    stgData->ClearRow(0);
    stgData->EndUpdate();
    for (int c = 0; c < headers.size(); ++c)
        stgData->SetHeader(c, headers[c].isEmpty() ? QString() : Translate(headers[c]));
    if (setWidths)
        setGridWidths(widthPrefix, storedWidths, hiddenFrom);
}

void T_frmMain::showRows(std::vector<QStringList> rows)
{
    ListRecordCount = int(rows.size());
    if (rows.empty())
        rows.push_back(QStringList()); // an empty list keeps one empty row
    stgData->SetRows(std::move(rows));
}

void T_frmMain::writeStatusLine()
{
    lblSettings->setText(T("Dnes je ") + QDate::currentDate().toString(kv::formats().shortDateFormat)
                         + T(", v tabulce ") + RecordCountText(ListRecordCount) + T(" Pro rychlé zjištění stavů stiskněte Ctrl+Q"));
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
    stgData->SetColors(LiveGridColor(cells), LiveGridColor(header));
}

namespace {

// One load of a list: the wait cursor while it runs, and the list query closed and back to an
// ordinary (not forward-only) one however the load ends.
class ListLoad {
public:
    explicit ListLoad(db::Query *q) : m_q(q) { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~ListLoad()
    {
        m_q->Close();
        m_q->SetUniDirectional(false);
        QApplication::restoreOverrideCursor();
    }
    ListLoad(const ListLoad &) = delete;
    ListLoad &operator=(const ListLoad &) = delete;

private:
    db::Query *m_q;
};

// The commit that opens and closes every load; its errors are ignored.
void quietCommit(db::Transaction *tr)
{
    try {
        tr->Commit();
    } catch (const db::DbError &) {
    }
}

QString periodLiteral(const QDate &d)
{
    return QuoteSQL(d.toString(QStringLiteral("dd.MM.yyyy")));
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

bool T_frmMain::LoadFromDB()
{
    ListLoad load(Q_Def);
    quietCommit(TR_Def);
    const int year = CurrentYear.toInt();
    const QString sql = QStringLiteral("select * from t_doklady")
        + QStringLiteral(" left join t_partneri on par_gid = dok_par_gid ")
        + QStringLiteral(" inner join t_def on def_gid = dok_def_gid ")
        + QStringLiteral(" inner join t_typ on typ_gid = def_typ_gid ")
        + QStringLiteral(" inner join t_ucty on uct_gid = dok_uct_gid ")
        + QStringLiteral(" left join t_uckody on uck_gid = dok_uck_gid ")
        + QStringLiteral(" where dok_uni_gid = ") + QString::number(CurrentUnitId) + QStringLiteral(" and dok_sta='1'")
        + QStringLiteral(" and dok_dat >= ") + periodLiteral(FirstDayOfMonth(CurrentMonth, year))
        + QStringLiteral(" and dok_dat<= ") + periodLiteral(LastDayOfMonth(CurrentMonth, year))
        + QStringLiteral(" order by dok_dat desc, dok_gid desc");
    if (!openList(Q_Def, sql))
        return false;

    prepareGrid({QStringLiteral("Datum:"), QStringLiteral("Typ dokladu:"), QStringLiteral("Číslo:"),
                 QStringLiteral("Částka s DPH:"), QStringLiteral("Od koho/Pro koho:"), QStringLiteral("Sazba DPH%:"),
                 QStringLiteral("bez DPH:"), QStringLiteral("DP:"), QStringLiteral("Účel platby"), QString(), QString(),
                 QString(), QString(), QString(), QString(), QString(), QString(), QString()},
                QStringLiteral("Bill"), 9, 9, false);

    db::Query &q = *Q_Def;
    db::Field &dat = q.FieldByName(QStringLiteral("dok_dat"));
    db::Field &typ = q.FieldByName(QStringLiteral("typ_naz"));
    db::Field &cis = q.FieldByName(QStringLiteral("dok_cis"));
    db::Field &sum = q.FieldByName(QStringLiteral("dok_sum"));
    db::Field &fir = q.FieldByName(QStringLiteral("par_fir"));
    db::Field &dph = q.FieldByName(QStringLiteral("dok_dph"));
    db::Field &pbd = q.FieldByName(QStringLiteral("dok_pbd"));
    db::Field &zdp = q.FieldByName(QStringLiteral("dok_zdp"));
    db::Field &why = q.FieldByName(QStringLiteral("dok_why"));
    db::Field &gid = q.FieldByName(QStringLiteral("dok_gid"));
    db::Field &def = q.FieldByName(QStringLiteral("dok_def_gid"));
    db::Field &par = q.FieldByName(QStringLiteral("dok_par_gid"));
    db::Field &uck = q.FieldByName(QStringLiteral("dok_uck_gid"));
    db::Field &uckNaz = q.FieldByName(QStringLiteral("uck_naz"));
    db::Field &uct = q.FieldByName(QStringLiteral("dok_uct_gid"));
    db::Field &pda = q.FieldByName(QStringLiteral("dok_pda"));
    db::Field &cac = q.FieldByName(QStringLiteral("dok_cac"));
    db::Field &men = q.FieldByName(QStringLiteral("uct_men"));

    std::vector<QStringList> rows;
    while (!q.Eof()) {
        RowCurrency = men.AsString().trimmed();
        if (RowCurrency.isEmpty())
            RowCurrency = kv::formats().currencyText;
        QString uckText;
        try {
            uckText = uck.AsString();
        } catch (const db::DbError &) {
        }
        rows.push_back({dat.AsString(), typ.AsString(), cis.AsString(), money(sum), fir.AsString(), dph.AsString(),
                        money(pbd), zdp.AsString(), why.AsString(), gid.AsString(), def.AsString(), par.AsString(),
                        zdp.AsString(), uckText, uckNaz.AsString(), uct.AsString(), pda.AsString(), cac.AsString()});
        q.Next();
    }
    showRows(std::move(rows));
    q.Close();
    quietCommit(TR_Def);
    setGridWidths(QStringLiteral("Bill"), 9, 9);
    writeStatusLine();
    applyGridColors(0);
    UpdateYearCaptions();
    SelectPeriodTab(CurrentMonth);
    return true;
}

bool T_frmMain::LoadInvoiceList()
{
    ListLoad load(Q_Def);
    const int tab = tbcDoklady->currentIndex() == 2 ? 2 : 1;
    prepareGrid({QStringLiteral("Vystaveno:"), QStringLiteral("Splatnost:"), QStringLiteral("Zdaň.plnění:"),
                 QStringLiteral("Číslo fakt.:"), QStringLiteral("Typ fakt.:"), QStringLiteral("Odběratel:"),
                 QStringLiteral("Celkem bez daně"), QStringLiteral("Celkem s DPH"), QString(), QString(), QString(),
                 QString(), QString(), QString(), QString(), QString(), QString(), QString()},
                QStringLiteral("Invoice"), 8, 8);
    quietCommit(TR_Def);
    const int year = CurrentYear.toInt();
    const QString sql = QStringLiteral("select fak_dvy, fak_dsp, fak_dzd, fak_cis, typ_naz, par_fir, fak_ccb, fak_ccs, fak_gid, uct_gid, uct_tit, uct_cis, ban_tit, ban_kod, par_gid, def_gid, fak_ccd, uct_men from t_faktury")
        + QStringLiteral(" left join t_partneri on par_gid = fak_par_gid ")
        + QStringLiteral(" left join t_ucty on uct_gid = fak_uct_gid ")
        + QStringLiteral(" left join t_banky on ban_gid = uct_ban_gid ")
        + QStringLiteral(" inner join t_def on def_gid = fak_def_gid ")
        + QStringLiteral(" inner join t_typ on typ_gid = def_typ_gid and typ_typ = '") + QString::number(tab) + QStringLiteral("'")
        + QStringLiteral(" where fak_uni_gid = ") + QString::number(CurrentUnitId)
        + QStringLiteral(" and fak_dvy >= ") + periodLiteral(FirstDayOfMonth(CurrentMonth, year))
        + QStringLiteral(" and fak_dvy<= ") + periodLiteral(LastDayOfMonth(CurrentMonth, year))
        + QStringLiteral(" order by fak_dvy desc, fak_gid desc");
    if (!openList(Q_Def, sql))
        return false;
    db::Query &q = *Q_Def;
    std::vector<QStringList> rows;
    while (!q.Eof()) {
        RowCurrency = q.Fields(17).AsString();
        if (RowCurrency.isEmpty())
            RowCurrency = kv::formats().currencyText;
        QStringList row;
        row.reserve(18);
        for (int c = 0; c < 6; ++c)
            row << q.Fields(c).AsString();
        row << money(q.Fields(6)) << money(q.Fields(7));
        for (int c = 8; c < 16; ++c)
            row << q.Fields(c).AsString();
        row << money(q.Fields(16)) << RowCurrency;
        rows.push_back(row);
        q.Next();
    }
    showRows(std::move(rows));
    q.Close();
    quietCommit(TR_Def);
    writeStatusLine();
    applyGridColors(tab);
    UpdateYearCaptions();
    SelectPeriodTab(CurrentMonth);
    return true;
}

bool T_frmMain::LoadBooksList()
{
    ListLoad load(Q_Def);
    const int tab = tbcDoklady->currentIndex() == 4 ? 4 : 3;
    prepareGrid({QStringLiteral("Vystaveno:"), QStringLiteral("Splatnost:"), QStringLiteral("Zdaň.plnění:"),
                 QStringLiteral("Číslo fakt.:"), QStringLiteral("Odběratel:"), QStringLiteral("Celkem s DPH:"),
                 QStringLiteral("Uhrazeno:"), QStringLiteral("Zbývá uhradit:"), QString()},
                QStringLiteral("Books"), 8, 8);
    quietCommit(TR_Def);
    const QString sql = QStringLiteral("select fak_gid, fak_dvy, fak_dsp, fak_dzd, fak_cis, par_fir, fak_ccs, uct_men, sum(dok_sum) as \"Uhrazeno\" from t_faktury left join m_dokfak on mdf_fak_gid = fak_gid  left join t_doklady on dok_gid = mdf_dok_gid  inner join t_def on def_gid = fak_def_gid  left join t_ucty on uct_gid = fak_uct_gid  inner join t_typ on typ_gid = def_typ_gid and typ_typ = '")
        + QString::number(tab - 2) + QStringLiteral("'")
        + QStringLiteral(" inner join t_partneri on par_gid = fak_par_gid ")
        + QStringLiteral(" where fak_uni_gid = ") + QString::number(CurrentUnitId)
        + QStringLiteral(" group by fak_gid, fak_dvy, fak_dsp, fak_dzd, fak_cis, par_fir, fak_ccs, uct_men ")
        + QStringLiteral(" having (fak_ccs<>sum(dok_sum)) or (sum(dok_sum) is null) ");
    if (!openList(Q_Def, sql))
        return false;
    db::Query &q = *Q_Def;
    db::Field &gid = q.FieldByName(QStringLiteral("fak_gid"));
    db::Field &ccs = q.FieldByName(QStringLiteral("fak_ccs"));
    db::Field &paid = q.FieldByName(QStringLiteral("Uhrazeno"));
    db::Field &men = q.FieldByName(QStringLiteral("uct_men"));
    std::vector<QStringList> rows;
    while (!q.Eof()) {
        RowCurrency = men.AsString().trimmed();
        if (RowCurrency.isEmpty())
            RowCurrency = kv::formats().currencyText;
        // Exact arithmetic on the amounts; a missing paid sum counts as 0.
        const db::Decimal total = ccs.AsDecimal();
        const db::Decimal paidSum = paid.IsNull() ? db::Decimal() : paid.AsDecimal();
        rows.push_back({q.FieldByName(QStringLiteral("fak_dvy")).AsString(), q.FieldByName(QStringLiteral("fak_dsp")).AsString(),
                        q.FieldByName(QStringLiteral("fak_dzd")).AsString(), q.FieldByName(QStringLiteral("fak_cis")).AsString(),
                        q.FieldByName(QStringLiteral("par_fir")).AsString(), FormatCurrency(RowCurrency, total.toDouble()),
                        FormatCurrency(RowCurrency, paidSum.toDouble()), FormatCurrency(RowCurrency, (total - paidSum).toDouble()),
                        gid.AsString()});
        q.Next();
    }
    showRows(std::move(rows));
    q.Close();
    quietCommit(TR_Def);
    writeStatusLine();
    applyGridColors(tab);
    return true;
}

bool T_frmMain::LoadNonCashList()
{
    ListLoad load(Q_Def);
    prepareGrid({QStringLiteral("Vystaveno:"), QStringLiteral("Popis dokladu:"), QStringLiteral("Partner:"),
                 QStringLiteral("Poznámka:"), QString()},
                QStringLiteral("NepPV"), 4, 4);
    quietCommit(TR_Def);
    const QString sql = QStringLiteral("select nep_dat, par_fir, ntd_tit, nep_poz, nep_gid from t_nepdok ")
        + QStringLiteral(" inner join t_unity on uni_gid = nep_uni_gid ")
        + QStringLiteral(" inner join t_partneri on par_gid = nep_par_gid ")
        + QStringLiteral(" inner join t_neptypdok on ntd_gid = nep_ntd_gid ")
        + QStringLiteral(" where nep_uni_gid = ") + QString::number(CurrentUnitId)
        + QStringLiteral(" order by nep_gid desc");
    if (!openList(Q_Def, sql))
        return false;
    db::Query &q = *Q_Def;
    std::vector<QStringList> rows;
    while (!q.Eof()) {
        rows.push_back({q.FieldByName(QStringLiteral("nep_dat")).AsString(), q.FieldByName(QStringLiteral("ntd_tit")).AsString(),
                        q.FieldByName(QStringLiteral("par_fir")).AsString(), q.FieldByName(QStringLiteral("nep_poz")).AsString(),
                        q.FieldByName(QStringLiteral("nep_gid")).AsString()});
        q.Next();
    }
    showRows(std::move(rows));
    q.Close();
    if (TR_Def->Active())
        quietCommit(TR_Def);
    writeStatusLine();
    applyGridColors(5);
    return true;
}

void T_frmMain::showDataError()
{
    kv::ShowError(DataErrorText());
}

bool T_frmMain::ReloadByModuleTab(bool includeNonCash)
{
    bool ok = true;
    switch (tbcDoklady->currentIndex()) {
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
    if (!ok) {
        showDataError();
        close();
    }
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
    tbcMain->setTabText(0, QString::number(year - 1));
    tbcMain->setTabText(13, QString::number(year + 1));
    MenuItem(QStringLiteral("mnuLast"))->setText(QString::number(year - 1));
    MenuItem(QStringLiteral("mnuNext"))->setText(QString::number(year + 1));
}

void T_frmMain::SelectPeriodTab(int index)
{
    QSignalBlocker block(tbcMain);
    tbcMain->setCurrentIndex(index);
}

void T_frmMain::SelectModuleTab(int index)
{
    QSignalBlocker block(tbcDoklady);
    tbcDoklady->setCurrentIndex(index);
    CurrentModuleTab = tbcDoklady->currentIndex();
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
    stgData->setFocus();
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
        stgData->setFocus();
}

void T_frmMain::mnuLastClick()
{
    changeYear(-1);
    stgData->setFocus();
}

void T_frmMain::mnuNextClick()
{
    changeYear(+1);
    stgData->setFocus();
}

void T_frmMain::tbcDokladyChange(int index)
{
    CurrentModuleTab = index;
    pnlKvora->show();
    if (!ReloadByModuleTab())
        return;
    btnCopy->setEnabled(index >= 0 && index <= 2);
}

void T_frmMain::mnuEvPVClick()
{
    auto *item = qobject_cast<QAction *>(sender());
    const int tab = item ? shortcutNumber(item) - 1 : -1;
    if (tab < 0 || tab > 5)
        return;
    SelectModuleTab(tab);
    CurrentMonth = tbcMain->currentIndex();
    pnlKvora->show();
    if (ReloadByModuleTab())
        stgData->setFocus();
}

void T_frmMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

void T_frmMain::FormResize()
{
    const int w = width();
    tbcMain->setTabWidth(std::max(10, w / 7 - 5));
    tbcDoklady->setTabWidth(std::max(10, w / 5 - 5));
    QPushButton *buttons[] = {btnNew, btnEdit, btnCopy, btnDel, btnReg};
    const int height = buttons[0]->parentWidget()->height() - 4;
    for (int i = 0; i < 5; ++i)
        buttons[i]->setGeometry(i == 0 ? 5 : i * (w / 5), 2, std::max(10, w / 5 - 20), std::max(22, height));
}
