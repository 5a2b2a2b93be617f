/*
 * Holds a zip's parts as an ordered vector plus a hash from name to position, and converts bytes
 * to such a package and back. Package::read checks the sizes the archive claims against
 * unpackLimit in a first pass, before unpacking anything in a second; Package::write hands each
 * part to a PackageWriter. PackageWriter writes one part at a time into a QuaZip on the device.
 * add deflates a whole part on the caller's thread, while begin, append and end pass pieces to a
 * Deflater thread that alone writes the open part until end joins it. Relationships keeps each
 * relationship's short type and its whole type URI in two lists at the same index.
 */
#include "Package.h"

#include "OfficeError.h"
#include "XmlPart.h"

#include <QBuffer>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace office {

namespace {

// What a package may unpack to, all its parts together: far more than a real template or
// document of these programs needs (a workbook of many thousand rows unpacks to a few MB), far
// less than fills the memory once its XML is read. A small package may unpack to a fixed floor,
// a larger one to a multiple of its packed size: XML packs to about a tenth, a zip made to fill
// the memory to a thousandth.
constexpr qint64 MiB = qint64(1) << 20;
constexpr qint64 MaxUnpackedSize = 100 * MiB;
constexpr qint64 UnpackedFloor = 10 * MiB;
constexpr qint64 MaxUnpackRatio = 200;

[[noreturn]] void broken(const QString &what, const QString &detail)
{
    throw OfficeError(ErrorCode::Broken, QStringLiteral("%1 nelze přečíst, je poškozený (%2).").arg(what, detail));
}

} // namespace

qint64 Package::unpackLimit(qint64 packedSize)
{
    // Example: a 20 KB package gives 4 MB, so the 10 MiB floor applies. A 200 KiB package gives
    // about 39 MiB. A 1 MiB package gives 200 MiB, so it is capped at 100 MiB.
    return std::min(MaxUnpackedSize, std::max(UnpackedFloor, MaxUnpackRatio * packedSize));
}

Package Package::read(const QByteArray &zip, const QString &what)
{
    // QBuffer needs a non-const QByteArray, hence the local copy of the caller's bytes.
    QByteArray copy = zip;
    QBuffer buffer(&copy);
    QuaZip archive(&buffer);
    if (!archive.open(QuaZip::mdUnzip))
        broken(what, QStringLiteral("není to archiv zip"));
    // The sizes the archive gives for its parts are added up before any part is unpacked; a part
    // is then read only as far as its given size (a part that unpacks to more or less is broken).
    const qint64 limit = unpackLimit(zip.size());
    quint64 total = 0;
    for (bool more = archive.goToFirstFile(); more; more = archive.goToNextFile()) {
        QuaZipFileInfo64 info;
        if (!archive.getCurrentFileInfo(&info))
            broken(what, QStringLiteral("nečitelný obsah archivu"));
        total += std::min<quint64>(info.uncompressedSize, quint64(1) << 40); // no sum of a zip's sizes overflows
        // The message rounds both sizes up: a total of 10 MiB plus one byte shows as 11 MB, and a
        // 1500-byte zip shows as 2 kB.
        if (total > quint64(limit))
            throw OfficeError(ErrorCode::TooLarge,
                              QStringLiteral("%1 nelze otevřít: po rozbalení by měl %2 MB, soubor o velikosti %3 kB smí mít nejvýše %4 MB.")
                                  .arg(what, QString::number((total + quint64(MiB) - 1) / quint64(MiB)), QString::number((zip.size() + 1023) / 1024),
                                       QString::number(limit / MiB)));
    }
    // goToNextFile returns false both at the end and on an error; only the zip error tells them
    // apart.
    if (archive.getZipError() != UNZ_OK)
        broken(what, QStringLiteral("nečitelný obsah archivu"));
    Package package;
    for (bool more = archive.goToFirstFile(); more; more = archive.goToNextFile()) {
        QuaZipFileInfo64 info;
        if (!archive.getCurrentFileInfo(&info))
            broken(what, QStringLiteral("nečitelný obsah archivu"));
        // Directory entries carry no data and are not kept as parts.
        if (info.name.endsWith(u'/'))
            continue;
        QuaZipFile file(&archive);
        if (!file.open(QIODevice::ReadOnly))
            broken(what, info.name);
        const qint64 size = qint64(info.uncompressedSize);
        // One byte more than the claimed size is asked for: a part that unpacks to more returns
        // size + 1, and one that unpacks to less returns fewer bytes. Either way got differs from
        // size and the package is Broken.
        QByteArray data(size + 1, Qt::Uninitialized);
        const qint64 got = file.read(data.data(), size + 1);
        file.close();
        if (file.getZipError() != UNZ_OK || got != size)
            broken(what, info.name);
        data.truncate(size);
        package.set(info.name, data);
    }
    if (archive.getZipError() != UNZ_OK)
        broken(what, QStringLiteral("nečitelný obsah archivu"));
    return package;
}

