// The view window: creation, state, loading a start or a view (LoadView), its size and closing.
#include "frmVLChild.h"

#include "ui_frmVLChild.h"
#include "uPrintGrid.h"
#include "uViewWindow.h"
#include "frontend/calc/uCalcul.h"
#include "frontend/core/dmMain.h"
#include "frontend/core/uDNGlobal.h"
#include "frontend/core/uDNGlot.h"
#include "frontend/lists/uGridColours.h"
#include "frontend/lists/uListModel.h"
#include "platform/db/Database.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MdiWindows.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TColor.h"
#include "platform/ui/WaitCursor.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>

T_frmVLChild *T_frmVLChild::Create(QMdiArea *area, QObject *owner)
{
    auto *window = new T_frmVLChild(owner);
    if (area)
        area->addSubWindow(window);
    return window;
}

T_frmVLChild *T_frmVLChild::OpenStart(QMdiArea *area, QObject *owner, int staGid, int presetTab, const QPoint &topLeft,
                                      int width, const QFont &font)
{
    T_frmVLChild *window = Create(area, owner);
    window->setFont(font);
    window->move(topLeft);
    window->resize(width, window->height());
    window->CurrentTab = 0;
    window->TabRecNo.fill(0);
    window->PresetTab = presetTab;
    window->show();
    window->LoadView(staGid, 0, false, 0, {});
    return window;
}

T_frmVLChild::T_frmVLChild(QObject *owner) : QMdiSubWindow(nullptr), m_owner(owner), ui(new Ui::T_frmVLChild)
{
    setObjectName(QStringLiteral("_frmVLChild"));
    setAttribute(Qt::WA_DeleteOnClose);
    // A window opened by another view window's action goes with that window.
    if (owner)
        connect(owner, &QObject::destroyed, this, [this] { delete this; });
    QFont f(QStringLiteral("Segoe UI"));
    f.setPixelSize(13);
    setFont(f);
    resize(842, 646);
    setMinimumSize(690, 522);

    TR_List = new db::Transaction(DM->IBDB, this);
    TR_List->SetReadOnly(true);
    TR_Child = new db::Transaction(DM->IBDB, this);
    TR_Detail = new db::Transaction(DM->IBDB, this);
    Q_Data = new db::Query(DM->IBDB, TR_List, this);
    Q_View = new db::Query(DM->IBDB, TR_Child, this);
    Q_Columns = new db::Query(DM->IBDB, TR_Child, this);
    Q_Pom = new db::Query(DM->IBDB, TR_Child, this);
    Q_Pom1 = new db::Query(DM->IBDB, TR_Child, this);
    Q_Warning = new db::Query(DM->IBDB, TR_Child, this);
    Q_Warning->SetSQL(QStringLiteral("select wng_txt from dn_warnings where wng_gid = :gid"));
    SP = new db::StoredProc(DM->IBDB, TR_Child, this);
    Calcul = nullptr;

    buildComponents();
    buildActions();
    buildPrintAndNotes();
    buildListTools();
    wireActionKeys();
    FormCreate();
}

T_frmVLChild::~T_frmVLChild()
{
    // The model reads Q_Data: it goes first.
    dbgChild->setModel(nullptr);
    delete Calcul;
    delete PrintGrid1;
    delete ui;
}

void T_frmVLChild::FormCreate()
{
    pnlHelp->setFixedHeight(0); // the notes panel opens to 100 pixels with F1
    scpChildHelp1->setText(QStringLiteral("F1: ") + Translate(QStringLiteral("Poznámky")));
    // The button under the notes writes them back and closes the panel.
    btnHelpClose->setText(Translate(QStringLiteral("Uložit a zavřít")));
    static const char *const groupCaptions[] = {"Číselníky", "Činnosti", "Moduly", "Závislosti", "Odkazy", "Word, Excel"};
    for (int i = 0; i < 6; ++i)
        grp[i]->setTitle(u'[' + Translate(QString::fromUtf8(groupCaptions[i])) + u']');
    TabFilterText[CurrentTab].clear();
    SearchColumn.clear();
    TabFilter.clear();
    Calcul = new TCalcul;
    pgcVL->setCurrentWidget(tbsList);
    while (tbcChild->count() > 0)
        tbcChild->removeTab(0);
    pnlChild->setAutoFillBackground(true);
    paintAccent();
    PaintListGrid(dbgChild);
}

QColor T_frmVLChild::accentColour() const
{
    return SchemeLightColour(SchemeIndex);
}

void T_frmVLChild::paintAccent()
{
    // The side panel and the tabs other than the current one, as the grid, in the scheme's light
    // colour.
    const QColor accent = accentColour();
    QPalette p = pnlChild->palette();
    p.setColor(QPalette::Window, accent);
    pnlChild->setPalette(p);
    tbcChild->setInactiveTabColor(accent);
}

void T_frmVLChild::refuseList()
{
    // Nothing the user may not see is loaded: no list, no rights.
    m_viewLoaded = false;
    Q_Data->Close();
    DSChild->Reset();
    setListVisible(false);
    ApplyRights();
}

