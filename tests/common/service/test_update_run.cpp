// The cumulative update run on a real database and program folder.
#include "common/service/uUpdateRun.h"

#include "common/uGlot.h"

#include "platform/db/Database.h"
#include "platform/os/Formats.h"
#include "platform/os/TerminationSignals.h"
#include "platform/os/Win1250.h"
#include "tests/support/DialogScript.h"
#include "tests/support/Fixtures.h"
#include "UpdateTestSupport.h"

#include <QDate>

#include <gtest/gtest.h>

namespace {

// Three blocks: one recorded already, one with DDL, a procedure body with ":var" (after a
// comment, so only a statement sent as it stands keeps it) and a lower-case "commit" inside a
// word, one whose second statement fails; lines outside the blocks.
const QString Script = QStringLiteral(
    "Úvodní řádek se nikdy neprovede\r\n"
    "***** 00000001 Již provedená aktualizace\r\n"
    "create table t_nikdy (x integer)\r\n"
    "COMMIT\r\n"
    "%%%%%\r\n"
    "***** 00000002 Tabulka, procedura a řádek s apostrofem '\r\n"
    "create table t_upd (upd_x integer, upd_txt varchar(40))\r\n"
    "COMMIT\r\n"
    "/* verze 2 */\r\n"
    "create procedure sp_upd (a integer) returns (r varchar(40)) as\r\n"
    "declare variable v integer;\r\n"
    "begin\r\n"
    "  v = :a * 2;\r\n"
    "  r = 'recommit ' || :v;\r\n"
    "  suspend;\r\n"
    "end\r\n"
    "COMMIT\r\n"
    "insert into t_upd values (1, 'Žluťoučký kůň')\r\n"
    "COMMIT\r\n"
    "%%%%%\r\n"
    "***** 00000003 Chybný příkaz\r\n"
    "update t_upd set upd_txt = 'před chybou' where upd_x = 1\r\n"
    "COMMIT\r\n"
    "insert into t_neexistuje values (1)\r\n"
    "COMMIT\r\n"
    "insert into t_upd values (3, 'po chybě')\r\n"
    "COMMIT\r\n"
    "%%%%%\r\n"
    "drop table t_upd\r\n");

// Collects every logged line and every progress pair in the order they arrive, so a test can
// compare the whole log at once and check the last progress report.
struct CapturedOutput : UpdateOutput {
    void Log(const QString &line) override { lines.append(line); }
    void Progress(int script, int block) override { progress.append({script, block}); }
    QStringList lines;
    QList<std::pair<int, int>> progress;
};

// Each test starts from a fresh program folder. Its database history s_updates already holds block
// 00000001, so runs of Script skip that block. Its kvora.ini starts as KvoraIni, so tests can show
// the file untouched or compare it byte for byte.
class UpdateRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The connection comes first because SetUp's history row and every later query go through
        // it.
        database = kvtest::connect(folder.databasePath());
        // The date is a fixed literal so history() can match this row exactly. Rows that a run
        // records carry today() instead.
        kvtest::exec(*database, QStringLiteral("insert into s_updates (upd_cis, upd_pop, upd_dat) "
                                               "values ('00000001', 'Již provedená aktualizace', '01.12.2026')"));
        // Written as raw bytes rather than text, so readFile comparisons later see exactly these
        // bytes.
        folder.writeFile(QStringLiteral("kvora.ini"), KvoraIni);
    }

    // The tests show the ledger run reading updates.sql and recording in s_updates. The front-end
    // run reads updatesHalvik.sql and records in dn_updates.
    UpdateSettings ledger() const { return updatetest::ledgerSettings(folder.dir(), *database); }
    UpdateSettings frontend() const { return updatetest::frontendSettings(folder.dir(), *database); }

    // Joins number, description and date with '|' and orders by number, giving rows such as
    // "00000001|Již provedená aktualizace|01.12.2026". The table argument lets the front-end test
    // read dn_updates.
    QStringList history(const QString &table = QStringLiteral("s_updates")) const
    {
        return kvtest::column(*database, QStringLiteral("select upd_cis || '|' || upd_pop || '|' || upd_dat from %1 order by upd_cis").arg(table));
    }

    // Joins upd_x and upd_txt with a blank, so the row inserted by block 00000002 then updated by
    // block 00000003 reads "1 před chybou".
    QStringList rows() const
    {
        return kvtest::column(*database, QStringLiteral("select upd_x || ' ' || upd_txt from t_upd order by upd_x"));
    }

    // Uses the program's own short date format, so it matches the date text a run writes for a
    // newly recorded block.
    static QString today() { return QDate::currentDate().toString(kv::formats().shortDateFormat); }

    // Kept as bytes, not text, so the comparison with the file on disk involves no encoding step.
    static inline const QByteArray KvoraIni = "[MainSettings]\r\nActual Year=2026\r\n\r\n[Aktualizace]\r\nAktivn\xED=1\r\n";

    // Declared before database: members are destroyed in reverse order, so the connection goes
    // before the folder.
    kvtest::ProgramFolder folder;
    std::unique_ptr<db::Database> database;
};

