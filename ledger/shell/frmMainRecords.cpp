// The records of the main window's list: what Enter, Insert, Delete and the four buttons do on
// each module tab, what the openers put into the document and invoice windows, the invoice edit
// lock, and the deletes.
#include "frmMain.h"

#include "ledger/core/uGlobal.h"
#include "ledger/core/uLiveSettings.h"

#include "common/uGlot.h"
#include "common/uIBConsts.h"
#include "common/uRoutines.h"
#include "ledger/documents/frmDoklad.h"
#include "ledger/documents/frmFaktura.h"
#include "ledger/documents/frmSearch.h"
#include "ledger/documents/frmUziteDok.h"
#include "ledger/documents/uMoney.h"
#include "ledger/documents/uRecordEdits.h"
#include "platform/os/Formats.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"

#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

namespace {

QString T(const char *text)
{
    return Translate(QString::fromUtf8(text));
}

const QString kNotYet = QStringLiteral("Toto okno zatím není v programu k dispozici.");

// A key read from a list cell; a DbError when the cell holds no whole number, so nothing is
// ever built from anything else.
qint64 keyOfCell(const QString &cell)
{
    bool ok = false;
    qint64 key = cell.trimmed().toLongLong(&ok);
    if (!ok)
        throw db::DbError(QStringLiteral("Řádek seznamu nemá platný klíč: '%1'").arg(cell));
    return key;
}

// An amount or a rate of a list cell ("1 234,50 Kč" -> 1234,5).
db::Decimal numberOfCell(const QString &cell)
{
    return money::DigitsOrDefault(cell);
}

} // namespace

QString T_frmMain::Cell(int col) const
{
    return stgData->Cell(col, stgData->Row());
}

void T_frmMain::ReselectRow(int keyColumn, const QString &key)
{
    for (int r = 0; r < stgData->RowCount(); ++r) {
        const QString cell = stgData->Cell(keyColumn, r);
        if (!cell.isEmpty() && cell == key) {
            stgData->SetRow(r);
            return;
        }
    }
}

void T_frmMain::WireRecordActions()
{
    stgData->installEventFilter(this);
    connect(btnNew, &QPushButton::clicked, this, &T_frmMain::btnNewClick);
    connect(btnEdit, &QPushButton::clicked, this, &T_frmMain::btnEditClick);
    connect(btnCopy, &QPushButton::clicked, this, &T_frmMain::btnCopyClick);
    connect(btnDel, &QPushButton::clicked, this, &T_frmMain::btnDelClick);
}

bool T_frmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == stgData && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
            switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                btnEditClick();
                return true;
            case Qt::Key_Insert:
                btnNewClick();
                return true;
            case Qt::Key_Delete:
                btnDelClick();
                return true;
            default:
                break;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void T_frmMain::btnEditClick()
{
    if (ListRecordCount <= 0)
        return;
    switch (tbcDoklady->currentIndex()) {
    case 0:
        EditDocument();
        break;
    case 1:
    case 2:
        EditInvoice();
        break;
    case 3:
    case 4:
        ShowInvoicePayments();
        break;
    case 5:
        OpenNonCashDocument();
        break;
    }
}

void T_frmMain::btnNewClick()
{
    switch (tbcDoklady->currentIndex()) {
    case 0:
        NewDocument();
        break;
    case 1:
    case 2:
        NewInvoice();
        break;
    case 5:
        NewNonCashDocument();
        break;
    default:
        break;
    }
}

void T_frmMain::btnDelClick()
{
    if (ListRecordCount <= 0)
        return;
    switch (tbcDoklady->currentIndex()) {
    case 0:
        DeleteDocument();
        break;
    case 1:
    case 2:
        DeleteInvoice();
        break;
    default:
        break;
    }
}

void T_frmMain::btnCopyClick()
{
    if (ListRecordCount <= 0)
        return;
    switch (tbcDoklady->currentIndex()) {
    case 0:
        CopyDocument();
        break;
    case 1:
    case 2:
        CopyInvoice();
        break;
    default:
        break;
    }
}

// --- Documents ------------------------------------------------------------------------------------------

