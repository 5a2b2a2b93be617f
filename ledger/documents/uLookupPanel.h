#pragma once
// The drop-down look-up of the ledger's record windows: a hidden panel (pnlCombo) with a search
// bar (edtFind) and a grid (stgCombo) that opens under a field, lists the rows of a query and
// copies the chosen row's columns into named controls of the window.
//
// The target list names the anchor control first, then one entry per query column, each ended
// by ';': the name of the control that receives the column, '-' before the name for a hidden
// column, an empty entry for a column that is only shown, and "name=value" for a check box that
// is ticked when the column equals the value (where the style allows it):
//
//     lookup->ShowLookupGrid(*Q_Pom, sql, "cbxPartneri;-edtPARGID;cbxPartneri;", "", 1, 120, 200);
//
// Keys: Enter in the grid takes the row, Esc closes; Enter in the search edit finds the next
// row whose search column begins with the text (ignoring case). The panel closes when the focus
// moves to another control of the window, and gives the focus back to the anchor.
#include <QFrame>
#include <QString>
#include <QStringList>

class QLineEdit;

namespace db {
class Query;
}
namespace kv {
class StringGrid;
}

namespace lookup {

// How one window's look-up behaves.
struct LookupStyle {
    QString failMessage;      // shown (through Translate) when the query cannot be opened
    bool checkBoxEntries = true; // "name=value" entries tick check boxes
    bool invoicePlacement = false; // width = anchor's, cut at the window's right edge, up or down
    QString searchBarName = QStringLiteral("Panel3");
    int rowHeight = 16;

    // The cash and bank document window (and the fuel import).
    static LookupStyle Document();
    // The invoice window.
    static LookupStyle Invoice();
};

enum class Direction { Down, Up };

class LookupPanel : public QFrame {
    Q_OBJECT
public:
    // The panel is a hidden child of the window; the window's controls are the targets.
    LookupPanel(QWidget *window, const LookupStyle &style);
    ~LookupPanel() override;

    QWidget *Panel3 = nullptr; // the search bar (named by the style)
    QLineEdit *edtFind = nullptr;
    kv::StringGrid *stgCombo = nullptr;

    // Opens the look-up: runs the query (closing it afterwards), fills the grid and shows the
    // panel under (or above) the anchor. Returns true when the panel is shown; false when the
    // query failed (the style's message was shown) or returned no row (nothing shown).
    // widths: ';'-separated, entry i for column i (1-based); -1, empty or no number means
    // automatic (as wide as the column's longest text). The panel is at least as wide as its
    // shown columns, within the window. searchColumn is 0-based.
    bool ShowLookupGrid(db::Query &query, const QString &sql, const QString &targets, const QString &widths,
                        int searchColumn, int height, int minWidth, Direction direction = Direction::Down);

    bool IsOpen() const { return isVisible(); }
    // The name of the control the open look-up belongs to.
    QString AnchorName() const { return m_anchor; }
    // The target list of the last look-up (as the grid's hint keeps it too).
    QString Targets() const { return m_targets; }

    // The entries of a target list: everything after the anchor, without any '-', each entry
    // ended by ';' (text after the last ';' is no entry).
    static QStringList TargetEntries(const QString &targets);

public slots:
    // Enter in the grid: copy the current row into the target controls, then close.
    void ChooseCurrentRow();
    // Enter in the search edit: find the next matching row; "Položka nenalezena." otherwise.
    void FindNext();
    // Hides the panel and focuses the anchor.
    void pnlComboExit();

signals:
    // After a row was copied into the controls.
    void rowChosen(const QString &anchor);
    void closed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place(QWidget *anchor, int height, int minWidth, Direction direction);
    void focusChanged(QWidget *old, QWidget *now);

    QWidget *m_window;
    LookupStyle m_style;
    QString m_anchor;
    QString m_targets;
    int m_searchColumn = 1;
    int m_columnsWidth = 0; // the shown columns of the open look-up together
    bool m_closing = false;
};

} // namespace lookup
