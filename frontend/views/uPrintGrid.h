#pragma once
// Printing a list grid: the rows of the model behind a list grid or a table view as a ruled table scaled to the
// page width, with header and footer lines, an optional "Num" column of row numbers, page
// numbers ("Strana n") and progress messages (in English, as the log has always had them).
//
// The table is laid out through GridCanvas, a small drawing interface in printer units: the
// program prints through PainterCanvas on a QPrinter at a fixed 600 dpi (so the margins and the
// fixed positions below keep their size on every printer), tests lay it out on a canvas that
// records what is drawn. The fonts the lists have always been printed in (Times New Roman, MS
// Sans Serif, Arial) are printed in the metric-compatible Liberation fonts.
//
// Positions: the page number at y 50, the header lines and the table from y 200, the table from
// LeftMargin to PageWidth - RightMargin; a page is full when the next row would end below
// PageHeight - BottomMargin. The grid's columns keep their proportions: each is
// Trunc(scale * width) wide, scale = (PageWidth - LeftMargin - RightMargin) / total width, the
// "Num" column counting 30. At most 30 columns are printed ("Num" included); further columns
// are left out and the log says so.
#include <QColor>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

class QPrinter;
class QPainter;
class QProgressBar;
class QAbstractItemView;
class QHeaderView;
class QAbstractItemModel;
class QWidget;

// Font styles of a printed text (bits as the stored lines have them).
enum PrintFontStyle : quint8 { fsBold = 1, fsItalic = 2, fsUnderline = 4 };
// Alignment of a printed text.
enum PrintAlignment : quint8 { taLeftJustify = 0, taRightJustify = 1, taCenter = 2 };

struct PrintFont {
    QString Name = QStringLiteral("Arial");
    double Size = 10; // points
    quint8 Style = 0; // PrintFontStyle bits
    QColor Color = Qt::black;
    bool operator==(const PrintFont &) const = default;
};

// What the layout draws on: coordinates in printer units, a text placed by its top left corner.
class GridCanvas {
public:
    virtual ~GridCanvas() = default;
    virtual void SetFont(const PrintFont &font) = 0;
    virtual int TextWidth(const QString &text) = 0;
    virtual int TextHeight(const QString &text) = 0;
    virtual void FillRect(const QRect &rect, const QColor &colour) = 0;
    virtual void Line(int x1, int y1, int x2, int y2) = 0;
    virtual void TextOut(int x, int y, const QString &text) = 0;
    virtual void NewPage() = 0;
};

// A canvas over a painter that is active on a printer (or any paint device).
class PainterCanvas : public GridCanvas {
public:
    PainterCanvas(QPainter &painter, QPrinter *printer) : m_painter(painter), m_printer(printer) {}
    void SetFont(const PrintFont &font) override;
    int TextWidth(const QString &text) override;
    int TextHeight(const QString &text) override;
    void FillRect(const QRect &rect, const QColor &colour) override;
    void Line(int x1, int y1, int x2, int y2) override;
    void TextOut(int x, int y, const QString &text) override;
    void NewPage() override;
    // The installed font printed for a font name of the stored lines and grids.
    static QString PrintedFamily(const QString &name);

private:
    QPainter &m_painter;
    QPrinter *m_printer;
};

// One header or footer text.
struct TBoundRec {
    int LineNo = 0;
    QString Text;
    int FontSize = 8;
    quint8 FontStyle = 0;
    quint8 Alignment = taLeftJustify;
};

// Header or footer lines, in the order added; records of one LineNo share a printed line.
class TPrintBound {
public:
    void AddLine(int lineNo, const QString &text, int fontSize, quint8 fontStyle, quint8 alignment);
    const TBoundRec &GetLine(int index) const { return m_lines.at(index); }
    int Count() const { return int(m_lines.size()); }
    int MaxLine() const { return m_maxLine; }
    void Clear();

private:
    QList<TBoundRec> m_lines;
    int m_maxLine = 0;
};

