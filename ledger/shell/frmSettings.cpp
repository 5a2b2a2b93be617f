/*
 * The settings dialog shows the ledger ini's grid colours, the three rule choices, the VAT page,
 * the FTP code and the network directory, together with the three VAT rates read from the
 * database. Each showing reloads them. On closing, only ini keys that differ from the m_loaded
 * snapshot are written, and only rates that differ from the m_storedRates strings are updated,
 * within a savepoint with its own commit. The dialog registers itself as the live settings, which
 * other code reads through its accessors. It also opens the backup and restore window and releases
 * all invoice edit locks.
 */
#include "frmSettings.h"
#include "ui_frmSettings.h"

#include "ledger/core/uContext.h"
#include "ledger/core/uGlobal.h"
#include "ledger/core/uLedgerIni.h"
#include "ledger/core/uSavepoint.h"
#include "ledger/documents/uInvoice.h"

#include "common/service/frmBackupRestore.h"
#include "common/uGlot.h"
#include "common/uIBConsts.h"
#include "common/uNetDirectory.h"
#include "common/uRoutines.h"
#include "platform/db/Database.h"
#include "platform/db/Services.h"
#include "platform/os/IniFile.h"
#include "platform/os/ProgramPaths.h"
#include "platform/ui/ColorPanel.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/DirectoryEdit.h"
#include "platform/ui/FileNameEdit.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/TColor.h"

#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QShowEvent>
#include <utility>

T_frmSettings *_frmSettings = nullptr;

namespace {

// The note beside "Uvolnit záznamy", as the vocabulary knows it.
const QString DeadlockNote = QStringLiteral("Určeno pro správce sítě: pokud dojde \r\nk deadlocku při zásahu do dat zvenčí");


} // namespace

// --- plain routines ----------------------------------------------------------------------------------

BackupRestorePaths BackupRestorePathsFromIni()
{
    const kv::IniFile ini = LedgerIni();
    return {ReadGdbDir(ini), ReadGbkFile(ini)};
}

// The edits are filled from the ini, and the window is shown. The edits are then read whatever the
// result, and only the keys that differ are written. For example, if only the backup file changed,
// GBKFile alone is written. A write failure is reported instead of thrown, and the window's result
// is returned.
int RunBackupRestoreWindow(QDialog &window,
                           const std::function<void(const BackupRestorePaths &)> &fillEdits,
                           const std::function<BackupRestorePaths()> &readEdits)
{
    const BackupRestorePaths shown = BackupRestorePathsFromIni();
    fillEdits(shown);
    const int result = kv::ShowModal(window);
    const BackupRestorePaths paths = readEdits();
    // What the edits hold, also after a cancel, but only where it differs from what they were
    // given: the front-end may have stored another backup file meanwhile.
    auto keys = [](const BackupRestorePaths &p) {
        return kv::IniKeys{{LedgerIniKeys::BackUpRestore, LedgerIniKeys::GDBDIR, p.GdbDir},
                           {LedgerIniKeys::BackUpRestore, LedgerIniKeys::GBKFile, p.GbkFile}};
    };
    try {
        LedgerIni().WriteChanged(keys(paths), keys(shown));
    } catch (const kv::IniError &error) {
        ReportIniWriteFailure(error);
    }
    return result;
}

// --- the window ----------------------------------------------------------------------------------------

