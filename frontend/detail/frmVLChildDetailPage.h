#pragma once
// The detail page of a view window: the contents of its page tbsDetail ("Položky"). It shows one
// record of the current view, built anew every time a record is opened, from the view's dn_views
// row and its dn_columns (col_typ >= 1), dn_objects and dn_grids rows: pages, labels, one control
// per field, decorations, read-only grids and lock buttons.
//
// The view window owns one TDetailPage and hands it, when a record is opened, the view's row and
// the tab's key and preset values (DetailSource), and a few hooks for what belongs to the window
// (showing this page, loading the detail actions, the side panel). The record query, the field
// definitions and the grid statements run on the window's detail transaction TR_Detail; pick
// lists, histories, reports, decorations and grid definitions on the window's Q_Pom (TR_Child).
//
// Generated controls and how to find them (the field behaviour and the save work through this):
// - names: "GenDetailComp" + the kind's five-letter code + col_gid (the control),
//   "GenDetailLabel" + col_gid, "GenDetailTbs" + n (pages from 2), "GenDetailObj" + obj_nam,
//   "GenDetailGrid" + gri_gid, "GenDetailBtn" + n (lock buttons). All are freed by the prefix
//   "GenDetail" (RemoveDetailComponents).
// - the gid map: Entry(gid) gives a field's DetailControl (its dn_columns row, kind, control,
//   label, lock button, Tag, the rights it was built with); EntryOf(widget) finds it from a
//   control or label; Entries() lists them in field order (col_typ, col_ord).
// - kinds and their controls: EDIT, TIMESTAMP kv::MaskedEdit; PWD kv::MaskedEdit with '*';
//   TIME kv::TimeEdit; DATE kv::DateEdit; COLOR kv::ColorPanel; CALC kv::CalcEdit; COMBO, NECMB
//   kv::ComboEdit; DROP QComboBox (not editable); HISTORY QComboBox (editable); IMAGE
//   kv::PictureBox; MEMO QTextEdit. A kind the page does not know has its label alone.
// - events: the controls report to the DetailEvents the window sets (Events), as the field's
//   definition asks (DetailControl::wiring): enter, plain or checking exit, change, look-up button,
//   combo keys, colour click, lock click, label click, memo keys.
#include "frontend/core/uMetadata.h"

#include "platform/db/Database.h"

#include <QColor>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

class QAction;
class QComboBox;
class QKeyEvent;
class QLabel;
class QMenu;
class QTabWidget;
class QTextEdit;
class QToolBar;
class QToolButton;

namespace kv {
class LockButton;
}

// The field behaviour: the handlers the page's controls call. Every default does nothing;
// a key handler returns true when it consumed the key.
class DetailEvents {
public:
    virtual ~DetailEvents() = default;
    virtual void FieldEnter(QWidget *control) { (void)control; }
    virtual void FieldExit(QWidget *control) { (void)control; }
    virtual void FieldExitCheck(QWidget *control) { (void)control; }
    virtual void FieldChange(QWidget *control) { (void)control; }
    virtual bool ComboKeyPress(QWidget *control, QKeyEvent *event) { (void)control, (void)event; return false; }
    virtual void ComboExit(QWidget *control) { (void)control; }
    virtual void LookupField(QWidget *control) { (void)control; }
    virtual void ColourPanelClick(QWidget *control) { (void)control; }
    virtual void LockButtonClick(kv::LockButton *button) { (void)button; }
    virtual void LabelClick(QLabel *label) { (void)label; }
    virtual bool MemoKeyDown(QWidget *control, QKeyEvent *event) { (void)control, (void)event; return false; }
    // A memo's phrase of the letter, chosen from its menu: as Ctrl+Alt+letter in the field.
    virtual void MemoPhrase(QWidget *control, QChar letter) { (void)control, (void)letter; }
};

// Which handlers a field's control has.
struct DetailWiring {
    enum class Exit { None, Plain, Check, Combo };
    bool enter = false;
    Exit exit = Exit::None;
    bool change = false;
    bool lookup = false;   // COMBO, NECMB: button click and key presses
    bool colour = false;   // COLOR: click
    bool memoKeys = false; // MEMO: key down
};

// One field of the page: the gid map's entry.
struct DetailControl {
    int gid = 0;
    meta::DnColumn field;                 // its dn_columns row
    meta::ControlKind kind = meta::ControlKind::None;
    QString code;                         // the five-letter code in the control's name
    QWidget *control = nullptr;           // nullptr: the kind shows its label alone, or no page
    QLabel *label = nullptr;
    kv::LockButton *lockButton = nullptr; // the field's lock button, when it has one
    int Tag = 0;                          // as the field behaviour reads and writes it
    bool hidden = false;                  // by the role string of the mode
    bool readOnly = false;
    bool lockable = false;                // col_lck = 1
    DetailWiring wiring;
};

// What the window tells the page when a record is opened.
struct DetailSource {
    meta::DnView view;          // the current tab's view
    QString KeyColumn;          // the tab's key column and the value it must equal
    QString KeyValue;
    QStringList ParamPairs;     // "column=value" presets of the window's start parameter
    QColor ColorDark = QColor(0xD4, 0xD0, 0xC8);  // the colour scheme's dark and light colours
    QColor ColorLight = QColor(0xFF, 0xFF, 0xE1);
};

