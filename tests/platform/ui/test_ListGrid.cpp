// The list grid beside a table view set up the same way (whole rows, no row header, rows of one
// height): it must look the same pixel for pixel and move the same way, while keeping nothing
// per row.
#include "platform/ui/ListGrid.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Rows handed out a batch at a time, as the list model does with its query.
class LazyRows : public QAbstractTableModel {
public:
    // The model starts with no rows visible; m_total is only the ceiling that fetchMore works up
    // to.
    explicit LazyRows(int total) : m_total(total) {}
    // Only the rows fetched so far are reported, so a view learns of more rows only through
    // canFetchMore and fetchMore.
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : m_fetched; }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 4; }
    // Column 2 gets a number text aligned right, so the pictures compare right-aligned text as
    // well; every other role stays empty, which leaves colours and fonts to the palette.
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::DisplayRole)
            return index.column() == 2 ? QStringLiteral("%1,00").arg(index.row() * 1000)
                                       : QStringLiteral("R%1 C%2 Partner s.r.o.").arg(index.row()).arg(index.column());
        if (role == Qt::TextAlignmentRole && index.column() == 2)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    // Stays true while rows remain, so a view asks for more each time the last fetched row comes
    // into sight.
    bool canFetchMore(const QModelIndex &parent) const override { return !parent.isValid() && m_fetched < m_total; }
    void fetchMore(const QModelIndex &parent) override
    {
        // A batch is at most 50 rows: with 500 in all it takes ten calls, and the last call after
        // 480 adds only 20.
        const int more = std::min(50, m_total - m_fetched);
        // Returns before beginInsertRows once everything is fetched, so no empty insertion is ever
        // announced.
        if (parent.isValid() || more <= 0)
            return;
        // m_fetched changes between the begin and end signals, so views see the new rowCount only
        // when endInsertRows tells them of the rows.
        beginInsertRows({}, m_fetched, m_fetched + more - 1);
        m_fetched += more;
        endInsertRows();
    }

private:
    int m_total;
    int m_fetched = 0;
};

