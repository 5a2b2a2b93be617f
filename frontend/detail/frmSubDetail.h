#pragma once
// The sub-detail window: a modal list of the records of one view, selected by a list of ids, and
// a page that edits one record at a time with its fields stacked one under the other. It works on
// a transaction of its own (TR_SubDetail).
//
// The caller names the view (dn_views.vie_tit, with its col_typ 0 and 1 rows) and the ids for the
// positional parameters of its vie_sql, which also preset the col_key -2 fields of a new record:
// SetSubView, or SetHint with the arguments of a group-2 action ("title;id;id;..."). A shown window
// whose "Hint" property holds such arguments takes them when it is activated.
//
// What it shares with the view window's detail page: the platform's edit controls and the field
// options of col_par (uDetailRules), the field rules (uFieldRules: writing a field by its label,
// the leave checks, the uniqueness statement) and the save (uSaveStatements: one bound statement
// per key column; uSaveRun: all or nothing, bound deletes).
//
// Contract beyond the plain flow:
// - A save runs every statement on TR_SubDetail and commits; any failure rolls the whole save
//   back, shows the message and leaves the page open and modified.
// - The uniqueness check and the date rule of view 1067 bind their values; a key that is no whole
//   number skips the rule's query.
// - Deleting a record runs one bound delete per key column and commits at once; a failed delete
//   or a refused commit undoes all of them, says so, and the list shows the line still stored.
// - Every commit of the window is checked: a refused one is rolled back and shown, never left
//   for a later commit or dropped without a word.
#include "frontend/core/uMetadata.h"
#include "frontend/detail/uFieldRules.h"
#include "frontend/detail/uSaveStatements.h"

#include "platform/db/Database.h"

#include <QDialog>
#include <QPointer>
#include <QSet>
#include <QStringList>

#include <optional>
#include <vector>

class QAction;
class QLabel;
class QScrollArea;
class QTabWidget;
class QTableView;
class QToolButton;
class TListModel;
class T_frmLookUp;

namespace kv {
class GradientButton;
}

class T_frmSubDetail;
inline T_frmSubDetail *_frmSubDetail = nullptr;

class T_frmSubDetail : public QDialog, public fieldrules::FieldPage, public savesql::SavePage {
    Q_OBJECT
public:
    // database: the one the window works on; nullptr: the data module's (DM->IBDB).
    explicit T_frmSubDetail(QWidget *parent = nullptr, db::Database *database = nullptr);
    ~T_frmSubDetail() override;

    // --- the caller's side ---
    // The view to show and its ids ("5;9"); takes effect at the next activation. A different
    // view replaces the field definitions of the previous one.
    void SetSubView(const QString &title, const QString &keyList);
    // The arguments of a group-2 action: the view's title, then the ids, each part followed by
    // ';' ("Položky faktury;12;"). Empty parts are left out.
    void SetHint(const QString &hint);

    // --- components ---
    QTabWidget *pgcMain;
    QWidget *tbsSeznam, *tbsDetail;
    QToolButton *ToolButton1, *ToolButton2, *ToolButton3;
    QTableView *dbgChild;
    QScrollArea *scbSubDetail;
    kv::GradientButton *btnXI;
    QAction *actInsert, *actEdit, *actDelete, *actSave, *actEscape;

    db::Transaction *TR_SubDetail;
    db::Query *Q_ListView, *Q_ListData, *Q_DetailView, *Q_DetailData, *Q_Pom;

    // The look-up window of COMBO and NECMB fields (the global one unless set).
    T_frmLookUp *LookUp = nullptr;

    // --- state ---
    QString SubViewTitle;
    QString SubKeyList;
    QStringList SubKeyValues;
    QString SubMode; // "edit" or "insert"
    bool SubModified = false;
    bool SubValidationOk = true;

    // --- the flow ---
    void FormActivate();
    void OpenSubList();
    void BuildSubDetail();
    void RemoveSubDetailComponents();
    void ReopenSubDetail();
    bool ValidateSubDetail();
    void actInsertExecute();
    void actEditExecute();
    void actDeleteExecute();
    void actEscapeExecute();
    // True when the record was stored.
    bool actSaveExecute();

    // --- the field primitives ---
    std::optional<QString> SubGetCompValue(int gid) const;
    void SubSetCompValue(const QString &title, const QString &value);
    QString SubEvalFieldExpr(const QString &text) const;
    void SubFieldChange(QWidget *control);
    // False when the field refused the value (a message was shown and it has the focus again).
    bool SubFieldExitCheck(QWidget *control);
    void SubLookupField(QWidget *control);
    bool SubComboKeyPress(QWidget *control, QKeyEvent *event);
    void SubComboExit(QWidget *control);
    bool SubIsUniqueValue(int gid, const QString &value);
    QString SubFieldAttribute(int gid, const QString &columnName) const;
    meta::ControlKind SubFieldKindByTitle(const QString &title) const;

    // One generated field of the page.
    struct SubField {
        meta::DnColumn def;
        meta::ControlKind kind = meta::ControlKind::None;
        QLabel *label = nullptr;
        QWidget *control = nullptr; // nullptr: the kind shows its label alone
        int Tag = 0;
        bool hidden = false;
        bool readOnly = false;
    };
    const std::vector<SubField> &Fields() const { return m_fields; }
    // The gid in a generated control's name: from its 14th character; -1 when there is none.
    static int GidOfName(const QString &objectName);

    // --- fieldrules::FieldPage ---
    QList<fieldrules::PageField> PageFields() const override;
    std::optional<QString> ControlValue(int gid, bool forSaving) const override;
    int GidOfLabel(const QString &title) const override;
    void WriteValue(int gid, const QString &value) override;

    // --- savesql::SavePage ---
    std::optional<QString> Value(int gid) const override;
    QString Evaluate(const QString &expression) override;
    void SetValue(const QString &title, const QString &value) override;
    QString MemoContent(int gid) const override;
    QString PlainText(int gid) const override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    db::Database *database() const;
    void ensureQueries();
    void openDefinitions(db::Query &query, int colTyp);
    QWidget *createControl(SubField &field, const QString &value, const QString &preset, bool edit);
    void wire(SubField &field);
    SubField *fieldOf(const QObject *controlOrLabel);
    SubField *fieldByGid(int gid);
    const SubField *fieldByGid(int gid) const;
    QString listFieldText(const QString &name);
    int currentListRow() const;
    void runFirstAssignment(SubField &field);
    // Commits the window's transaction, first the data module's as well when asked; a refused
    // commit is rolled back and its message given (empty: committed).
    QString commitWork(bool dataModuleToo);
    // Shows a refused commit's message (nothing for an empty one).
    void showRefusedCommit(const QString &message);
    void formClose();

    db::Database *m_database;
    TListModel *m_listModel;
    std::vector<SubField> m_fields;
    QList<meta::DnColumn> m_listDefinitions;
    QString m_definitionsTitle; // the view whose field definitions Q_DetailView holds
    int m_building = 0;
    QSet<int> m_running; // fields whose change rule runs (a cycle stops)
    bool m_activated = false;
};
