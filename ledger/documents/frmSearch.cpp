/*
 * Drives the search window. ShowSearch fills the global instance from a tab's search spec through
 * Prepare and shows it modally. Each non-spontaneous show runs the initial statement into the
 * grid, then builds one row of condition editors for each searchable result column; each editor's
 * name is a prefix plus the field index, so later code can find it by name. The search action
 * collects every row's operator and value, builds a where clause and runs the statement again. The
 * date action corrects the selected row's date, locking invoices around the update and committing
 * before it searches again. Hiding frees the editors and closes the main query.
 */
#include "frmSearch.h"
#include "ui_frmSearch.h"

#include "common/uGlot.h"
#include "common/uIBConsts.h"
#include "ledger/core/uLiveSettings.h"
#include "platform/db/Database.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QStyle>
#include <QToolBar>

T_frmSearch *_frmSearch = nullptr;

namespace {

// Converts a UTF-8 literal to a QString and passes it through Translate, because the message
// literals below hold accented letters.
QString T(const char *text)
{
    return Translate(QString::fromUtf8(text));
}

// Every generated editor name starts with "Def" (DefLabel, DefComboX, DefComboBoxY, DefDateEditY,
// DefEditY), which is how FreeConditionEditors finds them. The operator prefix is longer so that
// actDelExecute can tell operators apart from values; "DefComboBoxY" does not start with
// "DefComboX".
const QString EditorPrefix = QStringLiteral("Def");
const QString OperatorPrefix = QStringLiteral("DefComboX");
// The first editor row sits at y 35, under the 30-pixel tool bar, and rows are 25 apart.
// Searchable result columns are 100 wide; the others get width 0.
constexpr int FirstRowTop = 35;
constexpr int RowStep = 25;
constexpr int ShownColumnWidth = 100;

// Gives each database field kind one of three condition types. Strings and text blobs are Text,
// dates and timestamps are Date, and every other kind falls to Number, which later gets a
// CalcEdit.
search::FieldType TypeOf(db::FieldKind kind)
{
    switch (kind) {
    case db::FieldKind::String:
    case db::FieldKind::TextBlob:
        return search::FieldType::Text;
    case db::FieldKind::Date:
    case db::FieldKind::DateTime:
        return search::FieldType::Date;
    default:
        return search::FieldType::Number;
    }
}

// Sets the wait cursor for its scope and restores it on every exit, including the early return
// from runSearch's catch.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

// Does nothing when the tab has no search spec or the global window has not been created yet.
void ShowSearch(int moduleTab, const QString &tabCaption, int unitId)
{
    const std::optional<search::SearchSpec> spec = search::SpecForTab(moduleTab, unitId);
    if (!spec || !_frmSearch)
        return;
    _frmSearch->Prepare(*spec, search::Caption(tabCaption));
    kv::ShowModal(*_frmSearch);
}

// Sorting on title clicks is off because a title click sums the column instead. Both queries share
// the default transaction: Q_pom runs the result statement, Q_Pom2 reads the distinct lists and
// runs the date correction statements.
T_frmSearch::T_frmSearch(db::Database *IBDB, db::Transaction *TR_Def, QWidget *parent)
    : QDialog(parent), ui(new Ui::T_frmSearch), m_tr(TR_Def)
{
    ui->setupUi(this);
    scrMain = ui->scrMainContents;
    ui->memSQL->hide();
    ui->dbgData->SetSortOnTitleClick(false);
    connect(ui->dbgData->horizontalHeader(), &QHeaderView::sectionClicked, this, &T_frmSearch::dbgDataTitleClick);

    Q_pom = new db::Query(IBDB, TR_Def, this);
    Q_pom->setObjectName(QStringLiteral("Q_pom"));
    Q_Pom2 = new db::Query(IBDB, TR_Def, this);
    Q_Pom2->setObjectName(QStringLiteral("Q_Pom2"));

    tlbMain = new QToolBar(scrMain);
    tlbMain->setObjectName(QStringLiteral("tlbMain"));
    tlbMain->setGeometry(0, 0, 600, 30);
    // Each action is added to the dialog as well as to the tool bar, so its shortcut works
    // anywhere in the window. An empty shortcut string means no shortcut, as for the date
    // correction.
    auto action = [this](const char *name, const char *hint, const char *shortcut, QStyle::StandardPixmap icon) {
        auto *a = new QAction(this);
        a->setObjectName(QString::fromLatin1(name));
        a->setText(QString::fromUtf8(hint));
        a->setToolTip(QString::fromUtf8(hint));
        a->setIcon(style()->standardIcon(icon));
        if (*shortcut) {
            a->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
            a->setShortcutContext(Qt::WindowShortcut);
        }
        addAction(a);
        tlbMain->addAction(a);
        return a;
    };
    actRun = action("actRun", "Vyhledat", "Ctrl+F", QStyle::SP_FileDialogContentsView);
    actDel = action("actDel", "Vymazat podmínky", "Ctrl+Del", QStyle::SP_DialogResetButton);
    actSave = action("actSave", "Uložit šablonu", "Ctrl+S", QStyle::SP_DialogSaveButton);
    actExport = action("actExport", "Export do Excelu", "Ctrl+E", QStyle::SP_DriveFDIcon);
    actDatRep = action("actDatRep", "Oprava datumu", "", QStyle::SP_FileDialogDetailedView);
    // Templates and the export have no function here: shown, but never offered.
    actSave->setEnabled(false);
    actExport->setEnabled(false);
    connect(actRun, &QAction::triggered, this, &T_frmSearch::actRunExecute);
    connect(actDel, &QAction::triggered, this, &T_frmSearch::actDelExecute);
    connect(actDatRep, &QAction::triggered, this, &T_frmSearch::actDatRepExecute);
}

// Clears the global pointer so that ShowSearch never reaches a deleted window.
T_frmSearch::~T_frmSearch()
{
    if (_frmSearch == this)
        _frmSearch = nullptr;
    delete ui;
}

// Only copies the spec; nothing is queried or built until the next showing.
void T_frmSearch::Prepare(const search::SearchSpec &spec, const QString &caption)
{
    SearchMode = spec.mode;
    SearchCaption = caption;
    SelectSql = spec.SelectSql;
    FixedWhere = spec.FixedWhere;
    Conditions = spec.Conditions;
    OrderBySql = spec.OrderBySql;
    DistinctSpec = spec.DistinctSpec;
    CellColor = spec.cells;
    HeaderColor = spec.header;
}

// Spontaneous show events come from the window system, for example a restore from minimized; they
// do not rerun the search or rebuild the editors.
void T_frmSearch::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void T_frmSearch::hideEvent(QHideEvent *event)
{
    if (!event->spontaneous())
        FormClose();
    QDialog::hideEvent(event);
}

// The editors and the previous result are cleared before the statement runs. The editors are built
// afterwards because they come from m_fields; if the first statement fails, m_fields stays empty
// and no editors are built.
void T_frmSearch::FormShow()
{
    setWindowTitle(SearchCaption);
    ui->dbgData->SetColors(LiveGridColor(CellColor), LiveGridColor(HeaderColor));
    QPalette p = ui->scrMain->palette();
    p.setColor(QPalette::Window, LiveGridColor(CellColor));
    ui->scrMain->setPalette(p);
    FreeConditionEditors();
    m_fields.clear();
    m_rows.clear();
    ui->memSQL->clear();
    ui->dbgData->setEnabled(false);
    runSearch(search::SearchStatement(SelectSql, search::InitialWhere(FixedWhere, Conditions), OrderBySql));
    BuildConditionEditors();
    ui->dbgData->setEnabled(true);
}

void T_frmSearch::FormClose()
{
    FreeConditionEditors();
    Q_pom->Close();
}

// Fields, raw rows and display texts are gathered into locals and moved into the members only on
// success. On a DbError the query is closed, the message is shown and the previous result and
// memSQL text stay. The raw rows feed the sums and the date correction; the texts fill the grid.
bool T_frmSearch::runSearch(const search::Statement &statement)
{
    WaitCursor wait;
    std::vector<ResultField> fields;
    std::vector<QVariantList> rows;
    std::vector<QStringList> texts;
    try {
        OpenBound(*Q_pom, statement);
        for (int f = 0; f < Q_pom->FieldCount(); ++f)
            fields.push_back({Q_pom->Fields(f).FieldName(), TypeOf(Q_pom->Fields(f).Kind())});
        ReadRowsAndClose(*Q_pom, rows, texts);
    } catch (const db::DbError &e) {
        Q_pom->Close();
        kv::ShowError(e.Message());
        return false;
    }
    ui->memSQL->setPlainText(statement.sql);
    m_fields = std::move(fields);
    m_rows = std::move(rows);
    ui->dbgData->SetColCount(int(m_fields.size()));
    for (int c = 0; c < int(m_fields.size()); ++c)
        ui->dbgData->SetHeader(c, m_fields[size_t(c)].name);
    ui->dbgData->SetRows(std::move(texts));
    // Selecting the first row gives actDatRepExecute a valid Row() without a click.
    if (ui->dbgData->RowCount() > 0)
        ui->dbgData->SetRow(0);
    ShowResultColumns();
    return true;
}

// Non-searchable columns are hidden by width 0 rather than removed, so a grid column index still
// matches the field and m_rows index.
void T_frmSearch::ShowResultColumns()
{
    for (int c = 0; c < int(m_fields.size()); ++c)
        ui->dbgData->SetColWidth(c, search::IsSearchField(m_fields[size_t(c)].name) ? ShownColumnWidth : 0);
}

// Editors are named by field index, not by row, so skipped fields leave gaps in the suffixes.
// Example: if field 0 is not searchable and fields 1 and 2 are, the rows get suffixes 1 and 2 at
// tops 35 and 60.
void T_frmSearch::BuildConditionEditors()
{
    int top = FirstRowTop;
    for (int i = 0; i < int(m_fields.size()); ++i) {
        const ResultField &f = m_fields[size_t(i)];
        if (!search::IsSearchField(f.name))
            continue;
        const QString index = QString::number(i);
        auto *label = new QLabel(f.name, scrMain);
        label->setObjectName(QStringLiteral("DefLabel") + index);
        label->setCursor(Qt::PointingHandCursor);
        label->move(20, top + 2);
        auto *op = new QComboBox(scrMain);
        op->setObjectName(OperatorPrefix + index);
        op->addItems(search::Operators(f.type));
        op->setCurrentText(search::DefaultOperator(f.type));
        op->setGeometry(120, top, 140, 22);

        QWidget *value = nullptr;
        // When DistinctSpec gives SQL for this field, the value editor is an editable combo, so
        // values missing from the list can still be typed. On a DbError the message is shown and
        // the combo is kept, partly filled or empty.
        const QString listSql = search::DistinctListSql(DistinctSpec, i);
        if (!listSql.isEmpty()) {
            auto *combo = new QComboBox(scrMain);
            combo->setObjectName(QStringLiteral("DefComboBoxY") + index);
            combo->setEditable(true);
            try {
                SetQuerySQL(*Q_Pom2, listSql);
                Q_Pom2->Open();
                for (; !Q_Pom2->Eof(); Q_Pom2->Next())
                    combo->addItem(Q_Pom2->Fields(0).AsString());
                Q_Pom2->Close();
            } catch (const db::DbError &e) {
                Q_Pom2->Close();
                kv::ShowError(e.Message());
            }
            // Starts with no selection and empty text, so the row adds no value until the user
            // enters one.
            combo->setCurrentIndex(-1);
            combo->setEditText(QString());
            value = combo;
        } else if (f.type == search::FieldType::Date) {
            auto *date = new kv::DateEdit(scrMain);
            date->setObjectName(QStringLiteral("DefDateEditY") + index);
            value = date;
        } else if (f.type == search::FieldType::Number) {
            auto *number = new kv::CalcEdit(scrMain);
            number->setObjectName(QStringLiteral("DefEditY") + index);
            value = number;
        } else {
            auto *edit = new QLineEdit(scrMain);
            edit->setObjectName(QStringLiteral("DefEditY") + index);
            value = edit;
        }
        value->setGeometry(270, top, 300, 22);
        for (QWidget *w : {static_cast<QWidget *>(label), static_cast<QWidget *>(op), value})
            w->show();
        top += RowStep;
    }
    // The panel ends under the last row.
    const int height = top - RowStep + 50;
    // Example: three rows leave top at 110, so the height is 135; with no rows it is 60. The width
    // is max(600, 590), which is 600. The upper splitter pane is capped at half the window, and
    // the lower pane keeps at least 100.
    scrMain->resize(std::max(600, 270 + 300 + 20), height);
    ui->pnlData->setMinimumHeight(0);
    ui->Splitter1->setSizes({std::min(height + 24, this->height() / 2), std::max(100, this->height() - height - 24)});
}

// Deletes at once every direct child of scrMain whose name has the editor prefix; tlbMain does not
// match and survives.
void T_frmSearch::FreeConditionEditors()
{
    const QList<QWidget *> children = scrMain->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *w : children)
        if (w->objectName().startsWith(EditorPrefix))
            delete w;
}