QByteArray Package::data(const QString &name) const
{
    const auto it = m_index.constFind(name);
    // An unknown name gives an empty QByteArray, which text() and Relationships::parse treat as an
    // empty part.
    return it == m_index.cend() ? QByteArray() : m_parts[*it].second;
}

QString Package::text(const QString &name) const
{
    const QByteArray bytes = data(name);
    // The encoding is taken from the start of the bytes, such as a byte-order mark; when none is
    // found, UTF-8 is used.
    const auto encoding = QStringConverter::encodingForData(bytes);
    QStringDecoder decoder(encoding.value_or(QStringConverter::Utf8));
    return decoder.decode(bytes);
}

QStringList Package::names() const
{
    QStringList list;
    for (const auto &part : m_parts)
        list.append(part.first);
    return list;
}

void Package::set(const QString &name, const QByteArray &data)
{
    // A replaced part keeps its position, so a rewritten package lists its parts in the order they
    // were read.
    if (const auto it = m_index.constFind(name); it != m_index.cend()) {
        m_parts[*it].second = data;
        return;
    }
    m_index.insert(name, qsizetype(m_parts.size()));
    m_parts.emplace_back(name, data);
}

void Package::remove(const QString &name)
{
    const auto it = m_index.constFind(name);
    if (it == m_index.cend())
        return;
    // Erasing shifts every later part down one place, so the whole index is rebuilt from the
    // vector.
    m_parts.erase(m_parts.begin() + *it);
    m_index.clear();
    for (qsizetype i = 0; i < qsizetype(m_parts.size()); ++i)
        m_index.insert(m_parts[i].first, i);
}

QByteArray Package::write(int level) const
{
    QByteArray zip;
    qsizetype size = 0;
    for (const auto &part : m_parts)
        size += part.second.size();
    // Example: 400 KB of parts reserves about 100 KB plus 4096 bytes, which usually spares the
    // buffer from growing while the zip is written.
    zip.reserve(size / 4 + 4096); // XML deflates to less than a quarter
    QBuffer buffer(&zip);
    PackageWriter writer(&buffer, level);
    for (const auto &[name, data] : m_parts)
        writer.add(name, data);
    // finish writes the zip's central directory; without it the bytes are no readable zip.
    writer.finish();
    buffer.close();
    return zip;
}

// Writes the pieces of one part into it on a thread of its own, in order. At most two wait, so
// a caller that makes them faster than they are deflated waits, and the memory stays a few
// pieces; a piece written is kept for the next copy.
class PackageWriter::Deflater {
public:
    explicit Deflater(QuaZipFile *part) : m_part(part), m_thread([this] { run(); }) {}
    ~Deflater() { finish(); }

    // Hands a copy over; false once a piece could not be written.
    bool put(const QByteArray &data)
    {
        QByteArray piece;
        {
            std::unique_lock lock(m_mutex);
            // Blocks while MaxWaiting pieces are already queued. A failure wakes it too, so a
            // caller never waits on a thread that has stopped writing.
            m_changed.wait(lock, [this] { return m_waiting.size() < MaxWaiting || m_failed; });
            if (m_failed)
                return false;
            // Reuses a buffer the thread has finished with, so a long part needs few allocations.
            if (!m_spare.empty()) {
                piece = std::move(m_spare.back());
                m_spare.pop_back();
            }
        }
        // The copy is made outside the lock, so the thread can write the previous piece meanwhile.
        piece.resize(data.size());
        std::memcpy(piece.data(), data.constData(), size_t(data.size()));
        {
            std::lock_guard lock(m_mutex);
            m_waiting.push_back(std::move(piece));
        }
        m_changed.notify_all();
        return true;
    }

    // Waits until every piece is written; false when one was not.
    bool finish()
    {
        {
            std::lock_guard lock(m_mutex);
            m_closing = true;
        }
        m_changed.notify_all();
        if (m_thread.joinable())
            m_thread.join();
        return !m_failed;
    }

private:
    static constexpr size_t MaxWaiting = 2;

