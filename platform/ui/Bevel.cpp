#include "Bevel.h"

#include <QPainter>

namespace kv {

Bevel::Bevel(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Bevel::SetShape(int shape)
{
    m_shape = shape >= Box && shape <= Spacer ? Shape(shape) : Frame;
    update();
}

void Bevel::SetStyle(int style)
{
    m_style = style == Raised ? Raised : Lowered;
    update();
}

void Bevel::paintEvent(QPaintEvent *)
{
    if (m_shape == Spacer)
        return;
    QPainter p(this);
    // Lowered: the light falls on the lower right edges; raised: on the upper left ones.
    QColor first = palette().color(QPalette::Dark), second = palette().color(QPalette::Light);
    if (m_style == Raised)
        std::swap(first, second);
    const int r = width() - 1, b = height() - 1;
    auto line = [&p](const QColor &c, int x1, int y1, int x2, int y2) {
        p.setPen(c);
        p.drawLine(x1, y1, x2, y2);
    };
    switch (m_shape) {
    case Box:
        line(first, 0, 0, r, 0);
        line(first, 0, 0, 0, b);
        line(second, r, 0, r, b);
        line(second, 0, b, r, b);
        break;
    case Frame: // an etched frame: two rectangles one pixel apart
        p.setPen(first);
        p.drawRect(0, 0, r - 1, b - 1);
        p.setPen(second);
        p.drawRect(1, 1, r - 1, b - 1);
        break;
    case TopLine:
        line(first, 0, 0, r, 0);
        line(second, 0, 1, r, 1);
        break;
    case BottomLine:
        line(first, 0, b - 1, r, b - 1);
        line(second, 0, b, r, b);
        break;
    case LeftLine:
        line(first, 0, 0, 0, b);
        line(second, 1, 0, 1, b);
        break;
    case RightLine:
        line(first, r - 1, 0, r - 1, b);
        line(second, r, 0, r, b);
        break;
    case Spacer:
        break;
    }
}

} // namespace kv
