/*
 * Runs the modal look-up window. Each showing the program requests goes through FormActivate: it
 * commits the read-only transaction, reads the view named in LookupViewSpec and its list columns
 * from dn_views and dn_columns, builds LookupSql, adds the caller's filter and calls
 * OpenLookupList. OpenLookupList runs LookupSql on Q_Data and hands it to the TListModel behind
 * dbgChild, hides the columns the role does not grant, fits the column widths and widens the
 * window. Enter in edtFilter adds a condition on the column named in cbxColumns and reopens the
 * list, and a title click re-sorts it. Enter or a double click on a row moves Q_Data to that row
 * and accepts, so the caller reads the pick through FieldText.
 */
#include "frmLookUp.h"
#include "ui_frmLookUp.h"

#include "frontend/core/dmMain.h"
#include "frontend/core/uDNGlobal.h"
#include "frontend/core/uDNGlot.h"

#include "uGridColours.h"
#include "uListModel.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/ui/ComboEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TColor.h"
#include "platform/ui/WaitCursor.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QTableView>

#include <algorithm>

namespace {

// The list of columns to choose from.
constexpr int ColumnListColour = 8454143;
constexpr int GridRowHeight = 17;

// Both the main Return key and the keypad Enter count as Enter for the grid, the filter edit and
// the column list.
bool isEnter(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

} // namespace

// The form's controls are copied into public members and the three queries share TR_LookUp. None
// of the queries gets a database here: FormActivate attaches them to DM->IBDB at each showing.
T_frmLookUp::T_frmLookUp(QWidget *parent)
    : QDialog(parent), ui(new Ui::T_frmLookUp), m_model(new TListModel(this))
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("_frmLookUp"));
    // _frmLookUp points at the newest instance, and the destructor clears it only while it still
    // points here.
    _frmLookUp = this;
    pnlSearch = ui->pnlSearch;
    edtFilter = ui->edtFilter;
    cbxColumns = ui->cbxColumns;
    dbgChild = ui->dbgChild;
    lbxColumns = ui->lbxColumns;
    btnXi = ui->btnXi;

    TR_LookUp = new db::Transaction(nullptr, this);
    TR_LookUp->SetReadOnly(true);
    Q_View = new db::Query(nullptr, nullptr, this);
    Q_Data = new db::Query(nullptr, nullptr, this);
    Q_Columns = new db::Query(nullptr, nullptr, this);

    cbxColumns->SetButtonKind(kv::ComboEdit::ButtonKind::DropDown);
    cbxColumns->SetTypingAllowed(false);
    // The drop-down button opens the column chooser, as Ctrl+W does.
    connect(cbxColumns, &kv::ComboEdit::ButtonClicked, this, &T_frmLookUp::cbxColumnsButtonClick);

    dbgChild->setModel(m_model);
    dbgChild->verticalHeader()->setDefaultSectionSize(GridRowHeight);
    dbgChild->verticalHeader()->hide();
    PaintListGrid(dbgChild);
    // A double click on empty grid space gives an invalid index and takes nothing.
    connect(dbgChild, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            dbgChildDblClick();
    });
    connect(dbgChild->horizontalHeader(), &QHeaderView::sectionClicked, this, &T_frmLookUp::dbgChildTitleClick);
    // Enter and Esc on these three widgets are caught in eventFilter before the widgets themselves
    // handle them.
    dbgChild->installEventFilter(this);
    edtFilter->installEventFilter(this);
    lbxColumns->installEventFilter(this);
    QPalette list = lbxColumns->palette();
    list.setColor(QPalette::Base, kv::fromTColor(ColumnListColour));
    lbxColumns->setPalette(list);
    // A single click takes the clicked column, as Enter in the list does.
    connect(lbxColumns, &QListWidget::itemClicked, this, [this] { lbxColumnsTake(); });

    actClose = new QAction(QStringLiteral("Zavřít"), this);
    actClose->setObjectName(QStringLiteral("actClose"));
    actClose->setShortcut(Qt::Key_Escape);
    connect(actClose, &QAction::triggered, this, &T_frmLookUp::actCloseExecute);
    addAction(actClose);
    actChange = new QAction(this);
    actChange->setObjectName(QStringLiteral("actChange"));
    actChange->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    connect(actChange, &QAction::triggered, this, &T_frmLookUp::cbxColumnsButtonClick);
    addAction(actChange);
    // Ctrl+1 to Ctrl+9 pick the n-th offered column as the filter column. For example, Ctrl+3
    // takes the third of four visible columns and does nothing when only two are offered
    // (Action1Execute).
    for (int n = 1; n <= 9; ++n) {
        auto *action = new QAction(this);
        action->setObjectName(QStringLiteral("Action%1").arg(n));
        action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_0 + n)));
        connect(action, &QAction::triggered, this, [this, n] { Action1Execute(n); });
        addAction(action);
        Actions << action;
    }
}

