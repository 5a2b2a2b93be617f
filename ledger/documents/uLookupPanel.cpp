/*
 * Implements the drop-down look-up panel. ShowLookupGrid reads a query's rows into the grid, sizes
 * the columns and places the panel against the anchor control, which it finds by name in the
 * window. ChooseCurrentRow then copies the current row into the window's controls named by the
 * target list. The grid and the search edit share one event filter for Enter and Esc. m_anchor,
 * m_targets, m_searchColumn and m_columnsWidth are set by each ShowLookupGrid call and read by the
 * later steps, so those steps rely on a look-up having been shown first. Closing by key, by choice
 * or by a focus change goes through pnlComboExit, and m_closing keeps that method from running
 * inside itself.
 */
#include "uLookupPanel.h"

#include "common/uGlot.h"
#include "common/uIBConsts.h"
#include "common/uRoutines.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"
#include "platform/ui/StringGrid.h"
#include "platform/ui/TColor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace lookup {

namespace {

// The fixed height of the search bar; place adds it to the grid height it is asked for to get the
// panel's height.
constexpr int SearchBarHeight = 26;
// The room a grid cell leaves on either side of its text.
constexpr int CellPadding = 6;

} // namespace

// Style of the cash and bank document window: check boxes take "name=value" entries, and the panel
// always opens under the anchor, at least 10 pixels wider than it.
LookupStyle LookupStyle::Document()
{
    LookupStyle s;
    s.failMessage = QStringLiteral("V dokladu nejsou vyplněny všechny nutné položky.");
    s.checkBoxEntries = true;
    s.invoicePlacement = false;
    s.searchBarName = QStringLiteral("Panel3");
    s.rowHeight = 16;
    return s;
}

// Style of the invoice window: "name=value" entries are ignored, and the panel is as wide as the
// anchor or the least width, whichever is larger, and may open above the anchor.
LookupStyle LookupStyle::Invoice()
{
    LookupStyle s;
    s.failMessage = QStringLiteral("Ve faktuře nejsou vyplněny všechny nutné položky.");
    s.checkBoxEntries = false;
    s.invoicePlacement = true;
    s.searchBarName = QStringLiteral("Panel7");
    s.rowHeight = 18;
    return s;
}

