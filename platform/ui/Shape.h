#pragma once
// A geometric shape drawn on a page: rectangle, square, rounded rectangle or square, ellipse or
// circle (a square and a circle are centred in the control), filled with a brush pattern and
// outlined with a one-pixel pen. The numbers of the types and brush styles are the ones the
// page descriptions use (rectangle 0 ... circle 5; solid 0, clear 1, horizontal 2, vertical 3,
// forward diagonal 4, backward diagonal 5, cross 6, diagonal cross 7). It takes no mouse input.
#include <QColor>
#include <QWidget>

namespace kv {

class Shape : public QWidget {
    Q_OBJECT
public:
    enum Type { Rectangle = 0, Square = 1, RoundRect = 2, RoundSquare = 3, Ellipse = 4, Circle = 5 };
    enum BrushStyle { Solid = 0, Clear = 1, Horizontal = 2, Vertical = 3, FDiagonal = 4, BDiagonal = 5, Cross = 6, DiagCross = 7 };

    explicit Shape(QWidget *parent = nullptr);

    Type GetType() const { return m_type; }
    void SetType(int type); // out of range: Rectangle
    BrushStyle GetBrushStyle() const { return m_brush; }
    void SetBrushStyle(int style); // out of range: Solid
    void SetBrushColor(const QColor &color);
    void SetPenColor(const QColor &color);
    // The Qt brush pattern of the brush style.
    static Qt::BrushStyle QtBrushStyle(BrushStyle style);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Type m_type = Rectangle;
    BrushStyle m_brush = Solid;
    QColor m_brushColor = Qt::white, m_penColor = Qt::black;
};

} // namespace kv
