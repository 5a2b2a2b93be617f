#pragma once
// A panel that shows one colour and reports double-clicks: the colour of a setting the user
// picks (list colours in the settings window).
#include <QColor>
#include <QFrame>

namespace kv {

class ColorPanel : public QFrame {
    Q_OBJECT
public:
    explicit ColorPanel(QWidget *parent = nullptr);

    QColor Color() const { return m_color; }
    void SetColor(const QColor &color);

signals:
    void DoubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QColor m_color = Qt::white;
};

} // namespace kv
