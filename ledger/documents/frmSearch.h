#pragma once
// The search window: documents or the issued or received invoices of the current unit found by
// conditions on the columns of the result (one row of editors per visible column: the field's
// name, a fixed operator choice and the value), the sum of a column by a click on its title, and
// the correction of the selected row's date. The main window prepares it for the module tab
// shown (Prepare) and shows it modally; the editors are built at every showing from the fields
// of the result and freed when the window closes.
#include "uSearch.h"

#include <QDialog>
#include <QString>
#include <QVariant>

#include <vector>

class QAction;
class QPlainTextEdit;
class QToolBar;
class QWidget;

namespace db {
class Database;
class Transaction;
class Query;
} // namespace db
namespace kv {
class StringGrid;
}
namespace Ui {
class T_frmSearch;
}

class T_frmSearch : public QDialog {
    Q_OBJECT
public:
    T_frmSearch(db::Database *IBDB, db::Transaction *TR_Def, QWidget *parent = nullptr);
    ~T_frmSearch() override;

    // The caller's contract.
    int SearchMode = 0;
    QString SearchCaption;
    QString SelectSql;
    search::Statement FixedWhere;
    QString Conditions; // the first showing's condition
    QString OrderBySql;
    QString DistinctSpec;
    GridColor CellColor = GridColor::StgColor;
    GridColor HeaderColor = GridColor::StgFixed;

    // Sets the contract from a module tab's search.
    void Prepare(const search::SearchSpec &spec, const QString &caption);

    // The controls of frmSearch.ui (pnlData, the grid dbgData, memSQL with the last statement) are
    // reached through ui; tests find them by name.
    QWidget *scrMain = nullptr; // the scrolled panel holding the tool bar and the editors
    QToolBar *tlbMain = nullptr;
    QAction *actRun = nullptr, *actDel = nullptr, *actSave = nullptr, *actExport = nullptr, *actDatRep = nullptr;
    db::Query *Q_pom = nullptr;
    db::Query *Q_Pom2 = nullptr;

    // The result: its fields and rows as the database gave them.
    struct ResultField {
        QString name;
        search::FieldType type = search::FieldType::Text;
    };
    const std::vector<ResultField> &Fields() const { return m_fields; }
    const std::vector<QVariantList> &Rows() const { return m_rows; }

    // The operator and the value of the condition of field `index`.
    QString ConditionOperator(int index) const;
    QString ConditionValue(int index) const;

public slots:
    void FormShow();
    void FormClose();
    void actRunExecute();
    void actDelExecute();
    void actDatRepExecute();
    void dbgDataTitleClick(int column);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // Runs the statement into the grid; false (shown, previous result kept) when it is refused.
    bool runSearch(const search::Statement &statement);
    void BuildConditionEditors();
    void ShowResultColumns();
    void FreeConditionEditors();

    Ui::T_frmSearch *ui;
    db::Transaction *m_tr;
    std::vector<ResultField> m_fields;
    std::vector<QVariantList> m_rows;
};

extern T_frmSearch *_frmSearch;

// Prepares the global search window for a module tab and shows it modally; tabs without a
// search (the books and the non-cash documents) open nothing.
void ShowSearch(int moduleTab, const QString &tabCaption, int unitId);
