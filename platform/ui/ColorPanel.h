#pragma once
// A panel that shows one colour and reports clicks and double-clicks: the colour of a setting
// the user picks (list colours of the settings window, colour fields of record pages). The
// colour is kept as the stored integer (TColor.h), system colours included: Value() gives back
// exactly what SetValue() was given until a new colour is chosen; the integer becomes a colour
// only to paint.
#include "TColor.h"

#include <QFrame>

namespace kv {

class ColorPanel : public QFrame {
    Q_OBJECT
public:
    enum class Bevel { None, Lowered, Raised };

    explicit ColorPanel(QWidget *parent = nullptr);

    // The colour painted.
    QColor Color() const { return fromTColor(m_value); }
    void SetColor(const QColor &color);
    // The stored integer (0x00BBGGRR, negative for a system colour).
    int Value() const { return m_value; }
    void SetValue(int value);

    // An outer and an inner bevel in place of the frame (the record pages' colour fields have
    // a raised outer and a lowered inner one).
    void SetBevels(Bevel outer, Bevel inner);

signals:
    void Clicked();
    void DoubleClicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int m_value = 0xFFFFFF;
    Bevel m_outer = Bevel::None, m_inner = Bevel::None;
};

} // namespace kv
