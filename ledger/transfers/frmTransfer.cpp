/*
 * Drives the dialog that loads fuel receipts for a period from a logbook file in a chosen folder
 * and books them into the current unit. A folder must hold the logbook before Load is enabled, and
 * loading fills the grid and enables Transfer. The transfer turns each parsable grid row into a
 * receipt and looks up the unit's fuel series and its cash desk. It then asks what to do with
 * receipts already booked and books the chosen ones with a progress bar. A CommitRetaining follows
 * only when booking returns without throwing.
 */
#include "frmTransfer.h"
#include "ui_frmTransfer.h"

#include "uFuelImport.h"

#include "common/uGlot.h"
#include "common/uRoutines.h"
#include "ledger/core/uContext.h"
#include "ledger/core/uLiveSettings.h"
#include "ledger/documents/uLookupPanel.h"
#include "ledger/registers/frmTable.h"
#include "ledger/registers/uCodeList.h"
#include "platform/db/Database.h"
#include "platform/os/TerminationSignals.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"
#include "platform/ui/StringGrid.h"
#include "platform/ui/TColor.h"

#include <QCoreApplication>
#include <QDate>
#include <QKeyEvent>
#include <QShowEvent>

#include <algorithm>

// Used by ShowFuelImport; the destructor clears it when it points to this window.
T_frmTransfer *_frmTransfer = nullptr;

namespace {

QString T(const char *text)
{
    return Translate(QString::fromUtf8(text));
}

// Which of the receipts to book when some of them are booked already; nothing: none.
std::optional<std::vector<fuel::FuelReceipt>> receiptsToBook(const std::vector<fuel::FuelReceipt> &receipts,
                                                             const std::vector<bool> &booked)
{
    // booked holds one flag per receipt, in the same order. With none flagged, all receipts are
    // booked without asking. With all flagged, the user is asked Yes/No. With some flagged, Yes
    // books only the fresh ones, No books all and Cancel books none. Example: 5 receipts, 2
    // flagged, Yes: the 3 unflagged ones are booked, in their order.
    const qsizetype already = std::count(booked.begin(), booked.end(), true);
    if (already == 0)
        return receipts;
    if (already == qsizetype(receipts.size())) {
        if (kv::Confirm(T("Všechny vybrané doklady Tankování (%1) už jsou v Kvoraf zaúčtovány (stejné datum, text a částka). "
                          "Zaúčtovat je znovu?")
                            .arg(already))
            != kv::Button::Yes)
            return std::nullopt;
        return receipts;
    }
    const kv::Button answer =
        kv::Confirm(T("%1 z %2 vybraných dokladů Tankování už je v Kvoraf zaúčtováno (stejné datum, text a částka).\n\n"
                      "Ano – přenést jen doklady, které ještě zaúčtovány nejsou\n"
                      "Ne – přenést znovu všechny vybrané doklady\n"
                      "Storno – nepřenášet nic")
                        .arg(already)
                        .arg(receipts.size()),
                    kv::Buttons::YesNoCancel);
    if (answer == kv::Button::Cancel)
        return std::nullopt;
    if (answer == kv::Button::No)
        return receipts;
    std::vector<fuel::FuelReceipt> fresh;
    for (size_t i = 0; i < receipts.size(); ++i)
        if (!booked[i])
            fresh.push_back(receipts[i]);
    return fresh;
}

QString noLogbookText()
{
    return T("Zvolený adresář neobsahuje soubor %1 s doklady Tankování.").arg(fuel::LogbookFileName);
}

} // namespace

void ShowFuelImport()
{
    // Does nothing until the window exists; each showing resets the period to the whole current
    // month, with CurrentYear converted from text.
    if (!_frmTransfer)
        return;
    _frmTransfer->SetPeriod(FirstDayOfMonth(CurrentMonth, CurrentYear.toInt()), LastDayOfMonth(CurrentMonth, CurrentYear.toInt()));
    kv::ShowModal(*_frmTransfer);
}

T_frmTransfer::T_frmTransfer(db::Database *IBDB, db::Transaction *TR_Def, QWidget *parent)
    : QDialog(parent), ui(new Ui::T_frmTransfer)
{
    ui->setupUi(this);
    // The group id sits in a hidden field that btnTransferClick reads through KeyOf.
    ui->edtUCKGID->hide();
    // Load waits for a folder that holds the logbook, and Transfer waits for loaded receipts.
    ui->btnLoad->setEnabled(false);
    ui->btnTransfer->setEnabled(false);
    ui->sogBills->SetColors(kv::fromTColor(8454143), kv::fromTColor(33023));
    ui->sogBills->CellAlignment = [](int col, int, const QString &) {
        return col == fuel::ColAmount ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter;
    };
    pnlCombo = new lookup::LookupPanel(this, lookup::LookupStyle::Document());

    Q_pom = new db::Query(IBDB, TR_Def, this);
    Q_pom->setObjectName(QStringLiteral("Q_pom"));
    SP = new db::StoredProc(IBDB, TR_Def, this);
    SP->setObjectName(QStringLiteral("SP"));

    // A direct connection runs the slot inside the emit, so its reference parameters refer to the
    // emitter's own variables.
    connect(ui->DirectoryEdit1, &kv::DirectoryEdit::AfterDialog, this, &T_frmTransfer::DirectoryEdit1AfterDialog,
            Qt::DirectConnection);
    connect(ui->btnLoad, &QPushButton::clicked, this, &T_frmTransfer::btnLoadClick);
    connect(ui->btnTransfer, &QPushButton::clicked, this, &T_frmTransfer::btnTransferClick);
    connect(ui->btnUcKod, &QToolButton::clicked, this, &T_frmTransfer::btnUcKodClick);
    connect(ui->btnZaucF1, &QToolButton::clicked, this, &T_frmTransfer::btnZaucF1Click);
    ui->DirectoryEdit1->LineEdit()->installEventFilter(this);
    ui->cbxUcKod->installEventFilter(this);
}

