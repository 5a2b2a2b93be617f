/*
 * Drives the renumbering dialog. Each showing resets the labels, the dates and the grid, and
 * rereads the current unit's series. The grid is the working state: the hidden key column marks
 * the document rows, and its current order decides the numbering. m_listed, m_computedPrefix and
 * LastAssignedNumber carry the series, the prefix and the last number from listing and computing
 * to saving. They are cleared whenever a new list is read.
 */
#include "frmPrecislovat.h"
#include "ui_frmPrecislovat.h"

#include "common/uGlot.h"
#include "ledger/core/uContext.h"
#include "ledger/core/uMoney.h"
#include "platform/db/Database.h"
#include "platform/os/TerminationSignals.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "platform/ui/TColor.h"

#include <QShowEvent>

T_frmPrecislovat *_frmPrecislovat = nullptr;

namespace {

// Decodes the literal as UTF-8, so the Czech texts with diacritics reach Translate unchanged.
QString T(const char *text)
{
    return Translate(QString::fromUtf8(text));
}

} // namespace

void ShowRenumbering()
{
    if (_frmPrecislovat)
        kv::ShowModal(*_frmPrecislovat);
}

T_frmPrecislovat::T_frmPrecislovat(db::Database *IBDB, db::Transaction *TR_Def, QWidget *parent)
    : QDialog(parent), ui(new Ui::T_frmPrecislovat)
{
    ui->setupUi(this);
    ui->stgData->SetColCount(ColumnCount);
    // A width of 0 keeps the key column in the grid, where listedDocuments reads it, without
    // showing it.
    const int widths[] = {80, 80, 180, 90, 110, 0}; // the key stays out of sight
    for (int c = 0; c < ColumnCount; ++c)
        ui->stgData->SetColWidth(c, widths[c]);
    ui->stgData->SetColors(kv::fromTColor(8454143), kv::fromTColor(33023));
    ui->stgData->CellAlignment = [](int col, int, const QString &) {
        return col == ColAmount ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter;
    };
    QPalette palette = ui->lbxTypy->palette();
    palette.setColor(QPalette::Base, kv::fromTColor(8454143));
    ui->lbxTypy->setPalette(palette);

    Q_Typ = new db::Query(IBDB, TR_Def, this);
    Q_Typ->setObjectName(QStringLiteral("Q_Typ"));
    Q_Doklady = new db::Query(IBDB, TR_Def, this);
    Q_Doklady->setObjectName(QStringLiteral("Q_Doklady"));

    connect(ui->btnSelect, &QPushButton::clicked, this, &T_frmPrecislovat::btnSelectClick);
    connect(ui->btnKontrola, &QPushButton::clicked, this, &T_frmPrecislovat::btnKontrolaClick);
    connect(ui->btnRecalc, &QPushButton::clicked, this, &T_frmPrecislovat::btnRecalcClick);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

T_frmPrecislovat::~T_frmPrecislovat()
{
    if (_frmPrecislovat == this)
        _frmPrecislovat = nullptr;
    delete ui;
}

void T_frmPrecislovat::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormActivate();
}

void T_frmPrecislovat::FormActivate()
{
    setWindowTitle(T("..:: Přečíslování dokladů ::.."));
    ui->Label1->setText(T("Od datumu:"));
    ui->Label2->setText(T("Do datumu:"));
    ui->Label3->setText(T("Výběr typu dokladu:"));
    ui->Label5->setText(T("Nový prefix:"));
    ui->Label6->setText(T("Číslo prvního dokladu:"));
    ui->Label7->setText(T("(včetně nul zleva)"));
    ui->btnSelect->setText(T("Vybrat doklady"));
    ui->btnKontrola->setText(T("Přepočet"));
    ui->btnRecalc->setText(T("Uložit změny"));
    ui->btnCancel->setText(T("Zpět"));
    const char *titles[] = {"Datum:", "Číslo:", "Popis:", "Částka:", "Nové č.:"};
    // ColGid equals the number of visible columns, so the hidden key column gets no title.
    for (int c = 0; c < ColGid; ++c)
        ui->stgData->SetHeader(c, T(titles[c]));
    // Every showing starts from today's date range and forgets the previous list, the computed
    // numbers and the prefix, so a save never uses values from an earlier showing.
    ui->dteOd->SetDate(QDate::currentDate());
    ui->dteDo->SetDate(QDate::currentDate());
    LoadSeries();
    resetGrid();
    m_listed.reset();
    LastAssignedNumber.clear();
    m_computedPrefix.clear();
}

