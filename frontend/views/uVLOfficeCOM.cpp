/*
 * Fills office templates for view actions. MakeDocument either only shows the document, fills a
 * workbook cell by cell, or runs the word path: WordOpen, WordReplace for each tag, then WordSave.
 * The word functions share one static OpenDocument, so WordReplace and WordSave work on the
 * document of the last WordOpen and return false until an open succeeds. Office errors are shown
 * to the user and turn into a false result. DefaultDocumentFiller hands out MakeDocument as the
 * document filler.
 */
#include "uVLOfficeCOM.h"

#include "common/uShowFile.h"
#include "platform/office/Office.h"
#include "platform/ui/Dialogs.h"

#include <QFileInfo>

#include <optional>

namespace vloffice {

namespace {

// The document of the last WordOpen, its file and whether it is shown when saved.
struct OpenDocument {
    std::optional<office::WordDocument> document;
    QString fileName;
    bool visible = false;
};

OpenDocument &last()
{
    static OpenDocument state;
    return state;
}

bool fillWorkbook(const viewact::DocumentJob &job)
{
    try {
        office::Workbook workbook = office::officeBackend().openWorkbook(job.templatePath);
        for (int sheet = 1; sheet <= workbook.sheetCount(); ++sheet) {
            const int rows = workbook.lastRow(sheet), columns = workbook.lastColumn(sheet);
            for (int row = 1; row <= rows; ++row)
                for (int column = 1; column <= columns; ++column) {
                    const QString text = workbook.cellText(sheet, row, column);
                    // Only cells containing '<' and having no formula are filled, so formula cells
                    // are never overwritten.
                    if (!text.contains(u'<') || !workbook.formula(sheet, row, column).isEmpty())
                        continue;
                    QString filled = text;
                    for (const auto &[tag, value] : job.tags)
                        filled.replace(tag, value, Qt::CaseInsensitive);
                    if (filled != text)
                        workbook.setCellText(sheet, row, column, filled);
                }
        }
        office::officeBackend().save(workbook, job.documentPath);
    } catch (const office::OfficeError &e) {
        kv::ShowError(e.message());
        return false;
    }
    // A saved workbook is always shown, whatever the visible flag.
    ShowWrittenFile(job.documentPath);
    return true;
}

} // namespace

bool WordOpen(const QString &fileName, bool visible)
{
    OpenDocument &state = last();
    // The state is reset first, so a failed open leaves no document from an earlier open behind.
    state = OpenDocument{std::nullopt, fileName, visible};
    if (!QFileInfo::exists(fileName)) {
        kv::ShowError(QStringLiteral("Nenalezen soubor: ") + fileName);
        return false;
    }
    try {
        state.document = office::officeBackend().openDocument(fileName);
    } catch (const office::OfficeError &e) {
        kv::ShowError(e.message());
        return false;
    }
    return true;
}

bool WordReplace(const QString &find, const QString &replacement, int options)
{
    OpenDocument &state = last();
    if (!state.document)
        return false;
    try {
        state.document->replace(find, replacement, office::ReplaceOptions(options));
    } catch (const office::OfficeError &e) {
        kv::ShowError(e.message());
        return false;
    }
    return true;
}

bool WordSave(const QString &fileName)
{
    OpenDocument &state = last();
    if (!state.document)
        return false;
    // An empty name saves over the opened file.
    const QString path = fileName.isEmpty() ? state.fileName : fileName;
    try {
        office::officeBackend().save(*state.document, path);
    } catch (const office::OfficeError &e) {
        kv::ShowError(e.message());
        return false;
    }
    // The document is shown only when WordOpen asked for it to be visible.
    if (state.visible)
        ShowWrittenFile(path);
    return true;
}

bool MakeDocument(const viewact::DocumentJob &job)
{
    if (job.templatePath.isEmpty()) {
        // Without a template nothing is filled; the document path is only shown.
        ShowWrittenFile(job.documentPath);
        return true;
    }
    if (job.kind == viewact::DocumentKind::Excel)
        return fillWorkbook(job);
    // The word path opens the template as visible, so a successful save also shows the document.
    if (!WordOpen(job.templatePath, true))
        return false;
    for (const auto &[tag, value] : job.tags)
        if (!WordReplace(tag, value, int(office::ReplaceOption::All)))
            return false;
    return WordSave(job.documentPath);
}

} // namespace vloffice

viewact::DocumentFiller viewact::DefaultDocumentFiller()
{
    return vloffice::MakeDocument;
}
