// The office layer's files: a new workbook never written over a file, a folder that cannot be
// written refused with nothing left behind, old .xls and .doc templates converted by LibreOffice
// and filled, the messages without LibreOffice, the conversion's time limit, one conversion at a
// time and each file converted once; and the recording backend the callers' tests use.
#include "OfficeFixtures.h"
#include "OfficeTestSupport.h"
#include "tests/support/OfficeReader.h"
#include "platform/office/Conversion.h"
#include "platform/office/Office.h"
#include "tests/support/Fixtures.h"
#include "tests/support/Processes.h"
#include "tests/support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>

using office::ErrorCode;
using office::OfficeError;
using officetest::errorOf;
using officetest::writeFile;

namespace {

// Gives an empty array when the file cannot be opened, so a missing log reads as empty.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Sets an environment variable for the life of the object.
class EnvironmentVariable {
public:
    // Records whether the variable was set at all, since being unset and being set to an empty
    // value differ when it is restored.
    EnvironmentVariable(const char *name, const QByteArray &value) : m_name(name), m_old(qgetenv(name)), m_had(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, value);
    }
    ~EnvironmentVariable()
    {
        // Puts the old value back, or removes the variable if it had none before, so later tests
        // see the environment as it was.
        m_had ? void(qputenv(m_name, m_old)) : void(qunsetenv(m_name));
    }

private:
    const char *m_name;
    QByteArray m_old;
    bool m_had;
};

// A stand-in for LibreOffice on the PATH: it logs "start" and "end" of each run into
// $FAKE_OFFICE_LOG and writes $FAKE_OFFICE_RESULT as the converted file, or, with
// FAKE_OFFICE_MODE=hang, starts a child and never ends (their ids in the log's .pid and .child).
class FakeOffice {
public:
    FakeOffice()
        : m_path("PATH", m_dir.path().toLocal8Bit()), m_log("FAKE_OFFICE_LOG", m_dir.filePath(QStringLiteral("log")).toLocal8Bit())
    {
        // `m_dir` is declared before `m_path` and `m_log`, so it exists when their initialisers
        // read its path; the PATH then holds only this folder, so "soffice" resolves to the
        // script.
        const QString script = m_dir.filePath(QStringLiteral("soffice"));
        // The script resets PATH so it can find sleep and cp. Its loop reads --convert-to and
        // --outdir and leaves the input file in $1. In hang mode it starts a background sleep and
        // then execs into another sleep, so the logged pid is the process that never ends.
        // Otherwise the 0.3 s pause makes two runs that overlap show up as interleaved lines in
        // the log.
        writeFile(script, "#!/bin/sh\n"
                          "PATH=/usr/bin:/bin\n"
                          "while [ $# -gt 1 ]; do case \"$1\" in --convert-to) fmt=\"$2\"; shift;; --outdir) out=\"$2\"; shift;; esac; shift; done\n"
                          "echo start >> \"$FAKE_OFFICE_LOG\"\n"
                          "if [ \"$FAKE_OFFICE_MODE\" = hang ]; then sleep 60 & echo $! > \"$FAKE_OFFICE_LOG.child\"; "
                          "echo $$ > \"$FAKE_OFFICE_LOG.pid\"; exec sleep 60; fi\n"
                          "sleep 0.3\n"
                          "base=$(basename \"$1\"); cp \"$FAKE_OFFICE_RESULT\" \"$out/${base%.*}.$fmt\"\n"
                          "echo end >> \"$FAKE_OFFICE_LOG\"\n");
        // Owner-only permissions with the execute bit, so the script can be run by name.
        QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    QStringList log() const { return QString::fromLatin1(readFile(m_dir.filePath(QStringLiteral("log")))).split(u'\n', Qt::SkipEmptyParts); }
    qint64 id(const char *suffix) const { return readFile(m_dir.filePath(QStringLiteral("log.") + QLatin1String(suffix))).trimmed().toLongLong(); }
    QString folder() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    // Destroyed before `m_dir` in reverse order of declaration, so PATH and the log variable are
    // restored while the folder still exists.
    EnvironmentVariable m_path, m_log;
};

// What a failed write could have left in a folder.
QStringList leftovers(const QString &folder)
{
    // Matches the names these tests write and hidden entries starting with ".kvora", in any kind
    // of entry, so partial files are caught whatever they are.
    return QDir(folder).entryList({QStringLiteral("*sešit*"), QStringLiteral("*smlouva*"), QStringLiteral(".kvora*")},
                                  QDir::AllEntries | QDir::Hidden | QDir::System);
}

// True while the process lives (a zombie nobody reaped does not count).
bool alive(qint64 pid)
{
    const QByteArray stat = readFile(QStringLiteral("/proc/%1/stat").arg(pid));
    // The state field follows the command name's closing parenthesis in /proc, so ") Z " marks a
    // zombie; a missing stat file means the process is gone.
    return !stat.isEmpty() && !stat.contains(") Z ");
}

} // namespace