// With block 00000001 already recorded, the first run skips it. It applies and records block
// 00000002. It stops block 00000003 at its failing statement without recording it. After the
// missing table is created, the second run applies block 00000003 whole.
TEST_F(UpdateRunTest, LedgerAppliesNewBlocksOnceAndRecordsOnlyTheWholeOnes)
{
    // The package folder is found whatever its letter case.
    folder.writeFile(QStringLiteral("INTERNET/updates.sql"), kv::toWin1250(Script));
    // The restart dialog is expected as the last dialog of every run below, including one where a
    // block failed.
    const QString restart = updatetest::LedgerRestart;
    // Block 00000003 splits at each COMMIT into the update, the failing insert, the second insert
    // and an empty text. The empty text is not counted, so the failing insert is statement 2 of 3.
    const QString failedAt = QStringLiteral("Aktualizace č. 00000003 se nezdařila v příkazu 2 z 3:");
    {
        // Each run gets its own DialogScript in its own scope, so shown() holds only that run's
        // dialogs.
        kvtest::DialogScript dialogs;
        CapturedOutput out;
        RunUpdate(ledger(), out);
        // Only the recorded block gets " --- již byla provedena.". The failure's first line also
        // goes to the log, and the INI line appears because no updates.ini exists.
        EXPECT_EQ(out.lines, (QStringList{
                                 "***** 00000001 Již provedená aktualizace",
                                 " --- již byla provedena.",
                                 "***** 00000002 Tabulka, procedura a řádek s apostrofem '",
                                 "***** 00000003 Chybný příkaz",
                                 failedAt,
                                 "Soubor INI nemá žádné aktualizace.",
                             }));
        // Which block and statement failed, the statement, then the database's own message;
        // then the restart. No message for the empty text after a block's last COMMIT.
        ASSERT_EQ(dialogs.shown().size(), 2);
        EXPECT_EQ(dialogs.shown()[0].kind, kv::MsgKind::Error);
        const QString failure = dialogs.shown()[0].text;
        // The message is laid out as the failing position, then the statement as it stands, then a
        // blank line, then the server's text.
        EXPECT_TRUE(failure.startsWith(failedAt + QStringLiteral("\ninsert into t_neexistuje values (1)\n\n"))) << failure.toStdString();
        // Only a part of the server's message is checked, because its wording comes from the
        // database. The table name appears there in upper case.
        EXPECT_TRUE(failure.contains(QStringLiteral("T_NEEXISTUJE"))) << failure.toStdString();
        EXPECT_TRUE(failure.endsWith(QStringLiteral("Aktualizace nebyla zapsána jako provedená a její další příkazy se neprovedly.\n"
                                                    "Po odstranění příčiny ji spusťte znovu.")))
            << failure.toStdString();
        EXPECT_EQ(dialogs.shown()[1].text, restart);
        // Progress ends at (100, 100) even though a block failed.
        EXPECT_EQ(out.progress.back(), std::make_pair(100, 100));
    }
    // The failed block's statement before the failure stays, the one after it never ran, and
    // the block is not recorded.
    EXPECT_EQ(rows(), (QStringList{"1 před chybou"}));
    // v = 5 * 2 = 10, so "recommit 10" shows two things: the body kept ":a" and ":v" after the
    // leading comment, and the lower-case "commit" inside "recommit" did not split it.
    EXPECT_EQ(kvtest::scalar(*database, QStringLiteral("select r from sp_upd(5)")), QStringLiteral("recommit 10"));
    // T_NIKDY belongs only to the already recorded block, so its absence shows that block never
    // ran.
    EXPECT_EQ(kvtest::scalar(*database, QStringLiteral("select count(*) from rdb$relations where rdb$relation_name = 'T_NIKDY'")), "0");
    // The apostrophe in the description is stored as it stands, next to the date of today's run.
    EXPECT_EQ(history(), (QStringList{"00000001|Již provedená aktualizace|01.12.2026",
                                      "00000002|Tabulka, procedura a řádek s apostrofem '|" + today()}));
    // Committed with retaining: another attachment sees the work.
    auto other = kvtest::connect(folder.databasePath());
    // Two rows seen through a separate attachment means the history record was committed, not
    // merely pending in this connection.
    EXPECT_EQ(kvtest::scalar(*other, QStringLiteral("select count(*) from s_updates")), "2");

    // Once the cause is mended, the next showing applies the failed block whole and nothing else.
    kvtest::exec(*database, QStringLiteral("create table t_neexistuje (x integer)"));
    kvtest::DialogScript dialogs;
    CapturedOutput out;
    // Block 00000002 is now reported as done, and block 00000003 runs from its first statement.
    RunUpdate(ledger(), out);
    EXPECT_EQ(out.lines, (QStringList{
                             "***** 00000001 Již provedená aktualizace", " --- již byla provedena.",
                             "***** 00000002 Tabulka, procedura a řádek s apostrofem '", " --- již byla provedena.",
                             "***** 00000003 Chybný příkaz",
                             "Soubor INI nemá žádné aktualizace.",
                         }));
    EXPECT_EQ(dialogs.texts(), QStringList{restart});
    // Rerunning the update gives the same text, and the insert that never ran before adds row 3.
    EXPECT_EQ(rows(), (QStringList{"1 před chybou", "3 po chybě"}));
    // One row: the insert into the newly created table ran only in this second run.
    EXPECT_EQ(kvtest::scalar(*database, QStringLiteral("select count(*) from t_neexistuje")), "1");
    // 00000001, 00000002 and now 00000003.
    EXPECT_EQ(history().size(), 3);
}