T_frmLookUp::~T_frmLookUp()
{
    if (_frmLookUp == this)
        _frmLookUp = nullptr;
    delete ui;
}

void T_frmLookUp::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only a show the program asks for rebuilds the list. A spontaneous one from the window
    // system, such as restoring the window, keeps the user's filtering and position.
    if (!event->spontaneous())
        FormActivate();
}

void T_frmLookUp::FormActivate()
{
    // The model is detached before the queries close, so the grid never reads from a closed
    // Q_Data.
    LookupAccepted = false;
    m_model->SetQuery(nullptr);
    for (db::Query *q : {Q_View, Q_Data, Q_Columns})
        q->Close();
    try {
        // A new showing sees what was committed since the last one.
        if (TR_LookUp->Active())
            TR_LookUp->Commit();
    } catch (const db::DbError &) {
        // A failed commit is rolled back, so the transaction is not left active with the old
        // snapshot.
        TR_LookUp->Rollback();
    }
    // The transaction and the queries are bound to the data module's current attachment at every
    // showing.
    TR_LookUp->SetDefaultDatabase(DM->IBDB);
    for (db::Query *q : {Q_View, Q_Data, Q_Columns}) {
        q->SetDatabase(DM->IBDB);
        q->SetTransaction(TR_LookUp);
    }
    const listsql::LookupSpec spec = listsql::ParseLookupSpec(LookupViewSpec);
    m_view = meta::DnView();
    m_columnRows.clear();
    m_listColumns.clear();

    // The view's title is bound: a title may hold any character.
    Q_View->SetSQL(QStringLiteral("select * from dn_views inner join dn_columns on col_vie_gid = vie_gid where vie_tit = :vie_tit"));
    Q_View->ParamByName(QStringLiteral("vie_tit")).SetString(spec.viewTitle);
    // A filter column is needed only when the caller passed a filter; its caption is the
    // translated filter source taken from the spec.
    LookupFilterColumn = LookupFilter.isEmpty() ? QString() : dn::Translate(spec.filterSource());
    Q_View->Open();
    // When no view has this title, m_view stays default-constructed and both column lists stay
    // empty.
    if (!Q_View->Eof()) {
        // The join returns one row per column of the view; the view's fields are read from the
        // first row only.
        m_view = meta::ReadView(*Q_View);
        // vie_gid is a number read from the database, so it is concatenated into the text. Only
        // list columns (col_typ=0) are read, in col_ord order, which OpenLookupList pairs with
        // result fields by position.
        Q_Columns->SetSQL(QStringLiteral("select * from dn_columns where col_vie_gid = ") + QString::number(m_view.vie_gid)
                          + QStringLiteral(" and col_typ=0 order by col_ord"));
        Q_Columns->Open();
        m_columnRows = meta::ReadRows(*Q_Columns, meta::ReadColumn);
        Q_Columns->Close();
        for (const meta::DnColumn &c : m_columnRows)
            m_listColumns << listsql::ListColumn{c.col_tit, c.col_tab, c.col_col, c.col_var, c.col_ord};
    }
    Q_View->Close();
    setWindowTitle(QStringLiteral("Náhled na: ") + dn::Translate(m_view.vie_tit));
    LookupSql = listsql::LookupSqlFromView(m_view.vie_sql, ActiveLanguage);
    // A new showing starts from the view's SQL: the condition of the previous one is gone.
    LookupCondition.clear();
    // LookupCondition was just cleared, so the caller's filter goes into the bare view SQL instead
    // of replacing an earlier condition.
    AddLookupFilter(listsql::LookupFilterCondition(LookupFilter, LookupColumnName(LookupFilterColumn)));
    OpenLookupList();
    // NECMB fields start in the filter edit, where the caller may have put the typed text; every
    // other mode starts in the grid.
    if (LookupMode == QLatin1String("NECMB"))
        edtFilter->setFocus();
    else
        dbgChild->setFocus();
}

