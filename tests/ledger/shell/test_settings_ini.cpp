// kvora.ini as a whole: the defaults of a missing file, every setting written and read back by a
// new program run, and the sections of others kept.
#include "test_settings_support.h"

#include "platform/os/Win1250.h"
#include "platform/ui/TColor.h"

#include <QFile>
#include <gtest/gtest.h>

using settingstest::LedgerProgram;
using settingstest::showAndClose;

TEST(SettingsIni, MissingFileGivesEveryDefault)
{
    // A fresh program folder with no kvora.ini, so every reader below must fall back to its
    // default.
    LedgerProgram program;
    ASSERT_FALSE(QFile::exists(program.iniPath()));
    // The year, month and date defaults follow the clock, so the expectations take today instead
    // of fixed values.
    const QDate today = QDate::currentDate();

    const MainSettingsValues main = ReadMainSettings();
    EXPECT_EQ(main.ActualYear, QString::number(today.year()));
    EXPECT_EQ(main.ActualUnitName, QStringLiteral("Účetní jednotka DEMO"));
    EXPECT_EQ(main.ActualUnitNumber, 1);
    EXPECT_EQ(main.ActualMonth, today.month());
    EXPECT_EQ(main.ActualDPH, 0);
    EXPECT_TRUE(main.Dialers);

    const struct {
        const char *prefix;
        int count;
    } lists[] = {{"Bill", 9}, {"Invoice", 8}, {"Books", 8}, {"NepPV", 4}};
    // Each prefix has a fixed number of width keys (Bill 0–8, Invoice and Books 0–7, NepPV 0–3),
    // and a missing key must read as DefaultGridWidth.
    for (const auto &list : lists)
        for (int i = 0; i < list.count; ++i)
            EXPECT_EQ(GridWidth(QString::fromLatin1(list.prefix), i), DefaultGridWidth(QString::fromLatin1(list.prefix), i))
                << list.prefix << i;

    const std::pair<GridColor, int> colours[] = {
        {GridColor::StgFixed, 33023},      {GridColor::StgColor, 8454143},    {GridColor::StgKnihyFixed, 32768},
        {GridColor::StgKnihyColor, 8454016}, {GridColor::StgFakFixed, 16744448}, {GridColor::StgFakColor, 16768443}};
    // The streamed key name tells which colour failed.
    for (const auto &[colour, value] : colours)
        EXPECT_EQ(ReadGridColor(colour), value) << GridColorKey(colour).toStdString();

    EXPECT_EQ(ReadRulesDate(), 1);
    EXPECT_EQ(ReadRulesDPH(), 0);
    EXPECT_EQ(ReadRulesFaktura(), 0);
    EXPECT_TRUE(ReadRulesVAT().startsWith(QStringLiteral("https://"))) << ReadRulesVAT().toStdString();
    EXPECT_EQ(ReadLastDate(), today);
    EXPECT_EQ(ReadFtpCode(), QString());
    EXPECT_EQ(ReadNetDirectory(), program.folder.dir());
    // The raw GDB directory is empty when unset. ReadGdbDir resolves it to DATA/ under the program
    // folder, and the GBK file defaults into that same DATA/.
    EXPECT_EQ(ReadGdbDirRaw(), QString());
    EXPECT_EQ(ReadGdbDir(), program.folder.path(QStringLiteral("DATA/")));
    EXPECT_EQ(ReadGbkFile(), program.folder.path(QStringLiteral("DATA/KVORA.GBK")));
    // With no access time stored, both displays give fixed words instead of a date and time.
    EXPECT_EQ(AccessDoorDisplay(), QStringLiteral("žádný"));
    EXPECT_EQ(AccessWinDisplay(), QStringLiteral("žádné"));
    EXPECT_FALSE(ReadAktualizaceAktivni());
    EXPECT_EQ(ReadPrintMode(), QStringLiteral("Preview"));
    EXPECT_EQ(ReadSplatnost(), 7);
    EXPECT_EQ(ReadZDP(), 0);
    EXPECT_EQ(ReadCheckCash(), today);

    // The settings window starts from the same defaults and writes nothing by being created.
    T_frmSettings window(nullptr, nullptr);
    // ColorPanel holds a QColor, and toTColor turns it back into the stored integer form so it can
    // be compared with the defaults above.
    EXPECT_EQ(kv::toTColor(kvtest::child<kv::ColorPanel>(&window, "pnlstgFixed")->Color()), 33023);
    EXPECT_EQ(kv::toTColor(kvtest::child<kv::ColorPanel>(&window, "pnlstgColor")->Color()), 8454143);
    EXPECT_EQ(kv::toTColor(kvtest::child<kv::ColorPanel>(&window, "pnlstgKnihyFixed")->Color()), 32768);
    EXPECT_EQ(kv::toTColor(kvtest::child<kv::ColorPanel>(&window, "pnlstgKnihyColor")->Color()), 8454016);
    EXPECT_EQ(kv::toTColor(kvtest::child<kv::ColorPanel>(&window, "pnlstgFakFixed")->Color()), 16744448);
    EXPECT_EQ(kv::toTColor(kvtest::child<kv::ColorPanel>(&window, "pnlStgFakColor")->Color()), 16768443);
    EXPECT_EQ(kvtest::child<kv::RadioGroup>(&window, "rdgDate")->ItemIndex(), 1);
    EXPECT_EQ(kvtest::child<kv::RadioGroup>(&window, "rdgDPH")->ItemIndex(), 0);
    EXPECT_EQ(kvtest::child<kv::RadioGroup>(&window, "rdgFaktura")->ItemIndex(), 0);
    EXPECT_EQ(kvtest::child<QLineEdit>(&window, "edtVAT")->text(), ReadRulesVAT());
    EXPECT_EQ(kvtest::child<QLineEdit>(&window, "edtFTPKod")->text(), QString());
    EXPECT_EQ(kvtest::child<kv::DirectoryEdit>(&window, "dceNET")->Text(), program.folder.dir());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Nastavení Kvora"));
    // Building the window and filling its controls must not create kvora.ini.
    EXPECT_FALSE(QFile::exists(program.iniPath()));
}

