#pragma once
// The record editor of the code-list window: one label and one field per column of the list
// that the user sees (generated at every showing, freed at closing), a drop-down look-up grid
// for the columns whose value is stored through a key column, and the INSERT (new row) or
// UPDATE (current row) built from the list's SELECT and run on the shared transaction with a
// commit retaining. The list sets the caption (it holds "Nový řádek" for a new row), the
// table in Hint and the record (SetRecord), and shows it modally.
#include "frmTable.h"

#include <QDialog>
#include <QString>

class QAction;
class QLineEdit;
class QPushButton;
class QWidget;

namespace db {
class Database;
class Transaction;
class Query;
} // namespace db
namespace kv {
class StringGrid;
}
namespace records {
class ComboEdit;
}
namespace Ui {
class T_frmTableDetail;
}

// The name of the combo edit whose look-up grid is open.
extern QString ActiveLookupName;

class T_frmTableDetail : public QDialog {
    Q_OBJECT
public:
    T_frmTableDetail(db::Database *IBDB, db::Transaction *TR_Def, QWidget *parent = nullptr);
    ~T_frmTableDetail() override;

    QString Hint; // the table
    void SetRecord(const CodeListRecord &record) { m_record = record; }
    // New mode: the caption holds Translate("Nový řádek").
    bool NewMode() const;

    // The controls of frmTableDetail.ui (pnlFields with the generated fields, the template
    // NonVisibleComboEdit, the look-up grid stgCombo, btnOK, btnCancel) are reached through ui;
    // tests find them by name.
    QAction *Action1 = nullptr; // Esc
    db::Query *Q_Pom = nullptr;
    db::Query *Q_Pom1 = nullptr;

    // The generated field of query field i ("GenboEdit" + i or "Gent" + i); nullptr when none.
    QLineEdit *FieldControl(int field) const;
    // The key a look-up field starts with in edit mode: the current record's value of the key
    // column of field m (0 when it has none or holds no whole number).
    qint64 LookupKeyValue(int m) const;
    // The statement OK runs for the fields as they are filled now.
    codelist::Statement PendingStatement();

public slots:
    void FormActivate();
    // The ellipsis button or Enter in the look-up field named by the sender.
    void NonVisibleComboEditButtonClick();
    void OpenLookup(records::ComboEdit *combo);
    // Enter in the look-up grid.
    void stgComboEnter();
    void Action1Execute();
    void btnOKClick();

public:
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void closeLookup();
    std::vector<codelist::EditedField> editedFields() const;

    Ui::T_frmTableDetail *ui;
    CodeListRecord m_record;
    db::Transaction *m_tr;
};

extern T_frmTableDetail *_frmTableDetail;
