#pragma once
// The look-up window: the list of another view, found by its title, to pick a row from. It
// serves the look-up fields (COMBO, NECMB) of detail pages and, without a filter, the main
// window's preview of a user form. One instance lives for the program's run (_frmLookUp) and is
// shown modally; every showing rebuilds its list from the caller's fields.
//
// The caller sets LookupViewSpec ("<view title>;<target>=<source>;..."), LookupFilter (a
// template with "XXX" where the filter column goes, e.g. LookupTypedFilter of the typed text;
// empty for a plain preview) and LookupMode (the calling field's five-letter code), may put a
// text into edtFilter, and shows the window. When LookupAccepted is set afterwards, the chosen
// row is Q_Data's current record: its fields are read by their names (FieldText).
//
// The list SQL follows the rules of listsql (the look-up part): the view's SQL on one line with
// "_XLANGX_" replaced, the filter placed before HAVING / ORDER BY and replaced by the next one,
// the unit restriction only when there is a filter, ORDER BY by column position. The queries
// read on the window's own read-only transaction TR_LookUp, on the data module's attachment: a
// view's SQL can write nothing, and a statement that is no query is never run.
#include "frontend/core/uMetadata.h"
#include "frontend/lists/uListSql.h"

#include <QDialog>
#include <QList>
#include <QString>

class QAction;
class QFrame;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableView;
class TListModel;

namespace db {
class Query;
}
namespace kv {
class ComboEdit;
}
namespace Ui {
class T_frmLookUp;
}

class T_frmLookUp;
inline T_frmLookUp *_frmLookUp = nullptr;

class T_frmLookUp : public QDialog {
    Q_OBJECT
public:
    explicit T_frmLookUp(QWidget *parent = nullptr);
    ~T_frmLookUp() override;

    // --- set by the caller ---
    QString LookupViewSpec;
    QString LookupFilter;
    QString LookupMode;
    // --- set by the window ---
    bool LookupAccepted = false;
    QString LookupSql;
    QString LookupFilterColumn;
    QString LookupCondition;

    // --- controls ---
    QFrame *pnlSearch;
    QLineEdit *edtFilter;
    kv::ComboEdit *cbxColumns;
    QTableView *dbgChild;
    QListWidget *lbxColumns;
    QPushButton *btnXi;
    QAction *actClose;  // Esc
    QAction *actChange; // Ctrl+W: the column chooser
    QList<QAction *> Actions; // Action1..Action9: Ctrl+1..Ctrl+9 choose the filter column

    // --- queries on TR_LookUp (read-only; committed when the window is shown again) ---
    db::Transaction *TR_LookUp;
    db::Query *Q_View;
    db::Query *Q_Data;
    db::Query *Q_Columns;

    // The field of the list's current record (the row taken) by its name, ignoring case; empty
    // when there is no record or no such field.
    QString FieldText(const QString &fieldName) const;
    // Rows of the list fetched so far (the first batch at least).
    int RowCount() const;

    // The handlers.
    void FormActivate();
    void actCloseExecute();
    void dbgChildDblClick();
    void dbgChildTitleClick(int column);
    void dbgChildEnter();
    void edtFilterEnter();
    void cbxColumnsButtonClick();
    void lbxColumnsTake();
    void lbxColumnsEscape();
    void Action1Execute(int number);

    // The column reference (col_tab.col_col, or col_col) of the list column shown with the
    // caption; empty when none.
    QString LookupColumnName(const QString &caption) const;
    void AddLookupFilter(const QString &condition);
    void OpenLookupList();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Ui::T_frmLookUp *ui;
    TListModel *m_model;
    meta::DnView m_view;
    QList<meta::DnColumn> m_columnRows;        // Q_Columns: the view's list columns by col_ord
    QList<listsql::ListColumn> m_listColumns;
};
