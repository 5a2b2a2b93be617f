// The list page's own tools: moving between the tabs of a start (the master tab feeds its
// dependent tabs), the quick filter with its column chooser, sorting by a column title, the
// layout save, and the search, sort and template dialogs. The text rules are uListSql's.
#include "frmVLChild.h"

#include "frontend/core/uDNGlobal.h"
#include "frontend/core/uDNGlot.h"
#include "frontend/detail/frmVLChildDetailPage.h"
#include "frontend/lists/frmTools.h"
#include "frontend/lists/frmToolsNew.h"
#include "frontend/lists/uListModel.h"
#include "platform/db/Database.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TabStrip.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>

#include <functional>

namespace {

// Hands the events of one control to a function of the window; true eats the event.
class EventHook : public QObject {
public:
    EventHook(QObject *watched, std::function<bool(QEvent *)> hook) : QObject(watched), m_hook(std::move(hook))
    {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override { return m_hook(event); }

private:
    std::function<bool(QEvent *)> m_hook;
};

bool isDependentCaption(const QString &caption)
{
    return caption.contains(QStringLiteral("=>"));
}

} // namespace

void T_frmVLChild::buildListTools()
{
    // A click on a tab first leaves the current one (tabBarClicked comes before the change).
    connect(tbcChild, &kv::TabStrip::tabBarClicked, this, [this](int tab) {
        if (tab != tbcChild->currentIndex())
            tbcChildChanging();
    });
    connect(tbcChild, &kv::TabStrip::currentChanged, this, &T_frmVLChild::tbcChildChange);
    new EventHook(tbcChild, [this](QEvent *event) {
        if (event->type() != QEvent::MouseButtonPress)
            return false;
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton && mouse->modifiers().testFlag(Qt::ControlModifier)) {
            tbcChildMouseDown();
            return true;
        }
        return false;
    });

    for (int n = 1; n <= 9; ++n) {
        connect(Action[10 + n], &QAction::triggered, this, [this, n] { Action11Execute(n); });
        connect(Action[19 + n], &QAction::triggered, this, [this, n] { Action20Execute(n); });
    }
    connect(Action[29], &QAction::triggered, this, &T_frmVLChild::Action29Execute);

    connect(edtFilter, &QLineEdit::returnPressed, this, &T_frmVLChild::edtFilterKeyDown);
    QAction *chooser = cbxColumns->addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    chooser->setObjectName(QStringLiteral("cbxColumnsButton"));
    connect(chooser, &QAction::triggered, this, &T_frmVLChild::cbxColumnsButtonClick);
    connect(actChange, &QAction::triggered, this, &T_frmVLChild::cbxColumnsButtonClick);
    connect(lbxColumns, &QListWidget::itemClicked, this, &T_frmVLChild::lbxColumnsTake);
    new EventHook(lbxColumns, [this](QEvent *event) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                lbxColumnsTake();
                return true;
            }
            if (key == Qt::Key_Escape) {
                lbxColumnsExit();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut && lbxColumns->isVisible()) {
            lbxColumnsExit();
        }
        return false;
    });

    dbgChild->horizontalHeader()->setSectionsClickable(true);
    connect(dbgChild->horizontalHeader(), &QHeaderView::sectionClicked, this, &T_frmVLChild::dbgChildTitleClick);

    connect(actSaveColumns, &QAction::triggered, this, &T_frmVLChild::actSaveColumnsExecute);
    connect(actFind, &QAction::triggered, this, &T_frmVLChild::actFindExecute);
    connect(actSort, &QAction::triggered, this, &T_frmVLChild::actSortExecute);
    connect(actFilter, &QAction::triggered, this, &T_frmVLChild::actFilterExecute);
    actFilter->setVisible(true);
}

// --- tabs -------------------------------------------------------------------------------------------

void T_frmVLChild::tbcChildChanging()
{
    // Leaving the master tab names its record in the window caption of the dependent tabs.
    if (CurrentTab != 0 || !m_viewLoaded || !Q_Data->Active())
        return;
    for (int i = 0; i < DSChild->columnCount(); ++i) {
        if (dbgChild->isColumnHidden(i))
            continue;
        const QString value = Q_Data->FetchedCount() > 0 ? Q_Data->Fields(i).AsString() : QString();
        MasterCaption = DSChild->headerData(i, Qt::Horizontal).toString() + QStringLiteral(": ") + value;
        return;
    }
}

void T_frmVLChild::tbcChildChange(int tab)
{
    // The strip also reports its first tab while the first loading builds it: nothing to leave.
    if (!m_viewLoaded || m_single || tab == CurrentTab || tab < 0 || tab >= MaxTabs)
        return;
    const int left = CurrentTab;
    // A dependent tab is rebuilt from its view at every visit; another tab comes back with its
    // own filter, order and row.
    if (isDependentCaption(tbcChild->tabText(left))) {
        TabRecNo[left] = 0;
        TabListSql[left].clear();
    } else {
        TabRecNo[left] = CurrentRecNo();
        TabListSql[left] = ListSql;
    }
    if (tab == 0)
        ExtraKeyValues.clear();
    CurrentTab = tab;
    SwitchTab(left);
}

