#include "frmBackupRestore.h"

#include "ui_frmBackupRestore.h"

#include "common/uGlot.h"
#include "common/uPass.h"
#include "common/uRoutines.h"

#include "platform/os/ProgramPaths.h"
#include "platform/os/TerminationSignals.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/DirectoryEdit.h"
#include "platform/ui/FileNameEdit.h"
#include "platform/ui/TColor.h"
#include "platform/ui/WaitCursor.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QThread>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <utility>

namespace {

constexpr int WindowColor = 4227327;   // orange
constexpr int OptionsColor = 8454143;  // light yellow
constexpr int CollapsedHeight = 136;   // the options below the visible area

const QString OptionsWarning = QStringLiteral("Možnost měnit nastavení zálohování je pouze pro VELMI zkušené uživatele.\r\n"
                                              "Jste si jisti, že chcete měnit toto nastavení?");

// The boxes of one option set and the bit each sets.
using OptionBoxes = std::initializer_list<std::pair<const char *, unsigned>>;

const OptionBoxes BackupBoxes = {
    {"ckIgnoreBackupCS", db::BackupOption::IgnoreChecksums}, {"ckIgnoreLimbo", db::BackupOption::IgnoreLimbo},
    {"ckMetaOnly", db::BackupOption::MetadataOnly},         {"ckNoGarbage", db::BackupOption::NoGarbageCollection},
    {"ckOldMeta", db::BackupOption::OldMetadataDesc},       {"ckNonTransportable", db::BackupOption::NonTransportable},
    {"ckConvertExtTables", db::BackupOption::ConvertExtTables},
};
const OptionBoxes RestoreBoxes = {
    {"ckDeactivateIdx", db::RestoreOption::DeactivateIndexes}, {"ckNoShadow", db::RestoreOption::NoShadow},
    {"ckNoValidity", db::RestoreOption::NoValidityCheck},      {"ck1AtTime", db::RestoreOption::OneRelationAtATime},
    {"ckReplace", db::RestoreOption::Replace},                 {"ckCreateNew", db::RestoreOption::CreateNewDB},
    {"ckUseAllSpace", db::RestoreOption::UseAllSpace},
};
const OptionBoxes ValidateBoxes = {
    {"ckLimbo", 1}, {"ckCheck", 2}, {"ckIgnoreValCS", 4}, {"ckKillShadows", 8},
    {"ckMend", 16}, {"ckSweep", 32}, {"ckValidate", 64}, {"ckValidateFull", 128},
};

unsigned checkedBits(const QWidget *window, const OptionBoxes &boxes)
{
    unsigned bits = 0;
    for (const auto &[name, bit] : boxes)
        if (window->findChild<QCheckBox *>(QString::fromLatin1(name))->isChecked())
            bits |= bit;
    return bits;
}

} // namespace

T_frmBackupRestore::T_frmBackupRestore(BackupRestoreSettings settings, QWidget *parent)
    : QDialog(parent), ui(new Ui::T_frmBackupRestore), m_settings(std::move(settings))
{
    ui->setupUi(this);
    _frmBackupRestore = this;
    detGDB = ui->detGDB;
    fneGBK = ui->fneGBK;
    cbxOptions = ui->cbxOptions;
    cbxFTP = ui->cbxFTP;
    btnStart = ui->btnStart;
    GroupBox5 = ui->GroupBox5;
    memLog = ui->memLog;

    kv::PaintBackground(*this, WindowColor);
    kv::PaintBackground(*GroupBox5, OptionsColor);
    setMinimumWidth(512);
    memLog->setMaximumBlockCount(2000);
    memLog->hide();
    GroupBox5->hide();
    fneGBK->SetFilters({QStringLiteral("Zálohy (*.gbk *.GBK)")});
    ui->ckReplace->setChecked(m_settings.ReplaceAtStart);
    // The boxes as the window comes: what applies whenever the options are not open.
    for (QCheckBox *box : GroupBox5->findChildren<QCheckBox *>())
        m_defaultOptions.emplace_back(box, box->isChecked());
    // What the program does not use, it does not offer: no validation is run from here.
    ui->GroupBox3->hide();
    ui->Label1->setVisible(m_settings.DatabaseInDirectory);
    detGDB->setVisible(m_settings.DatabaseInDirectory);
    cbxFTP->setVisible(bool(m_settings.AfterBackup));

    connect(cbxOptions, &QCheckBox::clicked, this, &T_frmBackupRestore::cbxOptionsClick);
    connect(btnStart, &QPushButton::clicked, this, &T_frmBackupRestore::btnStartClick);
}

