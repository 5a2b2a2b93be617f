/*
 * A dialog that packs the backup file into an archive named by the customer code, records it,
 * uploads it to the configured FTP server as code + ".gza", and logs each step with a progress
 * bar. The m_sending flag swaps the Send and Cancel buttons and keeps a second send from starting.
 * m_cancel, set by Cancel or by closing the window, is polled by the pack and upload progress
 * callbacks, which stop the work when they return false. The constructor registers the dialog in
 * _frmFTP, and the destructor clears that only while it still points here.
 */
#include "frmFTP.h"

#include "ui_frmFTP.h"

#include "uFtpBackup.h"

#include "ledger/core/uLedgerIni.h"
#include "ledger/core/uLiveSettings.h"

#include "common/uGlot.h"
#include "platform/net/FtpUpload.h"
#include "platform/os/TerminationSignals.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TColor.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

namespace {

constexpr int WindowColor = 33023; // orange
constexpr int LogColor = 8454143;  // light yellow

const QString CheckSettings = QStringLiteral("\nZkontrolujte nastavení [FTP] v souboru kvora.ini.");

// The customer code as the settings window holds it now, else as stored.
QString currentFtpCode()
{
    if (const LiveSettingsSource *live = LiveSettings())
        return live->FtpCode();
    return ReadFtpCode();
}

} // namespace

T_frmFTP::T_frmFTP(QWidget *parent) : QDialog(parent), ui(new Ui::T_frmFTP)
{
    ui->setupUi(this);
    _frmFTP = this;
    kv::PaintBackground(*this, WindowColor);
    kv::PaintBackground(*ui->memLog, LogColor, QPalette::Base);
    connect(ui->btnSend, &QPushButton::clicked, this, &T_frmFTP::btnSendClick);
    connect(ui->btnCancel, &QPushButton::clicked, this, &T_frmFTP::btnCancelClick);
    FormCreate();
}

T_frmFTP::~T_frmFTP()
{
    delete ui;
    if (_frmFTP == this)
        _frmFTP = nullptr;
}

void T_frmFTP::FormCreate()
{
    setWindowTitle(Translate(QStringLiteral("FTP BackUp")));
    ui->btnSend->setText(Translate(QStringLiteral("Odeslat")));
    ui->btnCancel->setText(Translate(QStringLiteral("Zrušit")));
}

void T_frmFTP::log(const QString &line)
{
    ui->memLog->appendPlainText(line);
    // Lets the line show during the long work, and lets clicks on Cancel or Send arrive; the
    // m_sending guard covers a Send click delivered here.
    QCoreApplication::processEvents();
}

void T_frmFTP::setSending(bool on)
{
    m_sending = on;
    ui->btnSend->setEnabled(!on);
    ui->btnCancel->setEnabled(on);
}

// A log line is added each time the finished tenth changes. For example, 512 kB of 2048 kB gives
// tenth 2, logged once. m_loggedTenth starts at -1, so the first non-zero amount logs, while sent
// 0 never does.
void T_frmFTP::showProgress(qint64 sent, qint64 total)
{
    ui->pgbMain->setMaximum(100);
    ui->pgbMain->setValue(total > 0 ? int(sent * 100 / total) : 0);
    const int tenth = total > 0 ? int(sent * 10 / total) : 0;
    if (sent > 0 && tenth != m_loggedTenth) {
        m_loggedTenth = tenth;
        ui->memLog->appendPlainText(QStringLiteral("Sending ... (%1kB / %2kB)").arg(sent / 1024).arg(total / 1024));
    }
}