// The front-end run writes its failure into the log with "!!!!!" lines instead of an error dialog,
// and records only in dn_updates. The block 00000009 in updates.sql never appears in its log.
TEST_F(UpdateRunTest, FrontendLogsFailuresAndKeepsItsOwnHistory)
{
    // Block 00000001 is seeded in the front-end history too, so the front-end run skips it just as
    // the ledger does.
    kvtest::exec(*database, QStringLiteral("insert into dn_updates (upd_cis, upd_pop, upd_dat) "
                                           "values ('00000001', 'Již provedená aktualizace', '01.12.2026')"));
    // This script belongs to the ledger; the expected log below has no 00000009 header, so the
    // front-end run does not read it.
    folder.writeFile(QStringLiteral("internet/updates.sql"), "***** 00000009 Patří ledgeru\r\n%%%%%\r\n");
    folder.writeFile(QStringLiteral("internet/updatesHalvik.sql"), kv::toWin1250(Script));
    kvtest::DialogScript dialogs;
    CapturedOutput out;
    // The shared vocabulary is saved and given one known answer, then restored after the run so
    // other tests see it as before.
    const QHash<QString, QString> kept = GlotContext().Answers;
    GlotContext().Answers = {{QStringLiteral("Uložit"), QStringLiteral("Save")}};
    RunUpdate(frontend(), out);
    // The scripts may have written the vocabulary: the translations kept are forgotten.
    EXPECT_TRUE(GlotContext().Answers.isEmpty());
    GlotContext().Answers = kept;
    // Twelve lines: the seven checked next, the server message, two explanation lines, an empty
    // line and the INI line.
    ASSERT_EQ(out.lines.size(), 12) << out.lines.join(u'\n').toStdString();
    EXPECT_EQ(out.lines.mid(0, 7), (QStringList{
                                       "***** 00000001 Již provedená aktualizace",
                                       " --- již byla provedena.",
                                       "***** 00000002 Tabulka, procedura a řádek s apostrofem '",
                                       "***** 00000003 Chybný příkaz",
                                       "!!!!! Chyba v aktualizaci  č.00000003",
                                       "!!!!! Aktualizace č. 00000003 se nezdařila v příkazu 2 z 3:",
                                       "insert into t_neexistuje values (1)",
                                   }));
    // The database's message, that the block is not recorded and is to be run again, an empty line.
    EXPECT_TRUE(out.lines[7].contains(QStringLiteral("T_NEEXISTUJE"))) << out.lines[7].toStdString();
    EXPECT_EQ(out.lines.mid(8), (QStringList{"Aktualizace nebyla zapsána jako provedená a její další příkazy se neprovedly.",
                                             "Po odstranění příčiny ji spusťte znovu.", "", "Soubor INI nemá žádné aktualizace."}));
    // The only dialog is the front-end restart message; the failure produced none.
    EXPECT_EQ(dialogs.texts(), QStringList{frontend().RestartMessage});
    EXPECT_FALSE(database->DefaultTransaction()->Active()); // a plain commit after every statement

    EXPECT_EQ(rows(), (QStringList{"1 před chybou"}));
    EXPECT_EQ(history(QStringLiteral("dn_updates")).size(), 2);
    // The ledger history keeps only its seeded row, so the front-end run wrote nothing there.
    EXPECT_EQ(history(), QStringList{"00000001|Již provedená aktualizace|01.12.2026"});
}