T_frmSettings::T_frmSettings(db::Database *IBDB, db::Transaction *TR_Def, QWidget *parent)
    : QDialog(parent), ui(new Ui::T_frmSettings)
{
    ui->setupUi(this);
    // The dialog registers itself as the live settings first. The destructor unregisters it only
    // while the registration still points at this dialog.
    SetLiveSettings(this);

    ui->rdgDate->SetItems({QStringLiteral("Vždy dnešní"), QStringLiteral("Poslední použité")});
    ui->rdgDPH->SetItems({QStringLiteral("Automatické"), QStringLiteral("Ruční")});
    ui->rdgFaktura->SetItems({QStringLiteral("Řádková"), QStringLiteral("Textová")});

    // Without a database there is no Q_Pom, so rate loading, rate saving and lock release all
    // return early.
    if (IBDB) {
        Q_Pom = new db::Query(IBDB, TR_Def, this);
        Q_Pom->setObjectName(QStringLiteral("Q_Pom"));
    }

    // All six colour panels share one handler, which finds its panel through sender().
    for (kv::ColorPanel *panel : {ui->pnlstgFixed, ui->pnlstgColor, ui->pnlstgFakFixed, ui->pnlStgFakColor, ui->pnlstgKnihyFixed, ui->pnlstgKnihyColor})
        connect(panel, &kv::ColorPanel::DoubleClicked, this, &T_frmSettings::pnlstgFixedDblClick);
    connect(ui->Button1, &QPushButton::clicked, this, &T_frmSettings::Button1Click);
    connect(ui->btnBackUp, &QPushButton::clicked, this, &T_frmSettings::btnBackUpClick);
    connect(ui->btnRestore, &QPushButton::clicked, this, &T_frmSettings::btnRestoreClick);
    connect(ui->dceNET, &kv::DirectoryEdit::ButtonClicked, this, &T_frmSettings::dceNETButtonClick);
    // The connection is direct because the slot fills name and action by reference, which must be
    // done before the directory edit goes on.
    connect(ui->dceNET, &kv::DirectoryEdit::AfterDialog, this, &T_frmSettings::dceNETAfterDialog, Qt::DirectConnection);

    FormCreate();

    // Created after the captions were translated: its own texts are Qt's.
    ColorDialog1 = new QColorDialog(this);
    ColorDialog1->setObjectName(QStringLiteral("ColorDialog1"));
    ColorDialog1->setOption(QColorDialog::DontUseNativeDialog);
}

T_frmSettings::~T_frmSettings()
{
    if (LiveSettings() == this)
        SetLiveSettings(nullptr);
    if (_frmSettings == this)
        _frmSettings = nullptr;
    delete ui;
}

void T_frmSettings::ShowVatRates(const QString &zero, const QString &reduced, const QString &standard)
{
    const std::pair<QSpinBox *, const QString *> rates[] = {{ui->edtDPH0, &zero}, {ui->edtDPH5, &reduced}, {ui->edtDPH22, &standard}};
    for (auto [edit, value] : rates) {
        // The blocker keeps the spin box from emitting valueChanged while it is set. A text that
        // gives no number falls back to 0.
        QSignalBlocker quiet(edit);
        edit->setValue(StrToIntDefTrim(*value, 0));
    }
}

void T_frmSettings::ShowIniColorsAndRules()
{
    const kv::IniFile ini = LedgerIni();
    for (GridColor color : AllGridColors)
        colorPanel(color)->SetColor(ReadGridQColor(color, ini));
    ui->rdgDate->SetItemIndex(ReadRulesDate(ini));
    ui->rdgDPH->SetItemIndex(ReadRulesDPH(ini));
    ui->rdgFaktura->SetItemIndex(ReadRulesFaktura(ini));
    // m_loaded takes what the panels and radio groups actually show, not the raw ini values, so
    // the diff at close compares like with like. The VAT page, FTP code and network directory
    // snapshots are left untouched here.
    const SettingsWindowValues shown = shownValues();
    m_loaded.Colors = shown.Colors;
    m_loaded.RulesDate = shown.RulesDate;
    m_loaded.RulesDPH = shown.RulesDPH;
    m_loaded.RulesFaktura = shown.RulesFaktura;
}

kv::ColorPanel *T_frmSettings::colorPanel(GridColor color) const
{
    switch (color) {
    case GridColor::StgFixed: return ui->pnlstgFixed;
    case GridColor::StgColor: return ui->pnlstgColor;
    case GridColor::StgKnihyFixed: return ui->pnlstgKnihyFixed;
    case GridColor::StgKnihyColor: return ui->pnlstgKnihyColor;
    case GridColor::StgFakFixed: return ui->pnlstgFakFixed;
    case GridColor::StgFakColor: return ui->pnlStgFakColor;
    }
    // This is reached only for a value outside the six listed colours.
    return ui->pnlstgFixed;
}

SettingsWindowValues T_frmSettings::shownValues() const
{
    SettingsWindowValues values;
    // The colours follow the AllGridColors order, the same order used when reading them, so
    // indexes line up with the ini keys.
    for (GridColor color : AllGridColors)
        values.Colors.append(kv::toTColor(colorPanel(color)->Color()));
    values.RulesDate = ui->rdgDate->ItemIndex();
    values.RulesDPH = ui->rdgDPH->ItemIndex();
    values.RulesFaktura = ui->rdgFaktura->ItemIndex();
    values.RulesVAT = ui->edtVAT->text();
    values.FtpCode = ui->edtFTPKod->text();
    values.NetDirectory = ui->dceNET->Text();
    return values;
}

