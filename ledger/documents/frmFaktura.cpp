/*
 * The invoice window, where one invoice is entered or edited modally. Open fills it from a list
 * row and sets FillOnActivate. The first program-driven showing then runs FormActivate, which
 * fills the rates, the day counts, the print mode and, for a stored invoice, its lines and
 * recapitulation. An invoice is either a line invoice (grid stgRadky) or a text invoice (a memo
 * with base, rate and total), chosen by pgcFaktura; a stored invoice keeps its kind. SaveInvoice
 * skips an unchanged stored invoice, checks the fields, then writes header and lines in one step
 * through invoice::StoreInvoice on the shared transaction. done runs the close query, which asks,
 * saves, releases the edit lock and commits, and then FormClose, which stores the print query and
 * the INI keys.
 */
#include "frmFaktura.h"
#include "ui_frmFaktura.h"

#include "frmReportSQL.h"
#include "frmScan.h"
#include "uFormPrint.h"
#include "uLookupPanel.h"
#include "uNumbering.h"
#include "ledger/core/uMoney.h"
#include "ledger/registers/frmPartneri.h"
#include "ledger/registers/frmTable.h"
#include "ledger/widgets/uRecordEdits.h"

#include "common/uGlot.h"
#include "common/uIBConsts.h"
#include "common/uRoutines.h"
#include "ledger/core/uContext.h"
#include "ledger/core/uGlobal.h"
#include "ledger/core/uLedgerIni.h"
#include "ledger/core/uLiveSettings.h"
#include "platform/db/Database.h"
#include "platform/os/Formats.h"
#include "platform/os/IniFile.h"
#include "platform/report/PrintTemplate.h"
#include "platform/ui/ColorPanel.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EditGrid.h"
#include "platform/ui/Keys.h"
#include "platform/ui/StringGrid.h"
#include "platform/ui/TColor.h"

#include <QAction>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QShowEvent>

#include <algorithm>

// The one open invoice window; the destructor clears it only while it still points at that window.
T_frmFaktura *_frmFaktura = nullptr;

namespace {

// The window's name: the title of its print query in t_sestavy.
const QString WindowName = QStringLiteral("_frmFaktura");

// Indices of the line grid's columns. ColId holds the line's key and is shown at width 0, and
// ColumnCount sizes both the caption table and the grid.
enum Column { ColText = 0, ColQuantity, ColRate, ColUnitPrice, ColWithoutVat, ColVat, ColWithVat, ColId, ColumnCount };

// Listed in Column order; resetLineGrid translates each caption into the header of the column with
// the same index.
const char *const LineCaptions[ColumnCount] = {"Položka:", "Množství:", "Sazba DPH:", "Cena BD/ks:",
                                                 "Sum bez DPH:", "DPH", "Celkem:", "GID:"};

// The memo's text as the invoice keeps it: every line followed by CR LF; empty for an empty memo.
QString memoText(const QString &plain)
{
    // For example, "a\nb" becomes "a\r\nb", and then "a\r\nb\r\n" because the ending is missing;
    // "a\n" becomes "a\r\n" and stays that way. loadStoredLines turns CR LF back into LF for the
    // memo.
    if (plain.isEmpty())
        return {};
    QString text = plain;
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    if (!text.endsWith(QStringLiteral("\r\n")))
        text += QStringLiteral("\r\n");
    return text;
}

} // namespace

