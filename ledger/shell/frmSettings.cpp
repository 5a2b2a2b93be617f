#include "frmSettings.h"
#include "ui_frmSettings.h"

#include "ledger/core/uGlobal.h"
#include "ledger/core/uLedgerIni.h"

#include "common/uGlot.h"
#include "common/uIBConsts.h"
#include "common/uRoutines.h"
#include "platform/db/Database.h"
#include "platform/os/IniFile.h"
#include "platform/os/ProgramPaths.h"
#include "platform/ui/ColorPanel.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/DirectoryEdit.h"
#include "platform/ui/RadioGroup.h"

#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QShowEvent>
#include <QTemporaryFile>

#include <filesystem>
#include <utility>

T_frmSettings *_frmSettings = nullptr;

namespace {

// The note beside "Uvolnit záznamy", as the vocabulary knows it.
const QString DeadlockNote = QStringLiteral("Určeno pro správce sítě: pokud dojde \r\nk deadlocku při zásahu do dat zvenčí");

const QString BackupRestoreMissing =
    QStringLiteral("Zálohování a obnova databáze zatím nejsou k dispozici: okno zálohování a obnovy "
                   "v této verzi programu chybí.");

bool sameBytes(const QString &a, const QString &b)
{
    QFile fa(a);
    QFile fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
        return false;
    if (fa.size() != fb.size())
        return false;
    while (!fa.atEnd()) {
        const QByteArray blockA = fa.read(CopyBlockSize);
        const QByteArray blockB = fb.read(CopyBlockSize);
        if (blockA != blockB)
            return false;
    }
    return fb.atEnd();
}

} // namespace

// --- plain routines ----------------------------------------------------------------------------------

QString VatRateSelectSql(const QString &key)
{
    return QStringLiteral("select inf_usr from s_info where inf_txt = ") + QuoteSQL(key);
}

QString VatRateUpdateSql(const QString &rate, const QString &key)
{
    return QStringLiteral("update s_info set inf_usr = ") + QuoteSQL(rate) + QStringLiteral(" where inf_txt = ") + QuoteSQL(key);
}

bool VatRateChanged(const QString &stored, bool known, int value)
{
    if (!known)
        return true;
    bool ok = false;
    const int storedValue = stored.trimmed().toInt(&ok);
    return !ok || storedValue != value;
}

QString ReadVatRate(db::Query &query, const QString &key)
{
    SetQuerySQL(query, VatRateSelectSql(key));
    query.Open();
    const QString rate = query.Eof() ? QString() : query.FieldByName(QStringLiteral("inf_usr")).AsString();
    query.Close();
    return rate;
}

PasswordFileMove MovePasswordFile(const QString &oldDirectory, const QString &newDirectory,
                                  const QString &baseName, const QString &iniPath)
{
    const QString fileName = baseName + QStringLiteral("data.txt");
    QString oldDir = oldDirectory;
    oldDir.replace(u'\\', u'/');
    QString newDir = newDirectory;
    newDir.replace(u'\\', u'/');

    const QString source = kv::resolvePath(oldDir, fileName);
    if (oldDir.isEmpty() || !QFileInfo(source).isFile())
        return {PasswordFileMove::Result::NothingToMove, {}};

    auto refused = [&](const QString &reason) {
        return PasswordFileMove{
            PasswordFileMove::Result::Refused,
            QStringLiteral("Soubor s heslem se nepodařilo přesunout do adresáře %1: %2.\n"
                           "Síťový adresář zůstává %3 a soubor s heslem v něm zůstal.")
                .arg(QDir::toNativeSeparators(newDirectory), reason, QDir::toNativeSeparators(oldDirectory))};
    };

    const QFileInfo newInfo(newDir);
    if (newDir.isEmpty() || !newInfo.isDir())
        return refused(QStringLiteral("adresář neexistuje"));
    if (QFileInfo(oldDir).canonicalFilePath() == newInfo.canonicalFilePath())
        return refused(QStringLiteral("je to tentýž adresář jako dosavadní síťový adresář, není co přesouvat"));

    const QString target = kv::resolvePath(newDir, fileName);

    // The copy is written under a temporary name beside the target and checked before it takes
    // the target's name, so a failed copy never leaves a damaged password file behind.
    QTemporaryFile copy(newDir + u'/' + fileName + QStringLiteral(".XXXXXX"));
    if (!copy.open())
        return refused(QStringLiteral("do adresáře nelze zapisovat"));
    copy.close();
    if (!CopyFileBlocks(source, copy.fileName()))
        return refused(QStringLiteral("kopii souboru se nepodařilo zapsat (plný disk nebo chybějící práva)"));
    if (!sameBytes(source, copy.fileName()))
        return refused(QStringLiteral("kopie se neshoduje s původním souborem"));
    copy.setPermissions(QFileInfo(source).permissions());

    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(copy.fileName().toStdString()),
                            std::filesystem::path(target.toStdString()), ec);
    if (ec)
        return refused(QStringLiteral("kopii nelze přejmenovat na %1").arg(QDir::toNativeSeparators(target)));
    copy.setAutoRemove(false);

    // The INI file names the new directory before the old file goes, so the password file is
    // always found where [NET] Directory points.
    try {
        WriteNetDirectory(newDirectory, kv::IniFile(iniPath));
    } catch (const kv::IniError &error) {
        QFile::remove(target);
        return refused(QStringLiteral("nový adresář nelze zapsat do souboru nastavení (%1)").arg(error.Message()));
    }

    if (!QFile::remove(source))
        return {PasswordFileMove::Result::Moved,
                QStringLiteral("Soubor s heslem byl přesunut do adresáře %1, ale původní soubor %2 se nepodařilo smazat. "
                               "Smažte ho prosím ručně.")
                    .arg(QDir::toNativeSeparators(newDirectory), QDir::toNativeSeparators(source))};
    return {PasswordFileMove::Result::Moved, {}};
}

