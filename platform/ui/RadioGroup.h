#pragma once
// A titled group of radio buttons of which at most one is chosen, addressed by its index.
// Choosing from code (SetItemIndex) fires nothing; Clicked reports only the user's choices.
// The buttons stand in one column, or in as many as SetColumns asks for, filled top to bottom
// and then left to right.
#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QGridLayout;

namespace kv {

class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit RadioGroup(QWidget *parent = nullptr);

    // The captions of the buttons, top to bottom. Setting them clears the choice.
    QStringList Items() const;
    void SetItems(const QStringList &items);

    // The chosen button's index, -1 when none is chosen.
    int ItemIndex() const;
    // Chooses a button; an index outside the items clears the choice. Emits nothing.
    void SetItemIndex(int index);

    int Columns() const { return m_columns; }
    void SetColumns(int columns);

signals:
    // The user chose the button of this index.
    void Clicked(int index);

private:
    void arrange();

    QButtonGroup *m_group;
    QGridLayout *m_layout;
    int m_columns = 1;
};

} // namespace kv
