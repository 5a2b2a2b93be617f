#pragma once
// The tax calendar: the dated tax duties of t_kalendar with the names of their taxes, in date
// order, the cursor on the last duty already due, the duties of the current month in orange.
// The list is read once, when the window is created; every showing puts the cursor back on the
// last duty due.
#include <QDate>
#include <QDialog>

#include <functional>
#include <vector>

namespace db {
class Database;
class Transaction;
class Query;
} // namespace db
namespace Ui {
class TfrmDanKal;
}

// The data row (0-based) of the last duty whose date is before today; -1 when none is due yet.
// The dates come in the list's order.
int DueRow(const std::vector<QDate> &dates, const QDate &today);
// Whether a duty falls into the month of today, in any year (only the month is compared).
bool InCurrentMonth(const QDate &date, const QDate &today);

// The window's title for the duties listed: the year they fall in ("... pro rok 2026"), the
// first and last of several ("... pro roky 2026–2027"), no year without duties.
QString TaxCalendarTitle(const std::vector<QDate> &dates);

class TfrmDanKal : public QDialog {
    Q_OBJECT
public:
    TfrmDanKal(db::Database *IBDB, db::Transaction *TR_Def, QWidget *parent = nullptr);
    ~TfrmDanKal() override;

    // The controls of F_DanKal.ui (the grid stgData) are reached through ui; tests find them by
    // name.

    db::Query *Q_pom = nullptr;
    // Today's date as the window compares it (tests fix it).
    std::function<QDate()> Today = &QDate::currentDate;
    // The row of the last duty due (DueRow); -1 when none is.
    int DueRowIndex = -1;

    // Reads the calendar into the grid (run at creation). A calendar that cannot be read (an
    // old database without its tables) leaves the grid as it is, without a word.
    void FormCreate();

public slots:
    void FormActivate();

protected:
    void showEvent(QShowEvent *event) override;

private:
    Ui::TfrmDanKal *ui;
};

extern TfrmDanKal *frmDanKal;

// Shows the global window modally.
void ShowTaxCalendar();
