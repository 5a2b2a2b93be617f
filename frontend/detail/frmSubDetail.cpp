/*
 * Lists the records of a sub-view chosen by a title and a list of key ids, and edits one record at
 * a time on a second tab whose controls are generated from the view's column definitions in
 * dn_views and dn_columns. showEvent takes the caller's "Hint" property through SetHint and
 * SetSubView, then FormActivate commits pending work and OpenSubList runs the view's vie_sql with
 * the ids as parameters. Enter, a double click, the Detail tab or Insert reach BuildSubDetail,
 * which opens vie_sqd with keys taken from the selected list row and creates one SubField per
 * detail column, each wired to change, exit and look-up handlers. actSaveExecute validates, builds
 * a save plan through savesql, runs it in TR_SubDetail and then reloads the list. The counter
 * m_building silences the tab handler and the field events while controls are created or
 * destroyed.
 */
#include "frmSubDetail.h"

#include "uDetailControls.h"
#include "uDetailRules.h"
#include "uDetailSave.h"
#include "uSaveRun.h"

#include "frontend/core/dmMain.h"
#include "frontend/core/uDNGlobal.h"
#include "frontend/core/uDNGlot.h"
#include "frontend/core/uDNRoutines.h"
#include "frontend/lists/frmLookUp.h"
#include "frontend/lists/uListModel.h"
#include "frontend/lists/uListSql.h"

#include "platform/os/TerminationSignals.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/ColorSchemes.h"
#include "platform/ui/ComboEdit.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GradientButton.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/TColor.h"
#include "platform/ui/TimeEdit.h"
#include "platform/ui/WaitCursor.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QScopeGuard>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using meta::ControlKind;

namespace {

// Generated controls are named this prefix plus their col_gid; GidOfName parses the number back,
// so both depend on this text.
const QString CompPrefix = QStringLiteral("GenDetailComp");
const QString LabelPrefix = QStringLiteral("GenDetailLabel");
// RemoveSubDetailComponents deletes every direct child of the fields widget whose name starts with
// this, which covers the control and label prefixes as well.
const QString GeneratedPrefix = QStringLiteral("GenDetail");
// A name containing this text is spared by that deletion.
const QString PagePrefix = QStringLiteral("GenDetailTbs");

// The view whose records carry the date rule of their document.
constexpr int DatedLinesView = 1067;

// Every text the user sees passes through this wrapper of dn::Translate.
QString tr_(const QString &text)
{
    return dn::Translate(text);
}

// The characters that end a field title when SubEvalFieldExpr checks that a title found in an
// expression stands whole.
bool isOperator(QChar c)
{
    return c == u'(' || c == u')' || c == u'*' || c == u'+' || c == u'-' || c == u'/';
}

// The kinds the page builds; any other shows its label alone.
bool shownKind(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Edit:
    case ControlKind::Calc:
    case ControlKind::Combo:
    case ControlKind::Necmb:
    case ControlKind::Drop:
    case ControlKind::Time:
    case ControlKind::Date:
        return true;
    default:
        return false;
    }
}

// A whole number of a text: the ids of the caller and the keys of a record.
std::optional<qint64> wholeNumber(const QString &text)
{
    // The text is trimmed first, so " 42 " gives 42, while "", "4.2" or "12a" give no value.
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

} // namespace

// The queries and the transaction are created without a database; ensureQueries binds them on
// first use, so the dialog can be built before the database is known.
T_frmSubDetail::T_frmSubDetail(QWidget *parent, db::Database *database) : QDialog(parent), m_database(database)
{
    setObjectName(QStringLiteral("_frmSubDetail"));
    setWindowTitle(QStringLiteral("_frmSubDetail"));
    resize(640, 480);
    // The global pointer names the last constructed window; the destructor clears it only when it
    // still points here.
    _frmSubDetail = this;

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pgcMain = new QTabWidget(this);
    pgcMain->setObjectName(QStringLiteral("pgcMain"));
    pgcMain->setStyleSheet(QStringLiteral("QTabBar::tab { min-width: 270px; }"));
    layout->addWidget(pgcMain);

    actInsert = new QAction(QString::fromUtf8("Nová položka"), this);
    actInsert->setObjectName(QStringLiteral("actInsert"));
    actInsert->setShortcut(QKeySequence(QStringLiteral("Ctrl+N")));
    actEdit = new QAction(QString::fromUtf8("Editovat položku"), this);
    actEdit->setObjectName(QStringLiteral("actEdit"));
    actEdit->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
    actDelete = new QAction(QString::fromUtf8("Vymazat položku"), this);
    actDelete->setObjectName(QStringLiteral("actDelete"));
    actSave = new QAction(QString::fromUtf8("Uložit"), this);
    actSave->setObjectName(QStringLiteral("actSave"));
    actSave->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    actEscape = new QAction(this);
    actEscape->setObjectName(QStringLiteral("actEscape"));
    actEscape->setShortcut(QKeySequence(Qt::Key_Escape));
    // Adding every action to the dialog makes the shortcuts of actSave and actEscape work, which
    // sit on no tool button; WindowShortcut keeps them alive while any widget of this window has
    // focus.
    for (QAction *a : {actInsert, actEdit, actDelete, actSave, actEscape}) {
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    }
    connect(actInsert, &QAction::triggered, this, &T_frmSubDetail::actInsertExecute);
    connect(actEdit, &QAction::triggered, this, &T_frmSubDetail::actEditExecute);
    connect(actDelete, &QAction::triggered, this, &T_frmSubDetail::actDeleteExecute);
    // The bool the save returns is dropped here; code that needs it calls actSaveExecute directly.
    connect(actSave, &QAction::triggered, this, [this] { actSaveExecute(); });
    connect(actEscape, &QAction::triggered, this, &T_frmSubDetail::actEscapeExecute);

    // The list page.
    tbsSeznam = new QWidget;
    tbsSeznam->setObjectName(QStringLiteral("tbsSeznam"));
    auto *listLayout = new QVBoxLayout(tbsSeznam);
    listLayout->setContentsMargins(0, 0, 0, 0);
    auto *toolBar = new QToolBar(tbsSeznam);
    ToolButton1 = new QToolButton(toolBar);
    ToolButton1->setObjectName(QStringLiteral("ToolButton1"));
    ToolButton1->setDefaultAction(actInsert);
    ToolButton2 = new QToolButton(toolBar);
    ToolButton2->setObjectName(QStringLiteral("ToolButton2"));
    ToolButton2->setDefaultAction(actEdit);
    ToolButton3 = new QToolButton(toolBar);
    ToolButton3->setObjectName(QStringLiteral("ToolButton3"));
    ToolButton3->setDefaultAction(actDelete);
    for (QToolButton *b : {ToolButton1, ToolButton2, ToolButton3})
        toolBar->addWidget(b);
    listLayout->addWidget(toolBar);
    dbgChild = new QTableView(tbsSeznam);
    dbgChild->setObjectName(QStringLiteral("dbgChild"));
    dbgChild->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgChild->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgChild->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgChild->setAlternatingRowColors(true);
    dbgChild->verticalHeader()->hide();
    // The filter turns Enter and Insert on the grid into opening and inserting a record.
    dbgChild->installEventFilter(this);
    // The model is created once; OpenSubList gives it a query and attaches it to the grid only
    // after the query opened.
    m_listModel = new TListModel(this);
    listLayout->addWidget(dbgChild);
    connect(dbgChild, &QTableView::doubleClicked, this, [this] { actEditExecute(); });

    // The detail page.
    tbsDetail = new QWidget;
    tbsDetail->setObjectName(QStringLiteral("tbsDetail"));
    auto *detailLayout = new QVBoxLayout(tbsDetail);
    scbSubDetail = new QScrollArea(tbsDetail);
    scbSubDetail->setObjectName(QStringLiteral("scbSubDetail"));
    auto *fields = new QWidget;
    fields->setObjectName(QStringLiteral("scbSubDetailContents"));
    fields->setAutoFillBackground(true);
    // This widget hosts the generated labels and controls at fixed positions; BuildSubDetail sets
    // its minimum size so that the scroll area scrolls.
    scbSubDetail->setWidget(fields);
    scbSubDetail->setWidgetResizable(true);
    detailLayout->addWidget(scbSubDetail, 1);
    btnXI = new kv::GradientButton(tbsDetail);
    btnXI->setObjectName(QStringLiteral("btnXI"));
    // The button and Ctrl+S share one path through actSave.
    connect(btnXI, &QAbstractButton::clicked, actSave, &QAction::trigger);
    detailLayout->addWidget(btnXI, 0, Qt::AlignRight);

    pgcMain->addTab(tbsSeznam, QStringLiteral("Seznam"));
    pgcMain->addTab(tbsDetail, QStringLiteral("Detail"));
    // While controls are built the handler does nothing. Choosing the list reloads it; choosing
    // Detail is turned back to the list and handed to actEditExecute, which shows the detail page
    // itself with signals blocked, or leaves the list shown with a message when it is empty.
    connect(pgcMain, &QTabWidget::currentChanged, this, [this](int index) {
        if (m_building)
            return;
        if (index == 0) {
            OpenSubList();
            return;
        }
        // The detail page's tab opens the current record, as Enter does.
        const QSignalBlocker block(pgcMain);
        pgcMain->setCurrentIndex(0);
        actEditExecute();
    });

    TR_SubDetail = new db::Transaction(nullptr, this);
    Q_ListView = new db::Query(nullptr, nullptr, this);
    Q_ListData = new db::Query(nullptr, nullptr, this);
    Q_DetailView = new db::Query(nullptr, nullptr, this);
    Q_DetailData = new db::Query(nullptr, nullptr, this);
    Q_Pom = new db::Query(nullptr, nullptr, this);
}

