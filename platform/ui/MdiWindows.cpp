/*
 * Computes window geometry in plain functions (TileRects, IconRects, CascadePosition, FitRect) and
 * applies it through thin wrappers over QMdiArea. windows() picks the area's sub-windows in
 * creation order by their minimised state and skips hidden ones. TileSubWindows tiles the open
 * windows in the viewport, less one icon height at the bottom when any window is minimised, and
 * then calls ArrangeIcons. All positions are viewport coordinates.
 */
#include "MdiWindows.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>

#include <algorithm>

namespace kv {

QList<QRect> TileRects(int count, const QRect &area, Qt::Orientation orientation)
{
    QList<QRect> rects;
    if (count <= 0 || area.isEmpty())
        return rects;
    const bool rows = orientation == Qt::Horizontal;
    const int total = rows ? area.height() : area.width();
    // Example: 3 rows in a height of 100 give a step of 33, so the rows start at 0, 33 and 66, and
    // the last one is 34 tall.
    const int step = total / count;
    for (int i = 0; i < count; ++i) {
        const int from = i * step;
        const int size = i == count - 1 ? total - from : step;
        rects << (rows ? QRect(area.left(), area.top() + from, area.width(), size)
                       : QRect(area.left() + from, area.top(), size, area.height()));
    }
    return rects;
}

QList<QRect> IconRects(int count, const QSize &iconSize, const QRect &area)
{
    QList<QRect> rects;
    if (count <= 0 || iconSize.isEmpty())
        return rects;
    // At least one icon goes in a row, even in an area narrower than one icon.
    const int perRow = std::max(1, area.width() / iconSize.width());
    for (int i = 0; i < count; ++i) {
        const int row = i / perRow;
        const int column = i % perRow;
        // Rows grow upward from the bottom edge. Example: with bottom 299 and 160x30 icons, row 0
        // has its top at 270 and row 1 at 240; a width of 500 holds 3 icons a row.
        rects << QRect(QPoint(area.left() + column * iconSize.width(), area.bottom() + 1 - (row + 1) * iconSize.height()),
                       iconSize);
    }
    return rects;
}

namespace {

QList<QMdiSubWindow *> windows(QMdiArea &area, bool minimised)
{
    QList<QMdiSubWindow *> found;
    for (QMdiSubWindow *w : area.subWindowList(QMdiArea::CreationOrder))
        if (!w->isHidden() && w->isMinimized() == minimised)
            found << w;
    return found;
}

} // namespace

void ArrangeIcons(QMdiArea &area)
{
    const QList<QMdiSubWindow *> icons = windows(area, true);
    if (icons.isEmpty())
        return;
    // The first minimised window's size serves as the cell size for every icon.
    const QSize size = icons.first()->size();
    const QList<QRect> places = IconRects(int(icons.size()), size, area.viewport()->rect());
    for (qsizetype i = 0; i < icons.size(); ++i)
        icons[i]->move(places[i].topLeft());
}

void TileSubWindows(QMdiArea &area, Qt::Orientation orientation)
{
    const QList<QMdiSubWindow *> open = windows(area, false);
    QRect free = area.viewport()->rect();
    const QList<QMdiSubWindow *> icons = windows(area, true);
    if (!icons.isEmpty()) // the tiles leave the bottom row to the minimised windows
        free.setBottom(free.bottom() - icons.first()->height());
    const QList<QRect> places = TileRects(int(open.size()), free, orientation);
    for (qsizetype i = 0; i < open.size(); ++i) {
        // A maximised window is restored first so that it takes the tile's geometry instead of
        // staying maximised.
        if (open[i]->isMaximized())
            open[i]->showNormal();
        open[i]->setGeometry(places[i]);
    }
    ArrangeIcons(area);
}

void MinimizeAll(QMdiArea &area)
{
    for (QMdiSubWindow *w : area.subWindowList(QMdiArea::CreationOrder))
        if (!w->isHidden())
            w->showMinimized();
    ArrangeIcons(area);
}

QPoint CascadePosition(int openCount, int step, const QSize &area)
{
    if (openCount <= 0 || step <= 0)
        return {0, 0};
    // Example: a height of 600 and a step of 26 give 600 / 2 / 26 = 11 places, so the 11th open
    // window goes back to 0,0 and the 12th to 26,26.
    const int fits = std::max(1, area.height() / 2 / step);
    const int place = openCount % fits;
    return {place * step, place * step};
}

QPoint NextCascadePosition(const QMdiArea &area)
{
    int open = 0;
    for (const QMdiSubWindow *window : area.subWindowList())
        if (window->isVisible())
            ++open;
    // The four pixels beyond the title bar's height leave each earlier title bar uncovered below
    // the next window.
    const int step = area.style()->pixelMetric(QStyle::PM_TitleBarHeight) + 4;
    return CascadePosition(open, step, area.viewport()->size());
}

QRect FitRect(const QPoint &topLeft, const QSize &wanted, const QSize &area)
{
    // With no area to fit into, the wanted size and place are kept.
    if (area.isEmpty())
        return {topLeft, wanted};
    const QSize size = wanted.boundedTo(area);
    // Example: in an 800x600 area, 300x200 wanted at (700, 100) gives left = min(700, 500) = 500
    // while top stays 100; the clamp at 0 puts an area-sized window at the top left.
    const int left = std::max(0, std::min(topLeft.x(), area.width() - size.width()));
    const int top = std::max(0, std::min(topLeft.y(), area.height() - size.height()));
    return {QPoint(left, top), size};
}

void FitSubWindow(QWidget &window, const QSize &wanted)
{
    QWidget *frame = &window;
    // Walks up to the framing sub-window, so a widget inside an MDI child can be passed.
    while (frame && !qobject_cast<QMdiSubWindow *>(frame))
        frame = frame->parentWidget();
    auto *sub = qobject_cast<QMdiSubWindow *>(frame);
    if (!sub || !sub->mdiArea()) {
        window.resize(wanted);
        return;
    }
    if (sub->isMaximized() || sub->isMinimized())
        return;
    const QSize least = sub->minimumSize();
    // Both the wanted size and the area are raised to the frame's minimum size, so the window
    // never shrinks below it, even in a smaller area.
    sub->setGeometry(FitRect(sub->pos(), wanted.expandedTo(least), sub->mdiArea()->viewport()->size().expandedTo(least)));
}

} // namespace kv
