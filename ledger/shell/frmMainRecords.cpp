// The records of the main window's list: what Enter, Insert, Delete and the four buttons do on
// each module tab, what the openers put into the document and invoice windows, the invoice edit
// lock, and the deletes.
#include "frmMain.h"
#include "ui_frmMain.h"
#include "uLists.h"

#include "ledger/core/uGlobal.h"
#include "ledger/core/uLiveSettings.h"

#include "common/uGlot.h"
#include "common/uIBConsts.h"
#include "common/uRoutines.h"
#include "ledger/core/uNotAvailable.h"
#include "ledger/documents/frmDoklad.h"
#include "ledger/documents/frmFaktura.h"
#include "ledger/documents/frmNepPV.h"
#include "ledger/documents/frmOpenNepPV.h"
#include "ledger/documents/frmSearch.h"
#include "ledger/documents/frmUziteDok.h"
#include "ledger/documents/uDocument.h"
#include "ledger/documents/uInvoice.h"
#include "ledger/widgets/uRecordEdits.h"
#include "platform/os/Formats.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"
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

// The key of a list cell; a ConvertError when the cell holds no whole number, so nothing is
// ever built from anything else.
QString keyOfCell(const QString &cell)
{
    return KeyToSQL(cell);
}

} // namespace

// Reads column col of the grid's current row, so every handler below works on the row the user has
// selected.
QString T_frmMain::Cell(int col) const
{
    return ui->stgData->Cell(col, ui->stgData->Row());
}

QStringList T_frmMain::CurrentRowCells() const
{
    // A negative current row gives an empty list, so the row parsers get no cells instead of
    // reading row -1.
    return ui->stgData->Row() < 0 ? QStringList() : ui->stgData->RowTexts(ui->stgData->Row());
}

// A linear search that returns the first row whose key column equals key, or -1. An empty key
// never matches, so the empty placeholder row of an empty list is never found.
int T_frmMain::rowOfKey(int keyColumn, const QString &key) const
{
    if (key.isEmpty())
        return -1;
    for (int r = 0; r < ui->stgData->RowCount(); ++r)
        if (ui->stgData->Cell(keyColumn, r) == key)
            return r;
    return -1;
}

// After a reload, the selection goes back to the record with this key. When that record is no
// longer listed, the selection stays wherever the reload left it.
void T_frmMain::ReselectRow(int keyColumn, const QString &key)
{
    const int r = rowOfKey(keyColumn, key);
    if (r >= 0)
        ui->stgData->SetRow(r);
}

// The grid's key presses pass through eventFilter, so Enter, Insert and Delete reach the same
// handlers as the Edit, New and Delete buttons.
void T_frmMain::WireRecordActions()
{
    ui->stgData->installEventFilter(this);
    connect(ui->btnNew, &QPushButton::clicked, this, &T_frmMain::btnNewClick);
    connect(ui->btnEdit, &QPushButton::clicked, this, &T_frmMain::btnEditClick);
    connect(ui->btnCopy, &QPushButton::clicked, this, &T_frmMain::btnCopyClick);
    connect(ui->btnDel, &QPushButton::clicked, this, &T_frmMain::btnDelClick);
}

