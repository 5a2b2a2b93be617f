/*
 * Shows a code list that the caller hands over in a grid, and reads it again from the database on
 * every showing, search, sort and accepted edit. LoadList is the one path for this: it runs
 * SelectSql plus a filter plus OrderBySql, keeps the field names and sizes, the shown texts and
 * the raw values in parallel vectors, hides a first field that is named like a key, and rebuilds
 * the grid columns. FieldOfColumn maps a grid column back to its field through that hidden-key
 * offset. The search boxes are made per grid column inside pnlFind and are placed again whenever a
 * column resizes or the grid scrolls. Enter and Insert in the grid open the record editor, but
 * only while the button panel is shown.
 */
#include "frmTable.h"
#include "ui_frmTable.h"

#include "frmTableDetail.h"
#include "uRegisterGrid.h"
#include "ledger/widgets/uRecordEdits.h"

#include "common/uGlot.h"
#include "common/uIBConsts.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"
#include "platform/ui/StringGrid.h"
#include "platform/ui/TypingLimit.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

// The global list window that ShowCodeList uses; the destructor resets it only when it points at
// that instance.
T_frmTable *_frmTable = nullptr;

namespace {

// Object-name prefix of the generated search boxes; the digits after it are the grid column, which
// SearchBox and Search parse back, e.g. "FEdit2" is the box of grid column 2.
const QString SearchBoxPrefix = QStringLiteral("FEdit");

// The wait cursor while a list is read.
struct WaitCursor {
    // The cursor is restored on every exit from the scope, an exception included.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

void ShowCodeList(const CodeListSpec &list, int unitId)
{
    // Without the global window the call does nothing.
    if (!_frmTable)
        return;
    // The list is set before the showing, because the showing runs FormActivate, which loads with
    // these fields.
    _frmTable->SetList(list, unitId);
    kv::ShowModal(*_frmTable);
}

T_frmTable::T_frmTable(db::Database *IBDB, db::Transaction *TR_Def, QWidget *parent)
    : QDialog(parent), ui(new Ui::T_frmTable), m_db(IBDB), m_tr(TR_Def)
{
    ui->setupUi(this);
    // edtVzor is a template only: its height sizes the generated boxes, and it is skipped wherever
    // the boxes are deleted or read.
    ui->edtVzor->hide();

    Q_Pom = new db::Query(IBDB, TR_Def, this);
    Q_Pom->setObjectName(QStringLiteral("Q_Pom"));

    // The list sorts by querying again, not in the grid.
    ui->dbgData->SetSortOnTitleClick(false);
    ui->dbgData->horizontalHeader()->setStretchLastSection(true);
    ui->dbgData->installEventFilter(this);
    // A title click sorts by reloading; resizing and horizontal scrolling move the boxes with
    // their columns.
    connect(ui->dbgData->horizontalHeader(), &QHeaderView::sectionClicked, this, &T_frmTable::dbgDataTitleClick);
    connect(ui->dbgData->horizontalHeader(), &QHeaderView::sectionResized, this, &T_frmTable::placeSearchBoxes);
    connect(ui->dbgData->horizontalScrollBar(), &QScrollBar::valueChanged, this, &T_frmTable::placeSearchBoxes);
    // Moving to another row refills lbxData with that row's fields.
    connect(ui->dbgData->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &T_frmTable::dbgDataChange);
    connect(ui->btnNew, &QPushButton::clicked, this, &T_frmTable::btnNewClick);
    connect(ui->btnEdit, &QPushButton::clicked, this, &T_frmTable::btnEditClick);

    Action1 = new QAction(this);
    Action1->setObjectName(QStringLiteral("Action1"));
    // Esc closes the list through reject.
    Action1->setShortcut(QKeySequence(Qt::Key_Escape));
    addAction(Action1);
    connect(Action1, &QAction::triggered, this, &T_frmTable::Action1Execute);
}

T_frmTable::~T_frmTable()
{
    if (_frmTable == this)
        _frmTable = nullptr;
    delete ui;
}

void T_frmTable::SetList(const CodeListSpec &list, int unitId)
{
    setWindowTitle(list.Caption);
    SelectSql = list.SelectSql;
    WhereSql = list.WhereSql;
    OrderBySql = list.OrderBySql;
    ColumnSpec = list.ColumnSpec;
    LookupSpec = list.LookupSpec;
    ColumnPrefix = list.ColumnPrefix;
    Hint = list.Hint;
    UnitId = unitId;
    // This visibility also decides whether openEditor works at all.
    ui->pnlButtons->setVisible(list.Buttons);
}

CodeListSpec T_frmTable::List() const
{
    CodeListSpec l;
    l.Caption = windowTitle();
    l.SelectSql = SelectSql;
    l.WhereSql = WhereSql;
    l.OrderBySql = OrderBySql;
    l.ColumnSpec = ColumnSpec;
    l.LookupSpec = LookupSpec;
    l.ColumnPrefix = ColumnPrefix;
    l.Hint = Hint;
    // isHidden rather than isVisible, so the answer is right even while the window itself is not
    // shown.
    l.Buttons = !ui->pnlButtons->isHidden();
    return l;
}

void T_frmTable::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only a showing that Qt starts, such as exec, reloads; a spontaneous one from the window
    // system does not.
    if (!event->spontaneous())
        FormActivate();
}

void T_frmTable::FormActivate()
{
    ui->btnNew->setText(Translate(QStringLiteral("Nový řádek - Insert")));
    ui->btnEdit->setText(Translate(QStringLiteral("Upravit řádek - Enter")));
    // Cleared so the first load of this opening sizes the columns afresh.
    m_columnsSized = false;
    LoadList();
    // Runs after LoadList, since one box is made per grid column of the load.
    createSearchBoxes();
    // The record's fields appear once the user moves in the list.
    ui->lbxData->clear();
    ui->dbgData->setFocus();
}

bool T_frmTable::LoadList(const codelist::Statement &filter)
{
    WaitCursor wait;
    // All three vectors are emptied first; on a failure the texts and values stay empty, while the
    // fields keep whatever was read before the error.
    m_fields.clear();
    m_texts.clear();
    m_values.clear();
    bool ok = true;
    try {
        OpenBound(*Q_Pom, {SelectSql + filter.sql + OrderBySql, filter.params});
        for (int f = 0; f < Q_Pom->FieldCount(); ++f) {
            const db::Field &field = Q_Pom->Fields(f);
            // Only a string field carries its size; any other kind gets 0, as CodeListField
            // expects.
            m_fields.push_back({field.FieldName(), field.Kind() == db::FieldKind::String ? field.Size() : 0});
        }
        ReadRowsAndClose(*Q_Pom, m_values, m_texts);
        ui->lblStatus->clear();
    } catch (const db::DbError &e) {
        // The query is closed so the next load opens it anew, and the grid is filled empty below.
        Q_Pom->Close();
        m_texts.clear();
        m_values.clear();
        ui->lblStatus->setText(Translate(QStringLiteral("Seznam se nepodařilo načíst:")) + u' ' + e.Message());
        ok = false;
    }

    // The key rule: a first field named like a key stays out of sight.
    m_keyHidden = !m_fields.empty() && codelist::KeyIsHidden(m_fields.front().name) ? 1 : 0;
    // Example: four fields with the key hidden give three grid columns; the max keeps an empty
    // field list at zero.
    const int columns = std::max(0, int(m_fields.size()) - m_keyHidden);
    std::vector<QStringList> rows;
    rows.reserve(m_texts.size());
    for (const QStringList &r : m_texts)
        rows.push_back(r.mid(m_keyHidden));
    // A reload within one opening (a search, a sort, an edit) keeps the columns as they are,
    // the user's own widths too; the first load of an opening sizes them.
    std::vector<int> kept;
    // Widths are kept only when this opening has already been sized and the column count is
    // unchanged; any other count is sized afresh.
    if (m_columnsSized && columns == ui->dbgData->ColCount())
        for (int c = 0; c < columns; ++c)
            kept.push_back(ui->dbgData->ColWidth(c));
    ui->dbgData->SetColCount(columns);
    for (int c = 0; c < columns; ++c)
        ui->dbgData->SetHeader(c, m_fields[size_t(FieldOfColumn(c))].name);
    ui->dbgData->SetRows(std::move(rows));
    // Standing on the first row lets dbgDataChange show a record straight away.
    if (ui->dbgData->RowCount() > 0)
        ui->dbgData->SetRow(0);
    if (kept.empty()) {
        // Widths given in ColumnSpec come first, then fitColumns sizes the remaining columns.
        applyColumnWidths();
        fitColumns();
        m_columnsSized = true;
    } else {
        for (int c = 0; c < columns; ++c)
            ui->dbgData->SetColWidth(c, kept[size_t(c)]);
    }
    placeSearchBoxes();
    // Both run here explicitly, whether or not the grid signalled a row change.
    dbgDataChange();
    return ok;
}

void T_frmTable::fitColumns()
{
    // A column the caller gives no width is as wide as its title and its longest text (within
    // reason: a long note stays cut). The last shown column takes the room left in the window
    // (stretched by the grid's header), so a list of a few columns fills it.
    constexpr int MaxFitWidth = 450;
    kv::StringGrid &grid = *ui->dbgData;
    std::vector<bool> given(size_t(grid.ColCount()), false);
    // ColumnSpec numbers its columns from 1; a number outside the grid is ignored.
    for (const codelist::ColumnWidth &c : codelist::ParseColumnSpec(ColumnSpec))
        if (c.column - 1 >= 0 && c.column - 1 < grid.ColCount())
            given[size_t(c.column - 1)] = true;
    for (int c = 0; c < grid.ColCount(); ++c)
        if (!given[size_t(c)])
            grid.SetColWidth(c, std::min(std::max(WidestText(grid, c), grid.horizontalHeader()->sectionSizeHint(c)), MaxFitWidth));
}

void T_frmTable::applyColumnWidths()
{
    for (const codelist::ColumnWidth &c : codelist::ParseColumnSpec(ColumnSpec))
        if (c.column - 1 >= 0 && c.column - 1 < ui->dbgData->ColCount())
            ui->dbgData->SetColWidth(c.column - 1, std::max(0, c.width));
}

void T_frmTable::createSearchBoxes()
{
    // The boxes of the previous load go, apart from the template.
    for (QLineEdit *box : ui->pnlFind->findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly))
        if (box != ui->edtVzor)
            delete box;
    for (int c = 0; c < ui->dbgData->ColCount(); ++c) {
        auto *box = new QLineEdit(ui->pnlFind);
        box->setObjectName(SearchBoxPrefix + QString::number(c));
        box->setFrame(false);
        QFont bold = box->font();
        bold.setBold(true);
        box->setFont(bold);
        box->installEventFilter(this);
        kv::LimitTyping(*box, 0);
    }
    placeSearchBoxes();
}

