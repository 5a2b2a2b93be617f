/*
 * Checks the rate-list functions without any window. It covers the two URL builders,
 * RatesFileLines splitting raw bytes into lines, and ParseCnbRates and ParseSkRates turning those
 * lines into a RatesGrid of titles and rows. It also covers the two list checks, which return an
 * empty string for an acceptable list and a reason otherwise, and the date label taken from a file
 * name. The second argument of RatesFileLines is true here only for the XML lists. Most tests are
 * tables of cases run under SCOPED_TRACE, so a failing case is reported by its name.
 */
#include "RatesSamples.h"

#include "ledger/rates/uRates.h"

#include <QDate>

#include <gtest/gtest.h>

namespace {

using Rows = std::vector<QStringList>;

TEST(RatesUrls, ThePathsOfBothBanks)
{
    const QDate day(2026, 12, 10);
    // The day goes into the query as dd.MM.yyyy.
    EXPECT_EQ(CnbRatesUrl(QStringLiteral("https://www.cnb.cz"), day),
              QStringLiteral("https://www.cnb.cz/cs/financni_trhy/devizovy_trh/kurzy_devizoveho_trhu/denni_kurz.txt?date=10.12.2026"));
    // The year appears whole in the folder name and as yyMMdd in the file name: 5 March 2026 gives
    // KLSL2026 and KL260305.
    EXPECT_EQ(NbsRatesUrl(QStringLiteral("https://www.nbs.sk"), QDate(2026, 3, 5)),
              QStringLiteral("https://www.nbs.sk/KL/KLSL2026/KL260305.XML"));
}

TEST(CnbRates, TheDailyListFillsTitlesAndOneRowPerCurrency)
{
    const RatesGrid grid = ParseCnbRates(RatesFileLines(rates_samples::cnbDaily(), false));
    // The first line, the list's date, ends up neither in the titles nor in the rows.
    EXPECT_EQ(grid.Titles, (QStringList{"země", "měna", "množství", "kód", "kurz"}));
    EXPECT_EQ(grid.Rows, (Rows{{"Austrálie", "dolar", "1", "AUD", "15,234"},
                               {"Čína", "žen-min-pi", "1", "CNY", "3,120"},
                               {"EMU", "euro", "1", "EUR", "24,305"},
                               {"Maďarsko", "forint", "100", "HUF", "6,123"}}));
    EXPECT_TRUE(grid.HasRates());
}

TEST(CnbRates, LinesAndFieldsAsTheListHoldsThem)
{
    struct Case {
        const char *name;
        QByteArray bytes;
        QStringList titles;
        Rows rows;
    };
    // Row cells are fitted to the titles. In "Island||100" the empty second field stops the row,
    // and the missing cells come back as empty strings up to the three titles. In "a||b" the
    // titles stop at "a", so each row is cut to one cell.
    const Case cases[] = {
        {"an empty field ends the line's cells", "d\na|b|c\nIsland||100\n", {"a", "b", "c"}, {{"Island", "", ""}}},
        {"cells past the titles are dropped", "d\na|b\n1|2|3|4\n", {"a", "b"}, {{"1", "2"}}},
        {"CR LF, a byte-order mark, no break at the end", "\xEF\xBB\xBF" "d\r\na|b\r\n1|2", {"a", "b"}, {{"1", "2"}}},
        {"a titles line without rates", "d\na|b\n", {"a", "b"}, {}},
        {"only the date", "10.12.2026 #239\n", {}, {}},
        {"an empty title ends the titles", "d\na||b\n1|2|3\n", {"a"}, {{"1"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const RatesGrid grid = ParseCnbRates(RatesFileLines(c.bytes, false));
        EXPECT_EQ(grid.Titles, c.titles);
        EXPECT_EQ(grid.Rows, c.rows);
        // HasRates is true exactly when at least one row was read.
        EXPECT_EQ(grid.HasRates(), !c.rows.empty());
    }
}

TEST(SkRates, EachDayIsAColumnAndTheFirstDaysCountriesTheRows)
{
    // The UTF-8 and the Windows-1250 samples must give the same text.
    const Rows expected{{"Česká republika", "25,123", "25,200"}, {"Maďarsko", "390,5", "391,0"}};
    for (const QByteArray &bytes : {rates_samples::nbsUtf8(), rates_samples::nbsWindows1250()}) {
        const RatesGrid grid = ParseSkRates(RatesFileLines(bytes, true));
        // The first title, above the country column, is empty. Each day's title is its day of the
        // month, with three leading spaces and a trailing point.
        EXPECT_EQ(grid.Titles, (QStringList{"", "   10.", "   09."}));
        EXPECT_EQ(grid.Rows, expected);
        // Parsing again gives the same grid: nothing is left over from the first time.
        EXPECT_EQ(ParseSkRates(RatesFileLines(bytes, true)).Rows, expected);
    }
}

TEST(SkRates, OddListsGiveWhatMatches)
{
    // A later day with a country the first day lacked: the extra row is not shown.
    const QStringList longer = {"<validFrom>2026-12-10</validFrom>", "<country>CZ</country>", "<value>1</value>",
                                "<validFrom>2026-12-09</validFrom>", "<country>CZ</country>", "<value>2</value>",
                                "<country>HU</country>", "<value>3</value>"};
    // Rows come only from the first day's countries. CZ takes 1 and 2, and HU, which only the
    // later day has, is dropped.
    RatesGrid grid = ParseSkRates(longer);
    EXPECT_EQ(grid.Titles, (QStringList{"", "   10.", "   09."}));
    EXPECT_EQ(grid.Rows, (Rows{{"CZ", "1", "2"}}));

    // Not a rate list at all: the empty grid of two columns and a row, without rates.
    grid = ParseSkRates({"<html>", "<body>nothing</body>", "</html>"});
    // When no day is found, the grid still has two empty titles and one empty row, but HasRates is
    // false.
    EXPECT_EQ(grid.Titles, (QStringList{"", ""}));
    EXPECT_EQ(grid.Rows, (Rows{{"", ""}}));
    EXPECT_FALSE(grid.HasRates());
}

TEST(RatesLists, TheBanksListsAreTakenAndWhatElseCameIsNot)
{
    EXPECT_EQ(CnbListProblem(RatesFileLines(rates_samples::cnbDaily(), false)), QString());
    EXPECT_EQ(SkListProblem(RatesFileLines(rates_samples::nbsUtf8(), true)), QString());
    EXPECT_EQ(SkListProblem(RatesFileLines(rates_samples::nbsWindows1250(), true)), QString());

    struct Case {
        const char *name;
        QByteArray bytes;
        QString problem; // empty: a list
    };
    const Case cnb[] = {
        {"titles without rates", "10.12.2026 #239\nzemě|měna|množství|kód|kurz\n", ""},
        {"a rate with a point, CR LF", "10.12.2026 #239\r\nkód|kurz\r\nEUR|24.305\r\n", ""},
        {"no date", "země|měna|množství|kód|kurz\nEMU|euro|1|EUR|24,305\n", "první řádek nezačíná datem lístku"},
        {"only the date", "10.12.2026 #239\n", "druhý řádek nemá záhlaví sloupců „kód“ a „kurz“"},
        {"other titles", "10.12.2026 #239\na|b|c\n1|2|3\n", "druhý řádek nemá záhlaví sloupců „kód“ a „kurz“"},
        {"a field too many", "10.12.2026\nkód|kurz\nEUR|24,3|x\n", "řádek 3 nemá tolik polí jako záhlaví (2)"},
        {"an empty line inside", "10.12.2026\nkód|kurz\n\nEUR|24,3\n", "řádek 3 nemá tolik polí jako záhlaví (2)"},
        {"a rate in words", "10.12.2026\nkód|kurz\nEUR|dvacet čtyři korun českých a třicet haléřů\n",
         "řádek 3: kurz „dvacet čtyři korun českých a t…“ není číslo"},
        {"an amount in words", "10.12.2026\nmnožství|kód|kurz\nsto|HUF|6,1\n", "řádek 3: množství „sto“ není číslo"},
    };
    for (const Case &c : cnb) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CnbListProblem(RatesFileLines(c.bytes, false)), c.problem);
    }
    // In the XML list a day without rates passes, but every rate needs a country before it and the
    // list needs a valid date.
    const Case sk[] = {
        {"a day without rates", "<l><validFrom>2026-12-10</validFrom></l>", ""},
        {"no date", "<l><country>CZ</country><value>25,1</value></l>", "chybí datum platnosti lístku"},
        {"a date that is none", "<l><validFrom>2026-13-10</validFrom></l>", "datum platnosti „2026-13-10“ není datum"},
        {"a rate in words", "<l><validFrom>2026-12-10</validFrom><country>CZ</country><value>hodně</value></l>", "kurz „hodně“ není číslo"},
        {"a rate without a country", "<l><validFrom>2026-12-10</validFrom><value>25,1</value></l>", "kurz „25,1“ nepatří k žádné zemi"},
    };
    for (const Case &c : sk) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SkListProblem(RatesFileLines(c.bytes, true)), c.problem);
    }
    // Not XML at all: the reader's own reason.
    EXPECT_TRUE(SkListProblem({"<html>", "<p>nic", "</html>"}).startsWith(QStringLiteral("není to XML ("))) ;
    EXPECT_TRUE(SkListProblem({"Kurzy|dnes"}).startsWith(QStringLiteral("není to XML (")));
}

TEST(SkRates, TheDateLabelComesFromTheFileName)
{
    // The date is read from the six digits after HISL in the file name, as yyMMdd and in any
    // folder: 261210 gives 10.12.2026 and 010203 gives 03.02.2001.
    EXPECT_EQ(SkRatesDateLabel(QStringLiteral("HISL261210.xml")), QStringLiteral("Ke dni: 10.12.2026"));
    EXPECT_EQ(SkRatesDateLabel(QStringLiteral("/home/u/kvora/internet/HISL010203.xml")), QStringLiteral("Ke dni: 03.02.2001"));
    // When the file name has no such digits, only the prefix is left, and a folder called HISL
    // does not count.
    EXPECT_EQ(SkRatesDateLabel(QStringLiteral("/home/u/HISL/kurzy.xml")), QStringLiteral("Ke dni: "));
}

} // namespace
