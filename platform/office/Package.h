#pragma once
// An Office Open XML package (.xlsx, .docx): the parts of its zip, read whole into memory and kept
// in their order, so a changed document is written back with every part it does not touch byte
// for byte. Also the small pieces every part of such a package needs: its relationships and the
// content types.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <memory>
#include <vector>

class QIODevice;
class QuaZip;
class QuaZipFile;

namespace office {

class Package {
public:
    Package() = default;

    // Reads a zip. `what` names the file in messages ("Soubor x.xlsx"): a file that is no zip, or
    // one whose parts cannot be read, throws OfficeError (Broken); one whose parts would unpack
    // to more than unpackLimit of its size throws TooLarge before anything is unpacked.
    static Package read(const QByteArray &zip, const QString &what);
    // What the parts of a zip of that size may unpack to, together: 200 times its size, but at
    // least 10 MB and at most 100 MB; no real template or document comes near it.
    static qint64 unpackLimit(qint64 packedSize);

    bool contains(const QString &name) const { return m_index.contains(name); }
    QByteArray data(const QString &name) const;
    // The part as text: UTF-8 unless a byte-order mark says otherwise.
    QString text(const QString &name) const;
    QStringList names() const;

    // Replaces the part or appends it.
    void set(const QString &name, const QByteArray &data);
    void setText(const QString &name, const QString &text) { set(name, text.toUtf8()); }
    void remove(const QString &name);

    // The zip, parts in their order, deflated at the given zlib level.
    QByteArray write(int level = 6) const;

private:
    std::vector<std::pair<QString, QByteArray>> m_parts;
    QHash<QString, qsizetype> m_index;
};

// A zip written part by part onto a device, each part deflated as it comes: a large part is
// handed over in pieces and never held whole, and deflated on a thread of its own while the
// caller makes the next pieces (the device is written only from there until the part ends).
// Failures throw OfficeError (CannotWrite); a part that would unpack to 4 GB or more is refused,
// as the zip is written without its extensions.
class PackageWriter {
public:
    explicit PackageWriter(QIODevice *device, int level = 6);
    ~PackageWriter();
    PackageWriter(const PackageWriter &) = delete;
    PackageWriter &operator=(const PackageWriter &) = delete;

    void add(const QString &name, const QByteArray &data);
    // A part written in pieces: begin, any number of appends (each copied, so the caller may
    // fill its buffer again at once), end. `level` is the part's own zlib level (-1: the writer's).
    void begin(const QString &name, int level = -1);
    void append(const QByteArray &data);
    void end();
    // Writes the zip's directory; the device then holds the whole zip.
    void finish();

private:
    class Deflater;
    [[noreturn]] void cannotWritePart() const;
    // Counts the bytes of the part; refuses a part of 4 GB.
    void count(qsizetype bytes);

    std::unique_ptr<QuaZip> m_zip;
    std::unique_ptr<QuaZipFile> m_part;
    std::unique_ptr<Deflater> m_deflater; // the part's pieces waiting for the zip
    QString m_name;
    qint64 m_written = 0;
    int m_level;
};

// The relationships part of a part: "xl/workbook.xml" has "xl/_rels/workbook.xml.rels", the
// package itself ("") has "_rels/.rels".
QString relationshipsName(const QString &partName);

// The part a relationship's target names: relative to the folder of the source part, or from
// the package's root when it begins with '/'.
QString resolveTarget(const QString &sourcePart, const QString &target);

struct Relationship {
    QString id;
    QString type;       // the last segment of the type's URI ("worksheet", "styles", ...)
    QString target;     // as written
    QString targetMode; // "External" or empty
};

// The relationships part of a package (parsed from its XML text), written back whole.
class Relationships {
public:
    static Relationships parse(const QString &xml, const QString &what);
    QString toXml() const;

    const QList<Relationship> &items() const { return m_items; }
    const Relationship *byId(const QString &id) const;
    const Relationship *byType(const QString &type) const;
    // The whole type URI of the first relationship of that type; empty when there is none.
    QString typeUri(const QString &type) const;
    // Adds a relationship with an id not used yet and returns that id. `typeUri` is the whole URI.
    QString add(const QString &typeUri, const QString &target);
    void removeId(const QString &id);
    void removeType(const QString &type);

private:
    QList<Relationship> m_items;
    QStringList m_typeUris; // the whole type URI of each item
};

} // namespace office
