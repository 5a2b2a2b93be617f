#pragma once
// The picker of the non-cash document type: the types of t_neptypdok in a list, "OK" or "Zpět".
#include <QDialog>
#include <QStringList>

namespace Ui {
class T_frmSelNepPV;
}

class T_frmSelNepPV : public QDialog {
    Q_OBJECT
public:
    explicit T_frmSelNepPV(QWidget *parent = nullptr);
    ~T_frmSelNepPV() override;

    // The titles of the types, in key order; nothing is chosen.
    void SetTypes(const QStringList &titles);
    // The list row chosen (from 0); -1 when none is.
    int SelectedIndex() const;
    void SetSelectedIndex(int index);

public slots:
    void FormCreate();

private:
    Ui::T_frmSelNepPV *ui;
};

extern T_frmSelNepPV *_frmSelNepPV;
