/*
 * Edits one ledger document in a dialog: date, series, number, amounts with VAT, partner, posting
 * group, linked invoice and purpose. Open fills the controls from a list row or from defaults and
 * sets FillOnActivate. The first show after that runs FormActivate, which limits field lengths,
 * translates captions, fills the rate list and shows balances and the print mode. Key presses and
 * focus changes reach eventFilter, which routes them to per-field KeyDown and Exit handlers that
 * run look-ups, draw numbers and recompute base, VAT and total through money. SaveDocument checks
 * the fields, stores the header against the state remembered at showing, and sets the shared
 * DocumentSaveFailed flag that closing, printing and scanning test after they save.
 */
#include "frmDoklad.h"
#include "ui_frmDoklad.h"

#include "frmReportSQL.h"
#include "frmScan.h"
#include "uDocumentState.h"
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
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"
#include "platform/ui/TColor.h"
#include "platform/ui/TypingLimit.h"

#include <QAction>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QToolButton>

#include <stdexcept>

// The window instance; the destructor clears it only while it still points at the dialog being
// destroyed.
T_frmDoklad *_frmDoklad = nullptr;
// Set by each SaveDocument call: false at its start, true when a check or the store refuses.
// FormCloseQuery, PrintDocument and btnScanClick read it right after saving.
bool DocumentSaveFailed = false;
// The form's print query, loaded in applyPrintMode (empty when none is stored). It is edited
// through btnReportClick and stored back in FormClose while the query button is shown.
QString DocumentPrintSql;

// --- the window --------------------------------------------------------------------------------------------