T_frmSubDetail::~T_frmSubDetail()
{
    ++m_building; // no exit checks while the controls go
    if (_frmSubDetail == this)
        _frmSubDetail = nullptr;
}

db::Database *T_frmSubDetail::database() const
{
    // The database given to the constructor wins; without it the data module's IBDB is used, and
    // null is returned when neither exists, which OpenSubList treats as nothing to show.
    return m_database ? m_database : (DM ? DM->IBDB : nullptr);
}

void T_frmSubDetail::ensureQueries()
{
    db::Database *db = database();
    // Rebinding happens only when the database changed, so repeated calls cost one comparison.
    if (TR_SubDetail->DefaultDatabase() == db)
        return;
    TR_SubDetail->SetDefaultDatabase(db);
    for (db::Query *q : {Q_ListView, Q_ListData, Q_DetailView, Q_DetailData, Q_Pom}) {
        q->SetDatabase(db);
        q->SetTransaction(TR_SubDetail);
    }
}

// --- the caller's side -------------------------------------------------------------------------

void T_frmSubDetail::SetSubView(const QString &title, const QString &keyList)
{
    // A different title closes the cached detail definitions so BuildSubDetail reads them again;
    // the same title keeps them.
    if (title != m_definitionsTitle) {
        Q_DetailView->Close();
        m_definitionsTitle.clear();
    }
    // The new title and ids take effect at the next FormActivate or OpenSubList.
    SubViewTitle = title;
    SubKeyList = keyList;
}

void T_frmSubDetail::SetHint(const QString &hint)
{
    // The hint reads "title;id;id…": "Items; 12 ;;7" gives the title "Items" and the key list
    // "12;7", with each part trimmed and empty parts dropped.
    QStringList parts = hint.split(u';');
    const QString title = parts.isEmpty() ? QString() : parts.takeFirst().trimmed();
    QStringList ids;
    for (const QString &p : parts)
        if (!p.trimmed().isEmpty())
            ids << p.trimmed();
    SetSubView(title, ids.join(u';'));
}

// --- activation and the list ---------------------------------------------------------------------

void T_frmSubDetail::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_activated)
        return; // focus coming back from one of its own dialogs
    m_activated = true;
    // The caller passes its request as a dynamic property of the dialog.
    const QString hint = property("Hint").toString();
    if (!hint.isEmpty()) {
        SetHint(hint);
        setProperty("Hint", QString()); // taken: the next caller gives its own
    }
    FormActivate();
}

void T_frmSubDetail::FormActivate()
{
    // The order matters: bind the queries, show the list tab without running the tab handler, then
    // colour, texts, the commit of earlier work and finally the list query.
    ensureQueries();
    {
        const QSignalBlocker block(pgcMain);
        pgcMain->setCurrentIndex(0);
    }
    btnXI->SetColorScheme(SchemeIndex);
    // The user sees which list the window holds, not the form's name.
    if (!SubViewTitle.isEmpty())
        setWindowTitle(tr_(SubViewTitle));
    // The ids are filled again by OpenSubList from SubKeyList.
    SubKeyValues.clear();
    btnXI->setText(tr_(QStringLiteral("Uložit (Ctrl+S)")));
    ToolButton1->setToolTip(tr_(QString::fromUtf8("Nová položka")));
    ToolButton2->setToolTip(tr_(QString::fromUtf8("Upravit položk")));
    ToolButton3->setToolTip(tr_(QString::fromUtf8("Smazat položku")));
    pgcMain->setTabText(0, tr_(QStringLiteral("Seznam")));
    pgcMain->setTabText(1, tr_(QStringLiteral("Detail")));
    // A transaction left active by earlier use is committed, or rolled back with its refusal
    // shown, before the list is queried.
    showRefusedCommit(commitWork(false));
    OpenSubList();
}

// The data module's TR_Pom is committed first when asked for and when the module exists, then
// TR_SubDetail; inactive ones are skipped. A refused commit is rolled back, errors of that
// rollback are swallowed, and only the first refusal's message is returned, empty when everything
// committed or nothing was pending.
QString T_frmSubDetail::commitWork(bool dataModuleToo)
{
    QString refused;
    // When the data module is not asked for, the null entry is skipped by the test below.
    for (db::Transaction *tr : {dataModuleToo && DM ? DM->TR_Pom : nullptr, TR_SubDetail}) {
        if (!tr || !tr->Active())
            continue;
        try {
            tr->Commit();
        } catch (const db::DbError &e) {
            try {
                tr->Rollback();
            } catch (const db::DbError &) {
            }
            if (refused.isEmpty())
                refused = e.Message();
        }
    }
    return refused;
}

