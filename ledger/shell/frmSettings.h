#pragma once
// The ledger's settings window. It is created once at start and lives until the program ends;
// its controls are the live copy of several settings that other windows read: the six list
// colours, the rules rdgDate, rdgDPH and rdgFaktura, the VAT rates edtDPH0, edtDPH5, edtDPH22,
// the VAT-number check page edtVAT and the FTP customer code edtFTPKod.
//
// Creation reads the INI settings into the controls; every showing reads the colours, the rules
// and the VAT check page again from the INI file and the three VAT rates from s_info; every
// closing writes the settings the user changed to the INI file (read again just before, so what
// another program wrote meanwhile stays) and the rates that changed to s_info (on Q_Pom,
// committed at once).
#include "ledger/core/uLiveSettings.h"
#include "ledger/core/uVatRates.h"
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

    // The controls of frmSettings.ui are reached through ui (tests find them by name): the list
    // colours (pnlstgFixed, pnlstgColor for documents and non-cash documents, pnlstgFakFixed,
    // pnlStgFakColor for invoices, pnlstgKnihyFixed, pnlstgKnihyColor for the books); " Správa
    // databáze: " (Button1 "Uvolnit záznamy", btnBackUp, btnRestore, edtFTPKod, dceNET);
    // " Konstanty: " (edtDPH0, edtDPH5, edtDPH22 in whole percents, edtVAT); the rules rdgDate
    // (default date of new records: 0 today, 1 the last entry date), rdgDPH (VAT recomputation:
    // 0 automatic, 1 manual) and rdgFaktura (page of a new invoice: 0 line, 1 text invoice).
    QColorDialog *ColorDialog1 = nullptr;

    // What the main window's first activation puts into the window: the rates read from s_info
    // (without the edits' change signals), and the colours and rules of the INI file.
    void ShowVatRates(const QString &zero, const QString &reduced, const QString &standard);
    void ShowIniColorsAndRules();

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
    kv::ColorPanel *colorPanel(GridColor color) const;
    // What the controls hold now, as the INI file keeps it.
    SettingsWindowValues shownValues() const;
    // The backup window (_frmBackupRestore) for a backup or a restore of the ledger's database.
    void showBackupWindow(bool backup);
    // Runs the statements on the shared transaction and commits at once (retaining); on a
    // failure nothing of them stays and the message (with %1 for the database's) is shown.
    void runAndCommit(const QStringList &statements, const QString &failure);

    Ui::T_frmSettings *ui;
    QString m_oldNetDirectory;
    // What the controls showed as read from the INI file (or last written there): closing writes
    // only the keys whose control differs from it.
    SettingsWindowValues m_loaded;
    QHash<QString, QString> m_storedRates; // the s_info texts of the rates as this showing read them
};

extern T_frmSettings *_frmSettings;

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
// seam and afterwards writes the [BackUpRestore] keys whose edit the user changed, also after a
// cancel. The caller sets the caption and the database file first. Returns the window's result.
int RunBackupRestoreWindow(QDialog &window,
                           const std::function<void(const BackupRestorePaths &)> &fillEdits,
                           const std::function<BackupRestorePaths()> &readEdits);