T_frmDoklad::T_frmDoklad(db::Database *IBDB, db::Transaction *TR_Def, QWidget *parent)
    : QDialog(parent), ui(new Ui::T_frmDoklad)
{
    ui->setupUi(this);

    // Enter in the number field draws a number, and leaving it retitles the window; both go
    // through eventFilter.
    ui->edtCislo->installEventFilter(this);
    // Numbers are kept in capitals.
    connect(ui->edtCislo, &QLineEdit::textEdited, this, [this](const QString &text) {
        // Setting the upper-cased text would move the cursor to the end, so the saved position is
        // put back and typing in the middle continues in place.
        if (text != text.toUpper()) {
            const int pos = ui->edtCislo->cursorPosition();
            ui->edtCislo->setText(text.toUpper());
            ui->edtCislo->setCursorPosition(pos);
        }
    });

    // Sets a widget's background (the Base palette role) from a TColor value.
    auto colour = [](QWidget *w, int tcolor) {
        QPalette p = w->palette();
        p.setColor(QPalette::Base, kv::fromTColor(tcolor));
        w->setPalette(p);
    };
    colour(ui->memPoz, 8454143);
    // A purpose pasted from elsewhere keeps its lines, never its control characters.
    kv::CleanMemoTyping(*ui->memPoz);
    colour(ui->lbxDPH, 11468799);

    // The look-up grid shared by every look-up button. Action1Execute and done close it before
    // anything else.
    pnlCombo = new lookup::LookupPanel(this, lookup::LookupStyle::Document());

    // Esc as a window shortcut. Action1Execute closes an open look-up first, then the rate list,
    // and only then the dialog.
    Action1 = new QAction(this);
    Action1->setObjectName(QStringLiteral("Action1"));
    Action1->setShortcut(QKeySequence(Qt::Key_Escape));
    Action1->setShortcutContext(Qt::WindowShortcut);
    addAction(Action1);
    connect(Action1, &QAction::triggered, this, &T_frmDoklad::Action1Execute);

    // Key presses and focus changes of these fields reach eventFilter, which passes them to the
    // matching KeyDown and Exit handlers.
    for (QWidget *w : std::initializer_list<QWidget *>{ui->dteDatum, ui->cbxTypDokladu, ui->edtCislo, ui->rceCenaSD, ui->rceCenaBD, ui->cbxDPH, ui->lbxDPH,
                                                       ui->cbxUcKod, ui->cbxPartneri, ui->cbxFaktura})
        w->installEventFilter(this);

    // Enter belongs to the fields (look-ups, number draw, calendar, calculator), never to a
    // button: a check box or a read-only amount must not save and open the scans.
    for (QPushButton *button : findChildren<QPushButton *>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    connect(ui->btnTypDokladu, &QToolButton::clicked, this, &T_frmDoklad::cbxTypDokladuButtonClick);
    connect(ui->btnPartneri, &QToolButton::clicked, this, &T_frmDoklad::cbxPartneriButtonClick);
    connect(ui->btnPartneriF1, &QToolButton::clicked, this, &T_frmDoklad::btnPartneriF1Click);
    connect(ui->btnUcKod, &QToolButton::clicked, this, &T_frmDoklad::cbxUcKodButtonClick);
    connect(ui->btnZaucF1, &QToolButton::clicked, this, &T_frmDoklad::btnZaucF1Click);
    connect(ui->btnFaktura, &QToolButton::clicked, this, &T_frmDoklad::btnFakturaClick);
    connect(ui->cbbDPH, &QToolButton::clicked, this, &T_frmDoklad::cbxDPHButtonClick);
    connect(ui->cbxCalc, &QCheckBox::clicked, this, &T_frmDoklad::cbxCalcClick);
    connect(ui->btnPrint, &QToolButton::clicked, this, &T_frmDoklad::btnPrintClick);
    connect(ui->btnReport, &QPushButton::clicked, this, &T_frmDoklad::btnReportClick);
    connect(ui->btnScan, &QPushButton::clicked, this, &T_frmDoklad::btnScanClick);
    // One click on a rate takes it, as Enter does (a double click or the platform's activation too).
    connect(ui->lbxDPH, &QListWidget::itemClicked, this, [this] { takeRate(ui->rceCenaBD); });
    connect(ui->lbxDPH, &QListWidget::itemActivated, this, [this] { takeRate(ui->rceCenaBD); });

    // All three queries and the stored procedure work on TR_Def, so the number draw, the store,
    // the link removal and the print query share one transaction. The dialog is their Qt parent.
    Q_Doklad = new db::Query(IBDB, TR_Def, this);
    Q_Pom = new db::Query(IBDB, TR_Def, this);
    Q_Report = new db::Query(IBDB, TR_Def, this);
    SP = new db::StoredProc(IBDB, TR_Def, this);

    // The print layer learns the ledger's formats when the ledger starts.
    formprint::RegisterLedgerFormatters();
}

// Forgets the global pointer only when it is this dialog, so a newer window's pointer survives.
T_frmDoklad::~T_frmDoklad()
{
    if (_frmDoklad == this)
        _frmDoklad = nullptr;
    delete ui;
}

// --- opening ------------------------------------------------------------------------------------------

namespace {

// An amount or a rate of a list cell ("1 234,50 Kč" -> 1234,5).
db::Decimal numberOfCell(const QString &cell)
{
    return money::DigitsOrDefault(cell);
}

} // namespace

// Fills the controls for a new, copied or edited document. A copy takes the row's values but
// starts with no number and no key (edtCislo and edtGID stay empty).
void T_frmDoklad::Open(OpenMode mode, const DocumentListRow &row)
{
    const bool isNew = mode == OpenMode::New;
    const bool edit = mode == OpenMode::Edit;
    // A new document ignores the row passed in and reads from an empty one.
    const DocumentListRow r = isNew ? DocumentListRow() : row;
    // Only a VAT-payer unit may type a base, a rate or VAT; for other units these fields are
    // disabled.
    const bool vat = UnitIsVatPayer == 1;
    ui->rceCenaBD->setEnabled(vat);
    ui->cbxDPH->setEnabled(vat);
    ui->rceDPH->setEnabled(vat);
    // VAT is read-only when it is computed automatically; cbxCalcClick can unlock it later.
    ui->rceDPH->setReadOnly(VatComputedAutomatically());
    ui->rceDPH->SetValue(isNew ? db::Decimal() : numberOfCell(r.vat));
    // The hand-typed VAT flag is kept only when editing: a copy starts with VAT computed again.
    ui->cbxCalc->setChecked(edit && r.vatByHand == QStringLiteral("A"));
    setWindowTitle(Translate(QStringLiteral("Doklad č.: ")) + r.number);
    ui->lblMode->setText(Translate(edit ? QStringLiteral("Úprava dokladu")
                                    : mode == OpenMode::Copy ? QStringLiteral("Kopie dokladu") : QStringLiteral("Nový doklad")));
    if (isNew) {
        ui->dteDatum->SetDate(NewRecordDate());
        ui->rceCenaSD->SetValue(db::Decimal());
        ui->rceCenaBD->SetValue(db::Decimal());
        ui->cbxDPH->setText(money::RateText(db::Decimal()));
        ui->memPoz->clear();
    } else {
        ui->dteDatum->setText(r.date);
        ui->rceCenaSD->SetValue(numberOfCell(r.total));
        ui->rceCenaBD->SetValue(numberOfCell(r.base));
        ui->cbxDPH->setText(money::RateText(numberOfCell(r.rate)));
        ui->memPoz->setPlainText(r.purpose);
    }
    ui->edtCislo->setText(edit ? r.number : QString());
    // A new document always gets an editable number field; the other modes leave the enabled state
    // as it was.
    if (isNew)
        ui->edtCislo->setEnabled(true);
    ui->cbxTypDokladu->setText(r.typeName);
    ui->cbxPartneri->setText(r.partner);
    ui->cbxUcKod->setText(r.groupName);
    ui->edtGID->setText(edit ? r.gid : QString());
    ui->edtPARGID->setText(r.partnerId);
    ui->edtTYPGID->setText(r.seriesId);
    ui->edtUCKGID->setText(r.groupId);
    ui->edtUCTGID->setText(r.cashDeskId);
    // A new document counts in the tax base by default; the other modes follow the row's "A" flag.
    ui->chbDP->setChecked(isNew || r.inTaxFlag == QStringLiteral("A"));
    // The invoice link is cleared here and then, for an existing row, read back from the database
    // rather than taken from the list row.
    ui->edtFAKGID->clear();
    ui->cbxFaktura->clear();
    // A copy reads the link of its source row (r.gid), so the copy starts linked to the same
    // invoice.
    if (!isNew) {
        // The invoice the document pays.
        SetQuerySQL(*Q_Pom, LinkedInvoiceSql(r.gid, CurrentUnitId));
        Q_Pom->Open();
        if (!Q_Pom->Eof()) {
            ui->edtFAKGID->setText(Q_Pom->Fields(0).AsString());
            ui->cbxFaktura->setText(Q_Pom->Fields(1).AsString());
        }
        Q_Pom->Close();
    }
    // Tells FormActivate to do its one-time filling on the next show.
    FillOnActivate = 1;
}

// --- activation ------------------------------------------------------------------------------------------

void T_frmDoklad::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Each showing asks the save question again before the window can close.
    m_closeApproved = false;
    // A spontaneous show (one coming from the window system) does not run FormActivate.
    if (!event->spontaneous())
        FormActivate();
}

