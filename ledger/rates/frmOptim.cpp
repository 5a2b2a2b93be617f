#include "frmOptim.h"
#include "ui_frmOptim.h"

#include "ledger/core/uGlobal.h"
#include "platform/os/TextFile.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TColor.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QShowEvent>
#include <QTableWidgetItem>

T_frmOptim *_frmOptim = nullptr;

namespace {

const QString EffPrefix = QStringLiteral("Max efektivita: ");

// Yellow cells, the titles in the fixed colour 33023 (orange).
const QColor CellColor(Qt::yellow);
const QColor FixedColor = kv::fromTColor(33023);

} // namespace

// The result lines, made when the list shows them: an analysis of every pair lists hundreds of
// thousands of chains.
class T_frmOptim::ResultsModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    void Reset(const chains::RateGrid &grid, std::vector<chains::ChainResult> results)
    {
        beginResetModel();
        m_grid = grid;
        m_results = std::move(results);
        endResetModel();
    }
    const std::vector<chains::ChainResult> &Results() const { return m_results; }
    QString Line(int row) const { return chains::ResultLine(m_grid, m_results[size_t(row)]); }
    QString Chain(int row) const { return chains::ChainText(m_grid, m_results[size_t(row)]); }

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_results.size()); }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid() || index.row() >= int(m_results.size()))
            return {};
        return Line(index.row());
    }

private:
    chains::RateGrid m_grid;
    std::vector<chains::ChainResult> m_results;
};

T_frmOptim::T_frmOptim(QWidget *parent) : QDialog(parent), ui(new Ui::T_frmOptim), m_results(new ResultsModel(this))
{
    ui->setupUi(this);
    ui->lbxResults->setModel(m_results);
    ui->cbxSource->addItems(chains::CurrencyCodes());
    ui->cbxDest->addItems(chains::CurrencyCodes());

    QTableWidget *grid = ui->stgKursy;
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setDefaultSectionSize(64);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setFixedSize(7 * grid->horizontalHeader()->defaultSectionSize() + 2 * grid->frameWidth(),
                       7 * grid->verticalHeader()->defaultSectionSize() + 2 * grid->frameWidth());
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 7; ++c) {
            auto *item = new QTableWidgetItem();
            const bool fixed = r == 0 || c == 0;
            item->setBackground(fixed ? FixedColor : CellColor);
            if (fixed)
                item->setFlags(Qt::ItemIsEnabled);
            grid->setItem(r, c, item);
        }

    connect(ui->btnLoad, &QPushButton::clicked, this, &T_frmOptim::btnLoadClick);
    connect(ui->btnAX, &QPushButton::clicked, this, &T_frmOptim::btnAXClick);
    connect(ui->btnAA, &QPushButton::clicked, this, &T_frmOptim::btnAAClick);
    connect(ui->btnStop, &QPushButton::clicked, this, &T_frmOptim::btnStopClick);
    connect(grid, &QTableWidget::cellClicked, this, &T_frmOptim::stgKursyClick);
    connect(ui->lbxResults, &QListView::clicked, this, &T_frmOptim::lbxResultsClick);
}

T_frmOptim::~T_frmOptim()
{
    if (_frmOptim == this)
        _frmOptim = nullptr;
    delete ui;
}

chains::RateGrid T_frmOptim::Grid() const
{
    chains::RateGrid grid;
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 7; ++c)
            grid.SetCell(c, r, ui->stgKursy->item(r, c)->text());
    return grid;
}

void T_frmOptim::SetGrid(const chains::RateGrid &grid)
{
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 7; ++c)
            ui->stgKursy->item(r, c)->setText(grid.Cell(c, r));
}

const std::vector<chains::ChainResult> &T_frmOptim::Results() const
{
    return m_results->Results();
}

QStringList T_frmOptim::ResultLines() const
{
    QStringList lines;
    for (int row = 0; row < m_results->rowCount(); ++row)
        lines << m_results->Line(row);
    return lines;
}

