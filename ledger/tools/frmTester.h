#pragma once
// The contact form "Kontaktní formulář": the user's remarks in a memo kept in "poznamky.txt" of
// the program folder (read when the form is shown, written whenever it closes), sent with
// "Odeslat E-Mailem" as a new mail in the desktop's mail program (ContactMailUrl).
#include <QDialog>

namespace Ui {
class T_frmTester;
}

class T_frmTester : public QDialog {
    Q_OBJECT
public:
    explicit T_frmTester(QWidget *parent = nullptr);
    ~T_frmTester() override;

    // The controls of frmTester.ui are reached through ui; tests find them by name.

    static QString NotesPath();

    void FormActivate();

public slots:
    void btnOKClick();
    void btnClearClick();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    Ui::T_frmTester *ui;
};

extern T_frmTester *_frmTester;