void T_frmDoklad::translateCaptions()
{
    const std::pair<QWidget *, const char *> captions[] = {
        {ui->lblDatum, "Datum:"},
        {ui->lblTypDokladu, "Typ dokladu:"},
        {ui->lblCislo, "Číslo: "},
        {ui->Label6, "(Po stisku ENTER se vygeneruje)"},
        {ui->lblCenaSD, "Cena včetně DPH:"},
        {ui->lblSazbaDPH, "Sazba DPH:"},
        {ui->lblCenaBD, "Cena bez DPH:"},
        {ui->lblHodnotaDPH, "Hodnota DPH:"},
        {ui->chbDP, "Zahrnovat do základu DP"},
        {ui->lblSlovy, "Slovy:"},
        {ui->lblUcKod, "Zaúčtovat jako:"},
        {ui->lblPartneri, "Od koho/Pro koho:"},
        {ui->lblFaktura, "Přiřadit k faktuře:"},
        {ui->lblPoz, "Účel:"},
        {ui->lblPokladny, "POKLADNY: "},
        {ui->lblBanky, "BANKY:"},
        {ui->btnScan, "Scan kopie"},
        {ui->lblStatPokl, "Stav pokladna před:"},
        {ui->lblStatBan, "Stav banka před:"},
    };
    // Each caption is translated and put on a label or a button; widgets of any other type are
    // passed over.
    for (const auto &[widget, text] : captions) {
        const QString translated = Translate(QString::fromUtf8(text));
        if (auto *label = qobject_cast<QLabel *>(widget))
            label->setText(translated);
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            button->setText(translated);
    }
    ui->GroupBox1->setTitle(Translate(QStringLiteral("Ostatní: ")));
    ui->GroupBox2->setTitle(Translate(QStringLiteral("Stavy před: ")));
}

void T_frmDoklad::fillRateList()
{
    ui->lbxDPH->clear();
    // The list order is zero, standard, reduced; each rate is shown through RateText, so a rate of
    // 21 appears as "21%".
    for (int rate : {VatRateZero, VatRateStandard, VatRateReduced})
        ui->lbxDPH->addItem(money::RateText(db::Decimal::fromInt(rate)));
}

void T_frmDoklad::showBalances()
{
    const DocumentBalances b = ReadDocumentBalances(*Q_Pom, CurrentUnitId, CurrentYear);
    // The currency text is translated with its leading blank and then trimmed for FormatCurrency,
    // which adds its own blank.
    const QString currency = Translate(QStringLiteral(" Kč")).trimmed();
    ui->lblStatPokl->setText(FormatCurrency(currency, b.cash.toDouble()));
    ui->lblStatBan->setText(FormatCurrency(currency, b.bank.toDouble()));
}

void T_frmDoklad::applyPrintMode()
{
    const formprint::PrintModeEffect effect = formprint::FormPrintModeEffect(ReadPrintMode());
    ui->btnPrint->SetEditEnabled(true);
    if (effect.state)
        ui->btnPrint->SetState(*effect.state);
    m_iniShown = {PrintModeKey(formprint::FormPrintModeText(ui->btnPrint->State()))};
    ui->btnReport->setVisible(effect.sqlButtonVisible);
    const std::optional<QString> sql = formprint::LoadFormPrintSql(*Q_Doklad, objectName());
    DocumentPrintSql = sql.value_or(QString());
    // Without a stored print query printing is disabled, and btnPrintClick does nothing.
    if (!sql)
        m_printDisabled = true;
    ui->btnPrint->setEnabled(!m_printDisabled);
}

void T_frmDoklad::FormActivate()
{
    // Runs only after Open has filled the controls. FillOnActivate is cleared at the end of the
    // try, so an exception leaves it set and the next show tries again.
    if (!FillOnActivate)
        return;
    // Read first, so that a save compares against the row as it was when the window opened.
    rememberStoredState();
    try {
        // The length limits are attached once per dialog, not on every opening.
        if (!m_editsLimited) {
            records::LimitToColumns(*Q_Pom, QStringLiteral("T_DOKLADY"),
                                    {{ui->edtCislo, QStringLiteral("DOK_CIS")}, {ui->cbxTypDokladu, {}}, {ui->cbxUcKod, {}},
                                     {ui->cbxPartneri, {}}, {ui->cbxFaktura, {}}, {ui->cbxDPH, {}}});
            m_editsLimited = true;
        }
        translateCaptions();
        fillRateList();
        showBalances();
        // The words follow the total as it is shown; a total that is no number is read as the
        // default value.
        ui->lblSlovySD->setText(money::AmountWords(money::AmountOrDefault(ui->rceCenaSD->text())));
        ui->dteDatum->setFocus();
        applyPrintMode();
        FillOnActivate = 0;
    } catch (...) {
        kv::showException(std::current_exception());
    }
}

