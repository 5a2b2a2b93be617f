/*
 * Shows and edits the manual file in a maximised dialog. Each showing the program requests reloads
 * the file through the RTF reader; done writes it back through the RTF writer only when that load
 * succeeded and the user changed something. m_loaded ties the two together: it is cleared at the
 * start of every load and at every close.
 */
#include "frmManual.h"
#include "ui_frmManual.h"

#include "ledger/core/uGlobal.h"
#include "platform/office/RtfReader.h"
#include "platform/office/RtfWriter.h"
#include "platform/ui/Dialogs.h"

#include <QFile>
#include <QSaveFile>
#include <QShowEvent>

T_frmManual *_frmManual = nullptr;

T_frmManual::T_frmManual(QWidget *parent) : QDialog(parent), ui(new Ui::T_frmManual)
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowState(Qt::WindowMaximized);
}

T_frmManual::~T_frmManual()
{
    if (_frmManual == this)
        _frmManual = nullptr;
    delete ui;
}

QString T_frmManual::ManualPath()
{
    return ProgramPath(QStringLiteral("dokumentace/manual.rtf"));
}

void T_frmManual::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormActivate();
}

void T_frmManual::FormActivate()
{
    m_loaded = false;
    ui->RichEdit1->clear();
    QFile file(ManualPath());
    if (!file.open(QIODevice::ReadOnly)) {
        kv::ShowError(QStringLiteral("Manuál nelze otevřít: %1 (%2).").arg(ManualPath(), file.errorString()));
        return;
    }
    kv::RtfToDocument(file.readAll(), *ui->RichEdit1->document());
    // Clearing the flag after the import keeps the loading itself from counting as an edit.
    ui->RichEdit1->document()->setModified(false);
    ui->RichEdit1->moveCursor(QTextCursor::Start);
    m_loaded = true;
}

void T_frmManual::done(int result)
{
    // The user's edits are kept; a manual that could not be read is never replaced by an empty one.
    if (m_loaded && ui->RichEdit1->document()->isModified()) {
        QSaveFile file(ManualPath());
        // QSaveFile writes to a temporary file and replaces the manual only on commit, so a failed
        // or short write leaves the old file in place. The dialog closes either way, and the next
        // showing reads the file again.
        const QByteArray rtf = kv::DocumentToRtf(*ui->RichEdit1->document()).toLatin1();
        if (file.open(QIODevice::WriteOnly) && file.write(rtf) == rtf.size() && file.commit())
            ui->RichEdit1->document()->setModified(false);
        else
            kv::ShowError(QStringLiteral("Změny manuálu se nepodařilo uložit: %1 (%2).").arg(ManualPath(), file.errorString()));
    }
    m_loaded = false;
    QDialog::done(result);
}