    void run()
    {
        for (;;) {
            QByteArray piece;
            {
                std::unique_lock lock(m_mutex);
                // The thread leaves only once closing is set and the queue is empty, so every
                // piece put before finish is handled before the join returns.
                m_changed.wait(lock, [this] { return !m_waiting.empty() || m_closing; });
                if (m_waiting.empty())
                    return;
                piece = std::move(m_waiting.front());
                m_waiting.pop_front();
            }
            // After a failure, later pieces are taken from the queue but not written; m_failed
            // stays true.
            const bool written = m_failed || m_part->write(piece) == piece.size();
            {
                std::lock_guard lock(m_mutex);
                // The spare list gets the buffer back even after a failure, for the next put to
                // reuse.
                m_failed = m_failed || !written;
                m_spare.push_back(std::move(piece));
            }
            m_changed.notify_all();
        }
    }

    QuaZipFile *m_part;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<QByteArray> m_waiting;
    std::vector<QByteArray> m_spare;
    bool m_closing = false;
    bool m_failed = false;
    std::thread m_thread; // last: it starts once the rest is made
};

PackageWriter::PackageWriter(QIODevice *device, int level) : m_zip(std::make_unique<QuaZip>(device)), m_level(level)
{
    // Without Zip64, no part may reach 4 GB; count enforces that limit.
    m_zip->setZip64Enabled(false);
    m_zip->setUtf8Enabled(true);
    if (!m_zip->open(QuaZip::mdCreate))
        throw OfficeError(ErrorCode::CannotWrite, QStringLiteral("Archiv dokumentu nelze vytvořit."));
}

PackageWriter::~PackageWriter()
{
    // The Deflater's thread writes to m_part, so it is joined first. Only then can the part be
    // closed, and after it the zip; this matters when an exception leaves a part open.
    m_deflater.reset();
    if (m_part)
        m_part->close();
    if (m_zip->isOpen())
        m_zip->close();
}

void PackageWriter::cannotWritePart() const
{
    throw OfficeError(ErrorCode::CannotWrite, QStringLiteral("Do archivu dokumentu nelze zapsat %1.").arg(m_name));
}

void PackageWriter::add(const QString &name, const QByteArray &data)
{
    // A whole part is deflated here: no thread for a few kilobytes.
    begin(name);
    // count comes before the write, so a part of 4 GB or more is refused before any byte of it
    // reaches the zip.
    count(data.size());
    if (m_part->write(data) != data.size())
        cannotWritePart();
    end();
}

void PackageWriter::begin(const QString &name, int level)
{
    m_name = name;
    m_written = 0;
    m_part = std::make_unique<QuaZipFile>(m_zip.get());
    QuaZipNewInfo info(name);
    info.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // A negative level selects the writer's own level given at construction.
    if (!m_part->open(QIODevice::WriteOnly, info, nullptr, 0, Z_DEFLATED, level < 0 ? m_level : level))
        cannotWritePart();
}

void PackageWriter::count(qsizetype bytes)
{
    m_written += bytes;
    // Example: a part that reaches 4,294,967,296 bytes, through add or any number of appends,
    // throws here.
    if (m_written >= (qint64(1) << 32))
        throw OfficeError(ErrorCode::CannotWrite, QStringLiteral("Část %1 dokumentu by měla 4 GB nebo víc; tak velký dokument nelze zapsat.").arg(m_name));
}

void PackageWriter::append(const QByteArray &data)
{
    count(data.size());
    // The thread is started on the first append only; a part opened by begin and closed by end
    // with no append never starts one.
    if (!m_deflater)
        m_deflater = std::make_unique<Deflater>(m_part.get());
    if (!m_deflater->put(data))
        cannotWritePart();
}

void PackageWriter::end()
{
    // finish joins the thread, so no piece is still being written when the part is closed below.
    const bool written = !m_deflater || m_deflater->finish();
    m_deflater.reset();
    m_part->close();
    const bool ok = written && m_part->getZipError() == ZIP_OK;
    // m_part is reset before a possible throw, so the destructor does not close the part a second
    // time.
    m_part.reset();
    if (!ok)
        cannotWritePart();
}

void PackageWriter::finish()
{
    m_zip->close();
    if (m_zip->getZipError() != ZIP_OK)
        throw OfficeError(ErrorCode::CannotWrite, QStringLiteral("Archiv dokumentu nelze dokončit."));
}