void T_frmPrecislovat::LoadSeries()
{
    ui->lbxTypy->clear();
    m_series.clear();
    try {
        // If reading throws, m_series stays empty as cleared above, and so does the list box.
        m_series = renumbering::ReadSeries(*Q_Typ, CurrentUnitId);
    } catch (const db::DbError &e) {
        Q_Typ->Close();
        kv::ShowError(e.Message());
    }
    for (const renumbering::Series &s : m_series)
        ui->lbxTypy->addItem(s.ListItem());
}

void T_frmPrecislovat::resetGrid()
{
    ui->stgData->SetRows({QStringList()});
    ui->stgData->SetRow(0);
}

void T_frmPrecislovat::btnSelectClick()
{
    const int index = ui->lbxTypy->currentRow();
    // LoadSeries fills the list box rows and m_series together, so a row index selects the
    // matching series.
    if (index < 0 || index >= int(m_series.size())) {
        kv::ShowInformation(T("Není vybrán typ dokladu"));
        return;
    }
    if (!ui->dteOd->Date().isValid() || !ui->dteDo->Date().isValid()) {
        kv::ShowInformation(T("Zadejte platné datum od a do (den.měsíc.rok)."));
        return;
    }
    LoadSeriesDocuments(m_series[size_t(index)]);
}

void T_frmPrecislovat::LoadSeriesDocuments(const renumbering::Series &series)
{
    resetGrid();
    // Clearing the computed number and prefix forces a new "Přepočet" before a save can take them
    // from this list.
    m_listed = series;
    LastAssignedNumber.clear();
    m_computedPrefix.clear();
    ui->edtPrefix->setText(series.prefix);
    ui->edtNumber->setText(series.counter);
    std::vector<QStringList> rows;
    try {
        OpenBound(*Q_Doklady, renumbering::SeriesDocumentsSelect(series.seriesId, CurrentUnitId, ui->dteOd->Date(),
                                                                 ui->dteDo->Date()));
        for (; !Q_Doklady->Eof(); Q_Doklady->Next()) {
            const db::Field &amount = Q_Doklady->Fields(3);
            // Fields are read by position: 0 date, 1 number, 2 purpose, 3 amount (empty when
            // null), 4 key. The new-number column starts empty.
            rows.push_back({Q_Doklady->Fields(0).AsString(), Q_Doklady->Fields(1).AsString(), Q_Doklady->Fields(2).AsString(),
                            amount.IsNull() ? QString() : money::AmountDisplayText(amount.AsDecimal()), QString(),
                            Q_Doklady->Fields(4).AsString()});
        }
        Q_Doklady->Close();
    } catch (const db::DbError &e) {
        Q_Doklady->Close();
        rows.clear();
        kv::ShowError(e.Message());
    }
    // Without documents the grid keeps one empty row under its titles.
    if (rows.empty())
        rows.push_back(QStringList());
    ui->stgData->SetRows(std::move(rows));
    ui->stgData->SetRow(0);
}

std::vector<renumbering::RenumberedDocument> T_frmPrecislovat::listedDocuments() const
{
    std::vector<renumbering::RenumberedDocument> documents;
    for (int row = 0; row < ui->stgData->RowCount(); ++row) {
        bool ok = false;
        // Only rows whose key parses as an integer count, so the placeholder empty row is skipped.
        // Each document carries its current number and its new one.
        const qint64 gid = ui->stgData->Cell(ColGid, row).toLongLong(&ok);
        if (ok)
            documents.push_back({gid, ui->stgData->Cell(ColNumber, row), ui->stgData->Cell(ColNewNumber, row)});
    }
    return documents;
}

