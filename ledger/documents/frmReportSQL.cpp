/*
 * Edits a print query. EditPrintSql puts the text into the memo, shows the dialog modally and
 * writes the edited text back only after Uložit. If the global instance is missing, it creates a
 * temporary one with owner as parent for that call, and the instance is destroyed when the call
 * returns.
 */
#include "frmReportSQL.h"
#include "ui_frmReportSQL.h"

#include "common/uGlot.h"
#include "platform/ui/Dialogs.h"

#include <memory>

T_frmReportSQL *_frmReportSQL = nullptr;

T_frmReportSQL::T_frmReportSQL(QWidget *parent) : QDialog(parent), ui(new Ui::T_frmReportSQL)
{
    ui->setupUi(this);
    connect(ui->btnSave, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The captions are translated once, at construction.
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
    ui->btnSave->setText(Translate(QStringLiteral("Uložit")));
    ui->btnCancel->setText(Translate(QStringLiteral("Zpět")));
}

bool T_frmReportSQL::EditPrintSql(QString &sql, QWidget *owner)
{
    T_frmReportSQL *editor = _frmReportSQL;
    std::unique_ptr<T_frmReportSQL> own;
    if (!editor) {
        own = std::make_unique<T_frmReportSQL>(owner);
        editor = own.get();
    }
    editor->ui->memGenSQL->setPlainText(sql);
    // On cancel, sql is left exactly as it was passed in.
    if (kv::ShowModal(*editor) != QDialog::Accepted)
        return false;
    sql = editor->ui->memGenSQL->toPlainText();
    return true;
}
