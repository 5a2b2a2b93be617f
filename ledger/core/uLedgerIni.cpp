/*
 * Reads and writes the sections of kvora.ini through kv::IniFile, using the key names and defaults
 * of LedgerIniKeys. Most values are written one key per call. The ...Keys and ...Key functions
 * instead build kv::IniKey lists that WriteKeys stores in one call, so a window can gather several
 * settings and write them together. Grid widths are numbered keys under each list's prefix,
 * falling back to a built-in table. Colours are stored as integers and converted to and from
 * QColor with kv::fromTColor and kv::toTColor.
 */
#include "ledger/core/uLedgerIni.h"

#include "common/uPass.h"
#include "platform/os/Formats.h"
#include "platform/ui/TColor.h"

#include <QHash>

#include <iterator>

using namespace LedgerIniKeys;

// --- [MainSettings] -------------------------------------------------------------------------------------

MainSettingsValues ReadMainSettings(const kv::IniFile &ini)
{
    // today is read once, so the default year and the default month come from the same date.
    const QDate today = QDate::currentDate();
    MainSettingsValues v;
    v.ActualYear = ini.ReadString(MainSettings, ActualYear, QString::number(today.year()));
    v.ActualUnitName = ini.ReadString(MainSettings, ActualUnitName, DefaultUnitName);
    v.ActualUnitNumber = ini.ReadInteger(MainSettings, ActualUnitNumber, DefaultUnitNumber);
    v.ActualMonth = ini.ReadInteger(MainSettings, ActualMonth, today.month());
    v.ActualDPH = ini.ReadInteger(MainSettings, ActualDPH, DefaultActualDPH);
    v.Dialers = ini.ReadBool(MainSettings, Dialers, DefaultDialers);
    return v;
}

kv::IniKeys MainSettingsKeys(const MainSettingsValues &values)
{
    // These are the same six keys ReadMainSettings reads, written as text: numbers in decimal and
    // Dialers as "1" or "0".
    return {
        {MainSettings, ActualYear, values.ActualYear},
        {MainSettings, ActualUnitName, values.ActualUnitName},
        {MainSettings, ActualUnitNumber, QString::number(values.ActualUnitNumber)},
        {MainSettings, ActualMonth, QString::number(values.ActualMonth)},
        {MainSettings, ActualDPH, QString::number(values.ActualDPH)},
        {MainSettings, Dialers, values.Dialers ? QStringLiteral("1") : QStringLiteral("0")},
    };
}

void WriteMainSettings(const MainSettingsValues &values, kv::IniFile ini)
{
    ini.WriteKeys(MainSettingsKeys(values));
}

// --- [GridSettings] ---------------------------------------------------------------------------------------

QString GridPrefix(int moduleTab)
{
    // Issued and received invoices share one prefix, as do receivables and payables, so each pair
    // shares its stored widths; an unknown tab gives an empty prefix.
    switch (moduleTab) {
    case 0:
        return GridBill;
    case 1:
    case 2:
        return GridInvoice;
    case 3:
    case 4:
        return GridBooks;
    case 5:
        return GridNepPV;
    default:
        return {};
    }
}

int GridColumnCount(int moduleTab)
{
    // Each count equals the length of that prefix's default width list below; 0 for an unknown tab
    // makes the loops that use it do nothing.
    switch (moduleTab) {
    case 0:
        return 9;
    case 1:
    case 2:
    case 3:
    case 4:
        return 8;
    case 5:
        return 4;
    default:
        return 0;
    }
}

int DefaultGridWidth(const QString &prefix, int index)
{
    static const QHash<QString, QList<int>> widths = {
        {GridBill, {85, 170, 90, 115, 200, 105, 110, 40, 260}},
        {GridInvoice, {90, 90, 100, 100, 150, 220, 130, 120}},
        {GridBooks, {90, 90, 100, 100, 220, 120, 120, 120}},
        {GridNepPV, {90, 200, 220, 300}},
    };
    // An unknown prefix gives an empty list, and an index past a list's end gives 50; for example
    // index 9 of the document list, or any index under an empty prefix, yields 50.
    return widths.value(prefix).value(index, 50);
}

int GridWidth(const QString &prefix, int index, const kv::IniFile &ini)
{
    // The key is the prefix followed by the column index, so the fourth column's key ends in "3";
    // the built-in default applies when that key is absent.
    return ini.ReadInteger(GridSettings, prefix + QString::number(index), DefaultGridWidth(prefix, index));
}