void T_frmVLChild::Action11Execute(int n)
{
    // On the detail page Alt+n shows the record's page n, when it has one.
    if (DetailShown()) {
        if (QWidget *page = DetailPage()->Page(n - 1))
            DetailPage()->pgcDetail->setCurrentWidget(page);
        return;
    }
    if (n > tbcChild->count() || n - 1 == CurrentTab)
        return;
    // The same way as a click: the tab left keeps its list SQL and row (a dependent one
    // neither), so the conditions of a tab never pile up.
    tbcChildChanging();
    {
        QSignalBlocker quiet(tbcChild);
        tbcChild->setCurrentIndex(n - 1);
    }
    tbcChildChange(n - 1);
}

void T_frmVLChild::SwitchTab(int leftTab)
{
    edtFilter->clear();
    // Leaving the master tab takes the values its dependent tabs are keyed on; the design is
    // still the left tab's.
    if (Design.des_ord == 0 && leftTab == 0) {
        if (!MasterColumn.isEmpty())
            MasterValue = ListFieldValue(MasterColumn);
        QList<QPair<QString, QString>> extras;
        for (const QString &column : ExtraKeyColumns)
            extras.append({column.trimmed(), ListFieldValue(column.trimmed())});
        const QString head = MasterColumn + u'=' + MasterValue + u';';
        ExtraKeyValues = listsql::MasterParameter(MasterColumn, MasterValue, extras).mid(head.size());
    }
    const QString param = MasterColumn + u'=' + MasterValue + u';' + ExtraKeyValues;
    if (!isDependentCaption(tbcChild->tabText(CurrentTab)))
        MasterCaption.clear();
    SearchColumn.clear();
    LoadView(LoadedGid, CurrentTab, false, 0, param);
    if (TabRecNo[CurrentTab] > 0)
        GoToRecord(TabRecNo[CurrentTab]);
}

void T_frmVLChild::tbcChildMouseDown()
{
    kv::ShowInformation(QString::number(View.vie_gid) + QStringLiteral(": ") + View.vie_tit);
}

// --- quick filter and the column chooser --------------------------------------------------------

const meta::DnColumn *T_frmVLChild::FindSearchColumn(const QString &caption) const
{
    const QList<listsql::ListColumn> columns = listsql::ListColumnsOf(ListColumns);
    const listsql::ListColumn *found = listsql::FindColumn(columns, dn::TranslateBack(caption));
    return found ? &ListColumns[found - columns.constData()] : nullptr;
}

void T_frmVLChild::edtFilterKeyDown()
{
    TabFilter.clear();
    listsql::ConditionResult r;
    if (!edtFilter->text().isEmpty()) {
        const meta::DnColumn *found = FindSearchColumn(cbxColumns->text());
        const QList<listsql::ListColumn> column = found ? listsql::ListColumnsOf({*found}) : QList<listsql::ListColumn>();
        r = listsql::QuickFilterCondition(column.isEmpty() ? nullptr : &column.first(), edtFilter->text());
        if (!r.ok) {
            // A date or number that is none: said, and nothing sent.
            kv::ShowError(r.message);
            edtFilter->setFocus();
            return;
        }
    }
    if (!AddWhere(r.condition)) {
        edtFilter->setFocus();
        return;
    }
    OpenList();
    dbgChild->setFocus();
}

void T_frmVLChild::cbxColumnsButtonClick()
{
    if (DetailShown() || lbxColumns->count() < 2)
        return;
    lbxColumns->show();
    lbxColumns->raise();
    lbxColumns->setFocus();
}

void T_frmVLChild::lbxColumnsTake()
{
    if (lbxColumns->count() == 0)
        return;
    const int row = lbxColumns->currentRow() > 0 ? lbxColumns->currentRow() : 0;
    SearchColumn = lbxColumns->item(row)->text();
    cbxColumns->setText(SearchColumn);
    lbxColumnsExit();
}

void T_frmVLChild::lbxColumnsExit()
{
    lbxColumns->hide();
    edtFilter->setFocus();
}

void T_frmVLChild::Action20Execute(int n)
{
    if (DetailShown() || lbxColumns->count() < n)
        return;
    SearchColumn = lbxColumns->item(n - 1)->text();
    cbxColumns->setText(SearchColumn);
    edtFilter->setFocus();
}

void T_frmVLChild::Action29Execute()
{
    edtFilter->clear();
    edtFilter->setFocus();
}

// --- sorting -------------------------------------------------------------------------------------------

void T_frmVLChild::dbgChildTitleClick(int column)
{
    if (!m_viewLoaded)
        return;
    // The grid's columns are the select list's fields in order.
    SetOrderBy(listsql::TitleClickOrder(ListSql, column + 1));
    OpenList();
    edtFilter->setFocus();
}

void T_frmVLChild::SetOrderBy(const QString &text)
{
    const listsql::OrderResult r = listsql::SetOrderBy(ListSql, text);
    ListSql = r.sql;
    OrderPart = r.orderPart;
}

