#pragma once
// The ledger's INI file "<ProgramDir>/kvora.ini" as a whole: every section and key the ledger
// reads or writes, with its default, in one place.
//
// Every accessor opens the file afresh (nothing is cached: another program's writes are seen at
// once) and takes the file as an optional last argument; by default it is LedgerIni(), the file
// of the program directory whatever the current directory is. A missing file or key gives the
// default below. Writes go to the file at once through its one merge (kv::IniFile: read again,
// change only the keys written, replace the file whole) and leave every other section and key
// (the front-end's, an update package's, hand-written ones) as they are; a write that cannot be
// carried out throws kv::IniError with a Czech message. The windows and the end of the run write
// only the keys their user changed (kv::IniFile::WriteChanged with the *Keys builders below).
#include "ledger/core/uGlobal.h"

#include "platform/net/FtpUpload.h"
#include "platform/os/IniFile.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

// --- section and key names (exact spelling, blanks and diacritics included) -----------------------

namespace LedgerIniKeys {

inline const QString MainSettings = QStringLiteral("MainSettings");
inline const QString ActualYear = QStringLiteral("Actual Year");
inline const QString ActualUnitName = QStringLiteral("Actual Unit Name");
inline const QString ActualUnitNumber = QStringLiteral("Actual Unit Number");
inline const QString ActualMonth = QStringLiteral("Actual Month");
inline const QString ActualDPH = QStringLiteral("Actual DPH");
inline const QString Dialers = QStringLiteral("Dialers");

inline const QString GridSettings = QStringLiteral("GridSettings");
inline const QString GridBill = QStringLiteral("Bill");       // + 0..8
inline const QString GridInvoice = QStringLiteral("Invoice"); // + 0..7
inline const QString GridBooks = QStringLiteral("Books");     // + 0..7
inline const QString GridNepPV = QStringLiteral("NepPV");     // + 0..3

inline const QString ColorSettings = QStringLiteral("ColorSettings");
inline const QString StgFixed = QStringLiteral("StgFixed");
inline const QString StgColor = QStringLiteral("StgColor");
inline const QString StgKnihyFixed = QStringLiteral("StgKnihyFixed");
inline const QString StgKnihyColor = QStringLiteral("StgKnihyColor");
inline const QString StgFakFixed = QStringLiteral("StgFakFixed");
inline const QString StgFakColor = QStringLiteral("StgFakColor");

inline const QString Rules = QStringLiteral("Rules");
inline const QString RulesDate = QStringLiteral("Date");
inline const QString RulesDPH = QStringLiteral("DPH");
inline const QString RulesFaktura = QStringLiteral("Faktura");
inline const QString RulesVAT = QStringLiteral("VAT");
inline const QString RulesLastDate = QStringLiteral("LastDate");

inline const QString FTP = QStringLiteral("FTP");
inline const QString FTPCode = QStringLiteral("Code");
inline const QString FTPHost = QStringLiteral("Host");
inline const QString FTPPort = QStringLiteral("Port");
inline const QString FTPUser = QStringLiteral("User");
inline const QString FTPPassword = QStringLiteral("Password");
inline const QString FTPDirectory = QStringLiteral("Directory");
inline const QString FTPPassive = QStringLiteral("Passive");

inline const QString NET = QStringLiteral("NET");
inline const QString NETDirectory = QStringLiteral("Directory");

inline const QString BackUpRestore = QStringLiteral("BackUpRestore");
inline const QString GDBDIR = QStringLiteral("GDBDIR");
inline const QString GBKFile = QStringLiteral("GBKFile");

inline const QString Access = QStringLiteral("Access");
inline const QString AccessDoor = QStringLiteral("Door");
inline const QString AccessWin = QStringLiteral("Win");

inline const QString Aktualizace = QStringLiteral("Aktualizace");
inline const QString AktualizaceAktivni = QStringLiteral("Aktivní");

inline const QString PrintSettings = QStringLiteral("PrintSettings");
inline const QString PrintMode = QStringLiteral("Mode");

inline const QString Faktury = QStringLiteral("Faktury");
inline const QString FakturySplatnost = QStringLiteral("Splatnost");
inline const QString FakturyZDP = QStringLiteral("ZDP");

inline const QString Check = QStringLiteral("Check");
inline const QString CheckCash = QStringLiteral("Cash");

inline const QString Internet = QStringLiteral("Internet");
inline const QString InternetCNB = QStringLiteral("CNB");
inline const QString InternetNBS = QStringLiteral("NBS");

} // namespace LedgerIniKeys

// --- defaults -----------------------------------------------------------------------------------------

