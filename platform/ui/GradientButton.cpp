/*
 * Painting and mouse handling for the gradient button and the gradient panel. Both keep their
 * colours as stored integers and turn them into QColor with fromTColor only while painting. The
 * button looks up its scheme by index on each paint, so SetColorScheme needs only a repaint. It
 * follows the mouse through enter and leave events. The panel emits clicked() only when a left
 * press is followed by a release inside it.
 */
#include "GradientButton.h"

#include "ColorSchemes.h"
#include "TColor.h"

#include <QEnterEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace kv {

GradientButton::GradientButton(QWidget *parent) : QAbstractButton(parent), m_scheme(DefaultSchemeIndex)
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
}

void GradientButton::SetColorScheme(int index)
{
    m_scheme = index;
    update();
}

QSize GradientButton::sizeHint() const
{
    const QFontMetrics fm(font());
    // The text's width plus 8 pixels on each side, and its height plus 4 above and below: text 60
    // wide in a font 15 high gives 76 by 23.
    return {fm.horizontalAdvance(text()) + 16, fm.height() + 8};
}

void GradientButton::paintEvent(QPaintEvent *)
{
    const SchemeColors &c = ColorSchemeColors(m_scheme);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1-pixel antialiased border on whole pixels instead of blurring
    // it across two.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // The hot colour is used only while the button is enabled, so a disabled button does not light
    // up under the mouse.
    QColor top = fromTColor(m_hot && isEnabled() ? c.Hot : c.Light);
    QColor bottom = fromTColor(c.Dark);
    // Pressed or checked, the dark colour goes on top, so the button looks sunken.
    if (isDown() || isChecked())
        std::swap(top, bottom);
    QLinearGradient gradient(box.topLeft(), box.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    QPainterPath path;
    path.addRoundedRect(box, 3, 3);
    painter.fillPath(path, gradient);
    painter.setPen(fromTColor(c.Border));
    painter.drawPath(path);
    painter.setPen(isEnabled() ? fromTColor(c.Text) : palette().color(QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextShowMnemonic, text());
    if (hasFocus()) {
        painter.setPen(QPen(fromTColor(c.Border), 1, Qt::DotLine));
        // The dotted focus frame sits 2 pixels inside the border.
        painter.drawRoundedRect(box.adjusted(2, 2, -2, -2), 2, 2);
    }
}

void GradientButton::enterEvent(QEnterEvent *event)
{
    m_hot = true;
    update();
    QAbstractButton::enterEvent(event);
}

void GradientButton::leaveEvent(QEvent *event)
{
    m_hot = false;
    update();
    QAbstractButton::leaveEvent(event);
}

GradientPanel::GradientPanel(QWidget *parent)
    : QFrame(parent), m_start(ColorSchemeColors(DefaultSchemeIndex).Dark), m_end(ColorSchemeColors(DefaultSchemeIndex).Light),
      m_text(ColorSchemeColors(DefaultSchemeIndex).Text)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
}

void GradientPanel::SetCaption(const QString &caption)
{
    m_caption = caption;
    update();
}

void GradientPanel::SetGradient(int startColor, int endColor)
{
    m_start = startColor;
    m_end = endColor;
    update();
}

void GradientPanel::SetTextColor(int color)
{
    m_text = color;
    update();
}

void GradientPanel::paintEvent(QPaintEvent *event)
{
    {
        QPainter painter(this);
        QLinearGradient gradient(rect().topLeft(), rect().topRight());
        gradient.setColorAt(0, fromTColor(m_start));
        gradient.setColorAt(1, fromTColor(m_end));
        painter.fillRect(rect(), gradient);
        painter.setPen(fromTColor(m_text));
        // contentsRect leaves out the frame; the extra 2 pixels on each side keep wrapped text off
        // the bevel.
        painter.drawText(contentsRect().adjusted(2, 0, -2, 0), Qt::AlignCenter | Qt::TextWordWrap, m_caption);
    }
    QFrame::paintEvent(event); // the bevel over the gradient
}

void GradientPanel::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    QFrame::mousePressEvent(event);
}

void GradientPanel::mouseReleaseEvent(QMouseEvent *event)
{
    // A press that is dragged out and released outside the panel, or a release of another button,
    // is not a click.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    QFrame::mouseReleaseEvent(event);
    if (click)
        emit clicked();
}

} // namespace kv
