#pragma once
// Lays a template out over the rows of a data source and paints it page by page: the page
// header and footer on every page, one detail band per row flowing onto new pages, the summary
// once after the last row. The number of pages is known before the first page is painted, so
// "{#pages}" can be printed on every page.
#include "DataSource.h"
#include "Template.h"

#include <QList>
#include <QString>
#include <QStringList>

class QPagedPaintDevice;
class QPainter;

namespace report {

// Where a band lands: on which page, at which height (millimetres from the top of the page),
// and the row whose fields it prints (-1: none).
struct Placement {
    BandKind band = BandKind::Detail;
    int row = -1;
    double y = 0;
    double extra = 0; // millimetres the band grew for the texts of this row ("grow")
};

struct PagePlan {
    QList<Placement> placements; // header first, then details and summary, footer last
};

class Renderer {
public:
    Renderer(const Template &tmpl, const DataSource &data);

    const QList<PagePlan> &pages() const { return m_pages; }
    int pageCount() const { return int(m_pages.size()); }

    // Paints every page on the device (a printer, a PDF writer, a preview), which gets the
    // template's page size and orientation. False when painting could not start (a printer
    // that is not there, a PDF file that cannot be written). A value the template cannot write
    // (a number too large for its format) raises ReportError naming the template's line.
    bool paint(QPagedPaintDevice &device);

    // What did not work out while painting, in Czech: unknown fields or formats (they print as
    // written), pictures that could not be read (they print as nothing).
    const QStringList &problems() const { return m_problems; }

private:
    void plan();
    void paintPage(QPainter &painter, int page);
    void paintItem(QPainter &painter, const Item &item, double left, double top, double extra, int row, int page);
    QString expand(const TextPattern &pattern, int row, int page, int line);
    // Whether the item prints in the row: its condition, if any, is not empty.
    bool printed(const Item &item, int row, int page);
    // A text item's text as printed: without blanks at its start and end.
    QString printedText(const Item &item, int row, int page);
    // How much a band grows in a row so that its growing texts fit (millimetres).
    double growth(const Band &band, int row);
    void note(const QString &problem);

    const Template &m_tmpl;
    const DataSource &m_data;
    QList<PagePlan> m_pages;
    QStringList m_problems;
    double m_dotsX = 1, m_dotsY = 1; // device dots per millimetre
};

// Writes the template over the data into a PDF file; a ReportError (Czech) when the file cannot
// be written or a value cannot be printed, and then no file is left. Returns the number of pages.
int writePdf(const Template &tmpl, const DataSource &data, const QString &path, const QString &title = {});

} // namespace report
