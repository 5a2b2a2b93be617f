/*
 * Prints the rows of a grid's model as a ruled table. TPrintGrid reads the visible columns from
 * the grid's column header, scales them to the page width, and draws page numbers, header lines, a
 * title row, data rows and footer lines through a GridCanvas. Print prepares the printer,
 * optionally after a dialog, opens a painter on it and hands a PainterCanvas to layout. PrintTo
 * runs the same layout on any canvas and page size. Every step reports through log, which appends
 * the message, calls the log event, steps the progress bar and shows the message on the log panel.
 */
#include "uPrintGrid.h"

#include "platform/report/Printer.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ListGrid.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QStatusBar>
#include <QTableView>

#include <algorithm>
#include <cmath>

namespace {

// The header whose sections are the grid's columns.
QHeaderView *columnHeader(QAbstractItemView *grid)
{
    // kv::ListGrid is tried before QTableView. A view of neither kind gives no header, and
    // AttachGrid then leaves the model null so nothing is printed.
    if (auto *list = qobject_cast<kv::ListGrid *>(grid))
        return list->horizontalHeader();
    if (auto *table = qobject_cast<QTableView *>(grid))
        return table->horizontalHeader();
    return nullptr;
}

PrintFont printFont(const QFont &font, const QColor &colour)
{
    // A 16-pixel font, for example, becomes 16 * 72 / 96 = 12 points below.
    PrintFont f;
    f.Name = font.family();
    // A grid font given in pixels prints at the size it shows on a 96 dpi screen.
    f.Size = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / 96.0;
    // Each font flag sets its own PrintFontStyle bit, so bold with underline gives 1 | 4 = 5.
    f.Style = quint8((font.bold() ? fsBold : 0) | (font.italic() ? fsItalic : 0) | (font.underline() ? fsUnderline : 0));
    f.Color = colour;
    return f;
}

// Right wins over centre when both bits are set. Vertical-only flags, and an empty variant (which
// gives 0), come out left-justified.
quint8 alignmentOf(const QVariant &value)
{
    const int a = value.toInt();
    if (a & Qt::AlignRight)
        return taRightJustify;
    if (a & Qt::AlignHCenter)
        return taCenter;
    return taLeftJustify;
}

} // namespace

// --- PainterCanvas ---

QString PainterCanvas::PrintedFamily(const QString &name)
{
    // Matching ignores case and surrounding blanks. An empty name maps to the sans font, and any
    // other unknown name passes through unchanged.
    const QString n = name.trimmed().toLower();
    if (n == QLatin1String("times new roman") || n == QLatin1String("times"))
        return QStringLiteral("Liberation Serif");
    if (n == QLatin1String("courier new") || n == QLatin1String("courier"))
        return QStringLiteral("Liberation Mono");
    if (n == QLatin1String("ms sans serif") || n == QLatin1String("arial") || n == QLatin1String("tahoma")
        || n == QLatin1String("segoe ui") || n == QLatin1String("verdana") || n.isEmpty())
        return QStringLiteral("Liberation Sans");
    return name;
}

void PainterCanvas::SetFont(const PrintFont &font)
{
    QFont f(PrintedFamily(font.Name));
    // A size of zero or less prints at 8 points.
    f.setPointSizeF(font.Size > 0 ? font.Size : 8);
    f.setBold(font.Style & fsBold);
    f.setItalic(font.Style & fsItalic);
    f.setUnderline(font.Style & fsUnderline);
    m_painter.setFont(f);
    // The pen carries the text colour; Line saves and restores it around each rule.
    m_painter.setPen(font.Color);
}

int PainterCanvas::TextWidth(const QString &text)
{
    return m_painter.fontMetrics().horizontalAdvance(text);
}

int PainterCanvas::TextHeight(const QString &)
{
    // The line height of the current font is returned whatever the text, so every row of one font
    // is equally tall.
    return m_painter.fontMetrics().height();
}

void PainterCanvas::FillRect(const QRect &rect, const QColor &colour)
{
    m_painter.fillRect(rect, colour);
}

void PainterCanvas::Line(int x1, int y1, int x2, int y2)
{
    // Rules are always black and 2 units wide. The text pen is put back afterwards so later
    // TextOut calls keep the font colour.
    const QPen text = m_painter.pen();
    m_painter.setPen(QPen(Qt::black, 2));
    m_painter.drawLine(x1, y1, x2, y2);
    m_painter.setPen(text);
}