// "Správa Kvora" → "Nastavení systému" on a new folder, opened and closed without touching
// anything: the window writes nothing, so no network directory is recorded, and the password
// file is looked for in the program folder, where the run commands put it.
TEST(SettingsIni, AnUntouchedWindowOnANewFolderWritesNothing)
{
    LedgerProgram program;
    T_frmSettings window(nullptr, nullptr);
    // Shown and closed twice, to check that a repeated close writes nothing either.
    showAndClose(window);
    showAndClose(window);
    // On failure the message prints whatever the file holds.
    EXPECT_FALSE(QFile::exists(program.iniPath())) << program.folder.readFile(QStringLiteral("kvora.ini")).toStdString();
    // With no NET directory recorded, the password file resolves into the program folder.
    EXPECT_EQ(PasswordFile(PassContext()), program.folder.path(QStringLiteral("Kvoradata.txt")));
}

TEST(SettingsIni, WindowSettingsSurviveANewProgramRun)
{
    LedgerProgram program;
    {
        // The inner scope destroys the first window before anything is read back, so the checks
        // see only what reached the file.
        T_frmSettings first(nullptr, nullptr);
        showAndClose(first, [](T_frmSettings &w) {
            kvtest::child<kv::ColorPanel>(&w, "pnlstgFixed")->SetColor(QColor(255, 0, 0));
            kvtest::child<kv::ColorPanel>(&w, "pnlstgColor")->SetColor(QColor(0, 255, 0));
            kvtest::child<kv::ColorPanel>(&w, "pnlstgFakFixed")->SetColor(QColor(0, 0, 255));
            kvtest::child<kv::ColorPanel>(&w, "pnlStgFakColor")->SetColor(QColor(1, 2, 3));
            kvtest::child<kv::ColorPanel>(&w, "pnlstgKnihyFixed")->SetColor(QColor(10, 20, 30));
            kvtest::child<kv::ColorPanel>(&w, "pnlstgKnihyColor")->SetColor(QColor(200, 100, 50));
            kvtest::child<kv::RadioGroup>(&w, "rdgDate")->SetItemIndex(0);
            kvtest::child<kv::RadioGroup>(&w, "rdgDPH")->SetItemIndex(1);
            kvtest::child<kv::RadioGroup>(&w, "rdgFaktura")->SetItemIndex(1);
            kvtest::child<QLineEdit>(&w, "edtVAT")->setText(QStringLiteral("https://example.test/vies?kód=1"));
            kvtest::child<QLineEdit>(&w, "edtFTPKod")->setText(QStringLiteral("ZÁK-042"));
            // Values with non-ASCII letters check that text survives the file's encoding on the
            // way out and back.
            kvtest::child<kv::DirectoryEdit>(&w, "dceNET")->SetText(QStringLiteral("/srv/síť/kvora"));
        });
    }
    // Colours are stored as decimal Windows colour integers (0x00BBGGRR).
    EXPECT_EQ(program.ini().ReadString(QStringLiteral("ColorSettings"), QStringLiteral("StgFixed")), QStringLiteral("255"));
    // Worked from the comment above: red (255,0,0) has RR 255, giving 255; blue (0,0,255) has BB
    // 255, giving 255 × 65536 = 16711680.
    EXPECT_EQ(program.ini().ReadString(QStringLiteral("ColorSettings"), QStringLiteral("StgFakFixed")), QStringLiteral("16711680"));

    // A second window, built after the first was destroyed, can only get these values from the
    // file, so it stands in for a new program run.
    T_frmSettings second(nullptr, nullptr);
    EXPECT_EQ(kvtest::child<kv::ColorPanel>(&second, "pnlstgFixed")->Color(), QColor(255, 0, 0));
    EXPECT_EQ(kvtest::child<kv::ColorPanel>(&second, "pnlstgColor")->Color(), QColor(0, 255, 0));
    EXPECT_EQ(kvtest::child<kv::ColorPanel>(&second, "pnlstgFakFixed")->Color(), QColor(0, 0, 255));
    EXPECT_EQ(kvtest::child<kv::ColorPanel>(&second, "pnlStgFakColor")->Color(), QColor(1, 2, 3));
    EXPECT_EQ(kvtest::child<kv::ColorPanel>(&second, "pnlstgKnihyFixed")->Color(), QColor(10, 20, 30));
    EXPECT_EQ(kvtest::child<kv::ColorPanel>(&second, "pnlstgKnihyColor")->Color(), QColor(200, 100, 50));
    EXPECT_EQ(kvtest::child<kv::RadioGroup>(&second, "rdgDate")->ItemIndex(), 0);
    EXPECT_EQ(kvtest::child<kv::RadioGroup>(&second, "rdgDPH")->ItemIndex(), 1);
    EXPECT_EQ(kvtest::child<kv::RadioGroup>(&second, "rdgFaktura")->ItemIndex(), 1);
    EXPECT_EQ(kvtest::child<QLineEdit>(&second, "edtVAT")->text(), QStringLiteral("https://example.test/vies?kód=1"));
    EXPECT_EQ(kvtest::child<QLineEdit>(&second, "edtFTPKod")->text(), QStringLiteral("ZÁK-042"));
    EXPECT_EQ(kvtest::child<kv::DirectoryEdit>(&second, "dceNET")->Text(), QStringLiteral("/srv/síť/kvora"));
    // The directory set in the edit is also what ReadNetDirectory returns.
    EXPECT_EQ(ReadNetDirectory(), QStringLiteral("/srv/síť/kvora"));
}

