// Templates made to fill the memory: a small zip whose parts unpack to hundreds of megabytes is
// refused with a Czech message before anything is unpacked, within a fixed memory bound, by
// every way the programs open a workbook or a document.
#include "OfficeFixtures.h"
#include "OfficeTestSupport.h"
#include "platform/office/Office.h"
#include "platform/office/Package.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <gtest/gtest.h>

#include <sys/resource.h>

using office::ErrorCode;
using office::OfficeError;
using officetest::errorOf;

namespace {

constexpr qint64 MiB = qint64(1) << 20;

// The peak memory of this process so far, in MB.
qint64 peakMemoryMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_maxrss) / 1024;
}

// A package of the given kind whose main part (the sheet or the document body) unpacks to
// `unpacked` bytes of repeated XML, written piece by piece so the test itself stays small.
QByteArray bomb(bool workbook, qint64 unpacked)
{
    QByteArray zip;
    QBuffer buffer(&zip);
    QuaZip archive(&buffer);
    EXPECT_TRUE(archive.open(QuaZip::mdCreate));
    const auto add = [&](const QString &name, const std::function<void(QuaZipFile &)> &write) {
        QuaZipFile file(&archive);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly, QuaZipNewInfo(name), nullptr, 0, Z_DEFLATED, 9));
        write(file);
        file.close();
    };
    const auto text = [&](const QString &name, const QByteArray &xml) { add(name, [&](QuaZipFile &f) { f.write(xml); }); };
    const QByteArray piece = workbook ? QByteArray("<row><c t=\"inlineStr\"><is><t>x</t></is></c></row>").repeated(20000)
                                      : QByteArray("<w:p><w:r><w:t>&lt;JMENO&gt;</w:t></w:r></w:p>").repeated(20000);
    const auto body = [&](const QByteArray &head, const QByteArray &tail) {
        return [&, head, tail](QuaZipFile &f) {
            f.write(head);
            for (qint64 written = head.size() + tail.size(); written < unpacked; written += piece.size())
                f.write(piece.left(unpacked - written));
            f.write(tail);
        };
    };
    text(QStringLiteral("[Content_Types].xml"), "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>");
    if (workbook) {
        text(QStringLiteral("_rels/.rels"),
             "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
             "<Relationship Id=\"rId1\" Type=\"x/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>");
        text(QStringLiteral("xl/workbook.xml"),
             "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" xmlns:r=\"r\">"
             "<sheets><sheet name=\"A\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>");
        text(QStringLiteral("xl/_rels/workbook.xml.rels"),
             "<Relationships><Relationship Id=\"rId1\" Type=\"x/worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>");
        add(QStringLiteral("xl/worksheets/sheet1.xml"),
            body("<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>", "</sheetData></worksheet>"));
    } else {
        text(QStringLiteral("_rels/.rels"),
             "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
             "<Relationship Id=\"rId1\" Type=\"x/officeDocument\" Target=\"word/document.xml\"/></Relationships>");
        add(QStringLiteral("word/document.xml"),
            body("<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>", "</w:body></w:document>"));
    }
    archive.close();
    EXPECT_EQ(archive.getZipError(), ZIP_OK);
    return zip;
}

TEST(Package, UnpackLimitIsAFloorARatioAndACeiling)
{
    EXPECT_EQ(office::Package::unpackLimit(1000), 10 * MiB);
    EXPECT_EQ(office::Package::unpackLimit(100 * 1024), 200 * 100 * 1024);
    EXPECT_EQ(office::Package::unpackLimit(900 * 1024), 100 * MiB);
    EXPECT_EQ(office::Package::unpackLimit(50 * MiB), 100 * MiB);
}

