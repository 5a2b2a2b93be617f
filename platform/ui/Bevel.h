#pragma once
// A bevel drawn on a page to group fields: a box, a frame, one line along an edge, or nothing
// (a spacer), lowered or raised. The numbers of the shapes and styles are the ones the page
// descriptions use (box 0, frame 1, lines 2 to 5, spacer 6; lowered 0, raised 1). It takes no
// mouse input.
#include <QWidget>

namespace kv {

class Bevel : public QWidget {
    Q_OBJECT
public:
    enum Shape { Box = 0, Frame = 1, TopLine = 2, BottomLine = 3, LeftLine = 4, RightLine = 5, Spacer = 6 };
    enum Style { Lowered = 0, Raised = 1 };

    explicit Bevel(QWidget *parent = nullptr);

    Shape GetShape() const { return m_shape; }
    void SetShape(int shape); // out of range: Frame
    Style GetStyle() const { return m_style; }
    void SetStyle(int style); // anything but Raised: Lowered

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Shape m_shape = Box;
    Style m_style = Lowered;
};

} // namespace kv