// Without a database the query components stay null, and every look-up, load, save and print below
// checks for that and does nothing.
T_frmFaktura::T_frmFaktura(db::Database *IBDB, db::Transaction *TR_Def, QWidget *parent)
    : QDialog(parent), ui(new Ui::T_frmFaktura), m_db(IBDB), m_tr(TR_Def)
{
    ui->setupUi(this);

    // A single look-up panel serves every drop-down; its rows fill the controls named by each
    // caller's target list.
    pnlCombo = new lookup::LookupPanel(this, lookup::LookupStyle::Invoice());

    if (IBDB) {
        Q_Pom = new db::Query(IBDB, TR_Def, this);
        Q_Pom->setObjectName(QStringLiteral("Q_Pom"));
        Q_Report = new db::Query(IBDB, TR_Def, this);
        Q_Report->setObjectName(QStringLiteral("Q_Report"));
        SP = new db::StoredProc(IBDB, TR_Def, this);
        SP->setObjectName(QStringLiteral("SP"));
    }

    // The line grid: typed texts, tabs move between the cells.
    ui->stgRadky->SetColors(kv::fromTColor(10944511), kv::fromTColor(33023));
    // The grid asks stgRadkyKeyDown first; when handled comes back true, the grid skips its own
    // action for the key.
    ui->stgRadky->OnKeyDown = [this](int key, Qt::KeyboardModifiers modifiers, bool &handled) {
        stgRadkyKeyDown(key, modifiers, handled);
    };
    // Tab inside the memo types a tab character instead of moving the focus away.
    ui->memText->setTabChangesFocus(false);

    // The recapitulation: a header row and one value row; values that read as numbers right.
    ui->stgSouhrn->SetColCount(7);
    ui->stgSouhrn->SetRowCount(1);
    ui->stgSouhrn->SetColors(kv::fromTColor(8454143), kv::fromTColor(33023));
    ui->stgSouhrn->setSelectionMode(QAbstractItemView::NoSelection);
    ui->stgSouhrn->setFocusPolicy(Qt::NoFocus);
    // The alignment is chosen per cell from the cell's text, so a header text and an amount in the
    // same column can align differently.
    ui->stgSouhrn->CellAlignment = [](int, int, const QString &text) -> Qt::Alignment {
        return invoice::RecapCellRightAligned(text) ? Qt::AlignRight : Qt::AlignLeft;
    };

    ui->btnPrint->SetState(formprint::PrintState::Print); // the design state of the invoice window
    ui->btnPrint->SetEditEnabled(true);
    formprint::RegisterLedgerFormatters();

    // Enter belongs to the fields (look-ups, number draw, calendar), never to a button.
    for (QPushButton *button : findChildren<QPushButton *>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    // Every button is wired here; the account's F1 button passes false, so its code list opens
    // without the currency that the F1 key asks for.
    connect(ui->btnRecalc, &QPushButton::clicked, this, &T_frmFaktura::btnRecalcClick);
    connect(ui->btnTyp, &QToolButton::clicked, this, &T_frmFaktura::btnTypClick);
    connect(ui->btnPartneri, &QToolButton::clicked, this, &T_frmFaktura::btnPartneriClick);
    connect(ui->btnPartneriF1, &QToolButton::clicked, this, &T_frmFaktura::btnPartneriF1Click);
    connect(ui->btnUcet, &QToolButton::clicked, this, &T_frmFaktura::btnUcetClick);
    connect(ui->btnUcetF1, &QToolButton::clicked, this, [this] { btnUcetF1Click(false); });
    connect(ui->btnPlatba, &QToolButton::clicked, this, &T_frmFaktura::btnPlatbaClick);
    connect(ui->btnKS, &QToolButton::clicked, this, &T_frmFaktura::btnKSClick);
    connect(ui->btnPrint, &QToolButton::clicked, this, &T_frmFaktura::btnPrintClick);
    connect(ui->btnReport, &QPushButton::clicked, this, &T_frmFaktura::btnReportClick);
    connect(ui->btnScan, &QPushButton::clicked, this, &T_frmFaktura::btnScanClick);

    // Whenever the issue date changes while the window is shown, the due and taxable-supply
    // dates follow it (the opener's filling before the showing does not count).
    connect(ui->dteVys, &QLineEdit::textChanged, this, [this] {
        // m_active is set only at the end of FormActivate and cleared in done. Setting the date in
        // Open, before the showing, therefore leaves the due and taxable dates alone.
        if (m_active)
            applyIssueDate();
    });

    // These fields send their focus-out and key events through eventFilter, which runs the exit
    // handlers and turns Enter, Delete and F1 into look-ups and clears.
    for (QWidget *w : std::initializer_list<QWidget *>{ui->cbxTypDokladu, ui->cbxPartneri, ui->cbxUcet, ui->cbxPlatba, ui->cbxKS, ui->edtCislo,
                                                       ui->edtCenaBD, ui->edtDan, ui->dteVys})
        w->installEventFilter(this);

    // Esc first closes an open look-up panel; only when none is open does it reject the window,
    // and rejecting goes through done and the close query.
    auto *Action1 = new QAction(this);
    Action1->setObjectName(QStringLiteral("Action1"));
    Action1->setShortcut(QKeySequence(Qt::Key_Escape));
    Action1->setShortcutContext(Qt::WindowShortcut);
    connect(Action1, &QAction::triggered, this, &T_frmFaktura::Action1Execute);
    addAction(Action1);

    // Translates the fixed captions once; FormActivate later sets the page captions again for each
    // showing.
    FormCreate();
}

T_frmFaktura::~T_frmFaktura()
{
    // Another window may already have replaced the global, so it is cleared only while it still
    // names this one.
    if (_frmFaktura == this)
        _frmFaktura = nullptr;
    delete ui;
}

// --- opening ------------------------------------------------------------------------------------------

void T_frmFaktura::Open(OpenMode mode, const invoice::InvoiceListRow &row, bool viewOnly)
{
    // Edit gives 'U', or 'S' when viewOnly is set; New and Copy both give 'I'. Copy also sets
    // SaveAsNew, so its save inserts a new invoice even though the row's key is shown.
    const bool isNew = mode == OpenMode::New;
    // A new invoice starts from an empty row whatever row is passed in.
    const invoice::InvoiceListRow r = isNew ? invoice::InvoiceListRow() : row;
    EditMode = mode == OpenMode::Edit ? (viewOnly ? u'S' : u'U') : u'I';
    SaveAsNew = mode == OpenMode::Copy;
    setWindowTitle(isNew ? Translate(QStringLiteral("Nová faktura")) : Translate(QStringLiteral("Faktura č.: ")) + r.number);
    ui->cbxTypDokladu->setText(r.typeName);
    ui->cbxPartneri->setText(r.partner);
    if (isNew) {
        // A new invoice gets only its issue date here. FormActivate sees the empty key and derives
        // the due and taxable dates from it.
        ui->dteVys->SetDate(NewRecordDate());
    } else {
        ui->dteVys->setText(r.issued);
        ui->dteSpl->setText(r.due);
        ui->dteZdp->setText(r.taxable);
    }
    // Only Edit keeps the number. A copy or a new invoice starts without one, so a number must be
    // drawn or typed before SaveInvoice accepts it.
    ui->edtCislo->setText(mode == OpenMode::Edit ? r.number : QString());
    if (isNew)
        ui->edtCislo->setEnabled(true);
    ui->edtGID->setText(r.gid);
    ui->edtPARGID->setText(r.partnerId);
    ui->edtTYPGID->setText(r.seriesId);
    ui->edtUCTGID->setText(r.accountId);
    ui->cbxUcet->setText(r.accountName);
    ui->edtCisloUctu->setText(r.accountNumber);
    ui->edtBanka->setText(r.bankName);
    ui->edtKodBanky->setText(r.bankCode);
    ui->lblSUM->setText(r.withoutVat);
    ui->lblCMP->setText(r.withVat);
    ui->lblDPH->setText(r.vat);
    ui->edtMena->setText(isNew ? kv::formats().currencyText : r.currency);
    // The memo is filled later by loadStoredLines during the showing, and only for a text invoice.
    ui->memText->clear();
    if (isNew) {
        // The text invoice's rate and amounts of an earlier invoice do not carry over.
        ui->edtDan->clear();
        ui->edtCenaBD->clear();
        ui->edtCenaDP->clear();
    }

    // Cleared first so that an invoice or partner without a row leaves nothing from the invoice
    // shown before. The order of fromInvoice matches the column names used below.
    QLineEdit *fromInvoice[] = {ui->edtDodani, ui->cbxPlatba, ui->cbxKS, ui->edtIC, ui->edtDIC, ui->edtObec, ui->edtUlice, ui->edtPSC};
    QLineEdit *fromPartner[] = {ui->edtEmail, ui->edtTelefon, ui->edtSidlo};
    for (QLineEdit *e : fromInvoice)
        e->clear();
    for (QLineEdit *e : fromPartner)
        e->clear();
    // A new invoice starts on the page that LiveRulesFaktura gives (the line page when it gives
    // none); a stored one starts on the page of its stored kind.
    int page = LiveRulesFaktura().value_or(0);
    if (!isNew && Q_Pom) {
        SetQuerySQL(*Q_Pom, invoice::InvoiceSelectSql(r.gid));
        Q_Pom->Open();
        if (!Q_Pom->Eof()) {
            const char *const columns[] = {"fak_dod", "fak_uhr", "fak_ksy", "fak_ic", "fak_dic", "fak_obe", "fak_uli", "fak_psc"};
            // Element i of the column names fills fromInvoice[i]; for example, fak_uhr fills
            // cbxPlatba and fak_psc fills edtPSC.
            for (int i = 0; i < 8; ++i)
                fromInvoice[i]->setText(Q_Pom->FieldByName(QString::fromLatin1(columns[i])).AsString());
        }
        Q_Pom->Close();
        // IsTextInvoice uses Q_Pom itself, so it runs only after the invoice row has been closed.
        page = invoice::IsTextInvoice(*Q_Pom, r.gid) ? 1 : 0;
        // The e-mail, telephone and seat come from the partner register, and only when the row
        // names a partner key.
        if (!r.partnerId.trimmed().isEmpty()) {
            SetQuerySQL(*Q_Pom, invoice::PartnerSelectSql(r.partnerId));
            Q_Pom->Open();
            if (!Q_Pom->Eof()) {
                const char *const columns[] = {"par_ema", "par_tel", "par_sid"};
                for (int i = 0; i < 3; ++i)
                    fromPartner[i]->setText(Q_Pom->FieldByName(QString::fromLatin1(columns[i])).AsString());
            }
            Q_Pom->Close();
        }
    }
    ui->pgcFaktura->setCurrentIndex(page);

    // Issued invoices name the own account, delivery, payment method and constant symbol;
    // received ones take them from the supplier's paper.
    const bool issued = CurrentModuleTab == 1;
    for (QLineEdit *e : {ui->cbxUcet, ui->edtDodani, ui->cbxPlatba, ui->cbxKS})
        e->setEnabled(issued);
    // The payment fields are hidden for received invoices, which moves the page control up.
    PlacePageControl(issued);
    // Makes the next showing run FormActivate's one-time filling.
    FillOnActivate = true;
}

// --- creation and activation -----------------------------------------------------------------------------

void T_frmFaktura::FormCreate()
{
    // Only labels whose names begin with "Label" and that have a text are translated, each with
    // its accelerator ampersand removed first.
    setWindowTitle(Translate(QStringLiteral("Faktura")));
    for (QLabel *label : findChildren<QLabel *>()) {
        if (label->objectName().startsWith(QStringLiteral("Label")) && !label->text().isEmpty())
            label->setText(Translate(label->text().remove(u'&')));
    }
    ui->btnRecalc->setText(Translate(ui->btnRecalc->text().remove(u'&')));
    ui->btnScan->setText(Translate(ui->btnScan->text().remove(u'&')));
    ui->pgcFaktura->setTabText(0, Translate(QStringLiteral("Řádková faktura")));
    ui->pgcFaktura->setTabText(1, Translate(QStringLiteral("Textová faktura")));
}

void T_frmFaktura::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the program's own show runs the filling, not a spontaneous show from the window system.
    // FormActivate also returns at once unless Open has set FillOnActivate.
    if (!event->spontaneous())
        FormActivate();
}