// Empty when field index has no operator combo, either because the field is not searchable or
// because no editors were built.
QString T_frmSearch::ConditionOperator(int index) const
{
    auto *op = scrMain->findChild<QComboBox *>(OperatorPrefix + QString::number(index), Qt::FindDirectChildrenOnly);
    return op ? op->currentText() : QString();
}

// Looks for the value editor kinds in this order: the distinct combo, the date edit (read as
// DateText), then a line edit. Returns empty when none has this index.
QString T_frmSearch::ConditionValue(int index) const
{
    const QString n = QString::number(index);
    if (auto *combo = scrMain->findChild<QComboBox *>(QStringLiteral("DefComboBoxY") + n, Qt::FindDirectChildrenOnly))
        return combo->currentText();
    if (auto *date = scrMain->findChild<kv::DateEdit *>(QStringLiteral("DefDateEditY") + n, Qt::FindDirectChildrenOnly))
        return date->DateText();
    if (auto *edit = scrMain->findChild<QLineEdit *>(QStringLiteral("DefEditY") + n, Qt::FindDirectChildrenOnly))
        return edit->text();
    return {};
}

// Conditions follow the field order of the current result. A BuildWhere error is shown and the
// current result is kept.
void T_frmSearch::actRunExecute()
{
    std::vector<search::Condition> conditions;
    for (int i = 0; i < int(m_fields.size()); ++i)
        if (search::IsSearchField(m_fields[size_t(i)].name))
            conditions.push_back({m_fields[size_t(i)].name, m_fields[size_t(i)].type, ConditionOperator(i), ConditionValue(i)});
    const search::WhereResult where = search::BuildWhere(SelectSql, FixedWhere, conditions);
    if (!where.error.isEmpty()) {
        kv::ShowError(where.error);
        return;
    }
    runSearch(search::SearchStatement(SelectSql, where.where, OrderBySql));
}

