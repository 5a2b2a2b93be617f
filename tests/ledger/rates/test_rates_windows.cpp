// The two rate windows against a bank server on 127.0.0.1: a download fills the grid exactly and
// keeps the day's file, every failure says "Transmission error ..." and leaves the earlier file
// and grid alone, a list from the history reads like a downloaded one, and reading again starts
// from an empty grid.
#include "RatesSamples.h"

#include "ledger/core/uLedgerIni.h"
#include "ledger/rates/frmKurzyCNB.h"
#include "ledger/rates/frmKurzySK.h"
#include "platform/net/DownloadFiles.h"
#include "platform/os/IniFile.h"
#include "platform/os/ProgramPaths.h"
#include "platform/ui/StringGrid.h"
#include "tests/support/Controls.h"
#include "tests/support/DialogScript.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/Processes.h"
#include "tests/support/SignalledClose.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <pthread.h>

namespace {

using Rows = std::vector<QStringList>;

// The failure routes are registered on this bare path, while the first test serves its good list
// at cnbQuery(), which adds the date query.
const QString CnbPath = QStringLiteral("/cs/financni_trhy/devizovy_trh/kurzy_devizoveho_trhu/denni_kurz.txt");

// Collects every column header of the grid in order, so it can be compared with a QStringList.
QStringList titles(const kv::StringGrid &grid)
{
    QStringList texts;
    for (int c = 0; c < grid.ColCount(); ++c)
        texts.append(grid.Header(c));
    return texts;
}

Rows rows(const kv::StringGrid &grid)
{
    Rows texts;
    for (int r = 0; r < grid.RowCount(); ++r)
        texts.push_back(grid.RowTexts(r));
    return texts;
}

// A missing or unreadable file reads as an empty array, so a comparison with the expected bytes
// fails instead of stopping the test.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Creates the parent folders first. An ASSERT_TRUE failure here returns only from this helper, not
// from the calling test.
void write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The texts of the message boxes shown, each with its caption when that is not the default.
QStringList messages(const kv::ScriptedDialogs &dialogs)
{
    QStringList texts;
    for (const kv::ShownDialog &d : dialogs.shown())
        if (d.type == kv::ShownDialog::Type::Message)
            texts.append(d.caption == QLatin1String("Error") ? QStringLiteral("Error: ") + d.text.section(u'\n', 0, 0) : d.text);
    return texts;
}

const QString Updated = QStringLiteral("Kurzy byly aktualizovány.");
const QString TransmissionError = QStringLiteral("Error: Transmission error ...");

class RatesWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The server must already be listening when the fixture starts.
        ASSERT_TRUE(server.running());
        saved = kv::programDir();
        // The program folder is pointed at the temporary directory, so the ini file, the day's
        // files and the download folder all land there, and TearDown restores the previous folder.
        kv::setProgramDir(dir.path());
        kv::IniFile ini(dir.filePath(QStringLiteral("kvora.ini")));
        // Both windows read their server address from this ini file, and the NBS address gets a
        // trailing slash.
        ini.WriteString(LedgerIniKeys::Internet, LedgerIniKeys::InternetCNB, server.url());
        ini.WriteString(LedgerIniKeys::Internet, LedgerIniKeys::InternetNBS, server.url() + u'/');
        // A 1.5 s total limit makes the 4 s slow route fail quickly, and the tests that need
        // longer raise it.
        cnb.DownloadLimits.TotalTimeoutMs = 1500;
        sk.DownloadLimits.TotalTimeoutMs = 1500;
        // The windows are shown so that the isVisible checks on their children mean something.
        cnb.show();
        sk.show();
    }
    void TearDown() override { kv::setProgramDir(saved); }

    // The file names depend on today's date, so they are worked out at each call.
    QString cnbFile() const { return dir.filePath(kv::CnbRatesFileName(QDate::currentDate())); }
    QString skFile() const { return dir.filePath(kv::NbsRatesFileName(QDate::currentDate())); }
    QString cnbQuery() const { return CnbPath + QStringLiteral("?date=") + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")); }
    QString skPath() const
    {
        const QDate d = QDate::currentDate();
        // For 10 December 2026 this gives /KL/KLSL2026/KL261210.XML.
        return QStringLiteral("/KL/KLSL") + d.toString(QStringLiteral("yyyy")) + QStringLiteral("/KL")
            + d.toString(QStringLiteral("yyMMdd")) + QStringLiteral(".XML");
    }

    // Members are built in declaration order and destroyed in reverse, so the windows go before
    // the temporary directory and the server.
    kvtest::HttpTestServer server;
    QTemporaryDir dir;
    QString saved;
    T_frmKurzyCNB cnb;
    T_frmKurzySK sk;
};