int WidestListWidth(const kv::IniFile &ini)
{
    int widest = 0;
    // Tabs 2 and 4 are left out because they share the prefix, and so the width keys, of tabs 1
    // and 3.
    for (int moduleTab : {0, 1, 3, 5}) {
        int sum = 0;
        for (int i = 0; i < GridColumnCount(moduleTab); ++i)
            sum += qMax(0, GridWidth(GridPrefix(moduleTab), i, ini));
        widest = qMax(widest, sum);
    }
    return widest;
}

void SaveGridWidths(int moduleTab, const QList<int> &widths, kv::IniFile ini)
{
    const QString prefix = GridPrefix(moduleTab);
    // Only as many widths as the list has columns are written; extra widths are ignored, and
    // columns without a width keep their stored values.
    const int count = qMin(GridColumnCount(moduleTab), int(widths.size()));
    for (int i = 0; i < count; ++i)
        ini.WriteInteger(GridSettings, prefix + QString::number(i), widths.at(i));
}

// --- [ColorSettings] ----------------------------------------------------------------------------------------

QString GridColorKey(GridColor color)
{
    // Each enumerator maps to the key of the same name; the return after the switch covers a value
    // outside the enumerators.
    switch (color) {
    case GridColor::StgFixed:
        return StgFixed;
    case GridColor::StgColor:
        return StgColor;
    case GridColor::StgKnihyFixed:
        return StgKnihyFixed;
    case GridColor::StgKnihyColor:
        return StgKnihyColor;
    case GridColor::StgFakFixed:
        return StgFakFixed;
    case GridColor::StgFakColor:
        return StgFakColor;
    }
    return {};
}

int GridColorDefault(GridColor color)
{
    // These integers are in the form kv::fromTColor takes when ReadGridQColor converts them.
    switch (color) {
    case GridColor::StgFixed:
        return 33023; // orange
    case GridColor::StgColor:
        return 8454143; // light yellow
    case GridColor::StgKnihyFixed:
        return 32768; // green
    case GridColor::StgKnihyColor:
        return 8454016; // light green
    case GridColor::StgFakFixed:
        return 16744448; // sky blue
    case GridColor::StgFakColor:
        return 16768443; // pale blue
    }
    return 0;
}

int ReadGridColor(GridColor color, const kv::IniFile &ini)
{
    return ini.ReadInteger(ColorSettings, GridColorKey(color), GridColorDefault(color));
}

void WriteGridColor(GridColor color, int value, kv::IniFile ini)
{
    ini.WriteInteger(ColorSettings, GridColorKey(color), value);
}

QColor ReadGridQColor(GridColor color, const kv::IniFile &ini)
{
    // The stored integer, or the default, passes through kv::fromTColor; WriteGridQColor does the
    // reverse with kv::toTColor.
    return kv::fromTColor(ReadGridColor(color, ini));
}

void WriteGridQColor(GridColor color, const QColor &value, kv::IniFile ini)
{
    WriteGridColor(color, kv::toTColor(value), ini);
}

// --- [Rules] -----------------------------------------------------------------------------------------------------

int ReadRulesDate(const kv::IniFile &ini)
{
    // The Rules readers and writers store the settings window's choices as plain integer item
    // indexes.
    return ini.ReadInteger(Rules, RulesDate, DefaultRulesDate);
}

int ReadRulesDPH(const kv::IniFile &ini)
{
    return ini.ReadInteger(Rules, RulesDPH, DefaultRulesDPH);
}

int ReadRulesFaktura(const kv::IniFile &ini)
{
    return ini.ReadInteger(Rules, RulesFaktura, DefaultRulesFaktura);
}

QString ReadRulesVAT(const kv::IniFile &ini)
{
    return ini.ReadString(Rules, RulesVAT, DefaultVatCheckPage);
}

QDate ReadLastDate(const kv::IniFile &ini)
{
    // A missing date falls back to today's date.
    return ini.ReadDate(Rules, RulesLastDate, QDate::currentDate());
}

void WriteRulesDate(int itemIndex, kv::IniFile ini)
{
    ini.WriteInteger(Rules, RulesDate, itemIndex);
}

void WriteRulesDPH(int itemIndex, kv::IniFile ini)
{
    ini.WriteInteger(Rules, RulesDPH, itemIndex);
}