void T_frmVLChild::setListVisible(bool on)
{
    dbgChild->setVisible(on);
}

bool T_frmVLChild::loadStartRows(int gid, QString *databaseMessage)
{
    Q_View->SetSQL(QStringLiteral("select sta_tit, sta_uni, dn_design.*, dn_views.* from dn_views "
                                  "inner join dn_design on des_vie_gid = vie_gid "
                                  "inner join dn_start on sta_gid = des_sta_gid "
                                  "where des_sta_gid = %1 order by des_ord")
                       .arg(gid));
    m_startRows.clear();
    try {
        Q_View->Open();
        for (; !Q_View->Eof(); Q_View->Next())
            m_startRows << StartRow{meta::ReadStart(*Q_View), meta::ReadDesign(*Q_View), meta::ReadView(*Q_View)};
    } catch (const db::DbError &e) {
        m_startRows.clear();
        *databaseMessage = e.Message();
        return false;
    }
    return !m_startRows.isEmpty();
}

void T_frmVLChild::LoadView(int gid, int tab, bool single, int recordId, const QString &param)
{
    OpenRecordId = recordId;
    lblRadky->setText(QStringLiteral("Max:"));
    const int presetTab = PresetTab;
    std::optional<kv::WaitCursor> cursor(std::in_place);
    LoadedGid = gid;
    m_single = single;
    const bool firstLoading = tbcChild->count() == 0;
    QPalette g = dbgChild->palette();
    g.setColor(QPalette::Base, accentColour());
    dbgChild->setPalette(g);

    const listsql::ViewParam p = listsql::ParseViewParam(param);
    ParamPairs = p.presetPairs;
    const bool hasParam = !param.section(u';', 0, 0).isEmpty();

    if (single) {
        KeyColumn.clear();
        MasterColumn.clear();
        KeyValue.clear();
        MasterValue.clear();
        Q_View->SetSQL(QStringLiteral("select * from dn_views where vie_gid = %1").arg(gid));
        bool found = false;
        try {
            Q_View->Open();
            found = !Q_View->Eof();
        } catch (const db::DbError &e) {
            cursor.reset();
            kv::ShowError(viewwin::DatabaseErrorText(QStringLiteral("Pohled %1 nelze načíst z databáze.").arg(gid), e.Message()));
            refuseList();
            return;
        }
        if (!found) {
            cursor.reset();
            kv::ShowError(QStringLiteral("Chyba existence (viegid/single): %1").arg(gid));
            refuseList();
            return;
        }
        View = meta::ReadView(*Q_View);
        Design = {};
        if (firstLoading)
            tbcChild->addTab(viewwin::SingleViewCaption(hasParam, Translate(View.vie_tit), Translate(QStringLiteral("Číselník: "))));
        // A window of its own opened by an action carries the view's title.
        ListCaption = Translate(View.vie_tit);
        setWindowTitle(ListCaption);
        CurrentTab = 0;
    } else {
        if (firstLoading || m_startRows.isEmpty()) {
            QString databaseMessage;
            if (!loadStartRows(gid, &databaseMessage)) {
                cursor.reset();
                kv::ShowError(databaseMessage.isEmpty()
                                  ? QStringLiteral("Chyba existence (stagid): %1").arg(gid)
                                  : viewwin::DatabaseErrorText(QStringLiteral("Start %1 nelze načíst z databáze.").arg(gid), databaseMessage));
                refuseList();
                return;
            }
            if (m_startRows.first().start.sta_uni == 1) {
                // The main window finds the open window of a single-instance start by its tag.
                Tag = gid;
                setProperty("Tag", gid);
            }
            StartTitle = Translate(m_startRows.first().start.sta_tit);
        }
        QString caption = StartTitle;
        if (!MasterCaption.isEmpty())
            caption += QStringLiteral(" [") + MasterCaption + u']';
        setWindowTitle(caption);
        ListCaption = caption;
        KeyColumn.clear();

        QStringList roles;
        for (const StartRow &row : m_startRows)
            roles << row.view.vie_sel;
        m_shown = viewwin::ShownDesigns(roles, [](const QString &r) { return HasRole(r); });
        const int show = viewwin::TabToShow(presetTab, tab, int(m_shown.size()));
        if (show < 0) {
            // Every design is refused by the roles: no tab, no list.
            refuseList();
            return;
        }
        const QStringList masterKey = m_startRows[m_shown.first()].design.des_key.split(u';');
        MasterColumn = masterKey.value(0).trimmed();
        ExtraKeyColumns = masterKey.mid(1);
        ExtraKeyColumns.removeAll(QString());
        if (firstLoading) {
            for (int i = 0; i < m_shown.size(); ++i) {
                const meta::DnDesign &d = m_startRows[m_shown[i]].design;
                tbcChild->addTab(viewwin::TabCaption(i, d.des_key, Translate(d.des_tit)));
                tbcChild->setTabIcon(i, viewwin::TabIcon(d.des_ico));
            }
            QSignalBlocker quiet(tbcChild);
            tbcChild->setCurrentIndex(show);
        }
        const StartRow &row = m_startRows[m_shown[show]];
        View = row.view;
        Design = row.design;
        CurrentTab = show;
        KeyColumn = Design.des_key.section(u';', 0, 0).trimmed();
        // The presets of a dependent tab come from the parameter as given, rewritten for this
        // tab's key pairs only.
        if (!ExtraKeyColumns.isEmpty() && show > 0)
            ParamPairs = listsql::DependentPresetPairs(p.presetPairs, Design.des_key);
    }

    ListSql = !single && !TabListSql[CurrentTab].isEmpty() ? TabListSql[CurrentTab] : listsql::NormaliseSql(View.vie_sql);
    m_viewLoaded = true;

    // A dependent tab, or a single view opened for one record of another list, shows the rows
    // whose key column equals the parameter's value; a value that is no number and no literal
    // loads no list.
    const bool keyed = single ? hasParam : !KeyColumn.isEmpty() && p.hasValue && CurrentTab > 0;
    if (keyed) {
        if (single)
            KeyColumn = p.column;
        TabFilterText[CurrentTab].clear();
        TabUserFilter[CurrentTab].clear();
        KeyValue = p.value;
        if (!AddKeyCondition(QStringLiteral("=") + KeyValue)) {
            cursor.reset();
            kv::ShowError(listsql::RefusedSelectionText());
            refuseList();
            return;
        }
    }
    // Every list with a unit column shows the logged-in unit's rows and those of none, a single
    // view opened by an action too, from its first showing.
    TabFilter = TabFilterText[CurrentTab];
    AddWhere(TabFilter);

    // The row limit of the tab; a single view, or a database without des_lim, has none.
    m_limitShown = !single && Design.des_lim.has_value();
    if (m_limitShown) {
        edtLimit->setValue(*Design.des_lim);
        DesignGid = QString::number(Design.des_gid);
    }
    pnlLimit->setVisible(m_limitShown);

    OrderPart = listsql::OrderPartOf(ListSql);
    OpenList();
    edtFilter->setFocus();
    cursor.reset();

    ApplyListSize();

    if (PresetTab > 0) {
        PresetTab = 0;
        actNew->trigger();
    }
    if (OpenRecordId > 0)
        actDetail->trigger();
}

