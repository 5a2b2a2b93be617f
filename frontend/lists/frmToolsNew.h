#pragma once
// The dialog that edits a search and sort template: its name, whether it is private, its
// condition and its order. The caller fills the controls, shows it with kv::ShowModal and reads
// TemplateSaved and the controls back; the dialog itself writes nothing. Its form is
// frmToolsNew.ui.
#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace Ui {
class T_frmToolsNew;
}

class T_frmToolsNew;
inline T_frmToolsNew *_frmToolsNew = nullptr;

class T_frmToolsNew : public QDialog {
    Q_OBJECT
public:
    explicit T_frmToolsNew(QWidget *parent = nullptr);
    ~T_frmToolsNew() override;

    // The one instance: created on first use when the program did not create it at start.
    static T_frmToolsNew *Instance();

    QLineEdit *edtTemplate;   // name, "Nepojmenovaná" by default
    QCheckBox *cbxPrivate;    // "Privátní"
    QPlainTextEdit *edtWhere; // the condition, apostrophes as typed
    QLineEdit *edtOrder;      // the order ("ORDER BY 3 DESC")
    QCheckBox *cbxCurrent;    // "Prvotní": primary; never shown
    QPushButton *btnSave;
    QPushButton *btnCancel;
    QLabel *lblTemplate, *lblWhere, *lblOrder;

    bool TemplateSaved = false;

    void FormCreate();
    void FormActivate();
    void btnSaveClick();
    void btnCancelClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    Ui::T_frmToolsNew *ui;
};