TEST(Package, HostileTemplatesAreRefusedWithinAFixedMemoryBound)
{
    QTemporaryDir dir;
    struct Case {
        const char *name;
        bool workbook;
        qint64 unpacked;
    };
    const Case cases[] = {
        {"workbook past the ceiling", true, 300 * MiB},
        {"document past the ceiling", false, 300 * MiB},
        {"small workbook past its ratio", true, 30 * MiB},
        {"small document past its ratio", false, 30 * MiB},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray zip = bomb(c.workbook, c.unpacked);
        ASSERT_LT(zip.size(), 2 * MiB);
        ASSERT_GT(c.unpacked, office::Package::unpackLimit(zip.size()));
        const QString path = dir.filePath(c.workbook ? QStringLiteral("šablona.xlsx") : QStringLiteral("šablona.docx"));
        officetest::writeFile(path, zip);

        const qint64 before = peakMemoryMiB();
        const OfficeError error = errorOf([&] {
            office::DesktopOffice office;
            c.workbook ? void(office.openWorkbook(path)) : void(office.openDocument(path));
        });
        EXPECT_LT(peakMemoryMiB() - before, 64) << "MB more than before";
        EXPECT_EQ(error.code(), ErrorCode::TooLarge);
        const QString message = error.message();
        EXPECT_TRUE(message.startsWith(QStringLiteral("Soubor %1 nelze otevřít: po rozbalení by měl ").arg(path)));
        EXPECT_TRUE(message.endsWith(QStringLiteral(" MB, soubor o velikosti %1 kB smí mít nejvýše %2 MB.")
                                         .arg((zip.size() + 1023) / 1024)
                                         .arg(office::Package::unpackLimit(zip.size()) / MiB)))
            << message.toStdString();
    }
    // A real template of its size opens.
    EXPECT_NO_THROW(office::Package::read(officetest::invoiceTemplate(), QStringLiteral("Soubor faktura.xlsx")));
    EXPECT_NO_THROW(office::Package::read(officetest::contractTemplate(), QStringLiteral("Soubor smlouva.docx")));
}

// A device that takes `room` bytes and refuses the rest, as a full disk does.
class FullDevice : public QIODevice {
public:
    explicit FullDevice(qint64 room) : m_room(room) { open(QIODevice::WriteOnly); }
    qint64 written = 0;

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64 size) override
    {
        if (written + size > m_room)
            return -1;
        written += size;
        return size;
    }

private:
    qint64 m_room;
};

// A part handed over in pieces is deflated beside the caller: the pieces arrive whole and in
// order, and a device that stops taking them gives the caller an error instead of a hang or a
// zip that looks whole.
TEST(Package, APartWrittenInPiecesArrivesInOrderOrFailsWithItsName)
{
    // Pieces that do not repeat one another, so each must land in its place.
    QList<QByteArray> pieces;
    for (int i = 0; i < 12; ++i) {
        QByteArray piece;
        for (int line = 0; piece.size() < 300 * 1024; ++line)
            piece += QByteArray::number(i) + ':' + QByteArray::number(line * 7919 % 100003) + '\n';
        pieces << piece;
    }
    QByteArray zip;
    {
        QBuffer buffer(&zip);
        office::PackageWriter writer(&buffer);
        writer.add(QStringLiteral("first.xml"), "<a/>");
        writer.begin(QStringLiteral("big.txt"));
        QByteArray reused; // the caller fills one buffer again and again
        for (const QByteArray &piece : pieces) {
            reused = piece;
            writer.append(reused);
            reused.fill('x');
        }
        writer.end();
        writer.add(QStringLiteral("last.xml"), "<b/>");
        writer.finish();
    }
    const office::Package read = office::Package::read(zip, QStringLiteral("Soubor test.zip"));
    EXPECT_EQ(read.names(), (QStringList{QStringLiteral("first.xml"), QStringLiteral("big.txt"), QStringLiteral("last.xml")}));
    EXPECT_TRUE(read.data(QStringLiteral("big.txt")) == pieces.join()) << "the pieces as they were given, in order";
    EXPECT_EQ(read.data(QStringLiteral("last.xml")), QByteArray("<b/>"));

    // A caller that fails half way leaves the writer to be destroyed in the middle of a part:
    // the pieces handed over are still written, nothing waits for ever.
    {
        QByteArray partial;
        QBuffer buffer(&partial);
        office::PackageWriter writer(&buffer);
        writer.begin(QStringLiteral("big.txt"));
        for (const QByteArray &piece : pieces)
            writer.append(piece);
    }

    // Incompressible pieces reach the device at once; it is full after a megabyte.
    QByteArray noise(256 * 1024, Qt::Uninitialized);
    quint32 x = 12345;
    for (char &c : noise)
        c = char((x = x * 1103515245 + 12345) >> 24);
    FullDevice full(MiB);
    const OfficeError error = errorOf([&] {
        office::PackageWriter writer(&full);
        writer.begin(QStringLiteral("xl/worksheets/sheet1.xml"));
        for (int i = 0; i < 40; ++i)
            writer.append(noise);
        writer.end();
        writer.finish();
    });
    EXPECT_EQ(error.code(), ErrorCode::CannotWrite);
    EXPECT_EQ(error.message(), QStringLiteral("Do archivu dokumentu nelze zapsat xl/worksheets/sheet1.xml."));
    EXPECT_LE(full.written, MiB);
}

} // namespace
