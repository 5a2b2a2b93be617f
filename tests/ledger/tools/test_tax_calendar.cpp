// The tax calendar on the calendar rows the database is delivered with: the rows in date order, the current row on
// the last duty due for a fixed today, the colours of the current month, and the edge cases of
// a calendar all in the future and an empty one.
#include "ledger/tools/F_DanKal.h"

#include "platform/ui/StringGrid.h"
#include "tests/ledger/DemoWindowFixture.h"
#include "tests/support/Controls.h"

TEST(TaxCalendar, DueRowAndMonth)
{
    const std::vector<QDate> dates{QDate(2026, 1, 26), QDate(2026, 2, 2), QDate(2026, 2, 2), QDate(2026, 3, 16)};
    EXPECT_EQ(DueRow(dates, QDate(2026, 1, 1)), -1);
    EXPECT_EQ(DueRow(dates, QDate(2026, 1, 26)), -1); // due only after the day itself
    EXPECT_EQ(DueRow(dates, QDate(2026, 2, 3)), 2);
    EXPECT_EQ(DueRow(dates, QDate(2030, 1, 1)), 3);
    EXPECT_EQ(DueRow({}, QDate(2026, 1, 1)), -1);
    EXPECT_TRUE(InCurrentMonth(QDate(2027, 6, 1), QDate(2026, 6, 30)));
    EXPECT_FALSE(InCurrentMonth(QDate(2026, 7, 1), QDate(2026, 6, 30)));
    EXPECT_FALSE(InCurrentMonth(QDate(), QDate(2026, 6, 30)));
}

namespace {

const QColor Orange(255, 128, 0);
const QColor Silver(192, 192, 192);

class TaxCalendarWindowTest : public kvtest::DemoWindowTest<TfrmDanKal, frmDanKal, ShowTaxCalendar> {
protected:
    // Reads the calendar again as of a fixed today.
    void readAsOf(const QDate &today)
    {
        frmDanKal->Today = [today] { return today; };
        frmDanKal->FormCreate();
        grid = kvtest::child<kv::StringGrid>(frmDanKal, "stgData");
    }

    // The current row when the window is shown.
    int shownRow()
    {
        int row = -2;
        kvtest::DialogScript dialogs;
        show(dialogs, [&](TfrmDanKal &) { row = grid->Row(); });
        return row;
    }

    QColor background(int row) const { return grid->model()->index(row, 1).data(Qt::BackgroundRole).value<QColor>(); }

    kv::StringGrid *grid = nullptr;
};

} // namespace

TEST_F(TaxCalendarWindowTest, RowsInDateOrderWithTheLastDueDutyCurrent)
{
    readAsOf(QDate(2026, 6, 15));
    // The demo's duties run through 2026 and 2027.
    EXPECT_EQ(frmDanKal->windowTitle(), QStringLiteral("Přehled daňových povinností pro roky 2026–2027"));
    EXPECT_EQ(grid->Header(0), QStringLiteral("Datum:"));
    EXPECT_EQ(grid->Header(2), QStringLiteral("Činnost:"));
    const QStringList dates = kvtest::column(*database, QStringLiteral("select kal_dat from t_kalendar order by kal_dat, kal_gid"));
    ASSERT_EQ(grid->RowCount(), dates.size());
    for (int r = 0; r < grid->RowCount(); ++r)
        EXPECT_EQ(grid->Cell(0, r), dates[r]) << r;
    EXPECT_EQ(grid->Cell(1, 0), QStringLiteral("Daň z přidané hodnoty"));
    EXPECT_EQ(grid->Cell(2, 0), QStringLiteral("Přiznání k DPH a kontrolní hlášení za prosinec 2025, úhrada daně"));

    // 01.06.2026 is the last duty before 15.06.2026; the one on the 15th itself is not due yet.
    const int due = int(dates.indexOf(QStringLiteral("01.06.2026")));
    EXPECT_EQ(grid->Cell(0, due + 1), QStringLiteral("15.06.2026"));
    EXPECT_EQ(frmDanKal->DueRowIndex, due);
    grid->SetRow(0);
    EXPECT_EQ(shownRow(), due); // every showing puts the cursor back

    // June is orange in both years, every other month silver.
    for (int r = 0; r < grid->RowCount(); ++r)
        EXPECT_EQ(background(r), dates[r].mid(3, 2) == QLatin1String("06") ? Orange : Silver) << dates[r].toStdString();
    EXPECT_FALSE(dates.filter(QStringLiteral(".06.2027")).isEmpty()); // a June of another year is among them
}

TEST_F(TaxCalendarWindowTest, AllDutiesInTheFutureAndAnEmptyCalendar)
{
    readAsOf(QDate(2025, 12, 31));
    EXPECT_EQ(frmDanKal->DueRowIndex, -1);
    EXPECT_EQ(shownRow(), 0);

    exec(QStringLiteral("delete from t_kalendar where extract(year from kal_dat) <> 2026"));
    readAsOf(QDate(2026, 6, 15));
    EXPECT_EQ(frmDanKal->windowTitle(), QStringLiteral("Přehled daňových povinností pro rok 2026"));
    exec(QStringLiteral("delete from t_kalendar"));
    readAsOf(QDate(2026, 6, 15));
    EXPECT_EQ(frmDanKal->windowTitle(), QStringLiteral("Přehled daňových povinností"));
    EXPECT_EQ(grid->RowCount(), 1);
    EXPECT_EQ(grid->RowTexts(0).join(QString()), QString());
    EXPECT_EQ(grid->Header(1), QStringLiteral("Daň:"));
    EXPECT_EQ(shownRow(), 0);
}

TEST_F(TaxCalendarWindowTest, MissingTablesLeaveTheGridQuietly)
{
    delete frmDanKal; // its statement would keep the table in use
    exec(QStringLiteral("drop table t_kalendar"));
    kvtest::DialogScript dialogs; // nothing may be shown
    frmDanKal = new TfrmDanKal(IBDB, TR_Def);
    EXPECT_EQ(kvtest::child<kv::StringGrid>(frmDanKal, "stgData")->RowCount(), 0);
    EXPECT_EQ(frmDanKal->DueRowIndex, -1);
}
