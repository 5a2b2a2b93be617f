/*
 * Draws a report's chart data with Qt Charts in the chosen kind. It keeps the data, kind,
 * per-series colours and title font in members, so Redraw can rebuild the whole chart from them at
 * any time. SetData and SetKind redraw at once; SetSeriesColor and SetTitleFont only store, so a
 * caller must call Redraw to see their effect. The view can also be copied as a picture or printed
 * on a landscape page.
 */
#include "uReportChart.h"

#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QClipboard>
#include <QLineSeries>
#include <QPainter>
#include <QPercentBarSeries>
#include <QPieSeries>
#include <QPrintDialog>
#include <QPrinter>
#include <QScatterSeries>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <numeric>

namespace reports {

namespace {

// An empty series averages to 0, so its mean line or DeltaMean values sit at zero.
double mean(const std::vector<double> &values)
{
    return values.empty() ? 0 : std::accumulate(values.begin(), values.end(), 0.0) / double(values.size());
}

} // namespace

// The view takes ownership of the new chart, whose default title font is the base for the 12-point
// bold title.
ReportChart::ReportChart(QWidget *parent) : QChartView(new QChart(), parent)
{
    setRenderHint(QPainter::Antialiasing);
    m_titleFont = chart()->titleFont();
    m_titleFont.setPointSize(12);
    m_titleFont.setBold(true);
}

void ReportChart::SetData(const ChartData &data)
{
    m_data = data;
    Redraw();
}

void ReportChart::SetKind(ChartKind kind)
{
    m_kind = kind;
    Redraw();
}

// A colour set for the series wins. Otherwise the palette is cycled from series 1: series 1 and 6
// share the first colour, and series 0 takes the fifth.
QColor ReportChart::SeriesColor(int series) const
{
    auto it = m_colors.find(series);
    if (it != m_colors.end())
        return it->second;
    const QList<QColor> palette = {QColor(0x20, 0x9f, 0xdf), QColor(0x99, 0xca, 0x53), QColor(0xf6, 0xa6, 0x25),
                                   QColor(0x6d, 0x5f, 0xd5), QColor(0xbf, 0x59, 0x3e)};
    return palette.at((series - 1 + palette.size()) % palette.size());
}

void ReportChart::SetSeriesColor(int series, const QColor &color)
{
    m_colors[series] = color;
}

void ReportChart::SetTitleFont(const QFont &font)
{
    m_titleFont = font;
}

void ReportChart::Redraw()
{
    QChart *c = chart();
    // Clears everything so each call starts from an empty chart; without this, series and axes
    // would pile up on each redraw.
    c->removeAllSeries();
    for (QAbstractAxis *axis : c->axes())
        c->removeAxis(axis);
    c->setTitle(m_data.title);
    c->setTitleFont(m_titleFont);
    c->legend()->setVisible(true);
    if (m_data.series.empty())
        return;

    // A pie draws only the first series, one slice per value labelled with the label of the same
    // index, or with empty text where the labels run out.
    if (m_kind == ChartKind::Pie) {
        auto *pie = new QPieSeries();
        const ChartSeries &first = m_data.series.front();
        pie->setName(first.name);
        for (size_t i = 0; i < first.values.size(); ++i)
            pie->append(m_data.labels.value(int(i)), first.values[i]);
        for (QPieSlice *slice : pie->slices())
            slice->setLabelVisible(true);
        c->addSeries(pie);
        return;
    }

    auto *categories = new QBarCategoryAxis();
    categories->append(m_data.labels);
    auto *values = new QValueAxis();
    values->setLabelFormat(QStringLiteral("%.0f"));
    c->addAxis(categories, Qt::AlignBottom);
    c->addAxis(values, Qt::AlignLeft);
    auto attach = [&](QAbstractSeries *s) {
        c->addSeries(s);
        s->attachAxis(categories);
        s->attachAxis(values);
    };

    if (m_kind == ChartKind::Lines || m_kind == ChartKind::Markers) {
        for (size_t n = 0; n < m_data.series.size(); ++n) {
            // Points are placed at their index (0, 1, 2, ...) against the shared category axis.
            QXYSeries *s = m_kind == ChartKind::Lines ? static_cast<QXYSeries *>(new QLineSeries())
                                                       : static_cast<QXYSeries *>(new QScatterSeries());
            s->setName(m_data.series[n].name);
            s->setColor(SeriesColor(int(n) + 1));
            for (size_t i = 0; i < m_data.series[n].values.size(); ++i)
                s->append(double(i), m_data.series[n].values[i]);
            attach(s);
        }
    } else {
        QAbstractBarSeries *bars = nullptr;
        if (m_kind == ChartKind::Percent)
            bars = new QPercentBarSeries();
        else if (m_kind == ChartKind::Stacked)
            bars = new QStackedBarSeries();
        else
            bars = new QBarSeries();
        for (size_t n = 0; n < m_data.series.size(); ++n) {
            const ChartSeries &series = m_data.series[n];
            auto *set = new QBarSet(series.name);
            set->setColor(SeriesColor(int(n) + 1));
            const double m = mean(series.values);
            for (double v : series.values)
                set->append(m_kind == ChartKind::DeltaMean ? v - m : v);
            bars->append(set);
        }
        attach(bars);
        if (m_kind == ChartKind::BarsWithMean) {
            for (size_t n = 0; n < m_data.series.size(); ++n) {
                auto *line = new QLineSeries();
                line->setName(QStringLiteral("Průměr: ") + m_data.series[n].name);
                line->setColor(SeriesColor(int(n) + 1).darker(150));
                const double m = mean(m_data.series[n].values);
                // Runs from -0.5 to the label count minus 0.5, so the line spans the whole
                // category axis, whose bars are centred on 0, 1, 2 and so on.
                line->append(-0.5, m);
                line->append(double(m_data.labels.size()) - 0.5, m);
                attach(line);
            }
        }
    }
    // Percent bars show shares, so the axis is fixed at 0 to 100; the other kinds get rounded
    // bounds.
    if (m_kind == ChartKind::Percent)
        values->setRange(0, 100);
    else
        values->applyNiceNumbers();
}

void ReportChart::CopyToClipboard()
{
    QApplication::clipboard()->setPixmap(grab());
}

// Cancelling the dialog prints nothing; render scales the view onto the page.
void ReportChart::PrintChart()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, this);
    if (kv::ShowModal(dialog) != QDialog::Accepted)
        return;
    QPainter painter(&printer);
    render(&painter);
}

} // namespace reports