void PainterCanvas::TextOut(int x, int y, const QString &text)
{
    // GridCanvas places text by its top left corner while QPainter draws at the baseline, hence
    // the added ascent.
    m_painter.drawText(x, y + m_painter.fontMetrics().ascent(), text);
}

void PainterCanvas::NewPage()
{
    // Without a printer, a page break draws nothing new.
    if (m_printer)
        m_printer->newPage();
}

// --- TPrintBound ---

void TPrintBound::AddLine(int lineNo, const QString &text, int fontSize, quint8 fontStyle, quint8 alignment)
{
    m_lines.append(TBoundRec{lineNo, text, fontSize, fontStyle, alignment});
    // MaxLine only grows as lines are added; Clear sets it back to 0.
    m_maxLine = std::max(m_maxLine, lineNo);
}

void TPrintBound::Clear()
{
    m_lines.clear();
    m_maxLine = 0;
}

// --- TPrintGrid ---

TPrintGrid::TPrintGrid() = default;
TPrintGrid::~TPrintGrid() = default;

QPrinter *TPrintGrid::Printer() const
{
    // Without a printer set, the program's shared printer is used.
    return m_printer ? m_printer : &kv::SharedPrinter();
}

void TPrintGrid::SetDBGrid(QAbstractItemView *grid)
{
    // A null grid only clears m_grid. The header, model and column list keep their values until
    // computeColumns re-attaches, which then clears them.
    if (grid)
        AttachGrid(grid);
    else
        m_grid = nullptr;
}