int T_frmFaktura::moduleTab() const
{
    return CurrentModuleTab;
}

QString T_frmFaktura::currency() const
{
    // An empty currency field falls back to the formats' currency text, so amounts always carry a
    // currency.
    const QString c = ui->edtMena->text();
    return c.isEmpty() ? kv::formats().currencyText : c;
}

invoice::InvoiceRates T_frmFaktura::Rates() const
{
    // The three rates FormActivate copies from the current VAT settings; printing replaces them
    // with the rates stored on the invoice.
    return {InvoiceRateZero, InvoiceRateReduced, InvoiceRateStandard};
}

void T_frmFaktura::FormActivate()
{
    // One filling per Open: later showings of the same opening leave the controls as the user left
    // them.
    if (!FillOnActivate)
        return;
    FillOnActivate = false;
    // Clearing m_closing makes the next done run the close query again.
    m_closing = false;
    // Binds the one-line edits to their table columns once for the window's life; m_editsLimited
    // keeps later showings from doing it again.
    if (!m_editsLimited && Q_Pom) {
        records::LimitToColumns(*Q_Pom, QStringLiteral("T_FAKTURY"),
                                {{ui->edtCislo, QStringLiteral("FAK_CIS")}, {ui->edtIC, QStringLiteral("FAK_IC")},
                                 {ui->edtDIC, QStringLiteral("FAK_DIC")}, {ui->edtUlice, QStringLiteral("FAK_ULI")},
                                 {ui->edtPSC, QStringLiteral("FAK_PSC")}, {ui->edtObec, QStringLiteral("FAK_OBE")},
                                 {ui->edtDodani, QStringLiteral("FAK_DOD")}, {ui->cbxPlatba, QStringLiteral("FAK_UHR")},
                                 {ui->cbxKS, QStringLiteral("FAK_KSY")}, {ui->cbxTypDokladu, {}}, {ui->cbxPartneri, {}},
                                 {ui->edtEmail, {}}, {ui->edtTelefon, {}}, {ui->edtSidlo, {}}, {ui->cbxUcet, {}},
                                 {ui->edtCisloUctu, {}}, {ui->edtKodBanky, {}}, {ui->edtBanka, {}}, {ui->edtMena, {}}});
        m_editsLimited = true;
    }
    // The key locked for editing is the key read at the showing. The close query releases that key
    // even if a save has since changed edtGID.
    m_lockedId = EditMode == u'U' ? ui->edtGID->text().trimmed() : QString();

    // 1. The line grid takes the colours of the document lists.
    ui->stgRadky->SetColors(LiveGridColor(GridColor::StgColor), LiveGridColor(GridColor::StgFixed));

    // 2. Print mode and print query.
    setupPrinting();

    // 3.-4. Rates and days.
    InvoiceRateZero = VatRateZero;
    InvoiceRateReduced = VatRateReduced;
    InvoiceRateStandard = VatRateStandard;
    const kv::IniFile ini = LedgerIni();
    ui->speSplatnost->setValue(ReadSplatnost(ini));
    ui->speZDP->setValue(ReadZDP(ini));
    // Taken again after the spins are set, so that FormClose writes only the INI keys the user
    // changed during this showing.
    m_iniShown = iniKeysShown();
    // A new invoice has its due and taxable-supply dates from its own issue date at once, never
    // those left from the invoice shown before it.
    if (ui->edtGID->text().trimmed().isEmpty()) {
        ui->dteSpl->clear();
        ui->dteZdp->clear();
        applyIssueDate();
    }

    // 5. Recapitulation column widths.
    for (int col = 0; col < 7; ++col)
        ui->stgSouhrn->SetColWidth(col, std::max(10, ui->stgSouhrn->viewport()->width() / 7 - 1));

    // 6. The line grid: one empty line.
    resetLineGrid();

    // 7. Pages: a stored invoice keeps the kind it was saved with.
    const bool stored = !ui->edtGID->text().trimmed().isEmpty();
    // The comparison state of an earlier showing must not carry over, or an unchanged check could
    // match the wrong invoice.
    m_storedNote.clear();
    m_storedState.reset();
    m_shownWrite.clear();
    bool textPage = ui->pgcFaktura->currentIndex() == 1;
    try {
        // Only an invoice stored as a text invoice is shown as one: the lines of any other are
        // shown, whatever the opener chose.
        if (stored && textPage && Q_Pom && !invoice::IsTextInvoice(*Q_Pom, ui->edtGID->text()))
            textPage = false;
    } catch (const std::exception &) {
        // Read again below, with its message.
    }
    ui->pgcFaktura->setTabEnabled(0, true);
    ui->pgcFaktura->setTabEnabled(1, true);
    // On the text page the memo and its amounts are cleared before loadStoredLines refills them,
    // so a new text invoice starts empty.
    if (textPage) {
        // For a stored invoice the other page's caption shows "(nepoužitelná)", and the page is
        // disabled further down.
        ui->pgcFaktura->setTabText(0, Translate(stored ? QStringLiteral("Řádková faktura (nepoužitelná)") : QStringLiteral("Řádková faktura")));
        ui->pgcFaktura->setTabText(1, Translate(QStringLiteral("Textová faktura")));
        ui->memText->clear();
        ui->edtDan->clear();
        ui->edtCenaBD->clear();
        ui->edtCenaDP->clear();
    } else {
        ui->pgcFaktura->setTabText(0, Translate(QStringLiteral("Řádková faktura")));
        ui->pgcFaktura->setTabText(1, Translate(stored ? QStringLiteral("Textová faktura (nepoužitelná)") : QStringLiteral("Textová faktura")));
    }
    // The page is set before loadStoredLines, which reads the rows of the page that is shown.
    ui->pgcFaktura->setCurrentIndex(textPage ? 1 : 0);

    // 8. Recapitulation headers and, for a stored invoice, its stored values.
    resetRecap();
    try {
        if (stored) {
            // A stored invoice cannot be switched to the other kind, because its other page is
            // disabled.
            ui->pgcFaktura->setTabEnabled(textPage ? 0 : 1, false);
            loadStoredLines();
            if (Q_Pom) {
                SetQuerySQL(*Q_Pom, invoice::InvoiceSelectSql(ui->edtGID->text()));
                Q_Pom->Open();
                if (!Q_Pom->Eof()) {
                    // The text a line invoice may hold (given by another program) is kept as it is.
                    if (!textPage)
                        m_storedNote = Q_Pom->FieldByName(QStringLiteral("fak_poz")).AsString();
                    // The seven stored recapitulation columns go into cells 0 to 6 in this order;
                    // a null column shows as a zero amount in the invoice's currency.
                    const char *const columns[7] = {"fak_cd5", "fak_cb5", "fak_cc5", "fak_cd2", "fak_cb2", "fak_cc2", "fak_cc0"};
                    for (int col = 0; col < 7; ++col) {
                        const db::Field &f = Q_Pom->FieldByName(QString::fromLatin1(columns[col]));
                        ui->stgSouhrn->SetCell(col, 0, invoice::MoneyText(currency(), f.IsNull() ? db::Decimal() : f.AsDecimal()));
                    }
                }
            }
        }
    } catch (const db::DbError &error) {
        kv::ShowError(Translate(QStringLiteral("Fakturu se nepodařilo načíst.")) + u'\n' + error.Message());
    } catch (const ConvertError &error) {
        kv::ShowError(Translate(QStringLiteral("Fakturu se nepodařilo načíst.")) + u'\n' + error.Message());
    }

    // 9.
    if (Q_Pom)
        Q_Pom->Close();
    // Only a stored invoice opened for editing gets a comparison snapshot. New invoices and copies
    // keep m_shownWrite empty, so SaveInvoice always writes them.
    if (stored && !SaveAsNew)
        rememberShownInvoice();
    ui->cbxTypDokladu->setFocus();
    // Set last, so that the date, page and grid filling above does not start recomputing dates
    // through the textChanged connection.
    m_active = true;
}

