/*
 * Exercises kv::IniFile against a settings file kept as Windows keeps it, in CP1250 with CR LF
 * line ends; IniFileTest writes that fixture into a fresh temporary folder before each test.
 * Writes are compared byte for byte with the fixture edited by hand, so each write is shown to
 * touch only its own line, section or copied sections. Reads match section and key names ignoring
 * case and surrounding blanks, and fall back to the caller's default on whatever they cannot
 * parse. Refused or impossible writes throw kv::IniError and leave the file as it was. Every write
 * reads the file anew, so separate objects and threads see and keep each other's keys.
 */
#include "platform/os/IniFile.h"

#include "platform/os/Formats.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>
#include <unistd.h>

namespace {

// A kvora.ini as Windows keeps it: CP1250, CR LF, a comment, blank lines, a key with blanks
// around '=', keys with blanks and diacritics. "\xDA\xE8etn\xED" is "Účetní", "Aktivn\xED" is
// "Aktivní", "Nastaven\xED" is "Nastavení".
const QByteArray kFixture =
    "; Nastaven\xED programu\r\n"
    "\r\n"
    "[MainSettings]\r\n"
    "Actual Year=2023\r\n"
    "Actual Unit Name=\xDA\xE8" "etn\xED jednotka DEMO\r\n"
    "  ; Dialers=0\r\n"
    "Dialers = 1 \r\n"
    "\r\n"
    "[Aktualizace]\r\n"
    "Aktivn\xED=0\r\n"
    "\r\n"
    "[NET]\r\n"
    "Directory=\"C:\\Program Files\\Kvora\"\r\n";

// Returns the file's bytes, or the marker <missing> when it cannot be opened, so a comparison with
// expected content fails showing that marker rather than an empty file.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Replaces the file's contents with data, truncating a longer old file, and records a test failure
// if the file cannot be opened or not every byte is written.
void writeAll(const QString &path, const QByteArray &data)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(data), data.size());
}

// Replaces only the first occurrence of before. A before not found in data is recorded as a
// failure that names it.
QByteArray replaced(QByteArray data, const QByteArray &before, const QByteArray &after)
{
    const qsizetype at = data.indexOf(before);
    EXPECT_GE(at, 0) << before.toStdString();
    return data.replace(at, before.size(), after);
}

// Each test gets its own temporary folder holding kvora.ini with the fixture bytes; the folder and
// everything in it go when the test ends.
class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("kvora.ini"));
        writeAll(path, kFixture);
    }

    QTemporaryDir dir;
    QString path;
};