T_frmBackupRestore::~T_frmBackupRestore()
{
    delete ui;
    if (_frmBackupRestore == this)
        _frmBackupRestore = nullptr;
}

unsigned T_frmBackupRestore::BackupOptions() const
{
    return checkedBits(this, BackupBoxes);
}

unsigned T_frmBackupRestore::RestoreOptions() const
{
    return checkedBits(this, RestoreBoxes);
}

unsigned T_frmBackupRestore::ValidateOptions() const
{
    return checkedBits(this, ValidateBoxes);
}

bool T_frmBackupRestore::NoConnectionOnRestore() const
{
    return ui->ckNoConnection->isChecked();
}

void T_frmBackupRestore::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show is the window coming back from minimised: no new showing.
    if (!event->spontaneous())
        FormActivate();
}

void T_frmBackupRestore::FormActivate()
{
    btnStart->setText(QStringLiteral("SPUSTIT ") + windowTitle());
    // The upload follows a backup only.
    cbxFTP->setVisible(m_settings.AfterBackup && IsBackupCaption(windowTitle()));
    cbxOptions->setChecked(false);
    memLog->clear();
    memLog->hide();
    showOptions(false);
}

void T_frmBackupRestore::showOptions(bool on)
{
    // Options apply only while they are open and seen: closed, the boxes are as the window came.
    if (!on)
        for (const auto &[box, checked] : m_defaultOptions)
            box->setChecked(checked);
    GroupBox5->setVisible(on);
    layout()->activate();
    // The design's heights, or more where the texts need it.
    // The design's height closed; open, what the backup and restore boxes need (the design's 626
    // pixels held the validation boxes too, which are not offered).
    resize(std::max(width(), sizeHint().width()), on ? sizeHint().height() : std::max(CollapsedHeight, sizeHint().height()));
}

void T_frmBackupRestore::cbxOptionsClick()
{
    if (cbxOptions->isChecked()) {
        QString warning = OptionsWarning;
        warning.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        if (kv::MessageDlg(warning, kv::MsgKind::Warning, kv::Buttons::OkCancel) != kv::Button::Ok)
            cbxOptions->setChecked(false);
    }
    showOptions(cbxOptions->isChecked());
}

bool T_frmBackupRestore::ApplyBackupSettings(BackupRestoreJob &job)
{
    if (m_settings.DatabaseInDirectory)
        detGDB->SetText(WithFinalSeparator(detGDB->Text())); // the caller stores the corrected text
    if (DatabaseFile.isEmpty() && m_settings.CurrentDatabase)
        DatabaseFile = m_settings.CurrentDatabase();
    const QString missing = NameBackupRestoreJob(job, m_settings, DatabaseServer, detGDB->Text(), DatabaseFile, fneGBK->Text());
    if (!missing.isEmpty()) {
        kv::ShowWarning(Translate(missing));
        return false;
    }
    job.BackupOptions = BackupOptions();
    job.RestoreOptions = RestoreOptions();
    job.NoConnectionOnRestore = NoConnectionOnRestore();
    // Without its password the service would run as nobody: after the message that names the
    // password file nothing starts (a broken password file says what is wrong with it).
    std::optional<QString> password;
    try {
        password = FindPassword(PassContext());
    } catch (const InOutError &error) {
        kv::ShowError(error.Message());
        return false;
    }
    if (!password)
        return false;
    job.Login.UserName = QStringLiteral("SYSDBA");
    job.Login.Password = *password;
    return true;
}