TEST(Office, NewWorkbookNeverReplacesAFileAndLeavesNothingWhenItCannotBeWritten)
{
    QTemporaryDir dir;
    office::DesktopOffice office;
    office::Workbook workbook;
    workbook.setCellText(1, 1, 1, QStringLiteral("Tržby"));
    const QString path = dir.filePath(QStringLiteral("přehled.xlsx"));
    writeFile(path, "the user's own file");

    // When the path is taken, "(2)", then "(3)" is put before the extension, and the user's file
    // stays untouched.
    const QString second = office.saveNew(workbook, path);
    EXPECT_EQ(second, dir.filePath(QStringLiteral("přehled (2).xlsx")));
    EXPECT_EQ(office.saveNew(workbook, path), dir.filePath(QStringLiteral("přehled (3).xlsx")));
    EXPECT_EQ(readFile(path), QByteArray("the user's own file"));
    EXPECT_EQ(office.openWorkbook(second).cellText(1, 1, 1), QStringLiteral("Tržby"));
    // The original plus the two new copies: any hidden temporary file would make this more than 3.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3); // no temporary file left
    EXPECT_NO_THROW(office.show(second)); // offscreen: nobody to show it to

    // Both a folder that cannot be written and a folder that does not exist must fail with a
    // message that names the folder.
    const QString readOnly = kvtest::unwritableDirectory(dir.path());
    OfficeError e = errorOf([&] { office.saveNew(workbook, readOnly + QStringLiteral("/sešit.xlsx")); });
    EXPECT_EQ(e.code(), ErrorCode::CannotWrite);
    EXPECT_EQ(e.message(), QStringLiteral("Do složky %1 nelze zapisovat.").arg(readOnly));
    EXPECT_EQ(leftovers(readOnly), QStringList());
    e = errorOf([&] { office.saveNew(workbook, dir.filePath(QStringLiteral("není/sešit.xlsx"))); });
    EXPECT_EQ(e.message(), QStringLiteral("Složka %1 neexistuje.").arg(dir.filePath(QStringLiteral("není"))));

    // A document replaces its own file whole, or leaves it as it was.
    const office::WordDocument doc = office::WordDocument::fromData(officetest::contractTemplate(), QStringLiteral("smlouva"));
    EXPECT_EQ(errorOf([&] { office.save(doc, readOnly + QStringLiteral("/smlouva.docx")); }).code(), ErrorCode::CannotWrite);
    EXPECT_EQ(leftovers(readOnly), QStringList());

    e = errorOf([&] { office.openWorkbook(dir.filePath(QStringLiteral("chybí.xlsx"))); });
    EXPECT_EQ(e.code(), ErrorCode::NotFound);
    EXPECT_EQ(e.message(), QStringLiteral("Nenalezen soubor: ") + dir.filePath(QStringLiteral("chybí.xlsx")));
    writeFile(dir.filePath(QStringLiteral("prázdný.docx")), QByteArray());
    // An empty file with the right extension is reported as Broken, not NotFound.
    EXPECT_EQ(errorOf([&] { office.openDocument(dir.filePath(QStringLiteral("prázdný.docx"))); }).code(), ErrorCode::Broken);
}

