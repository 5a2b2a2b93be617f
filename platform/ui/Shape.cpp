/*
 * Paints one filled and outlined shape chosen by m_type, using the brush style mapped through
 * QtBrushStyle and the two colours; every setter stores its value and asks for a repaint.
 */
#include "Shape.h"

#include <QPainter>

namespace kv {

Shape::Shape(QWidget *parent) : QWidget(parent)
{
    // Mouse input passes to whatever lies under the shape.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Shape::SetType(int type)
{
    m_type = type >= Rectangle && type <= Circle ? Type(type) : Rectangle;
    update();
}

void Shape::SetBrushStyle(int style)
{
    m_brush = style >= Solid && style <= DiagCross ? BrushStyle(style) : Solid;
    update();
}

void Shape::SetBrushColor(const QColor &color)
{
    m_brushColor = color;
    update();
}

void Shape::SetPenColor(const QColor &color)
{
    m_penColor = color;
    update();
}

Qt::BrushStyle Shape::QtBrushStyle(BrushStyle style)
{
    switch (style) {
    case Solid: return Qt::SolidPattern;
    case Clear: return Qt::NoBrush;
    case Horizontal: return Qt::HorPattern;
    case Vertical: return Qt::VerPattern;
    case FDiagonal: return Qt::FDiagPattern;
    case BDiagonal: return Qt::BDiagPattern;
    case Cross: return Qt::CrossPattern;
    case DiagCross: return Qt::DiagCrossPattern;
    }
    // Reached only for a value outside the enum.
    return Qt::SolidPattern;
}

void Shape::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(QPen(m_penColor, 1));
    p.setBrush(QBrush(m_brushColor, QtBrushStyle(m_brush)));
    QRect r = rect().adjusted(0, 0, -1, -1); // the pen's pixel stays inside
    if (m_type == Square || m_type == RoundSquare || m_type == Circle) {
        // Square types use the shorter side and centre it: a 100 by 60 control gives r of 99 by
        // 59, a side of 59 and a left edge of 20.
        const int side = std::min(r.width(), r.height());
        r = QRect(r.left() + (r.width() - side) / 2, r.top() + (r.height() - side) / 2, side, side);
    }
    // Rounded corners have a radius of a quarter of the shorter side, 14 in that example.
    const int corner = std::min(r.width(), r.height()) / 4;
    switch (m_type) {
    case Rectangle: case Square:
        p.drawRect(r);
        break;
    case RoundRect: case RoundSquare:
        p.drawRoundedRect(r, corner, corner);
        break;
    case Ellipse: case Circle:
        p.drawEllipse(r);
        break;
    }
}

} // namespace kv
