/*
 * Builds the cash-count grid once in the constructor (size, colours, which cells are editable,
 * spans) and fills its titles, denomination headers, check date and cash balance each time the
 * program shows the dialog. The grid's itemChanged signal reaches stgDataChanged, which sends an
 * edit in "Pokladna" to RecountCheck and an edit in "Celkem" or "Dispoz." to RecountSplit; the
 * arithmetic is left to cashcount. m_filling and a QSignalBlocker keep the dialog's own writes
 * from starting recounts. Q_Pom reads the balance on the given database and transaction.
 */
#include "frmVycetka.h"
#include "ui_frmVycetka.h"

#include "uCashCount.h"

#include "common/uGlot.h"
#include "common/uRoutines.h"
#include "ledger/core/uContext.h"
#include "ledger/core/uLedgerIni.h"
#include "ledger/core/uMoney.h"
#include "ledger/documents/uDocument.h"
#include "platform/db/Database.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TColor.h"

#include <QHeaderView>
#include <QShowEvent>
#include <QSignalBlocker>

T_frmVycetka *_frmVycetka = nullptr;

namespace {

using cashcount::ColumnCount;
using cashcount::FirstDenomination;
using cashcount::LastDenomination;

const QColor CellColor = kv::fromTColor(8454143);
const QColor FixedColor = kv::fromTColor(33023);
const QColor Yellow = kv::fromTColor(65535);
const QColor Silver = kv::fromTColor(12632256);

// Column 1 of these rows holds an amount or a date wider than one denomination.
constexpr int ValueRows[] = {T_frmVycetka::RowDate, T_frmVycetka::RowBalance, T_frmVycetka::RowCheck, T_frmVycetka::RowTotal};
// Column 1 and the three columns after it are merged, so columns 1 to 4 show one value.
constexpr int ValueSpan = 4;

QString currency()
{
    return Translate(QStringLiteral("Kč"));
}

} // namespace

void ShowCashCount()
{
    // Does nothing while no global dialog exists.
    if (_frmVycetka)
        kv::ShowModal(*_frmVycetka);
}

bool T_frmVycetka::IsInputCell(int col, int row)
{
    // In "Celkem" only column 1, which holds the amount, is editable. The span hides columns 2 to
    // 4, and every other column of the row stays read-only.
    if (row == RowTotal)
        return col == 1;
    // For example, (5, RowPieces) and (17, RowAvailable) are editable, while (0, RowPieces), the
    // title, and (5, RowSplit), a result, are not.
    return (row == RowPieces || row == RowAvailable) && col >= FirstDenomination && col <= LastDenomination;
}

T_frmVycetka::T_frmVycetka(db::Database *IBDB, db::Transaction *TR_Def, QWidget *parent)
    : QDialog(parent), ui(new Ui::T_frmVycetka)
{
    ui->setupUi(this);
    kv::EditGrid *grid = ui->stgData;
    grid->horizontalHeader()->hide();
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->SetColCount(ColumnCount);
    grid->SetRowCount(RowCount);
    grid->SetDefaultRowHeight(18);
    // Widths for columns 0 to 9; columns 10 to 17 get 64.
    const int widths[] = {64, 65, 45, 43, 44, 46, 47, 47, 46, 45};
    for (int c = 0; c < ColumnCount; ++c)
        grid->SetColWidth(c, c < 10 ? widths[c] : 64);
    grid->SetColors(CellColor, FixedColor);
    // Every cell is written before painting because paintCells uses item(row, col) for each cell
    // of the 11 by 18 grid.
    for (int row = 0; row < RowCount; ++row)
        for (int col = 0; col < ColumnCount; ++col)
            grid->SetCell(col, row, QString());
    // setSpan takes the row, the column, the number of rows and the number of columns: one row,
    // ValueSpan columns.
    for (int row : ValueRows)
        grid->setSpan(row, 1, 1, ValueSpan);
    paintCells();
    // The grid with its frame, as wide and as high as its cells.
    int width = 2 * grid->frameWidth();
    for (int c = 0; c < ColumnCount; ++c)
        width += grid->ColWidth(c);
    // The height is 11 rows × 18 = 198 plus the two frame widths. The width adds up to 1004 (492
    // for columns 0 to 9 and 8 × 64 for the rest) plus the frames, so with the scroll bars off
    // every cell is visible.
    grid->setFixedSize(width, 2 * grid->frameWidth() + RowCount * 18);

    // Created with the dialog as parent.
    Q_Pom = new db::Query(IBDB, TR_Def, this);
    Q_Pom->setObjectName(QStringLiteral("Q_Pom"));
    // Connected only after the setup writes, so none of those writes reaches stgDataChanged.
    connect(grid, &QTableWidget::itemChanged, this, &T_frmVycetka::stgDataChanged);
}

T_frmVycetka::~T_frmVycetka()
{
    if (_frmVycetka == this)
        _frmVycetka = nullptr;
    delete ui;
}

void T_frmVycetka::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormActivate();
}