// The pixels that differ between two pictures (-1: not of one size).
int pixelsApart(const QImage &a, const QImage &b)
{
    // -1 keeps a size mismatch apart from a count of pixels; callers expecting 0 fail on either.
    if (a.size() != b.size())
        return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

// A table view and a list grid on models of the same rows, with the list grid's colours.
struct Pair {
    // Each view owns a model of its own, so fetching or removing rows through one view leaves the
    // other alone. The models are declared before the views, so they are destroyed after them.
    std::unique_ptr<QAbstractItemModel> tableModel, gridModel;
    QTableView table;
    kv::ListGrid grid;

    // makeModel is called twice and must return a new model each time, because each unique_ptr
    // owns what it gets.
    explicit Pair(std::function<QAbstractItemModel *()> makeModel)
        : tableModel(makeModel()), gridModel(makeModel())
    {
        // Distinct colours for base, alternate, highlight and highlighted text make any difference
        // in how rows are coloured show up in the pixel count.
        QPalette p = table.palette();
        p.setColor(QPalette::Base, QColor(251, 233, 238));
        p.setColor(QPalette::AlternateBase, QColor(111, 255, 186));
        p.setColor(QPalette::Highlight, Qt::black);
        p.setColor(QPalette::HighlightedText, Qt::white);
        // Both views get the same settings through their common base class, so nothing set here
        // can differ between them.
        for (QAbstractItemView *view : {static_cast<QAbstractItemView *>(&table), static_cast<QAbstractItemView *>(&grid)}) {
            view->setPalette(p);
            view->setAlternatingRowColors(true);
            view->setSelectionBehavior(QAbstractItemView::SelectRows);
            view->setSelectionMode(QAbstractItemView::SingleSelection);
            view->setEditTriggers(QAbstractItemView::NoEditTriggers);
            view->resize(420, 260);
        }
        // The table loses its row header and gets rows 19 high to match grid.setRowHeight(19); the
        // grid keeps no row header at all, as the end of LooksAsATableView checks.
        table.verticalHeader()->hide();
        table.verticalHeader()->setDefaultSectionSize(19);
        // Keeps the table's header from marking the column of the current cell, so both headers
        // paint alike after a selection.
        table.horizontalHeader()->setHighlightSections(false);
        grid.setRowHeight(19);
        table.setModel(tableModel.get());
        grid.setModel(gridModel.get());
        // The column count comes from the table's model; both models come from one factory, so the
        // grid's model has the same count. Column 1 is 90 wide and every other column 110.
        for (int c = 0; c < tableModel->columnCount(); ++c) {
            table.setColumnWidth(c, c == 1 ? 90 : 110);
            grid.setColumnWidth(c, c == 1 ? 90 : 110);
        }
        // Both views are shown, then a few rounds of the event loop let pending layout, fetching
        // and painting finish before anything is compared.
        table.show();
        grid.show();
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    // The same key press goes straight to each view through sendEvent, which handles it before
    // returning; no release is sent.
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        for (QWidget *w : {static_cast<QWidget *>(&table), static_cast<QWidget *>(&grid)}) {
            QKeyEvent press(QEvent::KeyPress, key, modifiers);
            QApplication::sendEvent(w, &press);
        }
        QApplication::processEvents();
    }
    // Converting to RGB32 makes pixel() comparisons independent of the format grab() returns.
    static QImage shot(QAbstractItemView &view) { return view.grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // The pixels that differ between the two views' pictures (-1: not of one size).
    // Each view is pictured with the focus, as the user sees it.
    int differingPixels()
    {
        // The grid is pictured first, then the table: focus moves from one to the other, so each
        // view has it only while its own picture is taken.
        auto focused = [](QWidget &view) {
            view.activateWindow();
            view.setFocus();
            QApplication::processEvents();
            EXPECT_TRUE(view.hasFocus());
            return shot(static_cast<QAbstractItemView &>(view));
        };
        const QImage a = focused(grid), b = focused(table);
        const int n = pixelsApart(a, b);
        // When KV_TEST_SHOTS names a directory and the pictures differ, both are saved there to be
        // looked at side by side.
        if (n > 0 && qEnvironmentVariableIsSet("KV_TEST_SHOTS")) {
            a.save(qEnvironmentVariable("KV_TEST_SHOTS") + QStringLiteral("/grid.png"));
            b.save(qEnvironmentVariable("KV_TEST_SHOTS") + QStringLiteral("/table.png"));
        }
        return n;
    }
    // Row and column as one pair, so a single EXPECT_EQ compares both; an invalid current index
    // gives (-1, -1).
    std::pair<int, int> gridCurrent() const { return {grid.currentIndex().row(), grid.currentIndex().column()}; }
    std::pair<int, int> tableCurrent() const { return {table.currentIndex().row(), table.currentIndex().column()}; }
};

// The caller owns the returned model; Pair puts it into a unique_ptr. Column 0 pads the row to
// four digits, so row 7 reads FV0007.
QAbstractItemModel *invoiceRows(int rows)
{
    auto *m = new QStandardItemModel(rows, 4);
    for (int r = 0; r < rows; ++r) {
        m->setData(m->index(r, 0), QStringLiteral("FV%1").arg(r, 4, 10, QLatin1Char('0')));
        // Every third row gets a long text in column 1, so cut-off text is compared too; row 4
        // leaves column 3 empty.
        m->setData(m->index(r, 1), r % 3 == 0 ? QStringLiteral("Kancelářské potřeby Beneš s.r.o.") : QStringLiteral("Novák"));
        m->setData(m->index(r, 2), QStringLiteral("%1 680,00").arg(r));
        m->setData(m->index(r, 2), QVariant(Qt::AlignRight | Qt::AlignVCenter), Qt::TextAlignmentRole);
        m->setData(m->index(r, 3), r == 4 ? QString() : QStringLiteral("Převodem"));
    }
    // One cell each with its own background, foreground and font, so colours and fonts given per
    // cell must be painted alike.
    m->setData(m->index(2, 3), QBrush(Qt::yellow), Qt::BackgroundRole);
    m->setData(m->index(5, 0), QBrush(Qt::red), Qt::ForegroundRole);
    QFont bold = QApplication::font();
    bold.setBold(true);
    m->setData(m->index(6, 1), bold, Qt::FontRole);
    for (int c = 0; c < 4; ++c)
        m->setHeaderData(c, Qt::Horizontal, QStringList{"Číslo", "Odběratel", "Celkem", "Úhrada"}[c]);
    return m;
}

// A plain function with no arguments, so it converts to the factory that Pair takes.
QAbstractItemModel *invoices()
{
    return invoiceRows(40);
}

TEST(ListGrid, LooksAsATableView)
{
    Pair pair(invoices);
    EXPECT_EQ(pair.differingPixels(), 0) << "colours, alternation, grid lines, cut and aligned texts";

    // The current row and cell, further down, with a column hidden.
    pair.table.selectRow(5);
    pair.grid.selectRow(5);
    pair.table.setColumnHidden(2, true);
    pair.grid.setColumnHidden(2, true);
    // Page Down moves the current row a page down and scrolls; Right moves to the next visible
    // column.
    pair.key(Qt::Key_PageDown);
    pair.key(Qt::Key_Right);
    QApplication::processEvents();
    EXPECT_EQ(pair.gridCurrent(), pair.tableCurrent());
    EXPECT_EQ(pair.differingPixels(), 0) << "the selected row, scrolled";

    // At the end the last row stands whole at the bottom, the top row cut.
    pair.key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(pair.gridCurrent(), pair.tableCurrent());
    EXPECT_EQ(pair.differingPixels(), 0) << "scrolled to the end";

    // Two lines a row: a long text wraps at its words.
    pair.table.setWordWrap(true);
    pair.grid.setWordWrap(true);
    pair.table.verticalHeader()->setDefaultSectionSize(38);
    pair.grid.setRowHeight(38);
    QApplication::processEvents();
    EXPECT_EQ(pair.differingPixels(), 0) << "two lines a row";

    // No row header, and no other header that would keep an entry per row.
    const QList<QHeaderView *> headers = pair.grid.findChildren<QHeaderView *>();
    ASSERT_EQ(headers.size(), 1);
    EXPECT_EQ(headers.front()->orientation(), Qt::Horizontal);
}

TEST(ListGrid, KeysMoveAsInATableView)
{
    // 500 rows arrive 50 at a time, so scrolling down has to fetch more rows.
    Pair pair([] { return new LazyRows(500); });
    pair.table.selectRow(0);
    pair.grid.selectRow(0);
    // Ctrl+End comes twice in a row, so a press made when the current row is already the last
    // fetched one is compared too.
    const std::vector<std::pair<int, Qt::KeyboardModifiers>> keys = {
        {Qt::Key_Down, {}},         {Qt::Key_Down, {}},          {Qt::Key_PageDown, {}},     {Qt::Key_PageDown, {}},
        {Qt::Key_Up, {}},           {Qt::Key_PageUp, {}},        {Qt::Key_End, {}},          {Qt::Key_Left, {}},
        {Qt::Key_Home, {}},         {Qt::Key_Right, {}},         {Qt::Key_Tab, {}},          {Qt::Key_End, Qt::ControlModifier},
        {Qt::Key_End, Qt::ControlModifier}, {Qt::Key_PageUp, {}}, {Qt::Key_Home, Qt::ControlModifier}, {Qt::Key_Up, {}},
    };
    for (const auto &[key, modifiers] : keys) {
        pair.key(key, modifiers);
        // The trace is set after the press, so a failed check names the key that was just sent.
        SCOPED_TRACE(QKeySequence(key | modifiers).toString().toStdString());
        EXPECT_EQ(pair.gridCurrent(), pair.tableCurrent());
        EXPECT_EQ(pair.grid.rowAt(0), pair.table.rowAt(0)) << "the same first row in sight";
        // Each view fetches from its own model, so equal counts mean both views asked for more
        // rows at the same points.
        EXPECT_EQ(pair.gridModel->rowCount(), pair.tableModel->rowCount()) << "rows fetched as the last one comes into sight";
        EXPECT_TRUE(pair.grid.selectionModel()->isRowSelected(pair.grid.currentIndex().row(), {}));
    }
    // More than 50 rows means at least one batch beyond the first was fetched.
    EXPECT_GT(pair.gridModel->rowCount(), 50) << "Ctrl+End fetched further rows";
}

TEST(ListGrid, MouseAsInATableView)
{
    Pair pair([] { return new LazyRows(500); });
    QSignalSpy doubleClicks(&pair.grid, &QAbstractItemView::doubleClicked);
    // y = 3 × 19 + 5 = 62 lies inside row 3, which covers y 57 to 75; x = 150 lies in column 1,
    // which covers x 110 to 199 (column 0 is 110 wide).
    const QPoint at(150, 3 * 19 + 5); // the fourth row, second column
    for (QAbstractItemView *view : {static_cast<QAbstractItemView *>(&pair.table), static_cast<QAbstractItemView *>(&pair.grid)}) {
        // Each viewport gets the same press, release, double click and one wheel notch, in that
        // order; the events go to the viewport, since that is where item views take mouse input.
        QMouseEvent press(QEvent::MouseButtonPress, at, view->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(view->viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, view->viewport()->mapToGlobal(at), Qt::LeftButton, {}, {});
        QApplication::sendEvent(view->viewport(), &release);
        QMouseEvent twice(QEvent::MouseButtonDblClick, at, view->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(view->viewport(), &twice);
        // An angle delta of -120 is one notch turned towards the user, which scrolls down.
        QWheelEvent wheel(at, view->viewport()->mapToGlobal(at), {}, {0, -120}, {}, {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view->viewport(), &wheel);
    }
    QApplication::processEvents();
    // A click on (150, 62) makes cell (3, 1) current in both views.
    EXPECT_EQ(pair.gridCurrent(), (std::pair{3, 1}));
    EXPECT_EQ(pair.tableCurrent(), (std::pair{3, 1}));
    // Only the grid is watched, and its one double click must give exactly one signal.
    EXPECT_EQ(doubleClicks.count(), 1);
    // Three rows scrolled by one notch leave row 3 first in sight.
    EXPECT_EQ(pair.grid.rowAt(0), 3) << "a notch of the wheel scrolls three rows";
    EXPECT_EQ(pair.grid.rowAt(0), pair.table.rowAt(0));
    // After the scroll, the same point y = 62 lies over row 3 + 3 = 6.
    EXPECT_EQ(pair.grid.indexAt(at).row(), 6);
    EXPECT_EQ(pair.grid.columnAt(at.x()), pair.table.columnAt(at.x()));
    // Even with the rows scrolled by three, a y as low as rowCount × 19 lies below the last
    // fetched row, so no row is found there.
    EXPECT_EQ(pair.grid.rowAt(pair.gridModel->rowCount() * 19), -1) << "below the rows fetched";
}

// What the screen shows of the grid: rows moved on the screen and only the rest painted must give
// the picture a whole new painting gives.
TEST(ListGrid, MovedRowsOnTheScreenShowWhatAWholePaintingShows)
{
    // A short list, whose slider moves with every row, and a long one, whose slider a row more or
    // fewer does not move.
    for (const int rows : {40, 3000}) {
        SCOPED_TRACE(rows);
        // The lambda captures rows by value, since the factory is called inside Pair's constructor
        // while the loop is still on that value.
        Pair pair([rows] { return invoiceRows(rows); });
        kv::ListGrid &grid = pair.grid;
        // invoiceRows always builds a QStandardItemModel, so this cast holds; removeRow is called
        // through it below.
        auto *model = static_cast<QStandardItemModel *>(pair.gridModel.get());
        grid.activateWindow();
        grid.setFocus();
        // grabWindow returns what was last put on the screen, where scrolling may have moved old
        // pixels, while grab paints the whole widget afresh; the two must be equal.
        auto screenDiffers = [&grid] {
            QApplication::processEvents();
            // The grid is a top-level window here, so winId names its own native window.
            const QImage onScreen = grid.screen()->grabWindow(grid.winId()).toImage().convertToFormat(QImage::Format_RGB32);
            return pixelsApart(onScreen, Pair::shot(grid));
        };
        struct Step {
            const char *what;
            std::function<void()> act;
        };
        // The steps run in order on the same grid, each starting where the one before left off;
        // the removals at the end therefore work on a list already scrolled to its last row.
        const std::vector<Step> steps = {
            {"rows moved a row at a time", [&] { for (int i = 0; i < 16; ++i) pair.key(Qt::Key_Down); }},
            {"a page further", [&] { pair.key(Qt::Key_PageDown); }},
            {"the wheel", [&] {
                 // An angle delta of +120 is one notch away from the user, which scrolls up.
                 const QPoint at(60, 30);
                 QWheelEvent wheel(at, grid.viewport()->mapToGlobal(at), {}, {0, 120}, {}, {}, Qt::NoScrollPhase, false);
                 QApplication::sendEvent(grid.viewport(), &wheel);
             }},
            {"a column further", [&] { for (int i = 0; i < 3; ++i) pair.key(Qt::Key_Right); }},
            {"a row taken out in sight", [&] { model->removeRow(grid.rowAt(grid.viewport()->height() / 2)); }},
            {"at the end", [&] { pair.key(Qt::Key_End, Qt::ControlModifier); }},
            {"the current last row taken out at the end", [&] { model->removeRow(model->rowCount() - 1); }},
            {"two rows out at the end", [&] { model->removeRows(model->rowCount() - 2, 2); }},
        };
        // The screen is checked after every step, so a failed check names the first step whose
        // result differs.
        for (const Step &step : steps) {
            step.act();
            EXPECT_EQ(screenDiffers(), 0) << step.what;
        }
    }
}

} // namespace