void T_frmSubDetail::showRefusedCommit(const QString &message)
{
    if (!message.isEmpty())
        kv::ShowError(tr_(QString::fromUtf8("Databáze odmítla potvrdit změny; nic z nich nebylo uloženo.")) + QStringLiteral("\r\n(Err:")
                      + message + u')');
}

// Every row joins the view with one of its columns, so vie_sql, vie_sqd and vie_par can be read
// from any row. colTyp 0 selects the list columns and 1 the detail columns, ordered by col_ord;
// the title is bound as a parameter and only the number is put into the text.
void T_frmSubDetail::openDefinitions(db::Query &query, int colTyp)
{
    query.Close();
    query.SetSQL(QStringLiteral("select * from dn_views inner join dn_columns on col_vie_gid = vie_gid where vie_tit = :tit and col_typ = ")
                 + QString::number(colTyp) + QStringLiteral(" order by col_ord"));
    query.Prepare();
    query.ParamByName(QStringLiteral("tit")).SetString(SubViewTitle);
    query.Open();
}

void T_frmSubDetail::OpenSubList()
{
    ensureQueries();
    // The grid is detached and the model emptied first, so any early return below leaves an empty
    // hidden grid instead of rows of an older query.
    dbgChild->hide();
    dbgChild->setModel(nullptr);
    m_listModel->SetQuery(nullptr);
    m_listDefinitions.clear();
    if (!database())
        return;

    try {
        openDefinitions(*Q_ListView, 0);
        QString sql;
        // vie_sql is read from the first row before the loop moves past it.
        if (!Q_ListView->Eof())
            sql = Q_ListView->FieldByName(QStringLiteral("vie_sql")).AsString();
        for (; !Q_ListView->Eof(); Q_ListView->Next())
            m_listDefinitions << meta::ReadColumn(*Q_ListView);
        if (sql.trimmed().isEmpty())
            return; // no such view: the window shows no list
        // Line breaks in the stored SQL become spaces.
        sql.replace(QStringLiteral("\r\n"), QStringLiteral(" "));

        Q_ListData->Close();
        Q_ListData->SetSQL(sql);
        SubKeyValues.clear();
        // Each id goes to the parameter of its position as an integer, through StrToIntDefTrim
        // with 0. Ids beyond the parameter count are still kept: with "5;9;3" and two parameters,
        // 5 and 9 are bound and SubKeyValues holds all three, which BuildSubDetail uses as presets
        // of a new record.
        if (!SubKeyList.isEmpty()) {
            Q_ListData->Prepare();
            // Ids given to a SQL without parameters are an error of the view's definition and
            // leave the grid hidden.
            if (Q_ListData->ParamCount() == 0) {
                kv::ShowError(QStringLiteral("Ve vie_sql chybi :par"));
                return;
            }
            const QStringList ids = SubKeyList.split(u';');
            for (int i = 0; i < ids.size(); ++i) {
                SubKeyValues << ids.at(i);
                if (i < Q_ListData->ParamCount())
                    Q_ListData->Params(i).SetInteger(StrToIntDefTrim(ids.at(i), 0));
            }
        }
        Q_ListData->Open();
    } catch (const db::DbError &e) {
        kv::ShowError(e.Message());
        return;
    }

    m_listModel->SetQuery(Q_ListData);
    QStringList titles;
    for (const meta::DnColumn &c : m_listDefinitions)
        titles << tr_(c.col_tit);
    m_listModel->SetTitles(titles);
    m_listModel->Reset();
    // A sub-view lists the few records of its ids: all of them at once.
    while (m_listModel->canFetchMore({}))
        m_listModel->fetchMore({});
    dbgChild->setModel(m_listModel);
    // Column i of the query pairs with definition i; columns beyond the definitions are hidden, as
    // are those whose col_sel the NoRoleAnyCase test accepts.
    for (int i = 0; i < m_listModel->columnCount(); ++i) {
        const meta::DnColumn c = m_listDefinitions.value(i);
        const bool hidden = i >= m_listDefinitions.size() || NoRoleAnyCase(c.col_sel);
        dbgChild->setColumnHidden(i, hidden);
        if (!hidden)
            dbgChild->setColumnWidth(i, c.col_wdt);
    }
    // Two lines per row while the appearance's "Víceřádkové mřížky" is chosen, as in the view windows.
    const int line = dbgChild->fontMetrics().height() + 6;
    // One text line is the font height plus 6 pixels.
    dbgChild->verticalHeader()->setDefaultSectionSize(MultilineGrids ? 2 * line : line);
    dbgChild->setWordWrap(MultilineGrids);

    // The colours come from the scheme FormActivate gave the save button.
    const kv::SchemeColors &scheme = kv::ColorSchemeColors(btnXI->ColorScheme());
    QPalette palette = dbgChild->palette();
    palette.setColor(QPalette::Base, kv::fromTColor(scheme.Hot));
    palette.setColor(QPalette::AlternateBase, kv::fromTColor(scheme.Light));
    palette.setColor(QPalette::Highlight, Qt::black);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    dbgChild->setPalette(palette);
    // The detail page's background is set here too, so it is coloured before any record is opened.
    QPalette back = scbSubDetail->widget()->palette();
    back.setColor(QPalette::Window, kv::fromTColor(scheme.Dark));
    scbSubDetail->widget()->setPalette(back);

    dbgChild->show();
    // Selecting the first row gives Enter, Delete and currentListRow a row to act on.
    if (m_listModel->rowCount() > 0)
        dbgChild->selectRow(0);
    dbgChild->setFocus();
}

int T_frmSubDetail::currentListRow() const
{
    const QModelIndex index = dbgChild->currentIndex();
    // Without a current index row 0 is used, so actions fall back to the first record.
    return index.isValid() ? index.row() : 0;
}

// The query is moved to the grid's current row (SetRecNo counts from 1, hence the +1) and the
// named field read; an inactive query, an empty list or an unknown field give empty text. The
// query's cursor stays on that row.
QString T_frmSubDetail::listFieldText(const QString &name)
{
    if (!Q_ListData->Active() || m_listModel->rowCount() == 0)
        return {};
    Q_ListData->SetRecNo(currentListRow() + 1);
    db::Field *field = Q_ListData->FindField(name);
    return field ? field->AsString() : QString();
}

// --- opening a record ----------------------------------------------------------------------------

void T_frmSubDetail::actEditExecute()
{
    // A second request while the detail page is shown is ignored.
    if (pgcMain->currentIndex() == 1)
        return;
    if (m_listModel->rowCount() == 0) {
        kv::ShowInformation(tr_(QString::fromUtf8("Nelze prohlížet prázdný seznam")));
        return;
    }
    // BuildSubDetail reads the mode, so it is set first.
    SubMode = QStringLiteral("edit");
    {
        const QSignalBlocker block(pgcMain);
        pgcMain->setCurrentIndex(1);
    }
    BuildSubDetail();
}

