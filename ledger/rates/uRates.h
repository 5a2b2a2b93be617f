#pragma once
// The exchange-rate lists of the two central banks: the addresses they are downloaded from, how
// a list file is read and how it becomes the rows of a grid. The files themselves are named by
// kv::CnbRatesFileName / kv::NbsRatesFileName (platform/net/DownloadFiles.h).
//
// Both parsers take the list as it stands and fill the grid with whatever matches; a file in
// another form gives an empty or odd grid, never an error. Each call starts from an empty grid,
// so parsing the same file twice gives the same grid. Whether a file is a list at all is told
// by CnbListProblem and SkListProblem: the windows take no file they refuse.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

// What a rates window shows: the title row and the rows below it, each with as many cells as
// there are titles.
struct RatesGrid {
    QStringList Titles;
    std::vector<QStringList> Rows;

    // Whether any row holds a text: false for a list without a single rate.
    bool HasRates() const;
};

// The Czech National Bank's daily list of a day at its server (host "https://www.cnb.cz"):
// "/cs/financni_trhy/devizovy_trh/kurzy_devizoveho_trhu/denni_kurz.txt?date=" + dd.MM.yyyy.
QString CnbRatesUrl(const QString &host, const QDate &day);
// The National Bank of Slovakia's list of a day: "/KL/KLSL" + yyyy + "/KL" + yyMMdd + ".XML".
QString NbsRatesUrl(const QString &host, const QDate &day);

// The text of a list file as its lines: UTF-8 (a byte-order mark dropped), or for an XML file
// the encoding its declaration names; lines end with LF or CR LF, and a line break at the end
// adds no empty line.
QStringList RatesFileLines(const QByteArray &bytes, bool xml);

// The Czech list: line 1 (the list's date) is skipped, line 2 gives the titles, every further
// line one row. Fields are separated by '|'; a line's cells end at its first empty field, and
// cells past the last title are dropped.
RatesGrid ParseCnbRates(const QStringList &lines);

// The Slovak list, read line by line: only lines with "<validFrom>", "<country>" or "<value>"
// count, one element per line. Each <validFrom> opens a column titled with its day
// ("   10."); the countries of the first block fill column 0, each <value> the cell of its
// country's row in the column of its block.
RatesGrid ParseSkRates(const QStringList &lines);

// Why the lines are not a Czech list, empty when they are one: line 1 begins with the list's
// date ("10.12.2026 #239"), line 2 holds the column titles, among them "kód" and "kurz", and
// every further line (an empty last line aside) has a field for each title, its "kurz" (and
// its "množství", when the list has one) a number. A list without a single rate is a list.
QString CnbListProblem(const QStringList &lines);

// Why the lines are not a Slovak list, empty when they are one: well-formed XML, with at least
// one <validFrom> that is a date ("2026-12-10"), and every <value> a number that follows a
// <country>.
QString SkListProblem(const QStringList &lines);

// The label of a Slovak file: "Ke dni: " and the date given by the six digits after "HISL" in
// the file's name ("HISL261210.xml": "Ke dni: 10.12.2026"); only "Ke dni: " for a name without
// them.
QString SkRatesDateLabel(const QString &fileName);