// Takes two snapshots: the write text the controls produce now, which an unchanged save compares
// with, and the stored row as read, which StoreInvoice gets when it updates.
void T_frmFaktura::rememberShownInvoice()
{
    m_storedState.reset();
    m_shownWrite = pendingWrite();
    if (!Q_Pom)
        return;
    try {
        m_storedState = invoice::ReadInvoiceState(*Q_Pom, ui->edtGID->text());
    } catch (const db::DbError &) {
        // Unknown: the save then checks only that the invoice still exists.
    }
}

// Builds the whole write the controls would cause, the header update with its memo plus every line
// insert, as one string. Two equal strings mean nothing the save stores has changed. Any exception
// gives an empty string, which never equals a non-empty snapshot.
QString T_frmFaktura::pendingWrite() const
{
    try {
        const invoice::InvoiceHeader header = headerFromControls();
        QString write = invoice::InvoiceUpdateSql(header) + header.memo;
        if (ui->pgcFaktura->currentIndex() == 1) {
            const invoice::TextLine line = textLineFromControls();
            write += invoice::TextLineInsertSql(header.gid, line) + invoice::TextLineMemo(line);
        } else {
            // Only the lines that LineIsStored accepts count, so adding or removing an empty line
            // does not count as a change.
            for (const invoice::InvoiceLine &line : linesFromGrid())
                if (invoice::LineIsStored(line))
                    write += invoice::LineInsertSql(header.gid, line);
        }
        return write;
    } catch (const std::exception &) {
        return {};
    }
}

// Setting the row count to 0 and then to 1 discards every line and leaves a single empty one.
void T_frmFaktura::resetLineGrid()
{
    ui->stgRadky->SetColCount(ColumnCount);
    ui->stgRadky->SetRowCount(0);
    ui->stgRadky->SetRowCount(1);
    for (int col = 0; col < ColumnCount; ++col)
        ui->stgRadky->SetHeader(col, Translate(QString::fromUtf8(LineCaptions[col])));
    // The numbers stand right as in the lists, each column as wide as its texts; the item takes
    // the room they leave, so the grid shows every column whole.
    QHeaderView *header = ui->stgRadky->horizontalHeader();
    // The item column stretches over the room the other columns leave; the number columns take the
    // width of their contents and align right.
    header->setSectionResizeMode(ColText, QHeaderView::Stretch);
    for (int col = ColQuantity; col < ColId; ++col) {
        header->setSectionResizeMode(col, QHeaderView::ResizeToContents);
        ui->stgRadky->SetColAlignment(col, Qt::AlignRight | Qt::AlignVCenter);
    }
    ui->stgRadky->SetColWidth(ColId, 0);
    ui->stgRadky->SetCurrentCell(ColText, 0);
}

// Fills the shown page from the invoice's stored lines; a text invoice reads only its first line
// row.
void T_frmFaktura::loadStoredLines()
{
    if (!Q_Pom)
        return;
    // In the order they were stored, so the grid shows them as they were entered.
    SetQuerySQL(*Q_Pom, invoice::LinesSelectSql(ui->edtGID->text()));
    Q_Pom->Open();
    const QString cur = currency();
    auto amount = [&](const char *name) {
        const db::Field &f = Q_Pom->FieldByName(QString::fromLatin1(name));
        return invoice::MoneyText(cur, f.IsNull() ? db::Decimal() : f.AsDecimal());
    };
    if (ui->pgcFaktura->currentIndex() == 1) {
        if (!Q_Pom->Eof()) {
            QString text = Q_Pom->FieldByName(QStringLiteral("rad_poz")).AsString();
            // The stored CR LF line ends become the memo's LF; memoText adds them back when
            // saving.
            text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            ui->memText->setPlainText(text);
            ui->edtDan->setText(Q_Pom->FieldByName(QStringLiteral("rad_dan")).AsString());
            ui->edtCenaBD->setText(amount("rad_cbd"));
            ui->edtCenaDP->setText(amount("rad_cdp"));
        }
        Q_Pom->Close();
        return;
    }
    int row = 0;
    while (!Q_Pom->Eof()) {
        // The grid grows one row at a time; the first row already exists after resetLineGrid.
        if (row >= ui->stgRadky->RowCount())
            ui->stgRadky->SetRowCount(row + 1);
        ui->stgRadky->SetCell(ColText, row, Q_Pom->FieldByName(QStringLiteral("rad_txt")).AsString());
        const db::Field &quantity = Q_Pom->FieldByName(QStringLiteral("rad_mno"));
        const db::Field &unitPrice = Q_Pom->FieldByName(QStringLiteral("rad_cks"));
        // A null quantity or unit price shows as an empty cell, not as zero; null amounts show as
        // zero through amount.
        ui->stgRadky->SetCell(ColQuantity, row, quantity.IsNull() ? QString() : invoice::QuantityCellText(quantity.AsDecimal()));
        ui->stgRadky->SetCell(ColRate, row, Q_Pom->FieldByName(QStringLiteral("rad_dan")).AsString());
        ui->stgRadky->SetCell(ColUnitPrice, row, unitPrice.IsNull() ? QString() : invoice::UnitPriceCellText(unitPrice.AsDecimal()));
        ui->stgRadky->SetCell(ColWithoutVat, row, amount("rad_cbd"));
        ui->stgRadky->SetCell(ColVat, row, amount("rad_cda"));
        ui->stgRadky->SetCell(ColWithVat, row, amount("rad_cdp"));
        ui->stgRadky->SetCell(ColId, row, Q_Pom->FieldByName(QStringLiteral("rad_gid")).AsString());
        ++row;
        Q_Pom->Next();
    }
    Q_Pom->Close();
}

// Rebuilds the recapitulation's headers from the current rates and empties its value row.
void T_frmFaktura::resetRecap()
{
    ui->stgSouhrn->SetColCount(7);
    ui->stgSouhrn->SetRowCount(1);
    ui->stgSouhrn->ClearRow(0);
    const QStringList headers = invoice::RecapHeaders(Rates());
    for (int col = 0; col < 7; ++col)
        ui->stgSouhrn->SetHeader(col, headers[col]);
}

// --- lines, text invoice, recapitulation -----------------------------------------------------------------