bool T_frmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->stgData && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Only plain or keypad-marked keys are handled, so that numpad Enter also works, while
        // Shift, Ctrl or Alt combinations go on to the grid unchanged.
        if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
            if (kv::IsEnterKey(key)) {
                btnEditClick();
                // Returning true consumes the key, so the grid does not also act on it.
                return true;
            }
            switch (key->key()) {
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
    // With no records, the current row holds no key, so there is nothing to edit. Tab 0 is
    // documents, tabs 1 and 2 are invoices, tabs 3 and 4 are payments, and tab 5 is non-cash
    // documents. Any other index does nothing.
    if (ListRecordCount <= 0)
        return;
    switch (ui->tbcDoklady->currentIndex()) {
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
    // Unlike edit, copy and delete, a new record needs no selected row, so the record count is not
    // checked. Tabs 3 and 4 have no new record.
    switch (ui->tbcDoklady->currentIndex()) {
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
    // Only documents and invoices can be deleted; the other tabs ignore Delete.
    if (ListRecordCount <= 0)
        return;
    switch (ui->tbcDoklady->currentIndex()) {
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
    switch (ui->tbcDoklady->currentIndex()) {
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

void T_frmMain::OpenDocumentWindow(QChar mode)
{
    if (!_frmDoklad)
        return;
    // The row is taken from the grid before the modal window opens, because LoadFromDB afterwards
    // replaces the grid's contents.
    const DocumentListRow row = DocumentListRowFrom(CurrentRowCells());
    // 'E' opens for edit and 'C' for copy. Any other character, including 'N', opens a new
    // document.
    _frmDoklad->Open(mode == u'E' ? OpenMode::Edit : mode == u'C' ? OpenMode::Copy : OpenMode::New, row);
    kv::ShowModal(*_frmDoklad);
    // The date is read as the window left it, before the reload. Only a new document with a valid
    // date after year 1900 becomes LastEntryDate. A copy never changes it.
    const QDate date = _frmDoklad->DocumentDate();
    if (!LoadFromDB()) {
        closeOnDataError();
        return;
    }
    if (mode == u'E')
        ReselectRow(int(DocumentColumn::Gid), row.gid);
    else if (mode == u'N' && date.isValid() && date.year() > 1900)
        LastEntryDate = date;
    // Focus goes back to the grid so the keys work again at once.
    ui->stgData->setFocus();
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
    const DocumentListRow row = DocumentListRowFrom(CurrentRowCells());
    // Nothing is deleted unless the user answers Yes to a question naming the row's date, type and
    // total.
    if (kv::Confirm(T("Chcete vymazat řádek: ") + row.date + QStringLiteral(": ") + row.typeName + u' ' + row.total) != kv::Button::Yes)
        return;
    // The document's payment links go with it (the database removes them).
    ExecQuerySQL(*Q_Pom, DocumentDeleteSql(row.gid));
    // The delete is committed at once, and the row is then removed locally instead of reloading
    // the whole list.
    TR_Def->Commit();
    RemoveCurrentRow();
}

void T_frmMain::RemoveCurrentRow()
{
    const int row = ui->stgData->Row();
    // With no current row, nothing is removed.
    if (row < 0)
        return;
    ui->stgData->RemoveRow(row);
    // The count never drops below zero. When it reaches zero, the Edit, Copy and Delete handlers
    // stop at their count check.
    ListRecordCount = std::max(0, ListRecordCount - 1);
    if (ui->stgData->RowCount() == 0)
        ui->stgData->SetRowCount(1); // an empty list keeps one empty row
    // The selection keeps its index, or moves to the new last row. For example, deleting index 4
    // of 5 rows leaves 4 rows, and min(4, 3) selects index 3.
    ui->stgData->SetRow(std::min(row, ui->stgData->RowCount() - 1));
}

// --- Invoices -------------------------------------------------------------------------------------------

bool T_frmMain::TakeEditLock(const QString &invoiceKey)
{
    return invoice::TakeEditLock(*Q_Pom, *TR_Def, invoiceKey);
}

void T_frmMain::OpenInvoiceWindow(QChar mode)
{
    if (!_frmFaktura)
        return;
    const invoice::InvoiceListRow row = invoice::InvoiceListRowFrom(CurrentRowCells());
    bool viewOnly = false;
    // Only an edit takes the lock. When the lock cannot be taken, the invoice still opens, but as
    // view-only.
    if (mode == u'E' && !TakeEditLock(keyOfCell(row.gid))) {
        kv::ShowInformation(T("Tato faktura je právě editována. Můžete ji pouze prohlížet."));
        viewOnly = true;
    }
    _frmFaktura->Open(mode == u'E' ? OpenMode::Edit : mode == u'C' ? OpenMode::Copy : OpenMode::New, row, viewOnly);
    // The period shown while the window was open; its save moves the current period to the invoice's.
    const int year = CurrentYear.toInt(), month = CurrentMonth;
    kv::ShowModal(*_frmFaktura);
    const QDate issued = _frmFaktura->IssueDate();
    // An edited invoice: its row alone is read again when it stays in the month shown.
    const bool loaded = mode == u'E' ? ShowInvoiceAgain(row, year, month) : LoadInvoiceList();
    if (!loaded) {
        closeOnDataError();
        return;
    }
    // After a new invoice, its issue date is remembered as LastEntryDate, read before the reload.
    if (mode == u'N')
        LastEntryDate = issued;
    ui->stgData->setFocus();
}

bool T_frmMain::ShowInvoiceAgain(const invoice::InvoiceListRow &before, int year, int month)
{
    using C = invoice::InvoiceColumn;
    // Tab 2 stays tab 2, and every other tab is treated as tab 1. The re-read uses that tab's list
    // description, with only its SQL replaced.
    const int tab = ui->tbcDoklady->currentIndex() == 2 ? 2 : 1;
    // The single row is re-read only while the period is still the one captured before the window
    // opened. For example, if a save moved the period from month 3 to month 4, the whole list is
    // reloaded.
    if (CurrentYear.toInt() == year && CurrentMonth == month) {
        const std::optional<qint64> key = KeyOf(before.gid);
        if (key) {
            ListDescription list = ListOfModuleTab(tab);
            list.sql = invoice::InvoiceListRowSql(CurrentUnitId, month, year, tab, *key);
            // When there is no whole-number key, or the row cannot be re-read, control falls
            // through to a full reload followed by reselecting the invoice by its key.
            if (RereadListRow(list, int(C::Gid), before.gid, int(C::Issued)))
                return true;
        }
    }
    if (!LoadInvoiceList())
        return false;
    ReselectRow(int(C::Gid), before.gid);
    return true;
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
    const invoice::InvoiceListRow row = invoice::InvoiceListRowFrom(CurrentRowCells());
    // Nothing happens unless the user answers Yes to a question naming the invoice number, partner
    // and amount with VAT.
    if (kv::Confirm(T("Chcete vymazat fakturu: ") + row.number + QStringLiteral(": ") + row.partner + u' ' + row.withVat)
        != kv::Button::Yes)
        return;
    const QString key = keyOfCell(row.gid);
    // An invoice another user has open is not deleted: its lock is taken first, and the
    // delete takes the lock, lines and payment links with it in one commit.
    if (!TakeEditLock(key)) {
        kv::ShowWarning(T("Fakturu nelze smazat, právě ji upravuje jiný uživatel."));
        return;
    }
    try {
        // The lock row goes with the invoice, in the same commit.
        invoice::ReleaseEditLock(*Q_Pom, key);
        ExecQuerySQL(*Q_Pom, invoice::InvoiceDeleteSql(key));
        TR_Def->Commit();
    } catch (const db::DbError &) {
        // The lock taken above must not stay behind.
        TR_Def->Rollback();
        // The rollback drops the release and the delete. The lock row is then removed by a
        // statement of its own with its own commit, and the database error is rethrown.
        ExecQuerySQL(*Q_Pom, invoice::LockReleaseSql(key));
        TR_Def->Commit();
        throw;
    }
    // The row leaves the grid only after the delete has been committed.
    RemoveCurrentRow();
}

// --- Books and non-cash documents -----------------------------------------------------------------------

void T_frmMain::ShowInvoicePayments()
{
    using C = invoice::BooksColumn;
    ::ShowInvoicePayments({Cell(int(C::Number)), Cell(int(C::Partner)), Cell(int(C::Gid))});
}

void T_frmMain::mnuSearchClick()
{
    const int tab = ui->tbcDoklady->currentIndex();
    // The search gets the tab's index, the tab's caption and the current unit.
    ShowSearch(tab, ui->tbcDoklady->tabText(tab), CurrentUnitId);
}

void T_frmMain::OpenNonCashDocument()
{
    using C = NonCashColumn;
    // The key cell is checked by keyOfCell before it becomes a number, followed by the note,
    // partner, date and description cells of the same row.
    OpenStoredAgreement({keyOfCell(Cell(int(C::Gid))).toLongLong(), Cell(int(C::Note)), Cell(int(C::Partner)),
                         Cell(int(C::Date)), Cell(int(C::Description))});
}

void T_frmMain::NewNonCashDocument()
{
    // A dialog that returns false leaves the list as it is. Otherwise the non-cash list is
    // reloaded, and a failed reload closes the window.
    if (!NewNonCashDocumentDialog())
        return;
    if (!LoadNonCashList()) {
        closeOnDataError();
        return;
    }
    ui->stgData->setFocus();
}
