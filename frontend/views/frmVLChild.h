#pragma once
// The front-end's view window: an MDI child that shows a start (a dn_start row, each of its
// shown dn_design rows a tab) or one single view (a dn_views row), as a list page and a detail
// page. Nothing in it belongs to one table: its queries, columns, rights, actions and tabs come
// from the metadata.
//
// Creation contract: windows are not created at start. The main window's start buttons and menu
// items (owner: the main window) and the actions of another view window (owner: that window,
// which frees it with itself) create one with Create(), set the fields they are told to
// (CurrentTab, TabRecNo, TabListSql, PresetTab, the position) and call LoadView.
//
// The window is split by concern: frmVLChild.cpp (creation, state, LoadView, tabs, size and
// closing), frmVLChildForm.cpp (the fixed controls of frmVLChild.ui and the actions), frmVLChildList.cpp (the list:
// OpenList, conditions, grid columns, sums, rights, refresh), frmVLChildActions.cpp (the side
// panel), frmVLChildDetail.cpp (the detail page), frmVLChildPrint.cpp (printing the list, the notes
// panel, the phrase library). The text rules of the list SQL are uListSql,
// the plain decisions of the window uViewWindow.
//
// Transactions: TR_List (the list, read-only: a list statement never writes), TR_Child (the
// metadata and the list side's own writes) and TR_Detail (the detail page) are the window's own,
// on the data module's one attachment. Like every transaction of the layer they
// run read committed and NOWAIT: a row another transaction holds is refused at once, so the one
// thread never waits on a lock, its own or another user's.
#include "frontend/core/uMetadata.h"
#include "frontend/lists/uListSql.h"
#include "platform/report/PrintTemplate.h"

#include <QHash>
#include <QMdiSubWindow>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <functional>
#include <optional>
#include <utility>

class QAction;
class QFont;
class QPoint;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMdiArea;
class QMenu;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QStatusBar;
class QTabWidget;
class QTextEdit;
class QToolBar;
class TDetailFields;
class TDetailSave;
class TDetailPage;
class TListModel;
class TCalcul;
class TPrintGrid;

namespace db {
class Transaction;
class Query;
class StoredProc;
class Field;
} // namespace db
namespace kv {
class ListGrid;
class TabStrip;
}
namespace Ui {
class T_frmVLChild;
}

class T_frmVLChild : public QMdiSubWindow {
    Q_OBJECT
public:
    static constexpr int MaxTabs = 20;

    // A new window in the MDI area, owned by `owner`: the main window, or the view window whose
    // action opened it (it is freed with that window). Freed when it closes on its list page.
    static T_frmVLChild *Create(QMdiArea *area, QObject *owner);
    // The window of a start button or menu item: owned by the main window, placed at topLeft,
    // `width` wide, in the main window's font, on its first tab with PresetTab (the quick-create
    // tab, 0 none), loaded with LoadView(staGid, 0, false, 0, "") and shown.
    static T_frmVLChild *OpenStart(QMdiArea *area, QObject *owner, int staGid, int presetTab, const QPoint &topLeft,
                                   int width, const QFont &font);
    explicit T_frmVLChild(QObject *owner = nullptr);
    ~T_frmVLChild() override;

