#include "frmReportSQL.h"
#include "ui_frmReportSQL.h"

#include "common/uGlot.h"

T_frmReportSQL *_frmReportSQL = nullptr;

T_frmReportSQL::T_frmReportSQL(QWidget *parent) : QDialog(parent), ui(new Ui::T_frmReportSQL)
{
    ui->setupUi(this);
    memGenSQL = ui->memGenSQL;
    btnSave = ui->btnSave;
    btnCancel = ui->btnCancel;
    connect(btnSave, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    FormCreate();
}

T_frmReportSQL::~T_frmReportSQL()
{
    if (_frmReportSQL == this)
        _frmReportSQL = nullptr;
    delete ui;
}

void T_frmReportSQL::FormCreate()
{
    setWindowTitle(Translate(QStringLiteral("Tisková sestava formuláře")));
    btnSave->setText(Translate(QStringLiteral("Uložit")));
    btnCancel->setText(Translate(QStringLiteral("Zpět")));
}
