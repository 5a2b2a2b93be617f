/*
 * Shows one stored offset agreement so it can be read, edited and printed. OpenStoredAgreement
 * hands the list row to SetRow, which keeps the id and fills the header. FormActivate then, on
 * each show the program requests, reads the agreement text by that id on TR_Edit and commits at
 * once. btnOKClick writes the memo back under the same id and commits, and treats zero affected
 * rows as a deleted document. Printing uses the header fields and the memo as shown.
 */
#include "frmOpenNepPV.h"
#include "ui_frmOpenNepPV.h"

#include "uOffset.h"

#include "common/uGlot.h"
#include "ledger/core/uContext.h"
#include "ledger/core/uLedgerIni.h"
#include "ledger/core/uNotAvailable.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TColor.h"

#include <QShowEvent>
#include <QTextOption>

T_frmOpenNepPV *_frmOpenNepPV = nullptr;

namespace {

QString T(const char *text)
{
    return Translate(QString::fromUtf8(text));
}

// The colour of the read-only header fields.
constexpr int HeaderColour = 8454143;

} // namespace

T_frmOpenNepPV::T_frmOpenNepPV(db::Database *IBDB, QWidget *parent) : QDialog(parent), ui(new Ui::T_frmOpenNepPV)
{
    ui->setupUi(this);
    setWindowState(Qt::WindowMaximized);
    // The id field stays hidden; the reads and the update use m_id, not this text.
    ui->edtNEPGID->hide();
    // Only the three header fields get the colour, set in the Base role that line edits paint
    // their text area with.
    for (QLineEdit *edit : {ui->edtCisFak, ui->edtFirma, ui->edtDatum}) {
        QPalette p = edit->palette();
        p.setColor(QPalette::Base, kv::fromTColor(HeaderColour));
        edit->setPalette(p);
    }
    QTextOption centred = ui->memSmlouva->document()->defaultTextOption();
    centred.setAlignment(Qt::AlignHCenter);
    ui->memSmlouva->document()->setDefaultTextOption(centred);

    if (IBDB) {
        // Q_Pom runs on TR_Edit alone, so the commits below cover only this window's statements.
        TR_Edit = new db::Transaction(IBDB, this);
        TR_Edit->setObjectName(QStringLiteral("TR_Edit"));
        Q_Pom = new db::Query(IBDB, TR_Edit, this);
        Q_Pom->setObjectName(QStringLiteral("Q_Pom"));
    }
    ui->btnPrint->SetState(formprint::PrintState::Preview);
    ui->btnPrint->SetEditEnabled(true);

    connect(ui->btnOK, &QPushButton::clicked, this, &T_frmOpenNepPV::btnOKClick);
    connect(ui->btnPrint, &QToolButton::clicked, this, &T_frmOpenNepPV::btnPrintClick);
}

T_frmOpenNepPV::~T_frmOpenNepPV()
{
    if (_frmOpenNepPV == this)
        _frmOpenNepPV = nullptr;
    delete ui;
}

void T_frmOpenNepPV::SetRow(const StoredAgreementRow &row)
{
    m_id = row.agreementId;
    ui->edtNEPGID->setText(QString::number(row.agreementId));
    ui->edtCisFak->setText(row.invoiceNumber);
    ui->edtFirma->setText(row.firm);
    ui->edtDatum->setText(row.date);
    setWindowTitle(row.typeTitle);
}

void T_frmOpenNepPV::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only shows the program requests reload the text, so restoring a minimised window keeps
    // unsaved edits.
    if (!event->spontaneous())
        FormActivate();
}

void T_frmOpenNepPV::FormActivate()
{
    ui->lblCisFak->setText(T("Č. faktury:"));
    ui->lblFirma->setText(T("Firma:"));
    ui->lblDatum->setText(T("Dne:"));
    ui->btnOK->setText(T("Potvrdit"));
    const formprint::PrintModeEffect effect = formprint::FormPrintModeEffect(ReadPrintMode(LedgerIni()));
    if (effect.state)
        ui->btnPrint->SetState(*effect.state);

    ui->memSmlouva->clear();
    // OK stays disabled until a text has been read, so a failed or empty read cannot overwrite the
    // stored agreement with an empty memo.
    ui->btnOK->setEnabled(false);
    if (!Q_Pom || !TR_Edit)
        return;
    try {
        OpenBound(*Q_Pom, offset::AgreementSelect(m_id));
        // A missing row means the document was deleted; the memo stays empty and OK stays
        // disabled.
        const bool found = !Q_Pom->Eof();
        const QString text = found ? Q_Pom->Fields(0).AsString() : QString();
        Q_Pom->Close();
        // Committing right after the read ends the transaction, so it is not held open while the
        // window is shown.
        TR_Edit->Commit();
        if (!found) {
            kv::ShowError(T("Doklad už v databázi není (mezitím ho někdo smazal)."));
            return;
        }
        ui->memSmlouva->setPlainText(offset::AgreementLines(text).join(u'\n'));
        ui->btnOK->setEnabled(true);
    } catch (const db::DbError &e) {
        Q_Pom->Close();
        // A failing rollback is ignored, so the original read error is the one shown.
        try {
            TR_Edit->Rollback();
        } catch (const db::DbError &) {
        }
        kv::ShowError(T("Smlouvu se nepodařilo načíst.") + u'\n' + e.Message());
    }
}

void T_frmOpenNepPV::btnOKClick()
{
    if (!Q_Pom || !TR_Edit)
        return;
    try {
        ExecBound(*Q_Pom, offset::AgreementUpdate(m_id, offset::AgreementText(offset::MemoLines(ui->memSmlouva->toPlainText()))));
        // Zero updated rows means the row was deleted in the meantime; throwing sends that case
        // through the same rollback and error message.
        if (Q_Pom->RowsAffected() == 0)
            throw db::DbError(T("Doklad už v databázi není (mezitím ho někdo smazal)."));
        // Stored at once: the change does not wait for another window's commit.
        TR_Edit->Commit();
    } catch (const db::DbError &e) {
        try {
            TR_Edit->Rollback();
        } catch (const db::DbError &) {
        }
        kv::ShowError(T("Smlouvu se nepodařilo uložit.") + u'\n' + e.Message());
        return;
    }
    accept();
}

bool T_frmOpenNepPV::print(const QString &pdfPath)
{
    offset::AgreementPrint a;
    a.lines = offset::MemoLines(ui->memSmlouva->toPlainText());
    a.firm = ui->edtFirma->text();
    a.invoiceNumber = ui->edtCisFak->text();
    a.date = ui->edtDatum->text();
    a.unitName = CurrentUnitName;
    return offset::PrintAgreement(a, ui->btnPrint->State(), pdfPath);
}

void T_frmOpenNepPV::btnPrintClick()
{
    print(QString());
}

bool T_frmOpenNepPV::PrintToPdf(const QString &pdfPath)
{
    return print(pdfPath);
}

void OpenStoredAgreement(const StoredAgreementRow &row)
{
    // Without the window, only the not-available notice is shown.
    if (!_frmOpenNepPV) {
        ShowNotAvailable();
        return;
    }
    _frmOpenNepPV->SetRow(row);
    kv::ShowModal(*_frmOpenNepPV);
}
