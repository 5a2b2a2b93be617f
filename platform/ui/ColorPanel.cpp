/*
 * Paints a stored colour integer as a filled panel, optionally framed by two bevels, and turns
 * left clicks and double clicks into signals. SetValue and SetBevels only store state and schedule
 * a repaint, and paintEvent converts the integer to a colour on each paint.
 */
#include "ColorPanel.h"

#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

namespace kv {

ColorPanel::ColorPanel(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setMinimumSize(40, 20);
}

void ColorPanel::SetColor(const QColor &color)
{
    SetValue(toTColor(color));
}

void ColorPanel::SetValue(int value)
{
    m_value = value;
    update();
}

void ColorPanel::SetBevels(Bevel outer, Bevel inner)
{
    m_outer = outer;
    m_inner = inner;
    // Any bevel replaces the sunken frame, so the frame and the bevels are never drawn together.
    if (outer != Bevel::None || inner != Bevel::None)
        setFrameShape(QFrame::NoFrame);
    update();
}

void ColorPanel::paintEvent(QPaintEvent *event)
{
    {
        // The painter is closed by the end of this block before QFrame::paintEvent paints on the
        // same widget.
        QPainter p(this);
        QRect r = contentsRect();
        for (Bevel bevel : {m_outer, m_inner}) {
            if (bevel == Bevel::None)
                continue;
            qDrawShadePanel(&p, r, palette(), bevel == Bevel::Lowered, 1);
            // Each drawn bevel takes one pixel from every side, so the colour fill shrinks by 2 in
            // each dimension per bevel.
            r.adjust(1, 1, -1, -1);
        }
        p.fillRect(r, Color());
    }
    QFrame::paintEvent(event); // the frame, when there are no bevels
}

void ColorPanel::mouseReleaseEvent(QMouseEvent *event)
{
    // A release outside the panel is no click, so pressing and then dragging off cancels it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        event->accept();
        emit Clicked();
        return;
    }
    QFrame::mouseReleaseEvent(event);
}

void ColorPanel::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        event->accept();
        emit DoubleClicked();
        return;
    }
    QFrame::mouseDoubleClickEvent(event);
}

} // namespace kv
