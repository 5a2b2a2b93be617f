#pragma once
// The parameter dialog of the report runner: one row per item of a report's parameter
// definition (its Hint, "D_Od\D_Do\Typ;t_typ.typ_nazev"): a label, the edit that holds the
// value, and for a pick-list item a combo box of the column's distinct values, for a date item a
// date editor. Choosing in the combo box or the date editor copies the choice into the edit.
// A pick list shows no value until one is chosen and a date row's edit starts with its editor's
// date, so the value used is always the one shown.
#include "frontend/views/uReportSql.h"

#include <QDialog>
#include <QString>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QWidget;

class TF_GenerParam;
inline TF_GenerParam *F_GenerParam = nullptr;

class TF_GenerParam : public QDialog {
    Q_OBJECT
    // A view action that shows the dialog by its name hands it its arguments as the property
    // "Hint", as it does to every form: they are the definition the rows are built from.
    Q_PROPERTY(QString Hint MEMBER Hint)
public:
    explicit TF_GenerParam(QWidget *parent = nullptr);
    ~TF_GenerParam() override;

    QScrollArea *scbDetail;
    QWidget *scbContent;                // the scroll box's area, the generated controls' parent
    QComboBox *NonVisualComboBox;       // hidden templates
    QDateEdit *NonVisualDateEdit;
    QPushButton *btnOK, *btnCancel;

    QString Hint;        // the parameter definition the controls are built from
    int ParamCount = 0;  // the rows built
    bool Accepted = false;

    // Builds the controls from Hint (done when the dialog is shown). A date row's edit starts with
    // the date its editor shows. A pick list the database refuses (or one that names no plain
    // table and column) stays empty and disabled, its edit open for typing, and the database's
    // message is shown once the rows stand.
    void FormActivate();
    // OK: refused with a message while a date row holds no date "dd.mm.rrrr" (its edit gets the
    // focus); otherwise Accepted and closed.
    void btnOKClick();
    void btnCancelClick();
    // Copy the sender's text into "Edit" + the number at the end of its name.
    void NonVisualComboBoxChange(QComboBox *sender);
    void NonVisualDateEditChange(QDateEdit *sender);

    // The value edit and label text of parameter n (nullptr / empty past the end).
    QLineEdit *Edit(int n) const;
    QString LabelText(int n) const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void copyToEdit(QWidget *sender, const QString &text);
    // The distinct values of the item's column; a db::DbError when they cannot be read.
    void fillPickList(QComboBox &combo, const reportsql::ReportParam &p);
};