// --- look-ups ----------------------------------------------------------------------------------------------

void T_frmDoklad::showLookup(const QString &sql, const QString &targets, const QString &widths, int height, int minWidth)
{
    // Shows the grid over Q_Pom; the targets and widths texts are handed to the panel as they
    // stand.
    pnlCombo->ShowLookupGrid(*Q_Pom, sql, targets, widths, 1, height, minWidth);
}

void T_frmDoklad::cbxTypDokladuButtonClick()
{
    // Choosing a series also sets edtTYPGID and edtUCTGID, which the number draw and the group and
    // invoice look-ups depend on.
    showLookup(SeriesLookupSql(CurrentUnitId), QStringLiteral("cbxTypDokladu;-edtTYPGID;cbxTypDokladu;;;-edtUCTGID;"), QString(), 300, 300);
}

void T_frmDoklad::cbxPartneriButtonClick()
{
    showLookup(PartnerLookupSql(), QStringLiteral("cbxPartneri;-edtPARGID;cbxPartneri;"), QString(), 120, 200);
}

void T_frmDoklad::cbxUcKodButtonClick()
{
    const QString sql = GroupLookupSql(ui->edtTYPGID->text());
    if (sql.isEmpty()) { // no series chosen: the query could not run
        kv::ShowInformation(Translate(QStringLiteral("V dokladu nejsou vyplněny všechny nutné položky.")));
        return;
    }
    showLookup(sql, QStringLiteral("cbxUcKod;-edtUCKGID;cbxUcKod;chbDP=A;"), QString(), 120, 200);
}

// Looks up the series' invoice letter first: "P" gives invoice class 1, "V" gives class 2, and any
// other letter returns without a message. Without a partner the link is cleared instead of
// offering invoices.
void T_frmDoklad::btnFakturaClick()
{
    QString letter;
    try {
        const QString sql = InvoiceTypeLetterSql(ui->edtTYPGID->text());
        // A missing series and a missing series row both end in the same message, through the
        // catch below.
        if (sql.isEmpty())
            throw std::invalid_argument("no series");
        SetQuerySQL(*Q_Pom, sql);
        Q_Pom->Open();
        if (Q_Pom->Eof()) {
            Q_Pom->Close();
            throw std::invalid_argument("no series row");
        }
        letter = Q_Pom->Fields(0).AsString();
        Q_Pom->Close();
    } catch (const std::exception &) {
        // A database error while reading the letter lands here too, since db::DbError is treated
        // as a std::exception, as it is in SaveDocument.
        kv::ShowInformation(Translate(QStringLiteral("V dokladu nejsou vyplněny všechny potřebné položky.")));
        return;
    }
    QChar invoiceClass;
    if (letter == QLatin1String("P"))
        invoiceClass = u'1';
    else if (letter == QLatin1String("V"))
        invoiceClass = u'2';
    else
        return;
    // Invoices are offered only for the chosen partner, so a cleared partner also clears the link.
    if (ui->edtPARGID->text().isEmpty()) {
        ui->cbxFaktura->clear();
        ui->edtFAKGID->clear();
        return;
    }
    const QString sql = InvoiceLookupSql(CurrentUnitId, invoiceClass, ui->edtPARGID->text());
    if (sql.isEmpty()) {
        kv::ShowInformation(Translate(QStringLiteral("V dokladu nejsou vyplněny všechny nutné položky.")));
        return;
    }
    showLookup(sql, QStringLiteral("cbxFaktura;-edtFAKGID;cbxFaktura;;"), QStringLiteral("0;120;70;120;"), 120, 250);
}

void T_frmDoklad::btnPartneriF1Click()
{
    ShowPartnerRegister(*this);
}

void T_frmDoklad::btnZaucF1Click()
{
    ShowCodeList(DocumentGroupsCodeList(), CurrentUnitId);
}

// --- keys and exits ----------------------------------------------------------------------------------------

bool T_frmDoklad::edtCisloKeyDown(int key)
{
    // Every Enter is consumed, so the key never travels on to the dialog.
    if (!kv::IsEnterKey(key))
        return false;
    // When a number is already there, the user must confirm drawing another; Cancel keeps the
    // current one.
    if (!ui->edtCislo->text().isEmpty()
        && kv::MessageDlg(Translate(QStringLiteral("Doklad má již přidělené číslo. Chcete přidělit další?")), kv::MsgKind::Warning,
                          kv::Buttons::OkCancel)
            == kv::Button::Cancel)
        return true;
    // An empty result means the draw failed and was already reported; the old number then stays.
    const QString number = NextDocumentNumber();
    if (!number.isEmpty())
        ui->edtCislo->setText(number);
    return true;
}