namespace {

// Row `index` of a streamed export, made at `row`: a Czech text, a number in money's format, a
// date, an empty cell and a text XML must escape, on alternating fills.
void exportRow(office::Workbook &book, int row, int index)
{
    // The second text is turned into a number, which then gets the money format; the third becomes
    // a date with its own format. The fourth stays empty, and the last holds XML markup characters
    // and a control character.
    const QStringList texts = {QStringLiteral("Doklad %1 – žluťoučký kůň").arg(index), QStringLiteral("%1,25").arg(index),
                               QStringLiteral("15.03.2024"), QString(), QStringLiteral("<a & \"b\">") + QChar(0x01)};
    for (int c = 0; c < texts.size(); ++c)
        if (book.setCellText(1, row, c + 1, texts[c]) == office::TypedInput::Kind::Number)
            book.setNumberFormat(1, row, c + 1, office::MoneyFormat);
    // Parity picks the fill: index 0 gets 0x80FFAA, which the reader later reports as "#AAFF80"
    // for row 3, so the integer's byte order is reversed from the hex colour text.
    book.setRowColor(1, row, index % 2 ? 0x80FFFF : 0x80FFAA);
}

// The workbook's own rows: a bold title and header above the streamed rows, a wide first column.
office::Workbook exportFrame()
{
    office::Workbook book;
    // A sheet name that looks like a date must come back unchanged from the streamed file.
    book.setSheetName(1, QStringLiteral("15.03.2024"));
    book.setRowBold(1, 1, true);
    book.setRowBold(1, 2, true);
    book.setCellText(1, 1, 1, QStringLiteral("Přehled dokladů"));
    book.setCellText(1, 2, 1, QStringLiteral("Účel"));
    book.setCellText(1, 2, 2, QStringLiteral("Částka"));
    book.setColumnWidth(1, 1, 30);
    return book;
}

office::RowStream exportRows(int count)
{
    // Each row is filled at row 3, whatever its index, and the written file places index i at row
    // 3 + i, as the checks below show (index 9 at row 12).
    return {1, 3, count, 5, [](office::Workbook &book, int index) { exportRow(book, 3, index); }};
}

} // namespace