BackupRestorePaths BackupRestorePathsFromIni()
{
    const kv::IniFile ini = LedgerIni();
    return {ReadGdbDir(ini), ReadGbkFile(ini)};
}

int RunBackupRestoreWindow(QDialog &window,
                           const std::function<void(const BackupRestorePaths &)> &fillEdits,
                           const std::function<BackupRestorePaths()> &readEdits)
{
    fillEdits(BackupRestorePathsFromIni());
    const int result = kv::ShowModal(window);
    const BackupRestorePaths paths = readEdits();
    try {
        kv::IniFile ini = LedgerIni();
        WriteGdbDir(paths.GdbDir, ini);
        WriteGbkFile(paths.GbkFile, ini);
    } catch (const kv::IniError &error) {
        kv::ShowError(QStringLiteral("Cesty zálohy se nepodařilo uložit do souboru nastavení: %1").arg(error.Message()));
    }
    return result;
}

// --- the window ----------------------------------------------------------------------------------------

T_frmSettings::T_frmSettings(db::Database *IBDB, db::Transaction *TR_Def, QWidget *parent)
    : QDialog(parent), ui(new Ui::T_frmSettings)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("T_frmSettings"));
    SetLiveSettings(this);

    pnlstgFixed = ui->pnlstgFixed;
    pnlstgColor = ui->pnlstgColor;
    pnlstgFakFixed = ui->pnlstgFakFixed;
    pnlStgFakColor = ui->pnlStgFakColor;
    pnlstgKnihyFixed = ui->pnlstgKnihyFixed;
    pnlstgKnihyColor = ui->pnlstgKnihyColor;
    GroupBox1 = ui->GroupBox1;
    lblDeadlock = ui->lblDeadlock;
    Button1 = ui->Button1;
    btnBackUp = ui->btnBackUp;
    btnRestore = ui->btnRestore;
    edtFTPKod = ui->edtFTPKod;
    dceNET = ui->dceNET;
    GroupBox2 = ui->GroupBox2;
    edtDPH0 = ui->edtDPH0;
    edtDPH5 = ui->edtDPH5;
    edtDPH22 = ui->edtDPH22;
    edtVAT = ui->edtVAT;
    GroupBox3 = ui->GroupBox3;
    rdgDate = ui->rdgDate;
    rdgDPH = ui->rdgDPH;
    GroupBox4 = ui->GroupBox4;
    rdgFaktura = ui->rdgFaktura;

    rdgDate->SetItems({QStringLiteral("Vždy dnešní"), QStringLiteral("Poslední použité")});
    rdgDPH->SetItems({QStringLiteral("Automatické"), QStringLiteral("Ruční")});
    rdgFaktura->SetItems({QStringLiteral("Řádková"), QStringLiteral("Textová")});

    if (IBDB) {
        Q_Pom = new db::Query(IBDB, TR_Def, this);
        Q_Pom->setObjectName(QStringLiteral("Q_Pom"));
    }

    for (kv::ColorPanel *panel : {pnlstgFixed, pnlstgColor, pnlstgFakFixed, pnlStgFakColor, pnlstgKnihyFixed, pnlstgKnihyColor})
        connect(panel, &kv::ColorPanel::DoubleClicked, this, &T_frmSettings::pnlstgFixedDblClick);
    connect(Button1, &QPushButton::clicked, this, &T_frmSettings::Button1Click);
    connect(btnBackUp, &QPushButton::clicked, this, &T_frmSettings::btnBackUpClick);
    connect(btnRestore, &QPushButton::clicked, this, &T_frmSettings::btnRestoreClick);
    connect(dceNET, &kv::DirectoryEdit::ButtonClicked, this, &T_frmSettings::dceNETButtonClick);
    connect(dceNET, &kv::DirectoryEdit::AfterDialog, this, &T_frmSettings::dceNETAfterDialog, Qt::DirectConnection);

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

