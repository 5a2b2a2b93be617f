#include "PrintButton.h"

#include <QContextMenuEvent>
#include <QMenu>

namespace report {

PrintButton::PrintButton(QWidget *parent) : QPushButton(parent)
{
    SetState(Mode::Print);
}

QString PrintButton::Caption(Mode state)
{
    switch (state) {
    case Mode::Print:
        return QStringLiteral("&TISK");
    case Mode::Preview:
        return QStringLiteral("&PřEDTISK");
    case Mode::Edit:
        return QStringLiteral("&EDITACE");
    }
    return {};
}

void PrintButton::SetState(Mode state)
{
    if (state == Mode::Edit && !m_editEnabled)
        return;
    const bool changed = state != m_state;
    m_state = state;
    setText(Caption(state));
    if (changed)
        emit stateChanged(state);
}

void PrintButton::SetEditEnabled(bool on)
{
    m_editEnabled = on;
    if (!on && m_state == Mode::Edit)
        SetState(Mode::Preview);
}

void PrintButton::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("mnuPrintState"));
    const std::pair<Mode, QString> states[] = {
        {Mode::Print, QStringLiteral("Tisk")}, {Mode::Preview, QStringLiteral("Náhled před tiskem")}, {Mode::Edit, QStringLiteral("Úprava šablony")}};
    for (const auto &[mode, text] : states) {
        if (mode == Mode::Edit && !m_editEnabled)
            continue;
        QAction *action = menu.addAction(text);
        action->setCheckable(true);
        action->setChecked(mode == m_state);
        const Mode m = mode;
        connect(action, &QAction::triggered, this, [this, m] { SetState(m); });
    }
    menu.exec(event->globalPos());
}

} // namespace report