// Both programs share kvora.ini: the front-end's run command records the network directory, and
// another program may change any key, while the ledger's settings window exists. Closing the
// window writes only what its user changed, into the file as it is then.
TEST(SettingsIni, ClosingWritesOnlyWhatTheUserChangedAndKeepsWhatOthersWroteMeanwhile)
{
    LedgerProgram program;
    // The file already exists when the window is created, and it holds a key the window does not
    // write.
    program.folder.writeFile(QStringLiteral("kvora.ini"), "[MainSettings]\r\nActual Year=2026\r\n");
    T_frmSettings window(nullptr, nullptr); // created at start, as the ledger does
    // This handle plays the other program: it writes four keys after the window was created and
    // before it is shown.
    kv::IniFile ini = program.ini();
    // 0x0000FF as a Windows colour has RR 255, which the window later shows as QColor(255, 0, 0).
    ini.WriteInteger(QStringLiteral("ColorSettings"), QStringLiteral("StgColor"), 0x0000FF);
    ini.WriteInteger(QStringLiteral("Rules"), QStringLiteral("DPH"), 1);
    ini.WriteString(QStringLiteral("FTP"), QStringLiteral("Code"), QStringLiteral("JINY"));
    ini.WriteString(QStringLiteral("NET"), QStringLiteral("Directory"), program.folder.path(QStringLiteral("síť")));

    showAndClose(window, [&](T_frmSettings &w) {
        // Showing reads the colours and the rules again; the code and the directory not.
        EXPECT_EQ(kvtest::child<kv::ColorPanel>(&w, "pnlstgColor")->Color(), QColor(255, 0, 0));
        EXPECT_EQ(kvtest::child<kv::RadioGroup>(&w, "rdgDPH")->ItemIndex(), 1);
        // So the FTP code is still the empty value read at creation and the directory is still the
        // program folder, not JINY or síť.
        EXPECT_EQ(kvtest::child<QLineEdit>(&w, "edtFTPKod")->text(), QString());
        EXPECT_EQ(kvtest::child<kv::DirectoryEdit>(&w, "dceNET")->Text(), program.folder.dir());
        kvtest::child<kv::RadioGroup>(&w, "rdgFaktura")->SetItemIndex(1); // the user's one change
    });
    // Faktura was changed by the user, so it is written. FTP Code and NET Directory were not
    // changed, so the values the other program wrote stay.
    EXPECT_EQ(ReadRulesFaktura(), 1);
    EXPECT_EQ(ReadFtpCode(), QStringLiteral("JINY"));
    EXPECT_EQ(ReadNetDirectory(), program.folder.path(QStringLiteral("síť")));
    // ColorSettings holds only the key the other program wrote, so the window wrote none of its
    // unchanged colours.
    EXPECT_EQ(ini.ReadSection(QStringLiteral("ColorSettings")), QStringList{QStringLiteral("StgColor")});
    // DPH from the other program stays first, and the user's Faktura is added after it.
    EXPECT_EQ(ini.ReadSection(QStringLiteral("Rules")), (QStringList{QStringLiteral("DPH"), QStringLiteral("Faktura")}));

    // A second showing closed untouched leaves the file byte for byte.
    const QByteArray before = program.folder.readFile(QStringLiteral("kvora.ini"));
    showAndClose(window);
    EXPECT_EQ(program.folder.readFile(QStringLiteral("kvora.ini")), before);
}

