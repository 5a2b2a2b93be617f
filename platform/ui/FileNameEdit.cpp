/*
 * Turns the directory edit into a file name edit by overriding PrepareDialog, which Browse calls
 * before showing the dialog. The button, its signals and the way the edit takes the result stay as
 * they are, but a file is chosen instead of a directory.
 */
#include "FileNameEdit.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QToolButton>

namespace kv {

FileNameEdit::FileNameEdit(QWidget *parent) : DirectoryEdit(parent)
{
    SetDialogTitle(QStringLiteral("Vyberte soubor"));
    Button()->setToolTip(QStringLiteral("Vybrat soubor"));
}

void FileNameEdit::PrepareDialog(QFileDialog &dialog) const
{
    dialog.setObjectName(QStringLiteral("FileDialog"));
    dialog.setFileMode(QFileDialog::AnyFile);
    // AnyFile together with DontConfirmOverwrite accepts a name that does not exist yet, and an
    // existing one without an overwrite question.
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    if (!m_filters.isEmpty())
        dialog.setNameFilters(m_filters + QStringList{QStringLiteral("Všechny soubory (*)")});
    QString current = Text();
    current.replace(u'\\', u'/');
    if (current.isEmpty())
        return;
    const QFileInfo info(current);
    // Starts in the folder of the current name when that folder exists, and preselects the file
    // name in either case.
    if (info.absoluteDir().exists())
        dialog.setDirectory(info.absolutePath());
    dialog.selectFile(info.fileName());
}

} // namespace kv
