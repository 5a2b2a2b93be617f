#pragma once
// The chart of a report's result: one view that draws a ChartData in any of the kinds the report
// window's toolbar offers, with a colour per series and the title's font, copies itself to the
// clipboard as a picture and prints.
#include "uReports.h"

#include <QChartView>
#include <QColor>
#include <QFont>

#include <map>

namespace reports {

enum class ChartKind { Bars, BarsWithMean, Lines, Percent, Stacked, Pie, Markers, DeltaMean };

class ReportChart : public QChartView {
    Q_OBJECT
public:
    explicit ReportChart(QWidget *parent = nullptr);

    void SetData(const ChartData &data);
    const ChartData &Data() const { return m_data; }
    void SetKind(ChartKind kind);
    ChartKind Kind() const { return m_kind; }

    // Series numbered from 1; a series without its own colour has the theme's.
    QColor SeriesColor(int series) const;
    void SetSeriesColor(int series, const QColor &color);
    QFont TitleFont() const { return m_titleFont; }
    void SetTitleFont(const QFont &font);

    // Draws the chart again from the data, kind, colours and font.
    void Redraw();
    void CopyToClipboard();
    void PrintChart();

private:
    ChartData m_data;
    ChartKind m_kind = ChartKind::Bars;
    std::map<int, QColor> m_colors;
    QFont m_titleFont;
};

} // namespace reports
