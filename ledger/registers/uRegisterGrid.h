#pragma once
// The grid of a register window (accounting units, partners) as the window's working copy of
// its table: the rows as read at opening, rows appended for new records, and the copy of each
// stored row as it was read, so that closing writes only what changed. The grid's row moves
// (mouse or keys) reach the window as one "row click"; moves made by the window itself do not.
#include "uRegister.h"

#include <QHash>
#include <QObject>
#include <QStringList>

#include <functional>
#include <vector>

class QWidget;

namespace kv {
class StringGrid;
}

class RegisterGrid : public QObject {
    Q_OBJECT
public:
    // The grid, the table behind it, and the handler of the user's row moves.
    RegisterGrid(kv::StringGrid *grid, const registers::RegisterTable &table, std::function<void(int row)> rowClick);

    kv::StringGrid *Grid() const { return m_grid; }
    int RowCount() const;
    QStringList Row(int row) const; // always one text per column
    void SetRow(int row, const QStringList &texts);
    QString Cell(int column, int row) const;
    void SetCell(int column, int row, const QString &text);

    // Replaces every row by the rows read from the table, which become the loaded copies.
    void Load(std::vector<QStringList> rows);
    // Appends an empty row and returns it.
    int AppendRow();
    // Removes the row; the rows below move up.
    void RemoveRow(int row);
    // Makes the row the grid's current row without a row click (-1: none).
    void Select(int row);
    // The grid's current row, -1 when there is none.
    int Current() const;

    // The row as it was read, for a stored row (a key above 0); nullptr for any other.
    const QStringList *Loaded(const QStringList &row) const;
    // After a successful write: every stored row's copy becomes what it holds now.
    void MarkWritten();

    // The window's edit panel beside the grid. PanelShows notes what the panel showed of a row
    // when the window showed it there; PanelShowsNothing says the panel holds a new row. Storing
    // the panel into a row (panel: its texts, given the row's stored texts) takes only what the
    // user changed since (registers::StorePanel), or every text for a row the panel did not show.
    void PanelShows(int row, const registers::PanelTexts &shown);
    void PanelShowsNothing() { m_panelRow = -1; }
    void StorePanel(int row, const std::function<registers::PanelTexts(const QStringList &stored)> &panel);

private:
    qint64 keyOf(const QStringList &row) const;

    kv::StringGrid *m_grid;
    registers::RegisterTable m_table;
    QHash<qint64, QStringList> m_loaded;
    bool m_selecting = false;
    int m_panelRow = -1;
    registers::PanelTexts m_panelShown;
};

// The register window's place when another window opens it: against that window's right edge,
// at its top.
void PlaceAgainstRightEdge(QWidget &window, const QWidget &owner);
// The width a column's longest text needs in the grid, in pixels.
int WidestText(const kv::StringGrid &grid, int col);
// Empties every single-line edit of the window (not the edit of a combo box).
void ClearLineEdits(QWidget &window);