QColor T_frmSettings::GridColorValue(GridColor color) const
{
    switch (color) {
    case GridColor::StgFixed: return pnlstgFixed->Color();
    case GridColor::StgColor: return pnlstgColor->Color();
    case GridColor::StgKnihyFixed: return pnlstgKnihyFixed->Color();
    case GridColor::StgKnihyColor: return pnlstgKnihyColor->Color();
    case GridColor::StgFakFixed: return pnlstgFakFixed->Color();
    case GridColor::StgFakColor: return pnlStgFakColor->Color();
    }
    return ReadGridQColor(color);
}

int T_frmSettings::RulesDateIndex() const
{
    return rdgDate->ItemIndex();
}

int T_frmSettings::RulesDPHIndex() const
{
    return rdgDPH->ItemIndex();
}

int T_frmSettings::RulesFakturaIndex() const
{
    return rdgFaktura->ItemIndex();
}

int T_frmSettings::VatRateValue(int which) const
{
    const QSpinBox *rates[] = {edtDPH0, edtDPH5, edtDPH22};
    return which >= 0 && which < 3 ? rates[which]->value() : 0;
}

QString T_frmSettings::VatCheckPage() const
{
    return edtVAT->text();
}

QString T_frmSettings::FtpCode() const
{
    return edtFTPKod->text();
}

