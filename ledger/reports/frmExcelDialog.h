#pragma once
// The parameter dialog of an external form ("Parametry formuláře:") and the run of a form: the
// dialog's controls are generated from the definition's parameters (labels "GenLabel" + i, edits
// "GenEdit" + i, radio groups "GenRadio" + i, combo boxes "GenCombo" + i) and released at every
// end of the run. OK (and the close box) go on, "Zpět" ends the run with the result Abort.
#include "uExternalForms.h"

#include <QDialog>

namespace Ui {
class T_frmExcelDialog;
}
namespace db {
class Query;
}

class T_frmExcelDialog : public QDialog {
    Q_OBJECT
public:
    enum { Abort = 3 };

    explicit T_frmExcelDialog(QWidget *parent = nullptr);
    ~T_frmExcelDialog() override;

    // Creates the controls of the parameters; returns how many there are.
    int BuildControls(const std::vector<xlsforms::FormParam> &params);
    // The value of parameter i as its control holds it (an edit's text, a radio group's item
    // number from 1, a combo box's text); nothing without a control.
    std::optional<QString> ControlValue(int i) const;
    // Frees every generated control (those whose name begins with "Gen").
    void ClearExcelDialog();
    // The number of generated controls there are now.
    int GeneratedCount() const;

private:
    // Grows the dialog so that the box shows its controls whole.
    void fitContents();

    Ui::T_frmExcelDialog *ui;
};

extern T_frmExcelDialog *_frmExcelDialog;

// Runs the form of the given name (the name of its files in "XLS/"): asks for its parameters,
// runs its definition with the query on the shared transaction and fills a copy of the form,
// which the user is shown. Every failure is shown and leaves the form untouched.
void RunExternalForm(const QString &name, db::Query &query);