    // --- state (strings empty and numbers 0 at creation) ---
    int LoadedGid = 0;      // sta_gid, or vie_gid of a single view
    QString DesignGid;      // des_gid of the current tab
    QString ListSql;        // the list SELECT as built so far (macros not yet replaced)
    QString OrderPart;      // the ORDER BY part of ListSql
    QString TabFilter;      // the filter given to AddWhere when a tab is loaded
    QString SearchColumn;   // caption of the column the quick filter searches
    QString KeyColumn, KeyValue;       // the current tab's key column and the value it must equal
    QString MasterColumn, MasterValue; // the master tab's key column and its value
    QStringList ExtraKeyColumns;       // further key columns of the master tab
    QString ExtraKeyValues;            // "<column>=<value>;" pairs of the extra key columns
    QStringList ParamPairs;            // presets of new records: pairs 2.. of LoadView's parameter
    QString StartTitle, MasterCaption, ListCaption;
    int CurrentTab = 0;
    std::array<int, MaxTabs> TabRecNo{};         // per tab: record to return to (0 none)
    std::array<QString, MaxTabs> TabListSql;     // per tab: list SQL kept when the tab was left
    std::array<QString, MaxTabs> TabFilterText;  // per tab: the text AddWhere inserted
    std::array<QString, MaxTabs> TabUserFilter;  // per tab: the user's condition alone (templates)
    int PresetTab = 0;    // quick-create tab (1-based) set by the main window; 0 none
    int OpenRecordId = 0; // LoadView's record argument
    QStringList ActionKeys; // "<exe_ord>;<exe_gid>" of the shown actions
    // CarryList and LockList are the detail page's (DetailPage()->CarryList, ->LockList).
    int Tag = 0;            // sta_gid of a single-instance start (also the Qt property "Tag")

    // The loaded view (the current tab's) and its list columns, as the metadata readers give them.
    meta::DnView View;
    meta::DnDesign Design; // the current tab's design; empty for a single view
    QList<meta::DnColumn> ListColumns;
    bool ViewLoaded() const { return m_viewLoaded; }

    // --- components ---
    QStatusBar *stbChild;
    QWidget *pnlChild; // side panel
    QScrollArea *scrChild;
    std::array<QGroupBox *, 6> grp{};
    std::array<QListWidget *, 6> lvw{};
    QWidget *pnlHelp;
    QTextEdit *memHelp;
    QPushButton *btnHelpClose;
    QPushButton *scpChildHelp1;
    QPushButton *XiButton1;
    QTabWidget *pgcVL;
    QWidget *tbsList;
    QWidget *tbsDetail;
    kv::TabStrip *tbcChild;
    QToolBar *ToolBar1;
    QWidget *pnlSearch;
    QLineEdit *edtFilter;
    QLineEdit *cbxColumns;
    QWidget *pnlLimit;
    QLabel *lblRadky;
    QSpinBox *edtLimit;
    kv::ListGrid *dbgChild; // rows of one height, nothing kept per row
    TListModel *DSChild; // the grid's model over Q_Data
    QMenu *pmuMenu;
    QAction *mnuCount;
    QListWidget *lbxColumns;

    db::Transaction *TR_List; // Q_Data's, read-only; committed with TR_Child at every refresh
    db::Transaction *TR_Child;
    db::Transaction *TR_Detail;
    db::Query *Q_Data;
    db::Query *Q_View;
    db::Query *Q_Columns;
    db::Query *Q_Pom;
    db::Query *Q_Pom1;
    db::Query *Q_Warning; // the warning a delete asks with, prepared once for the window
    db::StoredProc *SP;
    TCalcul *Calcul; // the detail page's formula evaluator

    QAction *DataSetFirst1, *DataSetPrior1, *DataSetNext1, *DataSetLast1;
    QAction *actClose, *actDetail, *actRefresh, *actNew, *actDelete, *actSaveColumns, *actPrint, *actFind,
        *actSort, *actFilter, *actChange;
    std::array<QAction *, 30> Action{}; // Action1..Action29 at their numbers; [0] unused

