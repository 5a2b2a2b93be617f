#pragma once
// Two small decorated controls of the front-end: the gradient button of the start column and
// the gradient panel of the quick-create row. Both paint themselves in a colour scheme
// (ColorSchemes.h) and keep it as an index; their colours are the stored integers, turned into
// QColor only while painting.
#include <QAbstractButton>
#include <QFrame>

namespace kv {

// A push button drawn as a rounded gradient from the scheme's light colour to its dark one,
// lighter under the mouse and reversed while pressed.
class GradientButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit GradientButton(QWidget *parent = nullptr);

    int ColorScheme() const { return m_scheme; }
    void SetColorScheme(int index);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    int m_scheme;
    bool m_hot = false;
};

// A panel with a caption, filled with a horizontal gradient between two colours and framed by
// a lowered inner bevel. A click on it (press and release inside) emits clicked().
class GradientPanel : public QFrame {
    Q_OBJECT
public:
    explicit GradientPanel(QWidget *parent = nullptr);

    QString Caption() const { return m_caption; }
    void SetCaption(const QString &caption);
    // Colours as stored integers: the gradient runs from start (left) to end (right).
    int StartColor() const { return m_start; }
    int EndColor() const { return m_end; }
    void SetGradient(int startColor, int endColor);
    int TextColor() const { return m_text; }
    void SetTextColor(int color);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_caption;
    int m_start;
    int m_end;
    int m_text;
    bool m_pressed = false;
};

} // namespace kv