inline const QString DefaultUnitName = QStringLiteral("Účetní jednotka DEMO");
inline constexpr int DefaultUnitNumber = 1;
inline constexpr int DefaultActualDPH = 0;
inline constexpr bool DefaultDialers = true;
inline constexpr int DefaultRulesDate = 1;    // 0 today, 1 the last entry date
inline constexpr int DefaultRulesDPH = 0;     // 0 automatic, 1 manual
inline constexpr int DefaultRulesFaktura = 0; // 0 line invoice, 1 text invoice
// The EU VAT-number check page opened by the VAT-number check.
inline const QString DefaultVatCheckPage = QStringLiteral("https://ec.europa.eu/taxation_customs/vies/");
// The servers the exchange-rate lists are downloaded from (scheme and host, no path).
inline const QString DefaultCnbHost = QStringLiteral("https://www.cnb.cz");
inline const QString DefaultNbsHost = QStringLiteral("https://www.nbs.sk");
inline const QString DefaultPrintMode = QStringLiteral("Preview");
inline constexpr int DefaultSplatnost = 7;
inline constexpr int DefaultZDP = 0;
inline constexpr bool DefaultAktualizaceAktivni = false;
// The backup service's FTP account as delivered: its password, the folder the backups go to,
// the port and active mode. Host and account name are the installation's; they have no default.
inline const QString DefaultFtpPassword = QStringLiteral("Rb(3Kd)8");
inline const QString DefaultFtpDirectory = QStringLiteral("www/Upload");
inline constexpr int DefaultFtpPort = 21;
inline constexpr bool DefaultFtpPassive = false;
// What the login shows for a missing [Access] Door / Win.
inline const QString NoRefusedLoginText = QStringLiteral("žádný");
inline const QString NoSuccessfulLoginText = QStringLiteral("žádné");

// --- [MainSettings] -------------------------------------------------------------------------------------

// The current context as kept between runs.
struct MainSettingsValues {
    QString ActualYear;     // four digits; default the current year
    QString ActualUnitName; // default DefaultUnitName
    int ActualUnitNumber = DefaultUnitNumber;
    int ActualMonth = 1;    // default the current month
    int ActualDPH = DefaultActualDPH;
    bool Dialers = DefaultDialers;
};

MainSettingsValues ReadMainSettings(const kv::IniFile &ini = LedgerIni());
// The six keys as written: the year and the unit name as text, the numbers as integers, Dialers
// as 1/0.
kv::IniKeys MainSettingsKeys(const MainSettingsValues &values);
// Writes all six keys in one step.
void WriteMainSettings(const MainSettingsValues &values, kv::IniFile ini = LedgerIni());

// --- [GridSettings] ---------------------------------------------------------------------------------------

// The key prefix of a module tab's list: 0 "Bill", 1-2 "Invoice", 3-4 "Books", 5 "NepPV"; empty for
// any other tab.
QString GridPrefix(int moduleTab);
// The number of stored widths of a module tab's list: 9, 8, 8, 8, 8, 4; 0 for any other tab.
int GridColumnCount(int moduleTab);
// The width a list column opens with when none is stored: one that shows its heading and usual
// values whole (the documents' date 85, their purpose 260 ...); 50 for a column beyond them.
int DefaultGridWidth(const QString &prefix, int index);
// The stored width of column `index` of a list ("Bill" + index ...), DefaultGridWidth when missing.
int GridWidth(const QString &prefix, int index, const kv::IniFile &ini = LedgerIni());
// The widest of the four lists at its stored widths: the largest sum of one list's columns.
int WidestListWidth(const kv::IniFile &ini = LedgerIni());
// Stores the widths of the shown list: the first GridColumnCount(moduleTab) entries of widths
// (fewer when the list holds fewer) under the tab's prefix. Nothing is written for an unknown tab.
// The keys of the other lists stay as they are.
void SaveGridWidths(int moduleTab, const QList<int> &widths, kv::IniFile ini = LedgerIni());

// --- [ColorSettings] ----------------------------------------------------------------------------------------

// The six list colours, integers 0x00BBGGRR.
enum class GridColor { StgFixed, StgColor, StgKnihyFixed, StgKnihyColor, StgFakFixed, StgFakColor };
inline constexpr GridColor AllGridColors[] = {GridColor::StgFixed,      GridColor::StgColor,
                                              GridColor::StgKnihyFixed, GridColor::StgKnihyColor,
                                              GridColor::StgFakFixed,   GridColor::StgFakColor};

QString GridColorKey(GridColor color);
// 33023 orange, 8454143 light yellow, 32768 green, 8454016 light green, 16744448 sky blue,
// 16768443 pale blue.
int GridColorDefault(GridColor color);
int ReadGridColor(GridColor color, const kv::IniFile &ini = LedgerIni());
void WriteGridColor(GridColor color, int value, kv::IniFile ini = LedgerIni());
QColor ReadGridQColor(GridColor color, const kv::IniFile &ini = LedgerIni());
void WriteGridQColor(GridColor color, const QColor &value, kv::IniFile ini = LedgerIni());

// --- [Rules] -----------------------------------------------------------------------------------------------------