void T_frmMain::FillDocumentWindow(QChar mode)
{
    T_frmDoklad *w = _frmDoklad;
    const bool isNew = mode == u'N';
    const bool vat = UnitIsVatPayer == 1;
    w->rceCenaBD->setEnabled(vat);
    w->cbxDPH->setEnabled(vat);
    w->rceDPH->setEnabled(vat);
    w->rceDPH->setReadOnly(VatComputedAutomatically());
    w->rceDPH->SetValue(isNew ? db::Decimal() : numberOfCell(Cell(16)));
    w->cbxCalc->setChecked(mode == u'E' && Cell(17) == QStringLiteral("A"));
    w->setWindowTitle(T("Doklad č.: ") + (isNew ? QString() : Cell(2)));
    w->lblMode->setText(mode == u'E' ? T("Úprava dokladu") : mode == u'C' ? T("Kopie dokladu") : T("Nový doklad"));
    if (isNew) {
        w->dteDatum->SetDate(NewRecordDate());
        w->rceCenaSD->SetValue(db::Decimal());
        w->rceCenaBD->SetValue(db::Decimal());
        w->cbxDPH->setText(money::RateText(db::Decimal()));
        w->memPoz->clear();
    } else {
        w->dteDatum->setText(Cell(0));
        w->rceCenaSD->SetValue(numberOfCell(Cell(3)));
        w->rceCenaBD->SetValue(numberOfCell(Cell(6)));
        w->cbxDPH->setText(money::RateText(numberOfCell(Cell(5))));
        w->memPoz->setPlainText(Cell(8));
    }
    w->edtCislo->setText(mode == u'E' ? Cell(2) : QString());
    if (isNew)
        w->edtCislo->setEnabled(true);
    w->cbxTypDokladu->setText(isNew ? QString() : Cell(1));
    w->cbxPartneri->setText(isNew ? QString() : Cell(4));
    w->cbxUcKod->setText(isNew ? QString() : Cell(14));
    w->edtGID->setText(mode == u'E' ? Cell(9) : QString());
    w->edtPARGID->setText(isNew ? QString() : Cell(11));
    w->edtTYPGID->setText(isNew ? QString() : Cell(10));
    w->edtUCKGID->setText(isNew ? QString() : Cell(13));
    w->edtUCTGID->setText(isNew ? QString() : Cell(15));
    w->chbDP->setChecked(isNew || Cell(12) == QStringLiteral("A"));
    w->edtFAKGID->clear();
    w->cbxFaktura->clear();
    if (!isNew) {
        // The invoice the document pays.
        SetQuerySQL(*Q_Pom, QStringLiteral("select mdf_fak_gid, fak_cis from m_dokfak inner join t_faktury on fak_gid = mdf_fak_gid "
                                           " where mdf_dok_gid = ")
                                + QString::number(keyOfCell(Cell(9))) + QStringLiteral(" and mdf_uni_gid = ")
                                + QString::number(CurrentUnitId));
        Q_Pom->Open();
        if (!Q_Pom->Eof()) {
            w->edtFAKGID->setText(Q_Pom->Fields(0).AsString());
            w->cbxFaktura->setText(Q_Pom->Fields(1).AsString());
        }
        Q_Pom->Close();
    }
}

void T_frmMain::OpenDocumentWindow(QChar mode)
{
    if (!_frmDoklad)
        return;
    const QString key = mode == u'E' ? Cell(9) : QString();
    FillDocumentWindow(mode);
    _frmDoklad->FillOnActivate = 1;
    kv::ShowModal(*_frmDoklad);
    const QDate date = _frmDoklad->dteDatum->Date();
    if (!LoadFromDB()) {
        showDataError();
        close();
        return;
    }
    if (mode == u'E')
        ReselectRow(9, key);
    else if (mode == u'N' && date.isValid() && date.year() > 1900)
        LastEntryDate = date;
    stgData->setFocus();
}

void T_frmMain::EditDocument()
{
    OpenDocumentWindow(u'E');
}

void T_frmMain::CopyDocument()
{
    OpenDocumentWindow(u'C');
}

void T_frmMain::NewDocument()
{
    OpenDocumentWindow(u'N');
}

void T_frmMain::DeleteDocument()
{
    if (kv::Confirm(T("Chcete vymazat řádek: ") + Cell(0) + QStringLiteral(": ") + Cell(1) + u' ' + Cell(3)) != kv::Button::Yes)
        return;
    // The document's payment links go with it (the database removes them).
    SetQuerySQL(*Q_Pom, QStringLiteral("delete from t_doklady where dok_gid = ") + QString::number(keyOfCell(Cell(9))));
    Q_Pom->ExecSQL();
    TR_Def->Commit();
    RemoveCurrentRow();
}