TEST_F(IniFileTest, OneWriteChangesOnlyItsLine)
{
    // what labels the case in failure output, change makes one edit through a fresh object, and
    // expected is the whole file afterwards.
    struct Case {
        const char *what;
        std::function<void(kv::IniFile &)> change;
        QByteArray expected;
    };
    // Names match ignoring case, diacritics included. A rewritten line loses the old blanks around
    // '=', and a Czech value is stored in CP1250. A new key follows its section's last key, before
    // the blank line, and a new section goes at the end. Deleting a key removes its line; erasing
    // a section removes its header, its keys and the blank line after them.
    const Case cases[] = {
        {"existing key, other case",
         [](kv::IniFile &ini) { ini.WriteString(QStringLiteral("mainsettings"), QStringLiteral("ACTUAL YEAR"), QStringLiteral("2024")); },
         replaced(kFixture, "Actual Year=2023\r\n", "Actual Year=2024\r\n")},
        {"key with diacritics, other case",
         [](kv::IniFile &ini) { ini.WriteBool(QStringLiteral("AKTUALIZACE"), QStringLiteral("AKTIVNÍ"), true); },
         replaced(kFixture, "Aktivn\xED=0\r\n", "Aktivn\xED=1\r\n")},
        {"key with blanks around '='",
         [](kv::IniFile &ini) { ini.WriteInteger(QStringLiteral("MainSettings"), QStringLiteral("Dialers"), 0); },
         replaced(kFixture, "Dialers = 1 \r\n", "Dialers=0\r\n")},
        {"Czech value",
         [](kv::IniFile &ini) { ini.WriteString(QStringLiteral("MainSettings"), QStringLiteral("Actual Unit Name"), QStringLiteral("Žluťoučký kůň s.r.o.")); },
         replaced(kFixture, "\xDA\xE8" "etn\xED jednotka DEMO", "\x8Elu\x9Dou\xE8k\xFD k\xF9\xF2 s.r.o.")},
        {"new key at the end of its section, before the blank line",
         [](kv::IniFile &ini) { ini.WriteString(QStringLiteral("MainSettings"), QStringLiteral("Actual Month"), QStringLiteral("7")); },
         replaced(kFixture, "Dialers = 1 \r\n", "Dialers = 1 \r\nActual Month=7\r\n")},
        {"new section at the end of the file",
         [](kv::IniFile &ini) { ini.WriteString(QStringLiteral("Účty"), QStringLiteral("Poslední účet"), QStringLiteral("221")); },
         kFixture + "[\xDA\xE8ty]\r\nPosledn\xED \xFA\xE8" "et=221\r\n"},
        {"deleted key",
         [](kv::IniFile &ini) { ini.DeleteKey(QStringLiteral("mainsettings"), QStringLiteral("actual unit name")); },
         replaced(kFixture, "Actual Unit Name=\xDA\xE8" "etn\xED jednotka DEMO\r\n", "")},
        {"erased section",
         [](kv::IniFile &ini) { ini.EraseSection(QStringLiteral("aktualizace")); },
         replaced(kFixture, "[Aktualizace]\r\nAktivn\xED=0\r\n\r\n", "")},
        {"deleting what is not there",
         [](kv::IniFile &ini) {
             // A key given with '=' in its name matches no line, and an absent section is neither
             // an error nor a change.
             ini.DeleteKey(QStringLiteral("MainSettings"), QStringLiteral("Dialers=0"));
             ini.DeleteKey(QStringLiteral("Nic"), QStringLiteral("Nic"));
             ini.EraseSection(QStringLiteral("Nic"));
         },
         kFixture},
    };
    // The fixture is written again for each case and a new object opened, so no case sees
    // another's change.
    for (const Case &c : cases) {
        writeAll(path, kFixture);
        kv::IniFile ini(path);
        c.change(ini);
        EXPECT_EQ(readAll(path), c.expected) << c.what;
    }
}

// An update package's INI file: sections in another case, a key given twice, a comment, an
// emptied section, a section given twice, LF line ends and no final line end.
TEST_F(IniFileTest, CopiedSectionsReplaceTheirsAndLeaveTheRestByteForByte)
{
    const QString source = dir.filePath(QStringLiteral("updates.ini"));
    writeAll(source, "[AKTUALIZACE]\n"
                     "Aktivn\xED = \"1\"\n"
                     "; pozn\xE1mka\n"
                     "AKTIVN\xCD=0\n"
                     "Verze=2\n"
                     "\n"
                     "[Rules]\n"
                     "Date=2\n"
                     "[NET]\n"
                     "[aktualizace]\n"
                     "Jiny=1");
    // The target's Aktualizace section keeps its header spelling. It gets the source's first
    // Aktivní line as written plus Verze=2, while the comment, the second AKTIVNÍ and the later
    // [aktualizace] section are left out. The source's empty NET section removes the target's NET,
    // Rules is new and is appended, and every line ends in CR LF.
    const QByteArray expected = replaced(replaced(kFixture, "Aktivn\xED=0\r\n", "Aktivn\xED = \"1\"\r\nVerze=2\r\n"),
                                         "\r\n[NET]\r\nDirectory=\"C:\\Program Files\\Kvora\"\r\n", "\r\n")
                                + "[Rules]\r\nDate=2\r\n";
    kv::IniFile ini(path);
    // Copying the same source twice gives the same bytes. Each call reports the copied sections
    // once, spelled and ordered as in the source.
    for (int showing = 0; showing < 2; ++showing) {
        EXPECT_EQ(ini.CopySections(kv::IniFile(source)), (QStringList{"AKTUALIZACE", "Rules", "NET"}));
        EXPECT_EQ(readAll(path), expected) << showing;
    }
    // The copied value is read without its quotes.
    EXPECT_EQ(ini.ReadString(QStringLiteral("Aktualizace"), QStringLiteral("Aktivní")), QStringLiteral("1"));
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("NET")));

    // Into a file with the section twice and no final line end: one section, where the first was.
    writeAll(path, "[A]\r\nx=1\r\n[B]\r\ny=1\r\n[a]\r\nz=1");
    writeAll(source, "[a]\r\nw=2\r\n[C]\r\nv=3\r\n");
    EXPECT_EQ(ini.CopySections(kv::IniFile(source)), (QStringList{"a", "C"}));
    EXPECT_EQ(readAll(path), QByteArray("[A]\r\nw=2\r\n[B]\r\ny=1\r\n[C]\r\nv=3\r\n"));

    // Nothing to copy writes nothing; a missing target is created.
    writeAll(source, "; jen koment\xE1\xF8\r\n");
    // A source holding only a comment copies nothing and leaves the target's bytes as they were.
    EXPECT_TRUE(ini.CopySections(kv::IniFile(source)).isEmpty());
    EXPECT_EQ(readAll(path), QByteArray("[A]\r\nw=2\r\n[B]\r\ny=1\r\n[C]\r\nv=3\r\n"));
    writeAll(source, "[N]\r\nk=1\r\n");
    // A target that does not exist yet is created holding just the copied section.
    kv::IniFile fresh(dir.filePath(QStringLiteral("new.ini")));
    fresh.CopySections(kv::IniFile(source));
    EXPECT_EQ(readAll(fresh.FileName()), QByteArray("[N]\r\nk=1\r\n"));
}

