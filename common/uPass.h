#pragma once
// The password of the database administrator account (SYSDBA) and the count of active
// dial-up connections.
//
// The password file (PasswordFile) lies in the network directory, [NET] Directory of the program
// INI file, and is named BaseName + "data.txt". It holds any bytes without '^', the marker '^',
// a length byte N and N bytes of a scrambled text (uCrypting); whatever follows is ignored.
// Neither program writes it; the settings windows move it when the network directory changes.
//
// The default administrator password is a setting: [NET] DBPassword of the program INI file,
// "plumvelta" when the key is missing. It is never written to a log or shown.
#include <QString>

#include <optional>

// What GetPassword works with. Each program fills its one context (PassContext()) at start.
struct PasswordContext {
    // Cleared: GetPassword returns the default administrator password and reads no file.
    bool UsePasswordFile = true;
    // The program INI file ("<ProgramDir>/kvora.ini").
    QString ProgramIniPath;
    // The file stem of the program's files ("Kvora").
    QString BaseName = QStringLiteral("Kvora");
};

PasswordContext &PassContext();

// The network directory while the INI file names none: the program folder, the folder of the
// INI file itself (where the installation, and the run commands, put the password file). A
// system folder would hold no password file, and a window that wrote it back would send the
// other program looking there too.
QString DefaultNetworkDirectory(const QString &iniPath);

// [NET] Directory of the INI file, or DefaultNetworkDirectory() when the key is missing.
QString NetworkDirectory(const QString &iniPath);

// The full name of the password file: "<network directory>/<BaseName>data.txt" (an existing
// file whose name differs only in letter case is taken as it is spelled on disk).
QString PasswordFile(const PasswordContext &context);

// The default administrator password: [NET] DBPassword of the INI file, "plumvelta" by default.
QString DefaultAdminPassword(const QString &iniPath);

// Reads the password out of a password file. A file that is missing or cannot be opened shows
// "Chyba inicializace programu. (GetPassword)" with the file's full name and gives nothing; a
// file without '^' gives an empty text and shows nothing; an empty file, or one that ends before
// the bytes its length byte announces, raises InOutError for the caller to report.
std::optional<QString> ReadPasswordFile(const QString &path);

// The administrator password: the default one while UsePasswordFile is cleared, otherwise the
// one in the password file (ReadPasswordFile). Nothing when the password file could not be
// opened: the message naming it has been shown, and the caller runs nothing that needs the
// password.
std::optional<QString> FindPassword(const PasswordContext &context);

// FindPassword, with an empty text when there is no password.
QString GetPassword();
QString GetPassword(const PasswordContext &context);

// The number of active dial-up (point-to-point) connections of the machine: network interfaces
// that are up and point-to-point (ppp links, VPN tunnels). -1 when they cannot be read.
int CountRasConnections();
// The same over a folder laid out like /sys/class/net (one folder per interface with its
// "flags" file).
int CountPointToPointLinks(const QString &netClassDir);