TEST(SettingsIni, EveryOtherKeyWrittenAndReadBack)
{
    LedgerProgram program;
    MainSettingsValues main;
    main.ActualYear = QStringLiteral("2021");
    main.ActualUnitName = QStringLiteral("Pekařství Novák");
    main.ActualUnitNumber = 7;
    main.ActualMonth = 11;
    main.ActualDPH = 1;
    main.Dialers = false;
    WriteMainSettings(main);
    // 29 February checks a leap day in the dd.MM.yyyy form that is read raw below.
    WriteLastDate(QDate(2024, 2, 29));
    const QDateTime refused(QDate(2024, 3, 1), QTime(8, 5, 9));
    const QDateTime accepted(QDate(2024, 3, 2), QTime(17, 0, 0));
    // A single-digit hour and minute check the zero-padded display, 08:05:09.
    WriteAccessDoor(refused);
    WriteAccessWin(accepted);
    WriteAktualizaceAktivni(true);
    WritePrintMode(QStringLiteral("Print"));
    WriteSplatnost(14);
    WriteZDP(3);
    WriteGdbDir(QStringLiteral("/data/kvora/"));
    WriteGbkFile(QStringLiteral("/zaloha/KVORA.GBK"));
    // Check/Cash is written as raw text, so ReadCheckCash must parse dd.MM.yyyy: 15.01.2024 gives
    // 15 January 2024.
    kv::IniFile(program.iniPath()).WriteString(QStringLiteral("Check"), QStringLiteral("Cash"), QStringLiteral("15.01.2024"));

    // A new run reads the file afresh.
    const kv::IniFile ini(program.iniPath());
    const MainSettingsValues back = ReadMainSettings(ini);
    EXPECT_EQ(back.ActualYear, main.ActualYear);
    EXPECT_EQ(back.ActualUnitName, main.ActualUnitName);
    EXPECT_EQ(back.ActualUnitNumber, 7);
    EXPECT_EQ(back.ActualMonth, 11);
    EXPECT_EQ(back.ActualDPH, 1);
    EXPECT_FALSE(back.Dialers);
    // Booleans are stored as 0 and 1, as the raw reads here and for AKTIVNÍ show.
    EXPECT_EQ(ini.ReadString(QStringLiteral("MainSettings"), QStringLiteral("Dialers")), QStringLiteral("0"));
    EXPECT_EQ(ReadLastDate(ini), QDate(2024, 2, 29));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Rules"), QStringLiteral("LastDate")), QStringLiteral("29.02.2024"));
    EXPECT_EQ(AccessDoorDisplay(ini), QStringLiteral("01.03.2024 08:05:09"));
    EXPECT_EQ(AccessWinDisplay(ini), QStringLiteral("02.03.2024 17:00:00"));
    EXPECT_TRUE(ReadAktualizaceAktivni(ini));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Aktualizace"), QStringLiteral("AKTIVNÍ")), QStringLiteral("1"));
    EXPECT_EQ(ReadPrintMode(ini), QStringLiteral("Print"));
    EXPECT_EQ(ReadSplatnost(ini), 14);
    EXPECT_EQ(ReadZDP(ini), 3);
    EXPECT_EQ(ReadGdbDir(ini), QStringLiteral("/data/kvora/"));
    EXPECT_EQ(ReadGbkFile(ini), QStringLiteral("/zaloha/KVORA.GBK"));
    EXPECT_EQ(ReadCheckCash(ini), QDate(2024, 1, 15));
}