class TDetailPage : public QWidget {
    Q_OBJECT
public:
    // trDetail: the window's TR_Detail; qPom: the window's scratch query on TR_Child.
    TDetailPage(db::Database *database, db::Transaction *trDetail, db::Query *qPom, QWidget *parent = nullptr);
    ~TDetailPage() override;

    // --- fixed components ---
    QToolBar *ToolBar2;
    QAction *actSave;     // "Uložit", Ctrl+S
    QAction *actSaveCopy; // "Uložit a vytvořit kopii", Ctrl+N
    QAction *actExit;     // "Zavřít doklad", Esc
    QAction *actFormEdit; // developer mode only
    QAction *cbxPrintAction, *btnPrintAction; // show and hide the two in the tool bar
    QToolButton *tlbSave, *tlbSaveCopy, *tlbCancel;
    QComboBox *cbxPrint;
    QToolButton *btnPrint;
    QTabWidget *pgcDetail;
    QWidget *tbsDetail1;
    // The note at the tool bar's right end that the record was saved ("Uloženo v 10:42:07");
    // empty while the page has not been saved since it opened.
    QLabel *lblSaved;
    void ShowSavedNote();

    // The pop-up menu of a memo field: the editing items and "Fráze ..." (actPhrase), which asks
    // for the phrase's letter and does what Ctrl+Alt+letter does (some desktops take those keys).
    // The caller owns the menu.
    QMenu *MemoMenu(QTextEdit *memo);

    // --- queries on TR_Detail ---
    db::Query *Q_DetailData; // the record (vie_sqd)
    db::Query *Q_DetailView; // the field definitions
    db::Query *Q_DetailPom;  // the save's statements
    db::Query *Q_Grids;      // the grids' statements
    db::Query *Q_Pom;        // the window's scratch query (TR_Child)

    // --- state ---
    QString DetailMode;       // "edit" or "insert"
    QString DetailViewGid;
    QString DetailKeys;       // "12;" or "12;7;"
    QString DetailConditions; // vie_cnd
    QStringList LockList;
    QStringList CarryList;
    bool DetailModified = false;
    bool ReportPrepared = false;
    bool CopyOpened = false;

    // --- the window's side ---
    DetailEvents *Events = nullptr;         // the field behaviour; nullptr: none
    std::function<void()> ShowDetailPage;    // pgcVL shows this page
    std::function<void()> LoadDetailActions; // LoadActions with "1"
    std::function<bool()> SidePanelVisible;
    // Called when a record has been (re)built on the page, with its values shown.
    std::function<void()> DetailBuilt;
    QWidget *HostWindow = nullptr;           // resized and captioned; window() when not set

    // While one lives the page is being built or taken down: focus moving between or out of its
    // fields then is no user leaving a field, and runs no exit check, look-up or rule.
    class Rebuilding {
    public:
        explicit Rebuilding(TDetailPage &page) : m_page(page) { ++m_page.m_rebuilding; }
        ~Rebuilding() { --m_page.m_rebuilding; }
        Rebuilding(const Rebuilding &) = delete;
        Rebuilding &operator=(const Rebuilding &) = delete;

    private:
        TDetailPage &m_page;
    };
    // True while a Rebuilding lives or the page, or a window it sits in, is being hidden or closed.
    bool BeingRebuilt() const;

    // Shows the page for the record of DetailMode / DetailKeys of the source's view and builds it.
    void OpenDetail(const DetailSource &source);
    // Opens the record and generates labels, controls, decorations, grids and lock buttons.
    void BuildDetail();
    void BuildDetailGrids();
    // Frees every generated component and forgets the gid map.
    void RemoveDetailComponents();
    // Opens the record and the field definitions again after a commit closed them.
    void ReopenDetail();
    void AddLockButton(const QString &controlName);

    // --- the gid map ---
    DetailControl *Entry(int gid);
    DetailControl *EntryOf(const QObject *controlOrLabel);
    const std::vector<DetailControl> &Entries() const { return m_entries; }
    // The control of a field (nullptr when it has none).
    QWidget *Control(int gid);
    QLabel *Label(int gid);
    // The gid in a generated name: from the 19th character of a control's name, from the 15th of
    // a label's; -1 when the name is neither.
    static int GidOfName(const QString &objectName);
    // The page of 0-based index (nullptr when there is none).
    QWidget *Page(int index) const;
    const DetailSource &Source() const { return m_source; }
    QString FirstFocusedName() const { return m_firstFocusedName; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Build;
    DetailEvents &events();
    QWidget *host() { return HostWindow ? HostWindow : window(); }
    void preparePages();
    void loadReports();
    bool openRecord();
    void loadFieldDefinitions();
    void buildField(DetailControl &entry, Build &build);
    QWidget *createControl(DetailControl &entry, QWidget *page, Build &build);
    void wire(DetailControl &entry);
    void buildDecorations();
    void focusFirstField(int firstGid);
    QString recordText(const QString &fieldName) const;
    void stylePage(QWidget *page) const;

    DetailSource m_source;
    std::vector<DetailControl> m_entries;
    QHash<int, int> m_byGid;
    QHash<const QObject *, int> m_byWidget;
    QString m_firstFocusedName;
    int m_lockCounter = 0;
    int m_rebuilding = 0;
};