void T_frmFaktura::stgRadkyKeyDown(int key, Qt::KeyboardModifiers, bool &handled)
{
    // Row is -1 when the grid has no current cell; the Tab branch then does nothing.
    const int row = ui->stgRadky->Row();
    switch (key) {
    case Qt::Key_Down:
        // A new line under the last one, once the last one has its item text.
        if (row >= 0 && row == ui->stgRadky->RowCount() - 1 && !ui->stgRadky->Cell(ColText, row).isEmpty()) {
            const int added = ui->stgRadky->RowCount();
            ui->stgRadky->SetRowCount(added + 1);
            ui->stgRadky->ClearRow(added);
            ui->stgRadky->SetCell(ColId, added, QStringLiteral("0"));
            ui->stgRadky->SetCurrentCell(ColText, added);
            handled = true;
        }
        break;
    // Tab leaves handled false, so the grid still moves to the next cell after the line has been
    // recomputed.
    case Qt::Key_Tab: {
        // Recomputes the current line before the grid moves on.
        if (row < 0)
            break;
        // A typed quantity and price are shown as the grid shows stored ones.
        ui->stgRadky->SetCell(ColQuantity, row, invoice::QuantityCellText(ui->stgRadky->Cell(ColQuantity, row)));
        ui->stgRadky->SetCell(ColUnitPrice, row, invoice::UnitPriceCellText(ui->stgRadky->Cell(ColUnitPrice, row)));
        try {
            // ComputeLine gets the cells as typed, the currency and the line's 1-based number.
            const invoice::LineTexts t = invoice::ComputeLine(ui->stgRadky->Cell(ColQuantity, row), ui->stgRadky->Cell(ColRate, row),
                                                              ui->stgRadky->Cell(ColUnitPrice, row), currency(), row + 1);
            ui->stgRadky->SetCell(ColWithVat, row, t.withVat);
            ui->stgRadky->SetCell(ColWithoutVat, row, t.withoutVat);
            ui->stgRadky->SetCell(ColVat, row, t.vat);
        } catch (const ConvertError &error) {
            // A cell that is no number: the line has no amounts until it is corrected.
            for (int col : {ColWithVat, ColWithoutVat, ColVat})
                ui->stgRadky->SetCell(col, row, QString());
            kv::ShowWarning(error.Message());
        } catch (const db::DbError &error) {
            kv::ShowError(Translate(QStringLiteral("Řádek nelze spočítat.")) + u'\n' + error.Message());
        }
        // The recapitulation is recomputed after every Tab, including after a line that failed and
        // now has empty amounts.
        btnRecalcClick();
        break;
    }
    case Qt::Key_Delete:
        // The key counts as used whatever the answer, so No leaves the row as it was.
        handled = true;
        if (kv::MessageDlg(Translate(QStringLiteral("Chcete vymazat řádek? ")), kv::MsgKind::Confirmation, kv::Buttons::YesNo)
            == kv::Button::Yes) {
            // The grid keeps at least one line: the last one is emptied instead.
            if (ui->stgRadky->RowCount() > 1)
                ui->stgRadky->RemoveRow(row);
            else
                ui->stgRadky->ClearRow(0);
            btnRecalcClick();
        }
        break;
    default:
        break;
    }
}

// A base that reads as an amount is written back in the invoice's money format, and a rate that
// reads as a whole number is written back as that number. The total is set only when
// TextInvoiceTotal can compute it from both.
void T_frmFaktura::edtCenaBDExit()
{
    const QString cur = currency();
    // A base or rate that is no number stays as typed (the save names it) and computes nothing.
    if (const auto base = money::ReadAmount(ui->edtCenaBD->text(), cur))
        ui->edtCenaBD->setText(invoice::MoneyText(cur, *base));
    if (const auto rate = money::ReadWholeRate(ui->edtDan->text()))
        ui->edtDan->setText(QString::number(*rate));
    if (const auto total = invoice::TextInvoiceTotal(ui->edtCenaBD->text(), ui->edtDan->text(), cur))
        ui->edtCenaDP->setText(*total);
    btnRecalcClick();
}

// The rate is left as typed; only the total and the recapitulation follow it.
void T_frmFaktura::edtDanExit()
{
    if (const auto total = invoice::TextInvoiceTotal(ui->edtCenaBD->text(), ui->edtDan->text(), currency()))
        ui->edtCenaDP->setText(*total);
    btnRecalcClick();
}

// Both callers pass true, so the totals labels always follow the recapitulation;
// headerFromControls and textLineFromControls read the amounts back from those labels.
void T_frmFaktura::showRecap(const invoice::Recap &recap, bool withTotals)
{
    for (int col = 0; col < 7; ++col)
        ui->stgSouhrn->SetCell(col, 0, recap.cells[size_t(col)]);
    if (withTotals) {
        ui->lblSUM->setText(recap.sum);
        ui->lblCMP->setText(recap.withVat);
        ui->lblDPH->setText(recap.vat);
    }
}

// The value row is cleared first, so a database error leaves it empty rather than half filled.
void T_frmFaktura::btnRecalcClick()
{
    ui->stgSouhrn->ClearRow(0);
    const QString cur = currency();
    try {
        if (ui->pgcFaktura->currentIndex() == 1) {
            showRecap(invoice::TextRecap(ui->edtCenaBD->text(), ui->edtDan->text(), ui->edtCenaDP->text(), Rates(), cur), true);
            return;
        }
        // Every grid row goes into the recapitulation, empty ones included; LineRecap receives
        // them as typed.
        std::vector<invoice::RecapLine> lines;
        for (int row = 0; row < ui->stgRadky->RowCount(); ++row)
            lines.push_back({ui->stgRadky->Cell(ColRate, row), ui->stgRadky->Cell(ColWithoutVat, row), ui->stgRadky->Cell(ColVat, row),
                             ui->stgRadky->Cell(ColWithVat, row)});
        showRecap(invoice::LineRecap(lines, Rates(), cur), true);
    } catch (const db::DbError &error) {
        kv::ShowError(Translate(QStringLiteral("Souhrn faktury nelze spočítat.")) + u'\n' + error.Message());
    }
}

// --- dates ------------------------------------------------------------------------------------------------

void T_frmFaktura::dteVysExit()
{
    // Only on module tabs 1 and 2. Focus then moves to the account for issued invoices, or to the
    // grid or the memo, depending on the page, for received ones.
    const int tab = moduleTab();
    if (tab != 1 && tab != 2)
        return;
    // Read before applyIssueDate, and used again for the warning, which compares it with today.
    const QDate issue = ui->dteVys->Date();
    applyIssueDate();
    if (tab == 1)
        ui->cbxUcet->setFocus();
    else if (ui->pgcFaktura->currentIndex() == 0)
        ui->stgRadky->setFocus();
    else
        ui->memText->setFocus();
    const QString warning = invoice::DateWarning(issue, QDate::currentDate());
    if (!warning.isEmpty())
        kv::ShowInformation(Translate(warning));
}

// An invalid or empty issue date leaves the due and taxable dates as they are. Otherwise both are
// derived from it with the day counts in speSplatnost and speZDP.
void T_frmFaktura::applyIssueDate()
{
    const int tab = moduleTab();
    const QDate issue = ui->dteVys->Date();
    if ((tab != 1 && tab != 2) || !issue.isValid())
        return;
    const invoice::InvoiceDates dates = invoice::DatesFromIssue(issue, ui->speSplatnost->value(), ui->speZDP->value());
    ui->dteSpl->SetDate(dates.due);
    ui->dteZdp->SetDate(dates.taxable);
}

// --- look-ups ------------------------------------------------------------------------------------------------

void T_frmFaktura::btnTypClick()
{
    // The series offered depend on the current unit and the module tab; the chosen row fills the
    // controls named in the target list.
    if (Q_Pom)
        pnlCombo->ShowLookupGrid(*Q_Pom, invoice::SeriesLookupSql(CurrentUnitId, moduleTab()),
                                 QStringLiteral("cbxTypDokladu;-edtTYPGID;cbxTypDokladu;;"), QString(), 1, 120, 200,
                                 lookup::Direction::Down);
}

void T_frmFaktura::btnPartneriClick()
{
    // Partners are filtered by module tab; one choice fills the name, key, address, e-mail, tax
    // numbers, telephone and seat together.
    if (Q_Pom)
        pnlCombo->ShowLookupGrid(*Q_Pom, invoice::PartnerLookupSql(moduleTab()),
                                 QStringLiteral("cbxPartneri;-edtPARGID;cbxPartneri;edtUlice;edtPSC;edtObec;edtEmail;edtDIC;"
                                                "edtIC;edtTelefon;edtSidlo;"),
                                 QString(), 1, 90, 300, lookup::Direction::Down);
}

