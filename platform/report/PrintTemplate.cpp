#include "PrintTemplate.h"

#include "PreviewDialog.h"
#include "Renderer.h"
#include "TemplateEditor.h"
#include "platform/db/Database.h"
#include "platform/os/ProgramPaths.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QRegularExpression>
#include <QPrinter>

namespace report {
namespace {

QString q(const QString &text)
{
    return QStringLiteral("„%1“").arg(text);
}

QString absoluteFolder(const QString &folder)
{
    return QDir::isAbsolutePath(folder) ? QDir::cleanPath(folder) : kv::programPath(folder);
}

// Pictures are found beside the template first, then in the other folder of the pair.
QStringList pictureFolders(const FolderPair &folders, const QString &path)
{
    QStringList list;
    if (!path.isEmpty())
        list.append(QFileInfo(path).absolutePath());
    for (const QString &folder : {folders.user, folders.standard})
        if (!folder.isEmpty() && !list.contains(absoluteFolder(folder)))
            list.append(absoluteFolder(folder));
    return list;
}

// The template of the pair, read; nothing after a message when it is missing or faulty.
std::optional<Template> openTemplate(const FolderPair &folders, const QString &name)
{
    const QString path = findTemplate(folders, name);
    if (path.isEmpty()) {
        kv::ShowError(missingTemplateMessage(folders, name));
        return std::nullopt;
    }
    try {
        Template t = loadTemplate(path);
        t.pictureFolders = pictureFolders(folders, path);
        return t;
    } catch (const TemplateError &error) {
        kv::ShowError(QStringLiteral("Šablonu tisku %1 nelze použít.\n%2").arg(q(QDir::toNativeSeparators(path)), error.message()));
        return std::nullopt;
    }
}

bool editTemplate(const FolderPair &folders, const QString &name, const DataSource &data)
{
    const QString path = findTemplate(folders, name);
    // The user's copy keeps the spelling of the file it was made from.
    const QString savePath = userTemplatePath(folders, path.isEmpty() ? name : QFileInfo(path).fileName());
    if (savePath.isEmpty()) {
        kv::ShowError(missingTemplateMessage(folders, name));
        return false;
    }
    QString text;
    try {
        text = path.isEmpty() ? newTemplateText(name) : readTemplateText(path);
    } catch (const TemplateError &error) {
        kv::ShowError(error.message());
        return false;
    }
    TemplateEditor editor(text, savePath, data, templateFileName(name), pictureFolders(folders, path));
    kv::ShowModal(editor);
    return editor.saved();
}

QString quotedForTemplate(const QString &text)
{
    QString out = text;
    out.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    out.replace(u'{', QStringLiteral("{{")).replace(u'}', QStringLiteral("}}"));
    return u'"' + out + u'"';
}

} // namespace

QString missingTemplateMessage(const FolderPair &folders, const QString &name)
{
    const QString file = templateFileName(name);
    if (!folders.user.isEmpty() && !folders.standard.isEmpty())
        return QStringLiteral("Šablona tisku %1 nebyla nalezena ve složce %2 ani %3.").arg(q(file), q(folders.user), q(folders.standard));
    return QStringLiteral("Šablona tisku %1 nebyla nalezena ve složce %2.")
        .arg(q(file), q(folders.standard.isEmpty() ? folders.user : folders.standard));
}

QString newTemplateText(const QString &name)
{
    return QStringLiteral("# Šablona tisku %1\n"
                          "page A4 portrait\n"
                          "margins 15 15 15 15\n"
                          "font \"Liberation Sans\" 10\n"
                          "\n"
                          "header 15\n"
                          "text 0 0 180 8 size=14 bold %2\n"
                          "line 0 10 180 10 width=0.3\n"
                          "\n"
                          "detail 6\n"
                          "\n"
                          "summary 10\n"
                          "\n"
                          "footer 8\n"
                          "text 0 2 180 6 align=right size=8 \"Strana {#page} z {#pages}\"\n")
        .arg(q(templateFileName(name)), quotedForTemplate(name));
}

bool PrintTemplate(const FolderPair &folders, const QString &name, const DataSource &data, Mode mode)
{
    if (mode == Mode::Edit)
        return editTemplate(folders, name, data);
    const auto tmpl = openTemplate(folders, name);
    if (!tmpl)
        return false;
    if (mode == Mode::Print)
        return PrintWithDialog(*tmpl, data, name);
    PreviewDialog preview(*tmpl, data, name);
    kv::ShowModal(preview);
    return true;
}

bool PrintTemplate(Folder folder, const QString &name, const DataSource &data, Mode mode)
{
    return PrintTemplate(folderPair(folder), name, data, mode);
}

bool PrintTemplateToPdf(const FolderPair &folders, const QString &name, const DataSource &data, const QString &pdfPath)
{
    const auto tmpl = openTemplate(folders, name);
    if (!tmpl)
        return false;
    try {
        writePdf(*tmpl, data, pdfPath, name);
        return true;
    } catch (const ReportError &error) {
        kv::ShowError(error.message());
        return false;
    }
}

bool PrintTemplateToPdf(Folder folder, const QString &name, const DataSource &data, const QString &pdfPath)
{
    return PrintTemplateToPdf(folderPair(folder), name, data, pdfPath);
}

bool LoadPrintData(db::Query &query, const QString &sql, DataSource &data)
{
    try {
        query.Close();
        query.SetSQL(sql);
        query.Open();
        data.readQuery(query);
        return true;
    } catch (const db::DbError &error) {
        kv::ShowError(QStringLiteral("Data pro tisk nelze načíst.\n%1").arg(error.Message()));
        return false;
    }
}

bool PrintWithDialog(const Template &tmpl, const DataSource &data, const QString &title, QWidget *parent)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    printer.setPageLayout(tmpl.pageLayout());
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("dlgPrint"));
    dialog.setWindowTitle(QStringLiteral("Tisk – %1").arg(title));
    if (kv::ShowModal(dialog) != QDialog::Accepted)
        return false;
    Renderer renderer(tmpl, data);
    bool painted = false;
    try {
        painted = renderer.paint(printer);
    } catch (const ReportError &error) {
        kv::ShowError(error.message());
        return false;
    }
    if (!painted) {
        if (printer.outputFormat() == QPrinter::PdfFormat)
            kv::ShowError(QStringLiteral("Soubor PDF %1 nelze zapsat.").arg(q(QDir::toNativeSeparators(printer.outputFileName()))));
        else
            kv::ShowError(QStringLiteral("Tiskárna %1 není připravena, tisk se nepodařilo spustit.").arg(q(printer.printerName())));
        return false;
    }
    return true;
}

bool SavePdfWithDialog(const Template &tmpl, const DataSource &data, const QString &title, QWidget *parent)
{
    QString suggested = title.trimmed();
    suggested.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")), QStringLiteral("_"));
    if (suggested.endsWith(QLatin1String(".pts"), Qt::CaseInsensitive))
        suggested.chop(4);
    QFileDialog dialog(parent, QStringLiteral("Uložit do PDF"), QDir::homePath(), QStringLiteral("Dokument PDF (*.pdf)"));
    dialog.setObjectName(QStringLiteral("dlgSavePdf"));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(QDir(QDir::homePath()).filePath((suggested.isEmpty() ? QStringLiteral("tisk") : suggested) + QStringLiteral(".pdf")));
    if (kv::ShowModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    QString path = dialog.selectedFiles().constFirst();
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    try {
        writePdf(tmpl, data, path, title);
        return true;
    } catch (const ReportError &error) {
        kv::ShowError(error.message());
        return false;
    }
}

} // namespace report