int ReadRulesDate(const kv::IniFile &ini = LedgerIni());
int ReadRulesDPH(const kv::IniFile &ini = LedgerIni());
int ReadRulesFaktura(const kv::IniFile &ini = LedgerIni());
QString ReadRulesVAT(const kv::IniFile &ini = LedgerIni());
// The last entry date; today when missing or unreadable.
QDate ReadLastDate(const kv::IniFile &ini = LedgerIni());
void WriteRulesDate(int itemIndex, kv::IniFile ini = LedgerIni());
void WriteRulesDPH(int itemIndex, kv::IniFile ini = LedgerIni());
void WriteRulesFaktura(int itemIndex, kv::IniFile ini = LedgerIni());
void WriteRulesVAT(const QString &page, kv::IniFile ini = LedgerIni());
void WriteLastDate(const QDate &date, kv::IniFile ini = LedgerIni()); // "dd.MM.yyyy"
kv::IniKey LastDateKey(const QDate &date);

// --- [FTP], [NET] --------------------------------------------------------------------------------------------------

QString ReadFtpCode(const kv::IniFile &ini = LedgerIni()); // empty by default
void WriteFtpCode(const QString &code, kv::IniFile ini = LedgerIni());
// The server the backup goes to: [FTP] Host, Port, User, Password, Directory and Passive (1 for
// passive mode), with the defaults above. The password is never logged or shown.
kv::net::FtpServer ReadFtpServer(const kv::IniFile &ini = LedgerIni());
// The network directory of the password file; the program folder (DefaultNetworkDirectory())
// when the key is missing.
QString ReadNetDirectory(const kv::IniFile &ini = LedgerIni());
void WriteNetDirectory(const QString &directory, kv::IniFile ini = LedgerIni());

// --- the settings window's keys ----------------------------------------------------------------------------------------

// What the settings window keeps in the file: the six list colours (in the order of
// AllGridColors, integers 0x00BBGGRR), the rules as item indexes, the VAT check page, the FTP
// customer code and the network directory.
struct SettingsWindowValues {
    QList<int> Colors;
    int RulesDate = DefaultRulesDate;
    int RulesDPH = DefaultRulesDPH;
    int RulesFaktura = DefaultRulesFaktura;
    QString RulesVAT;
    QString FtpCode;
    QString NetDirectory;
};
// The twelve keys as written.
kv::IniKeys SettingsWindowKeys(const SettingsWindowValues &values);

// --- [BackUpRestore] ----------------------------------------------------------------------------------------------

// The stored texts as they are (empty by default).
QString ReadGdbDirRaw(const kv::IniFile &ini = LedgerIni());
QString ReadGbkFileRaw(const kv::IniFile &ini = LedgerIni());
// The stored texts, or their meaning when empty: "<ProgramDir>/DATA/" and
// "<ProgramDir>/DATA/KVORA.GBK".
QString ReadGdbDir(const kv::IniFile &ini = LedgerIni());
QString ReadGbkFile(const kv::IniFile &ini = LedgerIni());
void WriteGdbDir(const QString &directory, kv::IniFile ini = LedgerIni());
void WriteGbkFile(const QString &file, kv::IniFile ini = LedgerIni());

// --- [Access] -----------------------------------------------------------------------------------------------------------

// The stored date-time texts (empty when missing).
QString ReadAccessDoor(const kv::IniFile &ini = LedgerIni());
QString ReadAccessWin(const kv::IniFile &ini = LedgerIni());
// The texts the login shows: the stored text, or "žádný" / "žádné" when missing.
QString AccessDoorDisplay(const kv::IniFile &ini = LedgerIni());
QString AccessWinDisplay(const kv::IniFile &ini = LedgerIni());
// The date-time text the keys hold: "dd.MM.yyyy hh:mm:ss".
QString AccessTimeText(const QDateTime &when);
void WriteAccessDoor(const QDateTime &when, kv::IniFile ini = LedgerIni());
void WriteAccessWin(const QDateTime &when, kv::IniFile ini = LedgerIni());

// --- [Aktualizace], [PrintSettings], [Faktury], [Check] -------------------------------------------------------------------

bool ReadAktualizaceAktivni(const kv::IniFile &ini = LedgerIni());
void WriteAktualizaceAktivni(bool on, kv::IniFile ini = LedgerIni());
QString ReadPrintMode(const kv::IniFile &ini = LedgerIni()); // "Preview" by default
void WritePrintMode(const QString &mode, kv::IniFile ini = LedgerIni());
kv::IniKey PrintModeKey(const QString &mode);
int ReadSplatnost(const kv::IniFile &ini = LedgerIni());
void WriteSplatnost(int days, kv::IniFile ini = LedgerIni());
kv::IniKey SplatnostKey(int days);
int ReadZDP(const kv::IniFile &ini = LedgerIni());
void WriteZDP(int days, kv::IniFile ini = LedgerIni());
kv::IniKey ZDPKey(int days);
// The date of the last cash count; today when missing, empty or unreadable.
QDate ReadCheckCash(const kv::IniFile &ini = LedgerIni());

// --- [Internet] -------------------------------------------------------------------------------------------------------------

// The servers of the two central banks' rate lists; DefaultCnbHost / DefaultNbsHost when missing
// or empty. A '/' at the end is dropped.
QString ReadCnbHost(const kv::IniFile &ini = LedgerIni());
QString ReadNbsHost(const kv::IniFile &ini = LedgerIni());
