/*
 * Builds the Excel output dialog: one titled box with two radio choices (one sheet per record, or
 * all records on one sheet) over OK and "Zpět" buttons that accept or reject it. The choice is
 * read and set as a button-group id equal to the item's position. While an instance lives, the
 * global `_frmExcelGenDlg` points to it.
 */
#include "frmExcelGenDlg.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Each radio gets its item's position as its id in the group, so the ids run 0, 1, 2 and so on.
// Only the radio at `checked` starts selected, and none does if `checked` is out of range. The box
// owns the new group, which is handed back through `group`.
QGroupBox *radioGroup(QWidget *parent, const char *name, const QString &title, const QStringList &items, int checked, QButtonGroup *&group)
{
    auto *box = new QGroupBox(title, parent);
    box->setObjectName(QString::fromLatin1(name));
    auto *layout = new QVBoxLayout(box);
    group = new QButtonGroup(box);
    for (int i = 0; i < items.size(); ++i) {
        auto *radio = new QRadioButton(items.at(i), box);
        radio->setChecked(i == checked);
        group->addButton(radio, i);
        layout->addWidget(radio);
    }
    return box;
}

} // namespace

T_frmExcelGenDlg::T_frmExcelGenDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("_frmExcelGenDlg"));
    _frmExcelGenDlg = this;
    setWindowTitle(QStringLiteral("Nastavení výstupu do Excelu"));
    auto *layout = new QVBoxLayout(this);
    // Index 1 is preselected, so all records go to one sheet unless the user changes it.
    rdgListy = radioGroup(this, "rdgListy", QStringLiteral(" Listy "),
                          {QStringLiteral("Výstup na více listů (každý záznam na jeden)"),
                           QStringLiteral("Výstup do jednoho listu (všechny záznamy do jednoho)")},
                          1, Listy);
    layout->addWidget(rdgListy);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("Zpět"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    layout->addLayout(buttons);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

T_frmExcelGenDlg::~T_frmExcelGenDlg()
{
    // The global is cleared only when it still points here, so a later instance that replaced it
    // stays registered.
    if (_frmExcelGenDlg == this)
        _frmExcelGenDlg = nullptr;
}

int T_frmExcelGenDlg::ListyIndex() const
{
    // Gives -1 when no radio is checked.
    return Listy->checkedId();
}

void T_frmExcelGenDlg::SetListyIndex(int index)
{
    // An index with no button is ignored, and the current choice stays.
    if (QAbstractButton *button = Listy->button(index))
        button->setChecked(true);
}