void T_frmFaktura::btnUcetClick()
{
    // The own accounts of the current unit; a choice also sets the account number, bank and
    // currency.
    if (Q_Pom)
        pnlCombo->ShowLookupGrid(*Q_Pom, invoice::AccountLookupSql(CurrentUnitId),
                                 QStringLiteral("cbxUcet;-edtUCTGID;cbxUcet;edtCisloUctu;edtKodBanky;edtBanka;edtMena;"), QString(),
                                 1, 120, 300, lookup::Direction::Down);
}

void T_frmFaktura::btnPlatbaClick()
{
    // The list has a single column: the search looks in it.
    if (Q_Pom)
        pnlCombo->ShowLookupGrid(*Q_Pom, invoice::PaymentLookupSql(), QStringLiteral("cbxPlatba;cbxPlatba;"), QString(), 0, 120,
                                 200, lookup::Direction::Up);
}

void T_frmFaktura::btnKSClick()
{
    if (Q_Pom)
        pnlCombo->ShowLookupGrid(*Q_Pom, invoice::ConstantSymbolLookupSql(), QStringLiteral("cbxKS;cbxKS;Edit1"), QString(), 1, 260,
                                 260, lookup::Direction::Up);
}

void T_frmFaktura::cbxUcetExit()
{
    // The payment method follows the account key, overwriting what was typed: no key gives "V
    // hotovosti", a key gives "Převodem".
    ui->cbxPlatba->setText(Translate(ui->edtUCTGID->text().trimmed().isEmpty() ? QStringLiteral("V hotovosti") : QStringLiteral("Převodem")));
}

// F1 on the partner field and the button next to it both open the partner register.
void T_frmFaktura::btnPartneriF1Click()
{
    ShowPartnerRegister(*this);
}

void T_frmFaktura::btnUcetF1Click(bool withCurrency)
{
    // withCurrency is true from the F1 key and false from the button.
    ShowCodeList(invoice::OwnAccountsCodeList(CurrentUnitId, withCurrency), CurrentUnitId);
}

void T_frmFaktura::Action1Execute()
{
    // Esc first closes an open look-up panel instead of leaving the window.
    if (pnlCombo->IsOpen()) {
        pnlCombo->pnlComboExit();
        return;
    }
    reject();
}

bool T_frmFaktura::eventFilter(QObject *watched, QEvent *event)
{
    // The exit handlers run only when LeavesForAnotherControl accepts the focus-out; returning
    // false lets the field still handle its focus-out.
    if (event->type() == QEvent::FocusOut) {
        if (kv::LeavesForAnotherControl(event)) {
            if (watched == ui->edtCenaBD)
                edtCenaBDExit();
            else if (watched == ui->edtDan)
                edtDanExit();
            else if (watched == ui->dteVys)
                dteVysExit();
            else if (watched == ui->edtCislo)
                edtCisloExit();
            else if (watched == ui->cbxUcet)
                cbxUcetExit();
        }
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    // Enter opens a field's look-up, or draws a number in the number field, and is consumed so it
    // reaches no button.
    if (kv::IsEnterKey(key)) {
        if (watched == ui->cbxTypDokladu)
            btnTypClick();
        else if (watched == ui->cbxPartneri)
            btnPartneriClick();
        else if (watched == ui->cbxUcet)
            btnUcetClick();
        else if (watched == ui->cbxPlatba)
            btnPlatbaClick();
        else if (watched == ui->cbxKS)
            btnKSClick();
        else if (watched == ui->edtCislo)
            edtCisloKeyDown();
        else
            return false; // the date edit opens its calendar itself
        return true;
    }
    // Backspace or Delete clears the partner or account name together with its key, so a key never
    // stays behind without its name.
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
        if (watched == ui->cbxPartneri) {
            ui->cbxPartneri->clear();
            ui->edtPARGID->clear();
            return true;
        }
        if (watched == ui->cbxUcet) {
            ui->cbxUcet->clear();
            ui->edtUCTGID->clear();
            return true;
        }
    }
    // F1 on the account field opens the own-account list with the currency.
    if (key == Qt::Key_F1) {
        if (watched == ui->cbxPartneri) {
            btnPartneriF1Click();
            return true;
        }
        if (watched == ui->cbxUcet) {
            btnUcetF1Click(true);
            return true;
        }
    }
    // All other keys go to the field unchanged.
    return false;
}

// --- numbering ------------------------------------------------------------------------------------------------

void T_frmFaktura::PlacePageControl(bool issued)
{
    // The page control follows the payment fields in the layout: hiding them moves it up.
    for (int i = 0; i < ui->layPlatba->count(); ++i)
        if (QWidget *field = ui->layPlatba->itemAt(i)->widget())
            field->setVisible(issued);
}

// Sets number and returns true only when the draw succeeds; on any failure it shows a message and
// leaves number unchanged.
bool T_frmFaktura::NextInvoiceNumber(QString &number)
{
    if (!Q_Pom)
        return false;
    try {
        numbering::SeriesChoice choice;
        choice.typeName = ui->cbxTypDokladu->text();
        choice.unitId = CurrentUnitId;
        // The series is chosen by the typed series name and the current unit, not by edtTYPGID.
        const numbering::DrawnNumber drawn = numbering::DrawSeriesNumber(*Q_Pom, choice, numbering::DrawCommit::Full);
        number = drawn.number;
        return true;
    } catch (const numbering::NumberDrawError &error) {
        kv::ShowError(error.Message());
    } catch (const db::DbError &error) {
        kv::ShowError(Translate(QStringLiteral("Číslo faktury se nepodařilo přidělit.")) + u'\n' + error.Message());
    }
    return false;
}

void T_frmFaktura::edtCisloKeyDown()
{
    // When a number is already present, Cancel keeps it; OK draws another one in its place.
    if (!ui->edtCislo->text().isEmpty()
        && kv::MessageDlg(Translate(QStringLiteral("Doklad má již přidělené číslo. Chcete přidělit další?")), kv::MsgKind::Warning,
                          kv::Buttons::OkCancel)
            == kv::Button::Cancel)
        return;
    QString number;
    if (NextInvoiceNumber(number))
        ui->edtCislo->setText(number);
}

void T_frmFaktura::edtCisloExit()
{
    // The title follows the number as it is typed, including an empty number.
    setWindowTitle(Translate(QStringLiteral("Faktura č")) + QStringLiteral(".: ") + ui->edtCislo->text());
}

// --- saving ------------------------------------------------------------------------------------------------------

QDate T_frmFaktura::IssueDate() const
{
    return ui->dteVys->Date();
}

// Gathers every header value from the controls as text; the invoice functions convert and check
// them, and headerFromControls itself does no conversion.
invoice::InvoiceHeader T_frmFaktura::headerFromControls() const
{
    invoice::InvoiceHeader h;
    h.gid = ui->edtGID->text().trimmed();
    h.number = ui->edtCislo->text();
    h.issued = ui->dteVys->text();
    h.due = ui->dteSpl->text();
    h.taxable = ui->dteZdp->text();
    h.seriesId = ui->edtTYPGID->text();
    h.partnerId = ui->edtPARGID->text();
    h.accountId = ui->edtUCTGID->text();
    // The totals come from the labels that showRecap last filled, not from a fresh computation.
    h.withVat = ui->lblCMP->text();
    h.withoutVat = ui->lblSUM->text();
    h.vat = ui->lblDPH->text();
    for (int col = 0; col < 7; ++col)
        h.recap[size_t(col)] = ui->stgSouhrn->Cell(col, 0);
    h.ic = ui->edtIC->text();
    h.dic = ui->edtDIC->text();
    h.street = ui->edtUlice->text();
    h.zip = ui->edtPSC->text();
    h.town = ui->edtObec->text();
    h.delivery = ui->edtDodani->text();
    h.payment = ui->cbxPlatba->text();
    h.constantSymbol = ui->cbxKS->text();
    // A text invoice keeps its text: it is what marks the invoice as one. A line invoice keeps
    // the text it was stored with (none, unless another program gave it one).
    h.memo = ui->pgcFaktura->currentIndex() == 1 ? memoText(ui->memText->toPlainText()) : m_storedNote;
    h.rates = Rates();
    h.unitId = CurrentUnitId;
    h.currency = currency();
    return h;
}

