// The fixed controls and the actions of the view window, built once when it is created, with
// the names, captions, sizes and shortcuts the window is known by.
#include "frmVLChild.h"

#include "ui_frmVLChild.h"
#include "uViewWindow.h"
#include "frontend/core/uDNGlot.h"
#include "frontend/lists/uListModel.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TColor.h"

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
#include <QTextEdit>
#include <QToolBar>

// ToolBar1 is set only here and buildActions adds its buttons to it, so this runs before
// buildActions. The lambdas below read actDetail only when they fire, so they can be connected
// before it exists.
void T_frmVLChild::buildComponents()
{
    // The fixed controls come from the form (frmVLChild.ui); the grid's model, the pop-up menu
    // and the behaviour that the form cannot say are added here.
    auto *client = new QWidget(this);
    // The form's controls become children of client, which becomes the window's content. The
    // member pointers below alias those controls and do not own them.
    ui->setupUi(client);
    setWidget(client);
    stbChild = ui->stbChild;
    pnlChild = ui->pnlChild;
    scrChild = ui->scrChild;
    // The six group boxes and the six lists keep the form's order 0 to 5, so index i is the same
    // slot in both arrays.
    grp = {ui->grp0, ui->grp1, ui->grp2, ui->grp3, ui->grp4, ui->grp5};
    lvw = {ui->lvw0, ui->lvw1, ui->lvw2, ui->lvw3, ui->lvw4, ui->lvw5};
    // Large icons with the caption below, two items to a row of the side panel: a group box
    // grows by 100 pixels for each started pair, so nothing scrolls.
    for (QListWidget *list : lvw) {
        list->setIconSize(QSize(32, 32));
        // Each cell is 84 by 70 pixels, so a pair of items takes 168 pixels across. Elided,
        // wrapped captions keep long names inside the cell.
        list->setGridSize(QSize(84, 70));
        list->setWordWrap(true);
        list->setTextElideMode(Qt::ElideRight);
        list->setMovement(QListView::Static);
        list->setResizeMode(QListView::Adjust);
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    pnlHelp = ui->pnlHelp;
    memHelp = ui->memHelp;
    btnHelpClose = ui->btnHelpClose;
    scpChildHelp1 = ui->scpChildHelp1;
    XiButton1 = ui->XiButton1;
    pgcVL = ui->pgcVL;
    tbsList = ui->tbsList;
    tbsDetail = ui->tbsDetail;
    tbcChild = ui->tbcChild;
    ToolBar1 = ui->ToolBar1;
    pnlSearch = ui->pnlSearch;
    edtFilter = ui->edtFilter;
    cbxColumns = ui->cbxColumns;
    pnlLimit = ui->pnlLimit;
    lblRadky = ui->lblRadky;
    edtLimit = ui->edtLimit;
    dbgChild = ui->dbgChild;
    // A refused list hides the grid; the filter row above it stays where it was.
    {
        QSizePolicy keep = dbgChild->sizePolicy();
        // Without this, the hidden grid would give up its space and the layout would shift the
        // remaining controls into it.
        keep.setRetainSizeWhenHidden(true);
        dbgChild->setSizePolicy(keep);
    }
    lbxColumns = ui->lbxColumns;

    // Index 0 must stay the list tab and index 1 the detail tab. pgcVLChange and DetailShown
    // compare against tbsList and tbsDetail, but the captions go by position.
    pgcVL->setTabText(0, Translate(QStringLiteral("Seznam")));
    pgcVL->setTabText(1, Translate(QStringLiteral("Položky")));
    tbcChild->setLook(kv::TabStrip::Look::Buttons);
    tbcChild->setTabWidth(150);
    // The window's own event filter sees the side panel's events and the grid's events before the
    // controls handle them.
    scrChild->installEventFilter(this);
    dbgChild->installEventFilter(this);

    // The window owns the model; setModel does not take ownership, so the grid only views it.
    DSChild = new TListModel(this);
    DSChild->setObjectName(QStringLiteral("DSChild"));
    dbgChild->setModel(DSChild);

    pmuMenu = new QMenu(this);
    pmuMenu->setObjectName(QStringLiteral("pmuMenu"));
    mnuCount = pmuMenu->addAction(Translate(QStringLiteral("Počet")));
    mnuCount->setObjectName(QStringLiteral("mnuCount"));
    connect(mnuCount, &QAction::triggered, this, &T_frmVLChild::mnuCountClick);
    // The position arrives in the viewport's coordinates. It is mapped from the viewport, not the
    // grid, so the menu is not shifted by the header.
    connect(dbgChild, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { pmuMenu->popup(dbgChild->viewport()->mapToGlobal(pos)); });
    // A double-click goes through actDetail, so it gets the same enabled check and the same
    // actDetailExecute path as Ctrl+O.
    connect(dbgChild, &QAbstractItemView::doubleClicked, this, [this] {
        if (actDetail->isEnabled())
            actDetail->trigger();
    });
    // The grid has a selection model only after setModel, so this connection must come after the
    // model is set.
    connect(dbgChild->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &T_frmVLChild::gridCurrentChanged);
    // buildActions connects a second handler to the same signal. Both run on every tab change.
    connect(pgcVL, &QTabWidget::currentChanged, this, &T_frmVLChild::pgcVLChange);
}

void T_frmVLChild::buildActions()
{
    // Shortcuts reach the window that has the focus, never another MDI child.
    auto make = [this](const char *name, const QString &text, const QKeySequence &key) {
        auto *a = new QAction(text, this);
        a->setObjectName(QLatin1String(name));
        // The four navigation actions pass an empty key and get no shortcut. They are reached
        // through the tool bar only.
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
    // actClose and actChange have no caption and are reached by their keys alone.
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
    // The tool bar button made later copies this hidden state and follows later changes through
    // visibleChanged.
    actFilter->setVisible(false);
    actChange = make("actChange", {}, QKeySequence(Qt::CTRL | Qt::Key_W));
    // Keys by number: 1 to 10 are F1 to F10, 11 to 19 are Alt+1 to Alt+9, 20 to 28 are Ctrl+1 to
    // Ctrl+9, and 29 is Ctrl+0. For example, n=23 gives Key_1+3, that is Ctrl+4. Action must hold
    // index 29; index 0 is not set here.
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
        // The temporary byte array lives until make returns, and setObjectName copies the name,
        // for example Action12.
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
    // Navigation captions are symbols and stay untranslated; button translates only the hints.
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
    // Both the Zobrazit button and the Editovat button trigger actDetail and follow its state
    // together.
    button(actDetail, Translate(QStringLiteral("Zobrazit")), QStringLiteral("Zobrazit záznam"));
    button(actDetail, Translate(QStringLiteral("Editovat")), QStringLiteral("Editovat záznam"));
    button(actDelete, Translate(QStringLiteral("Odstranit")), QStringLiteral("Odstranit záznam"));
    ToolBar1->addSeparator();
    button(actPrint, Translate(QStringLiteral("Tisk")), QStringLiteral("Tisk seznamu v mřížce"));
    button(actRefresh, Translate(QStringLiteral("Obnovit")), QStringLiteral("Obnovit seznam"));
    button(actSaveColumns, Translate(QStringLiteral("Uložit")), QStringLiteral("Uložit šířku sloupců"));

    connect(DataSetFirst1, &QAction::triggered, this, [this] { GoToRecord(1); });
    // From record 1, Prior asks for max(1, 0) = 1, so it never goes below the first row.
    connect(DataSetPrior1, &QAction::triggered, this, [this] { GoToRecord(std::max(1, CurrentRecNo() - 1)); });
    // Next and Last pass numbers without checking the row count. Last asks for INT_MAX, past any
    // row count.
    connect(DataSetNext1, &QAction::triggered, this, [this] { GoToRecord(CurrentRecNo() + 1); });
    connect(DataSetLast1, &QAction::triggered, this, [this] { GoToRecord(INT_MAX); });
    connect(actClose, &QAction::triggered, this, &T_frmVLChild::mnuExitClick);
    // Esc closes the detail page while it is shown (its own action) and the window otherwise: two
    // enabled actions on one key would both stay silent.
    connect(pgcVL, &QTabWidget::currentChanged, this, [this] { actClose->setEnabled(pgcVL->currentWidget() != tbsDetail); });
    connect(actRefresh, &QAction::triggered, this, &T_frmVLChild::actRefreshExecute);
    // The tool bar buttons, the grid's double-click and the detail tab all reach actDetailExecute
    // through this one connection.
    connect(actDetail, &QAction::triggered, this, &T_frmVLChild::actDetailExecute);
    connect(actNew, &QAction::triggered, this, &T_frmVLChild::actNewExecute);
    connect(actDelete, &QAction::triggered, this, &T_frmVLChild::actDeleteExecute);
}
