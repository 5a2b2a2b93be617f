/*
 * Runs the offset window. On each show requested by the program, FormActivate rolls back any
 * earlier draft, reads the unit's open invoices into the source grid and lists the targets of the
 * first row. Choosing a grid row goes through stgDataSelectCell to FillOffsetTargets, which finds
 * the row's invoice by its hidden key and reads that firm's targets into the check list. Each
 * check books an entry and a link at once on the window's TR_Draft transaction and updates
 * OffsetTotal; unchecking, choosing a new source, a failed booking or closing rolls the whole
 * transaction back. btnOKClick adds the source entry and the agreement inside a savepoint and
 * commits. m_filling keeps the handlers quiet while the code itself changes the grid or the
 * checks.
 */
#include "frmNepPV.h"
#include "ui_frmNepPV.h"

#include "frmSelNepPV.h"

#include "common/uGlot.h"
#include "common/uIBConsts.h"
#include "ledger/core/uContext.h"
#include "ledger/core/uLedgerIni.h"
#include "ledger/core/uNotAvailable.h"
#include "ledger/core/uSavepoint.h"
#include "platform/db/Database.h"
#include "platform/os/Formats.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "platform/ui/TColor.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QShowEvent>
#include <QTextOption>

// The shared instance the opener shows. The destructor clears it when this instance goes, so the
// opener finds null rather than a dangling pointer.
T_frmNepPV *_frmNepPV = nullptr;

namespace {

// Passes the UTF-8 literal through Translate. FormActivate also relies on it to compare the window
// title with the text SetOffsetKind set.
QString T(const char *text)
{
    return Translate(QString::fromUtf8(text));
}

// Columns of the source list; the last two carry the row's keys and are never shown.
enum SourceColumn { ColFirm = 0, ColNumber, ColIssued, ColPaid, ColInvoiceId, ColPartnerId, SourceColumns };
// Zero width keeps the key text in the grid, where FillOffsetTargets and the sort handler read it
// back, while the columns take no space.
const int SourceWidths[SourceColumns] = {214, 96, 96, 96, 0, 0};
// Captions exist only for the four visible columns. FillOffsetSources sets them after SetRows,
// index for index from ColFirm to ColPaid.
const char *const SourceCaptions[4] = {"Firma:", "Faktura:", "Vydána:", "Uhrazeno:"};

// The savepoint that btnOKClick wraps its three statements in.
const QString SavepointName = QStringLiteral("KV_ZAPOCET");

// The colour of the two list titles.
constexpr int TitleColour = 33023;

// Copies the label's palette and replaces only the Window role, so its text colours stay as they
// were.
void colourTitle(QLabel *label)
{
    QPalette p = label->palette();
    p.setColor(QPalette::Window, kv::fromTColor(TitleColour));
    label->setPalette(p);
}

} // namespace

