#pragma once
// The upload of the backup to the backup service's FTP server (_frmFTP, "FTP BackUp"). The
// backup window shows it after a finished backup when "FTP BackUp" is ticked, with BackupFile
// the file that backup wrote.
//
// "Odeslat" packs that file into "<ProgramDir>/Data/<code>.gza" (the code is the settings'
// "FTP Kód"), records the archive's path in "ftp.log" and sends the archive as "<code>.gza" into
// the server's folder ([FTP] of kvora.ini). The log memLog tells every step, the progress bar the
// bytes sent; "Zrušit" stops the packing or the transfer. The window stays responsive: the work
// lets the event loop run between its steps. Any failure is logged and told in Czech, and the
// buttons return to their idle state (send on, cancel off). The account's password never
// reaches the log, a message or a file.
#include <QDialog>
#include <QString>

namespace Ui {
class T_frmFTP;
}

class T_frmFTP;
inline T_frmFTP *_frmFTP = nullptr;

class T_frmFTP : public QDialog {
    Q_OBJECT
public:
    explicit T_frmFTP(QWidget *parent = nullptr);
    ~T_frmFTP() override;

    // The backup to send; set by the backup window before it shows this one.
    QString BackupFile;

    bool Sending() const { return m_sending; }

public slots:
    void FormCreate();
    void btnSendClick();
    void btnCancelClick();

public:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void log(const QString &line);
    void setSending(bool on);
    // The bar and, every tenth of the way, a log line of the bytes sent.
    void showProgress(qint64 sent, qint64 total);

    Ui::T_frmFTP *ui;
    bool m_sending = false;
    bool m_cancel = false;
    int m_loggedTenth = -1;
};