// Collects every grid row, empty ones included; InvoiceLinesProblem and LineIsStored decide which
// rows count.
std::vector<invoice::InvoiceLine> T_frmFaktura::linesFromGrid() const
{
    std::vector<invoice::InvoiceLine> lines;
    for (int row = 0; row < ui->stgRadky->RowCount(); ++row)
        lines.push_back({ui->stgRadky->Cell(ColText, row), ui->stgRadky->Cell(ColQuantity, row), ui->stgRadky->Cell(ColRate, row),
                         ui->stgRadky->Cell(ColUnitPrice, row), ui->stgRadky->Cell(ColWithoutVat, row),
                         ui->stgRadky->Cell(ColVat, row), ui->stgRadky->Cell(ColWithVat, row), currency()});
    return lines;
}

invoice::TextLine T_frmFaktura::textLineFromControls() const
{
    invoice::TextLine line;
    line.memo = memoText(ui->memText->toPlainText());
    line.rate = ui->edtDan->text();
    line.base = ui->edtCenaBD->text();
    line.withVat = ui->edtCenaDP->text();
    // The text line's VAT is the total VAT label, set by the last recalculation.
    line.vat = ui->lblDPH->text();
    line.currency = currency();
    return line;
}

bool T_frmFaktura::saveAllOrNothing()
{
    // Both the text line and the grid lines are read before the write, and only the shown page's
    // kind is passed on; the other is empty.
    const bool textPage = ui->pgcFaktura->currentIndex() == 1;
    const std::optional<invoice::TextLine> textLine =
        textPage ? std::optional<invoice::TextLine>(textLineFromControls()) : std::nullopt;
    const std::vector<invoice::InvoiceLine> lines = textPage ? std::vector<invoice::InvoiceLine>() : linesFromGrid();
    try {
        // Inserts when the invoice has no key yet or is a copy; otherwise updates and passes the
        // state read at the showing.
        const bool insert = ui->edtGID->text().trimmed().isEmpty() || SaveAsNew;
        // The key StoreInvoice returns replaces edtGID, so an inserted invoice is then handled as
        // stored.
        ui->edtGID->setText(invoice::StoreInvoice(*Q_Pom, *SP, *m_tr, headerFromControls(), insert, textLine, lines,
                                                  insert ? std::nullopt : m_storedState));
        // Cleared so that a second save in the same showing updates the invoice just inserted
        // instead of inserting it again.
        SaveAsNew = false;
        // What this window wrote is the state a later save in this showing compares against.
        rememberShownInvoice();
        return true;
    } catch (const std::exception &error) {
        // Nothing of this save stays: the window keeps what it held before it.
        QString message;
        // Uses the database or conversion message when there is one, otherwise the standard
        // exception's text.
        if (const auto *dbError = dynamic_cast<const db::DbError *>(&error))
            message = dbError->Message();
        else if (const auto *convert = dynamic_cast<const ConvertError *>(&error))
            message = convert->Message();
        else
            message = QString::fromUtf8(error.what());
        kv::ShowError(Translate(QStringLiteral("Fakturu se nepodařilo uložit, nic z ní nebylo zapsáno.")) + u'\n' + message);
        return false;
    }
}

void T_frmFaktura::SaveInvoice()
{
    // Reset at each call, so callers read the result of this save only.
    InvoiceSaveFailed = false;
    // A stored invoice the user did not change is not written again, whatever the answer to
    // "Uložit změny?" or the print button.
    if (!SaveAsNew && !ui->edtGID->text().trimmed().isEmpty() && !m_shownWrite.isEmpty() && pendingWrite() == m_shownWrite)
        return;
    // Checked in this order, and the first missing one is the only one reported.
    const std::pair<bool, const char *> checks[] = {
        {records::DateTextIsEmpty(ui->dteVys->text()), "Nelze uložit fakturu bez data vystavení."},
        {ui->edtTYPGID->text().trimmed().isEmpty(), "Nelze uložit fakturu bez určení jejího typu."},
        {ui->edtCislo->text().isEmpty(), "Nelze uložit fakturu bez jejího čísla."},
    };
    for (const auto &[missing, message] : checks) {
        if (missing) {
            kv::ShowWarning(Translate(QString::fromUtf8(message)));
            InvoiceSaveFailed = true;
            return;
        }
    }
    // Every date, amount, rate and quantity is stored as typed or refused by name, before
    // anything is written.
    QString problem = invoice::InvoiceDatesProblem(ui->dteVys->text(), ui->dteSpl->text(), ui->dteZdp->text());
    if (problem.isEmpty())
        problem = ui->pgcFaktura->currentIndex() == 1 ? invoice::TextLineProblem(textLineFromControls())
                                                      : invoice::InvoiceLinesProblem(linesFromGrid());
    if (!problem.isEmpty()) {
        kv::ShowWarning(problem);
        InvoiceSaveFailed = true;
        return;
    }
    // A missing component fails the save without a message of its own; saveAllOrNothing shows its
    // own error.
    if (!Q_Pom || !SP || !m_tr || !saveAllOrNothing()) {
        InvoiceSaveFailed = true;
        return;
    }
    // After a successful write, the issue date's year and month become the current period.
    const QDate issue = ui->dteVys->Date();
    if (issue.isValid()) {
        CurrentYear = QString::number(issue.year());
        CurrentMonth = issue.month();
    }
}

// --- closing ------------------------------------------------------------------------------------------------------

bool T_frmFaktura::FormCloseQuery()
{
    // On module tabs other than 1 and 2 the window closes without asking, releasing or committing.
    const int tab = moduleTab();
    if (tab != 1 && tab != 2)
        return true;
    // A failed commit is shown, but the window still closes.
    auto commit = [this] {
        try {
            if (m_tr && m_tr->Active())
                m_tr->Commit();
        } catch (const db::DbError &error) {
            kv::ShowError(Translate(QStringLiteral("Změny se nepodařilo potvrdit v databázi.")) + u'\n' + error.Message());
        }
    };
    // A view-only window has nothing to save, so it commits and closes without asking.
    if (EditMode == u'S') {
        commit();
        return true;
    }
    // The program being ended from outside closes the invoice as with "Ne" (its lock released).
    const kv::Button answer = ShutdownRequested
        ? kv::Button::No
        : kv::MessageDlg(Translate(QStringLiteral("Uložit změny?")), kv::MsgKind::Confirmation, kv::Buttons::YesNoCancel);
    // Cancel keeps the window open; Yes saves and keeps it open when the save fails; No goes on
    // without saving.
    switch (answer) {
    case kv::Button::Cancel:
        return false;
    case kv::Button::Yes:
        SaveInvoice();
        if (InvoiceSaveFailed)
            return false;
        break;
    default:
        break;
    }
    // Only 'U' windows hold an edit lock. The key taken at the showing is released, or the current
    // key when none was taken.
    if (EditMode == u'U' && Q_Pom) {
        const QString locked = m_lockedId.isEmpty() ? ui->edtGID->text().trimmed() : m_lockedId;
        try {
            invoice::ReleaseEditLock(*Q_Pom, locked);
        } catch (const std::exception &) {
            kv::ShowError(Translate(QStringLiteral("Zámek faktury se nepodařilo uvolnit; uvolní ho tlačítko \"Uvolnit záznamy\" v nastavení.")));
        }
    }
    // Committed after the save and the lock release, so both take effect together.
    commit();
    return true;
}

