#include "MdiWindows.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace kv {

QList<QRect> TileRects(int count, const QRect &area, Qt::Orientation orientation)
{
    QList<QRect> rects;
    if (count <= 0 || area.isEmpty())
        return rects;
    const bool rows = orientation == Qt::Horizontal;
    const int total = rows ? area.height() : area.width();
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
    const int perRow = std::max(1, area.width() / iconSize.width());
    for (int i = 0; i < count; ++i) {
        const int row = i / perRow;
        const int column = i % perRow;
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

} // namespace kv
