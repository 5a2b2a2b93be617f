#pragma once
// The generic code-list window: the rows of a SELECT its caller hands over (document series,
// groups, post codes, tax offices, banks, own accounts, constant symbols, cash desks), one
// search box per column above the grid, sorting by a click on a column title, the current
// record's fields under the grid, and the record editor (T_frmTableDetail) for a new or the
// current row while the button panel is shown.
//
// The caller fills SelectSql, WhereSql, OrderBySql, ColumnSpec, LookupSpec, ColumnPrefix, the
// table in Hint, the caption and the visibility of pnlButtons (ShowCodeList does all of it from
// a CodeListSpec), and shows the window modally. Every showing and every reload queries the
// database on the shared transaction; a list that cannot be read says so in lblStatus.
#include "uCodeList.h"
#include "uCodeTable.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace db {
class Database;
class Transaction;
class Query;
} // namespace db
namespace kv {
class StringGrid;
}
namespace Ui {
class T_frmTable;
}

class T_frmTableDetail;

// One field of the list's query, as the editor needs it.
struct CodeListField {
    QString name;  // the alias: the column title
    int size = 0;  // characters of a text field, 0 for any other
};

// What the list hands its editor: the caller's list, the query's fields, the current record
// (empty for a new row) and the unit that an insert writes into the table's unit column.
struct CodeListRecord {
    CodeListSpec list;
    std::vector<CodeListField> fields;
    QStringList texts;   // the current record's values as the list shows them
    QVariantList values; // the same as the database gave them
    int unitId = 0;
};

class T_frmTable : public QDialog {
    Q_OBJECT
public:
    T_frmTable(db::Database *IBDB, db::Transaction *TR_Def, QWidget *parent = nullptr);
    ~T_frmTable() override;

    // The caller's contract.
    QString SelectSql;
    QString WhereSql;
    QString OrderBySql;
    QString ColumnSpec;
    QString LookupSpec;
    QString ColumnPrefix;
    QString Hint; // the table the editor writes
    int UnitId = 0; // the unit whose column an insert fills

    // Sets every field of the contract, the caption and the buttons from a list.
    void SetList(const CodeListSpec &list, int unitId);
    CodeListSpec List() const;

    // The controls of frmTable.ui (pnlFind with the search boxes made after the hidden template
    // edtVzor, the grid dbgData, lbxData, lblStatus, pnlButtons with btnNew and btnEdit) are
    // reached through ui; tests find them by name.
    QAction *Action1 = nullptr; // Esc
    db::Query *Q_Pom = nullptr;

    // The fields of the last load and the field shown in a grid column.
    const std::vector<CodeListField> &Fields() const { return m_fields; }
    int FieldOfColumn(int gridColumn) const { return gridColumn + m_keyHidden; }
    // The search box of a grid column; nullptr when there is none.
    QLineEdit *SearchBox(int gridColumn) const;
    // The record the grid stands on, for the editor.
    CodeListRecord CurrentRecord(bool newRow) const;

    // Loads SelectSql + the filter + OrderBySql; false (with the reason in lblStatus) when the
    // query cannot be read, and the grid is then empty.
    bool LoadList(const codelist::Statement &filter);
    bool LoadList() { return LoadList({WhereSql, {}}); }

public slots:
    void FormActivate();
    // Enter in a search box.
    void Search();
    // A click on the title of a grid column.
    void dbgDataTitleClick(int column);
    // The current record changed: its fields under the grid.
    void dbgDataChange();
    void btnNewClick();
    void btnEditClick();
    void Action1Execute();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyColumnWidths();
    void fitColumns();
    void createSearchBoxes();
    void placeSearchBoxes();
    void openEditor(bool newRow);
    T_frmTableDetail &editor();

    Ui::T_frmTable *ui;
    std::vector<CodeListField> m_fields;
    std::vector<QStringList> m_texts;
    std::vector<QVariantList> m_values;
    int m_keyHidden = 0; // 1 when the first field is not shown
    bool m_columnsSized = false; // the columns of this opening have their widths
    std::unique_ptr<T_frmTableDetail> m_ownEditor; // when there is no global editor
    db::Database *m_db;
    db::Transaction *m_tr;
};

extern T_frmTable *_frmTable;

// Shows the code list modally in the global list window (the unit is the one whose column an
// insert fills).
void ShowCodeList(const CodeListSpec &list, int unitId);