void WriteRulesFaktura(int itemIndex, kv::IniFile ini)
{
    ini.WriteInteger(Rules, RulesFaktura, itemIndex);
}

void WriteRulesVAT(const QString &page, kv::IniFile ini)
{
    ini.WriteString(Rules, RulesVAT, page);
}

void WriteLastDate(const QDate &date, kv::IniFile ini)
{
    // Goes through LastDateKey, so the single write and the grouped write store the same text.
    ini.WriteKeys({LastDateKey(date)});
}

kv::IniKey LastDateKey(const QDate &date)
{
    // A valid date is written in kv::formats().shortDateFormat, which InitLedgerGlobals sets to
    // dd.MM.yyyy; an invalid date writes an empty value.
    return {Rules, RulesLastDate, date.isValid() ? date.toString(kv::formats().shortDateFormat) : QString()};
}

// --- [FTP], [NET] --------------------------------------------------------------------------------------------------

QString ReadFtpCode(const kv::IniFile &ini)
{
    return ini.ReadString(FTP, FTPCode);
}

void WriteFtpCode(const QString &code, kv::IniFile ini)
{
    ini.WriteString(FTP, FTPCode, code);
}

kv::net::FtpServer ReadFtpServer(const kv::IniFile &ini)
{
    kv::net::FtpServer server;
    // Only the host is trimmed; the user, password and directory are kept exactly as written.
    server.Host = ini.ReadString(FTP, FTPHost).trimmed();
    // Port, password, directory and passive mode have defaults, while host and user are empty when
    // their keys are absent.
    server.Port = ini.ReadInteger(FTP, FTPPort, DefaultFtpPort);
    server.User = ini.ReadString(FTP, FTPUser);
    server.Password = ini.ReadString(FTP, FTPPassword, DefaultFtpPassword);
    server.Directory = ini.ReadString(FTP, FTPDirectory, DefaultFtpDirectory);
    server.Passive = ini.ReadBool(FTP, FTPPassive, DefaultFtpPassive);
    return server;
}

QString ReadNetDirectory(const kv::IniFile &ini)
{
    // The directory comes from NetworkDirectory given the INI file's name, not from a key read
    // here; WriteNetDirectory writes the [NET] key directly.
    return NetworkDirectory(ini.FileName());
}

void WriteNetDirectory(const QString &directory, kv::IniFile ini)
{
    ini.WriteString(NET, NETDirectory, directory);
}

// --- the settings window's keys ----------------------------------------------------------------------------------------

kv::IniKeys SettingsWindowKeys(const SettingsWindowValues &values)
{
    // A single list of all the settings window's keys, so they can be written together in one
    // WriteKeys call.
    kv::IniKeys keys;
    // Colours pair with AllGridColors by position; values beyond that array's length are not
    // written, and colours with no value add no key.
    for (qsizetype i = 0; i < values.Colors.size() && i < qsizetype(std::size(AllGridColors)); ++i)
        keys.append({ColorSettings, GridColorKey(AllGridColors[i]), QString::number(values.Colors.at(i))});
    keys.append({Rules, RulesDate, QString::number(values.RulesDate)});
    keys.append({Rules, RulesDPH, QString::number(values.RulesDPH)});
    keys.append({Rules, RulesFaktura, QString::number(values.RulesFaktura)});
    keys.append({Rules, RulesVAT, values.RulesVAT});
    keys.append({FTP, FTPCode, values.FtpCode});
    keys.append({NET, NETDirectory, values.NetDirectory});
    return keys;
}

// --- [BackUpRestore] ----------------------------------------------------------------------------------------------

QString ReadGdbDirRaw(const kv::IniFile &ini)
{
    return ini.ReadString(BackUpRestore, GDBDIR);
}

QString ReadGbkFileRaw(const kv::IniFile &ini)
{
    return ini.ReadString(BackUpRestore, GBKFile);
}

QString ReadGdbDir(const kv::IniFile &ini)
{
    const QString dir = ReadGdbDirRaw(ini);
    // An empty or absent value becomes the program's DATA folder with a trailing '/'; the Raw
    // readers return the stored text unchanged.
    return dir.isEmpty() ? ProgramPath(QStringLiteral("DATA")) + u'/' : dir;
}

QString ReadGbkFile(const kv::IniFile &ini)
{
    const QString file = ReadGbkFileRaw(ini);
    // Likewise, the backup file defaults to DATA/KVORA.GBK below the program folder.
    return file.isEmpty() ? ProgramPath(QStringLiteral("DATA/KVORA.GBK")) : file;
}

