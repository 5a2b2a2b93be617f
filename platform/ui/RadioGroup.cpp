/*
 * Keeps the radio buttons in a QButtonGroup whose ids are their positions, and lays them out in a
 * grid that arrange rebuilds whenever the items or the column count change.
 */
#include "RadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QGridLayout>

namespace kv {

RadioGroup::RadioGroup(QWidget *parent)
    : QGroupBox(parent), m_group(new QButtonGroup(this)), m_layout(new QGridLayout(this))
{
    // idClicked comes from the user's clicks only, never from setChecked.
    connect(m_group, &QButtonGroup::idClicked, this, &RadioGroup::Clicked);
}

QStringList RadioGroup::Items() const
{
    QStringList items;
    for (QAbstractButton *button : m_group->buttons())
        items.append(button->text());
    return items;
}

void RadioGroup::SetItems(const QStringList &items)
{
    const QList<QAbstractButton *> old = m_group->buttons();
    for (QAbstractButton *button : old) {
        m_group->removeButton(button);
        // The old buttons are deleted and the new ones start unchecked, which is why setting the
        // items clears the choice.
        delete button;
    }
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items.at(i), this);
        m_group->addButton(button, i);
    }
    arrange();
}

void RadioGroup::SetColumns(int columns)
{
    m_columns = std::max(1, columns);
    arrange();
}

void RadioGroup::arrange()
{
    const QList<QAbstractButton *> buttons = m_group->buttons();
    const int count = int(buttons.size());
    // Rows are the count divided by the columns, rounded up: five items in two columns give three
    // rows, with items 0 to 2 in the first column and 3 and 4 in the second.
    const int rows = std::max(1, (count + m_columns - 1) / m_columns);
    for (QAbstractButton *button : buttons)
        m_layout->removeWidget(button);
    for (int i = 0; i < count; ++i)
        m_layout->addWidget(m_group->button(i), i % rows, i / rows);
}

int RadioGroup::ItemIndex() const
{
    return m_group->checkedId();
}

void RadioGroup::SetItemIndex(int index)
{
    const QSignalBlocker blocker(m_group);
    if (QAbstractButton *button = m_group->button(index)) {
        button->setChecked(true);
        return;
    }
    // No valid index: no button chosen, which an exclusive group only allows while it is off.
    m_group->setExclusive(false);
    for (QAbstractButton *button : m_group->buttons())
        button->setChecked(false);
    // Exclusive again afterwards, so a click still unchecks the other buttons.
    m_group->setExclusive(true);
}

} // namespace kv