T_frmNepPV::T_frmNepPV(db::Database *IBDB, QWidget *parent) : QDialog(parent), ui(new Ui::T_frmNepPV)
{
    ui->setupUi(this);
    setWindowState(Qt::WindowMaximized);
    colourTitle(ui->lblSrc);
    colourTitle(ui->lblDest);
    // edtPozn stays hidden but still holds data: FillOffsetTargets puts the source invoice number
    // in it, and both the stored agreement row and the print read it back.
    ui->edtPozn->hide();

    // The agreement is centred, as it is printed.
    QTextOption centred = ui->memSmlouva->document()->defaultTextOption();
    centred.setAlignment(Qt::AlignHCenter);
    ui->memSmlouva->document()->setDefaultTextOption(centred);

    // The grid gets all six columns up front; the two trailing ones hold the invoice and partner
    // ids as text.
    kv::StringGrid *grid = ui->stgData;
    grid->SetColCount(SourceColumns);
    for (int c = 0; c < SourceColumns; ++c)
        grid->SetColWidth(c, SourceWidths[c]);

    // Without a database these objects stay null. The methods that use them test for null first,
    // and newEntryId relies on its callers having done so.
    if (IBDB) {
        // All four statement objects run on TR_Draft, so one Rollback or Commit covers every
        // statement of the draft, reads included.
        TR_Draft = new db::Transaction(IBDB, this);
        TR_Draft->setObjectName(QStringLiteral("TR_Draft"));
        Q_Src = new db::Query(IBDB, TR_Draft, this);
        Q_Src->setObjectName(QStringLiteral("Q_Src"));
        Q_Det = new db::Query(IBDB, TR_Draft, this);
        Q_Det->setObjectName(QStringLiteral("Q_Det"));
        Q_Pom = new db::Query(IBDB, TR_Draft, this);
        Q_Pom->setObjectName(QStringLiteral("Q_Pom"));
        SP = new db::StoredProc(IBDB, TR_Draft, this);
        SP->setObjectName(QStringLiteral("SP"));
    }

    // Preview is only the starting state; FormActivate may replace it with the state derived from
    // the print mode in the ledger ini.
    ui->btnPrint->SetState(formprint::PrintState::Preview);
    ui->btnPrint->SetEditEnabled(true);

    // Moving the grid's current row is what chooses a new source. stgDataSelectCell ignores the
    // moves made while m_filling is set.
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { stgDataSelectCell(current.row()); });
    // A sorted list stands on the source of the draft again (sorting itself changes nothing).
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this] {
        // Setting m_filling keeps SetRow from reaching stgDataSelectCell, so selecting the source
        // row again does not roll the draft back.
        const bool filling = m_filling;
        m_filling = true;
        // Looks for the draft source's invoice key in every row. With no source the loop does not
        // run, and the selection stays wherever sorting left it.
        for (int r = 0; m_source && r < ui->stgData->RowCount(); ++r)
            if (ui->stgData->Cell(ColInvoiceId, r) == QString::number(m_source->invoiceId))
                ui->stgData->SetRow(r);
        m_filling = filling;
    });
    // itemChanged also fires for the code's own setCheckState calls, which is why
    // clbDestClickCheck checks m_filling first.
    connect(ui->clbDest, &QListWidget::itemChanged, this, &T_frmNepPV::clbDestClickCheck);
    connect(ui->btnSest, &QPushButton::clicked, this, &T_frmNepPV::btnSestClick);
    connect(ui->btnOK, &QPushButton::clicked, this, &T_frmNepPV::btnOKClick);
    connect(ui->btnPrint, &QToolButton::clicked, this, &T_frmNepPV::btnPrintClick);
}

T_frmNepPV::~T_frmNepPV()
{
    if (_frmNepPV == this)
        _frmNepPV = nullptr;
    delete ui;
}

void T_frmNepPV::SetOffsetKind(bool issued)
{
    // The title is the only place the kind is kept. FormActivate compares it with the same
    // translated text to set IssuedOffset, so both must use identical source strings.
    setWindowTitle(issued ? T("Vydaný zápočet") : T("Přijatý zápočet"));
}

QString T_frmNepPV::currency() const
{
    // Falls back to the default currency text while RowCurrency is empty, for example before
    // FillOffsetSources has run.
    return RowCurrency.isEmpty() ? kv::formats().currencyText : RowCurrency;
}

void T_frmNepPV::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Only a show the program requested restarts the draft, so restoring the window
    // keeps the user's checks.
    if (!event->spontaneous())
        FormActivate();
}

void T_frmNepPV::FormActivate()
{
    // Re-arms done(), so that closing this showing runs FormClose once more.
    m_closing = false;
    ui->lblSum->setText(T("Cílová částka: "));
    ui->lblZap->setText(T("Započteno: "));
    ui->btnSest->setText(T("Sestavit smlouvu o zápočtu"));
    ui->btnOK->setText(T("Potvrdit"));
    ui->memSmlouva->setEnabled(true);
    ui->clbDest->setEnabled(true);
    ui->memSmlouva->clear();
    ui->edtPozn->clear();

    // Derives the kind from the caption SetOffsetKind set. A title that matches neither text
    // counts as a received offset.
    IssuedOffset = windowTitle() == T("Vydaný zápočet");
    // The two list captions swap with the kind: the source side of one kind is the target side of
    // the other.
    ui->lblSrc->setText(IssuedOffset ? T("Pohledávky") : T("Závazky"));
    ui->lblDest->setText(IssuedOffset ? T("Závazky") : T("Pohledávky"));

    // When effect.state is empty, the button keeps the state it already has.
    const formprint::PrintModeEffect effect = formprint::FormPrintModeEffect(ReadPrintMode(LedgerIni()));
    if (effect.state)
        ui->btnPrint->SetState(*effect.state);

    // A new showing starts a new draft.
    rollbackDraft();
    FillOffsetSources();
    // Row 0 is the row FillOffsetSources just selected. On an empty list, -1 leaves no source and
    // an empty target list.
    FillOffsetTargets(ui->stgData->RowCount() > 0 ? 0 : -1);
    ui->stgData->setFocus();
}

