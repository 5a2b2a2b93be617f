/*
 * Routes every office call through one backend chosen at run time: the pointer installed by
 * setOfficeBackend, or a function-local DesktopOffice when none is installed. DesktopOffice reads
 * a file and uses its bytes as they are when they start with the zip signature; otherwise it has
 * LibreOffice convert them first, and then builds the Workbook or WordDocument from the result. A
 * new file is written to a temporary file in the target folder and renamed to the first free
 * candidate name, while an overwrite goes through QSaveFile. RecordingOffice installs itself when
 * constructed and restores the previous backend when destroyed; it keeps saves in its hashes and
 * loads any other path from the disk with the same loaders.
 */
#include "Office.h"

#include "Conversion.h"

#include "platform/os/OpenUrl.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QUrl>

namespace office {

namespace {

// The backend set by setOfficeBackend; null means officeBackend falls back to its own
// DesktopOffice.
OfficeBackend *installed = nullptr;

// The file's name as the messages show it, with the platform's separators.
QString what(const QString &path)
{
    return QStringLiteral("Soubor %1").arg(QDir::toNativeSeparators(path));
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A missing file is NotFound, but an existing file that is empty is Broken, so callers can
    // tell "no such file" from "bad file".
    if (!file.exists())
        throw OfficeError(ErrorCode::NotFound, QStringLiteral("Nenalezen soubor: %1").arg(QDir::toNativeSeparators(path)));
    if (!file.open(QIODevice::ReadOnly))
        throw OfficeError(ErrorCode::Broken, QStringLiteral("%1 nelze otevřít ke čtení.").arg(what(path)));
    const QByteArray data = file.readAll();
    if (data.isEmpty())
        throw OfficeError(ErrorCode::Broken, QStringLiteral("%1 je prázdný.").arg(what(path)));
    return data;
}

// Checks only the zip local-file-header signature. Any other start, whatever the extension, is
// treated as an old binary format.
bool isZip(const QByteArray &data)
{
    return data.startsWith("PK\x03\x04");
}

// The file's content in the open format: as it is, or converted by LibreOffice.
QByteArray openFormatData(const QString &path, OpenFormat format, bool converterAllowed)
{
    const QByteArray data = readFile(path);
    if (isZip(data))
        return data;
    // Without permission to convert, or without LibreOffice, the message depends on the format
    // asked for: the spreadsheet text for Xlsx, the word-processor text for Docx.
    if (!converterAllowed || !libreOfficeInstalled())
        throw OfficeError(ErrorCode::NoOfficeSuite, format == OpenFormat::Xlsx ? noSpreadsheetText() : noWordProcessorText());
    return convertWithLibreOffice(path, format, what(path));
}

Workbook loadWorkbook(const QString &path, bool converterAllowed)
{
    return Workbook::fromData(openFormatData(path, OpenFormat::Xlsx, converterAllowed), what(path));
}

WordDocument loadDocument(const QString &path, bool converterAllowed)
{
    return WordDocument::fromData(openFormatData(path, OpenFormat::Docx, converterAllowed), what(path));
}

// The n-th name tried for a new file: the name itself, then "name (n).ext".
QString candidateName(const QFileInfo &info, int n)
{
    // Example: "C:/out/report.xlsx" gives "C:/out/report (3).xlsx" for n = 3, and "notes" with no
    // suffix gives "notes (3)". completeBaseName keeps inner dots, so "a.tar.gz" gives "a.tar
    // (2).gz".
    if (n == 1)
        return info.absoluteFilePath();
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    return info.absoluteDir().filePath(QStringLiteral("%1 (%2)%3").arg(info.completeBaseName()).arg(n).arg(suffix));
}

// Bounds the search for a free name in both writeNewFile and RecordingOffice::saveNew.
constexpr int MaxCandidates = 1000;

[[noreturn]] void cannotWrite(const QString &message)
{
    throw OfficeError(ErrorCode::CannotWrite, message);
}

// Written beside the file first and then put in its place: the file is whole or as it was.
void replaceFile(const QByteArray &data, const QString &path)
{
    QSaveFile file(path);
    // The condition short-circuits, so a failed open skips the write. If it fails, commit is not
    // reached, QSaveFile discards its temporary file, and the file at `path` stays untouched.
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
        cannotWrite(QStringLiteral("Soubor %1 nelze zapsat.").arg(QDir::toNativeSeparators(path)));
}

} // namespace

QString noSpreadsheetText()
{
    return QStringLiteral("Na tomto počítači není Excel.");
}

QString noWordProcessorText()
{
    return QStringLiteral("Word not found.");
}

OfficeBackend &officeBackend()
{
    static DesktopOffice desktop;
    return installed ? *installed : desktop;
}

OfficeBackend *setOfficeBackend(OfficeBackend *backend)
{
    OfficeBackend *previous = installed;
    installed = backend;
    return previous;
}

Workbook DesktopOffice::openWorkbook(const QString &path)
{
    return loadWorkbook(path, true);
}

WordDocument DesktopOffice::openDocument(const QString &path)
{
    return loadDocument(path, true);
}

// Writes a new file under `path`, or under the first free name beside it, never over a file:
// written whole beside its place first, then given its name.
static QString writeNewFile(const QString &path, const std::function<void(QIODevice &)> &write)
{
    const QFileInfo info(path);
    const QString folder = QDir::toNativeSeparators(info.absolutePath());
    if (!info.absoluteDir().exists())
        cannotWrite(QStringLiteral("Složka %1 neexistuje.").arg(folder));
    // The temporary file is made in the target folder itself, so the later rename only gives it a
    // new name in the same folder.
    QTemporaryFile temp(info.absoluteDir().filePath(QStringLiteral(".kvora-XXXXXX.tmp")));
    if (!temp.open())
        cannotWrite(QStringLiteral("Do složky %1 nelze zapisovat.").arg(folder));
    const QString notWhole = QStringLiteral("Soubor ve složce %1 nelze zapsat celý (je disk plný?).").arg(folder);
    try {
        write(temp);
    } catch (const OfficeError &e) {
        if (e.code() == ErrorCode::CannotWrite && temp.error() != QFileDevice::NoError)
            cannotWrite(notWhole);
        throw;
    }
    // The write can fail without throwing, so the device's error state and a final flush are
    // checked before the file is given a name.
    if (temp.error() != QFileDevice::NoError || (temp.isOpen() && !temp.flush()))
        cannotWrite(notWhole);
    for (int n = 1; n <= MaxCandidates; ++n) {
        const QString name = candidateName(info, n);
        // A name already on disk is skipped, and so is one the rename refuses; the loop then tries
        // the next candidate.
        if (QFileInfo::exists(name) || !temp.rename(name))
            continue;
        // Once renamed, the file must outlive `temp`, whose destructor would otherwise delete it.
        // If no name is found, auto-removal stays on and no file is left.
        temp.setAutoRemove(false);
        // Widens the owner-only permissions QTemporaryFile creates its files with, so the result
        // reads like any other saved file.
        QFile::setPermissions(name, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        return name;
    }
    cannotWrite(QStringLiteral("Ve složce %1 nelze najít volný název pro soubor %2.").arg(folder, info.fileName()));
}

QString DesktopOffice::saveNew(const Workbook &workbook, const QString &path)
{
    const QByteArray data = workbook.toData();
    return writeNewFile(path, [&data](QIODevice &file) {
        // A short write throws CannotWrite; writeNewFile then reports it with its own message when
        // the device has an error.
        if (file.write(data) != data.size())
            throw OfficeError(ErrorCode::CannotWrite, QString());
    });
}

QString DesktopOffice::saveNew(Workbook &workbook, const RowStream &rows, const QString &path)
{
    return writeNewFile(path, [&](QIODevice &file) { workbook.writeStreamed(file, rows); });
}

void DesktopOffice::save(const WordDocument &document, const QString &path)
{
    replaceFile(document.toData(), path);
}

void DesktopOffice::save(const Workbook &workbook, const QString &path)
{
    replaceFile(workbook.toData(), path);
}

void DesktopOffice::show(const QString &path)
{
    if (!kv::OpenFile(path))
        throw OfficeError(ErrorCode::CannotShow, kv::NotOpenedText(path));
}

// Installs itself while its base and members are constructed and remembers the backend it
// displaced. Instances must therefore be destroyed in reverse order of creation to restore the
// chain correctly.
RecordingOffice::RecordingOffice() : m_previous(setOfficeBackend(this)) {}

RecordingOffice::~RecordingOffice()
{
    setOfficeBackend(m_previous);
}

Workbook RecordingOffice::openWorkbook(const QString &path)
{
    // The path is recorded even when the file then comes from the disk, such as a template.
    opened.append(path);
    // Workbooks saved through this backend win over a file of the same path on disk.
    if (const auto it = workbooks.constFind(path); it != workbooks.cend())
        return *it;
    return loadWorkbook(path, !withoutLibreOffice);
}

WordDocument RecordingOffice::openDocument(const QString &path)
{
    opened.append(path);
    if (const auto it = documents.constFind(path); it != documents.cend())
        return *it;
    return loadDocument(path, !withoutLibreOffice);
}

QString RecordingOffice::saveNew(const Workbook &workbook, const QString &path)
{
    const QFileInfo info(path);
    for (int n = 1; n <= MaxCandidates; ++n) {
        const QString name = candidateName(info, n);
        // A name counts as taken when it exists on disk or was saved here before, so saving the
        // same path twice returns "name (2).ext" the second time.
        if (!QFileInfo::exists(name) && !workbooks.contains(name)) {
            workbooks.insert(name, workbook);
            return name;
        }
    }
    cannotWrite(QStringLiteral("Ve složce %1 nelze najít volný název pro soubor %2.").arg(info.absolutePath(), info.fileName()));
}

QString RecordingOffice::saveNew(Workbook &workbook, const RowStream &rows, const QString &path)
{
    // Kept as the file would read: the streamed rows exist only in the written data.
    QByteArray data;
    QBuffer buffer(&data);
    workbook.writeStreamed(buffer, rows);
    // The streamed data is parsed back into a Workbook, so a test sees the rows exactly as a
    // written file would hold them.
    return saveNew(Workbook::fromData(data, QFileInfo(path).fileName()), path);
}

void RecordingOffice::save(const WordDocument &document, const QString &path)
{
    // Overwrites any document already held under that path, like a save over a file.
    documents.insert(path, document);
}

void RecordingOffice::save(const Workbook &workbook, const QString &path)
{
    workbooks.insert(path, workbook);
}

void RecordingOffice::show(const QString &path)
{
    shown.append(path);
}

} // namespace office