void T_frmTable::placeSearchBoxes()
{
    // Each box stands over its column, as wide as it.
    const int origin = ui->dbgData->viewport()->mapTo(this, QPoint(0, 0)).x() - ui->pnlFind->x();
    for (int c = 0; c < ui->dbgData->ColCount(); ++c) {
        QLineEdit *box = SearchBox(c);
        if (!box)
            continue;
        const int width = ui->dbgData->ColWidth(c);
        // columnViewportPosition already includes the horizontal scroll, so each box follows its
        // column; it is 2 narrower than the column, with a fixed top of 5.
        box->setGeometry(origin + ui->dbgData->columnViewportPosition(c), 5, std::max(0, width - 2), ui->edtVzor->height());
        // A zero-width column shows no box.
        box->setVisible(width > 0);
    }
}

QLineEdit *T_frmTable::SearchBox(int gridColumn) const
{
    return ui->pnlFind->findChild<QLineEdit *>(SearchBoxPrefix + QString::number(gridColumn), Qt::FindDirectChildrenOnly);
}

void T_frmTable::Search()
{
    std::vector<codelist::SearchText> texts;
    for (QLineEdit *box : ui->pnlFind->findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly)) {
        // The template, other children and empty boxes add nothing to the filter.
        if (box == ui->edtVzor || !box->objectName().startsWith(SearchBoxPrefix) || box->text().isEmpty())
            continue;
        bool ok = false;
        const int column = box->objectName().mid(SearchBoxPrefix.size()).toInt(&ok);
        const int field = FieldOfColumn(column);
        // A name without a number, or one past the fields, is skipped.
        if (ok && field >= 0 && field < int(m_fields.size()))
            texts.push_back({m_fields[size_t(field)].name, box->text()});
    }
    // The search starts from WhereSql each time, not from the previous search's filter.
    LoadList(codelist::SearchFilter(SelectSql, WhereSql, texts));
}