// A new record can be started even when the list is empty.
void T_frmSubDetail::actInsertExecute()
{
    SubMode = QStringLiteral("insert");
    {
        const QSignalBlocker block(pgcMain);
        pgcMain->setCurrentIndex(1);
    }
    BuildSubDetail();
}

void T_frmSubDetail::RemoveSubDetailComponents()
{
    // Raising m_building keeps focus and change events of the controls being deleted from running
    // checks or rules.
    ++m_building;
    for (SubField &f : m_fields) {
        delete f.control;
        delete f.label;
    }
    m_fields.clear();
    // Anything else generated under the page's prefix goes too (never the page itself).
    for (QObject *o : scbSubDetail->widget()->findChildren<QObject *>(Qt::FindDirectChildrenOnly))
        if (o->objectName().startsWith(GeneratedPrefix) && !o->objectName().contains(PagePrefix))
            delete o;
    --m_building;
}

void T_frmSubDetail::BuildSubDetail()
{
    // The page is rebuilt from nothing for each record: old controls go, the page is hidden while
    // the new ones are placed, and modification starts false.
    SubModified = false;
    RemoveSubDetailComponents();
    scbSubDetail->hide();
    ensureQueries();
    ++m_building;
    // The guard lowers m_building on every return, the early ones on errors included.
    const auto done = qScopeGuard([this] { --m_building; });

    QList<meta::DnColumn> definitions;
    try {
        // The definitions stay cached while the title is unchanged and the query open; SetSubView
        // and formClose close it to force a new read.
        if (!Q_DetailView->Active() || m_definitionsTitle != SubViewTitle) {
            openDefinitions(*Q_DetailView, 1);
            m_definitionsTitle = SubViewTitle;
        }
        // A previous build left the query at its end, so it is rewound before reading and again
        // afterwards, so that vie_sqd and vie_par come from the first row.
        Q_DetailView->First();
        for (; !Q_DetailView->Eof(); Q_DetailView->Next())
            definitions << meta::ReadColumn(*Q_DetailView);
        Q_DetailView->First();
        // Without detail columns the page stays hidden and empty.
        if (definitions.isEmpty())
            return;

        const QString sqd = Q_DetailView->FieldByName(QStringLiteral("vie_sqd")).AsString();
        // vie_par names list fields separated by ";": with "A;B" the values of A and B in the
        // selected row are bound in that order as integers to vie_sqd's parameters.
        const QString viePar = Q_DetailView->FieldByName(QStringLiteral("vie_par")).AsString();
        Q_DetailData->Close();
        Q_DetailData->SetSQL(sqd);
        QStringList keys;
        if (SubMode == QLatin1String("edit"))
            for (const QString &name : viePar.split(u';', Qt::SkipEmptyParts))
                keys << listFieldText(name.trimmed());
        // In edit mode with an empty vie_par the query opens without being prepared or given
        // values.
        if (!keys.isEmpty()) {
            Q_DetailData->Prepare();
            if (Q_DetailData->ParamCount() == 0) {
                kv::ShowError(QStringLiteral("V sqd chybi :par"));
                return;
            }
            for (int i = 0; i < keys.size() && i < Q_DetailData->ParamCount(); ++i)
                Q_DetailData->Params(i).SetInteger(StrToIntDefTrim(keys.at(i), 0));
        } else if (SubMode != QLatin1String("edit")) {
            // A new record reads no row: every parameter stays null.
            Q_DetailData->Prepare();
        }
        Q_DetailData->Open();
    } catch (const db::DbError &e) {
        kv::ShowError(e.Message());
        return;
    }

    // A build not started by insert or edit is treated as edit.
    if (SubMode.isEmpty())
        SubMode = QStringLiteral("edit");
    const bool edit = SubMode == QLatin1String("edit");
    // y is the top of the next row, starting at 10 and growing by 25 for each visible field;
    // hidden fields take no row.
    int y = 10;
    // Counts the ids of SubKeyValues already given to default-value columns.
    int idsTaken = 0;
    QWidget *host = scbSubDetail->widget();
    m_fields.reserve(definitions.size());
    for (const meta::DnColumn &def : definitions) {
        SubField f;
        f.def = def;
        f.kind = def.kind();
        // Editing uses the update roles and inserting the insert roles to decide whether a field
        // is hidden or read-only.
        const QString &roles = edit ? def.col_upd : def.col_ins;
        f.hidden = NoRoleAnyCase(roles);
        f.readOnly = HasLowerRole(roles);

        QString preset;
        // Only a new record's default-value columns get a preset: col_val wins, otherwise the next
        // unused id. With ids "12;7", two such columns without col_val get 12 and 7; a third ends
        // the build with an error and no controls.
        if (!edit && def.col_key == meta::DefaultValue) {
            if (!def.col_val.isEmpty()) {
                preset = def.col_val;
            } else if (idsTaken < SubKeyValues.size()) {
                preset = SubKeyValues.at(idsTaken++);
            } else {
                kv::ShowError(QStringLiteral("Chybny pocet -2 a parametru"));
                RemoveSubDetailComponents();
                return;
            }
        }

        auto *label = new QLabel(tr_(def.col_tit), host);
        label->setObjectName(LabelPrefix + QString::number(def.col_gid));
        QFont font = label->font();
        // An underlined label marks a required field (col_req 1).
        font.setUnderline(def.col_req == 1);
        label->setFont(font);
        label->move(10, y);
        label->resize(label->sizeHint());
        label->setVisible(!f.hidden);
        f.label = label;

        QString value;
        // The record's value is read from the field named by col_tit, only when editing and a row
        // exists.
        if (edit && Q_DetailData->Active() && !Q_DetailData->Eof())
            if (db::Field *field = Q_DetailData->FindField(def.col_tit))
                value = field->AsString();
        // Other kinds keep only their label; the field is still listed but, having no control, it
        // is neither read nor saved.
        if (shownKind(f.kind))
            f.control = createControl(f, value, preset, edit);
        if (f.control) {
            f.control->setObjectName(CompPrefix + QString::number(def.col_gid));
            // Controls start at x 100, sized by the column's width and height.
            f.control->setGeometry(100, y, def.col_wdt, def.col_hgt);
            f.control->setEnabled(!f.readOnly);
            f.control->setVisible(!f.hidden);
        }
        m_fields.push_back(f);
        if (!f.hidden)
            y += 25;
    }
    // Wiring follows creation, so the initial values written by createControl reach no change
    // handler.
    for (SubField &f : m_fields)
        if (f.control)
            wire(f);
    // The minimum size covers all children and the last row plus a 10 pixel margin, which makes
    // the scroll area scroll.
    host->setMinimumSize(host->childrenRect().united(QRect(0, 0, 1, y)).size() + QSize(10, 10));
    scbSubDetail->show();
    // Focus goes to the first field the user can both see and change.
    for (SubField &f : m_fields)
        if (f.control && !f.hidden && !f.readOnly) {
            f.control->setFocus();
            break;
        }
}