// Operators are skipped so they keep their choice. Combos are emptied the same way
// BuildConditionEditors leaves them, and line edits are cleared; widgets of other classes, labels
// among them, are left as they are.
void T_frmSearch::actDelExecute()
{
    for (QWidget *w : scrMain->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        const QString name = w->objectName();
        if (!name.startsWith(EditorPrefix) || name.startsWith(OperatorPrefix))
            continue;
        if (auto *combo = qobject_cast<QComboBox *>(w)) {
            combo->setCurrentIndex(-1);
            combo->setEditText(QString());
        } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            edit->clear();
        }
    }
}

// Sums the stored raw values rather than the grid texts. A row shorter than the column gives an
// invalid QVariant through value().
void T_frmSearch::dbgDataTitleClick(int column)
{
    if (column < 0 || column >= int(m_fields.size()))
        return;
    std::vector<QVariant> values;
    values.reserve(m_rows.size());
    for (const QVariantList &row : m_rows)
        values.push_back(row.value(column));
    kv::ShowInformation(search::SumText(m_fields[size_t(column)].name, search::ColumnSum(values)));
}

// Needs an integer key in column 0 and a date in column 1 of the selected row; otherwise nothing
// happens. The grid's text of column 1 pre-fills the input box.
void T_frmSearch::actDatRepExecute()
{
    const int row = ui->dbgData->Row();
    if (row < 0 || row >= int(m_rows.size()) || m_fields.size() < 2)
        return;
    const QVariantList &record = m_rows[size_t(row)];
    bool keyOk = false;
    const qint64 key = record.value(0).toLongLong(&keyOk);
    if (!keyOk)
        return;
    const QString oldText = ui->dbgData->Cell(1, row);
    const QString typed = kv::InputBox(T("Oprava datumu:"), T("Datum:"), oldText);
    const std::optional<QDate> date = search::CorrectedDate(typed);
    if (!date) {
        kv::ShowWarning(T("Špatný datum, oprava nebude provedena."));
        return;
    }
    // Cancelled, or the same date again: nothing to correct.
    if (*date == record.value(1).toDate())
        return;
    // A positive SearchMode means invoices, which get the lock row; other modes update the date
    // directly.
    const bool invoice = SearchMode > 0;
    try {
        if (invoice) {
            // An invoice open in another user's window keeps its date: its lock row refuses ours.
            try {
                // Only a unique violation or a lock conflict means the invoice is taken; any other
                // error is rethrown to the outer catch.
                ExecBound(*Q_Pom2, search::InvoiceLock(key));
            } catch (const db::DbError &e) {
                if (!e.IsUniqueViolation() && !e.IsLockConflict())
                    throw;
                kv::ShowWarning(T("Tuto fakturu právě upravuje jiný uživatel, datum nebude opraveno."));
                return;
            }
        }
        try {
            ExecBound(*Q_Pom2, search::DateCorrection(SearchMode, key, *date));
        } catch (const db::DbError &) {
            // Removes the lock row before rethrowing, so a failed correction does not leave the
            // invoice locked.
            if (invoice) {
                ExecBound(*Q_Pom2, search::InvoiceUnlock(key));
            }
            throw;
        }
        if (invoice) {
            ExecBound(*Q_Pom2, search::InvoiceUnlock(key));
        }
        // Commits the lock, the correction and the unlock together. The search then runs again
        // with the current conditions so the grid shows the new date.
        m_tr->Commit();
    } catch (const db::DbError &e) {
        kv::ShowError(e.Message());
        return;
    }
    actRunExecute();
}