void T_frmOptim::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormActivate();
}

void T_frmOptim::FormActivate()
{
    btnLoadClick();
}

void T_frmOptim::btnLoadClick()
{
    const QString path = ProgramPath(QStringLiteral("internet/kursy.txt"));
    const std::optional<QString> text = kv::ReadTextFile(path);
    if (!text) {
        // The grid keeps what it holds.
        kv::ShowError(QStringLiteral("Kurzy nelze načíst: soubor %1 nelze otevřít.").arg(path));
        return;
    }
    SetGrid(chains::ParseRateFile(*text));
}

void T_frmOptim::btnAXClick()
{
    const int source = ui->cbxSource->currentIndex(), target = ui->cbxDest->currentIndex();
    if (source < 0 || target < 0 || ui->cbxSource->currentText() == ui->cbxDest->currentText())
        return;
    AnalyzeChains(source + 1, target + 1);
}

void T_frmOptim::btnAAClick()
{
    AnalyzeChains(0, 0);
}

void T_frmOptim::btnStopClick()
{
    m_stopRequested = true;
}

void T_frmOptim::stgKursyClick(int row, int column)
{
    if (row == column || row < 1 || column < 1 || m_running)
        return;
    ui->cbxSource->setCurrentIndex(row - 1);
    ui->cbxDest->setCurrentIndex(column - 1);
    AnalyzeChains(row, column);
}

void T_frmOptim::lbxResultsClick(const QModelIndex &index)
{
    if (index.isValid())
        ui->lblWay->setText(m_results->Chain(index.row()));
}

void T_frmOptim::setRunning(bool running)
{
    m_running = running;
    for (QWidget *w : std::initializer_list<QWidget *>{ui->btnAX, ui->btnAA, ui->stgKursy, ui->cbxSource, ui->cbxDest, ui->speSteps})
        w->setEnabled(!running);
    ui->btnStop->setEnabled(running);
    if (running)
        ui->btnStop->setFocus();
}

void T_frmOptim::AnalyzeChains(int source, int target)
{
    if (m_running)
        return;
    const chains::RateGrid grid = Grid();
    m_results->Reset(grid, {});
    ui->lblEff->setText(EffPrefix.trimmed());
    ui->lblWay->clear();
    ui->pgbKursy->setRange(0, 1000);
    ui->pgbKursy->setValue(0);
    m_stopRequested = false;
    setRunning(true);

    // The window stays alive while the search runs: the progress bar moves, "Přerušit" and
    // closing the window stop it.
    QElapsedTimer sinceRepaint;
    sinceRepaint.start();
    const chains::SearchProgress progress = [this, &sinceRepaint](qint64 done, qint64 total) {
        if (sinceRepaint.elapsed() >= 40) {
            ui->pgbKursy->setValue(total > 0 ? int(done * 1000 / total) : 1000);
            QApplication::processEvents();
            sinceRepaint.restart();
        }
        return !m_stopRequested;
    };
    chains::SearchOutcome outcome = chains::AnalyzeChains(grid, source, target, ui->speSteps->value(), progress);
    ui->pgbKursy->setValue(outcome.cancelled ? ui->pgbKursy->value() : 1000);
    setRunning(false);

    if (!outcome.results.empty())
        ui->lblEff->setText(EffPrefix + chains::FormatGeneral(outcome.results.back().efficiency));
    m_results->Reset(grid, std::move(outcome.results));
    if (!m_results->Results().empty())
        ui->lbxResults->scrollToBottom();
    if (!outcome.unreadable.isEmpty())
        kv::ShowWarning(QStringLiteral("Tyto kurzy nelze přečíst (v mřížce chybí číslo větší než nula nebo jednotka 1 či 100), "
                                       "řetězce, které je potřebují, nebyly vyhodnoceny:\n")
                        + outcome.unreadable.join(QStringLiteral(", ")));
}

void T_frmOptim::done(int result)
{
    // Closing the window stops a search that runs.
    m_stopRequested = true;
    QDialog::done(result);
}
