#pragma once
// The backup and restore window of both programs (_frmBackupRestore). It backs the database up
// into a file, or restores a backup into a new file beside the database, through the database
// server's services (uBackUp.h); the caller's caption chooses the direction.
//
// The caller sets the caption, DatabaseFile (and, in the ledger, DatabaseServer), fills detGDB
// and fneGBK, shows the window modally and reads both edits back afterwards. "SPUSTIT" runs the
// service to its end while the window shows its progress lines and stays responsive. The result
// is written under a staging name of the run's own and takes its real name only when the service
// finished and a restore made the ledger's tables (uBackUp.h): a damaged or cut backup leaves
// the earlier files as they were. A target that is a database the program works in, under any
// name, is refused before anything runs. The window then closes and tells the outcome: the server's
// message or the failed check when it failed, otherwise "Lokální záloha provedena" (and the
// program's upload when "FTP BackUp" is ticked) or, in both programs, what the restore made,
// where, and what the user does next (RestoreDoneText). A termination signal stops the service
// at its next line; the window then closes without a word and the program ends.
//
// The administrator options (cbxOptions) show the backup and restore boxes whose bits reach the
// service; they apply only while shown: closing them, and each showing, puts the boxes back as
// the window came (the front-end's "Replace" ticked). The validation boxes are not offered.
#include "uBackUp.h"

#include <QDialog>
#include <QString>

#include <utility>
#include <vector>

class QCheckBox;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;

namespace kv {
class DirectoryEdit;
class FileNameEdit;
} // namespace kv

namespace Ui {
class T_frmBackupRestore;
}

class T_frmBackupRestore;
inline T_frmBackupRestore *_frmBackupRestore = nullptr;

class T_frmBackupRestore : public QDialog {
    Q_OBJECT
public:
    explicit T_frmBackupRestore(BackupRestoreSettings settings = {}, QWidget *parent = nullptr);
    ~T_frmBackupRestore() override;

    // The database: in the ledger the file name joined to detGDB ("KVORA.FDB"), in the
    // front-end the whole connection name.
    QString DatabaseFile;
    // The server of the ledger's connection ("localhost"); empty for the embedded engine.
    QString DatabaseServer;

    kv::DirectoryEdit *detGDB;
    kv::FileNameEdit *fneGBK;
    QCheckBox *cbxOptions;
    QCheckBox *cbxFTP;
    QPushButton *btnStart;
    QGroupBox *GroupBox5;
    QPlainTextEdit *memLog; // the service's progress lines

    // The option bits of the boxes as they stand.
    unsigned BackupOptions() const;
    unsigned RestoreOptions() const;
    unsigned ValidateOptions() const; // kept with the others; no validation is started
    bool NoConnectionOnRestore() const;

    // True while the service runs.
    bool Running() const { return m_running; }

public slots:
    // Each showing: the options hidden, the start button named after the caption.
    void FormActivate();
    void cbxOptionsClick();
    void btnStartClick();

public:
    // The job of the window's texts and boxes: detGDB gets its final separator; false (with the
    // message shown) when a name is missing or the password cannot be had (FindPassword).
    bool ApplyBackupSettings(BackupRestoreJob &job);

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void done(int result) override;

private:
    void showOptions(bool on);
    // Runs the job on a worker thread while this thread's events flow; the server's message when
    // it failed, empty when it ended well; stopped when a termination signal ended it; the tables
    // a restore made.
    QString runJob(const BackupRestoreJob &job, bool &stopped, QStringList &restoredTables);

    Ui::T_frmBackupRestore *ui;
    BackupRestoreSettings m_settings;
    bool m_running = false;
    std::vector<std::pair<QCheckBox *, bool>> m_defaultOptions;
};