TEST_F(IniFileTest, CopyThatCannotBeReadOrWrittenIsReported)
{
    const QString source = dir.filePath(QStringLiteral("updates.ini"));
    writeAll(source, "[Aktualizace]\r\nAktivn\xED=1\r\n");
    // The target is a folder: nothing can be written there.
    kv::IniFile folder(dir.path());
    EXPECT_THROW(folder.CopySections(kv::IniFile(source)), kv::IniError);
    // The source is a folder: nothing is copied.
    kv::IniFile ini(path);
    EXPECT_THROW(ini.CopySections(kv::IniFile(dir.path())), kv::IniError);
    // A source that cannot be read leaves the target untouched.
    EXPECT_EQ(readAll(path), kFixture);
}

TEST_F(IniFileTest, ReadsLikeWindows)
{
    struct Case {
        const char *section;
        const char *key;
        const char *expected;
    };
    // A value stored in CP1250 is read back as Unicode, and section and key names match in any
    // case.
    const Case cases[] = {
        {"MainSettings", "Actual Year", "2023"},
        {"MAINSETTINGS", "actual unit name", "Účetní jednotka DEMO"},
        {"MainSettings", "Dialers", "1"},               // blanks around key and value are not part of them
        {" MainSettings ", " Dialers ", "1"},
        {"aktualizace", "AKTIVNÍ", "0"},
        {"NET", "Directory", "C:\\Program Files\\Kvora"}, // enclosing quotes are dropped
        {"MainSettings", "; Dialers", "?"},             // a comment is no key
        {"MainSettings", "Directory", "?"},             // a key of another section
        {"Missing", "Actual Year", "?"},
    };
    const kv::IniFile ini(path);
    for (const Case &c : cases)
        EXPECT_EQ(ini.ReadString(QString::fromUtf8(c.section), QString::fromUtf8(c.key), QStringLiteral("?")),
                  QString::fromUtf8(c.expected))
            << c.section << " / " << c.key;

    EXPECT_TRUE(ini.SectionExists(QStringLiteral("net")));
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("Rules")));
    EXPECT_TRUE(ini.ValueExists(QStringLiteral("Aktualizace"), QStringLiteral("aktivní")));
    // Case folding keeps diacritics, so Aktivni without the accent is a different key.
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("Aktualizace"), QStringLiteral("Aktivni")));
    // ReadSection lists key names as spelled in the file and in file order, leaving out the
    // commented "; Dialers" line.
    EXPECT_EQ(ini.ReadSection(QStringLiteral("mainsettings")),
              (QStringList{QStringLiteral("Actual Year"), QStringLiteral("Actual Unit Name"), QStringLiteral("Dialers")}));
    EXPECT_TRUE(ini.ReadSection(QStringLiteral("Missing")).isEmpty());
}