void T_frmNepPV::FillOffsetSources()
{
    m_sources.clear();
    RowCurrency = kv::formats().currencyText;
    if (Q_Src) {
        // A failed read shows the error and leaves the grid empty rather than half filled.
        try {
            m_sources = offset::ReadOpenInvoices(*Q_Src, offset::SourceInvoicesSql(IssuedOffset, CurrentUnitId));
        } catch (const db::DbError &e) {
            m_sources.clear();
            kv::ShowError(T("Otevřené faktury se nepodařilo načíst.") + u'\n' + e.Message());
        }
    }
    std::vector<QStringList> rows;
    // Each row holds the firm, the number, the issue date in short format, the paid amount (blank
    // when paid is unset), then the invoice and partner ids as text for the hidden columns.
    for (const offset::OpenInvoice &i : m_sources)
        rows.push_back({i.firm, i.number, i.issued.toString(kv::formats().shortDateFormat),
                        i.paid ? offset::Money(*i.paid, currency()) : QString(), QString::number(i.invoiceId),
                        QString::number(i.partnerId)});
    kv::StringGrid *grid = ui->stgData;
    // m_filling keeps the row changes made by SetRows and SetRow(0) from reaching
    // stgDataSelectCell; FormActivate calls FillOffsetTargets itself afterwards.
    m_filling = true;
    grid->SetRows(std::move(rows));
    // Headers are set after SetRows, index for index with SourceCaptions.
    for (int c = 0; c < 4; ++c)
        grid->SetHeader(c, T(SourceCaptions[c]));
    if (grid->RowCount() > 0)
        grid->SetRow(0);
    m_filling = false;
}

void T_frmNepPV::FillOffsetTargets(int row)
{
    // Everything tied to the previous source is cleared first. A row that resolves to no invoice
    // therefore leaves an empty draft rather than the old source's targets.
    m_filling = true;
    ui->clbDest->clear();
    m_targets.clear();
    m_booked.clear();
    m_source.reset();

    // The source is the grid row's own invoice, found by the key the row carries: the list may be
    // sorted, and another user's new invoice never moves the draft onto a different one.
    if (row >= 0 && row < ui->stgData->RowCount()) {
        bool ok = false;
        // If the key cell does not parse, ok stays false and no invoice matches, so m_source stays
        // empty.
        const qint64 key = ui->stgData->Cell(ColInvoiceId, row).toLongLong(&ok);
        // Walks all sources; if keys repeat, the last match wins.
        for (const offset::OpenInvoice &i : m_sources)
            if (ok && i.invoiceId == key)
                m_source = i;
    }

    // Targets are read only for a source that has a firm name, because the target query is keyed
    // by that name.
    if (m_source && !m_source->firm.isEmpty() && Q_Det) {
        try {
            m_targets = offset::ReadOpenInvoices(*Q_Det, offset::TargetInvoicesSql(IssuedOffset, CurrentUnitId, m_source->firm));
        } catch (const db::DbError &e) {
            m_targets.clear();
            kv::ShowError(T("Faktury k zápočtu se nepodařilo načíst.") + u'\n' + e.Message());
        }
    }
    // Each item stores its index into m_targets under Qt::UserRole. clbDestClickCheck and
    // btnSestClick use it to find the invoice, so items and m_targets are always rebuilt together.
    for (int i = 0; i < m_targets.size(); ++i) {
        auto *item = new QListWidgetItem(offset::TargetItemText(m_targets[i], currency()), ui->clbDest);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // Setting the check state here fires itemChanged; m_filling is still set, so
        // clbDestClickCheck returns at once.
        item->setCheckState(Qt::Unchecked);
        item->setData(Qt::UserRole, i);
    }

    // The amount to settle is the source's open amount. With no source, both amounts are zero with
    // two decimal places.
    OffsetTargetAmount = m_source ? m_source->open() : db::Decimal(0, 2);
    OffsetTotal = db::Decimal(0, 2);
    ui->lblSum->setText(T("Cílová částka: ") + offset::Money(OffsetTargetAmount, currency()));
    showTotal();
    // edtPozn receives the source invoice number. btnOKClick stores it with the agreement, and
    // print uses it as the invoice number.
    ui->edtPozn->setText(m_source ? m_source->number : QString());
    ui->clbDest->setEnabled(true);
    m_filling = false;
}