// The grid expected from cnbDaily(), the same one the parse test expects.
const QStringList CnbTitles = {"země", "měna", "množství", "kód", "kurz"};
const Rows CnbRows = {{"Austrálie", "dolar", "1", "AUD", "15,234"},
                      {"Čína", "žen-min-pi", "1", "CNY", "3,120"},
                      {"EMU", "euro", "1", "EUR", "24,305"},
                      {"Maďarsko", "forint", "100", "HUF", "6,123"}};

TEST_F(RatesWindows, CnbDownloadFillsTheGridAndKeepsTheDaysFile)
{
    EXPECT_EQ(cnb.windowTitle(), QStringLiteral("Kurzy České národní banky"));
    // The export button stays hidden even while the CNB window is shown.
    EXPECT_FALSE(kvtest::child<QPushButton>(&cnb, "btnExport")->isVisible());
    server.serve(cnbQuery(), rates_samples::cnbDaily());

    kvtest::DialogScript dialogs;
    kvtest::child<QPushButton>(&cnb, "btnLoad")->click();

    EXPECT_EQ(messages(dialogs), QStringList{Updated});
    // Exactly one request is made, with today's date in the query.
    EXPECT_EQ(server.requests(), QStringList{cnbQuery()});
    EXPECT_EQ(titles(*kvtest::child<kv::StringGrid>(&cnb, "stgData")), CnbTitles);
    EXPECT_EQ(rows(*kvtest::child<kv::StringGrid>(&cnb, "stgData")), CnbRows);
    EXPECT_EQ(readAll(cnbFile()), rates_samples::cnbDaily());
    // The text box shows the raw list, starting with its date line.
    EXPECT_TRUE(kvtest::child<QPlainTextEdit>(&cnb, "memKurzy")->toPlainText().startsWith(QStringLiteral("10.12.2026 #239\nzemě|")));
}