T_frmTransfer::~T_frmTransfer()
{
    if (_frmTransfer == this)
        _frmTransfer = nullptr;
    delete ui;
}

void T_frmTransfer::SetPeriod(const QDate &from, const QDate &to)
{
    ui->dteOd->SetDate(from);
    ui->dteDo->SetDate(to);
}

void T_frmTransfer::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only a show made by the program runs FormActivate; a spontaneous show from the window
    // system, such as restoring after minimizing, keeps the chosen code and group.
    if (!event->spontaneous())
        FormActivate();
}

void T_frmTransfer::FormActivate()
{
    setWindowTitle(T("Přenos dokladů Tankování do Velmarok"));
    ui->Label1->setText(T("Cesta ke Velmarok:"));
    ui->Label2->setText(T("Období pro přenesení dokladů:"));
    ui->Label3->setText(T("až"));
    ui->Label4->setText(T("včetně."));
    ui->Label5->setText(T("Zařadit do Kvoraf jako typ dokladu:"));
    ui->btnLoad->setText(T("Stáhnout doklady"));
    ui->btnTransfer->setText(T("Spustit přenos dokladů Tankování z Velmarok .........."));
    ui->edtUCKGID->clear();
    // Each showing clears the group choice, so a booking never uses a code picked during an
    // earlier showing.
    ui->cbxUcKod->clear();
}

