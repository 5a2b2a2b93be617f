/*
 * Builds the line edit with its browse button and runs the browse sequence. Browse emits
 * ButtonClicked, then shows the directory dialog through ShowModal, so the dialog backend in force
 * (a script in tests) answers it. It then hands the chosen path to AfterDialog handlers before the
 * edit takes it. PrepareDialog is virtual, so a subclass changes the dialog's mode and starting
 * place without touching Browse.
 */
#include "DirectoryEdit.h"

#include "Dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace kv {

DirectoryEdit::DirectoryEdit(QWidget *parent)
    : QWidget(parent), m_edit(new QLineEdit(this)), m_button(new QToolButton(this)),
      m_dialogTitle(QStringLiteral("Vyberte adresář"))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_button);
    m_edit->setObjectName(QStringLiteral("edit"));
    m_button->setObjectName(QStringLiteral("button"));
    m_button->setText(QStringLiteral("..."));
    m_button->setToolTip(QStringLiteral("Vybrat adresář"));
    // Focus given to the widget passes on to the line edit, so tabbing into it lands where the
    // user types.
    setFocusProxy(m_edit);
    connect(m_button, &QToolButton::clicked, this, &DirectoryEdit::Browse);
}

QString DirectoryEdit::Text() const
{
    return m_edit->text();
}

void DirectoryEdit::SetText(const QString &text)
{
    m_edit->setText(text);
}

void DirectoryEdit::Browse()
{
    emit ButtonClicked();
    // The dialog is parented to the top-level window and lives on the stack, so it is gone when
    // Browse returns.
    QFileDialog dialog(window(), m_dialogTitle);
    PrepareDialog(dialog);
    if (ShowModal(dialog) != QDialog::Accepted)
        return;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty())
        return;
    // Converted to the platform's separators before the handlers and the edit see it, so the edit
    // keeps the native form.
    QString name = QDir::toNativeSeparators(chosen.first());
    bool action = true;
    emit AfterDialog(name, action);
    if (action)
        SetText(name);
}

void DirectoryEdit::PrepareDialog(QFileDialog &dialog) const
{
    dialog.setObjectName(QStringLiteral("DirectoryDialog"));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    QString start = Text();
    // Backslashes become '/' so that QDir can look the text up; an empty or nonexistent start
    // leaves the dialog at its own default directory.
    start.replace(u'\\', u'/');
    if (!start.isEmpty() && QDir(start).exists())
        dialog.setDirectory(start);
}

} // namespace kv
