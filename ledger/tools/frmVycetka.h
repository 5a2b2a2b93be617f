#pragma once
// The cash count: row "Pokladna" takes the pieces of each coin and note counted in the cash
// desk and row "Kontrola" shows their value beside the year's cash balance ("Stav"); the field
// "Celkem" takes an amount that row "Výčetka" splits into coins and notes, largest first, within
// the pieces row "Dispoz." makes available. Only those cells take typing; nothing is written.
//
// The grid keeps the layout of the paper form: row 0 and row 9 hold the denominations, column 0
// the row titles.
#include <QDialog>

namespace db {
class Database;
class Transaction;
class Query;
} // namespace db
namespace Ui {
class T_frmVycetka;
}
class QTableWidgetItem;

class T_frmVycetka : public QDialog {
    Q_OBJECT
public:
    T_frmVycetka(db::Database *IBDB, db::Transaction *TR_Def, QWidget *parent = nullptr);
    ~T_frmVycetka() override;

    // The rows of stgData.
    enum Row {
        RowHeaders = 0,
        RowPieces = 1,   // "Pokladna" (input)
        RowDate = 2,     // "Dne:"
        RowBalance = 3,  // "Stav:"
        RowCheck = 4,    // "Kontrola:"
        RowTotal = 7,    // "Celkem:", the amount in column 1 (input)
        RowSplit = 8,    // "Výčetka"
        RowHeaders2 = 9,
        RowAvailable = 10, // "Dispoz." (input)
        RowCount = 11
    };

    // The controls of frmVycetka.ui (the grid stgData, the help Label1) are reached through ui;
    // tests find them by name.

    db::Query *Q_Pom = nullptr;

    // Whether the user may type into a cell.
    static bool IsInputCell(int col, int row);

public slots:
    void FormActivate();
    // Row "Kontrola" from row "Pokladna".
    void RecountCheck();
    // Row "Výčetka" from "Celkem" and row "Dispoz.".
    void RecountSplit();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void stgDataChanged(QTableWidgetItem *item);
    void paintCells();

    Ui::T_frmVycetka *ui;
    bool m_filling = false;
};

extern T_frmVycetka *_frmVycetka;

// "Mince, bankovky, výčetka ...": shows the global window modally.
void ShowCashCount();