// --- the layout save -------------------------------------------------------------------------------

void T_frmVLChild::actSaveColumnsExecute()
{
    if (!m_viewLoaded || DetailShown())
        return;
    // Column rows past the grid's columns describe nothing shown; a hidden column keeps the
    // width it has for the roles that see it.
    const int columns = std::min(int(ListColumns.size()), DSChild->columnCount());
    QList<int> widths;
    try {
        Q_Pom->Close();
        Q_Pom->SetSQL(QStringLiteral("update dn_columns set col_wdt = :wdt where col_gid = :gid"));
        for (int i = 0; i < columns; ++i) {
            const int width = dbgChild->isColumnHidden(i) ? ListColumns[i].col_wdt : dbgChild->columnWidth(i);
            Q_Pom->ParamByName(QStringLiteral("wdt")).SetInteger(width);
            Q_Pom->ParamByName(QStringLiteral("gid")).SetInteger(ListColumns[i].col_gid);
            Q_Pom->ExecSQL();
            widths << width;
        }
        Q_Pom->SetSQL(QStringLiteral("update dn_views set vie_wdt = :wdt, vie_hgt = :hgt where vie_gid = :gid"));
        Q_Pom->ParamByName(QStringLiteral("wdt")).SetInteger(width());
        Q_Pom->ParamByName(QStringLiteral("hgt")).SetInteger(height());
        Q_Pom->ParamByName(QStringLiteral("gid")).SetInteger(View.vie_gid);
        Q_Pom->ExecSQL();
        if (m_limitShown) {
            Q_Pom->SetSQL(QStringLiteral("update dn_design set des_lim = :lim where des_gid = :gid"));
            Q_Pom->ParamByName(QStringLiteral("lim")).SetInteger(listsql::ParseRowLimit(edtLimit->text()));
            Q_Pom->ParamByName(QStringLiteral("gid")).SetInteger(Design.des_gid);
            Q_Pom->ExecSQL();
        }
    } catch (const db::DbError &e) {
        kv::ShowError(QString::fromUtf8(e.what()));
        try {
            TR_Child->Rollback();
        } catch (const db::DbError &) {
        }
        actRefreshExecute();
        return;
    }
    if (const QString failed = CommitChildWork(); !failed.isEmpty()) {
        kv::ShowError(failed);
    } else {
        // The window's copy of the column rows keeps what is stored now.
        QList<meta::DnColumn> &stored = m_columnRows[View.vie_gid];
        for (int i = 0; i < widths.size() && i < stored.size(); ++i)
            stored[i].col_wdt = widths[i];
    }
    actRefreshExecute();
}

// --- the search, sort and template dialogs -------------------------------------------------------

namespace {

// Shows the dialog on one page for the window's view; the dialog when the user accepted it, else
// nullptr.
T_frmTools *runTools(T_frmVLChild &w, const QString &caption, QWidget *(*page)(T_frmTools &))
{
    T_frmTools *tools = T_frmTools::Instance();
    tools->ViewGid = w.View.vie_gid;
    tools->Columns = w.ListColumns;
    tools->Data = w.Q_Data;
    tools->ToolsAccepted = false;
    tools->setWindowTitle(Translate(caption));
    tools->ShowPage(page(*tools));
    kv::ShowModal(*tools);
    return tools->ToolsAccepted ? tools : nullptr;
}

} // namespace

void T_frmVLChild::actFindExecute()
{
    if (!m_viewLoaded || DetailShown())
        return;
    if (T_frmTools *tools = runTools(*this, QStringLiteral("Výběr položek"), [](T_frmTools &t) { return t.tshConditions; })) {
        if (!AddWhere(tools->WhereText))
            return;
        OpenList();
        dbgChild->setFocus();
    }
}

void T_frmVLChild::actSortExecute()
{
    if (!m_viewLoaded || DetailShown())
        return;
    if (T_frmTools *tools = runTools(*this, QStringLiteral("Třídění"), [](T_frmTools &t) { return t.tshSort; })) {
        SetOrderBy(tools->OrderText);
        OpenList();
        dbgChild->setFocus();
    }
}

void T_frmVLChild::actFilterExecute()
{
    if (!m_viewLoaded || DetailShown())
        return;
    // A new template takes the active filter and order: the user's own condition, never the
    // restriction to the unit that happens to be logged in.
    T_frmToolsNew *editor = T_frmToolsNew::Instance();
    editor->edtWhere->setPlainText(TabUserFilter[CurrentTab]);
    editor->edtOrder->setText(OrderPart.isEmpty() ? QString() : QStringLiteral("ORDER BY ") + OrderPart);
    if (T_frmTools *tools =
            runTools(*this, QStringLiteral("Výběrové a řadící filtry"), [](T_frmTools &t) { return t.tshPattern; })) {
        // A template whose condition is refused changes nothing, its order neither.
        if (!AddWhere(tools->WhereText))
            return;
        SetOrderBy(tools->OrderText);
        edtFilter->clear();
        OpenList();
        dbgChild->setFocus();
    }
}