void T_frmNepPV::showTotal()
{
    ui->lblZap->setText(T("Započteno: ") + offset::Money(OffsetTotal, currency()));
}

void T_frmNepPV::rollbackDraft()
{
    try {
        // Only an active transaction is rolled back, so repeated calls do nothing after the first.
        if (TR_Draft && TR_Draft->Active())
            TR_Draft->Rollback();
    } catch (const db::DbError &) {
        // Nothing to undo, or the connection is gone: the draft is not there either way.
    }
}

void T_frmNepPV::restartDraft()
{
    rollbackDraft();
    ui->memSmlouva->clear();
    m_booked.clear();
    OffsetTotal = db::Decimal(0, 2);
    // Unchecking each item fires itemChanged; m_filling stops those events from entering
    // restartDraft again through clbDestClickCheck.
    m_filling = true;
    for (int i = 0; i < ui->clbDest->count(); ++i)
        ui->clbDest->item(i)->setCheckState(Qt::Unchecked);
    m_filling = false;
    showTotal();
    // The targets are listed afresh once the check that led here is over (its list item must
    // live until then).
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The window may have closed before the queued call runs; then no new reads are made
            // for a draft nobody sees.
            if (isVisible())
                FillOffsetTargets(ui->stgData->Row());
        },
        Qt::QueuedConnection);
}

void T_frmNepPV::stgDataSelectCell(int row)
{
    // No row (the list was sorted or emptied) or the draft's own source again: the draft stays.
    if (m_filling || row < 0 || (m_source && ui->stgData->Cell(ColInvoiceId, row) == QString::number(m_source->invoiceId)))
        return;
    // A different source throws away every booking of the draft before its targets are listed.
    rollbackDraft();
    ui->memSmlouva->clear();
    FillOffsetTargets(row);
}

void T_frmNepPV::setChecked(QListWidgetItem *item, bool checked)
{
    // Saves and restores m_filling, so a call made during a fill leaves the flag set.
    const bool filling = m_filling;
    m_filling = true;
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    m_filling = filling;
}

qint64 T_frmNepPV::newEntryId()
{
    // Each call runs SP_DOK_INS on TR_Draft and returns the id the procedure gives back in its ID
    // parameter.
    SP->SetStoredProcName(QStringLiteral("SP_DOK_INS"));
    SP->ExecProc();
    return SP->ParamByName(QStringLiteral("ID")).AsInteger();
}