// The starting value is the record's text when editing and empty for a new record; a preset
// overrides it for every kind except the two combo kinds and the drop list. Tag means something
// different per kind and is read by the exit checks and the combo handlers.
QWidget *T_frmSubDetail::createControl(SubField &f, const QString &recordValue, const QString &preset, bool edit)
{
    const meta::DnColumn &def = f.def;
    const QString &par = def.col_par;
    const bool noBorder = detailrules::HasOption(par, QStringLiteral("NOBORDER"));
    QWidget *host = scbSubDetail->widget();
    QString value = edit ? recordValue : QString();

    switch (f.kind) {
    case ControlKind::Edit: {
        auto *e = new kv::MaskedEdit(host);
        if (detailcontrols::ApplyEditMask(*e, def))
            f.Tag = -1;
        detailcontrols::ApplyEditCase(*e, par);
        // A new record's unit field starts with the user's unit id, unless a preset overrides it.
        if (!edit && detailrules::IsUnitGidField(def.col_tit))
            value = UserGid;
        if (!preset.isEmpty())
            value = preset;
        e->SetValue(value);
        return e;
    }
    case ControlKind::Calc: {
        auto *e = new kv::CalcEdit(host);
        detailcontrols::ApplyCalcOptions(*e, def);
        if (!preset.isEmpty())
            value = preset;
        e->SetValueText(value);
        f.Tag = def.col_req;
        return e;
    }
    case ControlKind::Combo:
    case ControlKind::Necmb: {
        auto *e = new kv::ComboEdit(host);
        detailcontrols::ApplyComboOptions(*e, f.kind, par);
        e->setText(value);
        // Tag 0 on a required combo makes leaving it empty open the look-up; any other gets 1.
        f.Tag = def.col_req == 1 ? 0 : 1;
        return e;
    }
    case ControlKind::Drop: {
        auto *combo = new QComboBox(host);
        try {
            detailcontrols::FillDropList(*combo, *Q_Pom, par, false); // the texts as stored
        } catch (const db::DbError &e) {
            // A list that failed to fill is still returned, empty.
            kv::ShowError(e.Message());
        }
        // The drop list stores an index: record text "2" selects the third item, a new record
        // selects the first, and an index outside the list selects nothing.
        const int index = edit ? StrToIntDefTrim(recordValue, 0) : 0;
        combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
        return combo;
    }
    case ControlKind::Time: {
        auto *e = new kv::TimeEdit(host);
        e->setFrame(!noBorder);
        if (!preset.isEmpty())
            value = preset;
        e->SetTimeText(value);
        return e;
    }
    case ControlKind::Date: {
        auto *e = new kv::DateEdit(host);
        e->SetCalendarButton(true);
        e->setFrame(!noBorder);
        // The TODAY option fills in today's date for a new record only, and a preset still wins.
        if (!edit && detailrules::HasOption(par, QStringLiteral("TODAY")))
            value = kv::DateText(QDate::currentDate());
        if (!preset.isEmpty())
            value = preset;
        e->SetDateText(value);
        // Tag 1 marks a required date for DateLeaveCheck.
        f.Tag = def.col_req == 1 ? 1 : 0;
        return e;
    }
    default:
        return nullptr;
    }
}

void T_frmSubDetail::wire(SubField &f)
{
    // The filter gives every control its key and focus-out handling in eventFilter.
    QWidget *c = f.control;
    c->installEventFilter(this);
    // A combo box reports changes by index and a line edit by text; the look-up button of a
    // ComboEdit is connected independently of these two.
    if (auto *combo = qobject_cast<QComboBox *>(c))
        connect(combo, &QComboBox::currentIndexChanged, this, [this, c] { SubFieldChange(c); });
    else if (auto *edit = qobject_cast<QLineEdit *>(c))
        connect(edit, &QLineEdit::textChanged, this, [this, c] { SubFieldChange(c); });
    if (auto *combo = qobject_cast<kv::ComboEdit *>(c))
        connect(combo, &kv::ComboEdit::ButtonClicked, this, [this, c] { SubLookupField(c); });
}

bool T_frmSubDetail::eventFilter(QObject *watched, QEvent *event)
{
    // Enter is swallowed even on an empty list, where it does nothing; Insert starts a new record;
    // other keys pass to the grid.
    if (watched == dbgChild && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (m_listModel->rowCount() > 0)
                actEditExecute();
            return true;
        }
        if (key == Qt::Key_Insert) {
            actInsertExecute();
            return true;
        }
        return false;
    }
    auto *control = qobject_cast<QWidget *>(watched);
    SubField *f = control ? fieldOf(control) : nullptr;
    // Only events of a generated control are handled here; fieldOf also matches labels, which the
    // second test excludes.
    if (!f || f->control != control)
        return QDialog::eventFilter(watched, event);
    // Returning true swallows the key, as SubComboKeyPress decides.
    if (event->type() == QEvent::KeyPress && (f->kind == ControlKind::Combo || f->kind == ControlKind::Necmb))
        return SubComboKeyPress(control, static_cast<QKeyEvent *>(event));
    // Exit checks run only outside building, while the window is shown and the detail page is
    // current.
    if (event->type() == QEvent::FocusOut && !m_building && isVisible() && pgcMain->currentIndex() == 1) {
        // Leaving for one of the window's own dialogs is no leaving of the field.
        if (static_cast<QFocusEvent *>(event)->reason() == Qt::PopupFocusReason || QApplication::activeModalWidget() != this)
            return false;
        // The drop list has no exit check.
        if (f->kind == ControlKind::Combo || f->kind == ControlKind::Necmb)
            SubComboExit(control);
        else if (f->kind != ControlKind::Drop)
            SubFieldExitCheck(control);
    }
    return false;
}

// --- the field primitives ------------------------------------------------------------------------

T_frmSubDetail::SubField *T_frmSubDetail::fieldOf(const QObject *controlOrLabel)
{
    // A linear search matching either the control or the label; the pointer lives until m_fields
    // is cleared by RemoveSubDetailComponents.
    for (SubField &f : m_fields)
        if (f.control == controlOrLabel || f.label == controlOrLabel)
            return &f;
    return nullptr;
}

T_frmSubDetail::SubField *T_frmSubDetail::fieldByGid(int gid)
{
    for (SubField &f : m_fields)
        if (f.def.col_gid == gid)
            return &f;
    return nullptr;
}

const T_frmSubDetail::SubField *T_frmSubDetail::fieldByGid(int gid) const
{
    // The const overload reuses the other one; nothing is changed through it.
    return const_cast<T_frmSubDetail *>(this)->fieldByGid(gid);
}

// "GenDetailComp42" gives 42; another prefix or a suffix that is not a number gives -1.
int T_frmSubDetail::GidOfName(const QString &objectName)
{
    if (!objectName.startsWith(CompPrefix))
        return -1;
    bool ok = false;
    const int gid = objectName.mid(CompPrefix.size()).toInt(&ok);
    return ok ? gid : -1;
}