TEST_F(IniFileTest, TypedReadsFallBackToTheDefault)
{
    writeAll(path,
             "[T]\r\n"
             "int=-42\r\nhex=0x1F\r\nbadint=12a\r\nempty=\r\nbig=99999999999\r\n"
             "b1=1\r\nb0=0\r\nbtrue=True\r\nbfalse=false\r\nbseven=7\r\nbano=ano\r\n"
             "date=05.03.2024\r\nshortdate=5.3.2024\r\nbaddate=31.02.2024\r\nnodate=2024-03-05\r\n"
             "comma=1,5\r\npoint=2.25\r\nbadfloat=1,5 Kč\r\n");
    const kv::IniFile ini(path);
    const QString t = QStringLiteral("T");
    // 0x1F is read as hexadecimal, giving 31.
    EXPECT_EQ(ini.ReadInteger(t, QStringLiteral("int"), 7), -42);
    EXPECT_EQ(ini.ReadInteger(t, QStringLiteral("hex"), 7), 31);
    // A trailing letter, an empty value, a number past the int range such as 99999999999, and a
    // missing key all give the default 7.
    for (const char *key : {"badint", "empty", "big", "missing"})
        EXPECT_EQ(ini.ReadInteger(t, QString::fromLatin1(key), 7), 7) << key;

    // 1 and any other nonzero number are true and 0 is false; True and false are read as words in
    // any case. ano is not understood, so it returns whichever default is given.
    EXPECT_TRUE(ini.ReadBool(t, QStringLiteral("b1"), false));
    EXPECT_FALSE(ini.ReadBool(t, QStringLiteral("b0"), true));
    EXPECT_TRUE(ini.ReadBool(t, QStringLiteral("btrue"), false));
    EXPECT_FALSE(ini.ReadBool(t, QStringLiteral("bfalse"), true));
    EXPECT_TRUE(ini.ReadBool(t, QStringLiteral("bseven"), false));
    EXPECT_TRUE(ini.ReadBool(t, QStringLiteral("bano"), true));
    EXPECT_FALSE(ini.ReadBool(t, QStringLiteral("bano"), false));
    EXPECT_TRUE(ini.ReadBool(t, QStringLiteral("missing"), true));

    const QDate fallback(2000, 1, 1);
    // Dates are day.month.year, with or without leading zeros. 31.02.2024 is no valid date and the
    // ISO form does not fit the formats in force, so both give the fallback.
    EXPECT_EQ(ini.ReadDate(t, QStringLiteral("date"), fallback), QDate(2024, 3, 5));
    EXPECT_EQ(ini.ReadDate(t, QStringLiteral("shortdate"), fallback), QDate(2024, 3, 5));
    for (const char *key : {"baddate", "nodate", "empty", "missing"})
        EXPECT_EQ(ini.ReadDate(t, QString::fromLatin1(key), fallback), fallback) << key;

    // Both a decimal comma and a decimal point are accepted, and a plain integer reads as a float.
    // 1,5 Kč, with its trailing word, is refused.
    EXPECT_DOUBLE_EQ(ini.ReadFloat(t, QStringLiteral("comma"), 7), 1.5);
    EXPECT_DOUBLE_EQ(ini.ReadFloat(t, QStringLiteral("point"), 7), 2.25);
    EXPECT_DOUBLE_EQ(ini.ReadFloat(t, QStringLiteral("int"), 7), -42);
    for (const char *key : {"badfloat", "empty", "missing"})
        EXPECT_DOUBLE_EQ(ini.ReadFloat(t, QString::fromLatin1(key), 7), 7) << key;
}

