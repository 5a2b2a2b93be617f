#pragma once
// The one way the programs use spreadsheets and word-processor documents. The reports, forms and
// view actions open a workbook or a document here (an .xlsx or .docx in-process; an old .xls or
// .doc converted once by LibreOffice), change it through Workbook and WordDocument, write it and
// hand it to the user in the desktop's application for it.
//
// Every call goes to the backend in force: DesktopOffice in the programs, a RecordingOffice in the
// tests of the callers, which keeps what was written and shown in memory and writes no file.
//
// What the user is shown when something fails is the OfficeError's message. A missing LibreOffice
// gives the messages the callers have always shown: "Na tomto počítači není Excel." for a
// workbook, "Word not found." for a document.
#include "OfficeError.h"
#include "WordDocument.h"
#include "Workbook.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace office {

// The messages of a missing office application.
QString noSpreadsheetText(); // "Na tomto počítači není Excel."
QString noWordProcessorText(); // "Word not found."

class OfficeBackend {
public:
    virtual ~OfficeBackend() = default;
    // The workbook or document in the file. A missing file throws NotFound; one in an old binary
    // format is converted first (NoOfficeSuite without LibreOffice).
    virtual Workbook openWorkbook(const QString &path) = 0;
    virtual WordDocument openDocument(const QString &path) = 0;
    // Writes the workbook as a new file: under `path`, or, when a file of that name exists, under
    // the first free name "name (2).xlsx", "name (3).xlsx", ...; never over a file. Returns the
    // file written. A folder that cannot be written throws CannotWrite and leaves no file.
    virtual QString saveNew(const Workbook &workbook, const QString &path) = 0;
    // The same with rows streamed into the workbook as it is written (Workbook::writeStreamed).
    virtual QString saveNew(Workbook &workbook, const RowStream &rows, const QString &path) = 0;
    // Writes the document or workbook over the file at `path` (one the caller made for it or asked
    // the user about), whole or not at all.
    virtual void save(const WordDocument &document, const QString &path) = 0;
    virtual void save(const Workbook &workbook, const QString &path) = 0;
    // Opens the file in the desktop's application for its kind (kv::OpenFile; nothing on a
    // machine without a display). CannotShow, with the file's full path, when no application
    // takes it.
    virtual void show(const QString &path) = 0;
};

OfficeBackend &officeBackend();
// Installs a backend and returns the one it replaces (nullptr stands for DesktopOffice). The
// caller keeps ownership; RecordingOffice does this itself.
OfficeBackend *setOfficeBackend(OfficeBackend *backend);

// The real thing: files, LibreOffice and the desktop.
class DesktopOffice : public OfficeBackend {
public:
    Workbook openWorkbook(const QString &path) override;
    WordDocument openDocument(const QString &path) override;
    QString saveNew(const Workbook &workbook, const QString &path) override;
    QString saveNew(Workbook &workbook, const RowStream &rows, const QString &path) override;
    void save(const WordDocument &document, const QString &path) override;
    void save(const Workbook &workbook, const QString &path) override;
    void show(const QString &path) override;
};

// For the tests of the callers: keeps every workbook and document written, by the file name it
// would have had, and the files shown, and writes nothing. A file it holds is opened from memory;
// any other (a template) from the disk as DesktopOffice does. Installed while it lives.
class RecordingOffice : public OfficeBackend {
public:
    RecordingOffice();
    ~RecordingOffice() override;
    RecordingOffice(const RecordingOffice &) = delete;
    RecordingOffice &operator=(const RecordingOffice &) = delete;

    Workbook openWorkbook(const QString &path) override;
    WordDocument openDocument(const QString &path) override;
    QString saveNew(const Workbook &workbook, const QString &path) override;
    QString saveNew(Workbook &workbook, const RowStream &rows, const QString &path) override;
    void save(const WordDocument &document, const QString &path) override;
    void save(const Workbook &workbook, const QString &path) override;
    void show(const QString &path) override;

    // As if LibreOffice were missing: an old binary file cannot be opened.
    bool withoutLibreOffice = false;

    QHash<QString, Workbook> workbooks;
    QHash<QString, WordDocument> documents;
    QStringList opened; // every path opened, in order
    QStringList shown;  // every path shown, in order

private:
    OfficeBackend *m_previous = nullptr;
};

} // namespace office