void WriteGdbDir(const QString &directory, kv::IniFile ini)
{
    ini.WriteString(BackUpRestore, GDBDIR, directory);
}

void WriteGbkFile(const QString &file, kv::IniFile ini)
{
    ini.WriteString(BackUpRestore, GBKFile, file);
}

// --- [Access] -----------------------------------------------------------------------------------------------------------

QString ReadAccessDoor(const kv::IniFile &ini)
{
    return ini.ReadString(Access, AccessDoor);
}

QString ReadAccessWin(const kv::IniFile &ini)
{
    return ini.ReadString(Access, AccessWin);
}

QString AccessDoorDisplay(const kv::IniFile &ini)
{
    const QString text = ReadAccessDoor(ini);
    // An empty stored time is shown as the placeholder text instead.
    return text.isEmpty() ? NoRefusedLoginText : text;
}

QString AccessWinDisplay(const kv::IniFile &ini)
{
    const QString text = ReadAccessWin(ini);
    return text.isEmpty() ? NoSuccessfulLoginText : text;
}

QString AccessTimeText(const QDateTime &when)
{
    // Both access times are written in this format, to the second.
    return when.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

void WriteAccessDoor(const QDateTime &when, kv::IniFile ini)
{
    ini.WriteString(Access, AccessDoor, AccessTimeText(when));
}

void WriteAccessWin(const QDateTime &when, kv::IniFile ini)
{
    ini.WriteString(Access, AccessWin, AccessTimeText(when));
}

// --- [Aktualizace], [PrintSettings], [Faktury], [Check] -------------------------------------------------------------------

bool ReadAktualizaceAktivni(const kv::IniFile &ini)
{
    return ini.ReadBool(Aktualizace, AktualizaceAktivni, DefaultAktualizaceAktivni);
}

void WriteAktualizaceAktivni(bool on, kv::IniFile ini)
{
    ini.WriteBool(Aktualizace, AktualizaceAktivni, on);
}

QString ReadPrintMode(const kv::IniFile &ini)
{
    return ini.ReadString(PrintSettings, PrintMode, DefaultPrintMode);
}

void WritePrintMode(const QString &mode, kv::IniFile ini)
{
    // As with LastDateKey, the single writers of print mode, due days and ZDP go through their key
    // builders.
    ini.WriteKeys({PrintModeKey(mode)});
}

kv::IniKey PrintModeKey(const QString &mode)
{
    return {PrintSettings, PrintMode, mode};
}

int ReadSplatnost(const kv::IniFile &ini)
{
    return ini.ReadInteger(Faktury, FakturySplatnost, DefaultSplatnost);
}

void WriteSplatnost(int days, kv::IniFile ini)
{
    ini.WriteKeys({SplatnostKey(days)});
}

kv::IniKey SplatnostKey(int days)
{
    return {Faktury, FakturySplatnost, QString::number(days)};
}

int ReadZDP(const kv::IniFile &ini)
{
    return ini.ReadInteger(Faktury, FakturyZDP, DefaultZDP);
}

void WriteZDP(int days, kv::IniFile ini)
{
    ini.WriteKeys({ZDPKey(days)});
}

kv::IniKey ZDPKey(int days)
{
    return {Faktury, FakturyZDP, QString::number(days)};
}

QDate ReadCheckCash(const kv::IniFile &ini)
{
    return ini.ReadDate(Check, CheckCash, QDate::currentDate());
}

// --- [Internet] -------------------------------------------------------------------------------------------------------------

namespace {

QString readHost(const kv::IniFile &ini, const QString &key, const QString &defaultHost)
{
    // Blanks around the host and every trailing '/' are removed, so " host/// " becomes "host"; a
    // value that ends up empty gives the default host.
    QString host = ini.ReadString(Internet, key).trimmed();
    while (host.endsWith(u'/'))
        host.chop(1);
    return host.isEmpty() ? defaultHost : host;
}

} // namespace

QString ReadCnbHost(const kv::IniFile &ini)
{
    // Both Internet hosts share readHost, each with its own key and default.
    return readHost(ini, InternetCNB, DefaultCnbHost);
}

QString ReadNbsHost(const kv::IniFile &ini)
{
    return readHost(ini, InternetNBS, DefaultNbsHost);
}
