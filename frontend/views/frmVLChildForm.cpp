// The fixed controls and the actions of the view window, built once when it is created, with
// the names, captions, sizes and shortcuts the window is known by.
#include "frmVLChild.h"

#include "frontend/core/uDNGlot.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TColor.h"
#include "uListModel.h"
#include "uViewWindow.h"

#include <QAction>
#include <QBoxLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QToolBar>

namespace {

template <typename W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

void T_frmVLChild::buildComponents()
{
    auto *client = named(new QWidget(this), "ClientArea");
    setWidget(client);
    auto *outer = new QVBoxLayout(client);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    outer->addLayout(body, 1);
    stbChild = named(new QStatusBar(client), "stbChild");
    stbChild->setSizeGripEnabled(false);
    outer->addWidget(stbChild);

    // The page control: the list page and the detail page, tabs at the bottom.
    pgcVL = named(new QTabWidget(client), "pgcVL");
    pgcVL->setTabPosition(QTabWidget::South);
    tbsList = named(new QWidget, "tbsList");
    tbsDetail = named(new QWidget, "tbsDetail");
    pgcVL->addTab(tbsList, Translate(QStringLiteral("Seznam")));
    pgcVL->addTab(tbsDetail, Translate(QStringLiteral("Položky")));
    body->addWidget(pgcVL, 1);

    // The side panel with the six action groups, the notes panel and the notes button.
    pnlChild = named(new QWidget(client), "pnlChild");
    pnlChild->setFixedWidth(viewwin::SidePanelWidth);
    auto *side = new QVBoxLayout(pnlChild);
    side->setContentsMargins(2, 2, 2, 2);
    scrChild = named(new QScrollArea(pnlChild), "scrChild");
    scrChild->setWidgetResizable(true);
    auto *groups = new QWidget;
    auto *groupsLayout = new QVBoxLayout(groups);
    groupsLayout->setContentsMargins(0, 0, 0, 0);
    groupsLayout->setSpacing(0);
    static const char *const groupNames[] = {"grp0", "grp1", "grp2", "grp3", "grp4", "grp5"};
    static const char *const listNames[] = {"lvw0", "lvw1", "lvw2", "lvw3", "lvw4", "lvw5"};
    for (int i = 0; i < 6; ++i) {
        grp[i] = named(new QGroupBox(groups), groupNames[i]);
        auto *l = new QVBoxLayout(grp[i]);
        l->setContentsMargins(2, 2, 2, 2);
        lvw[i] = named(new QListWidget(grp[i]), listNames[i]);
        lvw[i]->setViewMode(QListView::IconMode);
        lvw[i]->setMouseTracking(true);
        l->addWidget(lvw[i]);
        grp[i]->hide();
        groupsLayout->addWidget(grp[i]);
    }
    groupsLayout->addStretch(1);
    scrChild->setWidget(groups);
    side->addWidget(scrChild, 1);
    pnlHelp = named(new QWidget(pnlChild), "pnlHelp");
    auto *help = new QVBoxLayout(pnlHelp);
    help->setContentsMargins(0, 0, 0, 0);
    memHelp = named(new QTextEdit(pnlHelp), "memHelp");
    memHelp->setAcceptRichText(false);
    btnHelpClose = named(new QPushButton(pnlHelp), "btnHelpClose");
    help->addWidget(memHelp);
    help->addWidget(btnHelpClose);
    pnlHelp->setFixedHeight(0); // the notes panel opens to 100 pixels with F1
    side->addWidget(pnlHelp);
    scpChildHelp1 = named(new QPushButton(pnlChild), "scpChildHelp1");
    side->addWidget(scpChildHelp1);
    XiButton1 = named(new QPushButton(pnlChild), "XiButton1");
    XiButton1->setEnabled(false);
    XiButton1->setFixedHeight(4);
    side->addWidget(XiButton1);
    body->addWidget(pnlChild);
    pnlChild->hide();
    scrChild->installEventFilter(this);

    // The list page: tab strip, tool bar, search panel and grid.
    auto *list = new QVBoxLayout(tbsList);
    list->setContentsMargins(2, 2, 2, 2);
    list->setSpacing(2);
    tbcChild = named(new kv::TabStrip(tbsList), "tbcChild");
    tbcChild->setLook(kv::TabStrip::Look::Buttons);
    tbcChild->setTabWidth(150);
    list->addWidget(tbcChild);
    ToolBar1 = named(new QToolBar(tbsList), "ToolBar1");
    ToolBar1->setIconSize(QSize(16, 16));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    list->addWidget(ToolBar1);

    pnlSearch = named(new QWidget(tbsList), "pnlSearch");
    auto *search = new QHBoxLayout(pnlSearch);
    search->setContentsMargins(0, 0, 0, 0);
    edtFilter = named(new QLineEdit(pnlSearch), "edtFilter");
    cbxColumns = named(new QLineEdit(pnlSearch), "cbxColumns");
    cbxColumns->setReadOnly(true);
    cbxColumns->setMaximumWidth(200);
    search->addWidget(edtFilter, 1);
    search->addWidget(cbxColumns);
    pnlLimit = named(new QWidget(pnlSearch), "pnlLimit");
    auto *limit = new QHBoxLayout(pnlLimit);
    limit->setContentsMargins(0, 0, 0, 0);
    lblRadky = named(new QLabel(pnlLimit), "lblRadky");
    edtLimit = named(new QSpinBox(pnlLimit), "edtLimit");
    edtLimit->setRange(0, 99999999);
    edtLimit->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    limit->addWidget(lblRadky);
    limit->addWidget(edtLimit);
    search->addWidget(pnlLimit);
    list->addWidget(pnlSearch);

    dbgChild = named(new QTableView(tbsList), "dbgChild");
    DSChild = new TListModel(this);
    DSChild->setObjectName(QStringLiteral("DSChild"));
    dbgChild->setModel(DSChild);
    dbgChild->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgChild->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgChild->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgChild->setAlternatingRowColors(true);
    dbgChild->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    dbgChild->setWordWrap(false);
    dbgChild->verticalHeader()->setDefaultSectionSize(18);
    dbgChild->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    dbgChild->verticalHeader()->hide();
    dbgChild->horizontalHeader()->setSectionsClickable(true);
    dbgChild->horizontalHeader()->setHighlightSections(false);
    dbgChild->setContextMenuPolicy(Qt::CustomContextMenu);
    dbgChild->installEventFilter(this);
    list->addWidget(dbgChild, 1);
    lbxColumns = named(new QListWidget(tbsList), "lbxColumns");
    lbxColumns->hide();

    pmuMenu = named(new QMenu(this), "pmuMenu");
    mnuCount = pmuMenu->addAction(Translate(QStringLiteral("Počet")));
    mnuCount->setObjectName(QStringLiteral("mnuCount"));
    connect(mnuCount, &QAction::triggered, this, &T_frmVLChild::mnuCountClick);
    connect(dbgChild, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { pmuMenu->popup(dbgChild->viewport()->mapToGlobal(pos)); });
    connect(dbgChild, &QAbstractItemView::doubleClicked, this, [this] {
        if (actDetail->isEnabled())
            actDetail->trigger();
    });
    connect(dbgChild->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &T_frmVLChild::gridCurrentChanged);
}

void T_frmVLChild::buildActions()
{
    // Shortcuts reach the window that has the focus, never another MDI child.
    auto make = [this](const char *name, const QString &text, const QKeySequence &key) {
        auto *a = new QAction(text, this);
        a->setObjectName(QLatin1String(name));
        if (!key.isEmpty())
            a->setShortcut(key);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
        return a;
    };
    DataSetFirst1 = make("DataSetFirst1", Translate(QStringLiteral("První záznam")), {});
    DataSetPrior1 = make("DataSetPrior1", Translate(QStringLiteral("Předchozí záznam")), {});
    DataSetNext1 = make("DataSetNext1", Translate(QStringLiteral("Následující záznam")), {});
    DataSetLast1 = make("DataSetLast1", Translate(QStringLiteral("Poslední záznam")), {});
    actClose = make("actClose", {}, QKeySequence(Qt::Key_Escape));
    actDetail = make("actDetail", Translate(QStringLiteral("Editovat záznam")), QKeySequence(Qt::CTRL | Qt::Key_O));
    actRefresh = make("actRefresh", Translate(QStringLiteral("Obnovit seznam")), QKeySequence(Qt::CTRL | Qt::Key_R));
    actNew = make("actNew", Translate(QStringLiteral("Nový záznam")), QKeySequence(Qt::CTRL | Qt::Key_N));
    actDelete = make("actDelete", Translate(QStringLiteral("Vymazat záznam")), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    actSaveColumns = make("actSaveColumns", Translate(QStringLiteral("Uložit vzhled a velikost formuláře")),
                          QKeySequence(Qt::CTRL | Qt::Key_D));
    actPrint = make("actPrint", Translate(QStringLiteral("Tisk seznamu")), QKeySequence(Qt::CTRL | Qt::Key_P));
    actFind = make("actFind", Translate(QStringLiteral("Vybrat dle podmínek")), QKeySequence(Qt::CTRL | Qt::Key_F));
    actSort = make("actSort", Translate(QStringLiteral("Seřadit")), QKeySequence(Qt::CTRL | Qt::Key_Q));
    actFilter = make("actFilter", Translate(QStringLiteral("Výběrové a řadící šablony")), QKeySequence(Qt::CTRL | Qt::Key_L));
    actFilter->setVisible(false);
    actChange = make("actChange", {}, QKeySequence(Qt::CTRL | Qt::Key_W));
    for (int n = 1; n <= 29; ++n) {
        QKeySequence key;
        if (n <= 10)
            key = QKeySequence(Qt::Key(Qt::Key_F1 + n - 1));
        else if (n <= 19)
            key = QKeySequence(Qt::ALT | Qt::Key(Qt::Key_1 + n - 11));
        else if (n <= 28)
            key = QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + n - 20));
        else
            key = QKeySequence(Qt::CTRL | Qt::Key_0);
        Action[n] = make(QStringLiteral("Action%1").arg(n).toLatin1().constData(), {}, key);
    }