TEST(Office, StreamedRowsMakeTheWorkbookTheSameCallsMakeInMemoryAndItsFileIsWrittenWhole)
{
    QTemporaryDir dir;
    office::DesktopOffice office;
    // In-memory reference rows go to 3 + i, the same place the stream puts them, so the two
    // workbooks can be compared cell by cell.
    constexpr int Count = 20000; // several megabytes of sheet: handed to the zip in many pieces
    office::Workbook inMemory = exportFrame();
    for (int i = 0; i < Count; ++i)
        exportRow(inMemory, 3 + i, i);

    office::Workbook book = exportFrame();
    const QString path = dir.filePath(QStringLiteral("sešit.xlsx"));
    writeFile(path, "the user's own file");
    const QString written = office.saveNew(book, exportRows(Count), path);
    EXPECT_EQ(written, dir.filePath(QStringLiteral("sešit (2).xlsx")));
    EXPECT_EQ(readFile(path), QByteArray("the user's own file"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2); // no temporary file left
    // Streamed rows exist only while the file is written; the caller's workbook keeps just its two
    // frame rows.
    EXPECT_EQ(book.lastRow(1), 2) << "the streamed rows are not kept";

    const office::Workbook streamed = office.openWorkbook(written);
    ASSERT_EQ(streamed.lastRow(1), inMemory.lastRow(1));
    ASSERT_EQ(streamed.lastColumn(1), inMemory.lastColumn(1));
    EXPECT_EQ(streamed.sheetName(1), inMemory.sheetName(1));
    // Column 6 is one past the five that are filled, which shows that nothing was written beyond
    // them.
    for (int c = 1; c <= 6; ++c)
        EXPECT_DOUBLE_EQ(streamed.columnWidth(1, c), inMemory.columnWidth(1, c)) << c;
    int differing = 0;
    for (int r = 1; r <= inMemory.lastRow(1); ++r)
        for (int c = 1; c <= 6; ++c)
            if (streamed.cellText(1, r, c) != inMemory.cellText(1, r, c) || streamed.numberFormat(1, r, c) != inMemory.numberFormat(1, r, c)
                || streamed.isBold(1, r, c) != inMemory.isBold(1, r, c) || streamed.fillColor(1, r, c) != inMemory.fillColor(1, r, c)) {
                ADD_FAILURE() << "row " << r << " column " << c << ": " << streamed.cellText(1, r, c).toStdString();
                // Stops the whole test after five differing cells, so a wholesale mismatch does
                // not flood the output.
                if (++differing == 5)
                    return;
            }

    // LibreOffice reads such a file (a short one: it takes minutes over a long one): texts,
    // money as a number in its format, the date as a date, fills, widths.
    constexpr int Short = 40;
    const QString shortFile = office.saveNew(book, exportRows(Short), dir.filePath(QStringLiteral("krátký.xlsx")));
    const QList<kvtest::ReadSheet> sheets = kvtest::readWorkbook(shortFile);
    ASSERT_EQ(sheets.size(), 1);
    const kvtest::ReadSheet &s = sheets[0];
    EXPECT_EQ(s.text(1, 1), QStringLiteral("Přehled dokladů"));
    EXPECT_TRUE(s.cell(2, 2).bold);
    EXPECT_FALSE(s.cell(3, 1).bold);
    // 40 rows starting at row 3 end at row 42, which holds index 39; its money cell reads "39.25"
    // with a point, and the date reads the serial 45366.
    const int last = Short + 2;
    EXPECT_EQ(s.text(last, 1), QStringLiteral("Doklad %1 – žluťoučký kůň").arg(Short - 1));
    EXPECT_EQ(s.cell(last, 2).value, QStringLiteral("%1.25").arg(Short - 1));
    EXPECT_EQ(s.cell(last, 2).format, office::MoneyFormat);
    EXPECT_EQ(s.cell(last, 3).value, QStringLiteral("45366"));
    EXPECT_EQ(s.cell(last, 3).format.toUpper(), QStringLiteral("DD.MM.YYYY"));
    EXPECT_EQ(s.text(last, 5), QStringLiteral("<a & \"b\">") + QChar(0x01));
    EXPECT_EQ(s.cell(3, 1).background, QStringLiteral("#AAFF80"));
    EXPECT_EQ(s.cell(4, 4).background, QStringLiteral("#FFFF80"));
    // The first column was set to width 30 and the second left alone, so the first must come out
    // far wider.
    EXPECT_GT(s.columnWidths.value(0), 2 * s.columnWidths.value(1));
}

TEST(Office, AStreamedWorkbookThatCannotBeWrittenLeavesNoFileAndItsWorkbookAsItWas)
{
    QTemporaryDir dir;
    office::DesktopOffice office;
    office::Workbook book = exportFrame();
    const QString path = dir.filePath(QStringLiteral("sešit.xlsx"));

    // A row made wrong half way: the caller's message, no file, no temporary file.
    office::RowStream failing = exportRows(10);
    // The seventh row writes a text one character over the cell limit. The save must fail with the
    // caller's error, leave no file, and keep the frame at two rows.
    failing.fill = [](office::Workbook &b, int index) {
        exportRow(b, 3, index);
        if (index == 6)
            b.setCellText(1, 3, 1, QString(office::MaxCellText + 1, u'x'));
    };
    EXPECT_EQ(errorOf([&] { office.saveNew(book, failing, path); }).code(), ErrorCode::BadArgument);
    EXPECT_EQ(leftovers(dir.path()), QStringList());
    EXPECT_EQ(book.lastRow(1), 2);

    // Rows over the workbook's own, or past the sheet's end, are refused before anything is written.
    office::RowStream over = exportRows(10);
    // Row 2 is the frame's header row, so streaming from there would overwrite it; a stream of
    // MaxRows starting at row 3 runs past the sheet's end.
    over.firstRow = 2;
    EXPECT_EQ(errorOf([&] { office.saveNew(book, over, path); }).code(), ErrorCode::BadArgument);
    EXPECT_EQ(errorOf([&] { office.saveNew(book, exportRows(office::MaxRows), path); }).code(), ErrorCode::BadArgument);
    EXPECT_EQ(leftovers(dir.path()), QStringList());

    const QString readOnly = kvtest::unwritableDirectory(dir.path());
    const OfficeError e = errorOf([&] { office.saveNew(book, exportRows(10), readOnly + QStringLiteral("/sešit.xlsx")); });
    EXPECT_EQ(e.message(), QStringLiteral("Do složky %1 nelze zapisovat.").arg(readOnly));
    EXPECT_EQ(leftovers(readOnly), QStringList());

    // The same workbook is then written whole.
    EXPECT_EQ(office.openWorkbook(office.saveNew(book, exportRows(10), path)).cellText(1, 12, 1), QStringLiteral("Doklad 9 – žluťoučký kůň"));
}

TEST(Office, OldBinaryTemplatesAreConvertedAndFilled)
{
    QTemporaryDir dir;
    const QString xlsx = dir.filePath(QStringLiteral("faktura.xlsx"));
    const QString docx = dir.filePath(QStringLiteral("smlouva.docx"));
    writeFile(xlsx, officetest::invoiceTemplate());
    writeFile(docx, officetest::contractTemplate());
    QDir().mkpath(dir.filePath(QStringLiteral("old")));
    const QString xls = kvtest::convertFile(xlsx, QStringLiteral("xls"), dir.filePath(QStringLiteral("old")));
    const QString doc = kvtest::convertFile(docx, QStringLiteral("doc"), dir.filePath(QStringLiteral("old")));
    ASSERT_FALSE(xls.isEmpty());
    ASSERT_FALSE(doc.isEmpty());

    office::DesktopOffice office;
    office::Workbook workbook = office.openWorkbook(xls);
    ASSERT_EQ(workbook.sheetCount(), 2);
    EXPECT_EQ(workbook.sheetName(2), QStringLiteral("Šablona"));
    // The prices mix grouping with a comma, a whole number and a decimal point, so the template's
    // sum is 1234.5 + 100 + 2.5 = 1337, and its formula C8 = B8*2 gives 2674.
    workbook.setCellText(1, 5, 2, QStringLiteral("1 234,50"));
    workbook.setCellText(1, 6, 2, QStringLiteral("100"));
    workbook.setCellText(1, 7, 2, QStringLiteral("2.5"));
    const QString filled = office.saveNew(workbook, dir.filePath(QStringLiteral("vyplněná.xlsx")));
    const QList<kvtest::ReadSheet> sheets = kvtest::readWorkbook(filled);
    ASSERT_EQ(sheets.size(), 2);
    EXPECT_EQ(sheets[0].text(1, 1), QStringLiteral("Faktura č."));
    EXPECT_EQ(sheets[0].cell(5, 2).value, QStringLiteral("1234.5"));
    EXPECT_EQ(sheets[0].cell(8, 2).value, QStringLiteral("1337"));
    EXPECT_EQ(sheets[0].cell(8, 3).value, QStringLiteral("2674"));

    office::WordDocument document = office.openDocument(doc);
    // The old format keeps the text box twice (its drawing and its fallback).
    EXPECT_GE(document.replace(QStringLiteral("<JMENO>"), QStringLiteral("Jiří O'Brien & syn <a.s.>"), office::ReplaceOption::All), 3);
    // <CENA> appears once in the body and once in the table cell.
    EXPECT_EQ(document.replace(QStringLiteral("<CENA>"), QStringLiteral("1 234,50"), office::ReplaceOption::All), 2);
    const QString contract = dir.filePath(QStringLiteral("smlouva-vyplněná.docx"));
    office.save(document, contract);
    const QString text = kvtest::readDocument(contract);
    EXPECT_TRUE(text.contains(QStringLiteral("Kupující: Jiří O'Brien & syn <a.s.>, bytem <adresa>."))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("1 234,50 Kč"))) << text.toStdString();
}

