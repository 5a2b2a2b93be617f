#include "frmExportXML.h"
#include "ui_frmExportXML.h"

#include "uXmlHighlighter.h"

#include "common/uGlot.h"
#include "ledger/core/uContext.h"
#include "ledger/core/uGlobal.h"
#include "platform/db/Database.h"
#include "platform/os/TextFile.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WaitCursor.h"

#include <QPushButton>

T_frmExportXML *_frmExportXML = nullptr;

namespace {

QString T(const char *text)
{
    return Translate(QString::fromUtf8(text));
}

} // namespace

T_frmExportXML::T_frmExportXML(db::Database *IBDB, db::Transaction *TR_Def, QWidget *parent)
    : QDialog(parent), ui(new Ui::T_frmExportXML)
{
    ui->setupUi(this);
    Q_Pom = new db::Query(IBDB, TR_Def, this);
    Q_Pom->setObjectName(QStringLiteral("Q_Pom"));
    new XmlHighlighter(ui->synXML->document());
    for (QLabel *label : {ui->Label1, ui->Label2, ui->Label3})
        label->setText(Translate(label->text()));
    for (QPushButton *button : {ui->Button1, ui->BitBtn1, ui->BitBtn2})
        button->setText(Translate(button->text()));
    connect(ui->Button1, &QPushButton::clicked, this, &T_frmExportXML::Button1Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &T_frmExportXML::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

T_frmExportXML::~T_frmExportXML()
{
    if (_frmExportXML == this)
        _frmExportXML = nullptr;
    delete ui;
}

void T_frmExportXML::Prepare(xmlexport::ExportKind kind)
{
    m_kind = kind;
    const bool documents = kind == xmlexport::ExportKind::Documents;
    setWindowTitle(T(documents ? "Doklady -> XML" : "Faktury -> XML"));
    ui->synXML->clear();
    ui->edtFileName->setText(documents ? QStringLiteral("Doklady.XML") : QStringLiteral("Faktury.XML"));
}

int T_frmExportXML::ShowExport(xmlexport::ExportKind kind)
{
    Prepare(kind);
    return kv::ShowModal(*this);
}

void T_frmExportXML::Button1Click()
{
    QDate from, to;
    const QString refused = xmlexport::CheckPeriod(ui->dteOd->text(), ui->dteDo->text(), &from, &to);
    if (!refused.isEmpty()) {
        kv::ShowWarning(refused);
        (kv::ParseDateText(ui->dteOd->text()).isValid() ? ui->dteDo : ui->dteOd)->setFocus();
        return;
    }
    std::vector<xmlexport::ExportRecord> records;
    try {
        kv::WaitCursor wait;
        // The export shows what is committed.
        db::Transaction *tr = Q_Pom->TransactionObj();
        if (tr && tr->Active())
            tr->Commit();
        OpenBound(*Q_Pom, xmlexport::ExportSelect(m_kind, CurrentUnitId, from, to));
        records = xmlexport::ReadExportRecords(m_kind, *Q_Pom);
    } catch (const db::DbError &e) {
        Q_Pom->Close();
        kv::ShowError(e.Message());
        return;
    }
    ui->synXML->setPlainText(xmlexport::ExportXmlLines(m_kind, records).join(u'\n'));
}

void T_frmExportXML::BitBtn1Click()
{
    const QString name = ui->edtFileName->text().trimmed();
    if (name.isEmpty()) {
        kv::ShowWarning(T("Zadejte název výstupního souboru."));
        ui->edtFileName->setFocus();
        return;
    }
    // A bare name lands in the program folder.
    const QString path = ProgramPath(name);
    QString error;
    if (!kv::WriteTextFile(path, ui->synXML->toPlainText() + u'\n', &error)) {
        kv::ShowError(T("Soubor se nepodařilo uložit: ") + path + QStringLiteral("\n") + error);
        return;
    }
    accept();
}