void T_frmPrecislovat::btnKontrolaClick()
{
    const std::vector<renumbering::RenumberedDocument> documents = listedDocuments();
    // As many numbers are asked for as there are documents; a non-empty problem stops before any
    // cell changes.
    const renumbering::NewNumbers numbers = renumbering::ComputeNumbers(ui->edtNumber->text(), int(documents.size()));
    if (!numbers.problem.isEmpty()) {
        kv::ShowInformation(numbers.problem);
        return;
    }
    // The numbers follow the grid's current order; the key column tells the document rows.
    const QString prefix = ui->edtPrefix->text();
    int next = 0;
    // For example, prefix "FV", first number "0007" and three document rows give FV0007, FV0008
    // and FV0009 in grid order, and LastAssignedNumber ends as "0009".
    for (int row = 0; row < ui->stgData->RowCount() && next < numbers.numbers.size(); ++row) {
        if (ui->stgData->Cell(ColGid, row).isEmpty())
            continue;
        ui->stgData->SetCell(ColNewNumber, row, prefix + numbers.numbers[next]);
        LastAssignedNumber = numbers.numbers[next];
        ++next;
    }
    m_computedPrefix = prefix;
}

void T_frmPrecislovat::btnRecalcClick()
{
    renumbering::RenumberingSave save;
    save.documents = listedDocuments();
    // With no series listed, the check is made on an empty list rather than on the grid.
    const QString problem = m_listed ? renumbering::SaveProblem(save.documents) : renumbering::SaveProblem({});
    if (!problem.isEmpty()) {
        kv::ShowInformation(problem);
        return;
    }
    save.series = *m_listed;
    // The series continues with the prefix the documents were given, even when the prefix edit
    // was changed after "Přepočet".
    save.newPrefix = m_computedPrefix;
    save.lastNumber = LastAssignedNumber;
    // The answer sets setSeries; only with Ok are the series' prefix and counter written as well.
    save.setSeries = kv::Confirm(T("Chcete nastavit nový prefix a číslo dokladu u řady?"), kv::Buttons::OkCancel) == kv::Button::Ok;
    // The long-work object lives through the whole save; a kv::WorkStopped ends the save without a
    // message.
    const kv::LongWork longWork;
    try {
        renumbering::SaveRenumbering(*Q_Doklady, save);
        // Committing with retaining keeps the shared transaction active for the other windows'
        // queries.
        if (db::Transaction *tr = Q_Doklady->TransactionObj(); tr && tr->Active())
            tr->CommitRetaining();
    } catch (const kv::WorkStopped &) {
        return;
    } catch (const renumbering::ChangedMeanwhile &e) {
        kv::ShowWarning(T("Přečíslování nebylo uloženo.") + u' ' + e.Message());
        return;
    } catch (const db::DbError &e) {
        Q_Doklady->Close();
        kv::ShowError(T("Přečíslování nebylo uloženo.") + u' ' + e.Message());
        return;
    }
    // The series list is reread so the new prefix and counter show. The saved series is then
    // selected again and its documents relisted with their new numbers, or the grid is cleared
    // when the series is no longer listed.
    LoadSeries();
    for (size_t i = 0; i < m_series.size(); ++i)
        if (m_series[i].seriesId == save.series.seriesId)
            ui->lbxTypy->setCurrentRow(int(i));
    const int index = ui->lbxTypy->currentRow();
    if (index >= 0 && index < int(m_series.size()) && m_series[size_t(index)].seriesId == save.series.seriesId)
        LoadSeriesDocuments(m_series[size_t(index)]);
    else
        resetGrid();
}