void T_frmSettings::FormCreate()
{
    setWindowTitle(Translate(windowTitle()));
    for (QLabel *label : findChildren<QLabel *>()) {
        if (label != lblDeadlock && label->window() == this && !label->text().isEmpty())
            label->setText(Translate(label->text()));
    }
    QString note = Translate(DeadlockNote);
    lblDeadlock->setText(note.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    for (QAbstractButton *button : findChildren<QAbstractButton *>()) {
        if (button->window() == this && !button->text().isEmpty() && button->parentWidget() != dceNET)
            button->setText(Translate(button->text()));
    }
    for (QGroupBox *box : findChildren<QGroupBox *>()) {
        if (box->window() == this)
            box->setTitle(Translate(box->title()));
    }

    const kv::IniFile ini = LedgerIni();
    loadColorsAndRules();
    edtFTPKod->setText(ReadFtpCode(ini));
    dceNET->SetText(ReadNetDirectory(ini));
}

void T_frmSettings::loadColorsAndRules()
{
    const kv::IniFile ini = LedgerIni();
    pnlstgFixed->SetColor(ReadGridQColor(GridColor::StgFixed, ini));
    pnlstgColor->SetColor(ReadGridQColor(GridColor::StgColor, ini));
    pnlstgKnihyFixed->SetColor(ReadGridQColor(GridColor::StgKnihyFixed, ini));
    pnlstgKnihyColor->SetColor(ReadGridQColor(GridColor::StgKnihyColor, ini));
    pnlstgFakFixed->SetColor(ReadGridQColor(GridColor::StgFakFixed, ini));
    pnlStgFakColor->SetColor(ReadGridQColor(GridColor::StgFakColor, ini));
    edtVAT->setText(ReadRulesVAT(ini));
    rdgDate->SetItemIndex(ReadRulesDate(ini));
    rdgDPH->SetItemIndex(ReadRulesDPH(ini));
    rdgFaktura->SetItemIndex(ReadRulesFaktura(ini));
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
    m_storedRates.clear();
    try {
        const std::pair<QSpinBox *, QString> rates[] = {
            {edtDPH0, VatZeroKey}, {edtDPH5, VatReducedKey}, {edtDPH22, VatStandardKey}};
        for (const auto &[edit, key] : rates) {
            const QString stored = ReadVatRate(*Q_Pom, key);
            edit->setValue(StrToIntDefTrim(stored, edit->value()));
            m_storedRates.insert(key, stored);
        }
    } catch (const db::DbError &error) {
        kv::ShowError(QStringLiteral("Sazby DPH se nepodařilo načíst z databáze: %1").arg(error.Message()));
    }
}

void T_frmSettings::done(int result)
{
    if (isVisible())
        FormClose();
    QDialog::done(result);
}

void T_frmSettings::FormClose()
{
    try {
        kv::IniFile ini = LedgerIni();
        WriteGridQColor(GridColor::StgFixed, pnlstgFixed->Color(), ini);
        WriteGridQColor(GridColor::StgColor, pnlstgColor->Color(), ini);
        WriteGridQColor(GridColor::StgKnihyFixed, pnlstgKnihyFixed->Color(), ini);
        WriteGridQColor(GridColor::StgKnihyColor, pnlstgKnihyColor->Color(), ini);
        WriteGridQColor(GridColor::StgFakFixed, pnlstgFakFixed->Color(), ini);
        WriteGridQColor(GridColor::StgFakColor, pnlStgFakColor->Color(), ini);
        WriteRulesDate(rdgDate->ItemIndex(), ini);
        WriteRulesDPH(rdgDPH->ItemIndex(), ini);
        WriteRulesFaktura(rdgFaktura->ItemIndex(), ini);
        WriteRulesVAT(edtVAT->text(), ini);
        WriteFtpCode(edtFTPKod->text(), ini);
        WriteNetDirectory(dceNET->Text(), ini);
    } catch (const kv::IniError &error) {
        kv::ShowError(QStringLiteral("Nastavení se nepodařilo uložit do souboru %1: %2")
                          .arg(QDir::toNativeSeparators(LedgerIniPath()), error.Message()));
    }

    // Only a rate that changed is written, and committed at once: other users never wait on
    // an unchanged rate, and a new rate survives whatever happens to the program next.
    if (!Q_Pom)
        return;
    const std::pair<QSpinBox *, QString> rates[] = {
        {edtDPH0, VatZeroKey}, {edtDPH5, VatReducedKey}, {edtDPH22, VatStandardKey}};
    QStringList statements;
    for (const auto &[edit, key] : rates)
        if (VatRateChanged(m_storedRates.value(key), m_storedRates.contains(key), edit->value()))
            statements << VatRateUpdateSql(QString::number(edit->value()), key);
    runAndCommit(statements, QStringLiteral("Sazby DPH se nepodařilo uložit do databáze: %1"));
}

void T_frmSettings::runAndCommit(const QStringList &statements, const QString &failure)
{
    if (statements.isEmpty())
        return;
    db::Transaction *tr = Q_Pom->TransactionObj();
    auto run = [this](const QString &sql) {
        SetQuerySQL(*Q_Pom, sql);
        Q_Pom->ExecSQL();
    };
    bool savepoint = false;
    try {
        run(QStringLiteral("savepoint KV_SETTINGS"));
        savepoint = true;
        for (const QString &sql : statements)
            run(sql);
        run(QStringLiteral("release savepoint KV_SETTINGS"));
        savepoint = false;
        if (tr)
            tr->CommitRetaining();
    } catch (const db::DbError &error) {
        // Nothing of it stays pending in the shared transaction.
        if (savepoint) {
            try {
                run(QStringLiteral("rollback to savepoint KV_SETTINGS"));
                run(QStringLiteral("release savepoint KV_SETTINGS"));
            } catch (const db::DbError &) {
            }
        }
        kv::ShowError(failure.arg(error.Message()));
    }
}

void T_frmSettings::pnlstgFixedDblClick()
{
    auto *panel = qobject_cast<kv::ColorPanel *>(sender());
    if (!panel)
        return;
    ColorDialog1->setCurrentColor(panel->Color());
    if (kv::ShowModal(*ColorDialog1) == QDialog::Accepted)
        panel->SetColor(ColorDialog1->currentColor());
}

void T_frmSettings::Button1Click()
{
    if (!Q_Pom)
        return;
    // Committed at once: the locks are gone for every user now, not at the next list reload.
    runAndCommit({QStringLiteral("delete from s_cache")}, QStringLiteral("Záznamy se nepodařilo uvolnit: %1"));
}

void T_frmSettings::backupRestoreMissing()
{
    kv::ShowInformation(BackupRestoreMissing);
}

void T_frmSettings::btnBackUpClick()
{
    backupRestoreMissing();
}

void T_frmSettings::btnRestoreClick()
{
    backupRestoreMissing();
}

void T_frmSettings::dceNETButtonClick()
{
    m_oldNetDirectory = dceNET->Text();
}

void T_frmSettings::dceNETAfterDialog(QString &name, bool &action)
{
    if (name == m_oldNetDirectory)
        return;
    const PasswordFileMove move = MovePasswordFile(m_oldNetDirectory, name, BaseName, LedgerIniPath());
    switch (move.result) {
    case PasswordFileMove::Result::Refused:
        action = false;
        kv::ShowError(move.message);
        break;
    case PasswordFileMove::Result::Moved:
        if (!move.message.isEmpty())
            kv::ShowWarning(move.message);
        break;
    case PasswordFileMove::Result::NothingToMove:
        break;
    }
}
