/*
 * Builds the tax calendar dialog and the helpers it uses: the due row, the current-month test and
 * the title taken from the listed years. The constructor lays out a three-column grid, sets a
 * painter that colours rows by their date text, creates the query on the shared transaction and
 * reads the calendar once through FormCreate. Each showing the program requests moves the cursor
 * back to the due row found at creation.
 */
#include "F_DanKal.h"
#include "ui_F_DanKal.h"

#include "common/uGlot.h"
#include "common/uIBConsts.h"
#include "platform/db/Database.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "platform/ui/TColor.h"

#include <QShowEvent>

TfrmDanKal *frmDanKal = nullptr;

int DueRow(const std::vector<QDate> &dates, const QDate &today)
{
    // Later rows overwrite earlier ones: with dates 1.3., 15.3. and 1.4. and today 20.3. the
    // result is 1. A duty dated today is not yet due.
    int due = -1;
    for (size_t i = 0; i < dates.size(); ++i)
        if (dates[i].isValid() && today > dates[i])
            due = int(i);
    return due;
}

bool InCurrentMonth(const QDate &date, const QDate &today)
{
    return date.isValid() && date.month() == today.month();
}

QString TaxCalendarTitle(const std::vector<QDate> &dates)
{
    int first = 0, last = 0;
    for (const QDate &d : dates) {
        if (!d.isValid())
            continue;
        // 0 stands for "no year yet", so the first valid date sets first directly; QDate has no
        // valid year 0. For example, dates in 2027 and then 2026 give first 2026 and last 2027.
        first = first ? std::min(first, d.year()) : d.year();
        last = std::max(last, d.year());
    }
    const QString title = Translate(QStringLiteral("Přehled daňových povinností"));
    if (!first)
        return title;
    if (first == last)
        return title + Translate(QStringLiteral(" pro rok ")) + QString::number(first);
    return title + Translate(QStringLiteral(" pro roky ")) + QString::number(first) + QStringLiteral("–") + QString::number(last);
}

void ShowTaxCalendar()
{
    if (frmDanKal)
        kv::ShowModal(*frmDanKal);
}

TfrmDanKal::TfrmDanKal(db::Database *IBDB, db::Transaction *TR_Def, QWidget *parent) : QDialog(parent), ui(new Ui::TfrmDanKal)
{
    ui->setupUi(this);
    kv::StringGrid *grid = ui->stgData;
    grid->SetColCount(3);
    const int widths[] = {96, 190, 590};
    for (int c = 0; c < 3; ++c)
        grid->SetColWidth(c, widths[c]);
    grid->SetColors(kv::fromTColor(8454143), kv::fromTColor(33023));
    // The colour is worked out from the cell's own date text, parsed again at every paint, so it
    // follows what the cell holds and the day Today returns at that moment.
    grid->CellBackground = [this, grid](int, int row) {
        return InCurrentMonth(kv::ParseDateText(grid->Cell(0, row)), Today()) ? kv::fromTColor(33023) : kv::fromTColor(12632256);
    };
    Q_pom = new db::Query(IBDB, TR_Def, this);
    Q_pom->setObjectName(QStringLiteral("Q_pom"));
    FormCreate();
}

TfrmDanKal::~TfrmDanKal()
{
    if (frmDanKal == this)
        frmDanKal = nullptr;
    delete ui;
}

void TfrmDanKal::FormCreate()
{
    // Set before reading, so a failed read still leaves the title without a year.
    setWindowTitle(TaxCalendarTitle({}));
    std::vector<QStringList> rows;
    std::vector<QDate> dates;
    try {
        SetQuerySQL(*Q_pom, QStringLiteral("select * from t_kalendar inner join t_dane on dan_gid = kal_dan_gid "
                                           "order by kal_dat, kal_gid"));
        Q_pom->Open();
        for (; !Q_pom->Eof(); Q_pom->Next()) {
            dates.push_back(Q_pom->FieldByName(QStringLiteral("kal_dat")).AsDate());
            rows.push_back({Q_pom->FieldByName(QStringLiteral("kal_dat")).AsString(),
                            Q_pom->FieldByName(QStringLiteral("dan_pop")).AsString(),
                            Q_pom->FieldByName(QStringLiteral("kal_pop")).AsString()});
        }
        Q_pom->Close();
    } catch (const db::DbError &) {
        Q_pom->Close();
        return;
    }
    kv::StringGrid *grid = ui->stgData;
    grid->SetHeader(0, Translate(QStringLiteral("Datum:")));
    grid->SetHeader(1, Translate(QStringLiteral("Daň:")));
    grid->SetHeader(2, Translate(QStringLiteral("Činnost:")));
    // The title names the years of the duties listed, not a year of its own.
    setWindowTitle(TaxCalendarTitle(dates));
    DueRowIndex = DueRow(dates, Today());
    // An empty calendar keeps one empty row under the titles.
    if (rows.empty())
        rows.push_back(QStringList());
    grid->SetRows(std::move(rows));
    // When nothing is due, the cursor starts on the first row.
    grid->SetRow(DueRowIndex >= 0 ? DueRowIndex : 0);
}

void TfrmDanKal::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormActivate();
}

void TfrmDanKal::FormActivate()
{
    if (DueRowIndex >= 0)
        ui->stgData->SetRow(DueRowIndex);
}
