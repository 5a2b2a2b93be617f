#pragma once
// The settings window of the network directory: [NET] Directory of the program INI file, where
// both programs look for the password file. Choosing another directory with the browse button
// moves the password file there at once (ChooseNetDirectory, as the ledger's settings do); a
// move that cannot be completed is shown and the edit keeps the directory that holds the file.
// Closing the window, with OK or Cancel alike, writes the edit's directory to the INI file when
// the user changed it; a directory left as it was is not written back over what the ledger may
// have stored meanwhile.
#include <QDialog>
#include <QString>

namespace Ui {
class T_frmSettingsSYS;
}
namespace kv {
class DirectoryEdit;
}
class QLabel;
class QPushButton;

class T_frmSettingsSYS;
inline T_frmSettingsSYS *_frmSettingsSYS = nullptr;

class T_frmSettingsSYS : public QDialog {
    Q_OBJECT
public:
    explicit T_frmSettingsSYS(QWidget *parent = nullptr);
    ~T_frmSettingsSYS() override;

    kv::DirectoryEdit *dceNET;
    QLabel *lblNET;
    QPushButton *BitBtn1, *btnCancel;

    void done(int result) override;

    // The directory edit's handlers: before its browse dialog opens, and after it closes with
    // the chosen directory (action cleared keeps the edit's text).
    void dceNETButtonClick();
    void dceNETAfterDialog(QString &name, bool &action);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormCreate();
    void FormActivate();
    void FormClose();

    Ui::T_frmSettingsSYS *ui;
    QString m_oldDirectory; // the edit's directory when the browse dialog opened
    QString m_loadedDirectory; // the directory read from the INI file, or last written there
};