void T_frmNepPV::clbDestClickCheck(QListWidgetItem *item)
{
    if (m_filling || !item)
        return;
    if (item->checkState() != Qt::Checked) {
        // Unchecking any target starts the draft again with nothing checked.
        restartDraft();
        return;
    }
    const int index = item->data(Qt::UserRole).toInt();
    // A stale item index, a missing source or missing statement objects undo the check without
    // booking anything.
    if (!m_source || index < 0 || index >= m_targets.size() || !Q_Pom || !SP) {
        setChecked(item, false);
        return;
    }
    const offset::OpenInvoice &target = m_targets[index];
    // CheckTarget gets the total so far, the amount to settle and the target's open amount. It
    // returns the amount to book on this target (booked), the new total (total) and whether the
    // amount to settle is reached (crossed).
    const offset::CheckStep step = offset::CheckTarget(OffsetTotal, OffsetTargetAmount, target.open());
    try {
        // Booking one target takes two statements: a new entry of kind 'D' for the booked amount,
        // dated today, under the source's partner and number, then its link to the target invoice.
        const qint64 entry = newEntryId();
        ExecBound(*Q_Pom, offset::EntryInsert(entry, m_source->partnerId, m_source->number, QDate::currentDate(), u'D',
                                              step.booked, CurrentUnitId));
        ExecBound(*Q_Pom, offset::LinkInsert(entry, target.invoiceId, CurrentUnitId));
    } catch (const db::DbError &e) {
        // Any failure rolls back the whole draft, since the entry may already exist without its
        // link.
        kv::ShowError(T("Zápočet faktury se nepodařilo zaúčtovat; rozpracovaný zápočet byl zrušen.") + u'\n' + e.Message());
        restartDraft();
        return;
    }
    // m_booked keeps the amount booked on each target for the agreement text; every rollback
    // clears it.
    m_booked.insert(target.invoiceId, step.booked);
    OffsetTotal = step.total;
    showTotal();
    // The target that reaches the amount to settle completes the agreement at once.
    if (step.crossed)
        btnSestClick();
}

void T_frmNepPV::btnSestClick()
{
    // Does nothing once confirmation has started (the list is then disabled) or when there is no
    // source.
    if (!ui->clbDest->isEnabled() || !m_source)
        return;
    offset::AgreementInput in;
    in.date = QDate::currentDate();
    in.issuedOffset = IssuedOffset;
    in.unitName = CurrentUnitName;
    in.source = *m_source;
    in.targetAmount = OffsetTargetAmount;
    in.total = OffsetTotal;
    in.currency = currency();
    // Collects the checked items in list order with the amount booked on each; a checked target
    // that is missing from m_booked is listed with zero.
    for (int i = 0; i < ui->clbDest->count(); ++i) {
        const QListWidgetItem *item = ui->clbDest->item(i);
        const int index = item->data(Qt::UserRole).toInt();
        if (item->checkState() == Qt::Checked && index >= 0 && index < m_targets.size())
            in.targets.append({m_targets[index], m_booked.value(m_targets[index].invoiceId, db::Decimal(0, 2))});
    }
    // The composed agreement replaces the memo text, so any hand edits to an earlier version are
    // lost.
    ui->memSmlouva->setPlainText(offset::ComposeAgreement(in).join(u'\n'));
}

void T_frmNepPV::btnOKClick()
{
    if (!m_source || !Q_Pom || !SP || !TR_Draft) {
        kv::ShowWarning(T("Není vybrána faktura, která se má započíst."));
        return;
    }
    // Both inputs are disabled, so no check or new composition can change the draft while the
    // statements run.
    ui->memSmlouva->setEnabled(false);
    ui->clbDest->setEnabled(false);
    const QDate today = QDate::currentDate();
    bool confirmed = false; // the confirmation's statements stand; only the commit is left
    try {
        // All of the confirmation or nothing of it: a refused statement leaves the draft as it was.
        WithinSavepoint(*Q_Pom, SavepointName, [&] {
            // The source gets an entry of kind 'S' for the whole OffsetTotal and a link to its own
            // invoice, mirroring the 'D' entries booked on the targets.
            const qint64 entry = newEntryId();
            ExecBound(*Q_Pom, offset::EntryInsert(entry, m_source->partnerId, m_source->number, today, u'S', OffsetTotal,
                                                  CurrentUnitId));
            ExecBound(*Q_Pom, offset::LinkInsert(entry, m_source->invoiceId, CurrentUnitId));
            // The agreement row stores the memo's current lines, so text edited by hand after
            // composing is what gets saved.
            ExecBound(*Q_Pom, offset::AgreementInsert(today, IssuedOffset ? offset::IssuedOffsetType : offset::ReceivedOffsetType,
                                                      m_source->partnerId, ui->edtPozn->text(), CurrentUnitId,
                                                      offset::AgreementText(offset::MemoLines(ui->memSmlouva->toPlainText()))));
        });
        confirmed = true;
        // One commit makes the bookings of every check and the three statements durable together.
        TR_Draft->Commit();
    } catch (const db::DbError &e) {
        if (!confirmed) {
            // Back to the draft as it was before the confirmation; the user may try again.
            ui->memSmlouva->setEnabled(true);
            ui->clbDest->setEnabled(true);
            kv::ShowError(T("Zápočet se nepodařilo uložit.") + u'\n' + e.Message());
        } else {
            // The commit itself failed: nothing of the draft stays, it has to be checked again.
            rollbackDraft();
            ui->memSmlouva->clear();
            ui->memSmlouva->setEnabled(true);
            // Lists the current row's targets again with nothing checked, because the rolled-back
            // bookings no longer exist.
            FillOffsetTargets(ui->stgData->Row());
            kv::ShowError(T("Zápočet se nepodařilo uložit, nic z něj nebylo zapsáno.") + u'\n' + e.Message());
        }
        return;
    }
    // accept goes through done, and so through FormClose, only after the commit has succeeded.
    accept();
}