void T_frmVLChild::ApplyListSize()
{
    if (!m_viewLoaded)
        return;
    QSize size = viewwin::ListWindowSize(View.vie_wdt, View.vie_hgt, SidePanelShown());
    // Wide enough for the list's columns, as far as the MDI area allows (FitSubWindow).
    if (widget() && widget()->layout())
        widget()->layout()->activate();
    int columns = 0;
    for (int i = 0; i < DSChild->columnCount(); ++i)
        if (!dbgChild->isColumnHidden(i))
            columns += dbgChild->columnWidth(i);
    const int chrome = width() - dbgChild->viewport()->width() + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
    size.setWidth(viewwin::WidthForColumns(size.width(), chrome, columns));
    kv::FitSubWindow(*this, size);
}

void T_frmVLChild::FormResize()
{
    // While the side panel is shown the window is never narrower than 842.
    const int least = SidePanelShown() ? meta::ListWidthWithSidePanel : 690;
    if (minimumWidth() != least)
        setMinimumWidth(least);
}

void T_frmVLChild::resizeEvent(QResizeEvent *event)
{
    QMdiSubWindow::resizeEvent(event);
    FormResize();
}

void T_frmVLChild::scrChildResize()
{
    scpChildHelp1->setFixedWidth(std::max(0, scrChild->width() - 9));
}

bool T_frmVLChild::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == scrChild && event->type() == QEvent::Resize)
        scrChildResize();
    if (watched == dbgChild && event->type() == QEvent::KeyPress) {
        // Enter, Insert and Delete in the grid run the record actions.
        const auto *key = static_cast<QKeyEvent *>(event);
        QAction *action = nullptr;
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier)
            action = actDetail;
        else if (key->key() == Qt::Key_Insert && key->modifiers() == Qt::NoModifier)
            action = actNew;
        else if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier)
            action = actDelete;
        if (action) {
            if (action->isEnabled())
                action->trigger();
            return true;
        }
    }
    return QMdiSubWindow::eventFilter(watched, event);
}

void T_frmVLChild::mnuExitClick()
{
    if (DetailShown()) {
        CloseDetail();
        return;
    }
    if (dbgChild->hasFocus()) {
        edtFilter->setFocus();
        return;
    }
    if (lbxColumns->isVisible()) {
        lbxColumns->hide();
        edtFilter->setFocus();
        return;
    }
    close();
}

void T_frmVLChild::closeEvent(QCloseEvent *event)
{
    // On the detail page closing only closes the record; on the list page the window goes.
    if (DetailShown()) {
        event->ignore();
        CloseDetail(); // refused (Cancel, a failed save): the record stays on its page
        return;
    }
    QMdiSubWindow::closeEvent(event);
}
