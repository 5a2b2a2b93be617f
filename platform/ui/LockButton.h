#pragma once
// A small button beside a field that locks it: pressed (a closed lock) the field is disabled,
// released (an open lock) it is enabled; each click turns it over. Attach() places one: the
// field becomes 21 pixels narrower and the button stands one pixel to its right, at its top,
// locked. The button's tool tip is the field's object name.
#include <QPointer>
#include <QToolButton>

namespace kv {

class LockButton : public QToolButton {
    Q_OBJECT
public:
    // The width a field gives up for its button.
    static constexpr int Room = 21;

    explicit LockButton(QWidget *parent = nullptr);

    // A locked button beside the field, created on the field's parent.
    static LockButton *Attach(QWidget *field, const QString &objectName);

    QWidget *Field() const { return m_field; }
    void SetField(QWidget *field);
    bool Locked() const { return isChecked(); }
    // Locks or unlocks the field (from code as by a click, the signal included).
    void SetLocked(bool locked);

    static QIcon LockIcon(bool closed);

signals:
    void LockChanged(bool locked);

private:
    void apply(bool locked);
    QPointer<QWidget> m_field;
};

} // namespace kv