void T_frmTable::dbgDataTitleClick(int column)
{
    // The SELECT position of the field shown under the title, with the key shown or not.
    OrderBySql = codelist::NextOrderBy(OrderBySql, FieldOfColumn(column) + 1);
    // This reload is not the first load of the opening, so it keeps the current column widths.
    LoadList();
}

void T_frmTable::dbgDataChange()
{
    ui->lbxData->clear();
    const int row = ui->dbgData->Row();
    // Nothing is shown for an empty list or a failed load.
    if (row < 0 || row >= int(m_texts.size()))
        return;
    for (int c = 0; c < ui->dbgData->ColCount(); ++c) {
        const int field = FieldOfColumn(c);
        const QString &name = m_fields[size_t(field)].name;
        // Only user fields are listed; value() gives an empty text when the row is shorter than
        // the fields.
        if (codelist::IsUserField(name))
            ui->lbxData->addItem(name + QStringLiteral(": ") + m_texts[size_t(row)].value(field));
    }
}

CodeListRecord T_frmTable::CurrentRecord(bool newRow) const
{
    CodeListRecord r;
    r.list = List();
    r.fields = m_fields;
    r.unitId = UnitId;
    const int row = ui->dbgData->Row();
    // A new row, or a grid without a current row, hands over empty texts and values.
    if (!newRow && row >= 0 && row < int(m_texts.size())) {
        r.texts = m_texts[size_t(row)];
        r.values = m_values[size_t(row)];
    }
    return r;
}