bool T_frmNepPV::print(const QString &pdfPath)
{
    offset::AgreementPrint a;
    // Prints what the memo shows, not a newly composed agreement; the date is always today's.
    a.lines = offset::MemoLines(ui->memSmlouva->toPlainText());
    a.firm = m_source ? m_source->firm : QString();
    a.invoiceNumber = ui->edtPozn->text();
    a.date = QDate::currentDate().toString(kv::formats().shortDateFormat);
    a.unitName = CurrentUnitName;
    // btnPrintClick passes an empty path and PrintToPdf passes a file path; the button's current
    // state is handed over in both cases.
    return offset::PrintAgreement(a, ui->btnPrint->State(), pdfPath);
}

void T_frmNepPV::btnPrintClick()
{
    print(QString());
}

bool T_frmNepPV::PrintToPdf(const QString &pdfPath)
{
    return print(pdfPath);
}

void T_frmNepPV::FormClose()
{
    // Nothing of an unconfirmed draft stays.
    rollbackDraft();
}

// m_closing makes FormClose run once per showing, even if done is reached again; FormActivate
// clears it.
void T_frmNepPV::done(int result)
{
    if (!m_closing) {
        m_closing = true;
        FormClose();
    }
    QDialog::done(result);
}

// --- the opener ------------------------------------------------------------------------------------------

bool NewNonCashDocumentDialog()
{
    // Both windows must exist; otherwise only the not-available notice is shown.
    if (!_frmSelNepPV || !_frmNepPV) {
        ShowNotAvailable();
        return false;
    }
    const LedgerConnection &c = SharedConnection();
    QStringList titles;
    // Without a database, the picker gets an empty type list.
    if (c.IBDB) {
        try {
            db::Query q(c.IBDB, c.TR_Def);
            SetQuerySQL(q, offset::NonCashTypesSql());
            q.Open();
            for (; !q.Eof(); q.Next())
                titles << q.FieldByName(QStringLiteral("ntd_tit")).AsString();
            q.Close();
        } catch (const db::DbError &e) {
            kv::ShowError(T("Druhy nepeněžních dokladů se nepodařilo načíst.") + u'\n' + e.Message());
            return false;
        }
    }
    _frmSelNepPV->SetTypes(titles);
    if (kv::ShowModal(*_frmSelNepPV) != QDialog::Accepted)
        return false;
    const int index = _frmSelNepPV->SelectedIndex();
    // Index 0, or a negative index when nothing was chosen, opens an issued offset, and index 1 a
    // received one. Any other type returns true without opening the offset window.
    if (index <= 0)
        _frmNepPV->SetOffsetKind(true);
    else if (index == 1)
        _frmNepPV->SetOffsetKind(false);
    else
        return true;
    // The offset window's result is not checked; true only means the picker was confirmed.
    kv::ShowModal(*_frmNepPV);
    return true;
}