TEST(Office, WithoutLibreOfficeAnOldTemplateGetsTheCallersMessageAndNothingIsMade)
{
    QTemporaryDir dir;
    const QString xls = dir.filePath(QStringLiteral("formulář.xls"));
    const QString doc = dir.filePath(QStringLiteral("smlouva.doc"));
    writeFile(xls, QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 an old workbook", 24));
    writeFile(doc, QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 an old document", 24));
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden);

    // PATH points at a folder that does not exist, so no LibreOffice can be found. Each file kind
    // then gets its own message, and the folder's listing must stay as it was.
    const EnvironmentVariable path("PATH", dir.filePath(QStringLiteral("nic")).toLocal8Bit());
    EXPECT_FALSE(office::libreOfficeInstalled());
    office::DesktopOffice office;
    OfficeError e = errorOf([&] { office.openWorkbook(xls); });
    EXPECT_EQ(e.code(), ErrorCode::NoOfficeSuite);
    EXPECT_EQ(e.message(), QStringLiteral("Na tomto počítači není Excel."));
    e = errorOf([&] { office.openDocument(doc); });
    EXPECT_EQ(e.code(), ErrorCode::NoOfficeSuite);
    EXPECT_EQ(e.message(), QStringLiteral("Word not found."));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden), before);
    // An .xlsx needs no office suite.
    writeFile(dir.filePath(QStringLiteral("nová.xlsx")), officetest::invoiceTemplate());
    EXPECT_EQ(office.openWorkbook(dir.filePath(QStringLiteral("nová.xlsx"))).sheetCount(), 2);
}