QColor T_frmSettings::GridColorValue(GridColor color) const
{
    return colorPanel(color)->Color();
}

int T_frmSettings::RulesDateIndex() const
{
    return ui->rdgDate->ItemIndex();
}

int T_frmSettings::RulesDPHIndex() const
{
    return ui->rdgDPH->ItemIndex();
}

int T_frmSettings::RulesFakturaIndex() const
{
    return ui->rdgFaktura->ItemIndex();
}

int T_frmSettings::VatRateValue(int which) const
{
    const QSpinBox *rates[] = {ui->edtDPH0, ui->edtDPH5, ui->edtDPH22};
    // Index 0 is the zero rate, 1 the reduced rate and 2 the standard rate. Any other index gives
    // 0.
    return which >= 0 && which < 3 ? rates[which]->value() : 0;
}

QString T_frmSettings::VatCheckPage() const
{
    return ui->edtVAT->text();
}

QString T_frmSettings::FtpCode() const
{
    return ui->edtFTPKod->text();
}

void T_frmSettings::FormCreate()
{
    setWindowTitle(Translate(windowTitle()));
    for (QLabel *label : findChildren<QLabel *>()) {
        // Only widgets of this window are translated. lblDeadlock is skipped here and gets
        // DeadlockNote with its CRLF turned into LF, and the buttons inside dceNET keep their own
        // texts.
        if (label != ui->lblDeadlock && label->window() == this && !label->text().isEmpty())
            label->setText(Translate(label->text()));
    }
    QString note = Translate(DeadlockNote);
    ui->lblDeadlock->setText(note.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    for (QAbstractButton *button : findChildren<QAbstractButton *>()) {
        if (button->window() == this && !button->text().isEmpty() && button->parentWidget() != ui->dceNET)
            button->setText(Translate(button->text()));
    }
    for (QGroupBox *box : findChildren<QGroupBox *>()) {
        if (box->window() == this)
            box->setTitle(Translate(box->title()));
    }

    const kv::IniFile ini = LedgerIni();
    ui->edtFTPKod->setText(ReadFtpCode(ini));
    ui->dceNET->SetText(ReadNetDirectory(ini));
    // The whole snapshot is taken first. loadColorsAndRules then overwrites its colour, rule and
    // VAT page fields.
    m_loaded = shownValues();
    loadColorsAndRules();
}

void T_frmSettings::loadColorsAndRules()
{
    ShowIniColorsAndRules();
    ui->edtVAT->setText(ReadRulesVAT());
    m_loaded.RulesVAT = ui->edtVAT->text();
}

void T_frmSettings::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show is the window coming back from minimised: no new showing.
    if (!event->spontaneous())
        FormActivate();
}

void T_frmSettings::FormActivate()
{
    loadColorsAndRules();
    if (!Q_Pom)
        return;
    // Cleared first, so a rate whose read failed is absent from the map, and the close check then
    // sees it as never read.
    m_storedRates.clear();
    try {
        const std::pair<QSpinBox *, QString> rates[] = {
            {ui->edtDPH0, VatZeroKey}, {ui->edtDPH5, VatReducedKey}, {ui->edtDPH22, VatStandardKey}};
        for (const auto &[edit, key] : rates) {
            const QString stored = ReadVatRate(*Q_Pom, key);
            // A stored value that gives no number leaves the spin box at its current value. A
            // database error shows a message and stops reading the remaining rates.
            edit->setValue(StrToIntDefTrim(stored, edit->value()));
            m_storedRates.insert(key, stored);
        }
    } catch (const db::DbError &error) {
        kv::ShowError(QStringLiteral("Sazby DPH se nepodařilo načíst z databáze: %1").arg(error.Message()));
    }
}

void T_frmSettings::done(int result)
{
    // Saving happens only while the dialog is still visible, before QDialog::done hides it.
    // Closing an already hidden dialog therefore writes nothing.
    if (isVisible())
        FormClose();
    QDialog::done(result);
}

