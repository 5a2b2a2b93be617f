/*
 * Builds and runs the generated detail page of a view: a toolbar with save, save-and-copy, close
 * and form-edit actions and a print picker, above a tab set whose pages hold one label and control
 * per dn_columns row, decorations from dn_objects and, when editing, read-only grids from
 * dn_grids. OpenDetail drives a build: it frees the previous controls, loads the view's reports,
 * sizes the window and lays out the pages, then BuildDetail opens the record through vie_sqd,
 * reads the field definitions into m_entries, and creates, places and wires each control.
 * m_entries is the one store of fields, and m_byGid and m_byWidget hold indexes into it, so
 * RemoveDetailComponents clears all three together. The focus, key, change, click and lock signals
 * wired here go to the DetailEvents object through events(), and field exits are not reported
 * while BeingRebuilt is true.
 */
#include "frmVLChildDetailPage.h"

#include "uDetailControls.h"
#include "uDetailRules.h"
#include "frontend/lists/uListModel.h"
#include "frontend/lists/uListSql.h"

#include "frontend/core/uDNCrypting.h"
#include "frontend/core/uDNGlobal.h"
#include "frontend/core/uDNGlot.h"
#include "frontend/core/uDNRoutines.h"

#include "platform/db/Win1250.h"
#include "platform/office/RtfReader.h"
#include "platform/ui/Bevel.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/ColorPanel.h"
#include "platform/ui/ComboEdit.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MdiWindows.h"
#include "platform/ui/LockButton.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Shape.h"
#include "platform/ui/TColor.h"
#include "platform/ui/TimeEdit.h"
#include "platform/ui/TypingLimit.h"

#include <QAction>
#include <QApplication>
#include <QCollator>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QTabWidget>
#include <QTextEdit>
#include <QTime>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/ui/StringGrid.h"

#include <algorithm>

using meta::ControlKind;