QString relationshipsName(const QString &partName)
{
    const qsizetype slash = partName.lastIndexOf(u'/');
    // Example: "word/document.xml" has its slash at 4, giving "word/" + "_rels/" + "document.xml"
    // + ".rels". A name with no slash gives -1, so the folder is empty.
    return partName.left(slash + 1) + QStringLiteral("_rels/") + partName.mid(slash + 1) + QStringLiteral(".rels");
}

QString resolveTarget(const QString &sourcePart, const QString &target)
{
    QStringList path;
    // A target starting with '/' starts from the root. Any other target starts from the source
    // part's folder: "xl/workbook.xml" starts from ["xl"], and a source of "" from an empty path.
    if (!target.startsWith(u'/')) {
        path = sourcePart.split(u'/');
        path.removeLast();
    }
    for (const QString &segment : target.split(u'/', Qt::SkipEmptyParts)) {
        // Example: from "xl/drawings/drawing1.xml", "../media/image1.png" gives
        // "xl/media/image1.png". A ".." past the root is ignored, and SkipEmptyParts drops the
        // empty segment before a leading '/'.
        if (segment == QLatin1String(".."))
            path.isEmpty() ? void() : path.removeLast();
        else if (segment != QLatin1String("."))
            path.append(segment);
    }
    return path.join(u'/');
}

Relationships Relationships::parse(const QString &xml, const QString &what)
{
    Relationships rels;
    // A missing relationships part reads as empty text and gives no relationships instead of a
    // parse error.
    if (xml.isEmpty())
        return rels;
    const XmlPart part = XmlPart::parse(xml, what);
    for (const XmlPart::Child &c : part.children) {
        if (c.name != QLatin1String("Relationship"))
            continue;
        const QString typeUri = attributeOf(c.text, QStringLiteral("Type"));
        // The short type is the URI's last segment, such as "worksheet". The whole URI goes into
        // m_typeUris at the same index, so toXml can write it back unchanged.
        rels.m_items.append({attributeOf(c.text, QStringLiteral("Id")), typeUri.section(u'/', -1),
                             attributeOf(c.text, QStringLiteral("Target")), attributeOf(c.text, QStringLiteral("TargetMode"))});
        rels.m_typeUris.append(typeUri);
    }
    return rels;
}

QString Relationships::toXml() const
{
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                                 "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">");
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        const Relationship &r = m_items[i];
        xml += QStringLiteral("<Relationship Id=\"%1\" Type=\"%2\" Target=\"%3\"")
                   .arg(escapeXml(r.id), escapeXml(m_typeUris[i]), escapeXml(r.target));
        // TargetMode is written only when set, so internal relationships come out without it.
        if (!r.targetMode.isEmpty())
            xml += QStringLiteral(" TargetMode=\"%1\"").arg(escapeXml(r.targetMode));
        xml += QStringLiteral("/>");
    }
    return xml + QStringLiteral("</Relationships>");
}

const Relationship *Relationships::byId(const QString &id) const
{
    // Returns the first match. The pointer points into m_items, so it is valid only until the list
    // is next changed.
    for (const Relationship &r : m_items)
        if (r.id == id)
            return &r;
    return nullptr;
}

const Relationship *Relationships::byType(const QString &type) const
{
    for (const Relationship &r : m_items)
        if (r.type == type)
            return &r;
    return nullptr;
}

QString Relationships::typeUri(const QString &type) const
{
    for (qsizetype i = 0; i < m_items.size(); ++i)
        if (m_items[i].type == type)
            return m_typeUris[i];
    return {};
}

QString Relationships::add(const QString &typeUri, const QString &target)
{
    // The search starts after the count and steps past ids in use. Example: with rId1 and rId3
    // held, n starts at 3, which is taken, so the new id is "rId4".
    int n = m_items.size() + 1;
    while (byId(QStringLiteral("rId%1").arg(n)))
        ++n;
    const QString id = QStringLiteral("rId%1").arg(n);
    m_items.append({id, typeUri.section(u'/', -1), target, {}});
    m_typeUris.append(typeUri);
    return id;
}

void Relationships::removeId(const QString &id)
{
    // The loop runs backwards so removeAt does not skip the item after one removed. It removes
    // every match, from both lists together.
    for (qsizetype i = m_items.size() - 1; i >= 0; --i)
        if (m_items[i].id == id) {
            m_items.removeAt(i);
            m_typeUris.removeAt(i);
        }
}

void Relationships::removeType(const QString &type)
{
    for (qsizetype i = m_items.size() - 1; i >= 0; --i)
        if (m_items[i].type == type) {
            m_items.removeAt(i);
            m_typeUris.removeAt(i);
        }
}

} // namespace office
