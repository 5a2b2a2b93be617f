// The fuel-receipt import: "Doklady.dat" read as the logbook writes it (WIN1250, CR LF), the
// statements it binds, and whole runs on the demo database with a program folder of our own
// making: the documents, numbers and series counter read back with SQL, a failing receipt that
// leaves nothing booked, and a second run over the same receipts.
#include "ledger/transfers/frmTransfer.h"
#include "ledger/transfers/uFuelImport.h"

#include "common/uRoutines.h"
#include "ledger/documents/uLookupPanel.h"
#include "platform/os/Win1250.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DirectoryEdit.h"
#include "platform/ui/StringGrid.h"
#include "tests/ledger/DemoWindowFixture.h"
#include "tests/support/Controls.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

namespace {

// These are the column titles the logbook writes; logbook() takes the first `columns` of them.
const QStringList Titles{"Datum", "Text", "Litrů", "Cena celkem", "Vozidlo"};

// A logbook file: the counts, the titles and the rows, one value a line, in WIN1250 with CR LF.
QByteArray logbook(const std::vector<QStringList> &rows, int columns = 5)
{
    // The first count includes the title row, so six receipts are written as 7. The second count
    // is the number of values in each row.
    QStringList lines{QString::number(rows.size() + 1), QString::number(columns)};
    lines << Titles.mid(0, columns);
    for (const QStringList &row : rows)
        lines << row;
    // The last value also ends with CR LF.
    return kv::toWin1250(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

// The total "1 452,30 Kč" has a thousands space, a decimal comma and a currency suffix, and is
// still read as 1452.30.
const QStringList Natural{"02.12.2026", "Natural 95 – Čerpací stanice Řevnice", "41,2", "1 452,30 Kč", "1AB 2345"};
// The apostrophe shows that the text is bound as a value rather than spliced into the SQL.
const QStringList Shell{"11.12.2026", "Shell's V-Power, dálnice D1", "38,0", "1 599,00", "1AB 2345"};
const QStringList Diesel{"31.12.2026", "Nafta, Benzina Žďár", "45,5", "1 815,45", "1AB 2345"};
// This row falls outside a December period.
const QStringList November{"30.11.2026", "Natural 95 – listopad", "40", "1 400,00", "1AB 2345"};
// 31 February is not a real date, so this row cannot be read.
const QStringList BadDate{"31.02.2026", "Špatné datum", "10", "350,00", "1AB 2345"};
const QStringList BadAmount{"05.12.2026", "Chybí částka", "10", "neuvedeno", "1AB 2345"};

} // namespace

TEST(FuelFile, ReadsTheReceiptsOfThePeriod)
{
    // For 1–31 December, November is dropped without being counted. BadDate and BadAmount count as
    // unreadable, giving 2. Natural, Shell and Diesel remain, Diesel on the last day included.
    const fuel::LogbookRows file =
        fuel::ReadLogbook(logbook({November, Natural, BadDate, Shell, BadAmount, Diesel}), QDate(2026, 12, 1), QDate(2026, 12, 31));
    EXPECT_EQ(file.titles, Titles);
    ASSERT_EQ(file.rows.size(), 3u); // both ends of the period count
    EXPECT_EQ(file.rows[0], Natural);
    EXPECT_EQ(file.rows[1], Shell);
    EXPECT_EQ(file.rows[2], Diesel);
    EXPECT_EQ(file.unreadable, 2);

    const std::optional<fuel::FuelReceipt> r = fuel::ReceiptOfRow(Natural);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->date, QDate(2026, 12, 2));
    EXPECT_EQ(r->text, QStringLiteral("Natural 95 – Čerpací stanice Řevnice"));
    // The amount is a fixed-point value with two decimals: 145230 with scale 2 is 1452.30.
    EXPECT_EQ(r->amount, db::Decimal(145230, 2));
}

TEST(FuelFile, ShortAndBrokenFiles)
{
    // The file ends inside the third row: the rows it holds are read, the cut one is unreadable.
    QByteArray cut = kv::toWin1250(QStringLiteral("4\r\n5\r\n") + Titles.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")
                                   + Natural.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n11.12.2026\r\nText"));
    fuel::LogbookRows file = fuel::ReadLogbook(cut, QDate(2026, 1, 1), QDate(2026, 12, 31));
    EXPECT_EQ(file.rows.size(), 1u);
    EXPECT_EQ(file.unreadable, 1);
    // Lines ended by LF alone are read too; only the title row: no receipt.
    file = fuel::ReadLogbook("1\n5\nDatum\nText\nLitrů\nCena\nVozidlo\n", QDate(2026, 1, 1), QDate(2026, 12, 31));
    EXPECT_TRUE(file.rows.empty());
    EXPECT_EQ(file.unreadable, 0);
    // Each of these throws InOutError: an empty file, a row count that is not a number, no column
    // count, a zero row count (the title row alone needs 1), and zero columns.
    for (const char *broken : {"", "x\r\n5\r\n", "3\r\n", "0\r\n5\r\n", "3\r\n0\r\n"}) {
        SCOPED_TRACE(broken);
        EXPECT_THROW(fuel::ReadLogbook(broken, QDate(2026, 1, 1), QDate(2026, 12, 31)), InOutError);
    }
}

TEST(FuelFile, CountsLargerThanTheFileAreRefusedBeforeAnythingIsMade)
{
    // 28 bytes whose header claims two thousand million columns (or rows): refused at once, or
    // read as far as the file goes.
    const QByteArray huge = "2\r\n2000000000\r\nDatum\r\nText\r\n";
    ASSERT_EQ(huge.size(), 28);
    try {
        fuel::ReadLogbook(huge, QDate(2026, 1, 1), QDate(2026, 12, 31));
        ADD_FAILURE() << "a column count beyond the file was taken";
    } catch (const InOutError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Soubor Doklady.dat nemá očekávaný tvar: udává počet sloupců 2000000000, ale hodnot obsahuje jen 2."));
    }
    QByteArray manyRows = logbook({Natural});
    // An oversized row count is not refused: rows are read until the file ends, which here gives
    // the one receipt.
    manyRows.replace(0, 1, "2000000000");
    const fuel::LogbookRows file = fuel::ReadLogbook(manyRows, QDate(2026, 1, 1), QDate(2026, 12, 31));
    EXPECT_EQ(file.rows, std::vector<QStringList>{Natural});
}

TEST(FuelFile, ControlCharactersAreCleanedAsInATypedLine)
{
    QStringList dirty = Natural;
    // The leading tab is dropped, the inner tab becomes a space, and NUL and ESC are removed,
    // leaving "Natural 95– Řevnice".
    dirty[1] = QStringLiteral("\tNatural\t95%1– Řevnice%2").arg(QChar(0), QChar(0x1B));
    const fuel::LogbookRows file = fuel::ReadLogbook(logbook({dirty}), QDate(2026, 1, 1), QDate(2026, 12, 31));
    ASSERT_EQ(file.rows.size(), 1u);
    EXPECT_EQ(file.rows[0][1], QStringLiteral("Natural 95– Řevnice"));
}

TEST(FuelFile, FoundIgnoringCase)
{
    QTemporaryDir dir;
    // The empty directory gives an empty path; once DOKLADY.DAT exists, its real name on disk is
    // returned. An empty directory argument also gives an empty path.
    EXPECT_TRUE(fuel::LogbookFilePath(dir.path()).isEmpty());
    QFile file(dir.filePath(QStringLiteral("DOKLADY.DAT")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(fuel::LogbookFilePath(dir.path()), file.fileName());
    EXPECT_TRUE(fuel::LogbookFilePath(QString()).isEmpty());
}

TEST(FuelStatements, TheGroupLookupOffersTheActiveExpenseGroupsByName)
{
    // This lists groups whose uck_sta is not '0' and whose uck_typ is 'V', sorted by name.
    EXPECT_EQ(fuel::ExpenseGroupsLookupSql(),
              QStringLiteral("select uck_gid, uck_naz, uck_zdp from t_uckody where uck_sta<>'0' and uck_typ = 'V' order by uck_naz"));
}

TEST(FuelStatements, EveryValueIsBound)
{
    // The 1210.00 receipt at 21 % gives a base of 1210.00 / 1.21 = 1000.00 and VAT of 210.00,
    // which appear as the last decimals in the parameter list.
    const fuel::FuelReceipt receipt{QDate(2026, 12, 11), QStringLiteral("Shell's V-Power"), db::Decimal(121000, 2)};
    const fuel::FuelSeries series{3, 1};
    fuel::BookingSettings settings{1, true, 21, 7};
    BoundStatement insert = fuel::FuelDocumentInsert(41, receipt, series, QStringLiteral("TAN0005"), settings);
    // The question marks must match the bound values one for one.
    EXPECT_FALSE(insert.sql.contains(QStringLiteral("Shell")));
    EXPECT_EQ(insert.sql.count(u'?'), insert.params.size());
    EXPECT_EQ(insert.params,
              (QVariantList{BoundKey(41), QStringLiteral("Jedentisícdvěstědesetkorun"), BoundKey(3), BoundKey(1),
                            QVariant(QDate(2026, 12, 11)), QStringLiteral("Shell's V-Power"), QVariant(21),
                            QVariant::fromValue(db::Decimal(121000, 2)), QStringLiteral("TAN0005"), BoundKey(7),
                            QVariant::fromValue(db::Decimal(100000, 2)), QVariant::fromValue(db::Decimal(21000, 2)), BoundKey(1)}));
    // A unit that pays no VAT: no rate, base or VAT; no group: null.
    settings.vatPayer = false;
    // Without VAT the rate is bound as 0, and the base and VAT as an empty Decimal. Without a
    // group the group parameter is a null QVariant.
    settings.groupId.reset();
    insert = fuel::FuelDocumentInsert(41, receipt, series, QStringLiteral("TAN0005"), settings);
    EXPECT_EQ(insert.params[6], QVariant(0));
    EXPECT_EQ(insert.params[9], QVariant());
    EXPECT_EQ(insert.params[10], QVariant::fromValue(db::Decimal()));
    EXPECT_EQ(insert.params[11], QVariant::fromValue(db::Decimal()));
}

namespace {

class FuelImportTest : public kvtest::DemoWindowTest<T_frmTransfer, _frmTransfer, ShowFuelImport> {
protected:
    void SetUp() override
    {
        DemoWindowTest::SetUp();
        // December as the current month gives the period the window opens with, 01.12.2026 to
        // 31.12.2026.
        CurrentMonth = 12;
        // The logbook goes in its own subfolder of the test folder, which the directory dialog
        // later picks.
        logbookDir = folder.path(QStringLiteral("Velmarok"));
        QDir().mkpath(logbookDir);
    }

    void writeLogbook(const std::vector<QStringList> &rows, const QString &name = QStringLiteral("Doklady.dat"))
    {
        folder.writeFile(QStringLiteral("Velmarok/") + name, logbook(rows));
    }

    static QPushButton *button(T_frmTransfer &w, const char *name) { return kvtest::child<QPushButton>(&w, name); }

    // Chooses the logbook directory through the directory dialog and loads the receipts.
    void load(kvtest::DialogScript &dialogs, T_frmTransfer &w)
    {
        // This answer must be queued before the button is clicked, because the click opens the
        // directory dialog modally. It selects logbookDir and accepts.
        dialogs.modal<QFileDialog>([&](QFileDialog &d) {
            d.setDirectory(logbookDir);
            d.selectFile(logbookDir);
            static_cast<QDialog &>(d).accept();
        });
        kvtest::child<kv::DirectoryEdit>(&w, "DirectoryEdit1")->Button()->click();
        // Loading is enabled only once the chosen directory holds the logbook file.
        EXPECT_TRUE(button(w, "btnLoad")->isEnabled());
        button(w, "btnLoad")->click();
    }

    // Chooses a document group in the drop-down list by its name.
    static void chooseGroup(T_frmTransfer &w, const QString &name)
    {
        // This opens the lookup panel. The row whose column 1 equals the name becomes current (the
        // last match if there are several); with no match, the current row stays.
        kvtest::child<QToolButton>(&w, "btnUcKod")->click();
        ASSERT_TRUE(w.pnlCombo->IsOpen());
        kv::StringGrid *grid = w.pnlCombo->stgCombo;
        for (int r = 0; r < grid->RowCount(); ++r)
            if (grid->Cell(1, r) == name)
                grid->SetRow(r);
        w.pnlCombo->ChooseCurrentRow();
    }

    // The fuel documents of December as committed, one line each.
    QStringList decemberFuel()
    {
        // Each December document of series 3 becomes one line. coalesce shows a null group as 0,
        // and dok_zdp and dok_sta are joined with no separator between them.
        return kvtest::column(*database, QStringLiteral(
            "select dok_cis || '|' || dok_dat || '|' || dok_why || '|' || dok_sum || '|' || dok_dph || '|' || dok_pbd || '|' "
            "|| dok_pda || '|' || coalesce(dok_uck_gid, 0) || '|' || dok_uct_gid || '|' || dok_zdp || dok_sta || '|' || dok_slo "
            "from t_doklady where dok_def_gid = 3 and dok_dat >= '01.12.2026' order by dok_cis"));
    }
    // def_rad is the series counter, compared as zero-padded text.
    QString counter() { return kvtest::scalar(*database, QStringLiteral("select def_rad from t_def where def_gid = 3")); }

    QString logbookDir;
};

} // namespace

TEST_F(FuelImportTest, BooksExactlyTheGoodReceiptsOfThePeriod)
{
    writeLogbook({November, Natural, BadDate, Shell, BadAmount, Diesel});
    const QStringList before = decemberFuel();
    // The demo already holds TAN0004, so new numbers start at TAN0005.
    ASSERT_EQ(before.size(), 1); // TAN0004 of the demo
    kvtest::DialogScript dialogs;
    show(dialogs, [&](T_frmTransfer &w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Přenos dokladů Tankování do Velmarok"));
        EXPECT_EQ(kvtest::child<kv::DateEdit>(&w, "dteOd")->text(), QStringLiteral("01.12.2026"));
        EXPECT_EQ(kvtest::child<kv::DateEdit>(&w, "dteDo")->text(), QStringLiteral("31.12.2026"));
        EXPECT_FALSE(button(w, "btnTransfer")->isEnabled());
        load(dialogs, w);
        // The count of 2 covers only the bad date and the bad amount; the November row is outside
        // the period and not counted.
        EXPECT_TRUE(dialogs.wasShown(QStringLiteral(
            "Některé řádky souboru Doklady.dat nelze přečíst (chybné datum nebo částka), nebyly načteny: 2.")));
        auto *grid = kvtest::child<kv::StringGrid>(&w, "sogBills");
        ASSERT_EQ(grid->RowCount(), 3);
        EXPECT_EQ(grid->Header(3), QStringLiteral("Cena celkem"));
        EXPECT_EQ(grid->RowTexts(1), Shell);
        EXPECT_TRUE(button(w, "btnTransfer")->isEnabled());
        chooseGroup(w, QStringLiteral("Pohonné hmoty"));
        EXPECT_EQ(kvtest::child<QLineEdit>(&w, "cbxUcKod")->text(), QStringLiteral("Pohonné hmoty"));
        // The base is the total divided by 1.21 and rounded to the heller, and the VAT is the
        // remainder. For example, 1452.30 gives 1200.25 and 252.05, and 1599.00 gives 1321.49 and
        // 277.51.
        button(w, "btnTransfer")->click();
        EXPECT_TRUE(dialogs.wasShown(QStringLiteral("Přenos úspěšně proveden.")));
        EXPECT_EQ(kvtest::child<QProgressBar>(&w, "pgbBills")->value(), 3);
    });
    // 21 % of the settings, base and VAT exact to the heller, numbers as wide as the counter.
    EXPECT_EQ(decemberFuel().mid(1),
              (QStringList{"TAN0005|2026-12-02|Natural 95 – Čerpací stanice Řevnice|1452.30|21.00|1200.25|252.05|7|1|A1|"
                           "Jedentisícčtyřistapadesátdvěkorunytřicethaléřů",
                           "TAN0006|2026-12-11|Shell's V-Power, dálnice D1|1599.00|21.00|1321.49|277.51|7|1|A1|"
                           "Jedentisícpětsetdevadesátdevětkorun",
                           "TAN0007|2026-12-31|Nafta, Benzina Žďár|1815.45|21.00|1500.37|315.08|7|1|A1|"
                           "Jedentisícosmsetpatnáctkorunčtyřicetpěthaléřů"}));
    // The counter moves from 0004 to 0007, one step per booked document.
    EXPECT_EQ(counter(), QStringLiteral("0007"));
}

TEST_F(FuelImportTest, AFailingReceiptLeavesNothingBooked)
{
    // The second receipt's text is longer than a document keeps: the database refuses it.
    QStringList tooLong = Shell;
    // The 1200-character text is more than the document column takes, so the second insert fails
    // after the first has been tried.
    tooLong[1] = QString(1200, u'x');
    writeLogbook({Natural, tooLong, Diesel});
    const QStringList before = decemberFuel();
    kvtest::DialogScript dialogs;
    show(dialogs, [&](T_frmTransfer &w) {
        load(dialogs, w);
        button(w, "btnTransfer")->click();
        ASSERT_FALSE(dialogs.shown().isEmpty());
        // The message names the receipt the database refused.
        EXPECT_TRUE(dialogs.shown().last().text.startsWith(QStringLiteral("Přenos nebyl proveden, žádný doklad nebyl zaúčtován.\n"
                                                                          "Doklad ze dne 11.12.2026 „xxxxx")))
            << dialogs.shown().last().text.toStdString();
        // No progress is kept after the failure.
        EXPECT_EQ(kvtest::child<QProgressBar>(&w, "pgbBills")->value(), 0);
    });
    // Committing here shows that no insert from the failed run was left waiting on the shared
    // transaction.
    TR_Def->Commit(); // nothing of the run may be pending either
    EXPECT_EQ(decemberFuel(), before);
    // The counter is still 0004, so the numbers taken during the run were not kept either.
    EXPECT_EQ(counter(), QStringLiteral("0004"));
}

TEST_F(FuelImportTest, ASecondRunWarnsOfReceiptsBookedAlready)
{
    writeLogbook({Natural, Shell});
    kvtest::DialogScript dialogs;
    show(dialogs, [&](T_frmTransfer &w) {
        load(dialogs, w);
        button(w, "btnTransfer")->click();
        // The same receipts again: refused unless the user wants them twice.
        dialogs.no();
        button(w, "btnTransfer")->click();
        EXPECT_TRUE(dialogs.wasShown(QStringLiteral("Všechny vybrané doklady Tankování (2) už jsou v Kvoraf zaúčtovány "
                                                    "(stejné datum, text a částka). Zaúčtovat je znovu?")));
    });
    EXPECT_EQ(decemberFuel().size(), 3);
    EXPECT_EQ(counter(), QStringLiteral("0006"));

    // A later export with one new receipt (and the same one twice): only what is not booked yet.
    writeLogbook({Natural, Shell, Shell, Diesel});
    kvtest::DialogScript again;
    show(again, [&](T_frmTransfer &w) {
        load(again, w);
        // Yes transfers only the unbooked receipts, giving TAN0007 for the extra Shell and TAN0008
        // for Diesel.
        again.yes();
        button(w, "btnTransfer")->click();
        EXPECT_TRUE(again.wasShown(QStringLiteral("2 z 4 vybraných dokladů Tankování už je v Kvoraf zaúčtováno (stejné datum, "
                                                  "text a částka).\n\nAno – přenést jen doklady, které ještě zaúčtovány nejsou\n"
                                                  "Ne – přenést znovu všechny vybrané doklady\nStorno – nepřenášet nic")));
    });
    const QStringList docs = decemberFuel();
    ASSERT_EQ(docs.size(), 5);
    EXPECT_TRUE(docs[3].startsWith(QStringLiteral("TAN0007|2026-12-11|Shell's")));
    EXPECT_TRUE(docs[4].startsWith(QStringLiteral("TAN0008|2026-12-31|Nafta")));
}

TEST_F(FuelImportTest, UnitWithoutVatOrSeriesAndADirectoryWithoutTheFile)
{
    // The file name is upper case, the unit is not a VAT payer, and no group is chosen, so the
    // document shows 0.00 for rate, base and VAT and 0 for the group.
    writeLogbook({Natural}, QStringLiteral("DOKLADY.DAT"));
    UnitIsVatPayer = 0;
    kvtest::DialogScript dialogs;
    show(dialogs, [&](T_frmTransfer &w) {
        load(dialogs, w); // the file is found whatever its letter case
        button(w, "btnTransfer")->click();
    });
    EXPECT_TRUE(decemberFuel().last().startsWith(QStringLiteral("TAN0005|2026-12-02|Natural 95 – Čerpací stanice Řevnice|1452.30|0.00|0.00|0.00|0|1|")));

    // With no cash desk on series 3, the transfer stops with its message and books nothing.
    exec(QStringLiteral("update t_def set def_uct_gid = null where def_gid = 3"));
    kvtest::DialogScript noDesk;
    show(noDesk, [&](T_frmTransfer &w) {
        load(noDesk, w);
        button(w, "btnTransfer")->click();
        EXPECT_TRUE(noDesk.wasShown(QStringLiteral("Tento typ dokladu nemá přiřazenu pokladnu.")));
    });
    // Once the type is renamed, the unit has no fuel-receipt series, so the transfer is refused.
    exec(QStringLiteral("update t_typ set typ_naz = 'Palivo' where typ_gid = 3"));
    kvtest::DialogScript noSeries;
    show(noSeries, [&](T_frmTransfer &w) {
        load(noSeries, w);
        button(w, "btnTransfer")->click();
        EXPECT_TRUE(noSeries.wasShown(QStringLiteral("Tato ÚJ nemá přiřazen doklad Tankování.")));
    });
    // Neither refused run moved the counter from 0005.
    EXPECT_EQ(counter(), QStringLiteral("0005"));

    // Without the file, choosing the directory warns, and both loading and transfer stay disabled.
    QFile::remove(folder.path(QStringLiteral("Velmarok/DOKLADY.DAT")));
    kvtest::DialogScript noFile;
    show(noFile, [&](T_frmTransfer &w) {
        noFile.modal<QFileDialog>([&](QFileDialog &d) {
            d.setDirectory(logbookDir);
            d.selectFile(logbookDir);
            static_cast<QDialog &>(d).accept();
        });
        kvtest::child<kv::DirectoryEdit>(&w, "DirectoryEdit1")->Button()->click();
        EXPECT_TRUE(noFile.wasShown(QStringLiteral("Zvolený adresář neobsahuje soubor Doklady.dat s doklady Tankování.")));
        EXPECT_FALSE(button(w, "btnLoad")->isEnabled());
        EXPECT_FALSE(button(w, "btnTransfer")->isEnabled());
    });
}

TEST_F(FuelImportTest, APeriodWithoutReceiptsLeavesOneEmptyRow)
{
    // Only a November receipt means nothing falls in December: the grid keeps one empty row and
    // transfer stays disabled.
    writeLogbook({November});
    kvtest::DialogScript dialogs;
    show(dialogs, [&](T_frmTransfer &w) {
        load(dialogs, w);
        auto *grid = kvtest::child<kv::StringGrid>(&w, "sogBills");
        EXPECT_EQ(grid->RowCount(), 1);
        EXPECT_EQ(grid->RowTexts(0).join(QString()), QString());
        EXPECT_FALSE(button(w, "btnTransfer")->isEnabled());
    });
}