void T_frmBackupRestore::btnStartClick()
{
    if (m_running)
        return;
    BackupRestoreJob job;
    job.Backup = IsBackupCaption(windowTitle());
    if (!ApplyBackupSettings(job))
        return; // the window stays open for the missing name

    QString error;
    bool stopped = false;
    QStringList restoredTables;
    {
        kv::WaitCursor cursor;
        error = BackupRestoreRefusal(job);
        if (error.isEmpty())
            error = StageBackupRestoreJob(job);
        if (error.isEmpty())
            error = runJob(job, stopped, restoredTables);
        // A run that ended well just before the stop was seen is whole: it still takes its place.
        if (stopped || !error.isEmpty())
            DiscardBackupRestoreStaging(job);
        else
            error = FinishBackupRestoreJob(job, restoredTables);
    }
    accept();
    if (stopped || kv::StopRequested())
        return; // the program is ending: nobody is there to read a message, no upload starts

    if (!error.isEmpty()) {
        const QString failed = job.Backup ? QStringLiteral("Zálohování databáze se nezdařilo:")
                                          : QStringLiteral("Obnovení databáze se nezdařilo:");
        const QString kept = job.Backup ? QString() : QStringLiteral("\nDosavadní soubory zůstaly beze změny.");
        kv::ShowError(Translate(failed) + u'\n' + BackupRestoreErrorText(job, error) + kept);
        return;
    }
    if (job.Backup) {
        kv::ShowInformation(Translate(QStringLiteral("Lokální záloha provedena")));
        if (cbxFTP->isChecked() && m_settings.AfterBackup)
            m_settings.AfterBackup(job.BackupFile);
    } else {
        kv::ShowInformation(Translate(RestoreDoneText(job)));
    }
}

QString T_frmBackupRestore::runJob(const BackupRestoreJob &job, bool &stopped, QStringList &restoredTables)
{
    // A program told to end meanwhile waits for the service to stop (at its next line).
    const kv::LongWork longWork;
    m_running = true;
    const QList<QWidget *> controls = {detGDB, fneGBK, cbxOptions, cbxFTP, btnStart, GroupBox5};
    for (QWidget *w : controls)
        w->setEnabled(false);
    memLog->clear();
    memLog->show();
    showOptions(GroupBox5->isVisible());

    // The service runs on a worker thread; its lines come back as queued calls, so this window
    // repaints, scrolls and shows them while the server works. Lines that arrive while a call
    // is still on its way go with it: a restore names every table and column, and laying the
    // log out line by line would take the processor from the service.
    QString error;
    std::mutex linesMutex;
    QStringList lines;
    std::unique_ptr<QThread> worker(QThread::create([this, &job, &error, &stopped, &restoredTables, &linesMutex, &lines] {
        try {
            restoredTables = RunBackupRestoreJob(job, [this, &linesMutex, &lines](const QString &line) {
                // A termination signal: the session is left, which ends the service's work.
                kv::ThrowIfStopRequested();
                const std::lock_guard lock(linesMutex);
                lines << line;
                if (lines.size() > 1)
                    return; // the call on its way takes this line too
                QMetaObject::invokeMethod(
                    this,
                    [this, &linesMutex, &lines] {
                        QStringList arrived;
                        {
                            const std::lock_guard lock(linesMutex);
                            arrived.swap(lines);
                        }
                        memLog->appendPlainText(arrived.join(u'\n'));
                    },
                    Qt::QueuedConnection);
            });
        } catch (const kv::WorkStopped &) {
            stopped = true;
        } catch (const std::exception &e) {
            const auto *dbError = dynamic_cast<const db::DbError *>(&e);
            error = dbError ? dbError->Message() : QString::fromLocal8Bit(e.what());
        }
    }));
    QEventLoop loop;
    connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec();
    // The loop also ends when the program is told to quit; the service is finished first.
    worker->wait();
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);

    for (QWidget *w : controls)
        w->setEnabled(true);
    m_running = false;
    return error;
}

void T_frmBackupRestore::reject()
{
    // The service cannot be stopped halfway: the window stays until it has ended.
    if (!m_running)
        QDialog::reject();
}

void T_frmBackupRestore::closeEvent(QCloseEvent *event)
{
    if (m_running)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void T_frmBackupRestore::done(int result)
{
    // The file dialogs of the edits may have moved the current directory.
    if (isVisible() && m_settings.RestoreCurrentDirectory)
        QDir::setCurrent(kv::programDir());
    QDialog::done(result);
}