void T_frmMain::RemoveCurrentRow()
{
    const int row = stgData->Row();
    if (row < 0)
        return;
    std::vector<QStringList> rows;
    for (int r = 0; r < stgData->RowCount(); ++r)
        if (r != row)
            rows.push_back(stgData->RowTexts(r));
    ListRecordCount = std::max(0, ListRecordCount - 1);
    if (rows.empty())
        rows.push_back(QStringList());
    stgData->SetRows(std::move(rows));
    stgData->SetRow(std::min(row, stgData->RowCount() - 1));
}

// --- Invoices -------------------------------------------------------------------------------------------

bool T_frmMain::TakeEditLock(qint64 key)
{
    try {
        SetQuerySQL(*Q_Pom, QStringLiteral("insert into s_cache (cac_tab, cac_tgi) values ('t_faktury', ") + QString::number(key)
                                + u')');
        Q_Pom->ExecSQL();
        // Effective at once: another user sees the lock as soon as the window opens.
        TR_Def->CommitRetaining();
        return true;
    } catch (const db::DbError &e) {
        if (e.IsLockConflict() || e.IsUniqueViolation())
            return false;
        throw;
    }
}

void T_frmMain::FillInvoiceWindow(QChar mode)
{
    T_frmFaktura *w = _frmFaktura;
    const bool isNew = mode == u'N';
    w->setWindowTitle(isNew ? T("Nová faktura") : T("Faktura č.: ") + Cell(3));
    w->cbxTypDokladu->setText(isNew ? QString() : Cell(4));
    w->cbxPartneri->setText(isNew ? QString() : Cell(5));
    if (isNew) {
        w->dteVys->SetDate(NewRecordDate());
    } else {
        w->dteVys->setText(Cell(0));
        w->dteSpl->setText(Cell(1));
        w->dteZdp->setText(Cell(2));
    }
    w->edtCislo->setText(mode == u'E' ? Cell(3) : QString());
    if (isNew)
        w->edtCislo->setEnabled(true);
    w->edtGID->setText(isNew ? QString() : Cell(8));
    w->edtPARGID->setText(isNew ? QString() : Cell(14));
    w->edtTYPGID->setText(isNew ? QString() : Cell(15));
    w->edtUCTGID->setText(isNew ? QString() : Cell(9));
    w->cbxUcet->setText(isNew ? QString() : Cell(10));
    w->edtCisloUctu->setText(isNew ? QString() : Cell(11));
    w->edtBanka->setText(isNew ? QString() : Cell(12));
    w->edtKodBanky->setText(isNew ? QString() : Cell(13));
    w->lblSUM->setText(isNew ? QString() : Cell(6));
    w->lblCMP->setText(isNew ? QString() : Cell(7));
    w->lblDPH->setText(isNew ? QString() : Cell(16));
    w->edtMena->setText(isNew ? kv::formats().currencyText : Cell(17));
    w->memText->clear();
    if (isNew) {
        // The text invoice's rate and amounts of an earlier invoice do not carry over.
        w->edtDan->clear();
        w->edtCenaBD->clear();
        w->edtCenaDP->clear();
    }

    QLineEdit *fromInvoice[] = {w->edtDodani, w->cbxPlatba, w->cbxKS, w->edtIC, w->edtDIC, w->edtObec, w->edtUlice, w->edtPSC};
    QLineEdit *fromPartner[] = {w->edtEmail, w->edtTelefon, w->edtSidlo};
    for (QLineEdit *e : fromInvoice)
        e->clear();
    for (QLineEdit *e : fromPartner)
        e->clear();
    int page = LiveRulesFaktura().value_or(0);
    if (!isNew) {
        SetQuerySQL(*Q_Pom, QStringLiteral("select * from t_faktury where fak_gid = ") + QString::number(keyOfCell(Cell(8))));
        Q_Pom->Open();
        if (!Q_Pom->Eof()) {
            const char *const columns[] = {"fak_dod", "fak_uhr", "fak_ksy", "fak_ic", "fak_dic", "fak_obe", "fak_uli", "fak_psc"};
            for (int i = 0; i < 8; ++i)
                fromInvoice[i]->setText(Q_Pom->FieldByName(QString::fromLatin1(columns[i])).AsString());
            page = Q_Pom->FieldByName(QStringLiteral("fak_poz")).AsString().isEmpty() ? 0 : 1;
        }
        Q_Pom->Close();
        if (!Cell(14).trimmed().isEmpty()) {
            SetQuerySQL(*Q_Pom, QStringLiteral("select * from t_partneri where par_gid = ") + QString::number(keyOfCell(Cell(14))));
            Q_Pom->Open();
            if (!Q_Pom->Eof()) {
                const char *const columns[] = {"par_ema", "par_tel", "par_sid"};
                for (int i = 0; i < 3; ++i)
                    fromPartner[i]->setText(Q_Pom->FieldByName(QString::fromLatin1(columns[i])).AsString());
            }
            Q_Pom->Close();
        }
    }
    w->pgcFaktura->setCurrentIndex(page);

    // Issued invoices name the own account, delivery, payment method and constant symbol;
    // received ones take them from the supplier's paper.
    const bool issued = tbcDoklady->currentIndex() == 1;
    for (QLineEdit *e : {w->cbxUcet, w->edtDodani, w->cbxPlatba, w->cbxKS})
        e->setEnabled(issued);
    w->PlacePageControl(issued);
}