TEST(SettingsIni, GridWidthsOfTheShownListOnly)
{
    LedgerProgram program;
    // An unknown tab writes nothing.
    SaveGridWidths(6, {1, 2, 3});
    // Not even an empty file is created.
    EXPECT_FALSE(QFile::exists(program.iniPath()));

    SaveGridWidths(1, {11, 12, 13, 14, 15, 16, 17, 18});
    // The receivables tab writes the eight "Books" keys; the invoice widths stay.
    SaveGridWidths(3, {30, 31, 32, 33, 34, 35, 36, 37, 38, 39});
    SaveGridWidths(0, {60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70});
    SaveGridWidths(5, {80, 81, 82, 83, 84});

    // Worked: tab 1 wrote 11–18 to Invoice0–7, and tab 3's first eight values, 30–37, went to
    // Books0–7. Its two extra values were dropped.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(GridWidth(QStringLiteral("Invoice"), i), 11 + i);
        EXPECT_EQ(GridWidth(QStringLiteral("Books"), i), 30 + i);
    }
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(GridWidth(QStringLiteral("Bill"), i), 60 + i);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(GridWidth(QStringLiteral("NepPV"), i), 80 + i);
    const kv::IniFile ini = program.ini();
    // Tab 0 had eleven values for nine Bill keys and tab 5 had five for four NepPV keys, so no key
    // past the last index is ever created.
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("GridSettings"), QStringLiteral("Books8")));
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("GridSettings"), QStringLiteral("Bill9")));
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("GridSettings"), QStringLiteral("NepPV4")));

    // A list with fewer columns than keys writes the columns it has.
    SaveGridWidths(2, {90, 91});
    EXPECT_EQ(GridWidth(QStringLiteral("Invoice"), 0), 90);
    EXPECT_EQ(GridWidth(QStringLiteral("Invoice"), 1), 91);
    EXPECT_EQ(GridWidth(QStringLiteral("Invoice"), 2), 13);
}