    // --- the list side ---
    // Loads a start (single false: gid is sta_gid) or one view (single true: gid is vie_gid).
    // tab: the 0-based tab to show (PresetTab wins when set). recordId > 0 opens that record's
    // detail page once the list is loaded. param: "" or "<column>=<value>" restricting the list,
    // optionally followed by ";<column>=<value>" presets of new records.
    void LoadView(int gid, int tab, bool single, int recordId, const QString &param);
    // Builds the final SQL of the current list and opens it, then the columns, side panel and
    // rights. False when the list could not be shown; a list the server refused, or one whose
    // statement is no query (never run), leaves no record to open or delete (actDetail and
    // actDelete disabled) and says why.
    bool OpenList();
    // Replaces the current tab's filter in ListSql (the unit restriction is kept). A condition
    // whose brackets, literals or comments do not balance is refused: RefusedSelectionText is
    // shown, ListSql and the tab's filter stay as they were, and the result is false.
    bool AddWhere(const QString &condition);
    // Appends KeyColumn + "=" + value to ListSql; false (ListSql unchanged) when the value is no
    // number and no literal: the caller shows RefusedSelectionText and loads no list.
    bool AddKeyCondition(const QString &value);
    void ApplyRights();
    void ReopenList();
    // Commits the work left on TR_Child and ends it (the list, on TR_List, stays open; a retained
    // transaction would only be committed again by the refresh or CommitListWork every caller
    // runs next). On failure the work is rolled back and the database's message is given; empty
    // when committed.
    QString CommitChildWork();
    void actRefreshExecute();
    // The work of the data module's TR_Pom and of TR_Child committed as a refresh commits it (a
    // commit that fails is rolled back), the list left open as it stands.
    void CommitListWork();
    // The rows of records saved as new, each given by its key in the detail page's "12;7;" form
    // (the view's vie_par fields), read by that key with the list's SQL and put into the list at
    // its current row one after another, each becoming current (the last saved stands first). A record
    // the list's conditions leave out is not shown. The other rows are not read. False when a
    // row cannot be read so (no key, the key there more than once, an error): the caller
    // reloads the list.
    bool InsertSavedRows(const QStringList &keys);
    // The current row taken out of the list without reading it again; the row after it (or the
    // last) becomes current.
    void RemoveCurrentRow();
    // The list's current row read again by its key (the view's vie_par fields, which must equal
    // `keys` in the detail page's "12;7;" form) and shown in place; the other rows are not read.
    // False when the row cannot be read so (no such key on the current row, the row no longer in
    // the list or there more than once, an error): the caller reloads the list.
    bool RereadCurrentRow(const QString &keys);
    // The value of a field of the current list record as text; "-1" when the list is empty or
    // has no such field.
    QString ListFieldValue(const QString &fieldName) const;
    // The current record of the list, 1-based; 0 when the list is empty.
    int CurrentRecNo() const;
    // Makes a record of the list current (fetching up to it); the grid follows.
    void GoToRecord(int recNo);
    // The sum and the average of a list column over all rows, and their messages.
    double ColumnSum(int column, int *rows = nullptr);
    // The sum or average of a column as its message shows it: a money column exactly, as the
    // grid shows money ("16 032,50"); any other number in ten significant digits.
    QString ColumnTotalText(int column, bool average);
    void ShowColumnSum(int column);
    void ShowColumnAverage(int column);
    void RemovePopupItems();
    void mnuCountClick();

    // --- tabs, quick filter, sorting and the search dialogs (frmVLChildTabs.cpp) ---
    void tbcChildChanging();       // before the tab strip leaves the current tab
    void tbcChildChange(int tab);  // a tab chosen with the mouse (0-based)
    void tbcChildMouseDown();      // Ctrl + right button: the view's gid and title
    void Action11Execute(int n);   // Alt+n: tab n; on the detail page the record's page n
    void SwitchTab(int leftTab);   // loads CurrentTab after leftTab
    void Action20Execute(int n);   // Ctrl+n: column n searched
    void Action29Execute();        // Ctrl+0: the search edit emptied
    void edtFilterKeyDown();       // Enter in the search edit: the quick filter
    void cbxColumnsButtonClick();  // the column chooser (also Ctrl+W)
    void lbxColumnsTake();         // Enter or a click in the chooser
    void lbxColumnsExit();         // Esc or leaving the chooser
    void dbgChildTitleClick(int column);
    void SetOrderBy(const QString &text);
    // The list column of a shown caption; nullptr when none.
    const meta::DnColumn *FindSearchColumn(const QString &caption) const;
    void actSaveColumnsExecute();
    void actFindExecute();
    void actSortExecute();
    void actFilterExecute();