void T_frmSettings::FormClose()
{
    // Only what the user changed here is written, into the file as it is now: a key another
    // program (the front-end's network directory) wrote meanwhile stays as it wrote it.
    const SettingsWindowValues shown = shownValues();
    try {
        LedgerIni().WriteChanged(SettingsWindowKeys(shown), SettingsWindowKeys(m_loaded));
        // The baseline moves only after a successful write, so a failed write is compared against
        // the same values at the next close.
        m_loaded = shown;
    } catch (const kv::IniError &error) {
        ReportIniWriteFailure(error);
    }

    // Only a rate that changed is written, and committed at once: other users never wait on
    // an unchanged rate, and a new rate survives whatever happens to the program next.
    if (!Q_Pom)
        return;
    const std::pair<QSpinBox *, QString> rates[] = {
        {ui->edtDPH0, VatZeroKey}, {ui->edtDPH5, VatReducedKey}, {ui->edtDPH22, VatStandardKey}};
    QStringList statements;
    // Whether each key was read at all is passed to VatRateChanged alongside its stored text.
    for (const auto &[edit, key] : rates)
        if (VatRateChanged(m_storedRates.value(key), m_storedRates.contains(key), edit->value()))
            statements << VatRateUpdateSql(QString::number(edit->value()), key);
    runAndCommit(statements, QStringLiteral("Sazby DPH se nepodařilo uložit do databáze: %1"));
}

void T_frmSettings::runAndCommit(const QStringList &statements, const QString &failure)
{
    // An empty list runs nothing and commits nothing. A failure is shown as a message built from
    // the failure text and is never thrown on.
    if (statements.isEmpty())
        return;
    try {
        // Nothing of them stays pending in the shared transaction when one or the commit fails.
        CommitWithinSavepoint(*Q_Pom, QStringLiteral("KV_SETTINGS"), [&] {
            for (const QString &sql : statements)
                ExecQuerySQL(*Q_Pom, sql);
        });
    } catch (const db::DbError &error) {
        kv::ShowError(failure.arg(error.Message()));
    }
}

void T_frmSettings::pnlstgFixedDblClick()
{
    auto *panel = qobject_cast<kv::ColorPanel *>(sender());
    // The handler is meant for panel signals. Without a ColorPanel sender it does nothing.
    if (!panel)
        return;
    ColorDialog1->setCurrentColor(panel->Color());
    // The panel's colour changes only when the colour dialog is accepted.
    if (kv::ShowModal(*ColorDialog1) == QDialog::Accepted)
        panel->SetColor(ColorDialog1->currentColor());
}

void T_frmSettings::Button1Click()
{
    if (!Q_Pom)
        return;
    // Committed at once: the locks are gone for every user now, not at the next list reload.
    runAndCommit({invoice::ReleaseAllLocksSql()}, QStringLiteral("Záznamy se nepodařilo uvolnit: %1"));
}

void T_frmSettings::btnBackUpClick()
{
    showBackupWindow(true);
}

void T_frmSettings::btnRestoreClick()
{
    showBackupWindow(false);
}

void T_frmSettings::showBackupWindow(bool backup)
{
    if (!_frmBackupRestore)
        return;
    T_frmBackupRestore &window = *_frmBackupRestore;
    // The window gets its caption, the database file, and the server part of the database name.
    // The server is empty when there is no query or database object.
    window.setWindowTitle(Translate(backup ? BackupCaption : RestoreCaption));
    window.DatabaseFile = DatabaseFileName;
    // The service runs where the ledger's database is: on its server, or in the embedded engine.
    window.DatabaseServer = Q_Pom && Q_Pom->DatabaseObj() ? db::SplitDatabaseName(Q_Pom->DatabaseObj()->DatabaseName()).Server
                                                           : QString();
    RunBackupRestoreWindow(
        window,
        [&](const BackupRestorePaths &paths) {
            window.detGDB->SetText(paths.GdbDir);
            window.fneGBK->SetText(paths.GbkFile);
        },
        [&] { return BackupRestorePaths{window.detGDB->Text(), window.fneGBK->Text()}; });
}

void T_frmSettings::dceNETButtonClick()
{
    // The directory shown before the dialog is kept, so AfterDialog can pass the old value along
    // with the chosen one.
    m_oldNetDirectory = ui->dceNET->Text();
}

void T_frmSettings::dceNETAfterDialog(QString &name, bool &action)
{
    // action takes whatever ChooseNetDirectory returns for the old directory, the chosen name,
    // BaseName and the ini path.
    action = ChooseNetDirectory(m_oldNetDirectory, name, BaseName, LedgerIniPath());
}