// Block 1 holds inserts 11–13 and block 2 holds 21–23. The stop is requested from a progress
// report, and the run must end with exactly 11, 12, 13 and 21 committed and only block 00000001
// recorded.
TEST_F(UpdateRunTest, ASignalEndsTheRunBetweenStatementsAndNothingMoreIsSaid)
{
    // Two blocks of three inserts each and an INI file; the signal comes while the second
    // statement of the second block is about to run.
    QString script;
    for (int block = 1; block <= 2; ++block) {
        // For block 1 this gives "***** 00000001 Blok 1".
        script += QStringLiteral("***** 0000000%1 Blok %1\r\n").arg(block);
        for (int row = 1; row <= 3; ++row)
            script += QStringLiteral("insert into t_sig values (%1)\r\nCOMMIT\r\n").arg(block * 10 + row);
        script += QStringLiteral("%%%%%\r\n");
    }
    kvtest::exec(*database, QStringLiteral("create table t_sig (x integer)"));
    // Both kinds of run get a script and an INI file. The check at the end of the loop shows the
    // stop also skips the INI step.
    for (const char *name : {"internet/updates", "internet/updatesHalvik"}) {
        folder.writeFile(QLatin1String(name) + QStringLiteral(".sql"), script.toLatin1());
        folder.writeFile(QLatin1String(name) + QStringLiteral(".ini"), "[Rules]\r\nDate=2\r\n");
    }
    struct SignalledOutput : CapturedOutput {
        void Progress(int script, int block) override
        {
            CapturedOutput::Progress(script, block);
            // The condition is met only after the second header has been logged and the report
            // carries 33.
            if (lines.size() == 2 && block == 33) // "***** 00000002 Blok 2" logged, statement 2 of 3 next
                kv::RequestStop();
        }
    };
    // Each pass first empties t_sig and that kind's history. That also removes the seeded
    // 00000001, so block 1 is applied in both passes.
    for (const bool frontendRun : {false, true}) {
        SCOPED_TRACE(frontendRun ? "front-end" : "ledger");
        kvtest::exec(*database, QStringLiteral("delete from t_sig"));
        kvtest::exec(*database, QStringLiteral("delete from %1").arg(frontendRun ? "dn_updates" : "s_updates"));
        kvtest::DialogScript dialogs;
        SignalledOutput out;
        RunUpdate(frontendRun ? frontend() : ledger(), out);
        // The stop request is cleared before the checks, so neither the next pass nor later tests
        // start already stopped.
        kv::ClearStopRequest();
        EXPECT_EQ(out.lines, (QStringList{"***** 00000001 Blok 1", "***** 00000002 Blok 2"}));
        // An empty dialog list means not even the restart message appears after a stop.
        EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join(u'\n').toStdString();
        // Each statement whole: the first block recorded, the second's first statement
        // committed, nothing of it recorded, nothing after it run or pending.
        const QStringList committed = {"11", "12", "13", "21"};
        // A fresh attachment sees 11–13 and 21. Each statement before the stop was committed, and
        // 22 was never sent.
        auto other = kvtest::connect(folder.databasePath());
        EXPECT_EQ(kvtest::column(*other, QStringLiteral("select x from t_sig order by x")), committed);
        EXPECT_EQ(kvtest::column(*database, QStringLiteral("select x from t_sig order by x")), committed);
        EXPECT_EQ(kvtest::column(*other, QStringLiteral("select upd_cis from %1").arg(frontendRun ? "dn_updates" : "s_updates")),
                  QStringList{"00000001"});
        // The INI sections are not copied.
        EXPECT_EQ(folder.readFile(QStringLiteral("kvora.ini")), KvoraIni);
    }
}