std::optional<QString> T_frmSubDetail::SubGetCompValue(int gid) const
{
    const SubField *f = fieldByGid(gid);
    // An unknown gid or a field without a control gives no value, which callers turn into empty
    // text.
    if (!f || !f->control)
        return std::nullopt;
    QWidget *c = f->control;
    switch (f->kind) {
    case ControlKind::Date:
        return static_cast<kv::DateEdit *>(c)->DateText();
    case ControlKind::Drop: {
        auto *combo = static_cast<QComboBox *>(c);
        // A drop list with a non-empty tool tip reports its index instead of its text, so the
        // third item gives "2".
        return combo->toolTip().isEmpty() ? combo->currentText() : QString::number(combo->currentIndex());
    }
    case ControlKind::Edit:
        return static_cast<kv::MaskedEdit *>(c)->Value();
    case ControlKind::Time:
        return static_cast<kv::TimeEdit *>(c)->TimeText();
    case ControlKind::Calc:
        return static_cast<kv::CalcEdit *>(c)->ValueText();
    case ControlKind::Combo:
    case ControlKind::Necmb:
        return static_cast<kv::ComboEdit *>(c)->text();
    default:
        return std::nullopt;
    }
}

void T_frmSubDetail::SubSetCompValue(const QString &title, const QString &value)
{
    fieldrules::SetCompValue(*this, title, value);
}

// Each field's title is found at its first place in the text, and it counts only when the run from
// there to the next operator or the end equals the title; then every place is replaced with the
// field's value. "Price*Qty" with "12,5" and "2" gives "12.5*2", while "Price *Qty" leaves Price
// alone, since the space joins the run.
QString T_frmSubDetail::SubEvalFieldExpr(const QString &text) const
{
    QString u = text;
    for (const SubField &f : m_fields) {
        const QString &title = f.def.col_tit;
        const qsizetype from = text.indexOf(title);
        if (title.isEmpty() || from < 0)
            continue;
        qsizetype end = from;
        while (end < text.size() && !isOperator(text.at(end)))
            ++end;
        if (text.mid(from, end - from) == title)
            u = dn::ReplaceAll(u, title, SubGetCompValue(f.def.col_gid).value_or(QString()));
    }
    // The clean-up covers the whole result, the inserted values too.
    u.replace(u',', u'.');
    u.remove(u' ');
    u.remove(u'"');
    return u;
}

// col_chg holds "target = expression"; text after the first '=' is the expression, so "A=B=C"
// assigns "B=C" to A. A field already running, or a chain at ChangeRules::MaxDepth, is skipped, so
// rules that change each other end.
void T_frmSubDetail::runFirstAssignment(SubField &f)
{
    const int gid = f.def.col_gid;
    if (f.def.col_chg.isEmpty() || m_running.contains(gid) || m_running.size() >= fieldrules::ChangeRules::MaxDepth)
        return;
    const qsizetype eq = f.def.col_chg.indexOf(u'=');
    if (eq < 0)
        return;
    QString target = f.def.col_chg.left(eq);
    while (!target.isEmpty() && target.back().isSpace())
        target.chop(1);
    QString expression = f.def.col_chg.mid(eq + 1);
    while (!expression.isEmpty() && expression.front().isSpace())
        expression.remove(0, 1);
    if (target.isEmpty())
        return;
    m_running.insert(gid);
    SubSetCompValue(target, SubEvalFieldExpr(expression));
    // The field is taken out again so a later change can run its rule once more.
    m_running.remove(gid);
}

void T_frmSubDetail::SubFieldChange(QWidget *control)
{
    if (m_building)
        return;
    SubField *f = fieldOf(control);
    if (!f)
        return;
    // A change made while the control lacks focus, as when another rule writes it, runs its rule
    // at once; typed changes wait for the field's exit check.
    if (!control->hasFocus() && (f->kind == ControlKind::Edit || f->kind == ControlKind::Time || f->kind == ControlKind::Calc))
        runFirstAssignment(*f);
    SubModified = true;
}

// A message shows an error, returns focus to the control and returns false; a control of no field
// passes.
bool T_frmSubDetail::SubFieldExitCheck(QWidget *control)
{
    SubField *f = fieldOf(control);
    if (!f)
        return true;
    QString message;
    switch (f->kind) {
    case ControlKind::Edit:
    case ControlKind::Time: {
        const QString text = SubGetCompValue(f->def.col_gid).value_or(QString());
        const int gid = f->def.col_gid;
        try {
            // The uniqueness check is handed over as a function, so MaskedLeaveMessage queries the
            // database only when it needs to; a database error from it becomes the message.
            message = fieldrules::MaskedLeaveMessage(text, f->Tag, f->def.col_req == 1,
                                                     [&] { return SubIsUniqueValue(gid, text); });
        } catch (const db::DbError &e) {
            message = e.Message();
        }
        break;
    }
    case ControlKind::Calc:
        if (f->def.col_req == 1 && static_cast<kv::CalcEdit *>(control)->text().trimmed().isEmpty())
            message = fieldrules::RequiredText();
        break;
    case ControlKind::Date: {
        auto *date = static_cast<kv::DateEdit *>(control);
        const fieldrules::DateLeave leave = fieldrules::DateLeaveCheck(date->DateText(), f->Tag);
        // A date in a bad format is reported and cleared, and any further message from the check
        // still follows.
        if (leave.badFormat) {
            kv::ShowError(tr_(fieldrules::BadDateText()));
            date->SetDateText(QString());
        }
        message = leave.message;
        break;
    }
    default:
        break;
    }
    if (!message.isEmpty()) {
        kv::ShowError(tr_(message));
        control->setFocus();
        return false;
    }
    // The rule runs on leaving only after a change since the build; SubModified stays true, so
    // leaving later fields runs their rules too.
    if (SubModified && (f->kind == ControlKind::Edit || f->kind == ControlKind::Time || f->kind == ControlKind::Calc))
        runFirstAssignment(*f);
    return true;
}

void T_frmSubDetail::SubLookupField(QWidget *control)
{
    SubField *f = fieldOf(control);
    // Without a look-up window the button does nothing.
    T_frmLookUp *lookUp = LookUp ? LookUp : _frmLookUp;
    if (!f || !lookUp)
        return;
    // The typed text as it stands; the look-up keeps its mode from its previous use.
    const QString typed = static_cast<kv::ComboEdit *>(control)->text();
    lookUp->LookupViewSpec = f->def.col_par;
    lookUp->LookupFilter = listsql::LookupTypedFilter(typed);
    lookUp->edtFilter->setText(typed);
    // Tag 1 marks the field as looked up, so leaving it does not open the look-up again.
    f->Tag = 1;
    kv::ShowModal(*lookUp);
    if (!lookUp->LookupAccepted)
        return;
    kv::WaitCursor hourglass;
    // On acceptance the look-up row's fields are copied into the page's fields as the parsed view
    // spec maps them.
    fieldrules::CopyLookupRow(*this, listsql::ParseLookupSpec(lookUp->LookupViewSpec),
                              [lookUp](const QString &source) { return lookUp->FieldText(source); });
}

bool T_frmSubDetail::SubComboKeyPress(QWidget *control, QKeyEvent *event)
{
    SubField *f = fieldOf(control);
    if (!f)
        return false;
    const QString text = event->text();
    // Typing any character but Tab, '%' and '\'' marks the combo as not looked up again.
    if (!text.isEmpty() && event->key() != Qt::Key_Tab && text != QLatin1String("%") && text != QLatin1String("'"))
        f->Tag = 0;
    // On a Necmb combo printable keys are swallowed, so its text changes only through the look-up.
    return f->kind == ControlKind::Necmb && !text.isEmpty() && event->key() != Qt::Key_Tab;
}