    // --- the side panel (actions, frmVLChildActions.cpp) ---
    void LoadActions(const QString &kind);
    bool SidePanelShown() const;
    // Action1..Action10 (key 1..10) and the notes button (key 1): F1 opens or closes the notes,
    // F2..F10 run the action the F-key map gives for them; a key without one does nothing.
    void ItemOnClick(int key);
    // A double click on an item of one of the six lists: the action of its F-key.
    void lvw0DblClick(QListWidget *list);
    // Runs the action of that exe_gid on the page shown. A database error ends the action with
    // its message; the cursor and the focus come back whatever happened.
    void RunAction(int exeGid);
    // What the actions of the detail page need of it, set when the page is created
    // (connectDetailActions); while Fields is not set the actions run as on the list. A field is
    // a column of the detail record: its value is its control's when the page shows it, else
    // the record's text.
    struct DetailActionAccess {
        std::function<QList<QPair<QString, QString>>()> Fields;           // name and value of each field
        std::function<QString(const QString &expression)> EvalFieldExpr; // evaluated as for saving
        std::function<void(const QString &title, const QString &value)> SetCompValue;
        std::function<bool()> DetailModified;
        std::function<bool()> ValidateDetail; // true when ValidationOk
        // Saves a record the page shows as stored (edit mode); false when it is new or the save
        // was refused (its message shown).
        std::function<bool()> SaveStoredRecord;
    };
    DetailActionAccess DetailActions;

    // --- the detail page ---
    // The contents of tbsDetail (created on first use): the generated fields and their gid map.
    TDetailPage *DetailPage();
    // The behaviour of the page's fields, with the primitives GetCompValue, SetCompValue and
    // EvalFieldExpr (created with the page).
    TDetailFields *DetailFields();
    // Saving, copying and closing the page's record (created with the page).
    TDetailSave *DetailSave();
    // pgcVL switched by its tabs: to the list closes the detail page (or comes back when the
    // closing is refused), to the detail page opens the current record when allowed.
    void pgcVLChange(int index);
    void actDetailExecute();
    void actNewExecute();
    void actDeleteExecute();
    void CloseDetail();
    bool DetailShown() const;

    // --- printing the list, the notes panel, the phrase library (frmVLChildPrint.cpp) ---
    TPrintGrid *PrintGrid1 = nullptr; // bound to dbgChild
    // Ctrl+P: the list with the tab's caption and the date, after the printer dialog; nothing
    // when the list has no rows.
    void actPrintExecute();
    // Saves the notes memo as the view's vie_doc, commits the list transaction, refreshes the
    // list (the rows it showed, on the same record) and closes the panel; on a refused save the
    // panel stays open with the message.
    void btnHelpCloseClick();
    // Reads the view's note as stored now into the notes memo; false (with the message shown)
    // when it cannot be read.
    bool LoadNote();
    // The clipboard (rich text, HTML or plain text) stored as the user's phrase for the letter.
    void SavePhrase(QChar letter, const QString &userGid);
    // The user's phrase for the letter put on the clipboard (rich text, HTML and plain text);
    // false when there is nothing to paste: a letter without a phrase (or with one that holds no
    // text) leaves the clipboard without text, a database error is shown.
    bool PastePhrase(QChar letter, const QString &userGid);
    // --- the per-view reports (frmVLChildReport.cpp) ---
    // The report chosen in the detail page's cbxPrint for the record on the page: a modified record
    // is saved first; the report's statement runs on Q_Report with its parameters computed by the
    // field expressions of rep_par over the stored record (a new record's from its page before
    // the save closes it, with the key it got), and its rows land in ReportData for the template ReportName
    // ("Sestavy/" + rep_ses). False when nothing is to be printed (no title, a refused save, a
    // title no longer there, an error, which is shown).
    bool PrepareReport();
    // The print button: PrepareReport, then print, preview or edit the template as the button's
    // state (its menu) says.
    void btnPrintClick();
    db::Query *Q_Report = nullptr; // on the data module's connection, TR_Pom; made on first use
    report::DataSource ReportData;
    QString ReportName;
    report::Mode ReportMode = report::Mode::Preview;

