/*
 * RegisterGrid makes a kv::StringGrid the window's working copy. Load fills the rows and keeps
 * each keyed row in m_loaded, Loaded returns that copy to compare a row against, and MarkWritten
 * refreshes the copies after a write. m_selecting is raised around every change of rows or current
 * row that the window makes, so the currentRowChanged handler reports only the user's moves.
 * m_panelRow and m_panelShown hold what the edit panel last showed of one row, so StorePanel takes
 * only what the user changed there.
 */
#include "uRegisterGrid.h"

#include "common/uRoutines.h"
#include "platform/ui/StringGrid.h"

#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>

#include <algorithm>

RegisterGrid::RegisterGrid(kv::StringGrid *grid, const registers::RegisterTable &table, std::function<void(int row)> rowClick)
    : QObject(grid), m_grid(grid), m_table(table)
{
    // The register keeps its rows in the order it read them: a title click sorts nothing.
    m_grid->SetSortOnTitleClick(false);
    m_grid->SetColCount(int(m_table.columns.size()));
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // An invalid index (no current row) and an empty handler are both ignored.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this, rowClick](const QModelIndex &current) {
                if (!m_selecting && current.isValid() && rowClick)
                    rowClick(current.row());
            });
}

int RegisterGrid::RowCount() const
{
    return m_grid->RowCount();
}

QStringList RegisterGrid::Row(int row) const
{
    QStringList texts = m_grid->RowTexts(row);
    // Padding gives a short row one text per column so any column index can be read; extra texts
    // are kept.
    while (texts.size() < m_table.columns.size())
        texts << QString();
    return texts;
}

void RegisterGrid::SetRow(int row, const QStringList &texts)
{
    m_grid->SetRowTexts(row, texts);
}

QString RegisterGrid::Cell(int column, int row) const
{
    return m_grid->Cell(column, row);
}

void RegisterGrid::SetCell(int column, int row, const QString &text)
{
    m_grid->SetCell(column, row, text);
}

void RegisterGrid::PanelShows(int row, const registers::PanelTexts &shown)
{
    m_panelRow = row;
    m_panelShown = shown;
}

void RegisterGrid::StorePanel(int row, const std::function<registers::PanelTexts(const QStringList &stored)> &panel)
{
    if (row < 0 || row >= RowCount())
        return;
    const QStringList stored = Row(row);
    // The earlier panel view counts only for the same row; for any other row every panel text is
    // taken.
    const QStringList texts = registers::StorePanel(stored, row == m_panelRow ? m_panelShown : registers::PanelTexts(), panel(stored));
    SetRow(row, texts);
    // The panel is asked again for the stored result, so the next store compares against what it
    // now shows.
    PanelShows(row, panel(texts));
}

void RegisterGrid::Load(std::vector<QStringList> rows)
{
    m_loaded.clear();
    for (const QStringList &r : rows)
        if (const qint64 key = keyOf(r); key > 0)
            m_loaded.insert(key, r);
    m_selecting = true;
    m_grid->SetRows(std::move(rows));
    m_selecting = false;
    // A shown column is widened to its longest text (a long one stays cut), so a first name is
    // read whole; the last shown column takes the room left in the window.
    constexpr int MaxFitWidth = 300;
    // Hidden columns (width 0) are skipped. Example: width 80 with a text needing 150 becomes 150,
    // one needing 500 becomes 300, and one needing 40 stays 80, so a column never narrows.
    for (int c = 0; c < m_grid->ColCount(); ++c)
        if (const int width = m_grid->ColWidth(c); width > 0)
            m_grid->SetColWidth(c, std::clamp(WidestText(*m_grid, c), width, std::max(width, MaxFitWidth)));
}

int RegisterGrid::AppendRow()
{
    const int row = RowCount();
    m_selecting = true;
    // Growing the grid may move the current row, which must not reach the window as a click.
    m_grid->SetRowCount(row + 1);
    m_selecting = false;
    return row;
}

void RegisterGrid::RemoveRow(int row)
{
    if (row < 0 || row >= RowCount())
        return;
    // The grid is rebuilt without the row; m_loaded keeps the removed row's copy.
    std::vector<QStringList> rows;
    for (int r = 0; r < RowCount(); ++r)
        if (r != row)
            rows.push_back(Row(r));
    m_selecting = true;
    m_grid->SetRows(std::move(rows));
    m_selecting = false;
}

void RegisterGrid::Select(int row)
{
    m_selecting = true;
    if (row >= 0 && row < RowCount())
        m_grid->SetRow(row);
    else
        m_grid->selectionModel()->clearCurrentIndex();
    m_selecting = false;
}

int RegisterGrid::Current() const
{
    return m_grid->Row();
}

const QStringList *RegisterGrid::Loaded(const QStringList &row) const
{
    // A new row's key is 0, and m_loaded only holds keys above 0, so it gives nullptr.
    const auto it = m_loaded.constFind(keyOf(row));
    return it == m_loaded.cend() ? nullptr : &it.value();
}

void RegisterGrid::MarkWritten()
{
    for (int r = 0; r < RowCount(); ++r) {
        const QStringList texts = Row(r);
        // Rows without a key above 0, such as inserted rows whose gid the grid has not been given,
        // get no copy.
        if (const qint64 key = keyOf(texts); key > 0)
            m_loaded.insert(key, texts);
    }
}

qint64 RegisterGrid::keyOf(const QStringList &row) const
{
    // The key cell is trimmed before being read; unreadable text gives 0.
    return StrToIntDefTrim(row.value(m_table.keyColumn), 0);
}

void PlaceAgainstRightEdge(QWidget &window, const QWidget &owner)
{
    // The right edges line up and the tops are equal.
    window.move(owner.x() + owner.width() - window.width(), owner.y());
}

int WidestText(const kv::StringGrid &grid, int col)
{
    constexpr int CellPadding = 12; // the room a cell leaves around its text
    const QFontMetrics metrics(grid.font());
    int width = 0;
    for (int r = 0; r < grid.RowCount(); ++r)
        width = std::max(width, int(metrics.horizontalAdvance(grid.Cell(col, r))));
    return width + CellPadding;
}

void ClearLineEdits(QWidget &window)
{
    for (QLineEdit *edit : window.findChildren<QLineEdit *>())
        if (!qobject_cast<QComboBox *>(edit->parentWidget())) // a combo's own edit keeps its choice
            edit->clear();
}