TEST_F(IniFileTest, MissingFileGivesDefaultsAndTheFirstWriteCreatesIt)
{
    const QString fresh = dir.filePath(QStringLiteral("stickers.ini"));
    kv::IniFile ini(fresh);
    // Reading a missing file gives every default and creates nothing.
    EXPECT_EQ(ini.ReadString(QStringLiteral("Stickers"), QStringLiteral("Count"), QStringLiteral("x")), QStringLiteral("x"));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Stickers"), QStringLiteral("Count"), 3), 3);
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("MainSettings"), QStringLiteral("Dialers"), true));
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("Stickers")));
    EXPECT_FALSE(QFile::exists(fresh)); // reading creates nothing

    // Sections appear in the order of their first write, and Left joins the existing Sticker1
    // section although later sections follow it. The date is written as dd.MM.yyyy, the float with
    // a decimal comma, false as 0 and Aktivní in CP1250, each line ending in CR LF.
    ini.WriteInteger(QStringLiteral("Sticker1"), QStringLiteral("Top"), 100);
    ini.WriteDate(QStringLiteral("Rules"), QStringLiteral("LastDate"), QDate(2024, 3, 5));
    ini.WriteFloat(QStringLiteral("Faktury"), QStringLiteral("Splatnost"), 14.5);
    ini.WriteBool(QStringLiteral("Aktualizace"), QStringLiteral("Aktivní"), false);
    ini.WriteInteger(QStringLiteral("Sticker1"), QStringLiteral("Left"), -3);
    EXPECT_EQ(readAll(fresh),
              "[Sticker1]\r\nTop=100\r\nLeft=-3\r\n"
              "[Rules]\r\nLastDate=05.03.2024\r\n"
              "[Faktury]\r\nSplatnost=14,5\r\n"
              "[Aktualizace]\r\nAktivn\xED=0\r\n");
    EXPECT_EQ(ini.ReadDate(QStringLiteral("rules"), QStringLiteral("lastdate"), {}), QDate(2024, 3, 5));
    EXPECT_DOUBLE_EQ(ini.ReadFloat(QStringLiteral("Faktury"), QStringLiteral("Splatnost"), 7), 14.5);
}

TEST_F(IniFileTest, LfOnlyFileAndFileWithoutFinalLineEnd)
{
    // LF line ends, a blank line between sections, and no line end after y=2.
    writeAll(path, "[A]\nx=1\n\n[B]\ny=2");
    kv::IniFile ini(path);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("a"), QStringLiteral("X"), 0), 1);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("b"), QStringLiteral("Y"), 0), 2);
    ini.WriteString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("3"));
    ini.WriteString(QStringLiteral("B"), QStringLiteral("z"), QStringLiteral("4"));
    // The changed x line keeps its LF. The new key follows y=2, which first gets a CR LF end, and
    // is itself written with CR LF.
    EXPECT_EQ(readAll(path), "[A]\nx=3\n\n[B]\ny=2\r\nz=4\r\n");
}

TEST_F(IniFileTest, SecondObjectSeesAWriteAtOnce)
{
    kv::IniFile ledger(path);
    const kv::IniFile frontEnd(path);
    // frontEnd was made before this write and still reads the new value, so a read does not rely
    // on what its object saw when it was made.
    ledger.WriteString(QStringLiteral("NET"), QStringLiteral("Directory"), QStringLiteral("/srv/kvora"));
    EXPECT_EQ(frontEnd.ReadString(QStringLiteral("net"), QStringLiteral("directory")), QStringLiteral("/srv/kvora"));
}

// Two programs (here: threads, each with its own lock handle) write their own keys of one file
// at the same time: every write reads the file again under the file's lock, so no program puts
// back the file as it read it before another program's write.
TEST_F(IniFileTest, ConcurrentWritersKeepEachOthersKeys)
{
    // Four writers of 15 rounds make 60 keys, each named after its writer and round, so every key
    // can be checked afterwards.
    constexpr int Writers = 4;
    constexpr int Rounds = 15;
    std::vector<std::thread> threads;
    std::atomic<int> failures{0};
    for (int w = 0; w < Writers; ++w)
        threads.emplace_back([&, w] {
            // Each thread has its own object on the same path.
            kv::IniFile ini(path);
            for (int round = 0; round < Rounds; ++round) {
                try {
                    // Half of the keys in a section of the writer's own, half in one they share.
                    const QString section = round % 2 ? QStringLiteral("MainSettings") : QStringLiteral("Program%1").arg(w);
                    ini.WriteInteger(section, QStringLiteral("W%1R%2").arg(w).arg(round), round);
                } catch (const kv::IniError &) {
                    ++failures;
                }
            }
        });
    for (std::thread &t : threads)
        t.join();
    EXPECT_EQ(failures.load(), 0);
    const kv::IniFile ini(path);
    for (int w = 0; w < Writers; ++w)
        for (int round = 0; round < Rounds; ++round) {
            const QString section = round % 2 ? QStringLiteral("MainSettings") : QStringLiteral("Program%1").arg(w);
            EXPECT_EQ(ini.ReadInteger(section, QStringLiteral("W%1R%2").arg(w).arg(round), -1), round) << w << ' ' << round;
        }
    // The fixture's own key survives every writer.
    EXPECT_EQ(ini.ReadString(QStringLiteral("NET"), QStringLiteral("Directory")), QStringLiteral("C:\\Program Files\\Kvora"));
    // Nothing is left beside the file: no staging file, no lock.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("kvora.ini")});
}