T_frmTableDetail &T_frmTable::editor()
{
    // A global editor is preferred; otherwise one is made on first use and kept for later
    // openings.
    if (_frmTableDetail)
        return *_frmTableDetail;
    if (!m_ownEditor)
        m_ownEditor = std::make_unique<T_frmTableDetail>(m_db, m_tr);
    return *m_ownEditor;
}

void T_frmTable::openEditor(bool newRow)
{
    if (ui->pnlButtons->isHidden())
        return;
    // Editing needs a current row; a new row does not.
    if (!newRow && (ui->dbgData->Row() < 0 || m_texts.empty()))
        return;
    T_frmTableDetail &ed = editor();
    // The title suffix decides the editor's mode, because T_frmTableDetail::NewMode looks for the
    // translated "Nový řádek" in its title.
    ed.setWindowTitle(windowTitle() + Translate(newRow ? QStringLiteral(" Nový řádek") : QStringLiteral(" Úprava řádku")));
    ed.Hint = Hint;
    // The record is set before the showing, since the editor builds its fields from it when it is
    // shown.
    ed.SetRecord(CurrentRecord(newRow));
    ed.move(x() + 100, ed.y());
    // The editor accepts after every OK, a failed write included, so the list reloads after each
    // one.
    if (kv::ShowModal(ed) == QDialog::Accepted)
        LoadList();
}

void T_frmTable::btnNewClick()
{
    openEditor(true);
}

void T_frmTable::btnEditClick()
{
    openEditor(false);
}

void T_frmTable::Action1Execute()
{
    reject();
}

bool T_frmTable::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (watched == ui->dbgData) {
            // Enter edits only when there are rows; otherwise the grid handles the key itself.
            if (kv::IsEnterKey(key) && !m_texts.empty()) {
                btnEditClick();
                return true;
            }
            if (key == Qt::Key_Insert) {
                btnNewClick();
                return true;
            }
        } else if (kv::IsEnterKey(key) && watched->parent() == ui->pnlFind) {
            Search();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
