// The template editor of the search dialog.
#include "frmToolsNew.h"

#include "frontend/core/uDNGlot.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

// Builds every widget before connecting the buttons and calling FormCreate, because FormCreate
// sets the texts of these labels, checkbox and buttons through their pointers. Setting
// _frmToolsNew here is what lets Instance return this window.
T_frmToolsNew::T_frmToolsNew(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("_frmToolsNew"));
    _frmToolsNew = this;
    QFont f(QStringLiteral("Tahoma"));
    f.setBold(true);
    setFont(f);
    resize(365, 257);

    lblTemplate = new QLabel(this);
    edtTemplate = new QLineEdit(QStringLiteral("Nepojmenovaná"), this);
    edtTemplate->setObjectName(QStringLiteral("edtTemplate"));
    edtTemplate->setMaxLength(100); // fil_nam
    cbxPrivate = new QCheckBox(this);
    cbxPrivate->setObjectName(QStringLiteral("cbxPrivate"));
    // A new template starts as private.
    cbxPrivate->setChecked(true);
    lblWhere = new QLabel(this);
    edtWhere = new QPlainTextEdit(this);
    edtWhere->setObjectName(QStringLiteral("edtWhere"));
    lblOrder = new QLabel(this);
    edtOrder = new QLineEdit(this);
    edtOrder->setObjectName(QStringLiteral("edtOrder"));
    edtOrder->setMaxLength(1000); // fil_sor
    cbxCurrent = new QCheckBox(QStringLiteral("Prvotní"), this);
    cbxCurrent->setObjectName(QStringLiteral("cbxCurrent"));
    cbxCurrent->setVisible(false);
    btnSave = new QPushButton(this);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    // Enter in the dialog presses Save.
    btnSave->setDefault(true);
    btnCancel = new QPushButton(this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *grid = new QGridLayout(this);
    grid->addWidget(lblTemplate, 0, 0);
    grid->addWidget(edtTemplate, 0, 1);
    grid->addWidget(cbxPrivate, 1, 1);
    grid->addWidget(lblWhere, 2, 0, Qt::AlignTop);
    grid->addWidget(edtWhere, 2, 1);
    grid->addWidget(lblOrder, 3, 0);
    grid->addWidget(edtOrder, 3, 1);
    grid->addWidget(cbxCurrent, 4, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSave);
    buttons->addWidget(btnCancel);
    // Row 5 spans both grid columns, and the stretch pushes Save and Cancel to the right edge.
    grid->addLayout(buttons, 5, 0, 1, 2);

    connect(btnSave, &QPushButton::clicked, this, &T_frmToolsNew::btnSaveClick);
    connect(btnCancel, &QPushButton::clicked, this, &T_frmToolsNew::btnCancelClick);
    FormCreate();
}

T_frmToolsNew::~T_frmToolsNew()
{
    if (_frmToolsNew == this)
        _frmToolsNew = nullptr;
}

T_frmToolsNew *T_frmToolsNew::Instance()
{
    // Creates the window only when none exists. The destructor resets the global only if it still
    // points to this window, so the next call makes a new one.
    return _frmToolsNew ? _frmToolsNew : new T_frmToolsNew();
}

void T_frmToolsNew::FormCreate()
{
    setWindowTitle(Translate(QStringLiteral("Šablona")));
    lblTemplate->setText(Translate(QStringLiteral("Název šablony")) + QStringLiteral(": "));
    cbxPrivate->setText(Translate(QStringLiteral("Privátní")) + u':');
    lblWhere->setText(Translate(QStringLiteral("Podmínky")) + QStringLiteral(": "));
    lblOrder->setText(Translate(QStringLiteral("Třídění")) + QStringLiteral(": "));
    btnSave->setText(Translate(QStringLiteral("Uložit")));
    btnCancel->setText(Translate(QStringLiteral("Zpět")));
}

void T_frmToolsNew::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Runs after the base handling on every showing, so a Save from an earlier showing never
    // counts for this one.
    FormActivate();
}

void T_frmToolsNew::FormActivate()
{
    TemplateSaved = false;
}

void T_frmToolsNew::btnSaveClick()
{
    // Set before accept, so a caller that checks TemplateSaved after exec returns sees true.
    TemplateSaved = true;
    accept();
}

void T_frmToolsNew::btnCancelClick()
{
    // Cancel leaves TemplateSaved false and ends the dialog as rejected.
    TemplateSaved = false;
    reject();
}
