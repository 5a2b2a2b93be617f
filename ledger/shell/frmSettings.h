#pragma once
// The ledger's settings window. It is created once at start and lives until the program ends;
// its controls are the live copy of several settings that other windows read: the six list
// colours, the rules rdgDate, rdgDPH and rdgFaktura, the VAT rates edtDPH0, edtDPH5, edtDPH22,
// the VAT-number check page edtVAT and the FTP customer code edtFTPKod.
//
// Creation reads the INI settings into the controls; every showing reads the colours, the rules
// and the VAT check page again from the INI file and the three VAT rates from s_info; every
// closing writes the controls back to the INI file and the rates that changed to s_info (on
// Q_Pom, committed at once).
#include "ledger/core/uLiveSettings.h"
#include "platform/ui/ColorPanel.h"
#include "platform/ui/DirectoryEdit.h"
#include "platform/ui/RadioGroup.h"

#include <QColorDialog>
#include <QDialog>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QString>

#include <functional>

namespace db {
class Database;
class Transaction;
class Query;
} // namespace db

namespace Ui {
class T_frmSettings;
}

// The window is the source of the live settings (ledger/core/uLiveSettings.h) while it exists.
class T_frmSettings : public QDialog, public LiveSettingsSource {
    Q_OBJECT
public:
    T_frmSettings(db::Database *IBDB, db::Transaction *TR_Def, QWidget *parent = nullptr);
    ~T_frmSettings() override;

    // List colours: documents and non-cash documents, invoices, books (header and cells).
    kv::ColorPanel *pnlstgFixed = nullptr;
    kv::ColorPanel *pnlstgColor = nullptr;
    kv::ColorPanel *pnlstgFakFixed = nullptr;
    kv::ColorPanel *pnlStgFakColor = nullptr;
    kv::ColorPanel *pnlstgKnihyFixed = nullptr;
    kv::ColorPanel *pnlstgKnihyColor = nullptr;
    QColorDialog *ColorDialog1 = nullptr;

    // " Správa databáze: "
    QGroupBox *GroupBox1 = nullptr;
    QLabel *lblDeadlock = nullptr;
    QPushButton *Button1 = nullptr; // "Uvolnit záznamy"
    QPushButton *btnBackUp = nullptr;
    QPushButton *btnRestore = nullptr;
    QLineEdit *edtFTPKod = nullptr;
    kv::DirectoryEdit *dceNET = nullptr;

    // " Konstanty: " (whole percents)
    QGroupBox *GroupBox2 = nullptr;
    QSpinBox *edtDPH0 = nullptr;
    QSpinBox *edtDPH5 = nullptr;
    QSpinBox *edtDPH22 = nullptr;
    QLineEdit *edtVAT = nullptr;

    // Rules: default date of new records (0 today, 1 the last entry date), VAT recomputation
    // (0 automatic, 1 manual), page of a new invoice (0 line invoice, 1 text invoice).
    QGroupBox *GroupBox3 = nullptr;
    kv::RadioGroup *rdgDate = nullptr;
    kv::RadioGroup *rdgDPH = nullptr;
    QGroupBox *GroupBox4 = nullptr;
    kv::RadioGroup *rdgFaktura = nullptr;

    // The window's own query on the main window's database and transaction.
    db::Query *Q_Pom = nullptr;

public slots:
    // Run by the constructor: captions through Translate, then the INI settings into the controls.
    void FormCreate();
    // Each showing (once per showing, not when the focus comes back).
    void FormActivate();
    // Each closing, whether by Esc, the window's close button or done().
    void FormClose();
    // Shared by the six colour panels (the sender is the panel).
    void pnlstgFixedDblClick();
    // "Uvolnit záznamy": deletes every invoice edit lock of every user.
    void Button1Click();
    void btnBackUpClick();
    void btnRestoreClick();
    // Remembers the directory before the dialog; after it, moves the password file.
    void dceNETButtonClick();
    void dceNETAfterDialog(QString &name, bool &action);

public:
    void done(int result) override;