void TPrintGrid::AttachGrid(QAbstractItemView *grid)
{
    m_grid = grid;
    m_header = grid ? columnHeader(grid) : nullptr;
    // The model is taken only when a column header was found, so an unsupported view counts as
    // having no model.
    m_model = grid && m_header ? grid->model() : nullptr;
    m_visibleColumns.clear();
    if (!grid || !m_model)
        return;
    const QHeaderView *header = m_header;
    // Visual positions are walked so the columns keep the order the user sees. Hidden sections are
    // skipped and the logical model column is stored.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (column >= 0 && !header->isSectionHidden(column))
            m_visibleColumns.append(column);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

QList<TColumnRect> TPrintGrid::ColumnRects() const
{
    // Only the first m_printedColumnCount entries of the fixed array belong to the last layout;
    // later entries can hold columns from an earlier, wider layout.
    return QList<TColumnRect>(m_columns.begin(), m_columns.begin() + m_printedColumnCount);
}

void TPrintGrid::log(const QString &message)
{
    m_log.append(message);
    if (OnLogChangeEvent)
        OnLogChangeEvent(m_log, message);
    if (PrintProgressBar)
        PrintProgressBar->setValue(std::min(PrintProgressBar->maximum(), PrintProgressBar->value() + 1));
    if (LogPanel) {
        // A panel that is neither a label nor a status bar gets no text, only a repaint.
        if (auto *label = qobject_cast<QLabel *>(LogPanel.data()))
            label->setText(message);
        else if (auto *bar = qobject_cast<QStatusBar *>(LogPanel.data()))
            bar->showMessage(message);
        LogPanel->repaint();
    }
}

bool TPrintGrid::Print()
{
    log(QStringLiteral("Formatting document"));
    m_printingToPrinter = true;
    QPrinter &printer = *Printer();
    if (PrintDialog) {
        QPrintDialog dialog(&printer, m_grid ? m_grid->window() : nullptr);
        dialog.setObjectName(QStringLiteral("dlgPrintGrid"));
        dialog.setWindowTitle(QStringLiteral("Tisk"));
        // On cancel nothing is printed: the progress bar is reset and false is returned before any
        // printer setting changes.
        if (kv::ShowModal(dialog) != QDialog::Accepted) {
            m_printingToPrinter = false;
            log(QStringLiteral("Printing cancelled"));
            if (PrintProgressBar)
                PrintProgressBar->setValue(0);
            return false;
        }
    }
    // Orientation and resolution are set before the painter begins, so the width and height read
    // after begin are in these 600-dpi units.
    printer.setPageOrientation(Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setResolution(Resolution);
    QPainter painter;
    if (!painter.begin(&printer)) {
        m_printingToPrinter = false;
        log(QStringLiteral("Printer not available"));
        kv::ShowError(QStringLiteral("Tisk se nepodařilo zahájit: tiskárna není k dispozici."));
        return false;
    }
    // The canvas is given the printer so that NewPage can start real pages.
    PainterCanvas canvas(painter, &printer);
    m_pageWidth = printer.width();
    m_pageHeight = printer.height();
    layout(canvas);
    painter.end();
    m_printingToPrinter = false;
    log(QStringLiteral("Formatting complete and job sent to printer"));
    if (PrintProgressBar)
        PrintProgressBar->setValue(0);
    return true;
}

void TPrintGrid::PrintTo(GridCanvas &canvas, int pageWidth, int pageHeight)
{
    // No printer is involved here. Page breaks do whatever the given canvas's NewPage does.
    m_pageWidth = pageWidth;
    m_pageHeight = pageHeight;
    layout(canvas);
}

void TPrintGrid::layout(GridCanvas &canvas)
{
    log(QStringLiteral("Preparing to output image"));
    // Each layout restarts at page 1 and TableTop. The header lines are drawn from TableTop, below
    // the page number.
    m_y = TableTop;
    m_page = 1;
    printPageNumber(canvas);
    // HeaderGap is added only when there are header lines.
    if (HeaderLines.Count() > 0) {
        drawBounds(canvas, HeaderLines);
        m_y += HeaderGap;
    }
    computeColumns(canvas);
    // With no printed column (no grid or no model), neither the title nor any row is drawn, but
    // the footer lines still print.
    if (m_printedColumnCount > 0) {
        drawTitleRow(canvas);
        log(QStringLiteral("Preparing rows for output"));
        m_rowNo = 1;
        // The grid keeps its row and does not follow the walk through the rows.
        const QModelIndex current = m_grid ? m_grid->currentIndex() : QModelIndex();
        // Repaints are switched off while the rows are read, then set back to their earlier state
        // along with the current index.
        const bool updates = m_grid && m_grid->updatesEnabled();
        if (m_grid)
            m_grid->setUpdatesEnabled(false);
        // All rows a lazy model can fetch are loaded first, so rowCount covers the whole model.
        while (m_model->canFetchMore({}))
            m_model->fetchMore({});
        const int rows = m_model->rowCount();
        for (int row = 0; row < rows; ++row) {
            log(QStringLiteral("Formatting row output"));
            drawRow(canvas, row);
            ++m_rowNo;
            m_y += m_rowHeight;
            // The break test follows each row: the page is full when one more row would cross
            // PageHeight - BottomMargin. With height 6600, margin 160 and row 50, a row at 6400
            // moves y to 6450, and 6500 > 6440 breaks. A break after the last row still leaves a
            // new page with its number and title row.
            if (m_y + m_rowHeight > m_pageHeight - BottomMargin) {
                ++m_page;
                if (OnNextPageEvent)
                    OnNextPageEvent(this, m_page);
                canvas.NewPage();
                m_y = TableTop;
                printPageNumber(canvas);
                drawTitleRow(canvas);
            }
        }
        if (m_grid) {
            if (current.isValid())
                m_grid->setCurrentIndex(current);
            m_grid->setUpdatesEnabled(updates);
        }
    }
    if (FooterLines.Count() > 0) {
        // The footer starts one row height plus HeaderGap below the end of the last row.
        m_y += m_rowHeight + HeaderGap;
        drawBounds(canvas, FooterLines);
    }
}

void TPrintGrid::printPageNumber(GridCanvas &canvas)
{
    log(QStringLiteral("Page number output"));
    // The page number font is set even when PrintPageNum is off.
    canvas.SetFont(PrintFont{PageNumFontName, double(PageNumFontSize), 0, HeaderColor});
    if (!PrintPageNum)
        return;
    const QString text = QStringLiteral("Strana ") + QString::number(m_page);
    // The number ends RightMargin units short of the right page edge.
    canvas.TextOut(m_pageWidth - canvas.TextWidth(text) - RightMargin, PageNumberTop, text);
}

void TPrintGrid::drawBounds(GridCanvas &canvas, const TPrintBound &lines)
{
    log(QStringLiteral("Bounds drawing"));
    // Records are printed in the order added. y moves down by the tallest record of a line only
    // when the next record has a higher LineNo, or at the last record. A following record with an
    // equal or lower LineNo therefore prints on the same y.
    int lineHeight = 0;
    for (int i = 0; i < lines.Count(); ++i) {
        const TBoundRec &rec = lines.GetLine(i);
        // Header and footer texts always use MS Sans Serif in black; PainterCanvas prints that
        // font as Liberation Sans.
        canvas.SetFont(PrintFont{QStringLiteral("MS Sans Serif"), double(rec.FontSize), rec.FontStyle, Qt::black});
        const int width = canvas.TextWidth(rec.Text);
        int x = LeftMargin;
        if (rec.Alignment == taRightJustify)
            x = m_pageWidth - RightMargin - width;
        else if (rec.Alignment == taCenter)
            x = (m_pageWidth - LeftMargin - RightMargin) / 2 + LeftMargin - width / 2;
        canvas.TextOut(x, m_y, rec.Text);
        lineHeight = std::max(lineHeight, canvas.TextHeight(rec.Text));
        if (i == lines.Count() - 1 || lines.GetLine(i + 1).LineNo > rec.LineNo) {
            m_y += lineHeight;
            lineHeight = 0;
        }
    }
}

void TPrintGrid::computeColumns(GridCanvas &canvas)
{
    log(QStringLiteral("Computing number of visible columns and width of table"));
    // Re-attaching picks up any column shown, hidden or moved since SetDBGrid.
    AttachGrid(m_grid);
    m_printedColumnCount = 0;
    m_rowHeight = m_titleHeight = 0;
    if (!m_grid || !m_model)
        return;
    // At most MaxColumns columns ("Num" included) are printed; the table scales over them.
    const int room = MaxColumns - (RowNumbers ? 1 : 0);
    QList<int> columns = m_visibleColumns.mid(0, room);
    if (m_visibleColumns.size() > room)
        log(QStringLiteral("Columns beyond %1 left out: %2").arg(MaxColumns).arg(m_visibleColumns.size() - room));
    const PrintFont font = printFont(m_grid->font(), m_grid->palette().color(QPalette::Text));
    const PrintFont titleFont =
        printFont(m_header->font(), m_header->palette().color(QPalette::ButtonText));
    const QColor colour = m_grid->palette().color(QPalette::Base);
    const QColor titleColour = m_header->palette().color(QPalette::Button);
    qint64 total = 0;
    for (int column : columns) {
        total += m_header->sectionSize(column);
        canvas.SetFont(font);
        // Row and title heights are the line height of their font plus 2, the largest over the
        // printed columns.
        m_rowHeight = std::max(m_rowHeight, canvas.TextHeight(QStringLiteral("ROW HEIGHT")) + 2);
        canvas.SetFont(titleFont);
        m_titleHeight = std::max(m_titleHeight, canvas.TextHeight(QStringLiteral("ROW HEIGHT")) + 2);
    }
    if (RowNumbers)
        total += NumWidth;
    log(QStringLiteral("Calculating the coefficient of compression/stretch"));
    log(QStringLiteral("If there is an auto-number field, add one more column"));
    // A grid without width (no visible column) gets no scale rather than a division by zero.
    const double scale = total > 0 ? double(m_pageWidth - LeftMargin - RightMargin) / double(total) : 0.0;
    int right = LeftMargin;
    if (RowNumbers) {
        // The index stays below MaxColumns, because at most room grid columns follow the Num
        // column.
        TColumnRect &num = m_columns[m_printedColumnCount++];
        num = TColumnRect{};
        num.Left = LeftMargin;
        num.Right = num.Left + int(std::trunc(scale * NumWidth));
        num.Font = font;
        num.Color = colour;
        num.TitleFont = titleFont;
        num.TitleColor = titleColour;
        num.TitleAlignment = taLeftJustify;
        num.ColumnTitle = QStringLiteral("Num");
        num.Column = -1;
        right = num.Right;
        // When no grid column was measured, the heights are taken from the fonts here so the Num
        // column still gets rows.
        if (m_rowHeight == 0) {
            canvas.SetFont(font);
            m_rowHeight = canvas.TextHeight(QStringLiteral("ROW HEIGHT")) + 2;
            canvas.SetFont(titleFont);
            m_titleHeight = canvas.TextHeight(QStringLiteral("ROW HEIGHT")) + 2;
        }
    }
    log(QStringLiteral("Calculating row coordinates"));
    for (int column : columns) {
        TColumnRect &c = m_columns[m_printedColumnCount++];
        c = TColumnRect{};
        c.Left = right;
        // Truncation can leave the last right edge a few units short of PageWidth - RightMargin,
        // at most one unit per column.
        c.Right = c.Left + int(std::trunc(scale * m_header->sectionSize(column)));
        // A column's alignment comes from its first row only; an empty model gives left.
        c.Alignment = m_model->rowCount() > 0 ? alignmentOf(m_model->index(0, column).data(Qt::TextAlignmentRole))
                                              : quint8(taLeftJustify);
        c.Font = font;
        c.Color = colour;
        c.TitleFont = titleFont;
        c.TitleAlignment = alignmentOf(m_model->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole));
        c.TitleColor = titleColour;
        c.ColumnTitle = m_model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        c.Column = column;
        right = c.Right;
    }
}

void TPrintGrid::drawTitleRow(GridCanvas &canvas)
{
    log(QStringLiteral("Table title output"));
    const int top = m_y, bottom = m_y + m_titleHeight;
    for (int i = 0; i < m_printedColumnCount; ++i) {
        TColumnRect &c = m_columns[i];
        // Top is recorded on each column for ColumnRects, and is updated at every title row.
        c.Top = top;
        // Only the first column draws a left rule. Each later Left equals the previous Right,
        // whose rule is already drawn.
        if (i == 0)
            canvas.Line(c.Left, top, c.Left, bottom);
        canvas.Line(c.Left, top, c.Right, top);
        canvas.Line(c.Right, top, c.Right, bottom);
        canvas.Line(c.Right, bottom, c.Left, bottom);
        drawCell(canvas, QRect(QPoint(c.Left, top), QPoint(c.Right, bottom)), c.ColumnTitle, c.TitleFont, c.TitleColor,
                 c.TitleAlignment);
    }
    // The rows start right under the title row.
    m_y = bottom;
}

void TPrintGrid::drawRow(GridCanvas &canvas, int row)
{
    // No top rule is drawn: the title row's bottom or the previous row's bottom rule closes the
    // cell above.
    const int top = m_y, bottom = m_y + m_rowHeight;
    for (int i = 0; i < m_printedColumnCount; ++i) {
        const TColumnRect &c = m_columns[i];
        if (i == 0)
            canvas.Line(c.Left, top, c.Left, bottom);
        canvas.Line(c.Right, bottom, c.Left, bottom);
        canvas.Line(c.Right, top, c.Right, bottom);
        // The Num column prints m_rowNo, which counts from 1 on and runs on across pages.
        const QString text = c.Column < 0 ? QString::number(m_rowNo) : cellText(row, c.Column);
        drawCell(canvas, QRect(QPoint(c.Left, top), QPoint(c.Right, bottom)), text, c.Font, c.Color, c.Alignment);
    }
}

QString TPrintGrid::cellText(int row, int column) const
{
    return m_model->index(row, column).data(Qt::DisplayRole).toString();
}

void TPrintGrid::drawCell(GridCanvas &canvas, const QRect &rect, QString text, const PrintFont &font,
                          const QColor &colour, quint8 alignment)
{
    // rect spans the cell's ruled corners; the fill stays inside the rules.
    const int left = rect.left(), top = rect.top(), right = rect.right(), bottom = rect.bottom();
    // The fill is inset one unit inside the rules, and its size is clamped to zero for cells that
    // are too narrow.
    canvas.FillRect(QRect(left + 1, top + 1, std::max(0, right - left - 1), std::max(0, bottom - top - 1)), colour);
    canvas.SetFont(font);
    // Room for the text leaves one "A" width free. Characters are chopped from the end one at a
    // time until the text fits, possibly down to empty.
    const int room = right - left - canvas.TextWidth(QStringLiteral("A"));
    int width = canvas.TextWidth(text);
    while (!text.isEmpty() && width > room) {
        text.chop(1);
        width = canvas.TextWidth(text);
    }
    int x = left + 2;
    // Left text starts 2 units in; right text ends 1 unit before the right rule.
    if (alignment == taRightJustify)
        x = right - width - 1;
    else if (alignment == taCenter)
        x = left + (right - left) / 2 - width / 2;
    // The text is centred vertically on the cell using the font's line height.
    const int y = top + (bottom - top) / 2 - canvas.TextHeight(text) / 2;
    canvas.TextOut(x, y, text);
}
