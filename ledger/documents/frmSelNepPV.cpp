/*
 * Lets the user pick one non-cash document type from a list. The caller fills the list with
 * SetTypes, shows the dialog and reads SelectedIndex; OK and a double click accept, and the second
 * button rejects.
 */
#include "frmSelNepPV.h"
#include "ui_frmSelNepPV.h"

#include "common/uGlot.h"

T_frmSelNepPV *_frmSelNepPV = nullptr;

T_frmSelNepPV::T_frmSelNepPV(QWidget *parent) : QDialog(parent), ui(new Ui::T_frmSelNepPV)
{
    ui->setupUi(this);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->lbxSelDok, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    FormCreate();
}

T_frmSelNepPV::~T_frmSelNepPV()
{
    if (_frmSelNepPV == this)
        _frmSelNepPV = nullptr;
    delete ui;
}

void T_frmSelNepPV::FormCreate()
{
    setWindowTitle(Translate(QStringLiteral("Výběr nepeněžního dokladu")));
    ui->BitBtn2->setText(Translate(QStringLiteral("Zpět")));
}

void T_frmSelNepPV::SetTypes(const QStringList &titles)
{
    ui->lbxSelDok->clear();
    ui->lbxSelDok->addItems(titles);
    ui->lbxSelDok->setCurrentRow(-1);
}

int T_frmSelNepPV::SelectedIndex() const
{
    // A current item alone is not enough; it must also be selected. So both the -1 set by SetTypes
    // and a deselected row give -1.
    return ui->lbxSelDok->currentItem() && ui->lbxSelDok->currentItem()->isSelected() ? ui->lbxSelDok->currentRow() : -1;
}

void T_frmSelNepPV::SetSelectedIndex(int index)
{
    ui->lbxSelDok->setCurrentRow(index);
}