// Stores the edited print query only while its button is shown and the query is not empty, then
// commits it.
void T_frmFaktura::FormClose()
{
    const QString mode = formprint::FormPrintModeText(ui->btnPrint->State());
    if (!ui->btnReport->isHidden() && !InvoicePrintSql.isEmpty() && Q_Pom) {
        try {
            formprint::StoreFormPrintSql(*Q_Pom, WindowName, InvoicePrintSql);
            if (m_tr && m_tr->Active())
                m_tr->Commit();
        } catch (const db::DbError &error) {
            kv::ShowError(Translate(QStringLiteral("Tiskovou sestavu faktury se nepodařilo uložit.")) + u'\n' + error.Message());
        }
    }
    try {
        // WriteChanged compares with the snapshot taken at the showing; m_iniShown is then moved
        // forward so a repeated close does not write the same keys again.
        const kv::IniKeys shown = iniKeysShown();
        LedgerIni().WriteChanged(shown, m_iniShown);
        m_iniShown = shown;
    } catch (const kv::IniError &error) {
        ReportIniWriteFailure(error);
    }
}

// The print mode and the two day counts as the controls show them now.
kv::IniKeys T_frmFaktura::iniKeysShown() const
{
    return {PrintModeKey(formprint::FormPrintModeText(ui->btnPrint->State())), SplatnostKey(ui->speSplatnost->value()),
            ZDPKey(ui->speZDP->value())};
}

void T_frmFaktura::done(int result)
{
    // m_closing makes the close query and FormClose run once per showing. A refused close returns
    // before QDialog::done, so the window stays open.
    if (!m_closing) {
        if (pnlCombo->IsOpen())
            pnlCombo->hide();
        if (!FormCloseQuery())
            return;
        m_closing = true;
        FormClose();
    }
    // Cleared before the window closes, so later changes to the fields do not recompute the dates.
    m_active = false;
    QDialog::done(result);
}

// --- printing ---------------------------------------------------------------------------------------------------------

void T_frmFaktura::setupPrinting()
{
    // The print mode read from the INI may set the button's state and decides whether the
    // print-query button is shown.
    const formprint::PrintModeEffect effect = formprint::FormPrintModeEffect(ReadPrintMode(LedgerIni()));
    ui->btnPrint->SetEditEnabled(true);
    if (effect.state)
        ui->btnPrint->SetState(*effect.state);
    ui->btnReport->setVisible(effect.sqlButtonVisible);
    m_iniShown = iniKeysShown();
    reloadPrintSql();
}

// On success the global print query is replaced with the stored one; when there is no stored
// query, or reading fails, the print button is disabled.
bool T_frmFaktura::reloadPrintSql()
{
    if (!Q_Pom)
        return false;
    try {
        const std::optional<QString> sql = formprint::LoadFormPrintSql(*Q_Pom, WindowName);
        if (sql) {
            InvoicePrintSql = *sql;
            return true;
        }
    } catch (const db::DbError &error) {
        kv::ShowError(Translate(QStringLiteral("Tiskovou sestavu faktury se nepodařilo načíst.")) + u'\n' + error.Message());
    }
    // Without its print query the invoice cannot be printed for the rest of the run.
    ui->btnPrint->setEnabled(false);
    return false;
}

QString T_frmFaktura::PrintTemplateName() const
{
    // The series name joined to the page index; series "X" on the text page uses the template
    // "X_1".
    return ui->cbxTypDokladu->text() + u'_' + QString::number(ui->pgcFaktura->currentIndex());
}

bool T_frmFaktura::print(const QString &pdfPath)
{
    // Anything but view-only is saved first, so the print shows what is stored; a failed save
    // prints nothing.
    if (EditMode != u'S') {
        SaveInvoice();
        if (InvoiceSaveFailed)
            return false;
    }
    if (!reloadPrintSql()) {
        kv::ShowError(Translate(QStringLiteral("Tisková sestava faktury není v databázi uložena.")));
        return false;
    }
    if (!Q_Report)
        return false;
    report::DataSource read;
    // Printing needs a stored key; the key is appended to the print query as a number.
    const std::optional<qint64> key = KeyOf(ui->edtGID->text());
    if (!key) {
        kv::ShowError(Translate(QStringLiteral("Záznam pro tisk není uložen.")));
        return false;
    }
    if (!report::LoadPrintData(*Q_Report, InvoicePrintSql + QString::number(*key), read))
        return false;
    // The lines in the order they were entered.
    std::vector<int> order(size_t(read.rowCount()));
    for (int i = 0; i < read.rowCount(); ++i)
        order[size_t(i)] = i;
    auto lineKey = [&](int row) {
        const std::optional<report::Value> v = read.value(QStringLiteral("rad_gid"), row);
        const std::optional<db::Decimal> n = v ? v->asNumber() : std::nullopt;
        return n ? n->toInt() : std::int64_t(0);
    };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return lineKey(a) < lineKey(b); });
    // A fresh data source with the same columns receives the rows in the sorted order.
    report::DataSource data;
    data.setColumns(read.columns());
    for (int row : order) {
        QList<report::Value> values;
        for (const QString &column : read.columns())
            values.append(read.value(column, row).value_or(report::Value()));
        data.addRow(values);
    }
    data.setValue(QStringLiteral("mena"), currency());
    // A recapitulation row for every rate the lines carry: the printed rows add up to the totals.
    std::vector<invoice::PrintedLine> printed;
    for (int row = 0; row < data.rowCount(); ++row) {
        auto number = [&](const char *column) {
            const std::optional<report::Value> v = data.value(QString::fromLatin1(column), row);
            return v && !v->null ? v->asNumber().value_or(db::Decimal()) : db::Decimal();
        };
        const std::optional<report::Value> key = data.value(QStringLiteral("rad_gid"), row);
        // A row without a line key stands for an invoice that has no lines and adds nothing to the
        // recapitulation.
        if (!key || key->null)
            continue; // an invoice without lines
        printed.push_back({int(number("rad_dan").toInt()), number("rad_cbd"), number("rad_cda"), number("rad_cdp")});
    }
    // The rates the invoice was stored with (an update never changes them).
    invoice::InvoiceRates rates = Rates();
    const std::pair<int *, const char *> stored[] = {{&rates.zero, "fak_dp0"}, {&rates.reduced, "fak_min"}, {&rates.standard, "fak_max"}};
    for (const auto &[rate, column] : stored)
        if (const auto v = data.value(QString::fromLatin1(column), 0); v && !v->null && v->asNumber())
            *rate = int(v->asNumber()->toInt());
    for (const auto &[name, text] : invoice::PrintRecapValues(invoice::PrintRecap(printed, rates)))
        data.setValue(name, text);
    const QString name = PrintTemplateName();
    // With a PDF path the template goes into that file without asking; otherwise the print
    // button's state chooses the mode.
    if (!pdfPath.isEmpty())
        return report::PrintTemplateToPdf(report::Folder::Forms, name, data, pdfPath);
    return report::PrintTemplate(report::Folder::Forms, name, data, formprint::ReportMode(ui->btnPrint->State()));
}

void T_frmFaktura::btnPrintClick()
{
    print(QString());
}

bool T_frmFaktura::PrintToPdf(const QString &pdfPath)
{
    return print(pdfPath);
}

void T_frmFaktura::btnReportClick()
{
    // Edits the global print query in place; FormClose writes it to the database.
    T_frmReportSQL::EditPrintSql(InvoicePrintSql, this);
}

void T_frmFaktura::btnScanClick()
{
    // Saves first, unless view-only, so the scans attach to the stored key and number; a failed
    // save opens nothing.
    if (EditMode != u'S') {
        SaveInvoice();
        if (InvoiceSaveFailed)
            return;
    }
    ShowScans(u'F', ui->edtGID->text().trimmed(), ui->edtCislo->text());
}