    // The tool bar: navigation, search, sort, templates, new, view/edit, delete, print, refresh,
    // column widths; the hints as the users know them.
    auto button = [this](QAction *action, const QString &caption, const QString &hint) {
        QAction *b = ToolBar1->addAction(caption);
        b->setToolTip(Translate(hint));
        connect(b, &QAction::triggered, action, &QAction::trigger);
        connect(action, &QAction::enabledChanged, b, &QAction::setEnabled);
        connect(action, &QAction::visibleChanged, b, [b, action] { b->setVisible(action->isVisible()); });
        b->setVisible(action->isVisible());
        return b;
    };
    button(DataSetFirst1, QStringLiteral("|<"), QStringLiteral("První záznam"));
    button(DataSetPrior1, QStringLiteral("<"), QStringLiteral("Předchozí záznam"));
    button(DataSetNext1, QStringLiteral(">"), QStringLiteral("Následující záznam"));
    button(DataSetLast1, QStringLiteral(">|"), QStringLiteral("Poslední záznam"));
    ToolBar1->addSeparator();
    button(actFind, Translate(QStringLiteral("Hledat")), QStringLiteral("Kombinované hledání"));
    button(actSort, Translate(QStringLiteral("Třídit")), QStringLiteral("Kombinované třídění"));
    button(actFilter, Translate(QStringLiteral("Šablony")), QStringLiteral("Šablony filtrů"));
    ToolBar1->addSeparator();
    button(actNew, Translate(QStringLiteral("Nový")), QStringLiteral("Nový záznam"));
    button(actDetail, Translate(QStringLiteral("Zobrazit")), QStringLiteral("Zobrazit záznam"));
    button(actDetail, Translate(QStringLiteral("Editovat")), QStringLiteral("Editovat záznam"));
    button(actDelete, Translate(QStringLiteral("Odstranit")), QStringLiteral("Odstranit záznam"));
    ToolBar1->addSeparator();
    button(actPrint, Translate(QStringLiteral("Tisk")), QStringLiteral("Tisk seznamu v mřížce"));
    button(actRefresh, Translate(QStringLiteral("Obnovit")), QStringLiteral("Obnovit seznam"));
    button(actSaveColumns, Translate(QStringLiteral("Uložit")), QStringLiteral("Uložit šířku sloupců"));

    connect(DataSetFirst1, &QAction::triggered, this, [this] { GoToRecord(1); });
    connect(DataSetPrior1, &QAction::triggered, this, [this] { GoToRecord(std::max(1, CurrentRecNo() - 1)); });
    connect(DataSetNext1, &QAction::triggered, this, [this] { GoToRecord(CurrentRecNo() + 1); });
    connect(DataSetLast1, &QAction::triggered, this, [this] { GoToRecord(INT_MAX); });
    connect(actClose, &QAction::triggered, this, &T_frmVLChild::mnuExitClick);
    connect(actRefresh, &QAction::triggered, this, &T_frmVLChild::actRefreshExecute);
    connect(actDetail, &QAction::triggered, this, &T_frmVLChild::actDetailExecute);
    connect(actNew, &QAction::triggered, this, &T_frmVLChild::actNewExecute);
    connect(actDelete, &QAction::triggered, this, &T_frmVLChild::actDeleteExecute);
}