// A writer that holds several keys writes back only those whose value differs from what it read,
// into the file as it is now; the rest of the file, with what another program wrote meanwhile,
// stays byte for byte. The file keeps its mode and is replaced whole.
TEST_F(IniFileTest, WriteChangedWritesOnlyTheChangedKeysIntoTheFileAsItIsNow)
{
    // Owner-only mode, to see that the rewritten file keeps it.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    // What a holder showed: NET Directory is /etc, a default rather than what the file holds, and
    // Rules Date does not exist in the file.
    const kv::IniKeys read = {
        {QStringLiteral("MainSettings"), QStringLiteral("Actual Year"), QStringLiteral("2023")},
        {QStringLiteral("NET"), QStringLiteral("Directory"), QStringLiteral("/etc")}, // a default it showed
        {QStringLiteral("Rules"), QStringLiteral("Date"), QStringLiteral("1")},
    };
    kv::IniKeys now = read;
    now[0].Value = QStringLiteral("2024");
    // Only Actual Year differs from what was read.
    EXPECT_EQ(kv::ChangedKeys(now, read).size(), 1);
    // Names compare as the file compares them.
    EXPECT_TRUE(kv::ChangedKeys(now, {{QStringLiteral("mainsettings"), QStringLiteral(" ACTUAL YEAR"), QStringLiteral("2024")},
                                       {QStringLiteral("net"), QStringLiteral("directory"), QStringLiteral("/etc")},
                                       {QStringLiteral("RULES"), QStringLiteral("date"), QStringLiteral("1")}})
                    .isEmpty());

    // Another object adds Logs LastRow after the values were read, and that key has to survive.
    kv::IniFile(path).WriteString(QStringLiteral("Logs"), QStringLiteral("LastRow"), QStringLiteral("3")); // another program
    const QByteArray before = readAll(path);
    kv::IniFile ini(path);
    // Values equal to what was read change nothing, and the file's bytes stay the same.
    ini.WriteChanged(read, read);
    EXPECT_EQ(readAll(path), before) << "nothing changed, nothing written";
    // Only Actual Year is written. The shown default /etc and Rules Date did not change, so they
    // stay out of the file, and the Logs line stays.
    ini.WriteChanged(now, read);
    EXPECT_EQ(readAll(path), replaced(before, "Actual Year=2023", "Actual Year=2024"));
    EXPECT_FALSE(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther))
        << "the file keeps its mode (it may hold passwords)";
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("kvora.ini")});

    // Several keys go in one step: all of them, or none when one cannot be written.
    const kv::IniKeys refused = {{QStringLiteral("Rules"), QStringLiteral("DPH"), QStringLiteral("1")},
                                 {QStringLiteral("Rules"), QStringLiteral("VAT"), QStringLiteral("a\nb")}};
    const QByteArray kept = readAll(path);
    EXPECT_THROW(ini.WriteKeys(refused), kv::IniError);
    EXPECT_EQ(readAll(path), kept);
}