// The byte-order mark, the tab in the header and the NUL and 0x01 after 'ú' must all disappear.
// The last statement, which has no COMMIT before the end mark, still runs.
TEST_F(UpdateRunTest, AUtf8ScriptRunsWholeAndControlCharactersAreNotStored)
{
    // A script saved by an editor as UTF-8 with a byte-order mark before its first header, a NUL,
    // a control byte and tabs in a text.
    const QByteArray script = QByteArray("\xEF\xBB\xBF")
        + QStringLiteral("***** 00000011 Česká\tdiakritika\r\n"
                         "create table t_utf (t varchar(40))\r\nCOMMIT\r\n"
                         "insert into t_utf values ('Žluťoučký\tkůň')\r\nCOMMIT\r\n"
                         "insert into t_utf values ('úpěl')\r\n%%%%%\r\n")
              .toUtf8()
              .replace("\xC3\xBA", QByteArray("\xC3\xBA\x00\x01", 4)); // 'ú' followed by NUL and 0x01
    // Written as the bytes built above, with no conversion.
    folder.writeFile(QStringLiteral("internet/updates.sql"), script);
    kvtest::DialogScript dialogs;
    CapturedOutput out;
    RunUpdate(ledger(), out);
    // The tab in the header is logged as one blank.
    EXPECT_EQ(out.lines, (QStringList{"***** 00000011 Česká diakritika", "Soubor INI nemá žádné aktualizace."}));
    ASSERT_EQ(dialogs.texts(), QStringList{updatetest::LedgerRestart});
    EXPECT_EQ(kvtest::column(*database, QStringLiteral("select t from t_utf order by t")), (QStringList{"Žluťoučký kůň", "úpěl"}));
    // The recorded description also has the tab turned into a blank.
    EXPECT_EQ(history(), (QStringList{"00000001|Již provedená aktualizace|01.12.2026", "00000011|Česká diakritika|" + today()}));
}

// updates.ini replaces the existing [Aktualizace] section and adds [Rules], while the
// [MainSettings] bytes stay as they were. A second showing leaves the same file, so sections are
// replaced, not added twice.
TEST_F(UpdateRunTest, IniSectionsReplaceTheirsAndTheRestStaysByteForByte)
{
    folder.writeFile(QStringLiteral("internet/updates.ini"), "[Aktualizace]\r\nAktivn\xED=0\r\n[Rules]\r\nDate=2\r\n");
    kvtest::DialogScript dialogs;
    for (int showing = 0; showing < 2; ++showing) {
        CapturedOutput out;
        RunUpdate(ledger(), out);
        // No script exists, so the database line comes first; then one "Aktualizace" line is
        // logged per copied section.
        EXPECT_EQ(out.lines, (QStringList{"Databáze nemá žádné aktualizace.", "Aktualizace Aktualizace", "Aktualizace Rules"}));
        EXPECT_EQ(folder.readFile(QStringLiteral("kvora.ini")),
                  QByteArray("[MainSettings]\r\nActual Year=2026\r\n\r\n[Aktualizace]\r\nAktivn\xED=0\r\n[Rules]\r\nDate=2\r\n"));
    }
    // One restart message per showing.
    EXPECT_EQ(dialogs.texts(), QStringList(2, ledger().RestartMessage));
}

