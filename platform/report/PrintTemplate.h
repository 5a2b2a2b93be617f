#pragma once
// The one entry of the windows into printing: a template found by folder and name, printed
// over a data source in the state of the window's print button:
//
//     report::DataSource data;
//     if (!report::LoadPrintData(*Q_Report, DocumentPrintSql + edtGID->text(), data))
//         return;                                  // the failure was shown
//     data.setValue("firma", CurrentUnitName);
//     report::PrintTemplate(report::Folder::Forms, typeName, data, report::Mode::Preview);
//
// Every failure (a missing template, a template with an error, data that cannot be read, a
// printer or file that cannot be written) is shown in Czech through the dialog seam, and nothing
// else happens. Every window (print dialog, preview, editor, file choice) is shown through the
// seam as well.
#include "DataSource.h"
#include "Template.h"
#include "TemplateFiles.h"

#include <QString>

class QWidget;

namespace db {
class Query;
}

namespace report {

// The states of a print button: print (the print dialog, then the printer), preview, edit the
// template.
enum class Mode { Print, Preview, Edit };

// Prints, previews or edits the template. Editing a template that does not exist yet starts a
// new one; an edited template is saved into the user folder of the pair. Returns true when
// the print went out, the preview was shown, or the edited template was saved.
bool PrintTemplate(Folder folder, const QString &name, const DataSource &data, Mode mode);
bool PrintTemplate(const FolderPair &folders, const QString &name, const DataSource &data, Mode mode);

// Writes the print into a PDF file without asking anything; false after a message when it
// cannot.
bool PrintTemplateToPdf(Folder folder, const QString &name, const DataSource &data, const QString &pdfPath);
bool PrintTemplateToPdf(const FolderPair &folders, const QString &name, const DataSource &data, const QString &pdfPath);

// Runs the print query (replaces the query's SQL and opens it) and reads its rows into data.
// A database error is shown ("Data pro tisk nelze načíst." and the database's message) and
// gives false; data is then left as it was.
bool LoadPrintData(db::Query &query, const QString &sql, DataSource &data);

// Shows the print dialog and prints; false when cancelled or after a message.
bool PrintWithDialog(const Template &tmpl, const DataSource &data, const QString &title, QWidget *parent = nullptr);
// Asks for a PDF file name and writes the print there; false when cancelled or after a message.
bool SavePdfWithDialog(const Template &tmpl, const DataSource &data, const QString &title, QWidget *parent = nullptr);

// The text a new template starts with in the editor.
QString newTemplateText(const QString &name);

// The message of a template that is not there.
QString missingTemplateMessage(const FolderPair &folders, const QString &name);

} // namespace report