void T_frmSubDetail::SubComboExit(QWidget *control)
{
    SubField *f = fieldOf(control);
    // The look-up opens on leaving only when the combo is marked not looked up and its text is
    // empty.
    if (f && f->Tag == 0 && static_cast<kv::ComboEdit *>(control)->text().isEmpty())
        SubLookupField(control);
}

bool T_frmSubDetail::SubIsUniqueValue(int gid, const QString &value)
{
    // An unknown gid counts as not unique.
    const SubField *f = fieldByGid(gid);
    if (!f)
        return false;
    QList<fieldrules::KeyValue> keys;
    // When editing, the key columns of the same table (compared without case) are passed with
    // their current values to the query builder.
    if (SubMode == QLatin1String("edit"))
        for (const SubField &k : m_fields)
            if (k.def.col_key == meta::KeyColumn && k.def.col_tab.compare(f->def.col_tab, Qt::CaseInsensitive) == 0)
                keys << fieldrules::KeyValue{k.def.col_col, SubGetCompValue(k.def.col_gid).value_or(QString())};
    const fieldrules::UniqueQuery query = fieldrules::UniqueCountQuery(f->def.col_tab, f->def.col_col, keys);
    // A query that cannot be built is thrown as a database error, which SubFieldExitCheck shows as
    // the message.
    if (!query.ok)
        throw db::DbError(query.message);
    Q_Pom->Close();
    Q_Pom->SetSQL(query.sql);
    // Parameter 0 is the value tested, then the key values in order.
    Q_Pom->Params(0).SetString(value);
    for (int i = 0; i < query.keyValues.size(); ++i)
        Q_Pom->Params(i + 1).SetString(query.keyValues.at(i));
    Q_Pom->Open();
    const qint64 count = Q_Pom->Fields(0).AsInteger();
    Q_Pom->Close();
    // Zero matching rows means the value is unique.
    return count == 0;
}

QString T_frmSubDetail::SubFieldAttribute(int gid, const QString &columnName) const
{
    const SubField *f = fieldByGid(gid);
    return f ? detailrules::ColumnAttribute(f->def, columnName) : QString();
}

meta::ControlKind T_frmSubDetail::SubFieldKindByTitle(const QString &title) const
{
    return fieldrules::FieldKindByTitle(*this, title);
}

// --- the page as the field rules and the save see it -----------------------------------------------

QList<fieldrules::PageField> T_frmSubDetail::PageFields() const
{
    // The field rules and the save see the page through this list of gid, title, kind and change
    // rule.
    QList<fieldrules::PageField> fields;
    for (const SubField &f : m_fields)
        fields << fieldrules::PageField{f.def.col_gid, f.def.col_tit, f.kind, f.def.col_chg};
    return fields;
}

std::optional<QString> T_frmSubDetail::ControlValue(int gid, bool forSaving) const
{
    (void)forSaving;
    return SubGetCompValue(gid);
}

int T_frmSubDetail::GidOfLabel(const QString &title) const
{
    // Labels show the translated col_tit, so a title matches its translated text, without case; no
    // match gives -1.
    for (const SubField &f : m_fields)
        if (f.label && f.label->text().compare(title, Qt::CaseInsensitive) == 0)
            return f.def.col_gid;
    return -1;
}

void T_frmSubDetail::WriteValue(int gid, const QString &value)
{
    SubField *f = fieldByGid(gid);
    if (!f || !f->control)
        return;
    QWidget *c = f->control;
    switch (f->kind) {
    case ControlKind::Edit:
        static_cast<kv::MaskedEdit *>(c)->SetValue(value);
        break;
    case ControlKind::Time:
        static_cast<kv::TimeEdit *>(c)->SetTimeText(value);
        break;
    case ControlKind::Calc:
        static_cast<kv::CalcEdit *>(c)->SetValueText(value);
        break;
    case ControlKind::Date:
        static_cast<kv::DateEdit *>(c)->SetDateText(value);
        break;
    case ControlKind::Combo:
    case ControlKind::Necmb:
        static_cast<kv::ComboEdit *>(c)->setText(value);
        break;
    default:
        break; // drop-down lists are not written
    }
}

std::optional<QString> T_frmSubDetail::Value(int gid) const
{
    return SubGetCompValue(gid);
}

QString T_frmSubDetail::Evaluate(const QString &expression)
{
    return SubEvalFieldExpr(expression);
}

void T_frmSubDetail::SetValue(const QString &title, const QString &value)
{
    SubSetCompValue(title, value);
}

QString T_frmSubDetail::MemoContent(int gid) const
{
    (void)gid;
    return {}; // the page has no memo fields
}

QString T_frmSubDetail::PlainText(int gid) const
{
    return SubGetCompValue(gid).value_or(QString());
}

// --- validation, saving, deleting ------------------------------------------------------------------

bool T_frmSubDetail::ValidateSubDetail()
{
    // SubValidationOk mirrors the result and is reset at every call.
    SubValidationOk = true;
    // The date rule applies only to pages of DatedLinesView, judged by the first field's view.
    if (m_fields.empty() || m_fields.front().def.col_vie_gid != DatedLinesView)
        return true;
    // The field titled "Datum" is read through the expression evaluator; an empty or unreadable
    // date fails.
    const QDate date = kv::ParseDateText(SubEvalFieldExpr(QStringLiteral("Datum")));
    if (!date.isValid()) {
        kv::ShowError(tr_(QString::fromUtf8("Neplatné datum.")));
        SubValidationOk = false;
        return false;
    }
    // The line's key reaches the query only as a whole number; another text skips the rule.
    const std::optional<qint64> line = wholeNumber(SubEvalFieldExpr(QStringLiteral("JSD_JSP_GID")));
    if (!line)
        return true;
    try {
        Q_Pom->Close();
        Q_Pom->SetSQL(QStringLiteral("select jsh_d54d from t_jshlavni  inner join t_jspolozky on jsp_jsh_gid = jsh_gid  where jsp_gid = :gid"));
        Q_Pom->Prepare();
        Q_Pom->ParamByName(QStringLiteral("gid")).SetInteger(*line);
        Q_Pom->Open();
        // No row or a null limit passes; a date equal to the limit passes and only a later one
        // fails.
        if (!Q_Pom->Eof() && !Q_Pom->Fields(0).IsNull() && date > Q_Pom->Fields(0).AsDate()) {
            const QString limit = kv::DateText(Q_Pom->Fields(0).AsDate());
            Q_Pom->Close();
            kv::ShowError(tr_(QString::fromUtf8("Datum dokumentu musí být menší nebo roven: ")) + limit);
            SubValidationOk = false;
            return false;
        }
        Q_Pom->Close();
    } catch (const db::DbError &e) {
        kv::ShowError(e.Message());
        SubValidationOk = false;
        return false;
    }
    return true;
}

