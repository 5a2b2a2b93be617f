// The template editor of the search dialog.
#include "frmToolsNew.h"

#include "ui_frmToolsNew.h"
#include "frontend/core/uDNGlot.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

// Constructing the dialog makes it the instance that _frmToolsNew and Instance() hand out. The
// generated widgets are copied into the public fields, so callers fill and read them without the
// form class.
T_frmToolsNew::T_frmToolsNew(QWidget *parent) : QDialog(parent), ui(new Ui::T_frmToolsNew)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("_frmToolsNew"));
    _frmToolsNew = this;
    edtTemplate = ui->edtTemplate;
    cbxPrivate = ui->cbxPrivate;
    edtWhere = ui->edtWhere;
    edtOrder = ui->edtOrder;
    cbxCurrent = ui->cbxCurrent;
    btnSave = ui->btnSave;
    btnCancel = ui->btnCancel;
    lblTemplate = ui->lblTemplate;
    lblWhere = ui->lblWhere;
    lblOrder = ui->lblOrder;
    connect(btnSave, &QPushButton::clicked, this, &T_frmToolsNew::btnSaveClick);
    connect(btnCancel, &QPushButton::clicked, this, &T_frmToolsNew::btnCancelClick);
    FormCreate();
}

T_frmToolsNew::~T_frmToolsNew()
{
    // Clears the global only when it points at this object, so destroying some other instance
    // leaves the registered one reachable.
    if (_frmToolsNew == this)
        _frmToolsNew = nullptr;
    delete ui;
}

T_frmToolsNew *T_frmToolsNew::Instance()
{
    // With no instance yet, one is created without a parent; its constructor registers it, so
    // later calls return that same object.
    return _frmToolsNew ? _frmToolsNew : new T_frmToolsNew();
}

void T_frmToolsNew::FormCreate()
{
    // Every caption goes through Translate with the Czech text as the key; the colon is added
    // after translating.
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
    // FormActivate runs on every showing, so a TemplateSaved left over from an earlier save never
    // reaches the next caller.
    FormActivate();
}

void T_frmToolsNew::FormActivate()
{
    TemplateSaved = false;
}

void T_frmToolsNew::btnSaveClick()
{
    // Set before accept() so the flag is already true when the modal call returns to the caller.
    TemplateSaved = true;
    accept();
}

void T_frmToolsNew::btnCancelClick()
{
    TemplateSaved = false;
    reject();
}