QString T_frmLookUp::LookupColumnName(const QString &caption) const
{
    // Captions are shown translated, so the caption is translated back before it is matched
    // against the view's column titles.
    const listsql::ListColumn *column = listsql::FindColumn(m_listColumns, dn::TranslateBack(caption));
    return column ? listsql::ColumnReference(*column) : QString();
}

void T_frmLookUp::AddLookupFilter(const QString &condition)
{
    // listsql returns both the new SQL and the condition it inserted. Keeping the inserted
    // condition in LookupCondition is what lets the next call swap it out.
    const listsql::FilterResult r = listsql::AddLookupFilter(LookupSql, LookupCondition, condition, m_listColumns, LoginGid);
    LookupSql = r.sql;
    LookupCondition = r.inserted;
}

void T_frmLookUp::OpenLookupList()
{
    // failed stays null on success. The error box is shown after the block, once the wait cursor
    // is gone.
    QString failed;
    {
        kv::WaitCursor hourglass;
        // The grid and the chooser stay hidden while the query reopens; the grid is shown again at
        // the end, even after a failure.
        dbgChild->hide();
        lbxColumns->hide();
        m_model->SetQuery(nullptr);
        try {
            if (LookupSql.trimmed().isEmpty())
                throw db::DbError(QStringLiteral("Pohled nemá seznam."));
            Q_Data->Close();
            Q_Data->SetSQL(LookupSql);
            // A statement that is not a select is refused before Open, so it is never executed.
            if (!Q_Data->IsQuery())
                throw db::DbError(listsql::NotAQueryText(dn::Translate(m_view.vie_tit)));
            Q_Data->Open();
            m_model->SetQuery(Q_Data);
            // The first batch is fetched at once, so rowCount and the first-row selection below
            // already see rows.
            m_model->fetchMore({}); // the first rows, before the grid asks
        } catch (const db::DbError &e) {
            Q_Data->Close();
            m_model->SetQuery(nullptr);
            failed = e.Message();
        }
    }
    // The specified text, and the reason beneath it.
    if (!failed.isNull())
        kv::ShowError(QStringLiteral("Chyba SQL: ") + m_view.vie_tit + QStringLiteral("\n\n") + failed);

    // The i-th list column of the view describes the i-th field of the list.
    lbxColumns->clear();
    QStringList titles;
    for (int i = 0; i < m_model->columnCount(); ++i) {
        // The caption comes from the view column at the same index, or from the raw field name for
        // fields beyond the view's columns. Such extra fields are always hidden.
        const meta::DnColumn *c = i < m_columnRows.size() ? &m_columnRows.at(i) : nullptr;
        const QString caption = c ? dn::Translate(c->col_tit) : Q_Data->Fields(i).FieldName();
        titles << caption;
        // A column is shown only when it has a view column whose col_sel NoRoleAnyCase does not
        // reject. Only the shown columns are offered as filter columns.
        const bool visible = c && !NoRoleAnyCase(c->col_sel);
        dbgChild->setColumnHidden(i, !visible);
        if (visible)
            lbxColumns->addItem(caption);
    }
    m_model->SetTitles(titles);
    // Widths once the titles are set: a column is never narrower than its title.
    int columnsWidth = 0;
    for (int i = 0; i < m_model->columnCount(); ++i)
        if (!dbgChild->isColumnHidden(i)) {
            // col_wdt is the view's width for the column; fields without a view column pass 0 and
            // are fitted to their title alone.
            SetFittingColumnWidth(dbgChild->horizontalHeader(), dbgChild->fontMetrics(), i, i < m_columnRows.size() ? m_columnRows.at(i).col_wdt : 0);
            columnsWidth += dbgChild->columnWidth(i);
        }
    // The window widens to show its columns, as far as the screen allows.
    const int wanted = columnsWidth + dbgChild->verticalHeader()->width() + 2 * dbgChild->frameWidth()
                       + dbgChild->verticalScrollBar()->sizeHint().width() + (width() - dbgChild->width());
    const int room = screen() ? screen()->availableGeometry().width() : wanted;
    if (width() < std::min(wanted, room))
        resize(std::min(wanted, room), height());
    // Without a filter column, the first offered column becomes the search column.
    if (LookupFilterColumn.isEmpty() && lbxColumns->count() > 0)
        LookupFilterColumn = lbxColumns->item(0)->text();
    cbxColumns->setText(LookupFilterColumn);
    QPalette grid = dbgChild->palette();
    grid.setColor(QPalette::Base, SchemeLightColour(SchemeIndex));
    dbgChild->setPalette(grid);
    // Selecting the first row lets Enter take it straight away.
    if (m_model->rowCount() > 0)
        dbgChild->setCurrentIndex(m_model->index(0, 0));
    dbgChild->show();
}