void T_frmFTP::btnSendClick()
{
    if (m_sending)
        return;
    // The code and the server are checked before anything is written, so a bad setting leaves no
    // archive or record behind.
    const QString code = currentFtpCode();
    if (!IsValidFtpCode(code)) {
        kv::ShowWarning(FtpCodeProblem(code));
        return;
    }
    const kv::net::FtpServer server = ReadFtpServer();
    if (server.Host.isEmpty() || server.User.isEmpty()) {
        kv::ShowWarning(QStringLiteral("Server pro zálohy není nastaven: doplňte jeho adresu a uživatele "
                                       "([FTP] Host a User) v souboru kvora.ini."));
        return;
    }

    // A program told to end waits until the packing or the transfer has stopped.
    const kv::LongWork longWork;
    setSending(true);
    m_cancel = false;
    m_loggedTenth = -1;
    ui->pgbMain->setValue(0);
    // Ends every early exit the same way: log line, error box only when there is a message, then
    // the buttons are enabled again.
    auto stop = [this](const QString &line, const QString &message) {
        log(line);
        if (!message.isEmpty())
            kv::ShowError(message);
        setSending(false);
    };

    // The archive and its record come first, so a transfer starts only with a whole archive.
    const QString archive = FtpArchivePath(code);
    QString error;
    if (!WriteFtpLog(archive, &error))
        return stop(QStringLiteral("Error: no FTP Backup proceed..."), error);
    // Packing scales the bar to 0–100 on its own, and the bar is reset to 0 before the upload
    // reuses it.
    const PackResult packed = PackBackup(BackupFile, archive, [this](qint64 done, qint64 total) {
        ui->pgbMain->setValue(total > 0 ? int(done * 100 / total) : 0);
        QCoreApplication::processEvents();
        return !m_cancel;
    });
    if (packed.status == PackResult::Status::Cancelled)
        return stop(QStringLiteral("Aborted!"), {});
    if (packed.status == PackResult::Status::Failed)
        return stop(QStringLiteral("Error: no FTP Backup proceed..."), packed.message);
    ui->pgbMain->setValue(0);

    log(QStringLiteral("Connecting ..."));
    bool connected = false;
    kv::net::FtpUploadEvents events;
    // Only a connection that was made gets the disconnect lines after the upload.
    events.Connected = [&] {
        connected = true;
        log(QStringLiteral("Connected"));
    };
    events.LoggedIn = [&] { log(QStringLiteral("Changing to dir Upload")); };
    events.TransferStarted = [&] { log(QStringLiteral("Sending file ...")); };
    events.Progress = [this](qint64 sent, qint64 total) {
        showProgress(sent, total);
        QCoreApplication::processEvents();
        return !m_cancel;
    };
    const kv::net::FtpResult result = kv::net::UploadFile(server, archive, code + QStringLiteral(".gza"), events);

    switch (result.Status) {
    case kv::net::FtpStatus::Sent:
        log(QStringLiteral("Sent OK!"));
        break;
    case kv::net::FtpStatus::Cancelled:
        log(QStringLiteral("Aborted!"));
        break;
    case kv::net::FtpStatus::ConnectionFailed:
        log(QStringLiteral("Connection error!"));
        kv::ShowError(result.Message + CheckSettings);
        break;
    case kv::net::FtpStatus::LoginRefused:
    case kv::net::FtpStatus::DirectoryMissing:
        log(QStringLiteral("Error: no FTP Backup proceed..."));
        kv::ShowError(result.Message + CheckSettings);
        break;
    case kv::net::FtpStatus::Failed:
        log(QStringLiteral("Error: no FTP Backup proceed..."));
        kv::ShowError(result.Message);
        break;
    }
    if (connected) {
        log(QStringLiteral("Disconnecting ..."));
        log(QStringLiteral("Disconnected"));
    }
    setSending(false);
}

void T_frmFTP::btnCancelClick()
{
    // The button is disabled at once. The work stops only when its next progress callback sees
    // m_cancel.
    ui->btnCancel->setEnabled(false);
    m_cancel = true;
}

void T_frmFTP::reject()
{
    // Closing while the work runs stops it first; the window closes once it has ended.
    if (m_sending) {
        btnCancelClick();
        return;
    }
    QDialog::reject();
}

void T_frmFTP::closeEvent(QCloseEvent *event)
{
    // The window stays open until the running work sees the cancel and ends.
    if (m_sending) {
        btnCancelClick();
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