// The colours of the paper form: the coins of the rows the user fills in and of the split are
// silver, every other cell yellow, the titles and the second header row in the fixed colour.
void T_frmVycetka::paintCells()
{
    kv::EditGrid *grid = ui->stgData;
    for (int row = 0; row < RowCount; ++row) {
        for (int col = 0; col < ColumnCount; ++col) {
            QTableWidgetItem *item = grid->item(row, col);
            // For example, (9, RowPieces) is silver because column 9 is the last coin, (10,
            // RowPieces) is yellow because it holds a note, and any cell of RowCheck outside
            // column 0 is yellow.
            const bool fixed = row == RowHeaders || row == RowHeaders2 || col == 0;
            const bool coin = col >= FirstDenomination && col <= cashcount::LastCoin
                && (row == RowPieces || row == RowSplit || row == RowAvailable);
            item->setBackground(fixed ? FixedColor : coin ? Silver : Yellow);
            Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            if (IsInputCell(col, row))
                flags |= Qt::ItemIsEditable;
            item->setFlags(flags);
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
        }
    }
}

void T_frmVycetka::FormActivate()
{
    setWindowTitle(Translate(QStringLiteral("Mince, bankovky, výčetka")));
    ui->Label1->setText(Translate(QStringLiteral(
        "Kontrola pokladny: do řádku „Pokladna“ zapište, kolik kusů kterých mincí a bankovek je v pokladně; řádek "
        "„Kontrola“ ukáže jejich hodnotu, kterou porovnáte se stavem pokladny.\nVýčetka: do pole „Celkem“ zapište částku; "
        "řádek „Výčetka“ ukáže, kolik kusů kterých mincí a bankovek ji tvoří. V řádku „Dispoz.“ můžete zadat, kolik kusů "
        "máte k dispozici (prázdné pole = bez omezení, 0 = žádný).")));
    kv::EditGrid *grid = ui->stgData;
    // While set, stgDataChanged ignores the writes below; the two recounts run explicitly once it
    // is cleared.
    m_filling = true;
    for (int col = FirstDenomination; col <= LastDenomination; ++col) {
        grid->SetCell(col, RowHeaders, cashcount::DenominationHeader(col));
        grid->SetCell(col, RowHeaders2, cashcount::DenominationHeader(col));
    }
    grid->SetCell(0, RowPieces, Translate(QStringLiteral("Pokladna")));
    grid->SetCell(0, RowDate, Translate(QStringLiteral("Dne")) + u':');
    grid->SetCell(0, RowBalance, Translate(QStringLiteral("Stav")) + u':');
    grid->SetCell(0, RowCheck, Translate(QStringLiteral("Kontrola")) + u':');
    grid->SetCell(0, RowTotal, Translate(QStringLiteral("Celkem:")));
    grid->SetCell(0, RowSplit, Translate(QStringLiteral("Výčetka")));
    grid->SetCell(0, RowAvailable, Translate(QStringLiteral("Dispoz.")));
    grid->SetCell(1, RowDate, kv::DateText(ReadCheckCash()));
    QString balance;
    // A database error is shown and the query closed; the balance cell stays empty, and the rest
    // of the form is still filled.
    try {
        balance = money::CurrencyText(currency(), ReadDocumentBalances(*Q_Pom, CurrentUnitId, CurrentYear).cash);
    } catch (const db::DbError &e) {
        Q_Pom->Close();
        kv::ShowError(e.Message());
    }
    grid->SetCell(1, RowBalance, balance);
    m_filling = false;
    // The input rows may still hold values from an earlier showing, so both result rows are
    // recomputed against them.
    RecountCheck();
    RecountSplit();
    grid->SetCurrentCell(1, RowPieces);
    grid->setFocus();
}

void T_frmVycetka::stgDataChanged(QTableWidgetItem *item)
{
    // Edits to cells outside the three input rows start no recount.
    if (m_filling || !item)
        return;
    if (item->row() == RowPieces)
        RecountCheck();
    else if (item->row() == RowAvailable || (item->row() == RowTotal && item->column() == 1))
        RecountSplit();
}

void T_frmVycetka::RecountCheck()
{
    kv::EditGrid *grid = ui->stgData;
    QStringList pieces;
    // Column 0's title is included so that each list index equals the grid column that cashcount
    // expects; CountedValue skips index 0.
    for (int col = 0; col < ColumnCount; ++col)
        pieces << grid->Cell(col, RowPieces);
    // Writes made while the blocker lives are not reported through itemChanged. The grid is
    // repainted explicitly after them.
    const QSignalBlocker quiet(grid);
    // CountedValue gives hellers, shown with two decimal places. For example, three 50-heller
    // pieces and two 100 Kč notes give 150 + 20000 = 20150, shown as 201,50.
    grid->SetCell(1, RowCheck, money::CurrencyText(currency(), db::Decimal(cashcount::CountedValue(pieces), 2)));
    grid->viewport()->update();
}

void T_frmVycetka::RecountSplit()
{
    kv::EditGrid *grid = ui->stgData;
    QStringList available;
    for (int col = 0; col < ColumnCount; ++col)
        available << grid->Cell(col, RowAvailable);
    // An empty "Celkem", or one that is no number, gives 0 hellers. No denomination fits 0, so
    // every cell of "Výčetka" is emptied.
    const cashcount::Split split = cashcount::SplitAmount(cashcount::AmountHellers(grid->Cell(1, RowTotal)), available);
    const QSignalBlocker quiet(grid);
    for (int col = FirstDenomination; col <= LastDenomination; ++col) {
        // A denomination the split skipped shows empty. One held to 0 by "Dispoz." shows "0".
        const std::optional<qint64> pieces = split.pieces[size_t(col)];
        grid->SetCell(col, RowSplit, pieces ? QString::number(*pieces) : QString());
    }
    grid->viewport()->update();
}