TEST_F(IniFileTest, RefusedWriteThrowsAndLeavesTheFileAlone)
{
    kv::IniFile ini(path);
    const QString s = QStringLiteral("MainSettings");
    // Each of these is refused: a value whose line breaks would start a [NET] section line, a lone
    // line feed, ☺, which CP1250 cannot hold, '=' in a key, an empty key or section name, and a
    // line feed in a section name.
    const std::function<void()> refused[] = {
        [&] { ini.WriteString(s, QStringLiteral("Text"), QStringLiteral("řádek\r\n[NET]\r\nDirectory=x")); },
        [&] { ini.WriteString(s, QStringLiteral("Text"), QStringLiteral("a\nb")); },
        [&] { ini.WriteString(s, QStringLiteral("Text"), QStringLiteral("smajlík ☺")); },
        [&] { ini.WriteString(s, QStringLiteral("a=b"), QStringLiteral("1")); },
        [&] { ini.WriteString(s, QStringLiteral(""), QStringLiteral("1")); },
        [&] { ini.WriteString(QStringLiteral(""), QStringLiteral("k"), QStringLiteral("1")); },
        [&] { ini.WriteString(QStringLiteral("A\nB"), QStringLiteral("k"), QStringLiteral("1")); },
    };
    // Each refusal throws and leaves the file exactly as the fixture.
    for (std::size_t i = 0; i < std::size(refused); ++i) {
        EXPECT_THROW(refused[i](), kv::IniError) << i;
        EXPECT_EQ(readAll(path), kFixture) << i;
    }
}

TEST_F(IniFileTest, WriteThatCannotReachTheDiskIsReported)
{
    writeAll(dir.filePath(QStringLiteral("plain.txt")), "x");
    const QString places[] = {
        dir.filePath(QStringLiteral("missing/kvora.ini")),   // the folder does not exist
        dir.filePath(QStringLiteral("plain.txt/kvora.ini")), // the "folder" is a file
        dir.path(),                                          // the "file" is a folder
    };
    // The error message has to name the path that could not be written.
    for (const QString &place : places) {
        kv::IniFile ini(place);
        try {
            ini.WriteString(QStringLiteral("NET"), QStringLiteral("Directory"), QStringLiteral("x"));
            ADD_FAILURE() << "no error for " << place.toStdString();
        } catch (const kv::IniError &e) {
            EXPECT_TRUE(e.Message().contains(place)) << e.Message().toStdString();
        }
    }
}

TEST_F(IniFileTest, ReadOnlyFolderAndUnreadableFileAreReported)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "file permissions do not bind the superuser";
    kv::IniFile ini(path);
    // With the folder and the file both read-only, no new file can be made beside it and the file
    // itself cannot be written, so the write throws and the bytes stay.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    QFile::setPermissions(path, QFile::ReadOwner);
    EXPECT_THROW(ini.WriteString(QStringLiteral("NET"), QStringLiteral("Directory"), QStringLiteral("x")), kv::IniError);
    EXPECT_EQ(readAll(path), kFixture);

    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The file is now write-only, in a writable folder.
    QFile::setPermissions(path, QFile::WriteOwner);
    // Unreadable: reads give defaults, and a write must not replace what it cannot read.
    EXPECT_EQ(ini.ReadString(QStringLiteral("MainSettings"), QStringLiteral("Actual Year"), QStringLiteral("d")), QStringLiteral("d"));
    // The write is refused although the folder would take a replacement file, because the current
    // contents could not be read.
    EXPECT_THROW(ini.WriteString(QStringLiteral("NET"), QStringLiteral("Directory"), QStringLiteral("x")), kv::IniError);
    // Read permission comes back so that readAll can compare the bytes.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(readAll(path), kFixture);
}

TEST_F(IniFileTest, DatesAndNumbersFollowTheFormatsInForce)
{
    // The global formats switch to ISO dates and a decimal point, and the writes follow them
    // instead of dd.MM.yyyy and a comma.
    kv::formats().shortDateFormat = QStringLiteral("yyyy-MM-dd");
    kv::formats().dateSeparator = u'-';
    kv::formats().decimalSeparator = u'.';
    kv::IniFile ini(path);
    ini.WriteDate(QStringLiteral("T"), QStringLiteral("d"), QDate(2024, 3, 5));
    ini.WriteFloat(QStringLiteral("T"), QStringLiteral("f"), 0.5);
    const QString date = ini.ReadString(QStringLiteral("T"), QStringLiteral("d"));
    const QString number = ini.ReadString(QStringLiteral("T"), QStringLiteral("f"));
    // The global formats are restored before the checks, after both values have been read.
    kv::resetFormats();
    EXPECT_EQ(date, QStringLiteral("2024-03-05"));
    EXPECT_EQ(number, QStringLiteral("0.5"));
}

} // namespace