TEST(SettingsIni, SectionsOfOthersAreKept)
{
    LedgerProgram program;
    // A leading comment, a section before MainSettings, an unknown key inside MainSettings, an
    // extra NET key and a foreign section must all survive the writes below.
    const QByteArray original = "; ruční poznámka\r\n"
                                "[Logs]\r\n"
                                "LastRow=17\r\n"
                                "\r\n"
                                "[MainSettings]\r\n"
                                "Actual Year=2023\r\n"
                                "Vlastni=ponechat\r\n"
                                "[NET]\r\n"
                                "Directory=/puvodni\r\n"
                                "DBPassword=tajne\r\n"
                                "[Balicek]\r\n"
                                "Klic=hodnota\r\n";
    // The file is stored in Windows-1250, so the Czech comment is written in that encoding and
    // read back in it below.
    program.folder.writeFile(QStringLiteral("kvora.ini"), kv::toWin1250(QString::fromUtf8(original)));

    {
        T_frmSettings window(nullptr, nullptr);
        // Three different writers touch the file: the settings window, changing only the FTP code,
        // then WriteMainSettings and SaveGridWidths.
        showAndClose(window, [](T_frmSettings &w) { kvtest::child<QLineEdit>(&w, "edtFTPKod")->setText(QStringLiteral("K1")); });
    }
    // Reading first keeps every other main setting as it was, so only the year changes.
    MainSettingsValues main = ReadMainSettings();
    main.ActualYear = QStringLiteral("2024");
    WriteMainSettings(main);
    SaveGridWidths(0, {1, 2, 3, 4, 5, 6, 7, 8, 9});

    const QString text = kv::fromWin1250(program.folder.readFile(QStringLiteral("kvora.ini")));
    // The head of the file, the comment and the Logs section included, must come back unchanged
    // and in its place.
    EXPECT_TRUE(text.startsWith(QStringLiteral("; ruční poznámka\r\n[Logs]\r\nLastRow=17\r\n"))) << text.toStdString();
    const kv::IniFile ini = program.ini();
    EXPECT_EQ(ini.ReadString(QStringLiteral("MainSettings"), QStringLiteral("Vlastni")), QStringLiteral("ponechat"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("MainSettings"), QStringLiteral("Actual Year")), QStringLiteral("2024"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("NET"), QStringLiteral("DBPassword")), QStringLiteral("tajne"));
    // The window did not change the directory, so the existing NET Directory stays.
    EXPECT_EQ(ini.ReadString(QStringLiteral("NET"), QStringLiteral("Directory")), QStringLiteral("/puvodni"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Balicek"), QStringLiteral("Klic")), QStringLiteral("hodnota"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("FTP"), QStringLiteral("Code")), QStringLiteral("K1"));
}
