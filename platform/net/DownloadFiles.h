#pragma once
// The names of every file the programs' downloads write, relative to the program directory
// ('/' separators; resolve them with kv::programPath). Each name is built from a date or from a
// digest, never from an address or a server's answer, so no download can write a file the
// programs read for another purpose (the update packages "internet/updates.sql",
// "internet/updatesHalvik.sql" and their INI files, the cross-rate matrix "internet/kursy.txt").
#include <QDate>
#include <QString>

namespace kv {

// The folder under which the downloads are kept.
inline const QString DownloadFolder = QStringLiteral("internet");
// The folder of the feed files, one of its own below it.
inline const QString FeedFolder = QStringLiteral("internet/rss");

// The Czech National Bank's list of a day: "internet/" + dd.MM.yyyy + ".txt".
QString CnbRatesFileName(const QDate &day);
// The National Bank of Slovakia's list of a day: "internet/HISL" + yyMMdd + ".xml".
QString NbsRatesFileName(const QDate &day);
// A news feed's file: "internet/rss/" + the first 16 hexadecimal digits of the SHA-256 of the
// address + ".xml". The same address always gives the same file (it is replaced at every
// download); the address itself never becomes part of the name.
QString FeedFileName(const QString &url);

} // namespace kv
