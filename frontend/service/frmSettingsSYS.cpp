/*
 * Edits the network directory of the program INI file. The constructor reads it into the edit and
 * remembers it in m_loadedDirectory as the baseline. The browse handlers record the directory
 * before the dialog opens and let ChooseNetDirectory decide after it closes. Closing through done
 * writes the edit's text only when it differs from the baseline.
 */
#include "frmSettingsSYS.h"
#include "ui_frmSettingsSYS.h"

#include "frontend/core/uDNGlobal.h"
#include "frontend/core/uDNGlot.h"

#include "common/uNetDirectory.h"
#include "common/uPass.h"
#include "platform/os/IniFile.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/DirectoryEdit.h"

#include <QDir>
#include <QShowEvent>

T_frmSettingsSYS::T_frmSettingsSYS(QWidget *parent) : QDialog(parent), ui(new Ui::T_frmSettingsSYS)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("_frmSettingsSYS"));
    // Publishes the dialog through the global pointer; the destructor clears it only while it
    // still points here.
    _frmSettingsSYS = this;
    dceNET = ui->dceNET;
    lblNET = ui->lblNET;
    BitBtn1 = ui->BitBtn1;
    btnCancel = ui->btnCancel;
    dceNET->SetDialogTitle(QStringLiteral("Síťový adresář"));
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(dceNET, &kv::DirectoryEdit::ButtonClicked, this, &T_frmSettingsSYS::dceNETButtonClick);
    // A direct connection, because the handler answers through its reference parameters and the
    // edit reads them right after the signal.
    connect(dceNET, &kv::DirectoryEdit::AfterDialog, this, &T_frmSettingsSYS::dceNETAfterDialog, Qt::DirectConnection);
    FormCreate();
}

T_frmSettingsSYS::~T_frmSettingsSYS()
{
    delete ui;
    if (_frmSettingsSYS == this)
        _frmSettingsSYS = nullptr;
}

void T_frmSettingsSYS::FormCreate()
{
    dceNET->SetText(NetworkDirectory(ProgramIniPath));
    // Baseline for FormClose: only a value different from this one is written.
    m_loadedDirectory = dceNET->Text();
}

void T_frmSettingsSYS::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormActivate();
}

void T_frmSettingsSYS::FormActivate()
{
    setWindowTitle(Translate(QStringLiteral("Nastavení systému")));
    btnCancel->setText(Translate(QStringLiteral("Zpět")));
    lblNET->setText(Translate(QStringLiteral("Síťový adresář")));
}

void T_frmSettingsSYS::dceNETButtonClick()
{
    // The directory the password file is in before the browse dialog opens, which
    // ChooseNetDirectory needs as the source of the move.
    m_oldDirectory = dceNET->Text();
}

void T_frmSettingsSYS::dceNETAfterDialog(QString &name, bool &action)
{
    // A false result clears action, so the edit keeps its text.
    action = ChooseNetDirectory(m_oldDirectory, name, BaseName, ProgramIniPath);
}

void T_frmSettingsSYS::done(int result)
{
    // A hidden window skips the write, so a done call after the window has closed does not write
    // again.
    if (isVisible())
        FormClose();
    QDialog::done(result);
}

void T_frmSettingsSYS::FormClose()
{
    // Only a directory the user changed is written: one the ledger stored meanwhile stays.
    const QString shown = dceNET->Text();
    try {
        const QString section = QStringLiteral("NET");
        const QString key = QStringLiteral("Directory");
        kv::IniFile(ProgramIniPath).WriteChanged({{section, key, shown}}, {{section, key, m_loadedDirectory}});
        // The written value becomes the new baseline.
        m_loadedDirectory = shown;
    } catch (const kv::IniError &error) {
        // On failure the baseline keeps its old value, so the next close tries the write again.
        kv::ShowError(QStringLiteral("Síťový adresář se nepodařilo uložit do souboru %1: %2")
                          .arg(QDir::toNativeSeparators(ProgramIniPath), error.Message()));
    }
}