LookupPanel::LookupPanel(QWidget *window, const LookupStyle &style)
    : QFrame(window), m_window(window), m_style(style)
{
    setObjectName(QStringLiteral("pnlCombo"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);

    Panel3 = new QWidget(this);
    Panel3->setObjectName(style.searchBarName);
    Panel3->setFixedHeight(SearchBarHeight);
    auto *bar = new QVBoxLayout(Panel3);
    bar->setContentsMargins(2, 2, 2, 2);
    edtFind = new QLineEdit(Panel3);
    edtFind->setObjectName(QStringLiteral("edtFind"));
    bar->addWidget(edtFind);
    layout->addWidget(Panel3);

    stgCombo = new kv::StringGrid(this);
    stgCombo->setObjectName(QStringLiteral("stgCombo"));
    stgCombo->horizontalHeader()->hide();
    stgCombo->SetDefaultRowHeight(style.rowHeight);
    stgCombo->SetColors(kv::fromTColor(11468799), kv::fromTColor(11468799));
    // The last shown column takes what room the panel has beyond the columns' texts.
    stgCombo->horizontalHeader()->setStretchLastSection(true);
    stgCombo->setSelectionMode(QAbstractItemView::SingleSelection);
    stgCombo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(stgCombo);

    // Both children are filtered by this panel, so Enter and Esc are handled here before the grid
    // or the edit act on them.
    stgCombo->installEventFilter(this);
    edtFind->installEventFilter(this);
    connect(stgCombo, &QAbstractItemView::doubleClicked, this, [this] { ChooseCurrentRow(); });
    // Watching focus changes across the whole application is what lets the panel close when the
    // user moves to another control (see focusChanged).
    connect(qApp, &QApplication::focusChanged, this, &LookupPanel::focusChanged);
    // The panel starts hidden; ShowLookupGrid shows it once a query returns rows.
    hide();
}

LookupPanel::~LookupPanel() = default;

QStringList LookupPanel::TargetEntries(const QString &targets)
{
    // For "cbxPartneri;-edtPARGID;cbxPartneri;" the text after the anchor loses its '-' and splits
    // into "edtPARGID", "cbxPartneri" and an empty tail, which is dropped. A list with no ';'
    // gives no entries. Entry i stays at index i, so it still matches column i.
    const qsizetype first = targets.indexOf(u';');
    if (first < 0)
        return {};
    QString rest = targets.mid(first + 1);
    rest.remove(u'-');
    QStringList parts = rest.split(u';');
    parts.removeLast(); // the text after the last ';' ends no entry
    return parts;
}

bool LookupPanel::ShowLookupGrid(db::Query &query, const QString &sql, const QString &targets, const QString &widths,
                                 int searchColumn, int height, int minWidth, Direction direction)
{
    // All rows are read into memory before the grid is touched, so a database error leaves the
    // grid as it was, and the query is closed on both paths.
    std::vector<QStringList> rows;
    std::vector<int> sizes;
    try {
        SetQuerySQL(query, sql);
        query.Open();
        const int fields = query.FieldCount();
        // Only the number of field sizes is used below, as the grid's column count.
        for (int i = 0; i < fields; ++i)
            sizes.push_back(query.Fields(i).Size());
        while (!query.Eof()) {
            QStringList row;
            for (int i = 0; i < fields; ++i)
                row << query.Fields(i).AsString();
            rows.push_back(row);
            query.Next();
        }
        query.Close();
    } catch (const db::DbError &) {
        query.Close();
        kv::ShowInformation(Translate(m_style.failMessage));
        return false;
    }

    const int columns = int(sizes.size());
    stgCombo->SetColCount(columns);
    // The search column is kept both as the grid's "Tag" property and in m_searchColumn, which
    // FindNext reads.
    stgCombo->setProperty("Tag", searchColumn);
    m_searchColumn = searchColumn;

    const qsizetype semi = targets.indexOf(u';');
    // The anchor is the name before the first ';'. With no ';' the whole text is the anchor and
    // there are no entries.
    m_anchor = semi < 0 ? targets : targets.left(semi);
    // Unlike TargetEntries, these entries keep their '-', which marks a column to hide.
    const QStringList rawEntries = semi < 0 ? QStringList() : targets.mid(semi + 1).split(u';');
    const QStringList widthEntries = widths.split(u';');
    // An automatic column is as wide as its longest text, so no name is cut; the panel widens
    // to its columns (place).
    const QFontMetrics metrics(stgCombo->font());
    m_columnsWidth = 0;
    for (int i = 0; i < columns; ++i) {
        // Width entry i sizes column i. -1, which is also the default passed for an entry
        // StrToIntDefTrim cannot read, means automatic; e.g. "40;;" makes column 0 40 pixels wide
        // and the next two columns automatic.
        int width = i < widthEntries.size() ? StrToIntDefTrim(widthEntries.at(i), -1) : -1;
        if (width == -1) {
            width = 0;
            for (const QStringList &row : rows)
                width = std::max(width, int(metrics.horizontalAdvance(row.value(i))));
            // A longest text 80 pixels wide gives 80 + 2·6 = 92. No automatic column is wider than
            // the window.
            width = std::min(width + 2 * CellPadding, m_window->width());
        }
        // A column marked '-' gets width 0 whatever its width entry says, so its value can still
        // be copied to a control while it stays out of sight.
        if (i < rawEntries.size() && rawEntries.at(i).startsWith(u'-'))
            width = 0;
        stgCombo->SetColWidth(i, width);
        // Negative widths add nothing to this total, which place uses as the panel's least width.
        m_columnsWidth += std::max(0, width);
    }
    const bool any = !rows.empty();
    stgCombo->SetRows(std::move(rows));
    // The raw target list is kept as the tooltip, as the "Hint" property and in m_targets;
    // ChooseCurrentRow parses m_targets again.
    stgCombo->setToolTip(targets);
    stgCombo->setProperty("Hint", targets);
    m_targets = targets;
    edtFind->clear();

    QWidget *anchor = m_window->findChild<QWidget *>(m_anchor);
    // With no rows the grid has already been refilled with nothing and the search text cleared,
    // but the panel stays hidden and the caller gets false.
    if (!any)
        return false;
    // place must come after the width loop, because it reads m_columnsWidth computed there.
    place(anchor, height, minWidth, direction);
    show();
    // raise puts the panel above its sibling widgets so the fields it overlaps don't cover it.
    // Selecting row 0 and focusing the grid then lets Enter take the first row at once.
    raise();
    stgCombo->SetRow(0);
    stgCombo->setFocus();
    return true;
}

void LookupPanel::place(QWidget *anchor, int height, int minWidth, Direction direction)
{
    // Without an anchor the panel goes to the window's top-left corner: this empty rectangle has
    // bottom() = -1, so top becomes 0.
    QRect a(0, 0, minWidth, 0);
    if (anchor)
        a = QRect(anchor->mapTo(m_window, QPoint(0, 0)), anchor->size());
    // The extra 2 matches the layout's 1-pixel margins at the top and bottom.
    const int panelHeight = SearchBarHeight + height + 2;
    const int windowWidth = m_window->width();
    // Room for every shown column, the frame and the scroll bar.
    minWidth = std::max(minWidth, m_columnsWidth + 4 + stgCombo->verticalScrollBar()->sizeHint().width());
    int left = a.left();
    int top = a.bottom() + 1;
    int width = 0;
    if (m_style.invoicePlacement) {
        // E.g. a window 800 wide, an anchor at x 700 that is 120 wide, and a least width of 200:
        // 700 + 200 passes the edge, so left becomes 600 and the panel ends at 800.
        width = std::max(a.width(), minWidth);
        if (left + width > windowWidth) // under its field as far as the window goes, then moved left
            left = std::max(0, windowWidth - width);
        width = std::min(width, windowWidth - left);
        // Only the invoice style honours Direction::Up. The panel then ends just above the anchor,
        // and the std::max in setGeometry keeps it from going above the window's top.
        if (direction == Direction::Up)
            top = a.top() - panelHeight;
    } else {
        // The document style ignores the direction and is at least 10 pixels wider than its
        // anchor.
        width = std::max(a.width() + 10, minWidth);
        if (left + width > windowWidth) // keep it in the window, still under its field
            left = std::max(0, windowWidth - width);
        width = std::min(width, windowWidth - left);
    }
    setGeometry(left, std::max(0, top), width, panelHeight);
}

void LookupPanel::ChooseCurrentRow()
{
    // With no current row nothing is copied; the panel only closes.
    const int row = stgCombo->Row();
    if (row < 0) {
        pnlComboExit();
        return;
    }
    const QStringList entries = TargetEntries(m_targets);
    // Every named descendant of the window outside the panel is a possible target.
    const QList<QWidget *> controls = m_window->findChildren<QWidget *>();
    for (QWidget *w : controls) {
        const QString name = w->objectName();
        if (name.isEmpty() || isAncestorOf(w))
            continue;
        // The entry's index is the column whose cell is copied; when a name appears twice, the
        // first entry wins. Only line edits and editable combo boxes take the text, and other
        // controls are left alone.
        const qsizetype column = entries.indexOf(name);
        if (column >= 0) {
            const QString cell = stgCombo->Cell(int(column), row);
            if (auto *edit = qobject_cast<QLineEdit *>(w))
                edit->setText(cell);
            else if (auto *combo = qobject_cast<QComboBox *>(w); combo && combo->isEditable())
                combo->setEditText(cell);
        }
        // The invoice style skips check-box entries.
        if (!m_style.checkBoxEntries)
            continue;
        auto *box = qobject_cast<QAbstractButton *>(w);
        if (!box || !box->isCheckable())
            continue;
        // For an entry "chkX=A", the checkable button named chkX is ticked when that entry's
        // column holds "A" and cleared otherwise. Only the first entry with that name counts.
        const QString key = name + u'=';
        for (qsizetype i = 0; i < entries.size(); ++i) {
            if (entries.at(i).startsWith(key)) {
                box->setChecked(stgCombo->Cell(int(i), row) == entries.at(i).mid(key.size()));
                break;
            }
        }
    }
    // rowChosen goes out while the panel is still visible, before pnlComboExit hides it and gives
    // the focus back to the anchor.
    emit rowChosen(m_anchor);
    pnlComboExit();
}

void LookupPanel::FindNext()
{
    const QString text = edtFind->text();
    if (text.isEmpty())
        return;
    const QString wanted = text.toUpper();
    // The search starts after the current row, or at row 0 when Row() is -1, and does not wrap.
    // Upper-casing both texts makes the prefix match ignore case, so "no" finds "Novák".
    for (int r = stgCombo->Row() + 1; r < stgCombo->RowCount(); ++r) {
        if (stgCombo->Cell(m_searchColumn, r).toUpper().startsWith(wanted)) {
            stgCombo->SetRow(r);
            stgCombo->setFocus();
            return;
        }
    }
    // Also reached when the only match lies above the current row.
    kv::ShowInformation(Translate(QStringLiteral("Položka nenalezena.")));
}

void LookupPanel::pnlComboExit()
{
    // hide() and setFocus() below cause focus changes that reach focusChanged. m_closing turns any
    // such nested call into a no-op.
    if (m_closing)
        return;
    m_closing = true;
    hide();
    if (QWidget *anchor = m_window->findChild<QWidget *>(m_anchor))
        anchor->setFocus();
    m_closing = false;
    // closed is emitted after the flag is cleared, so a handler is not blocked by the guard.
    emit closed();
}

bool LookupPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses in the two filtered children are handled here. Returning true keeps Enter
    // and Esc from reaching them; every other event goes on unchanged.
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (watched == stgCombo) {
            if (kv::IsEnterKey(key)) {
                ChooseCurrentRow();
                return true;
            }
            if (key->key() == Qt::Key_Escape) {
                pnlComboExit();
                return true;
            }
        } else if (watched == edtFind) {
            if (kv::IsEnterKey(key)) {
                FindNext();
                return true;
            }
            if (key->key() == Qt::Key_Escape) {
                pnlComboExit();
                return true;
            }
        }
    }
    return QFrame::eventFilter(watched, event);
}

void LookupPanel::focusChanged(QWidget *, QWidget *now)
{
    // Only a move to another control of the same window closes the panel; a message box or a
    // dialog opened from it takes the focus for a while and gives it back.
    if (!isVisible() || m_closing || !now || now == this || isAncestorOf(now))
        return;
    if (now->window() != m_window->window())
        return;
    // What is left is a move to another control of this window, outside the panel.
    pnlComboExit();
}

} // namespace lookup