TEST(Office, AConversionThatHangsIsEndedWithEverythingItStarted)
{
    FakeOffice fake;
    const EnvironmentVariable mode("FAKE_OFFICE_MODE", "hang");
    QTemporaryDir dir;
    const QString xls = dir.filePath(QStringLiteral("-env:UserInstallation=file:%2Ftmp.xls"));
    writeFile(xls, "old");
    // A limit that leaves the stand-in, on a busy machine too, the time to note its ids.
    const int limit = office::conversionTimeLimit();
    // The limit is put back right after the call, before any assertion can end the test, so later
    // tests keep the usual limit.
    office::setConversionTimeLimit(5);
    const OfficeError e = errorOf([&] { office::DesktopOffice().openWorkbook(xls); });
    office::setConversionTimeLimit(limit);
    EXPECT_EQ(e.code(), ErrorCode::ConversionFailed);
    EXPECT_TRUE(e.message().endsWith(QStringLiteral("převod nebyl hotov do 5 s."))) << e.message().toStdString();
    ASSERT_GT(fake.id("pid"), 0);
    ASSERT_GT(fake.id("child"), 0);
    // The background child may take a moment to die after its parent, so the test waits for it
    // before checking that both processes are gone.
    EXPECT_TRUE(kvtest::waitUntil([&] { return !alive(fake.id("child")); }));
    EXPECT_FALSE(alive(fake.id("pid")));
    EXPECT_FALSE(alive(fake.id("child")));
}