// Draws from the series named in cbxTypDokladu for the unit and cash desk, with a retaining commit
// on Q_Doklad's transaction.
QString T_frmDoklad::NextDocumentNumber()
{
    try {
        const numbering::SeriesChoice choice{ui->cbxTypDokladu->text(), CurrentUnitId, ui->edtUCTGID->text()};
        return numbering::DrawSeriesNumber(*Q_Doklad, choice, numbering::DrawCommit::Retaining).number;
    } catch (const numbering::NumberDrawError &e) {
        // A draw error shows its own message, and anything else goes to the general exception
        // display; both paths return an empty number.
        kv::ShowError(e.Message());
    } catch (...) {
        kv::showException(std::current_exception());
    }
    return {};
}

void T_frmDoklad::edtCisloExit()
{
    // Retitles the window from the number as it stands when the field is left.
    setWindowTitle(Translate(QStringLiteral("Doklad č")) + QStringLiteral(".: ") + ui->edtCislo->text());
}

bool T_frmDoklad::cbxTypDokladuKeyDown(int key)
{
    if (!kv::IsEnterKey(key))
        return false;
    cbxTypDokladuButtonClick();
    return true;
}

// An empty series pulls the focus back into the field, so the document is not left without a type.
// An open look-up is exempt, since it fills the field itself.
void T_frmDoklad::cbxTypDokladuExit()
{
    if (!ui->cbxTypDokladu->text().isEmpty() || pnlCombo->IsOpen())
        return;
    // Back into the field once the focus change is over (not while the window closes).
    QTimer::singleShot(0, this, [this] {
        // Checked again when the timer fires, because the user may have filled the field, opened a
        // look-up or the rate list, or closed the window in the meantime.
        if (isVisible() && ui->cbxTypDokladu->text().isEmpty() && !pnlCombo->IsOpen() && !ui->lbxDPH->isVisible())
            ui->cbxTypDokladu->setFocus();
    });
}

bool T_frmDoklad::cbxPartneriKeyDown(int key)
{
    if (kv::IsEnterKey(key)) {
        cbxPartneriButtonClick();
        return true;
    }
    if (key == Qt::Key_F1) {
        btnPartneriF1Click();
        return true;
    }
    // Backspace and Delete clear the whole partner name and its key together, never a single
    // character.
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
        ui->cbxPartneri->clear();
        ui->edtPARGID->clear();
        return true;
    }
    return false;
}

bool T_frmDoklad::cbxUcKodKeyDown(int key)
{
    if (kv::IsEnterKey(key)) {
        cbxUcKodButtonClick();
        return true;
    }
    if (key == Qt::Key_F1) {
        btnZaucF1Click();
        return true;
    }
    return false;
}

bool T_frmDoklad::cbxFakturaKeyDown(int key)
{
    if (kv::IsEnterKey(key)) {
        btnFakturaClick();
        return true;
    }
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
        removeInvoiceLink();
        return true;
    }
    return false;
}

void T_frmDoklad::removeInvoiceLink()
{
    // For an unsaved document there is no stored link, so only the fields are cleared. Otherwise
    // both keys must read as numbers before the delete is built. The fields are cleared whether or
    // not the delete succeeded.
    if (!ui->edtGID->text().isEmpty()) {
        // Removed at once (committed with the shared transaction's next commit); a link that
        // cannot be removed stays as it was.
        if (KeyOf(ui->edtGID->text()) && KeyOf(ui->edtFAKGID->text())) {
            try {
                ExecQuerySQL(*Q_Pom, InvoiceLinkDeleteSql(ui->edtGID->text(), ui->edtFAKGID->text(), CurrentUnitId));
            } catch (const db::DbError &) {
            }
        }
    }
    ui->cbxFaktura->clear();
    ui->edtFAKGID->clear();
}

void T_frmDoklad::cbxFakturaExit()
{
    if (ui->cbxFaktura->text().isEmpty())
        return;
    // Each time the field is left holding an invoice, a payment line is appended to the purpose;
    // leaving it twice appends the line twice.
    ui->memPoz->appendPlainText(Translate(QStringLiteral("Úhrada faktury č.:")) + ui->cbxFaktura->text());
}

// --- rates and amounts -----------------------------------------------------------------------------------

void T_frmDoklad::rceCenaSDExit()
{
    // A total that is no number changes nothing: the save names it.
    const auto total = ui->rceCenaSD->ReadValue();
    // With hand-typed VAT (cbxCalc checked) nothing is recomputed.
    if (ui->cbxCalc->isChecked() || !total)
        return;
    // Worked example at 21%: a total of 1210 gives base 1210*100/121 = 1000,00 and VAT 210,00. A
    // total of 1000 gives base 826,446… rounded to 826,45 and VAT 173,55.
    const money::VatAmounts a = money::FromTotal(*total, money::RateOfText(ui->cbxDPH->text()));
    ui->rceCenaBD->SetValue(a.base);
    ui->rceDPH->SetValue(a.vat);
    ui->lblSlovySD->setText(money::AmountWords(a.total));
}