    // The live settings: what the controls show now.
    QColor GridColorValue(GridColor color) const override;
    int RulesDateIndex() const override;
    int RulesDPHIndex() const override;
    int RulesFakturaIndex() const override;
    int VatRateValue(int which) const override;
    QString VatCheckPage() const override;
    QString FtpCode() const override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void loadColorsAndRules();
    void backupRestoreMissing();
    // Runs the statements on the shared transaction and commits at once (retaining); on a
    // failure nothing of them stays and the message (with %1 for the database's) is shown.
    void runAndCommit(const QStringList &statements, const QString &failure);

    Ui::T_frmSettings *ui;
    QString m_oldNetDirectory;
    QHash<QString, QString> m_storedRates; // the s_info texts of the rates as this showing read them
};

extern T_frmSettings *_frmSettings;

// --- plain routines of the window -------------------------------------------------------------------

// The s_info keys of the three VAT rates.
inline const QString VatZeroKey = QStringLiteral("DPH nulová");
inline const QString VatReducedKey = QStringLiteral("DPH Snížená");
inline const QString VatStandardKey = QStringLiteral("DPH Zvýšená");

// "select inf_usr from s_info where inf_txt = '<key>'".
QString VatRateSelectSql(const QString &key);
// "update s_info set inf_usr = '<rate>' where inf_txt = '<key>'", both as safe literals.
QString VatRateUpdateSql(const QString &rate, const QString &key);
// Whether a rate edit's value differs from the stored text read at the showing (unknown when
// the read failed: then it is written).
bool VatRateChanged(const QString &stored, bool known, int value);
// The stored rate text of a key (empty when there is no row). Raises db::DbError.
QString ReadVatRate(db::Query &query, const QString &key);

// The outcome of moving the password file to another network directory.
struct PasswordFileMove {
    enum class Result {
        Moved,     // copied, verified, recorded in [NET] Directory and removed from the old directory
        NothingToMove, // the old directory holds no password file: the new directory may be taken as it is
        Refused,   // nothing moved: the old file stays where it was and the old directory stays in force
    };
    Result result = Result::Refused;
    // What the user is to be told (empty when there is nothing to tell): why nothing moved, or
    // that the old file could not be removed after a successful move.
    QString message;
};

// Moves "<BaseName>data.txt" from one directory to another: the copy is written beside the
// target under a temporary name, compared with the original byte for byte, put in place, and
// the new directory is written to [NET] Directory of the INI file; only then is the old file
// deleted. Anything that fails before that leaves the old file and the INI file as they were.
// The same directory (also spelled differently) is refused with a message. The caller handles
// an exactly equal text (nothing to do) before calling.
PasswordFileMove MovePasswordFile(const QString &oldDirectory, const QString &newDirectory,
                                  const QString &baseName, const QString &iniPath);

// --- the caller side of the backup and restore window ----------------------------------------------------

// The two edits of the backup and restore window.
struct BackupRestorePaths {
    QString GdbDir;  // directory of the database file (detGDB)
    QString GbkFile; // the backup file (fneGBK)
};

// [BackUpRestore] GDBDIR and GBKFile, or "<ProgramDir>/DATA/" and "<ProgramDir>/DATA/KVORA.GBK"
// when they are empty.
BackupRestorePaths BackupRestorePathsFromIni();

// Fills the window's edits from BackupRestorePathsFromIni(), shows it modally through the dialog
// seam and afterwards writes both [BackUpRestore] keys from what its edits hold, also after a
// cancel. The caller sets the caption and the database file first. Returns the window's result.
int RunBackupRestoreWindow(QDialog &window,
                           const std::function<void(const BackupRestorePaths &)> &fillEdits,
                           const std::function<BackupRestorePaths()> &readEdits);
