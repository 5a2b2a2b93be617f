#pragma once
// The search, filter and sort dialog of the view window. One dialog, opened on one page at a
// time: conditions (an editor per list column the user's role may search), templates (saved
// conditions and orders of dn_filters) and sort (the chosen columns in order, each ascending or
// descending).
//
// Contract: the caller sets ViewGid, Columns (the view's list column rows, dn_columns with
// col_typ 0 in col_ord order), Data (the open list, for the kinds of its fields), ToolsAccepted
// := false, the caption and the page (ShowPage), shows it with kv::ShowModal and, when
// ToolsAccepted, puts WhereText into its list with AddWhere and OrderText with SetOrderBy. The
// texts are built by uListSql; a condition the rules refuse shows its message and keeps the
// dialog open.
//
// Templates are read and written on the dialog's own transaction TR_Filters (read committed,
// NOWAIT), each write committed at once. Names, conditions and orders are bound as parameters;
// the condition keeps the stored form of templates (apostrophes as double quotes).
#include "frontend/core/uMetadata.h"

#include <QDialog>
#include <QList>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QTableWidget;
class QTextEdit;
class QWidget;

namespace db {
class Transaction;
class Query;
} // namespace db

namespace Ui {
class T_frmTools;
}

class T_frmTools;
inline T_frmTools *_frmTools = nullptr;

class T_frmTools : public QDialog {
    Q_OBJECT
public:
    explicit T_frmTools(QWidget *parent = nullptr);
    ~T_frmTools() override;

    // The one instance: created on first use when the program did not create it at start.
    static T_frmTools *Instance();

    // --- set by the caller ---
    int ViewGid = 0;                // col_vie_gid of the view's columns
    QList<meta::DnColumn> Columns;  // the view's list column rows
    db::Query *Data = nullptr;      // the list data
    // Shows the page alone (tshConditions, tshPattern or tshSort).
    void ShowPage(QWidget *page);

    // --- results ---
    bool ToolsAccepted = false;
    QString WhereText;
    QString OrderText;

    // --- components ---
    QTabWidget *pgcTools;
    QWidget *tshConditions, *tshPattern, *tshSort;
    QScrollArea *scbConditions;
    QWidget *scbConditionsContents; // the generated editors' parent
    QComboBox *NonVisibleComboPodm;
    QCheckBox *NonVisibleCheckBox;
    QTextEdit *sqlMemo;
    QListWidget *clxConditions; // "Rozlišovat velká a malá písmena"
    QTableWidget *dbgFilters;
    QListWidget *lsbItems;
    QPushButton *btnIn, *btnOut;
    QListWidget *lbxOrders;
    QLabel *imgArrow;
    QWidget *pnlTools;
    QPushButton *btnOK, *btnNew, *btnSave, *btnCancel;

    db::Transaction *TR_Filters;
    db::Query *Q_Filters;  // the templates the user sees
    db::Query *QU_Filters; // template writes
    QList<meta::DnFilter> Filters; // the rows of Q_Filters, as dbgFilters shows them

    // --- handlers ---
    void FormCreate();
    void FormShow();
    void FormActivate();
    void PageChanged();
    void btnOKClick();
    void btnCancelClick();
    void btnInClick();
    void btnOutClick();
    void btnNewClick();
    void btnSaveClick();
    // Delete in the templates grid: a template the user saved himself is deleted after a
    // question.
    void DeleteTemplate();
    // The value a remembered condition text holds for a column; nothing fills such a text, so
    // the editors start empty.
    QString GetStrWhereValue(const QString &columnReference) const;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void freeGeneratedEditors();
    void readFilters(int selectGid = 0);
    int currentFilter() const; // index into Filters; -1 when the list is empty
    bool writeFilter(const std::function<void(db::Query &)> &bind, const QString &sql);
    void attachDatabase();
    Ui::T_frmTools *ui;
};
