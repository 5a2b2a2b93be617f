#pragma once
// The window commands of an MDI frame that QMdiArea does not offer itself: tiling in rows or in
// columns, arranging the minimised windows along the bottom edge, and minimising all. Cascading
// and closing the active window are QMdiArea's own (cascadeSubWindows, closeActiveSubWindow).
//
// The geometry is computed by plain functions, so it can be checked without windows.
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

class QMdiArea;
class QWidget;

namespace kv {

// count rectangles filling area: one below the other, each the full width (Qt::Horizontal, the
// windows lie like rows), or side by side, each the full height (Qt::Vertical). The last one
// takes what the division leaves over.
QList<QRect> TileRects(int count, const QRect &area, Qt::Orientation orientation);

// Places for count minimised windows of the given size: along the bottom edge of area from the
// left, a further row above when a row is full.
QList<QRect> IconRects(int count, const QSize &iconSize, const QRect &area);

// The windows that are neither minimised nor hidden, tiled in creation order; minimised windows
// are arranged as by ArrangeIcons. A maximised window is restored first.
void TileSubWindows(QMdiArea &area, Qt::Orientation orientation);
// The minimised windows placed along the bottom edge in creation order.
void ArrangeIcons(QMdiArea &area);
// Every window minimised, then arranged.
void MinimizeAll(QMdiArea &area);

// Where the window opened after openCount others goes: step pixels further right and down for
// each, from the top left, starting again at the top left once the next place would leave less
// than half of the area's height below it.
QPoint CascadePosition(int openCount, int step, const QSize &area);
// The same for a new window of the MDI area: the windows that are shown count, the step is the
// height of a window's title bar.
QPoint NextCascadePosition(const QMdiArea &area);

// A window's geometry with the wanted size, fitted into area: no wider or taller than the area,
// and moved left or up as far as it must to lie within it.
QRect FitRect(const QPoint &topLeft, const QSize &wanted, const QSize &area);
// Gives an MDI child (or a window inside one) the wanted size within its area (FitRect). A
// maximised or minimised window keeps its state and layout; a window outside an area is only
// resized.
void FitSubWindow(QWidget &window, const QSize &wanted);

} // namespace kv