void T_frmDoklad::rceCenaBDExit()
{
    const auto base = ui->rceCenaBD->ReadValue();
    if (ui->cbxCalc->isChecked() || !base)
        return;
    // Worked example at 21%: a base of 826,45 gives total 826,45*121/100 = 999,9995, which rounds
    // half away from zero to 1000,00, and VAT 173,55.
    const money::VatAmounts a = money::FromBase(*base, money::RateOfText(ui->cbxDPH->text()));
    ui->rceCenaSD->SetValue(a.total);
    ui->rceDPH->SetValue(a.vat);
    ui->lblSlovySD->setText(money::AmountWords(a.total));
}

void T_frmDoklad::cbxDPHButtonClick()
{
    if (!ui->cbxDPH->isEnabled())
        return;
    // The rate list drops down under the rate field, over the fields below it.
    ui->lbxDPH->move(ui->cbxDPH->mapTo(this, QPoint(0, ui->cbxDPH->height())));
    ui->lbxDPH->show();
    ui->lbxDPH->raise();
    ui->lbxDPH->setFocus();
    // Marks the current rate in the list before the user moves within it.
    lbxDPHEnter();
}

bool T_frmDoklad::cbxDPHKeyDown(int key)
{
    if (!kv::IsEnterKey(key))
        return false;
    cbxDPHButtonClick();
    return true;
}

void T_frmDoklad::lbxDPHEnter()
{
    // Selects the item whose text equals the rate field exactly. A typed " 21 % " matches nothing
    // and leaves the selection as it was.
    const QList<QListWidgetItem *> items = ui->lbxDPH->findItems(ui->cbxDPH->text(), Qt::MatchExactly);
    if (!items.isEmpty())
        ui->lbxDPH->setCurrentItem(items.first());
}

// Ends the rate list. The current item becomes the rate only when the choice goes towards the base
// field (Enter or a click). A plain exit towards chbDP (cbxDPHExit, also reached by Esc through
// Action1Execute) keeps the rate text as it was.
void T_frmDoklad::takeRate(QWidget *focusAfter)
{
    // Does nothing once the list is hidden. After a click takes a rate, the list's own focus-leave
    // calls this again and returns here.
    if (!ui->lbxDPH->isVisible())
        return;
    if (QListWidgetItem *item = ui->lbxDPH->currentItem(); item && focusAfter == ui->rceCenaBD)
        ui->cbxDPH->setText(item->text());
    // rceCenaSDExit does the recomputing: base and VAT follow the total at the rate now in the
    // field.
    if (!ui->cbxCalc->isChecked())
        rceCenaSDExit();
    ui->lbxDPH->hide();
    focusAfter->setFocus();
}

bool T_frmDoklad::lbxDPHKeyDown(int key)
{
    if (kv::IsEnterKey(key)) {
        takeRate(ui->rceCenaBD);
        return true;
    }
    if (key == Qt::Key_Escape) {
        // Esc pressed inside the list only hides it and leaves the rate field unchanged.
        ui->lbxDPH->hide();
        ui->rceCenaBD->setFocus();
        return true;
    }
    return false;
}

void T_frmDoklad::cbxDPHExit()
{
    takeRate(ui->chbDP);
}

void T_frmDoklad::cbxCalcClick()
{
    // Checking cbxCalc makes VAT editable; unchecking makes it read-only again, whatever the
    // automatic setting is.
    ui->rceDPH->setReadOnly(!ui->cbxCalc->isChecked());
}

// --- dates -------------------------------------------------------------------------------------------------

void T_frmDoklad::dteDatumExit()
{
    // Each warning for the date, compared with today, is shown as a message of its own.
    for (const QString &warning : DateWarnings(ui->dteDatum->Date(), QDate::currentDate()))
        kv::ShowInformation(Translate(warning));
}

// --- Esc, events -----------------------------------------------------------------------------------------

void T_frmDoklad::Action1Execute()
{
    // Closes the innermost open thing: the look-up, then the rate list, then the dialog. reject
    // goes through done and so through the save question.
    if (pnlCombo->IsOpen()) {
        pnlCombo->pnlComboExit();
        return;
    }
    if (ui->lbxDPH->isVisible()) {
        cbxDPHExit();
        return;
    }
    reject();
}