TEST(Office, ConversionsRunOneAtATimeAndEachFileIsConvertedOnce)
{
    FakeOffice fake;
    QTemporaryDir dir;
    const QString result = dir.filePath(QStringLiteral("result.xlsx"));
    writeFile(result, officetest::invoiceTemplate());
    const EnvironmentVariable output("FAKE_OFFICE_RESULT", result.toLocal8Bit());
    const QString first = dir.filePath(QStringLiteral("první.xls")), second = dir.filePath(QStringLiteral("druhý.xls"));
    writeFile(first, "one");
    writeFile(second, "two");

    QStringList errors;
    auto convert = [&](const QString &path) {
        try {
            office::convertWithLibreOffice(path, office::OpenFormat::Xlsx, path);
        } catch (const OfficeError &e) {
            errors.append(e.message());
        }
    };
    // Two conversions start together. The log can only read start, end, start, end if the second
    // waits for the first, since each run holds for 0.3 s between its lines.
    QThread *a = QThread::create(convert, first);
    QThread *b = QThread::create(convert, second);
    a->start();
    b->start();
    a->wait();
    b->wait();
    delete a;
    delete b;
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    EXPECT_EQ(fake.log(), (QStringList{QStringLiteral("start"), QStringLiteral("end"), QStringLiteral("start"), QStringLiteral("end")}));

    // Converted before and unchanged: from the cache. Changed: converted again.
    const office::Workbook again = office::DesktopOffice().openWorkbook(first);
    EXPECT_EQ(again.sheetName(1), QStringLiteral("Faktura"));
    EXPECT_EQ(fake.log().size(), 4);
    writeFile(first, "one, changed");
    office::DesktopOffice().openWorkbook(first);
    EXPECT_EQ(fake.log().size(), 6);
}

TEST(Office, RecordingBackendKeepsWhatWasWrittenAndShownWithoutFiles)
{
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("výkaz.xlsx"));
    writeFile(existing, officetest::invoiceTemplate());
    {
        // While it lives, the recording backend is the one that officeBackend() returns; once it
        // leaves the scope, the desktop backend returns.
        office::RecordingOffice recording;
        EXPECT_EQ(&office::officeBackend(), &recording);
        office::Workbook w = office::officeBackend().openWorkbook(existing);
        w.setCellText(1, 5, 2, QStringLiteral("10"));
        const QString saved = office::officeBackend().saveNew(w, existing);
        EXPECT_EQ(saved, dir.filePath(QStringLiteral("výkaz (2).xlsx")));
        EXPECT_EQ(office::officeBackend().saveNew(w, existing), dir.filePath(QStringLiteral("výkaz (3).xlsx")));
        office::officeBackend().show(saved);
        EXPECT_EQ(recording.shown, QStringList{saved});
        // Only the first open is recorded here; the saved copy is opened after this check.
        EXPECT_EQ(recording.opened, QStringList{existing});
        EXPECT_EQ(recording.workbooks.value(saved).cellText(1, 5, 2), QStringLiteral("10"));
        // A save kept by the recorder opens again from memory, yet no file exists on disk.
        EXPECT_EQ(office::officeBackend().openWorkbook(saved).cellText(1, 5, 2), QStringLiteral("10"));
        EXPECT_FALSE(QFileInfo::exists(saved));

        // With this flag, opening an old template fails with the same message that the desktop
        // backend gives when there is no spreadsheet application.
        recording.withoutLibreOffice = true;
        writeFile(dir.filePath(QStringLiteral("staré.xls")), QByteArray("\xD0\xCF\x11\xE0", 4));
        EXPECT_EQ(errorOf([&] { office::officeBackend().openWorkbook(dir.filePath(QStringLiteral("staré.xls"))); }).message(),
                  office::noSpreadsheetText());
    }
    EXPECT_NE(dynamic_cast<office::DesktopOffice *>(&office::officeBackend()), nullptr);
}