    // --- the window ---
    void mnuExitClick();
    void FormResize();
    void scrChildResize();
    // The frame whose size the window's size rules set.
    void ApplyListSize();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class TDetailSave;
    void FormCreate();
    void buildComponents(); // frmVLChildForm.cpp
    void buildActions();    // frmVLChildForm.cpp
    void buildListTools();  // frmVLChildTabs.cpp
    void buildPrintAndNotes(); // frmVLChildPrint.cpp
    void setListVisible(bool on);
    // The list SQL to open (macros not yet replaced): of a list of one unit, the unit's rows
    // alone while none of its rows has an empty unit (the forms of listsql::UnitRestrictionForms
    // for ListSql and the tab's filter), else ListSql as it stands.
    QString listSqlOfUnit(const listsql::UnitForms &forms);
    // A list SQL as it is sent: macros replaced, the row limit applied while its panel shows.
    QString sendable(const QString &listSql) const;
    QColor accentColour() const;
    void paintAccent(); // the side panel and the inactive tabs take the accent colour
    void openDetailPage(); // frmVLChildDetail.cpp
    void gridCurrentChanged();
    QString currentRowKey();
    // The list's rows whose vie_par fields hold the values (in vie_par order), read with the
    // list's SQL into `rows`; false when a key field is missing or the read fails.
    bool readRowsByKey(const QList<QVariant> &values, db::Query &rows);
    // Visits the column's field on every row of the list; the list returns to its first row.
    void walkColumn(int column, const std::function<void(const db::Field &)> &visit);
    // False for a start without rows, or with the database's message when the read failed.
    bool loadStartRows(int gid, QString *databaseMessage);
    void refuseList();
    // The view's note into the notes memo (its text as a whole, laid out anew).
    void showNote();
    // The groups of RunAction (frmVLChildActions.cpp).
    struct ActionRun;
    void wireActionKeys();
    void connectDetailActions();
    void connectPrintButton(TDetailPage *page); // frmVLChildReport.cpp
    std::optional<QString> detailFieldValue(const QString &name, bool forSaving);
    bool detailActions() const;
    void runOpenView(ActionRun &run);
    void runProcedure(ActionRun &run);
    void runForm(ActionRun &run);
    void runDependentView(ActionRun &run);
    void runStart(ActionRun &run);
    void runDocument(ActionRun &run);
    bool savedAndValid(const ActionRun &run);
    int viewGidByTitle(const QString &title);
    T_frmVLChild *openActionWindow();
    QList<QPair<QString, QString>> recordFields() const;

    struct StartRow {
        meta::DnStart start;
        meta::DnDesign design;
        meta::DnView view;
    };
    QList<StartRow> m_startRows; // the start's designs in des_ord order, read at the first loading
    QList<int> m_shown;          // positions in m_startRows of the shown tabs
    bool m_viewLoaded = false;
    bool m_single = false;
    bool m_limitShown = false;
    bool m_sidePanelShown = false;
    // The metadata of the views this window showed, read once: their list column rows (by
    // vie_gid) and their side-panel actions (by vie_gid and page kind).
    QHash<int, QList<meta::DnColumn>> m_columnRows;
    QHash<std::pair<int, int>, QList<meta::DnExtern>> m_actionRows;
    std::pair<int, int> m_listBuiltFor{};    // the view and field count the pop-up and chooser show
    std::pair<int, int> m_actionsShownFor{}; // the view and page kind the side panel shows
    QStringList m_listTitles;
    QList<int> m_listWidths; // the columns' widths that fit their titles, by column
    QString m_noteShown;     // the note memHelp was last given (its text reads back changed)
    QPointer<QObject> m_owner;
    QPointer<T_frmVLChild> m_actionWindow; // opened by the running action
    Ui::T_frmVLChild *ui;
};
