#pragma once
// The manual window "Manuál Kvora": the rich text of "dokumentace/manual.rtf" in the program
// folder in an editor that fills the maximised window. The user may edit it: closing writes the
// text back, only when the manual was read and was changed since.
#include <QDialog>

namespace Ui {
class T_frmManual;
}

class T_frmManual : public QDialog {
    Q_OBJECT
public:
    explicit T_frmManual(QWidget *parent = nullptr);
    ~T_frmManual() override;

    // The controls of frmManual.ui are reached through ui; tests find them by name.

    // The manual's file.
    static QString ManualPath();

    void FormActivate();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    Ui::T_frmManual *ui;
    bool m_loaded = false;
};

extern T_frmManual *_frmManual;
