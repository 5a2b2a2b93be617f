/*
 * Drives a checkable tool button whose checked state is a lock on another widget. Every toggle,
 * from a click or from SetLocked, runs apply, which redraws the lock icon and enables or disables
 * the field, and then emits LockChanged. Attach narrows the field by Room and puts the button in
 * the strip this frees. The field is held through a QPointer, so apply leaves it alone once it has
 * been deleted.
 */
#include "LockButton.h"

#include <QPainter>

namespace kv {

LockButton::LockButton(QWidget *parent) : QToolButton(parent)
{
    setCheckable(true);
    setAutoRaise(true);
    setIconSize(QSize(16, 16));
    connect(this, &QToolButton::toggled, this, [this](bool locked) {
        apply(locked);
        emit LockChanged(locked);
    });
    setIcon(LockIcon(false));
}

LockButton *LockButton::Attach(QWidget *field, const QString &objectName)
{
    auto *button = new LockButton(field->parentWidget());
    button->setObjectName(objectName);
    // Example: a field 200 pixels wide becomes 179; the button starts at x + 180, one pixel right
    // of it, and is Room - 1 = 20 wide and at least 16 tall for the icon.
    field->resize(std::max(0, field->width() - Room), field->height());
    button->setGeometry(field->x() + field->width() + 1, field->y(), Room - 1, std::max(field->height(), 16));
    // SetField comes first so the lock reaches this field; a new button is unchecked, so
    // SetLocked(true) goes through setChecked and emits LockChanged(true).
    button->SetField(field);
    button->SetLocked(true);
    button->show();
    return button;
}

void LockButton::SetField(QWidget *field)
{
    m_field = field;
    setToolTip(field ? field->objectName() : QString());
    apply(isChecked());
}

void LockButton::SetLocked(bool locked)
{
    // Setting the state it already has emits no toggled(), so apply is called directly to bring a
    // newly set field into line.
    if (locked == isChecked())
        apply(locked);
    else
        setChecked(locked); // toggled() applies and reports it
}

void LockButton::apply(bool locked)
{
    setIcon(LockIcon(locked));
    if (m_field)
        m_field->setEnabled(!locked);
}

QIcon LockButton::LockIcon(bool closed)
{
    // The shackle is drawn with the pen first; the filled body, from y 8 to 16, then covers its
    // lower ends.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 90, 90), 2));
    p.setBrush(Qt::NoBrush);
    // The shackle: closed it enters the body on both sides, open it stands up to the right.
    if (closed)
        p.drawArc(QRectF(4, 1, 8, 10), 0, 180 * 16);
    else
        p.drawArc(QRectF(7, 0, 8, 10), 0, 180 * 16);
    if (closed) {
        p.drawLine(QPointF(4, 6), QPointF(4, 8));
        p.drawLine(QPointF(12, 6), QPointF(12, 8));
    } else {
        p.drawLine(QPointF(15, 5), QPointF(15, 7));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 160, 40));
    p.drawRoundedRect(QRectF(2, 8, 12, 8), 1.5, 1.5);
    return QIcon(pixmap);
}

} // namespace kv