// One printed column.
struct TColumnRect {
    int Left = 0, Right = 0, Top = 0;
    quint8 Alignment = taLeftJustify;
    PrintFont Font;
    QColor Color = Qt::white;
    PrintFont TitleFont;
    quint8 TitleAlignment = taLeftJustify;
    QColor TitleColor = Qt::white;
    QString ColumnTitle;
    int Column = -1; // the model column; -1 for "Num"
};

class TPrintGrid {
public:
    static constexpr int MaxColumns = 30;
    static constexpr int TableTop = 200;
    static constexpr int PageNumberTop = 50;
    static constexpr int HeaderGap = 10;
    static constexpr int NumWidth = 30;
    static constexpr int Resolution = 600; // printer units per inch

    TPrintGrid();
    ~TPrintGrid();

    bool RowNumbers = true;
    int PageNumFontSize = 8;
    QString PageNumFontName = QStringLiteral("Times New Roman");
    QColor HeaderColor = Qt::black;
    bool PrintDialog = false;
    bool Landscape = false; // PrintOrientation
    bool PrintPageNum = true;
    int TopMargin = 0;
    int BottomMargin = 160;
    int LeftMargin = 240;
    int RightMargin = 60;
    QPointer<QWidget> LogPanel;             // shows each message (a label's text, else its status tip)
    QPointer<QProgressBar> PrintProgressBar; // stepped at each message
    std::function<void(const QStringList &log, const QString &message)> OnLogChangeEvent;
    std::function<void(TPrintGrid *sender, int page)> OnNextPageEvent;

    TPrintBound HeaderLines;
    TPrintBound FooterLines;

    // The grid whose visible columns (in their shown order and widths) and model rows print: a
    // kv::ListGrid or a QTableView, whose column header gives the columns.
    void SetDBGrid(QAbstractItemView *grid);
    QAbstractItemView *DBGrid() const { return m_grid; }
    void AttachGrid(QAbstractItemView *grid);
    // The printer printed on: the program's shared printer unless one is set (tests set one
    // writing a PDF file). Not owned.
    void SetPrinter(QPrinter *printer) { m_printer = printer; }
    QPrinter *Printer() const;

    // Prints on the printer (after the printer dialog with PrintDialog); false when the dialog
    // was cancelled (nothing printed).
    bool Print();
    // Lays the table out on a canvas of that page size (what Print does between beginning and
    // ending the document).
    void PrintTo(GridCanvas &canvas, int pageWidth, int pageHeight);

    const QStringList &LogLines() const { return m_log; }
    // The columns of the last layout.
    QList<TColumnRect> ColumnRects() const;
    int PageCount() const { return m_page; }
    int RowHeight() const { return m_rowHeight; }
    int TitleHeight() const { return m_titleHeight; }

private:
    void log(const QString &message);
    void layout(GridCanvas &canvas);
    void printPageNumber(GridCanvas &canvas);
    void drawBounds(GridCanvas &canvas, const TPrintBound &lines);
    void computeColumns(GridCanvas &canvas);
    void drawTitleRow(GridCanvas &canvas);
    void drawRow(GridCanvas &canvas, int row);
    void drawCell(GridCanvas &canvas, const QRect &rect, QString text, const PrintFont &font, const QColor &colour,
                  quint8 alignment);
    QString cellText(int row, int column) const;

    QPointer<QAbstractItemView> m_grid;
    QPointer<QHeaderView> m_header; // the grid's column header
    QAbstractItemModel *m_model = nullptr;
    QList<int> m_visibleColumns; // model columns in their shown order
    QPrinter *m_printer = nullptr;
    QStringList m_log;
    std::array<TColumnRect, MaxColumns> m_columns;
    int m_printedColumnCount = 0;
    int m_pageWidth = 0, m_pageHeight = 0;
    int m_rowHeight = 0, m_titleHeight = 0;
    int m_y = 0;
    int m_rowNo = 0;
    int m_page = 0;
    bool m_printingToPrinter = false;
};