int T_frmLookUp::RowCount() const
{
    return m_model->rowCount();
}

QString T_frmLookUp::FieldText(const QString &fieldName) const
{
    // Returns empty when Q_Data is closed, for example after a failed open, or when it is
    // positioned past its last row.
    if (!Q_Data->Active() || Q_Data->Eof())
        return QString();
    const db::Field *field = Q_Data->FindField(fieldName);
    return field ? field->AsString() : QString();
}

void T_frmLookUp::actCloseExecute()
{
    LookupAccepted = false;
    reject();
}

void T_frmLookUp::dbgChildEnter()
{
    // An empty list has no row to take.
    if (m_model->rowCount() == 0 || !dbgChild->currentIndex().isValid())
        return;
    // The caller reads the chosen row as the list's current record.
    Q_Data->SetRecNo(dbgChild->currentIndex().row() + 1);
    LookupAccepted = true;
    accept();
}

void T_frmLookUp::dbgChildDblClick()
{
    dbgChildEnter();
}

void T_frmLookUp::dbgChildTitleClick(int column)
{
    // The SQL takes the 1-based position of the column, so a click on column 0 sorts by position
    // 1.
    LookupSql = listsql::LookupTitleClickSql(LookupSql, column + 1);
    OpenLookupList();
    edtFilter->setFocus();
}

void T_frmLookUp::edtFilterEnter()
{
    // The search column is the caption shown in cbxColumns, mapped back to a column reference.
    const QString reference = LookupColumnName(cbxColumns->text());
    if (reference.isEmpty())
        return; // no column to search in
    // This replaces the previous condition rather than adding to it, because AddLookupFilter swaps
    // out LookupCondition.
    AddLookupFilter(listsql::LookupEditCondition(reference, edtFilter->text()));
    OpenLookupList();
    dbgChild->setFocus();
}

void T_frmLookUp::cbxColumnsButtonClick()
{
    // With fewer than two offered columns there is nothing to choose.
    if (lbxColumns->count() < 2)
        return;
    lbxColumns->show();
    lbxColumns->setFocus();
}

void T_frmLookUp::lbxColumnsTake()
{
    // With no current row (-1), the first item is taken.
    const int row = lbxColumns->currentRow() > 0 ? lbxColumns->currentRow() : 0;
    if (QListWidgetItem *item = lbxColumns->item(row)) {
        LookupFilterColumn = item->text();
        cbxColumns->setText(LookupFilterColumn);
    }
    lbxColumns->hide();
    edtFilter->setFocus();
}

void T_frmLookUp::lbxColumnsEscape()
{
    lbxColumns->hide();
    edtFilter->setFocus();
}

void T_frmLookUp::Action1Execute(int number)
{
    // number counts from 1; a number beyond the offered columns is ignored.
    if (number < 1 || number > lbxColumns->count())
        return;
    lbxColumns->setCurrentRow(number - 1);
    lbxColumnsTake();
}

bool T_frmLookUp::eventFilter(QObject *watched, QEvent *event)
{
    // ShortcutOverride arrives before the window's actions see the key. Accepting it stops
    // actClose's Esc shortcut from firing, so the KeyPress below reaches the list.
    if (event->type() == QEvent::ShortcutOverride && watched == lbxColumns) {
        // Esc in the column list closes the list, not the window.
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            event->accept();
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Returning true consumes the key, so the dialog's own Enter handling does not act on it
        // as well.
        if (watched == dbgChild && isEnter(key)) {
            dbgChildEnter();
            return true;
        }
        if (watched == edtFilter && isEnter(key)) {
            edtFilterEnter();
            return true;
        }
        if (watched == lbxColumns && isEnter(key)) {
            lbxColumnsTake();
            return true;
        }
        if (watched == lbxColumns && key->key() == Qt::Key_Escape) {
            lbxColumnsEscape();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