bool T_frmTransfer::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Down in the folder edit opens the folder dialog, and Enter and F1 in the code box open
        // the lookup and the code list; each of these keys is consumed.
        if (watched == ui->DirectoryEdit1->LineEdit() && key == Qt::Key_Down) {
            ui->DirectoryEdit1->Browse();
            return true;
        }
        if (watched == ui->cbxUcKod && kv::IsEnterKey(key)) {
            btnUcKodClick();
            return true;
        }
        if (watched == ui->cbxUcKod && key == Qt::Key_F1) {
            btnZaucF1Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void T_frmTransfer::DirectoryEdit1AfterDialog(QString &name, bool &)
{
    // An empty path means the folder holds no logbook. Transfer is disabled in either case,
    // because the grid may still show receipts from another folder.
    const bool found = !fuel::LogbookFilePath(name).isEmpty();
    ui->btnLoad->setEnabled(found);
    ui->btnTransfer->setEnabled(false);
    if (!found)
        kv::ShowInformation(noLogbookText());
}

void T_frmTransfer::btnLoadClick()
{
    // The folder is checked again here, since its edit can be changed by typing after the dialog.
    const QString path = fuel::LogbookFilePath(ui->DirectoryEdit1->Text());
    if (path.isEmpty()) {
        ui->btnLoad->setEnabled(false);
        ui->btnTransfer->setEnabled(false);
        kv::ShowInformation(noLogbookText());
        return;
    }
    const QDate from = ui->dteOd->Date(), to = ui->dteDo->Date();
    if (!from.isValid() || !to.isValid()) {
        kv::ShowInformation(T("Zadejte platné období (den.měsíc.rok)."));
        return;
    }
    fuel::LogbookRows file;
    try {
        file = fuel::LoadLogbookFile(path, from, to);
    } catch (const InOutError &e) {
        ui->btnTransfer->setEnabled(false);
        kv::ShowError(e.Message());
        return;
    }
    kv::StringGrid *grid = ui->sogBills;
    // The column count follows the file's titles; the first four columns get fixed widths and any
    // further ones get 100.
    grid->SetColCount(int(file.titles.size()));
    const int widths[] = {95, 369, 105, 366};
    for (int c = 0; c < grid->ColCount(); ++c) {
        grid->SetHeader(c, file.titles[c]);
        grid->SetColWidth(c, c < 4 ? widths[c] : 100);
    }
    const bool any = !file.rows.empty();
    // Without a receipt the grid keeps one empty row under its titles.
    if (!any)
        file.rows.push_back(QStringList());
    grid->SetRows(std::move(file.rows));
    grid->SetRow(0);
    // Transfer is enabled only for real receipts, not for the empty placeholder row.
    ui->btnTransfer->setEnabled(any);
    // Unreadable lines are reported after the grid is filled, so the readable receipts can still
    // be transferred.
    if (file.unreadable > 0)
        kv::ShowWarning(T("Některé řádky souboru %1 nelze přečíst (chybné datum nebo částka), nebyly načteny: %2.")
                            .arg(fuel::LogbookFileName)
                            .arg(file.unreadable));
}

void T_frmTransfer::btnTransferClick()
{
    std::vector<fuel::FuelReceipt> receipts;
    for (int row = 0; row < ui->sogBills->RowCount(); ++row)
        if (const std::optional<fuel::FuelReceipt> r = fuel::ReceiptOfRow(ui->sogBills->RowTexts(row)))
            receipts.push_back(*r);
    // The minimum of 1 keeps an empty run from showing Qt's busy indicator, which appears when the
    // range is 0..0.
    ui->pgbBills->setRange(0, std::max<int>(1, int(receipts.size())));
    ui->pgbBills->setValue(0);
    if (receipts.empty())
        return;

    fuel::FuelSeries series;
    std::optional<std::vector<fuel::FuelReceipt>> chosen;
    try {
        OpenBound(*Q_pom, fuel::FuelSeriesSelect(CurrentUnitId));
        const bool found = !Q_pom->Eof();
        if (found) {
            // Field 0 is the series id and field 1 its cash desk, which may be null.
            series.seriesId = Q_pom->Fields(0).AsInteger();
            if (!Q_pom->Fields(1).IsNull())
                series.cashDeskId = Q_pom->Fields(1).AsInteger();
        }
        // The query is closed before any message so that AlreadyBooked can reuse it.
        Q_pom->Close();
        if (!found) {
            kv::ShowInformation(T("Tato ÚJ nemá přiřazen doklad Tankování."));
            return;
        }
        if (!series.cashDeskId) {
            kv::ShowInformation(T("Tento typ dokladu nemá přiřazenu pokladnu."));
            return;
        }
        chosen = receiptsToBook(receipts, fuel::AlreadyBooked(*Q_pom, receipts, series, CurrentUnitId));
    } catch (const db::DbError &e) {
        Q_pom->Close();
        kv::ShowError(e.Message());
        return;
    }
    if (!chosen || chosen->empty())
        return;

    fuel::BookingSettings settings;
    settings.unitId = CurrentUnitId;
    // Only the value 1 counts as a VAT payer; any other value books as a non-payer.
    settings.vatPayer = UnitIsVatPayer == 1;
    settings.rate = LiveVatRate(2);
    // A group is set only when the hidden field holds a key; otherwise the settings keep their
    // default.
    if (const std::optional<qint64> group = KeyOf(ui->edtUCKGID->text()))
        settings.groupId = *group;
    // The bar now counts only the receipts chosen, advanced by the callback one receipt at a time.
    ui->pgbBills->setRange(0, int(chosen->size()));
    const QString failed = T("Přenos nebyl proveden, žádný doklad nebyl zaúčtován.");
    // How the run ended: booked, stopped by a signal, or refused with a message.
    enum class Outcome { Booked, Stopped, Refused } outcome = Outcome::Booked;
    QString refused;
    // A refusal by the import is shown as a warning and a database error as an error, both under
    // the same heading.
    kv::MsgKind refusedKind = kv::MsgKind::Error;
    {
        // A program told to end meanwhile waits until the import has stopped and been taken
        // back; the message that follows is no work of its own.
        const kv::LongWork longWork;
        try {
            fuel::BookReceipts(*Q_pom, *SP, series, *chosen, settings, [this](int done) {
                ui->pgbBills->setValue(done);
                // User input is excluded so the dialog's buttons cannot be pressed during booking,
                // while repaints and other events still run.
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            });
            // Reached only when BookReceipts returned without throwing; a stop or a refusal never
            // gets here.
            Q_pom->TransactionObj()->CommitRetaining();
        } catch (const kv::WorkStopped &) {
            outcome = Outcome::Stopped;
        } catch (const fuel::ImportRefused &e) {
            outcome = Outcome::Refused;
            refused = e.Message();
            refusedKind = kv::MsgKind::Warning;
        } catch (const db::DbError &e) {
            // Only a database error closes the query here.
            Q_pom->Close();
            outcome = Outcome::Refused;
            refused = e.Message();
        }
    }
    if (outcome != Outcome::Booked)
        ui->pgbBills->setValue(0);
    // A stop shows no message and leaves the bar at 0.
    if (outcome == Outcome::Stopped)
        return;
    if (outcome == Outcome::Refused) {
        kv::MessageDlg(failed + u'\n' + refused, refusedKind, kv::Buttons::Ok);
        return;
    }
    kv::ShowInformation(T("Přenos úspěšně proveden."));
}

void T_frmTransfer::btnUcKodClick()
{
    pnlCombo->ShowLookupGrid(*Q_pom, fuel::ExpenseGroupsLookupSql(),
                             QStringLiteral("cbxUcKod;-edtUCKGID;cbxUcKod;chbDP=A;"), QString(), 1, 220, 100);
}

void T_frmTransfer::btnZaucF1Click()
{
    ShowCodeList(DocumentGroupsCodeList(), CurrentUnitId);
}