bool T_frmSubDetail::actSaveExecute()
{
    // Saving needs the detail page and at least one field.
    if (pgcMain->currentIndex() != 1 || m_fields.empty())
        return false;
    if (!ValidateSubDetail())
        return false;
    const bool insert = SubMode == QLatin1String("insert");
    const savesql::SaveMode mode = insert ? savesql::SaveMode::Insert : savesql::SaveMode::Edit;

    // Only the fields that have a control are written; computed ones are evaluated on the page.
    QList<savesql::SaveField> fields;
    // Editing a record that the detail query no longer holds marks every field, so the save can
    // tell.
    const bool missing = !insert && (!Q_DetailData->Active() || Q_DetailData->Eof());
    for (const SubField &f : m_fields) {
        if (!f.control)
            continue;
        savesql::SaveField s = savesql::SaveFieldOf(f.def);
        s.historyList.clear();
        s.recordMissing = missing;
        // The data kind and, when editing, the stored text come from the record's field named by
        // col_tit.
        if (Q_DetailData->Active())
            if (db::Field *field = Q_DetailData->FindField(f.def.col_tit)) {
                s.dataKind = field->Kind();
                if (!insert && !Q_DetailData->Eof())
                    s.recordText = field->AsString();
            }
        fields << s;
    }

    // A program told to end while a check's message was up stores nothing; one told while the
    // save runs ends after it.
    if (kv::StopRequested())
        return false;
    const kv::LongWork longWork;
    kv::WaitCursor hourglass;
    // The transaction starts before keys are drawn, so keys and writes share it.
    TR_SubDetail->StartTransaction();
    db::StoredProc procedure(database(), TR_SubDetail);
    savesql::SavePlan plan;
    try {
        // Keys are drawn only for a new record; an edit that asks for one throws
        // RecordDeletedText, which becomes the plan's error handed to RunSave.
        plan = savesql::BuildSave(fields, mode, *this, [&](const QString &name) -> qint64 {
            // A record being edited keeps its key.
            if (!insert)
                throw db::DbError(savesql::RecordDeletedText());
            return savesql::DrawKey(procedure, name);
        });
    } catch (const db::DbError &e) {
        plan.error = e.Message();
    }
    const savesql::RunResult result = savesql::RunSave(*TR_SubDetail, plan);
    if (!result.ok) {
        try {
            if (TR_SubDetail->Active())
                TR_SubDetail->Rollback();
        } catch (const db::DbError &) {
        }
        // After a failed save the page counts as modified and keeps its controls as typed.
        SubModified = true;
        kv::ShowError(result.message);
        // The rollback closed the record: read it again, the page keeps what the user typed.
        try {
            if (!Q_DetailData->Active())
                Q_DetailData->Open();
        } catch (const db::DbError &) {
        }
        return false;
    }
    SubModified = false;
    // A successful save also commits the data module's TR_Pom, rolling it back when refused.
    if (DM && DM->TR_Pom && DM->TR_Pom->Active()) {
        try {
            DM->TR_Pom->Commit();
        } catch (const db::DbError &) {
            DM->TR_Pom->Rollback();
        }
    }
    // An edit stays on the detail page after reloading; a new record returns to the list, rebuilt
    // from scratch.
    ReopenSubDetail();
    if (insert) {
        const QSignalBlocker block(pgcMain);
        pgcMain->setCurrentIndex(0);
        SubModified = false;
        OpenSubList();
    }
    return true;
}

void T_frmSubDetail::ReopenSubDetail()
{
    // The row is remembered before the commit and the reload, and selected again when it still
    // exists.
    const int row = currentListRow();
    // Both transactions are committed, and the queries not active afterwards are opened again;
    // errors of reopening are not shown.
    showRefusedCommit(commitWork(true));
    try {
        if (!Q_ListView->Active())
            Q_ListView->Open();
        Q_ListData->Open();
        m_listModel->Reset();
        while (m_listModel->canFetchMore({}))
            m_listModel->fetchMore({});
        if (row < m_listModel->rowCount())
            dbgChild->selectRow(row);
    } catch (const db::DbError &) {
    }
    try {
        if (!Q_DetailView->Active())
            Q_DetailView->Open();
        Q_DetailData->Open();
    } catch (const db::DbError &) {
    }
}

void T_frmSubDetail::actDeleteExecute()
{
    if (pgcMain->currentIndex() != 0 || m_listModel->rowCount() == 0)
        return;
    if (kv::Confirm(tr_(QString::fromUtf8("Chcete položku opravdu vymazat?"))) != kv::Button::Yes)
        return;
    // The query is moved to the selected row before its fields are read.
    Q_ListData->SetRecNo(currentListRow() + 1);
    QStringList texts;
    QList<db::FieldKind> kinds;
    // Columns pair with the list definitions by index, up to the smaller count.
    for (int i = 0; i < m_listDefinitions.size() && i < Q_ListData->FieldCount(); ++i) {
        texts << Q_ListData->Fields(i).AsString();
        kinds << Q_ListData->Fields(i).Kind();
    }
    // DeleteRefusal checks the definitions before any transaction starts.
    const QString refusal = detailsave::DeleteRefusal(m_listDefinitions);
    if (!refusal.isEmpty()) {
        kv::ShowError(refusal);
        return;
    }
    if (kv::StopRequested())
        return;
    const kv::LongWork longWork;
    TR_SubDetail->StartTransaction();
    const savesql::RunResult result = savesql::RunDelete(*TR_SubDetail, detailsave::DeleteKeysOf(m_listDefinitions, texts, kinds));
    if (!result.ok) {
        try {
            TR_SubDetail->Rollback();
        } catch (const db::DbError &) {
        }
        kv::ShowError(result.message);
    } else if (const QString refused = commitWork(false); !refused.isEmpty()) {
        // The refused commit undid the delete: the line stays, and the list shows it.
        kv::ShowError(tr_(savesql::DeleteFailedText(refused)));
    }
    // The list is rebuilt whether the delete succeeded or not, so it shows the line as the
    // database holds it.
    ReopenSubDetail();
    OpenSubList();
}

// --- closing ---------------------------------------------------------------------------------------

void T_frmSubDetail::actEscapeExecute()
{
    // Escape on the detail page drops the page without saving or asking and returns to the list;
    // on the list it closes the window.
    if (pgcMain->currentIndex() == 1) {
        RemoveSubDetailComponents();
        const QSignalBlocker block(pgcMain);
        pgcMain->setCurrentIndex(0);
        OpenSubList();
        return;
    }
    close();
}

void T_frmSubDetail::formClose()
{
    // Closing clears the controls, the ids and the cached detail definitions, so the next showing
    // reads everything again.
    RemoveSubDetailComponents();
    SubKeyValues.clear();
    Q_DetailView->Close();
    m_definitionsTitle.clear();
    // What the window read it has shown; nothing of it stays pending.
    showRefusedCommit(commitWork(false));
    // Resetting this makes the next showing take a new Hint and run FormActivate.
    m_activated = false;
}

void T_frmSubDetail::closeEvent(QCloseEvent *event)
{
    formClose();
    QDialog::closeEvent(event);
}

void T_frmSubDetail::done(int result)
{
    // formClose runs only while the dialog is shown; a result given to a hidden dialog skips it.
    if (isVisible())
        formClose();
    QDialog::done(result);
}