TEST_F(RatesWindows, EveryFailedCnbDownloadSaysSoAndKeepsTheEarlierFileAndGrid)
{
    // The morning's list is on disk and shown.
    const QByteArray morning = "09.12.2026 #238\nzemě|kód|kurz\nEMU|EUR|24,100\n";
    write(cnbFile(), morning);
    // The grid is filled from the morning file, so each failure can be seen to leave it unchanged.
    ASSERT_TRUE(cnb.LoadRatesFile(cnbFile()));

    kvtest::HttpTestServer::Route slow;
    slow.body = rates_samples::cnbDaily();
    // 4 s is longer than the 1.5 s total limit set in SetUp.
    slow.delaySeconds = 4;
    struct Case {
        const char *name;
        std::function<void()> serve;
    };
    const Case cases[] = {
        {"not found", [&] { server.serve(CnbPath, "<html>404</html>", 404); }},
        {"server error", [&] { server.serve(CnbPath, "<html>500</html>", 500); }},
        {"empty body", [&] { server.serve(CnbPath, QByteArray()); }},
        {"too slow", [&] { server.route(CnbPath, slow); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case sets its own answer for CnbPath before the click.
        c.serve();
        kvtest::DialogScript dialogs;
        cnb.btnLoadClick();
        EXPECT_EQ(messages(dialogs), QStringList{TransmissionError});
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_EQ(dialogs.shown()[0].kind, kv::MsgKind::Error);
        EXPECT_EQ(readAll(cnbFile()), morning);
        EXPECT_EQ(rows(*kvtest::child<kv::StringGrid>(&cnb, "stgData")), (Rows{{"EMU", "EUR", "24,100"}}));
        // The number of files in the download folder, hidden ones included, must stay at one after
        // every failure.
        EXPECT_EQ(QDir(dir.filePath(kv::DownloadFolder)).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }

    // A list that moved: the redirect is followed and the list arrives.
    server.serve(QStringLiteral("/novy/denni_kurz.txt"), rates_samples::cnbDaily());
    // A 301 redirect to another path on the same server must be followed, not reported.
    server.redirect(CnbPath, QStringLiteral("/novy/denni_kurz.txt"), 301);
    kvtest::DialogScript dialogs;
    cnb.btnLoadClick();
    EXPECT_EQ(messages(dialogs), QStringList{Updated});
    EXPECT_EQ(rows(*kvtest::child<kv::StringGrid>(&cnb, "stgData")), CnbRows);
    EXPECT_EQ(readAll(cnbFile()), rates_samples::cnbDaily());
}

TEST_F(RatesWindows, StornoStopsTheDownloadAndKeepsTheEarlierFile)
{
    const QByteArray morning = "09.12.2026 #238\nzemě|kód|kurz\nEMU|EUR|24,100\n";
    write(cnbFile(), morning);
    kvtest::HttpTestServer::Route trickle;
    trickle.body = rates_samples::cnbDaily().repeated(4000); // about 600 kB, 4 kB every 50 ms
    trickle.trickleSeconds = 0.05;
    server.route(CnbPath, trickle);
    // The long limit makes sure that only Storno, never the time limit, ends the transfer.
    cnb.DownloadLimits.TotalTimeoutMs = 60000;

    // The progress window appears after half a second; its Storno is pressed once it is there.
    QTimer storno;
    // The timer can fire only while btnLoadClick processes events during the download, and polling
    // every 50 ms catches the progress dialog soon after it appears.
    storno.setInterval(50);
    QObject::connect(&storno, &QTimer::timeout, [&] {
        for (QProgressDialog *p : cnb.findChildren<QProgressDialog *>())
            if (p->isVisible())
                p->cancel();
    });
    storno.start();
    kvtest::DialogScript dialogs;
    cnb.btnLoadClick();
    // The timer is stopped so it cannot cancel anything after the download.
    storno.stop();

    EXPECT_TRUE(messages(dialogs).isEmpty()); // the user stopped it: nothing to report
    EXPECT_EQ(readAll(cnbFile()), morning);
    EXPECT_EQ(QDir(dir.filePath(kv::DownloadFolder)).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// A log-out while the bank's server keeps the program waiting: the transfer is cancelled at once
// (not at the end of its time limit), nothing is said, the earlier file stays, and the program's
// close runs when the download has ended.
TEST_F(RatesWindows, ASignalCancelsTheDownloadAtOnceAndTheCloseFollowsIt)
{
    const QByteArray morning = "09.12.2026 #238\nzemě|kód|kurz\nEMU|EUR|24,100\n";
    write(cnbFile(), morning);
    kvtest::HttpTestServer::Route flaky;
    flaky.body = rates_samples::cnbDaily();
    flaky.delaySeconds = 60; // answers only after a minute
    server.route(CnbPath, flaky);
    // The 120 s limit is longer than the 60 s delay, so only the signal can end the download
    // early.
    cnb.DownloadLimits.TotalTimeoutMs = 120000;

    kvtest::SignalledClose signal;
    // active() must be true before SIGTERM is sent, because an unhandled SIGTERM ends the test
    // process.
    ASSERT_TRUE(signal.active());
    // The signal once the server has the request and keeps the program waiting.
    QTimer asked;
    asked.setInterval(20);
    QObject::connect(&asked, &QTimer::timeout, [&] {
        if (!server.requests().isEmpty()) {
            asked.stop();
            // The signal is sent to this thread, the one running the event loop inside
            // btnLoadClick.
            pthread_kill(pthread_self(), SIGTERM);
        }
    });
    asked.start();
    kvtest::DialogScript dialogs;
    QElapsedTimer clock;
    clock.start();
    cnb.btnLoadClick();
    asked.stop();
    ASSERT_FALSE(server.requests().isEmpty());
    // Finishing in less than the server's delay shows that the transfer was cancelled rather than
    // waited out.
    EXPECT_LT(clock.elapsed(), qint64(flaky.delaySeconds * 1000)) << "the download waited for the server";

    EXPECT_TRUE(messages(dialogs).isEmpty()) << messages(dialogs).join(u'|').toStdString();
    EXPECT_EQ(readAll(cnbFile()), morning);
    EXPECT_TRUE(kvtest::waitUntil([&] { return signal.closed(); }));
    EXPECT_TRUE(signal.closedAfterLongWork());
}

TEST_F(RatesWindows, CnbHistoryReadsLikeADownloadAndEveryReadStartsEmpty)
{
    const QString older = dir.filePath(QStringLiteral("internet/01.12.2026.txt"));
    write(older, rates_samples::cnbDaily());
    const QString shorter = dir.filePath(QStringLiteral("internet/02.12.2026.txt"));
    write(shorter, "02.12.2026 #232\nkód|kurz\nEUR|24,000\n");

    kvtest::DialogScript dialogs;
    auto choose = [&](const QString &file) {
        // The script answers the next QFileDialog: it checks the dialog's name and that it opens
        // in the internet folder, then selects the file and accepts.
        dialogs.modal<QFileDialog>([&, file](QFileDialog &d) {
            EXPECT_EQ(d.objectName(), QStringLiteral("OpenDialog1"));
            // Canonical paths compare equal even when the temporary folder is reached through a
            // symbolic link.
            EXPECT_EQ(QDir(d.directory()).canonicalPath(), QDir(dir.filePath(QStringLiteral("internet"))).canonicalPath());
            d.selectFile(file);
            static_cast<QDialog &>(d).accept();
        });
    };
    choose(older);
    cnb.btnHistoryClick();
    EXPECT_EQ(titles(*kvtest::child<kv::StringGrid>(&cnb, "stgData")), CnbTitles);
    EXPECT_EQ(rows(*kvtest::child<kv::StringGrid>(&cnb, "stgData")), CnbRows);

    // The shorter file has two columns, so the grid must shrink and nothing from the five-column
    // read may remain.
    choose(shorter);
    cnb.btnHistoryClick();
    EXPECT_EQ(titles(*kvtest::child<kv::StringGrid>(&cnb, "stgData")), (QStringList{"kód", "kurz"}));
    EXPECT_EQ(rows(*kvtest::child<kv::StringGrid>(&cnb, "stgData")), (Rows{{"EUR", "24,000"}}));
    EXPECT_TRUE(messages(dialogs).isEmpty());

    // A file that is no rate list is said so and the grid keeps the list shown.
    const QString notes = dir.filePath(QStringLiteral("internet/poznamky.txt"));
    write(notes, "Nakoupit eura\nzítra|pozítří\n");
    choose(notes);
    cnb.btnHistoryClick();
    EXPECT_EQ(messages(dialogs), QStringList{QStringLiteral("Soubor %1 není kurzovní lístek: první řádek nezačíná datem lístku.")
                                                 .arg(QDir::toNativeSeparators(notes))});
    EXPECT_EQ(rows(*kvtest::child<kv::StringGrid>(&cnb, "stgData")), (Rows{{"EUR", "24,000"}}));
}

// What a server may send with a 200 answer that is no list of its bank.
std::vector<std::pair<const char *, QByteArray>> garbageBodies(bool xml)
{
    QByteArray noise;
    // A fixed seed gives the same 3000 bytes on every run. Each step advances a 32-bit linear
    // congruential state, which wraps modulo 2^32, and keeps its top byte.
    quint32 seed = 54;
    for (int i = 0; i < 3000; ++i) {
        seed = seed * 1664525u + 1013904223u;
        noise.append(char(seed >> 24));
    }
    std::vector<std::pair<const char *, QByteArray>> bodies = {
        {"random bytes", noise},
        {"a web page", "<!DOCTYPE html>\n<html><body><p>Služba je dočasně nedostupná|zkuste to později</p></body></html>\n"},
    };
    // XML bodies are served to the NBS window and text bodies to the CNB window, and each side
    // gets cases that its own list check rejects.
    if (xml) {
        bodies.push_back({"a rate that is no number",
                          "<?xml version=\"1.0\"?>\n<l>\n<validFrom>2026-12-10</validFrom>\n<country>CZ</country>\n<value>N/A</value>\n</l>\n"});
        bodies.push_back({"XML cut short", rates_samples::nbsUtf8().left(300)});
    } else {
        bodies.push_back({"a rate that is no number", "10.12.2026 #239\nzemě|měna|množství|kód|kurz\nEMU|euro|1|EUR|N/A\n"});
        bodies.push_back({"a line cut short", "10.12.2026 #239\nzemě|měna|množství|kód|kurz\nEMU|euro|1\n"});
    }
    return bodies;
}

TEST_F(RatesWindows, AGarbageListIsATransmissionErrorAndTheDaysGoodFileStays)
{
    // The day's good lists are on disk and shown.
    write(cnbFile(), rates_samples::cnbDaily());
    write(skFile(), rates_samples::nbsUtf8());
    ASSERT_TRUE(cnb.LoadRatesFile(cnbFile()));
    ASSERT_TRUE(sk.ParseSkRatesFile(skFile()));
    const Rows skRows{{"Česká republika", "25,123", "25,200"}, {"Maďarsko", "390,5", "391,0"}};
    for (const bool xml : {false, true}) {
        // Each body goes to one window only, yet after every case the files and grids of both
        // windows are checked.
        for (const auto &[name, body] : garbageBodies(xml)) {
            SCOPED_TRACE(std::string(xml ? "NBS: " : "ČNB: ") + name);
            server.serve(xml ? skPath() : CnbPath, body);
            kvtest::DialogScript dialogs;
            xml ? sk.btnLoadClick() : cnb.btnLoadClick();
            EXPECT_EQ(messages(dialogs), QStringList{TransmissionError});
            ASSERT_EQ(dialogs.shown().size(), 1);
            EXPECT_TRUE(dialogs.shown()[0].text.contains(QStringLiteral("Server neposlal kurzovní lístek: "))) << dialogs.shown()[0].text.toStdString();
            EXPECT_EQ(readAll(cnbFile()), rates_samples::cnbDaily());
            EXPECT_EQ(readAll(skFile()), rates_samples::nbsUtf8());
            EXPECT_EQ(rows(*kvtest::child<kv::StringGrid>(&cnb, "stgData")), CnbRows);
            EXPECT_EQ(rows(*kvtest::child<kv::StringGrid>(&sk, "stgData")), skRows);
            // The file count in the download folder stays at two through all cases.
            EXPECT_EQ(QDir(dir.filePath(kv::DownloadFolder)).entryList(QDir::Files | QDir::Hidden).size(), 2);
        }
    }
}

TEST_F(RatesWindows, ACnbListWithoutRatesAsksToTryLater)
{
    // A list with titles but no rates gets its own message asking to try later, not a transmission
    // error.
    server.serve(CnbPath, "10.12.2026 #239\nzemě|měna|množství|kód|kurz\n");
    kvtest::DialogScript dialogs;
    cnb.btnLoadClick();
    EXPECT_EQ(messages(dialogs),
              QStringList{QStringLiteral("Byl k dispozici pouze prázdný kurzovní lístek. Zkuste operaci opakovat později.")});
}

TEST_F(RatesWindows, NbsDownloadFillsOneColumnPerDay)
{
    EXPECT_EQ(sk.windowTitle(), QStringLiteral("Kurzy Národní banky Slovenska"));
    EXPECT_EQ(kvtest::child<QPushButton>(&sk, "btnHistory")->text(), QStringLiteral("Dostupná historie"));
    server.serve(skPath(), rates_samples::nbsUtf8());

    kvtest::DialogScript dialogs;
    sk.btnLoadClick();

    EXPECT_EQ(messages(dialogs), QStringList{Updated});
    EXPECT_EQ(server.requests(), QStringList{skPath()});
    EXPECT_EQ(readAll(skFile()), rates_samples::nbsUtf8());
    // A download is labelled with today's date, unlike a history file whose name has no date
    // digits.
    EXPECT_EQ(kvtest::child<QLabel>(&sk, "lblDate")->text(), QStringLiteral("Ke dni: ") + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    const Rows expected{{"Česká republika", "25,123", "25,200"}, {"Maďarsko", "390,5", "391,0"}};
    EXPECT_EQ(titles(*kvtest::child<kv::StringGrid>(&sk, "stgData")), (QStringList{"", "   10.", "   09."}));
    EXPECT_EQ(rows(*kvtest::child<kv::StringGrid>(&sk, "stgData")), expected);

    // Failing now keeps both the file and the grid.
    server.serve(skPath(), "gone", 404);
    // clearShown drops the first download's message, so only the failure's boxes are compared.
    dialogs.clearShown();
    sk.btnLoadClick();
    EXPECT_EQ(messages(dialogs), QStringList{TransmissionError});
    EXPECT_EQ(readAll(skFile()), rates_samples::nbsUtf8());
    EXPECT_EQ(rows(*kvtest::child<kv::StringGrid>(&sk, "stgData")), expected);
}

TEST_F(RatesWindows, NbsHistoryParsesAFileOfAnyNameTheSameEachTime)
{
    const QString file = dir.filePath(QStringLiteral("internet/kurzy-sk.xml"));
    write(file, rates_samples::nbsWindows1250());
    kvtest::DialogScript dialogs;
    // Each round scripts its own file dialog, because every btnHistoryClick opens a new one.
    for (int i = 0; i < 2; ++i) {
        dialogs.modal<QFileDialog>([&](QFileDialog &d) {
            d.selectFile(file);
            static_cast<QDialog &>(d).accept();
        });
        sk.btnHistoryClick();
        // The name kurzy-sk.xml has no HISL date digits, so the label is only its prefix.
        EXPECT_EQ(kvtest::child<QLabel>(&sk, "lblDate")->text(), QStringLiteral("Ke dni: "));
        EXPECT_EQ(titles(*kvtest::child<kv::StringGrid>(&sk, "stgData")), (QStringList{"", "   10.", "   09."}));
        EXPECT_EQ(rows(*kvtest::child<kv::StringGrid>(&sk, "stgData")), (Rows{{"Česká republika", "25,123", "25,200"}, {"Maďarsko", "390,5", "391,0"}}));
    }
}

} // namespace
