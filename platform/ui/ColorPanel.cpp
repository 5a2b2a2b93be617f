#include "ColorPanel.h"

#include <QMouseEvent>

namespace kv {

ColorPanel::ColorPanel(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setAutoFillBackground(true);
    setMinimumSize(40, 20);
    SetColor(m_color);
}

void ColorPanel::SetColor(const QColor &color)
{
    m_color = color;
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
    update();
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