TEST_F(UpdateRunTest, NoFilesMeansNoUpdatesAndNoMessage)
{
    kvtest::DialogScript dialogs;
    CapturedOutput out;
    RunUpdate(ledger(), out);
    // Both "no updates" lines appear, with no restart dialog, and kvora.ini keeps its bytes.
    EXPECT_EQ(out.lines, (QStringList{"Databáze nemá žádné aktualizace.", "Soubor INI nemá žádné aktualizace."}));
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(folder.readFile(QStringLiteral("kvora.ini")), KvoraIni);
}

// s_updates is recreated without the seeded row, with upd_pop limited to 20 characters.
TEST_F(UpdateRunTest, HistoryRecordIsCutToItsColumnAndAFailedOneIsShown)
{
    // An older database whose description column is shorter than a header's description.
    kvtest::exec(*database, QStringLiteral("drop table s_updates"));
    kvtest::exec(*database, QStringLiteral("create table s_updates (upd_cis varchar(8), upd_pop varchar(20), upd_dat varchar(20))"));
    // The description is cut at 20 characters: "Popis" (5), blank (6), "s" (7), blank (8),
    // "apostrofem" (18), blank (19), "'" (20), leaving "Popis s apostrofem '".
    folder.writeFile(QStringLiteral("internet/updates.sql"),
                     kv::toWin1250(QStringLiteral("***** 00000004 Popis s apostrofem ' delší než sloupec\r\n"
                                                  "create table t_a (x integer)\r\nCOMMIT\r\n%%%%%\r\n")));
    {
        kvtest::DialogScript dialogs;
        CapturedOutput out;
        RunUpdate(ledger(), out);
        EXPECT_EQ(out.lines, (QStringList{"***** 00000004 Popis s apostrofem ' delší než sloupec",
                                          "Aktualizace č. 00000004: text sloupce upd_pop byl zkrácen na 20 znaků.",
                                          "Soubor INI nemá žádné aktualizace."}));
        EXPECT_EQ(history(), QStringList{"00000004|Popis s apostrofem '|" + today()});
    }
    {
        // The cut record still counts as done on the next run, which still ends with the restart
        // message.
        kvtest::DialogScript dialogs;
        CapturedOutput out;
        RunUpdate(ledger(), out);
        EXPECT_EQ(out.lines[1], " --- již byla provedena.");
        EXPECT_EQ(dialogs.texts(), QStringList{ledger().RestartMessage});
    }

    // A history that refuses the record: the block is applied, the failure shown and logged,
    // and the next showing applies the block again.
    kvtest::exec(*database, QStringLiteral("create exception e_historie 'Historie je jen pro čtení'"));
    // The trigger raises e_historie on every insert into s_updates, so no block can be recorded.
    kvtest::exec(*database, QStringLiteral("create trigger s_updates_bi for s_updates before insert as begin exception e_historie; end"));
    folder.writeFile(QStringLiteral("internet/updates.sql"),
                     kv::toWin1250(QStringLiteral("***** 00000005 Nezapsaná\r\ninsert into t_a values (1)\r\n%%%%%\r\n")));
    // Each showing applies the block again because it was never recorded, so t_a holds 1 row after
    // the first showing and 2 after the second.
    for (int showing = 1; showing <= 2; ++showing) {
        kvtest::DialogScript dialogs;
        CapturedOutput out;
        RunUpdate(ledger(), out);
        ASSERT_EQ(dialogs.shown().size(), 2);
        EXPECT_EQ(dialogs.shown()[0].kind, kv::MsgKind::Error);
        EXPECT_TRUE(dialogs.shown()[0].text.startsWith(
            QStringLiteral("Aktualizaci č. 00000005 se nepodařilo zapsat do historie, při příštím spuštění bude provedena znovu.\n")));
        EXPECT_TRUE(dialogs.shown()[0].text.contains(QStringLiteral("Historie je jen pro čtení")));
        // The log gets the dialog's first line without the trailing line break.
        EXPECT_EQ(out.lines[1], QStringLiteral("Aktualizaci č. 00000005 se nepodařilo zapsat do historie, při příštím spuštění bude provedena znovu."));
        EXPECT_EQ(kvtest::scalar(*database, QStringLiteral("select count(*) from t_a")), QString::number(showing));
    }
}

} // namespace