void T_frmMain::OpenInvoiceWindow(QChar mode)
{
    if (!_frmFaktura)
        return;
    const QString key = mode == u'N' ? QString() : Cell(8);
    QChar editMode = u'I';
    if (mode == u'E') {
        editMode = u'U';
        if (!TakeEditLock(keyOfCell(key))) {
            kv::ShowInformation(T("Tato faktura je právě editována. Můžete ji pouze prohlížet."));
            editMode = u'S';
        }
    }
    _frmFaktura->EditMode = editMode;
    _frmFaktura->SaveAsNew = mode == u'C';
    FillInvoiceWindow(mode);
    _frmFaktura->FillOnActivate = true;
    kv::ShowModal(*_frmFaktura);
    const QDate issued = _frmFaktura->dteVys->Date();
    if (!LoadInvoiceList()) {
        showDataError();
        close();
        return;
    }
    if (mode == u'E')
        ReselectRow(8, key);
    else if (mode == u'N')
        LastEntryDate = issued;
    stgData->setFocus();
}

void T_frmMain::EditInvoice()
{
    OpenInvoiceWindow(u'E');
}

void T_frmMain::CopyInvoice()
{
    OpenInvoiceWindow(u'C');
}

void T_frmMain::NewInvoice()
{
    OpenInvoiceWindow(u'N');
}

void T_frmMain::DeleteInvoice()
{
    if (kv::Confirm(T("Chcete vymazat fakturu: ") + Cell(3) + QStringLiteral(": ") + Cell(5) + u' ' + Cell(7)) != kv::Button::Yes)
        return;
    const qint64 key = keyOfCell(Cell(8));
    // An invoice another user has open is not deleted: its lock is taken first, and the
    // delete takes the lock, lines and payment links with it in one commit.
    if (!TakeEditLock(key)) {
        kv::ShowWarning(T("Fakturu nelze smazat, právě ji upravuje jiný uživatel."));
        return;
    }
    try {
        SetQuerySQL(*Q_Pom, QStringLiteral("delete from t_faktury where fak_gid = ") + QString::number(key));
        Q_Pom->ExecSQL();
        TR_Def->Commit();
    } catch (const db::DbError &) {
        // The lock taken above must not stay behind.
        TR_Def->Rollback();
        SetQuerySQL(*Q_Pom, QStringLiteral("delete from s_cache where cac_tab = 't_faktury' and cac_tgi = ") + QString::number(key));
        Q_Pom->ExecSQL();
        TR_Def->Commit();
        throw;
    }
    RemoveCurrentRow();
}

// --- Books and non-cash documents -----------------------------------------------------------------------

void T_frmMain::ShowInvoicePayments()
{
    ::ShowInvoicePayments({Cell(3), Cell(4), Cell(8)});
}

void T_frmMain::mnuSearchClick()
{
    const int tab = tbcDoklady->currentIndex();
    ShowSearch(tab, tbcDoklady->tabText(tab), CurrentUnitId);
}

void T_frmMain::OpenNonCashDocument()
{
    kv::ShowInformation(kNotYet);
}

void T_frmMain::NewNonCashDocument()
{
    kv::ShowInformation(kNotYet);
}