namespace {

// A generated control is named with this prefix, then its kind's ControlCode, then its gid.
// GidOfName reads the gid back from a fixed position, so the two must agree.
const QString CompPrefix = QStringLiteral("GenDetailComp");
// A label is named with this prefix followed by the gid alone: "GenDetailLabel42" is the label of
// gid 42.
const QString LabelPrefix = QStringLiteral("GenDetailLabel");
// The least room between a label on the left of its field and the field.
constexpr int LabelGap = 4;
// Extra tab pages are named with this prefix and their 1-based number (GenDetailTbs2,
// GenDetailTbs3, ...). RemoveDetailComponents skips these names while it frees widgets by
// GeneratedPrefix, and then removes the pages by their number.
const QString PagePrefix = QStringLiteral("GenDetailTbs");
// The start of every generated name: controls, labels, pages, decorations, grids and lock buttons.
// RemoveDetailComponents finds the widgets to free by this prefix.
const QString GeneratedPrefix = QStringLiteral("GenDetail");

// Each instance pushes one override cursor and pops one when it goes out of scope, also when an
// exception leaves the scope, so a failed database call never leaves the hourglass up.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

// A message shown while the hourglass is up: the user reads it with the normal cursor.
void messageOverWait(kv::MsgKind kind, const QString &text)
{
    // A cursor is popped only when one is overridden, and pushed back after the message, so the
    // override stack has its old depth afterwards.
    const bool waiting = QApplication::overrideCursor() != nullptr;
    if (waiting)
        QApplication::restoreOverrideCursor();
    if (kind == kv::MsgKind::Error)
        kv::ShowError(text);
    else
        kv::ShowInformation(text);
    if (waiting)
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

QString tr_(const QString &text)
{
    return dn::Translate(text);
}

// A whole number of a text, or the default when it holds none.
int intOr(const QString &text, int otherwise)
{
    // Blanks around the number are ignored: " 12 " gives 12, while "12a" or "" gives the default.
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : otherwise;
}

// The value of a record field bound to a parameter with its own type; NULL when its text is empty.
void bindField(db::Param &param, db::Field &field)
{
    // An empty text counts as NULL even in a non-null string field, so a place bound to a blank
    // field compares as unknown in SQL and matches no row.
    if (field.IsNull() || field.AsString().isEmpty()) {
        param.Clear();
        return;
    }
    // The parameter takes the field's own type. Kinds not listed, text included, are bound as
    // strings.
    switch (field.Kind()) {
    case db::FieldKind::Integer:
        param.SetInteger(field.AsInteger());
        break;
    case db::FieldKind::Number:
        param.SetDecimal(field.AsDecimal());
        break;
    case db::FieldKind::Float:
        param.SetFloat(field.AsFloat());
        break;
    case db::FieldKind::Date:
        param.SetDate(field.AsDate());
        break;
    case db::FieldKind::DateTime:
        param.SetDateTime(field.AsDateTime());
        break;
    default:
        param.SetString(field.AsString());
        break;
    }
}

// The text a field shows, as a carried value takes it.
QString shownValue(const DetailControl &entry)
{
    // Kinds outside this switch (password, drop-down, memo, picture and timestamp) give an empty
    // text. None of them carries in kindTraits, so buildField never puts such a text on the carry
    // list. A colour comes back as its number in text.
    QWidget *c = entry.control;
    switch (entry.kind) {
    case ControlKind::Edit:
        return static_cast<kv::MaskedEdit *>(c)->Value();
    case ControlKind::Time:
        return static_cast<kv::TimeEdit *>(c)->TimeText();
    case ControlKind::Date:
        return static_cast<kv::DateEdit *>(c)->DateText();
    case ControlKind::Calc:
        return static_cast<kv::CalcEdit *>(c)->ValueText();
    case ControlKind::Combo:
    case ControlKind::Necmb:
        return static_cast<kv::ComboEdit *>(c)->text();
    case ControlKind::History:
        return static_cast<QComboBox *>(c)->currentText();
    case ControlKind::Color:
        return QString::number(static_cast<kv::ColorPanel *>(c)->Value());
    default:
        return {};
    }
}

// What the kinds do beyond their own control.
struct KindTraits {
    ControlKind kind;
    bool carries;    // takes a carried value and gives its shown value to the carry list
    bool takesPreset; // a non-empty preset replaces its value (DROP takes it as its item index)
    bool firstFocus; // the first focused field takes the focus in it: masked, combo, date and
                     // calculator edits, drop-downs and memos (not a password edit, a colour
                     // panel or a picture)
};
// Per-kind behaviour as a table. A password edit takes a preset but is never carried. A drop-down
// takes neither here, because createControl handles its preset and its carried item index itself.
constexpr KindTraits kindTraits[] = {
    {ControlKind::Edit, true, true, true},       {ControlKind::Pwd, false, true, false},
    {ControlKind::Timestamp, false, false, true}, {ControlKind::Time, true, true, true},
    {ControlKind::Date, true, true, true},       {ControlKind::Color, true, false, false},
    {ControlKind::Calc, true, true, true},       {ControlKind::Combo, true, true, true},
    {ControlKind::Necmb, true, true, true},      {ControlKind::Drop, false, false, true},
    {ControlKind::History, true, true, true},    {ControlKind::Image, false, false, false},
    {ControlKind::Memo, false, false, true},
};

// A linear search over the thirteen entries. A kind not in the table (None) gets all three traits
// false.
KindTraits traitsOf(ControlKind kind)
{
    for (const KindTraits &t : kindTraits)
        if (t.kind == kind)
            return t;
    return {kind, false, false, false};
}

bool carriesValue(ControlKind kind)
{
    return traitsOf(kind).carries;
}

bool takesPreset(ControlKind kind)
{
    return traitsOf(kind).takesPreset;
}

bool takesFirstFocus(ControlKind kind)
{
    return traitsOf(kind).firstFocus;
}

} // namespace

// What one run of BuildDetail keeps between its fields.
struct TDetailPage::Build {
    // True when the page shows a stored record (DetailMode "edit") and false for a new one. This
    // chooses between col_upd and col_ins, between the record's value and a preset or carried
    // value, and whether grids, lock buttons and carry-list entries are made.
    bool edit = false;
    // The number of CarryList items an insert build has used. Each col_cop field takes the next
    // item in field order, whatever its kind.
    int carryTaken = 0;
    // The gid of the first field met that is visible, writable and not lockable, or -1 until there
    // is one. focusFirstField receives it.
    int firstGid = -1;
};

// Returns the memo's standard context menu with a phrase item added. The caller owns the menu, and
// createControl holds it in a unique_ptr for the exec. The phrase key is trimmed and upper-cased,
// so " b" becomes "B". An empty answer cancels quietly, and any answer other than one letter A–Z
// gives a warning.
QMenu *TDetailPage::MemoMenu(QTextEdit *memo)
{
    QMenu *menu = memo->createStandardContextMenu();
    menu->addSeparator();
    QAction *phrase = menu->addAction(Translate(QStringLiteral("Fráze ...")));
    phrase->setObjectName(QStringLiteral("actPhrase"));
    // The memo may be freed while the input box is open, for example by a rebuild. The guarded
    // pointer is then null, and the phrase is not sent.
    QPointer<QTextEdit> target(memo);
    connect(phrase, &QAction::triggered, this, [this, target] {
        const QString typed = kv::InputBox(Translate(QStringLiteral("Fráze")),
                                           Translate(QStringLiteral("Písmeno fráze (výběr se uloží, bez výběru se fráze vloží):")), QString())
                                  .trimmed()
                                  .toUpper();
        if (typed.size() != 1 || typed.at(0) < u'A' || typed.at(0) > u'Z') {
            if (!typed.isEmpty())
                kv::ShowWarning(Translate(QStringLiteral("Fráze má jako klíč jedno písmeno A až Z.")));
            return;
        }
        if (target)
            events().MemoPhrase(target, typed.at(0));
    });
    return menu;
}

DetailEvents &TDetailPage::events()
{
    // When no Events handler is set, every call goes to one shared, default-constructed
    // DetailEvents, so callers never test for null.
    static DetailEvents none;
    return Events ? *Events : none;
}

// Builds the fixed part of the page: the toolbar with its four actions, the print picker, the
// saved note and the tab set with its first page. The generated fields come later, from
// OpenDetail.
TDetailPage::TDetailPage(db::Database *database, db::Transaction *trDetail, db::Query *qPom, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("tbsDetailContents"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    ToolBar2 = new QToolBar(this);
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    ToolBar2->setIconSize(QSize(32, 32));
    ToolBar2->setMovable(false);
    layout->addWidget(ToolBar2);

    auto action = [this](const char *name, const QString &text, const QKeySequence &key) {
        auto *a = new QAction(text, this);
        a->setObjectName(QLatin1String(name));
        a->setShortcut(key);
        // The shortcuts fire only while the focus is inside this page, so Escape or Ctrl+S pressed
        // in another window's page does not reach these actions.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
        return a;
    };
    actSave = action("actSave", QStringLiteral("Uložit"), QKeySequence(Qt::CTRL | Qt::Key_S));
    actSaveCopy = action("actSaveCopy", QStringLiteral("Uložit a vytvořit kopii"), QKeySequence(Qt::CTRL | Qt::Key_N));
    actExit = action("actExit", QStringLiteral("Zavřít doklad"), QKeySequence(Qt::Key_Escape));
    actFormEdit = action("actFormEdit", QStringLiteral("Úprava formuláře"), QKeySequence());
    ToolBar2->addAction(actSave);
    ToolBar2->addAction(actSaveCopy);
    ToolBar2->addAction(actExit);
    ToolBar2->addAction(actFormEdit);
    // widgetForAction returns the tool buttons that addAction created, so they can be named here
    // and given tooltips in OpenDetail.
    tlbSave = qobject_cast<QToolButton *>(ToolBar2->widgetForAction(actSave));
    tlbSaveCopy = qobject_cast<QToolButton *>(ToolBar2->widgetForAction(actSaveCopy));
    tlbCancel = qobject_cast<QToolButton *>(ToolBar2->widgetForAction(actExit));
    tlbSave->setObjectName(QStringLiteral("tlbSave"));
    tlbSaveCopy->setObjectName(QStringLiteral("tlbSaveCopy"));
    tlbCancel->setObjectName(QStringLiteral("tlbCancel"));

    cbxPrint = new QComboBox(ToolBar2);
    cbxPrint->setObjectName(QStringLiteral("cbxPrint"));
    cbxPrint->setMinimumWidth(200);
    cbxPrintAction = ToolBar2->addWidget(cbxPrint);
    btnPrint = new QToolButton(ToolBar2);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    btnPrintAction = ToolBar2->addWidget(btnPrint);
    // The expanding spacer pushes lblSaved to the right end of the toolbar.
    auto *spacer = new QWidget(ToolBar2);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    ToolBar2->addWidget(spacer);
    lblSaved = new QLabel(ToolBar2);
    lblSaved->setObjectName(QStringLiteral("lblSaved"));
    lblSaved->setContentsMargins(0, 0, 8, 0);
    ToolBar2->addWidget(lblSaved);

    pgcDetail = new QTabWidget(this);
    pgcDetail->setObjectName(QStringLiteral("pgcDetail"));
    pgcDetail->setDocumentMode(true);
    tbsDetail1 = new QWidget;
    tbsDetail1->setObjectName(QStringLiteral("tbsDetail1"));
    pgcDetail->addTab(tbsDetail1, QStringLiteral("1. "));
    layout->addWidget(pgcDetail, 1);

    // The four detail queries run on trDetail. The scratch query Q_Pom is the caller's when one is
    // given; otherwise it is the page's own, created with no transaction.
    Q_DetailData = new db::Query(database, trDetail, this);
    Q_DetailView = new db::Query(database, trDetail, this);
    Q_DetailPom = new db::Query(database, trDetail, this);
    Q_Grids = new db::Query(database, trDetail, this);
    Q_Pom = qPom ? qPom : new db::Query(database, nullptr, this);
}

void TDetailPage::ShowSavedNote()
{
    // Ctrl+S keeps an edited record open: the time says that, and when, it went to the database.
    lblSaved->setText(tr_(QStringLiteral("Uloženo v")) + u' ' + QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
}

TDetailPage::~TDetailPage()
{
    // The Rebuilding guard spans the teardown, as it spans the rebuild in OpenDetail, so
    // BeingRebuilt reports a rebuild while the fields are freed.
    Rebuilding goingAway(*this);
    RemoveDetailComponents(); // the controls stop reporting before the page goes
}

bool TDetailPage::BeingRebuilt() const
{
    // Inside a Rebuilding guard the counter is above zero.
    if (m_rebuilding > 0)
        return true;
    // A window being closed or hidden is marked hidden before it takes the focus from its fields.
    for (const QWidget *w = this; w; w = w->parentWidget())
        if (w->isHidden())
            return true;
    return false;
}

// --- opening -----------------------------------------------------------------------------------------

void TDetailPage::OpenDetail(const DetailSource &source)
{
    // The source stays in m_source because loadReports, stylePage, preparePages, createControl and
    // the grids read it later.
    m_source = source;
    CopyOpened = false;
    // The print button's captions of its print, preview and template states.
    const QStringList captions = ActiveLanguage == QLatin1String("CZ")
                                     ? QStringList{QStringLiteral("Tisk"), QStringLiteral("Předtisk"), QStringLiteral("Úprava šablony")}
                                     : QStringList{QStringLiteral("Print"), QStringLiteral("Preview"), QStringLiteral("Edit template")};
    // The three captions are kept on the button as a property, and the preview caption is shown
    // first.
    btnPrint->setProperty("UserCaptions", captions);
    btnPrint->setText(captions.at(1));

    if (ShowDetailPage)
        ShowDetailPage();
    // A prepared report leaves the page shown but unbuilt. The controls of the previous build stay
    // where they are.
    if (ReportPrepared)
        return;

    WaitCursor wait;
    tlbSave->setToolTip(tr_(QStringLiteral("Uložit")));
    tlbSaveCopy->setToolTip(tr_(QStringLiteral("Uložit a vytvořit kopii")));
    tlbCancel->setToolTip(tr_(QStringLiteral("Zavřít bez uložení")));

    // The guard is taken before RemoveDetailComponents, so focus moves while the old fields are
    // freed run none of their exit rules.
    Rebuilding rebuilding(*this);
    pgcDetail->setCurrentIndex(0);
    RemoveDetailComponents();
    DetailModified = false;
    lblSaved->clear();
    actFormEdit->setVisible(DeveloperMode);

    // A report query that fails only leaves the print list empty; the build goes on.
    try {
        loadReports();
    } catch (const db::DbError &e) {
        messageOverWait(kv::MsgKind::Error, e.Message());
    }
    if (LoadDetailActions)
        LoadDetailActions();

    DetailConditions = source.view.vie_cnd;
    QWidget *win = host();
    win->setWindowTitle(QStringLiteral("Detail: ") + win->windowTitle());
    // A zero width or height in the view means the default. With the side panel shown the width is
    // at least the default: vie_wdt 400 becomes DefaultViewWidth when that is larger.
    int width = source.view.vie_wdt == 0 ? meta::DefaultViewWidth : source.view.vie_wdt;
    const int height = source.view.vie_hgt == 0 ? meta::DefaultViewHeight : source.view.vie_hgt;
    if (SidePanelVisible && SidePanelVisible())
        width = std::max(width, meta::DefaultViewWidth);
    kv::FitSubWindow(*win, QSize(width, height)); // a maximised window keeps its layout

    // The pages must exist before BuildDetail, which places each field on the page given by its
    // col_typ.
    preparePages();
    pgcDetail->setCurrentWidget(tbsDetail1);
    try {
        BuildDetail();
    } catch (const db::DbError &e) {
        // A pick list, history, decoration or definition the database refuses stops the build
        // where it stands; the user reads the database's message.
        pgcDetail->setVisible(true);
        messageOverWait(kv::MsgKind::Error, e.Message());
    }
    if (DetailBuilt)
        DetailBuilt();
    update();
}

void TDetailPage::loadReports()
{
    // Lists the titles of the view's F and D reports in title order. The picker and its button are
    // hidden when there are none. A database error goes up to OpenDetail.
    cbxPrint->clear();
    Q_Pom->Close();
    Q_Pom->SetSQL(QStringLiteral("select * from dn_reports where rep_typ in ('F', 'D') and rep_vie_tit = :tit order by rep_tit"));
    Q_Pom->Prepare();
    Q_Pom->ParamByName(QStringLiteral("tit")).SetString(m_source.view.vie_tit);
    Q_Pom->Open();
    for (; !Q_Pom->Eof(); Q_Pom->Next())
        cbxPrint->addItem(Q_Pom->FieldByName(QStringLiteral("rep_tit")).AsString());
    Q_Pom->Close();
    const bool any = cbxPrint->count() > 0;
    if (any)
        cbxPrint->setCurrentIndex(0);
    cbxPrintAction->setVisible(any);
    btnPrintAction->setVisible(any);
}

void TDetailPage::stylePage(QWidget *page) const
{
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    // A background picture is used only when BackgroundImage is positive and the bitmap has
    // loaded; otherwise the page takes the view's dark colour.
    if (BackgroundImage > 0 && !BackgroundBitmap.isNull())
        palette.setBrush(QPalette::Window, QBrush(BackgroundBitmap));
    else
        palette.setColor(QPalette::Window, m_source.ColorDark);
    page->setPalette(palette);
}

void TDetailPage::preparePages()
{
    // One tab per caption. The first tab is kept and renamed; all others are freed and made anew,
    // so a view with fewer pages loses the extra ones. Three captions give tab 1, GenDetailTbs2 as
    // "2. ..." and GenDetailTbs3 as "3. ...".
    const QStringList captions = detailrules::PageCaptions(m_source.view.vie_pag);
    pgcDetail->setTabText(0, QStringLiteral("1. ") + tr_(captions.value(0)));
    stylePage(tbsDetail1);
    while (pgcDetail->count() > 1) {
        QWidget *page = pgcDetail->widget(pgcDetail->count() - 1);
        pgcDetail->removeTab(pgcDetail->count() - 1);
        delete page;
    }
    for (int i = 1; i < captions.size(); ++i) {
        auto *page = new QWidget;
        page->setObjectName(PagePrefix + QString::number(i + 1));
        page->setContentsMargins(5, 5, 5, 5);
        stylePage(page);
        pgcDetail->addTab(page, QString::number(i + 1) + QStringLiteral(". ") + tr_(captions.at(i)));
    }
}

QWidget *TDetailPage::Page(int index) const
{
    // An index out of range gives nullptr. This is how fields, decorations and grids on pages the
    // view lacks get skipped.
    return index >= 0 && index < pgcDetail->count() ? pgcDetail->widget(index) : nullptr;
}

// --- building ------------------------------------------------------------------------------------------

bool TDetailPage::openRecord()
{
    Q_DetailData->Close();
    // The record's statement is vie_sqd with its list macros replaced for the login and user. It
    // runs without parameters when DetailKeys is empty.
    Q_DetailData->SetSQL(listsql::ReplaceListMacros(m_source.view.vie_sqd, LoginGid, UserGid));
    try {
        if (!DetailKeys.isEmpty()) {
            Q_DetailData->Prepare();
            // A statement without parameters cannot select the record by its key, so the build
            // stops with a message.
            if (Q_DetailData->ParamCount() == 0) {
                messageOverWait(kv::MsgKind::Information, QStringLiteral("V sqd chybi :par"));
                return false;
            }
            const QStringList keys = detailrules::SplitKeys(DetailKeys);
            for (int i = 0; i < Q_DetailData->ParamCount(); ++i) {
                db::Param &param = Q_DetailData->Params(i);
                bool isNumber = false;
                // The keys fill the parameters in order. For example, with keys "5" and "ABC" and
                // three parameters, the first is bound as integer 5, the second as the text "ABC",
                // and the third as NULL.
                const qint64 key = keys.value(i).trimmed().toLongLong(&isNumber);
                if (i >= keys.size() || keys.at(i).trimmed().isEmpty())
                    param.Clear();
                else if (isNumber)
                    param.SetInteger(key);
                else
                    param.SetString(keys.at(i)); // a key that is no number is compared as text
            }
        }
        Q_DetailData->Open();
    } catch (const db::DbError &) {
        messageOverWait(kv::MsgKind::Information, QStringLiteral("Chyba SQD: ") + m_source.view.vie_tit);
        return false;
    }
    return true;
}

void TDetailPage::loadFieldDefinitions()
{
    Q_DetailView->Close();
    // Reads every row with col_typ other than 0, ordered by page and then col_ord, so m_entries
    // and the build follow that order. A DetailViewGid that is not a whole number reads view 0.
    Q_DetailView->SetSQL(QStringLiteral("select * from dn_columns where col_vie_gid = :vie and col_typ<>0 order by col_typ, col_ord"));
    Q_DetailView->Prepare();
    Q_DetailView->ParamByName(QStringLiteral("vie")).SetInteger(intOr(DetailViewGid, 0));
    Q_DetailView->Open();
    const QList<meta::DnColumn> rows = meta::ReadRows(*Q_DetailView, meta::ReadColumn);
    // Rewinds the query after ReadRows has walked it to the end.
    Q_DetailView->First();
    m_entries.clear();
    m_entries.reserve(rows.size()); // entries are referred to by address while the page lives
    for (const meta::DnColumn &row : rows) {
        DetailControl entry;
        entry.gid = row.col_gid;
        entry.field = row;
        entry.kind = row.kind();
        entry.code = meta::ControlCode(entry.kind);
        // m_byGid stores the entry's index, not its address. It is cleared only in
        // RemoveDetailComponents, which OpenDetail runs before each build.
        m_byGid.insert(entry.gid, int(m_entries.size()));
        m_entries.push_back(entry);
    }
}

void TDetailPage::BuildDetail()
{
    // The order is: record, field definitions, grids (edit only), fields, decorations, show the
    // tabs, lock buttons, first focus. Lock buttons need the finished controls, and the focus
    // needs the shown page.
    ReopenDetail();
    if (!openRecord())
        return;
    loadFieldDefinitions();

    Build build;
    build.edit = DetailMode == QLatin1String("edit");
    // The tabs stay hidden while the controls are made. If the build throws, OpenDetail shows them
    // again.
    pgcDetail->setVisible(false);
    if (build.edit)
        BuildDetailGrids();
    // LockList and the first focused name start empty for each build, but CarryList does not: an
    // edit build appends to it and an insert build reads from it.
    LockList.clear();
    m_firstFocusedName.clear();

    for (DetailControl &entry : m_entries)
        buildField(entry, build);

    buildDecorations();

    pgcDetail->setCurrentIndex(0);
    pgcDetail->setVisible(true);
    // The lock buttons are attached only after every field exists, because each one finds its
    // control by name.
    for (const QString &name : LockList)
        AddLockButton(name);
    focusFirstField(build.firstGid);
}

QString TDetailPage::recordText(const QString &fieldName) const
{
    // Returns empty when the record is not open, is past its end, or has no such field.
    if (!Q_DetailData->Active() || Q_DetailData->Eof())
        return {};
    db::Field *field = Q_DetailData->FindField(fieldName);
    return field ? field->AsString() : QString();
}

void TDetailPage::buildField(DetailControl &entry, Build &build)
{
    const meta::DnColumn &f = entry.field;
    // col_typ 1 is the first tab, 2 the second, and so on. A col_typ beyond the tab count leaves
    // that field without a label or control.
    QWidget *page = Page(f.col_typ - 1);
    if (!page)
        return; // a field of a page the view does not have

    // The roles come from col_upd for a stored record and from col_ins for a new one. They decide
    // whether the field is hidden and whether it is read-only.
    const QString &roles = build.edit ? f.col_upd : f.col_ins;
    entry.lockable = f.col_lck == 1;
    entry.hidden = NoRoleAnyCase(roles);
    entry.readOnly = HasLowerRole(roles);

    // The label.
    auto *label = new QLabel(page);
    label->setObjectName(LabelPrefix + QString::number(entry.gid));
    label->setCursor(Qt::PointingHandCursor);
    label->setText(tr_(f.col_tit));
    QFont font = label->font();
    font.setUnderline(f.col_req == 1);
    font.setItalic(f.col_cop == 1);
    label->setFont(font);
    // The label's place and visibility come from col_lab, col_lft and col_top. For example, with
    // col_lft 120 and a label 90 wide at x 40, the label's right edge of 130 passes 116, so the
    // label moves to x 26.
    const detailrules::LabelPlace place = detailrules::LabelPlacement(f.col_lab, f.col_lft, f.col_top);
    label->move(place.pos);
    label->resize(label->sizeHint()); // the width of its caption, kept from now on
    // A caption wider than the room left of its field moves left (up to the page's edge), so
    // the field never covers its end.
    if (f.col_lab >= 1 && label->x() + label->width() > f.col_lft - LabelGap)
        label->move(std::max(0, f.col_lft - LabelGap - label->width()), label->y());
    label->setVisible(!entry.hidden && place.shown);
    label->installEventFilter(this);
    entry.label = label;
    // The label and the control both map to the entry's index, so eventFilter and EntryOf find the
    // field from either widget.
    m_byWidget.insert(label, m_byGid.value(entry.gid));

    if (build.firstGid < 0 && !entry.hidden && !entry.readOnly && !entry.lockable)
        build.firstGid = entry.gid;

    entry.control = createControl(entry, page, build);
    if (entry.control) {
        m_byWidget.insert(entry.control, m_byGid.value(entry.gid));
        wire(entry);
        // In an edit build, each carried field appends its shown value in field order, and a later
        // insert build hands the values out in that same order.
        if (build.edit && f.col_cop == 1 && carriesValue(entry.kind))
            CarryList << shownValue(entry);
    }
}

QWidget *TDetailPage::createControl(DetailControl &entry, QWidget *page, Build &build)
{
    const meta::DnColumn &f = entry.field;
    const QString &par = f.col_par;
    const ControlKind kind = entry.kind;
    // A field of kind None gets only its label.
    if (kind == ControlKind::None)
        return nullptr;

    // The value: the record's in edit mode; a new record's carried value or its kind's start.
    QString value;
    QString preset;
    if (build.edit) {
        // In edit mode the value is the record's field whose name is col_tit. An edit field for
        // the unit gid shows LoginGid instead.
        value = recordText(f.col_tit);
        if (kind == ControlKind::Edit && detailrules::IsUnitGidField(f.col_tit))
            value = LoginGid;
    } else {
        preset = detailrules::PresetValue(f.col_tit, f.col_key, f.col_val, m_source.ParamPairs, m_source.KeyColumn,
                                          m_source.KeyValue);
        if (f.col_cop == 1) {
            // Each col_cop field uses up one CarryList item, or an empty text when the list has
            // run out, and it marks the page modified.
            value = build.carryTaken < CarryList.size() ? CarryList.at(build.carryTaken) : QString();
            ++build.carryTaken;
            DetailModified = true;
            if (!carriesValue(kind) && kind != ControlKind::Drop)
                value.clear(); // the kind takes no carried value; the item is used up all the same
        } else if ((kind == ControlKind::Edit || kind == ControlKind::Pwd) && detailrules::IsUnitGidField(f.col_tit)) {
            value = LoginGid;
        }
        if (kind == ControlKind::Date && value.isEmpty() && detailrules::HasOption(par, QStringLiteral("TODAY")))
            value = kv::DateText(QDate::currentDate());
        if (kind == ControlKind::Timestamp)
            value = detailrules::TimestampText(QDateTime::currentDateTime(), UserDisplay);
        // For kinds that take a preset, a non-empty preset replaces the carried or starting value.
        // Other kinds ignore it here.
        if (!preset.isEmpty() && takesPreset(kind))
            value = preset;
    }

    // Of the kinds built here, only the history combo uses MAXLENGTH. NOBORDER applies to time,
    // date, colour and memo fields.
    const int maxLength = detailrules::OptionNumber(par, QStringLiteral("MAXLENGTH="));
    const bool noBorder = detailrules::HasOption(par, QStringLiteral("NOBORDER"));
    const QString name = CompPrefix + entry.code + QString::number(entry.gid);
    QWidget *control = nullptr;

    switch (kind) {
    case ControlKind::Edit:
    case ControlKind::Pwd:
    case ControlKind::Timestamp: {
        auto *edit = new kv::MaskedEdit(page);
        // Tag -1 marks an edit that received a mask. wire gives such an edit a checked exit even
        // without other rules.
        if (kind == ControlKind::Edit && detailcontrols::ApplyEditMask(*edit, f))
            entry.Tag = -1;
        if (kind == ControlKind::Pwd) {
            edit->SetPasswordChar(u'*');
            if (build.edit)
                value = Decrypt(value);
        }
        if (kind != ControlKind::Timestamp)
            detailcontrols::ApplyEditCase(*edit, par);
        edit->SetValue(value);
        control = edit;
        break;
    }
    case ControlKind::Time: {
        auto *edit = new kv::TimeEdit(page);
        edit->setFrame(!noBorder);
        edit->SetTimeText(value);
        control = edit;
        break;
    }
    case ControlKind::Date: {
        auto *edit = new kv::DateEdit(page);
        edit->SetCalendarTitle(QStringLiteral("Zvolte datum"));
        edit->SetCalendarButton(true);
        edit->setFrame(!noBorder);
        edit->SetDateText(value);
        // A date field's Tag is 1 when required and 0 otherwise; the colour panel below does the
        // same.
        entry.Tag = f.col_req == 1 ? 1 : 0;
        control = edit;
        break;
    }
    case ControlKind::Color: {
        auto *panel = new kv::ColorPanel(page);
        panel->SetBevels(kv::ColorPanel::Bevel::Raised, kv::ColorPanel::Bevel::Lowered);
        panel->setFrameShape(noBorder ? QFrame::NoFrame : QFrame::Box);
        panel->SetValue(intOr(value, 0));
        entry.Tag = f.col_req == 1 ? 1 : 0;
        control = panel;
        break;
    }
    case ControlKind::Calc: {
        auto *edit = new kv::CalcEdit(page);
        detailcontrols::ApplyCalcOptions(*edit, f);
        edit->SetValueText(value);
        // A calculator's Tag takes col_req as it stands, whatever its number.
        entry.Tag = f.col_req;
        control = edit;
        break;
    }
    case ControlKind::Combo:
    case ControlKind::Necmb: {
        auto *edit = new kv::ComboEdit(page);
        detailcontrols::ApplyComboOptions(*edit, kind, par);
        edit->setText(value);
        // Combo Tags run the other way: 0 when required and 1 when optional.
        entry.Tag = f.col_req == 1 ? 0 : 1;
        control = edit;
        break;
    }
    case ControlKind::Drop: {
        auto *combo = new QComboBox(page);
        detailcontrols::FillDropList(*combo, *Q_Pom, par, true);
        // The item: the preset's index; in edit mode the record's; a new record starts at the first
        // item (never at the index of the record opened before).
        int index = 0;
        if (!preset.isEmpty())
            index = intOr(preset, 0);
        else if (build.edit || (f.col_cop == 1 && !value.isEmpty()))
            index = intOr(value, 0);
        // An index outside the list selects no item. For example, preset "3" on a list of three
        // items (indexes 0–2) gives -1.
        combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
        control = combo;
        break;
    }
    case ControlKind::History: {
        auto *combo = new QComboBox(page);
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        Q_Pom->Close();
        // The history of this field's col_par is matched without regard to case, because both
        // sides are upper-cased.
        Q_Pom->SetSQL(QStringLiteral("select his_val from dn_history where Upper(his_par) = :par order by his_val"));
        Q_Pom->Prepare();
        Q_Pom->ParamByName(QStringLiteral("par")).SetString(par.toUpper());
        Q_Pom->Open();
        QStringList values;
        for (; !Q_Pom->Eof(); Q_Pom->Next())
            values << Q_Pom->Fields(0).AsString();
        Q_Pom->Close();
        QCollator collator(QLocale(QLocale::Czech, QLocale::CzechRepublic));
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        // The values are sorted by Czech rules, ignoring case. The sort is stable, so equal values
        // keep the database's order.
        std::stable_sort(values.begin(), values.end(), [&](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
        // A single-space item above the stored values gives the user a blank choice.
        combo->addItem(QStringLiteral(" "));
        combo->addItems(values);
        kv::LimitTyping(*combo->lineEdit(), maxLength);
        combo->setEditText(value);
        control = combo;
        break;
    }
    case ControlKind::Image: {
        auto *picture = new kv::PictureBox(page);
        picture->setGeometry(f.col_lft, f.col_top, f.col_wdt, f.col_hgt);
        picture->SetStretch(detailrules::HasOption(par, QStringLiteral("STRETCH")));
        picture->SetCenter(detailrules::HasOption(par, QStringLiteral("CENTER")));
        picture->SetAutoSize(detailrules::HasOption(par, QStringLiteral("AUTOSIZE")));
        // A new record shows no picture; a record's picture lies under the program's Images folder.
        const QString relative = build.edit ? detailrules::ImageRelativeName(value) : QString();
        if (!relative.isEmpty())
            picture->LoadFile(ProgramPath(QStringLiteral("Images/") + relative));
        control = picture;
        break;
    }
    case ControlKind::Memo: {
        auto *memo = new QTextEdit(page);
        const bool rich = detailrules::HasOption(par, QStringLiteral("RICH"));
        memo->setAcceptRichText(rich);
        const bool scroll = detailrules::HasOption(par, QStringLiteral("SCROLL"));
        memo->setVerticalScrollBarPolicy(scroll ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        memo->setHorizontalScrollBarPolicy(scroll ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        memo->setLineWrapMode(detailrules::HasOption(par, QStringLiteral("WRAP")) ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
        memo->setTabChangesFocus(!detailrules::HasOption(par, QStringLiteral("TABS")));
        memo->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(memo, &QWidget::customContextMenuRequested, this, [this, memo](const QPoint &pos) {
            std::unique_ptr<QMenu> menu(MemoMenu(memo));
            menu->exec(memo->mapToGlobal(pos));
        });
        if (noBorder)
            memo->setFrameShape(QFrame::NoFrame);
        // Only a stored record fills a memo. A blob is read as raw bytes and any other field is
        // re-encoded to Windows-1250, so both go through the same decoding. RTF becomes a document
        // only with RICH; otherwise it is reduced to plain text.
        if (build.edit) {
            db::Field *field = Q_DetailData->Active() && !Q_DetailData->Eof() ? Q_DetailData->FindField(f.col_tit) : nullptr;
            QByteArray bytes;
            if (field && field->Kind() == db::FieldKind::Blob)
                bytes = field->AsBytes();
            else if (field)
                bytes = kv::toWin1250(field->AsString());
            if (rich && kv::LooksLikeRtf(bytes))
                kv::RtfToDocument(bytes, *memo->document());
            else if (kv::LooksLikeRtf(bytes))
                memo->setPlainText(kv::RtfToPlainText(kv::fromWin1250(bytes)));
            else
                memo->setPlainText(kv::fromWin1250(bytes));
        }
        control = memo;
        break;
    }
    case ControlKind::None:
        break;
    }
    if (!control)
        return nullptr;

    // The name ties the control to LockList, AddLockButton and GidOfName.
    control->setObjectName(name);
    if (kind != ControlKind::Image)
        control->setGeometry(f.col_lft, f.col_top, f.col_wdt, f.col_hgt);
    // A timestamp is always disabled and always visible, even when its roles would hide it.
    if (kind == ControlKind::Timestamp) {
        control->setEnabled(false);
        control->setVisible(true);
    } else {
        // A read-only memo is made read-only rather than disabled, so its text can still be
        // scrolled and selected.
        if (kind == ControlKind::Memo)
            static_cast<QTextEdit *>(control)->setReadOnly(entry.readOnly);
        else
            control->setEnabled(!entry.readOnly);
        control->setVisible(!entry.hidden);
    }
    // A lock button goes only on a visible, writable, lockable field of a stored record, and never
    // on a timestamp or a picture.
    const bool locks = build.edit && entry.lockable && !entry.readOnly && !entry.hidden && kind != ControlKind::Timestamp
                       && kind != ControlKind::Image;
    if (locks)
        LockList << name;
    if (kind == ControlKind::Date) {
        // A date is never cut ("12.2026"): the field takes the room of a whole date beside its
        // calendar button, and beside the lock button that takes its room later.
        const int needed = control->fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000")) + 16
                           + std::max(control->height(), 22) + (locks ? kv::LockButton::Room : 0);
        // For example, a text advance of 60 and a height of 21 need 60 + 16 + 22 = 98 pixels
        // without a lock, so a field 80 wide is widened to 98. Wider fields stay as they are.
        if (control->width() < needed)
            control->resize(needed, control->height());
    }
    return control;
}

void TDetailPage::wire(DetailControl &entry)
{
    const meta::DnColumn &f = entry.field;
    DetailWiring &w = entry.wiring;
    QWidget *c = entry.control;
    // The exit rule depends on the kind. Edits and calculators are checked when required or when
    // they have change rules; edits are also checked when masked. A time field is checked only
    // when required, and a date field always. Combos have their own exit, drop-downs and histories
    // a plain one, and memos and colour panels none.
    const bool required = f.col_req == 1;
    const bool rules = !f.col_chg.isEmpty();
    switch (entry.kind) {
    case ControlKind::Edit:
        w.enter = true;
        w.exit = required || rules || entry.Tag == -1 ? DetailWiring::Exit::Check : DetailWiring::Exit::Plain;
        w.change = true;
        break;
    case ControlKind::Pwd:
        w.change = true;
        break;
    case ControlKind::Time:
        w.exit = required ? DetailWiring::Exit::Check : DetailWiring::Exit::None;
        w.change = true;
        break;
    case ControlKind::Date:
        w.enter = true;
        w.exit = DetailWiring::Exit::Check;
        w.change = true;
        break;
    case ControlKind::Color:
        w.colour = true;
        break;
    case ControlKind::Calc:
        w.enter = true;
        w.exit = required || rules ? DetailWiring::Exit::Check : DetailWiring::Exit::Plain;
        w.change = true;
        break;
    case ControlKind::Combo:
    case ControlKind::Necmb:
        w.enter = true;
        w.exit = DetailWiring::Exit::Combo;
        w.change = true;
        w.lookup = true;
        break;
    case ControlKind::Drop:
    case ControlKind::History:
        w.enter = true;
        w.exit = DetailWiring::Exit::Plain;
        w.change = true;
        break;
    case ControlKind::Memo:
        w.memoKeys = true;
        w.change = true;
        break;
    default:
        break;
    }

    // The filter is installed only on controls whose focus or key events are used; a colour panel
    // or picture gets none.
    if (w.enter || w.exit != DetailWiring::Exit::None || w.lookup || w.memoKeys)
        c->installEventFilter(this);
    if (w.change) {
        auto changed = [this, c] { events().FieldChange(c); };
        // The change signal depends on the widget type: an editable combo reports its text and any
        // other combo its index. A control that is none of these three widget types gets no change
        // connection here.
        if (auto *combo = qobject_cast<QComboBox *>(c)) {
            if (combo->isEditable())
                connect(combo, &QComboBox::editTextChanged, this, changed);
            else
                connect(combo, &QComboBox::currentIndexChanged, this, changed);
        } else if (auto *memo = qobject_cast<QTextEdit *>(c)) {
            connect(memo, &QTextEdit::textChanged, this, changed);
        } else if (auto *edit = qobject_cast<QLineEdit *>(c)) {
            connect(edit, &QLineEdit::textChanged, this, changed);
        }
    }
    if (w.lookup)
        connect(static_cast<kv::ComboEdit *>(c), &kv::ComboEdit::ButtonClicked, this, [this, c] { events().LookupField(c); });
    if (w.colour)
        connect(static_cast<kv::ColorPanel *>(c), &kv::ColorPanel::Clicked, this, [this, c] { events().ColourPanelClick(c); });
}

bool TDetailPage::eventFilter(QObject *watched, QEvent *event)
{
    // m_byWidget is cleared first at teardown, so events of old or freed controls pass through
    // untouched.
    const int index = m_byWidget.value(watched, -1);
    if (index < 0 || index >= int(m_entries.size()))
        return QWidget::eventFilter(watched, event);
    DetailControl &entry = m_entries[size_t(index)];
    auto *widget = static_cast<QWidget *>(watched);

    if (watched == entry.label) {
        // A label reports only a left-button release, and the event still goes on to the label.
        if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            events().LabelClick(entry.label);
        return QWidget::eventFilter(watched, event);
    }
    const DetailWiring &w = entry.wiring;
    switch (event->type()) {
    case QEvent::FocusIn: {
        // Entering and leaving mean moving between the page's fields, not the window losing the
        // focus to another window or a pop-up.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (w.enter && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            events().FieldEnter(widget);
        break;
    }
    case QEvent::FocusOut: {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // The same focus reasons as for entering: losing the focus to another window or to a
        // pop-up is not leaving the field.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            break;
        // The user leaves no field while the page is built, rebuilt or taken down.
        if (BeingRebuilt())
            break;
        switch (w.exit) {
        case DetailWiring::Exit::Plain:
            events().FieldExit(widget);
            break;
        case DetailWiring::Exit::Check:
            events().FieldExitCheck(widget);
            break;
        case DetailWiring::Exit::Combo:
            events().ComboExit(widget);
            break;
        case DetailWiring::Exit::None:
            break;
        }
        break;
    }
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        // A key handler that returns true consumes the key. The combo's lookup handler runs before
        // the memo keys.
        if (w.lookup && events().ComboKeyPress(widget, key))
            return true;
        if (w.memoKeys && events().MemoKeyDown(widget, key))
            return true;
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// --- decorations, grids, locks, focus ------------------------------------------------------------------

void TDetailPage::buildDecorations()
{
    // The view of the decorations is the col_vie_gid of the first field, so a view with no fields
    // gets no decorations.
    if (m_entries.empty())
        return; // no field names the view of the decorations
    Q_Pom->Close();
    Q_Pom->SetSQL(QStringLiteral("select * from dn_objects where obj_vie_gid = :vie"));
    Q_Pom->Prepare();
    Q_Pom->ParamByName(QStringLiteral("vie")).SetInteger(m_entries.front().field.col_vie_gid);
    Q_Pom->Open();
    const QList<meta::DnObject> objects = meta::ReadRows(*Q_Pom, meta::ReadObject);
    Q_Pom->Close();
    for (const meta::DnObject &o : objects) {
        QWidget *page = Page(o.obj_pag - 1);
        if (!page)
            continue;
        const QString name = GeneratedPrefix + QStringLiteral("Obj") + o.obj_nam;
        const detailrules::DecorationStyle style = detailrules::DecorationParts(o.obj_val);
        QWidget *object = nullptr;
        // Only LABEL, BEVEL and SHAPE objects are built. Any other obj_cmp is skipped, as is an
        // object whose page is missing.
        if (o.obj_cmp == QLatin1String("LABEL")) {
            auto *label = new QLabel(tr_(o.obj_val), page);
            label->move(o.obj_lft, o.obj_top);
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, kv::fromTColor(o.obj_clr));
            label->setPalette(palette);
            label->resize(label->sizeHint());
            object = label;
        } else if (o.obj_cmp == QLatin1String("BEVEL")) {
            auto *bevel = new kv::Bevel(page);
            bevel->setGeometry(o.obj_lft, o.obj_top, o.obj_wdt, o.obj_hgt);
            // An empty style part leaves the widget's default shape or style.
            if (!style.shape.isEmpty())
                bevel->SetShape(dn::BevelShapeByName(style.shape));
            if (!style.style.isEmpty())
                bevel->SetStyle(dn::BevelStyleByName(style.style));
            object = bevel;
        } else if (o.obj_cmp == QLatin1String("SHAPE")) {
            auto *shape = new kv::Shape(page);
            shape->setGeometry(o.obj_lft, o.obj_top, o.obj_wdt, o.obj_hgt);
            if (!style.shape.isEmpty())
                shape->SetType(dn::ShapeTypeByName(style.shape));
            if (!style.style.isEmpty())
                shape->SetBrushStyle(dn::BrushStyleByName(style.style));
            object = shape;
        }
        if (!object)
            continue;
        object->setObjectName(name);
        object->setVisible(true);
        // Shapes go below the page's other children, so they sit behind the fields.
        if (o.obj_cmp == QLatin1String("SHAPE"))
            object->lower();
    }
}

void TDetailPage::BuildDetailGrids()
{
    // Runs only for edit builds. An error while reading dn_grids means no grids at all.
    if (m_entries.empty())
        return;
    QList<meta::DnGrid> grids;
    try {
        Q_Pom->Close();
        Q_Pom->SetSQL(QStringLiteral("select * from dn_grids where gri_vie_gid = :vie"));
        Q_Pom->Prepare();
        Q_Pom->ParamByName(QStringLiteral("vie")).SetInteger(m_entries.front().field.col_vie_gid);
        Q_Pom->Open();
        grids = meta::ReadRows(*Q_Pom, meta::ReadGrid);
        Q_Pom->Close();
    } catch (const db::DbError &) {
        return; // no grids
    }
    for (const meta::DnGrid &g : grids) {
        QWidget *page = Page(g.gri_pag - 1);
        if (!page)
            continue;
        auto *grid = new kv::StringGrid(page);
        grid->setObjectName(GeneratedPrefix + QStringLiteral("Grid") + QString::number(g.gri_gid));
        grid->setGeometry(g.gri_lft, g.gri_top, g.gri_wdt, g.gri_hgt);
        // A 5 × 1 placeholder until the statement has given its columns and rows; a failing
        // statement keeps this size.
        grid->SetColCount(5);
        grid->SetRowCount(1);
        grid->SetColors(m_source.ColorLight, m_source.ColorDark);
        grid->SetDefaultRowHeight(18);
        grid->setFrameShape(QFrame::NoFrame);
        grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setVisible(true);

        // The statement's ":<field>" places take the record's fields as bound parameters (NULL
        // for an empty field); a place that names no field stays NULL.
        const QString sql = detailrules::GridStatement(g.gri_par);
        std::vector<QStringList> rows;
        try {
            Q_Grids->Close();
            Q_Grids->SetSQL(sql);
            Q_Grids->Prepare();
            const bool haveRecord = Q_DetailData->Active() && !Q_DetailData->Eof();
            for (int i = 0; i < Q_Grids->ParamCount(); ++i) {
                db::Param &param = Q_Grids->Params(i);
                // Each parameter is looked up as the record field of the same name.
                db::Field *field = haveRecord ? Q_DetailData->FindField(param.Name()) : nullptr;
                if (field)
                    bindField(param, *field);
                else
                    param.Clear();
            }
            Q_Grids->Open();
            const int columns = Q_Grids->FieldCount();
            grid->SetColCount(columns);
            std::vector<int> widths(columns, 0);
            // Columns from 1 on get a title and a width. Column 0 also gets a title, but its width
            // is set to 0 at the end, so it stays hidden.
            for (int c = 1; c < columns; ++c) {
                grid->SetHeader(c, Q_Grids->Fields(c).FieldName());
                // Never narrower than its title ("Sazba", "Cena za MJ").
                widths[c] = std::max(detailrules::GridColumnWidth(Q_Grids->Fields(c).Size()),
                                     grid->horizontalHeader()->sectionSizeHint(c));
            }
            if (columns > 0)
                grid->SetHeader(0, Q_Grids->Fields(0).FieldName());
            for (; !Q_Grids->Eof(); Q_Grids->Next()) {
                QStringList row;
                for (int c = 0; c < columns; ++c) {
                    row << TListModel::CellText(Q_Grids->Fields(c)); // money as the lists show it
                    // A number or a date is shown whole; a long text may be cut at its size.
                    const db::FieldKind kind = Q_Grids->Fields(c).Kind();
                    if (c > 0 && kind != db::FieldKind::String && kind != db::FieldKind::TextBlob)
                        widths[c] = std::max(widths[c], grid->fontMetrics().horizontalAdvance(row.last()) + 10);
                }
                rows.push_back(row);
            }
            Q_Grids->Close();
            int sum = 0;
            for (int c = 1; c < columns; ++c) {
                grid->SetColWidth(c, widths[c]);
                sum += widths[c];
            }
            // The grid shrinks to fit its columns but never grows. For example, widths 60 and 80
            // give a sum of 140; with gri_wdt 300 the grid becomes 148 wide.
            if (sum < g.gri_wdt)
                grid->resize(sum + 8, grid->height());
        } catch (const db::DbError &) {
            // a statement that fails leaves its grid without data
        }
        // Even an empty result shows the title row and one empty row.
        if (rows.empty())
            rows.push_back(QStringList()); // the title row and one empty row
        grid->SetRows(std::move(rows));
        grid->SetColWidth(0, 0);
    }
}

void TDetailPage::AddLockButton(const QString &controlName)
{
    // The control is found by its generated name, and a name that is not found adds nothing.
    // Buttons are numbered Btn1, Btn2, ... within a build, because RemoveDetailComponents resets
    // the counter.
    auto *control = findChild<QWidget *>(controlName);
    if (!control)
        return;
    kv::LockButton *button = kv::LockButton::Attach(control, GeneratedPrefix + QStringLiteral("Btn") + QString::number(++m_lockCounter));
    if (DetailControl *entry = EntryOf(control))
        entry->lockButton = button;
    connect(button, &kv::LockButton::LockChanged, this, [this, button] { events().LockButtonClick(button); });
}

void TDetailPage::focusFirstField(int firstGid)
{
    // With no first field (-1), nothing is focused and DetailModified stays as createControl left
    // it.
    DetailControl *entry = firstGid >= 0 ? Entry(firstGid) : nullptr;
    if (!entry)
        return;
    // The first field's name is kept even when the field does not take the focus.
    m_firstFocusedName = entry->control ? entry->control->objectName() : QString();
    // A field on a later page is not focused: the page opens on its first page.
    if (entry->control && takesFirstFocus(entry->kind) && entry->control->isEnabled()
        && entry->control->parentWidget() == tbsDetail1)
        entry->control->setFocus(Qt::OtherFocusReason);
    // The build's final word on DetailModified: it is true only for a new record with carried
    // values, which replaces the setting createControl made for each carried field.
    DetailModified = DetailMode == QLatin1String("insert") && !CarryList.isEmpty();
}

// --- freeing and reopening ------------------------------------------------------------------------------

void TDetailPage::RemoveDetailComponents()
{
    // The controls stop reporting first: freeing a focused field moves the focus, which must not
    // run the field behaviour's exit checks on a page being taken down.
    m_byWidget.clear();
    QList<QPointer<QWidget>> generated;
    // Page names are left for the loop below. Each other generated widget is disconnected from
    // this page before it is freed.
    for (QWidget *w : findChildren<QWidget *>())
        if (w->objectName().startsWith(GeneratedPrefix) && !w->objectName().contains(PagePrefix)) {
            w->disconnect(this);
            generated << QPointer<QWidget>(w);
        }
    for (const QPointer<QWidget> &w : generated)
        delete w.data(); // a child freed with its parent is null by now
    // Counts down from the tab count to 2 and finds each page by name. The first tab always stays.
    for (int n = pgcDetail->count(); n >= 2; --n) {
        QWidget *page = pgcDetail->findChild<QWidget *>(PagePrefix + QString::number(n));
        if (!page)
            continue;
        pgcDetail->removeTab(pgcDetail->indexOf(page));
        delete page;
    }
    // The entries and both maps are cleared together. Pointers from Entry or EntryOf are invalid
    // from here on.
    m_entries.clear();
    m_byGid.clear();
    m_firstFocusedName.clear();
    m_lockCounter = 0;
}

void TDetailPage::ReopenDetail()
{
    // Reopens a closed query that has a statement, ignoring any error. openRecord and
    // loadFieldDefinitions close both queries and set them anew right after.
    for (db::Query *q : {Q_DetailView, Q_DetailData}) {
        if (q->Active() || q->SQL().isEmpty())
            continue;
        try {
            q->Open();
        } catch (const db::DbError &) {
        }
    }
}

// --- the gid map ----------------------------------------------------------------------------------------

DetailControl *TDetailPage::Entry(int gid)
{
    // Returns nullptr for an unknown gid. The pointer is valid until the next
    // RemoveDetailComponents or loadFieldDefinitions.
    const int index = m_byGid.value(gid, -1);
    return index < 0 ? nullptr : &m_entries[size_t(index)];
}

DetailControl *TDetailPage::EntryOf(const QObject *controlOrLabel)
{
    const int index = m_byWidget.value(controlOrLabel, -1);
    return index < 0 ? nullptr : &m_entries[size_t(index)];
}

QWidget *TDetailPage::Control(int gid)
{
    DetailControl *entry = Entry(gid);
    return entry ? entry->control : nullptr;
}

QLabel *TDetailPage::Label(int gid)
{
    DetailControl *entry = Entry(gid);
    return entry ? entry->label : nullptr;
}

int TDetailPage::GidOfName(const QString &objectName)
{
    bool ok = false;
    int gid = -1;
    // A label's gid follows LabelPrefix, so "GenDetailLabel42" gives 42. A control's gid is read
    // from index 18 on, so a control name must be longer than 18 characters; any other name, or a
    // non-numeric tail, gives -1.
    if (objectName.startsWith(LabelPrefix))
        gid = objectName.mid(LabelPrefix.size()).toInt(&ok);
    else if (objectName.startsWith(CompPrefix) && objectName.size() > 18)
        gid = objectName.mid(18).toInt(&ok);
    return ok ? gid : -1;
}