void T_frmDoklad::keyPressEvent(QKeyEvent *event)
{
    // An Esc key press reaching the dialog takes the same path as the shortcut instead of
    // QDialog's direct reject.
    if (event->key() == Qt::Key_Escape) {
        Action1Execute();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool T_frmDoklad::eventFilter(QObject *watched, QEvent *event)
{
    // A key press goes to the handler of its field; a handler that used the key stops it, and
    // otherwise the key reaches the field.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        bool used = false;
        if (watched == ui->edtCislo)
            used = edtCisloKeyDown(key);
        else if (watched == ui->cbxTypDokladu)
            used = cbxTypDokladuKeyDown(key);
        else if (watched == ui->cbxPartneri)
            used = cbxPartneriKeyDown(key);
        else if (watched == ui->cbxUcKod)
            used = cbxUcKodKeyDown(key);
        else if (watched == ui->cbxFaktura)
            used = cbxFakturaKeyDown(key);
        else if (watched == ui->cbxDPH)
            used = cbxDPHKeyDown(key);
        else if (watched == ui->lbxDPH)
            used = lbxDPHKeyDown(key);
        if (used)
            return true;
    } else if (event->type() == QEvent::FocusIn && watched == ui->lbxDPH) {
        // Entering the list marks the rate that is currently in the field.
        lbxDPHEnter();
    } else if (kv::LeavesForAnotherControl(event)) {
        // Exit handlers run only when the focus moves to another control of the window.
        if (watched == ui->edtCislo)
            edtCisloExit();
        else if (watched == ui->cbxTypDokladu)
            cbxTypDokladuExit();
        else if (watched == ui->cbxFaktura)
            cbxFakturaExit();
        else if (watched == ui->rceCenaSD)
            rceCenaSDExit();
        else if (watched == ui->rceCenaBD)
            rceCenaBDExit();
        else if (watched == ui->lbxDPH)
            cbxDPHExit();
        else if (watched == ui->dteDatum)
            dteDatumExit();
    }
    // Events that no handler used continue to QDialog's normal processing.
    return QDialog::eventFilter(watched, event);
}

// --- saving ------------------------------------------------------------------------------------------------

QDate T_frmDoklad::DocumentDate() const
{
    return ui->dteDatum->Date();
}

// Copies the controls into a header. The rate and the amounts go as their typed texts, and the key
// fields as their texts.
DocumentHeader T_frmDoklad::headerFromControls(const QDate &date) const
{
    DocumentHeader h;
    h.gid = ui->edtGID->text();
    h.seriesId = ui->edtTYPGID->text();
    h.partnerId = ui->edtPARGID->text();
    h.groupId = ui->edtUCKGID->text();
    h.cashDeskId = ui->edtUCTGID->text();
    h.date = date;
    h.number = ui->edtCislo->text();
    h.purpose = ui->memPoz->toPlainText();
    // The words are taken from the label as last computed, not recomputed here from the total.
    h.words = ui->lblSlovySD->text();
    h.rate = ui->cbxDPH->text();
    h.total = ui->rceCenaSD->text();
    h.base = ui->rceCenaBD->text();
    h.vat = ui->rceDPH->text();
    h.inTax = ui->chbDP->isChecked();
    h.vatByHand = ui->cbxCalc->isChecked();
    h.linkedInvoiceId = ui->edtFAKGID->text();
    h.unitId = CurrentUnitId;
    return h;
}

void T_frmDoklad::SaveDocument()
{
    DocumentSaveFailed = false;
    auto refuse = [](const QString &message) {
        kv::ShowInformation(Translate(message));
        DocumentSaveFailed = true;
    };
    // The checks run in order and stop at the first failure, each refusal naming what is missing.
    if (records::DateTextIsEmpty(ui->dteDatum->text()))
        return refuse(QStringLiteral("Nelze uložit doklad bez data vystavení."));
    if (ui->edtTYPGID->text().isEmpty())
        return refuse(QStringLiteral("Nelze uložit doklad bez určení jeho typu."));
    if (ui->edtCislo->text().isEmpty())
        return refuse(QStringLiteral("Nelze uložit doklad bez jeho čísla."));
    // A date text that is not empty can still be no valid date, for example a day that does not
    // exist.
    const QDate date = ui->dteDatum->Date();
    if (!date.isValid())
        return refuse(QStringLiteral("Datum dokladu není platné datum."));

    // Every amount is stored as typed or the save is refused, naming the field.
    const std::pair<const QLineEdit *, const char *> amounts[] = {
        {ui->rceCenaSD, "Cena včetně DPH"}, {ui->rceCenaBD, "Cena bez DPH"}, {ui->rceDPH, "Hodnota DPH"}};
    // Uses MoneyLimits for all three fields. For example, "10-5" in the total refuses with "Cena
    // včetně DPH: „10-5“ není číslo.".
    for (const auto &[edit, field] : amounts) {
        const QString problem = money::AmountProblem(Translate(QString::fromUtf8(field)), edit->text());
        if (!problem.isEmpty()) {
            kv::ShowWarning(problem);
            DocumentSaveFailed = true;
            return;
        }
    }

    // A partner name cleared by hand also drops its key, so no hidden partner is stored.
    if (ui->cbxPartneri->text().isEmpty())
        ui->edtPARGID->clear();

    try {
        // StoreDocument gets the state read at showing or at the last save. Its returned key goes
        // into edtGID, so rememberStoredState and later saves work with the stored row.
        ui->edtGID->setText(StoreDocument(*Q_Doklad, *SP, headerFromControls(date), m_storedState));
    } catch (const std::exception &e) {
        // Nothing of this save stays: a new document keeps no key that looks stored.
        DocumentSaveFailed = true;
        QString reason = QString::fromUtf8(e.what());
        // A lock conflict shows a retry message, database and conversion errors show their own
        // message, and any other exception shows its what() text.
        if (const auto *dbError = dynamic_cast<const db::DbError *>(&e))
            reason = dbError->IsLockConflict()
                ? Translate(QStringLiteral("Doklad právě ukládá jiný uživatel. Zkuste to prosím za chvíli znovu."))
                : dbError->Message();
        else if (const auto *convert = dynamic_cast<const ConvertError *>(&e))
            reason = convert->Message();
        kv::ShowError(Translate(QStringLiteral("Doklad se nepodařilo uložit.")) + u'\n' + reason);
        return;
    }
    // What this window wrote is the state a later save in this showing compares against.
    rememberStoredState();
    // The document's year and month become the ledger's current ones after a successful save.
    CurrentYear = QString::number(date.year());
    CurrentMonth = date.month();
}

// The stored row as this showing knows it: what a later save compares against, so that no save
// overwrites another user's change.
void T_frmDoklad::rememberStoredState()
{
    // Reset first, so that a new document or a failed read leaves no earlier state behind.
    m_storedState.reset();
    const std::optional<qint64> key = KeyOf(ui->edtGID->text());
    // Without a key (a new document) there is nothing to compare against.
    if (!key)
        return;
    try {
        m_storedState = ReadDocumentState(*Q_Doklad, *key);
    } catch (const db::DbError &) {
        // Unknown: the save then checks only that the row still exists.
    }
}

// --- closing -----------------------------------------------------------------------------------------------

bool T_frmDoklad::FormCloseQuery()
{
    // The program is being ended from outside: closes as with "Ne", asking nothing.
    if (ShutdownRequested)
        return true;
    // Yes falls through and saves; the window then closes only when that save did not fail.
    switch (kv::MessageDlg(Translate(QStringLiteral("Uložit změny?")), kv::MsgKind::Confirmation, kv::Buttons::YesNoCancel)) {
    case kv::Button::Cancel: return false;
    case kv::Button::No: return true;
    default: break;
    }
    SaveDocument();
    return !DocumentSaveFailed;
}

void T_frmDoklad::done(int result)
{
    // A hidden dialog closes without asking anything.
    if (!isVisible()) {
        QDialog::done(result);
        return;
    }
    // The question is asked once per showing: a later done call after approval skips it, and
    // showEvent resets the approval.
    if (!m_closeApproved) {
        // The open look-up is hidden first, so it does not stay over the question.
        if (pnlCombo->IsOpen())
            pnlCombo->hide();
        if (!FormCloseQuery())
            return;
        m_closeApproved = true;
    }
    // Every close of a visible dialog that gets this far stores the print query and the print
    // mode.
    FormClose();
    QDialog::done(result);
}

void T_frmDoklad::FormClose()
{
    const QString mode = formprint::FormPrintModeText(ui->btnPrint->State());
    // The print query is stored only while its button is shown, and committed (retaining) only
    // when StoreFormPrintSql reports it wrote something.
    if (!ui->btnReport->isHidden()) {
        try {
            if (formprint::StoreFormPrintSql(*Q_Doklad, objectName(), DocumentPrintSql)) {
                if (db::Transaction *tr = Q_Doklad->TransactionObj(); tr && tr->Active())
                    tr->CommitRetaining();
            }
        } catch (...) {
            kv::showException(std::current_exception());
        }
    }
    try {
        // Writes the print mode only if it differs from the one shown, then records it as the one
        // shown.
        LedgerIni().WriteChanged({PrintModeKey(mode)}, m_iniShown);
        m_iniShown = {PrintModeKey(mode)};
    } catch (const kv::IniError &e) {
        ReportIniWriteFailure(e);
    }
}

// --- printing, print query, scans --------------------------------------------------------------------------

bool T_frmDoklad::PrintDocument(const QString &pdfPath)
{
    // Saving, committing and printing run in this order; a failed save or a failed commit prints
    // nothing.
    SaveDocument();
    if (DocumentSaveFailed)
        return false;
    // A printed document is in the books at once: its paper never exists without its row.
    try {
        if (db::Transaction *tr = Q_Doklad->TransactionObj(); tr && tr->Active())
            tr->CommitRetaining();
    } catch (const db::DbError &error) {
        kv::ShowError(Translate(QStringLiteral("Doklad se nepodařilo uložit, nic se netiskne.")) + u'\n' + error.Message());
        return false;
    }
    // Prints the stored row by its key with the form's print query and the button's mode; pdfPath
    // is passed through as given.
    return formprint::PrintRecord(*Q_Report, DocumentPrintSql, ui->edtGID->text(), ui->cbxTypDokladu->text(), ui->btnPrint->State(), pdfPath);
}

void T_frmDoklad::btnPrintClick()
{
    // Without a stored print query the button does nothing.
    if (m_printDisabled)
        return;
    PrintDocument();
}

void T_frmDoklad::btnReportClick()
{
    T_frmReportSQL::EditPrintSql(DocumentPrintSql, this);
}

void T_frmDoklad::btnScanClick()
{
    // Scans need a stored document, so the save runs first; its key and number are then passed to
    // ShowScans together with 'D'.
    SaveDocument();
    if (DocumentSaveFailed)
        return;
    ShowScans(u'D', ui->edtGID->text(), ui->edtCislo->text());
}
