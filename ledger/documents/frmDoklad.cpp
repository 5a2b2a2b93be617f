#include "frmDoklad.h"
#include "ui_frmDoklad.h"

#include "frmReportSQL.h"
#include "uFormPrint.h"
#include "uLookupPanel.h"
#include "uMoney.h"
#include "uNumbering.h"
#include "uRecordEdits.h"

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

T_frmDoklad *_frmDoklad = nullptr;
bool DocumentSaveFailed = false;
QString DocumentPrintSql;


namespace {

// A focus change that leaves a control for another control of the window (not for a message
// box or a dialog opened from it, after which the focus comes back).
bool leavesForControl(QEvent *event)
{
    if (event->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

} // namespace

// --- the window --------------------------------------------------------------------------------------------

T_frmDoklad::T_frmDoklad(db::Database *IBDB, db::Transaction *TR_Def, QWidget *parent)
    : QDialog(parent), ui(new Ui::T_frmDoklad)
{
    ui->setupUi(this);
    dteDatum = ui->dteDatum;
    cbxTypDokladu = ui->cbxTypDokladu;
    btnTypDokladu = ui->btnTypDokladu;
    edtTYPGID = ui->edtTYPGID;
    edtUCTGID = ui->edtUCTGID;
    edtCislo = ui->edtCislo;
    Label6 = ui->Label6;
    rceCenaSD = ui->rceCenaSD;
    cbxDPH = ui->cbxDPH;
    cbbDPH = ui->cbbDPH;
    lbxDPH = ui->lbxDPH;
    rceCenaBD = ui->rceCenaBD;
    rceDPH = ui->rceDPH;
    cbxCalc = ui->cbxCalc;
    chbDP = ui->chbDP;
    lblSlovySD = ui->lblSlovySD;
    cbxUcKod = ui->cbxUcKod;
    btnUcKod = ui->btnUcKod;
    btnZaucF1 = ui->btnZaucF1;
    edtUCKGID = ui->edtUCKGID;
    cbxPartneri = ui->cbxPartneri;
    btnPartneri = ui->btnPartneri;
    btnPartneriF1 = ui->btnPartneriF1;
    edtPARGID = ui->edtPARGID;
    cbxFaktura = ui->cbxFaktura;
    btnFaktura = ui->btnFaktura;
    edtFAKGID = ui->edtFAKGID;
    memPoz = ui->memPoz;
    edtGID = ui->edtGID;
    GroupBox1 = ui->GroupBox1;
    GroupBox2 = ui->GroupBox2;
    lblStatPokl = ui->lblStatPokl;
    lblStatBan = ui->lblStatBan;
    lblMode = ui->lblMode;
    btnPrint = ui->btnPrint;
    btnReport = ui->btnReport;
    btnScan = ui->btnScan;

    edtCislo->installEventFilter(this);
    // Numbers are kept in capitals.
    connect(edtCislo, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (text != text.toUpper()) {
            const int pos = edtCislo->cursorPosition();
            edtCislo->setText(text.toUpper());
            edtCislo->setCursorPosition(pos);
        }
    });

    auto colour = [](QWidget *w, int tcolor) {
        QPalette p = w->palette();
        p.setColor(QPalette::Base, kv::fromTColor(tcolor));
        w->setPalette(p);
    };
    colour(memPoz, 8454143);
    colour(lbxDPH, 11468799);

    pnlCombo = new lookup::LookupPanel(this, lookup::LookupStyle::Document());

    Action1 = new QAction(this);
    Action1->setObjectName(QStringLiteral("Action1"));
    Action1->setShortcut(QKeySequence(Qt::Key_Escape));
    Action1->setShortcutContext(Qt::WindowShortcut);
    addAction(Action1);
    connect(Action1, &QAction::triggered, this, &T_frmDoklad::Action1Execute);

    for (QWidget *w : std::initializer_list<QWidget *>{dteDatum, cbxTypDokladu, edtCislo, rceCenaSD, rceCenaBD, cbxDPH, lbxDPH,
                                                       cbxUcKod, cbxPartneri, cbxFaktura})
        w->installEventFilter(this);

    // Enter belongs to the fields (look-ups, number draw, calendar, calculator), never to a
    // button: a check box or a read-only amount must not save and open the scans.
    for (QPushButton *button : findChildren<QPushButton *>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    connect(btnTypDokladu, &QToolButton::clicked, this, &T_frmDoklad::cbxTypDokladuButtonClick);
    connect(btnPartneri, &QToolButton::clicked, this, &T_frmDoklad::cbxPartneriButtonClick);
    connect(btnPartneriF1, &QToolButton::clicked, this, &T_frmDoklad::btnPartneriF1Click);
    connect(btnUcKod, &QToolButton::clicked, this, &T_frmDoklad::cbxUcKodButtonClick);
    connect(btnZaucF1, &QToolButton::clicked, this, &T_frmDoklad::btnZaucF1Click);
    connect(btnFaktura, &QToolButton::clicked, this, &T_frmDoklad::btnFakturaClick);
    connect(cbbDPH, &QToolButton::clicked, this, &T_frmDoklad::cbxDPHButtonClick);
    connect(cbxCalc, &QCheckBox::clicked, this, &T_frmDoklad::cbxCalcClick);
    connect(btnPrint, &QToolButton::clicked, this, &T_frmDoklad::btnPrintClick);
    connect(btnReport, &QPushButton::clicked, this, &T_frmDoklad::btnReportClick);
    connect(btnScan, &QPushButton::clicked, this, &T_frmDoklad::btnScanClick);
    connect(lbxDPH, &QListWidget::itemActivated, this, [this] { takeRate(rceCenaBD); });

    Q_Doklad = new db::Query(IBDB, TR_Def, this);
    Q_Pom = new db::Query(IBDB, TR_Def, this);
    Q_Report = new db::Query(IBDB, TR_Def, this);
    SP = new db::StoredProc(IBDB, TR_Def, this);

    // The print layer learns the ledger's formats when the ledger starts.
    formprint::RegisterLedgerFormatters();
}

T_frmDoklad::~T_frmDoklad()
{
    if (_frmDoklad == this)
        _frmDoklad = nullptr;
    delete ui;
}

// --- opening ------------------------------------------------------------------------------------------

namespace {

// An amount of a list cell as an edit shows it ("1 234,50 Kč" -> "1234,5").
QString amountOfCell(const QString &cell)
{
    return money::AmountEditText(money::DigitsOrDefault(cell));
}

} // namespace

void T_frmDoklad::Open(OpenMode mode, const DocumentListRow &row)
{
    const bool isNew = mode == OpenMode::New;
    const bool edit = mode == OpenMode::Edit;
    const DocumentListRow r = isNew ? DocumentListRow() : row;
    const bool vat = UnitIsVatPayer == 1;
    rceCenaBD->setEnabled(vat);
    cbxDPH->setEnabled(vat);
    rceDPH->setEnabled(vat);
    rceDPH->setReadOnly(VatComputedAutomatically());
    rceDPH->setText(isNew ? QStringLiteral("0") : r.vat);
    cbxCalc->setChecked(edit && r.vatByHand == QStringLiteral("A"));
    setWindowTitle(Translate(QStringLiteral("Doklad č.: ")) + r.number);
    lblMode->setText(Translate(edit ? QStringLiteral("Úprava dokladu")
                                    : mode == OpenMode::Copy ? QStringLiteral("Kopie dokladu") : QStringLiteral("Nový doklad")));
    if (isNew) {
        dteDatum->SetDate(NewRecordDate());
        rceCenaSD->setText(QStringLiteral("0"));
        rceCenaBD->setText(QStringLiteral("0"));
        cbxDPH->setText(QStringLiteral("0%"));
        memPoz->clear();
    } else {
        dteDatum->setText(r.date);
        rceCenaSD->setText(amountOfCell(r.total));
        rceCenaBD->setText(amountOfCell(r.base));
        cbxDPH->setText(amountOfCell(r.rate) + u'%');
        memPoz->setPlainText(r.purpose);
    }
    edtCislo->setText(edit ? r.number : QString());
    if (isNew)
        edtCislo->setEnabled(true);
    cbxTypDokladu->setText(r.typeName);
    cbxPartneri->setText(r.partner);
    cbxUcKod->setText(r.groupName);
    edtGID->setText(edit ? r.gid : QString());
    edtPARGID->setText(r.partnerId);
    edtTYPGID->setText(r.seriesId);
    edtUCKGID->setText(r.groupId);
    edtUCTGID->setText(r.cashDeskId);
    chbDP->setChecked(isNew || r.inTaxFlag == QStringLiteral("A"));
    edtFAKGID->clear();
    cbxFaktura->clear();
    if (!isNew) {
        // The invoice the document pays.
        SetQuerySQL(*Q_Pom, LinkedInvoiceSql(r.gid, CurrentUnitId));
        Q_Pom->Open();
        if (!Q_Pom->Eof()) {
            edtFAKGID->setText(Q_Pom->Fields(0).AsString());
            cbxFaktura->setText(Q_Pom->Fields(1).AsString());
        }
        Q_Pom->Close();
    }
    FillOnActivate = 1;
}

// --- activation ------------------------------------------------------------------------------------------

void T_frmDoklad::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_closeApproved = false;
    if (!event->spontaneous())
        FormActivate();
}

void T_frmDoklad::translateCaptions()
{
    const std::pair<QWidget *, const char *> captions[] = {
        {ui->lblDatum, "Datum:"},
        {ui->lblTypDokladu, "Typ dokladu:"},
        {ui->lblCislo, "Číslo: "},
        {Label6, "(Po stisku ENTER se vygeneruje)"},
        {ui->lblCenaSD, "Cena včetně DPH:"},
        {ui->lblSazbaDPH, "Sazba DPH:"},
        {ui->lblCenaBD, "Cena bez DPH:"},
        {ui->lblHodnotaDPH, "Hodnota DPH:"},
        {chbDP, "Zahrnovat do základu DP"},
        {ui->lblSlovy, "Slovy:"},
        {ui->lblUcKod, "Zaúčtovat jako:"},
        {ui->lblPartneri, "Od koho/Pro koho:"},
        {ui->lblFaktura, "Přiřadit k faktuře:"},
        {ui->lblPoz, "Účel:"},
        {ui->lblPokladny, "POKLADNY: "},
        {ui->lblBanky, "BANKY:"},
        {btnScan, "Scan kopie"},
        {lblStatPokl, "Stav pokladna před:"},
        {lblStatBan, "Stav banka před:"},
    };
    for (const auto &[widget, text] : captions) {
        const QString translated = Translate(QString::fromUtf8(text));
        if (auto *label = qobject_cast<QLabel *>(widget))
            label->setText(translated);
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            button->setText(translated);
    }
    GroupBox1->setTitle(Translate(QStringLiteral("Ostatní: ")));
    GroupBox2->setTitle(Translate(QStringLiteral("Stavy před: ")));
}

void T_frmDoklad::fillRateList()
{
    lbxDPH->clear();
    for (int rate : {VatRateZero, VatRateStandard, VatRateReduced})
        lbxDPH->addItem(QString::number(rate) + u'%');
}

void T_frmDoklad::showBalances()
{
    const DocumentBalances b = ReadDocumentBalances(*Q_Pom, CurrentUnitId, CurrentYear);
    const QString currency = Translate(QStringLiteral(" Kč")).trimmed();
    lblStatPokl->setText(FormatCurrency(currency, b.cash.toDouble()));
    lblStatBan->setText(FormatCurrency(currency, b.bank.toDouble()));
}

void T_frmDoklad::applyPrintMode()
{
    const formprint::PrintModeEffect effect = formprint::FormPrintModeEffect(ReadPrintMode());
    btnPrint->SetEditEnabled(true);
    if (effect.state)
        btnPrint->SetState(*effect.state);
    btnReport->setVisible(effect.sqlButtonVisible);
    const std::optional<QString> sql = formprint::LoadFormPrintSql(*Q_Doklad, objectName());
    DocumentPrintSql = sql.value_or(QString());
    if (!sql)
        m_printDisabled = true;
    btnPrint->setEnabled(!m_printDisabled);
}

void T_frmDoklad::FormActivate()
{
    if (!FillOnActivate)
        return;
    try {
        translateCaptions();
        fillRateList();
        showBalances();
        lblSlovySD->setText(money::AmountWords(money::AmountOrDefault(rceCenaSD->text())));
        dteDatum->setFocus();
        applyPrintMode();
        FillOnActivate = 0;
    } catch (...) {
        kv::showException(std::current_exception());
    }
}

// --- look-ups ----------------------------------------------------------------------------------------------

void T_frmDoklad::showLookup(const QString &sql, const QString &targets, const QString &widths, int height, int minWidth)
{
    pnlCombo->ShowLookupGrid(*Q_Pom, sql, targets, widths, 1, height, minWidth);
}

void T_frmDoklad::cbxTypDokladuButtonClick()
{
    showLookup(SeriesLookupSql(CurrentUnitId), QStringLiteral("cbxTypDokladu;-edtTYPGID;cbxTypDokladu;;;-edtUCTGID;"), QString(), 300, 300);
}

void T_frmDoklad::cbxPartneriButtonClick()
{
    showLookup(PartnerLookupSql(), QStringLiteral("cbxPartneri;-edtPARGID;cbxPartneri;"), QString(), 120, 200);
}

void T_frmDoklad::cbxUcKodButtonClick()
{
    const QString sql = GroupLookupSql(edtTYPGID->text());
    if (sql.isEmpty()) { // no series chosen: the query could not run
        kv::ShowInformation(Translate(QStringLiteral("V dokladu nejsou vyplněny všechny nutné položky.")));
        return;
    }
    showLookup(sql, QStringLiteral("cbxUcKod;-edtUCKGID;cbxUcKod;chbDP=A;"), QString(), 120, 200);
}

void T_frmDoklad::btnFakturaClick()
{
    QString letter;
    try {
        const QString sql = InvoiceTypeLetterSql(edtTYPGID->text());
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
    if (edtPARGID->text().isEmpty()) {
        cbxFaktura->clear();
        edtFAKGID->clear();
        return;
    }
    const QString sql = InvoiceLookupSql(CurrentUnitId, invoiceClass, edtPARGID->text());
    if (sql.isEmpty()) {
        kv::ShowInformation(Translate(QStringLiteral("V dokladu nejsou vyplněny všechny nutné položky.")));
        return;
    }
    showLookup(sql, QStringLiteral("cbxFaktura;-edtFAKGID;cbxFaktura;;"), QStringLiteral("0;120;70;120;"), 120, 250);
}

void T_frmDoklad::btnPartneriF1Click()
{
    OpenOtherWindow(LedgerOtherWindows().Partners, *this);
}

void T_frmDoklad::btnZaucF1Click()
{
    OpenOtherWindow(LedgerOtherWindows().CodeList, DocumentGroupsCodeList());
}

// --- keys and exits ----------------------------------------------------------------------------------------

bool T_frmDoklad::edtCisloKeyDown(int key)
{
    if (!kv::IsEnterKey(key))
        return false;
    if (!edtCislo->text().isEmpty()
        && kv::MessageDlg(Translate(QStringLiteral("Doklad má již přidělené číslo. Chcete přidělit další?")), kv::MsgKind::Warning,
                          kv::Buttons::OkCancel)
            == kv::Button::Cancel)
        return true;
    const QString number = NextDocumentNumber();
    if (!number.isEmpty())
        edtCislo->setText(number);
    return true;
}

QString T_frmDoklad::NextDocumentNumber()
{
    try {
        const numbering::SeriesChoice choice{cbxTypDokladu->text(), CurrentUnitId, edtUCTGID->text()};
        return numbering::DrawSeriesNumber(*Q_Doklad, choice, numbering::DrawCommit::Retaining).number;
    } catch (const numbering::NumberDrawError &e) {
        kv::ShowError(e.Message());
    } catch (...) {
        kv::showException(std::current_exception());
    }
    return {};
}

void T_frmDoklad::edtCisloExit()
{
    setWindowTitle(Translate(QStringLiteral("Doklad č")) + QStringLiteral(".: ") + edtCislo->text());
}

bool T_frmDoklad::cbxTypDokladuKeyDown(int key)
{
    if (!kv::IsEnterKey(key))
        return false;
    cbxTypDokladuButtonClick();
    return true;
}

void T_frmDoklad::cbxTypDokladuExit()
{
    if (!cbxTypDokladu->text().isEmpty() || pnlCombo->IsOpen())
        return;
    // Back into the field once the focus change is over (not while the window closes).
    QTimer::singleShot(0, this, [this] {
        if (isVisible() && cbxTypDokladu->text().isEmpty() && !pnlCombo->IsOpen() && !lbxDPH->isVisible())
            cbxTypDokladu->setFocus();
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
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
        cbxPartneri->clear();
        edtPARGID->clear();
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
    if (!edtGID->text().isEmpty()) {
        // Removed at once (committed with the shared transaction's next commit); a link that
        // cannot be removed stays as it was.
        if (KeyOf(edtGID->text()) && KeyOf(edtFAKGID->text())) {
            try {
                ExecQuerySQL(*Q_Pom, InvoiceLinkDeleteSql(edtGID->text(), edtFAKGID->text(), CurrentUnitId));
            } catch (const db::DbError &) {
            }
        }
    }
    cbxFaktura->clear();
    edtFAKGID->clear();
}

void T_frmDoklad::cbxFakturaExit()
{
    if (cbxFaktura->text().isEmpty())
        return;
    memPoz->appendPlainText(Translate(QStringLiteral("Úhrada faktury č.:")) + cbxFaktura->text());
}

// --- rates and amounts -----------------------------------------------------------------------------------

void T_frmDoklad::rceCenaSDExit()
{
    if (cbxCalc->isChecked())
        return;
    const money::VatAmounts a = money::FromTotal(rceCenaSD->Value(), money::RateOfText(cbxDPH->text()));
    rceCenaBD->SetValue(a.base);
    rceDPH->SetValue(a.vat);
    lblSlovySD->setText(money::AmountWords(a.total));
}

void T_frmDoklad::rceCenaBDExit()
{
    if (cbxCalc->isChecked())
        return;
    const money::VatAmounts a = money::FromBase(rceCenaBD->Value(), money::RateOfText(cbxDPH->text()));
    rceCenaSD->SetValue(a.total);
    rceDPH->SetValue(a.vat);
    lblSlovySD->setText(money::AmountWords(a.total));
}

void T_frmDoklad::cbxDPHButtonClick()
{
    if (!cbxDPH->isEnabled())
        return;
    // The rate list drops down under the rate field, over the fields below it.
    lbxDPH->move(cbxDPH->mapTo(this, QPoint(0, cbxDPH->height())));
    lbxDPH->show();
    lbxDPH->raise();
    lbxDPH->setFocus();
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
    const QList<QListWidgetItem *> items = lbxDPH->findItems(cbxDPH->text(), Qt::MatchExactly);
    if (!items.isEmpty())
        lbxDPH->setCurrentItem(items.first());
}

void T_frmDoklad::takeRate(QWidget *focusAfter)
{
    if (!lbxDPH->isVisible())
        return;
    if (QListWidgetItem *item = lbxDPH->currentItem(); item && focusAfter == rceCenaBD)
        cbxDPH->setText(item->text());
    if (!cbxCalc->isChecked())
        rceCenaSDExit();
    lbxDPH->hide();
    focusAfter->setFocus();
}

bool T_frmDoklad::lbxDPHKeyDown(int key)
{
    if (kv::IsEnterKey(key)) {
        takeRate(rceCenaBD);
        return true;
    }
    if (key == Qt::Key_Escape) {
        lbxDPH->hide();
        rceCenaBD->setFocus();
        return true;
    }
    return false;
}

void T_frmDoklad::cbxDPHExit()
{
    takeRate(chbDP);
}

void T_frmDoklad::cbxCalcClick()
{
    rceDPH->setReadOnly(!cbxCalc->isChecked());
}

// --- dates -------------------------------------------------------------------------------------------------

void T_frmDoklad::dteDatumExit()
{
    for (const QString &warning : DateWarnings(dteDatum->Date(), QDate::currentDate()))
        kv::ShowInformation(Translate(warning));
}

// --- Esc, events -----------------------------------------------------------------------------------------

void T_frmDoklad::Action1Execute()
{
    if (pnlCombo->IsOpen()) {
        pnlCombo->pnlComboExit();
        return;
    }
    if (lbxDPH->isVisible()) {
        cbxDPHExit();
        return;
    }
    reject();
}

void T_frmDoklad::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        Action1Execute();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool T_frmDoklad::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        bool used = false;
        if (watched == edtCislo)
            used = edtCisloKeyDown(key);
        else if (watched == cbxTypDokladu)
            used = cbxTypDokladuKeyDown(key);
        else if (watched == cbxPartneri)
            used = cbxPartneriKeyDown(key);
        else if (watched == cbxUcKod)
            used = cbxUcKodKeyDown(key);
        else if (watched == cbxFaktura)
            used = cbxFakturaKeyDown(key);
        else if (watched == cbxDPH)
            used = cbxDPHKeyDown(key);
        else if (watched == lbxDPH)
            used = lbxDPHKeyDown(key);
        if (used)
            return true;
    } else if (event->type() == QEvent::FocusIn && watched == lbxDPH) {
        lbxDPHEnter();
    } else if (leavesForControl(event)) {
        if (watched == edtCislo)
            edtCisloExit();
        else if (watched == cbxTypDokladu)
            cbxTypDokladuExit();
        else if (watched == cbxFaktura)
            cbxFakturaExit();
        else if (watched == rceCenaSD)
            rceCenaSDExit();
        else if (watched == rceCenaBD)
            rceCenaBDExit();
        else if (watched == lbxDPH)
            cbxDPHExit();
        else if (watched == dteDatum)
            dteDatumExit();
    }
    return QDialog::eventFilter(watched, event);
}

// --- saving ------------------------------------------------------------------------------------------------

DocumentHeader T_frmDoklad::headerFromControls(const QDate &date) const
{
    DocumentHeader h;
    h.gid = edtGID->text();
    h.seriesId = edtTYPGID->text();
    h.partnerId = edtPARGID->text();
    h.groupId = edtUCKGID->text();
    h.cashDeskId = edtUCTGID->text();
    h.date = date;
    h.number = edtCislo->text();
    h.purpose = memPoz->toPlainText();
    h.words = lblSlovySD->text();
    h.rate = cbxDPH->text();
    h.total = rceCenaSD->text();
    h.base = rceCenaBD->text();
    h.vat = rceDPH->text();
    h.inTax = chbDP->isChecked();
    h.vatByHand = cbxCalc->isChecked();
    h.linkedInvoiceId = edtFAKGID->text();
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
    if (records::DateTextIsEmpty(dteDatum->text()))
        return refuse(QStringLiteral("Nelze uložit doklad bez data vystavení."));
    if (edtTYPGID->text().isEmpty())
        return refuse(QStringLiteral("Nelze uložit doklad bez určení jeho typu."));
    if (edtCislo->text().isEmpty())
        return refuse(QStringLiteral("Nelze uložit doklad bez jeho čísla."));
    const QDate date = dteDatum->Date();
    if (!date.isValid())
        return refuse(QStringLiteral("Datum dokladu není platné datum."));

    if (cbxPartneri->text().isEmpty())
        edtPARGID->clear();

    try {
        edtGID->setText(StoreDocument(*Q_Doklad, *SP, headerFromControls(date)));
    } catch (const std::exception &e) {
        // Nothing of this save stays: a new document keeps no key that looks stored.
        DocumentSaveFailed = true;
        QString reason = QString::fromUtf8(e.what());
        if (const auto *dbError = dynamic_cast<const db::DbError *>(&e))
            reason = dbError->Message();
        else if (const auto *convert = dynamic_cast<const ConvertError *>(&e))
            reason = convert->Message();
        kv::ShowError(Translate(QStringLiteral("Doklad se nepodařilo uložit.")) + u'\n' + reason);
        return;
    }
    CurrentYear = QString::number(date.year());
    CurrentMonth = date.month();
}

// --- closing -----------------------------------------------------------------------------------------------

bool T_frmDoklad::FormCloseQuery()
{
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
    if (!isVisible()) {
        QDialog::done(result);
        return;
    }
    if (!m_closeApproved) {
        if (pnlCombo->IsOpen())
            pnlCombo->hide();
        if (!FormCloseQuery())
            return;
        m_closeApproved = true;
    }
    FormClose();
    QDialog::done(result);
}

void T_frmDoklad::FormClose()
{
    const QString mode = formprint::FormPrintModeText(btnPrint->State());
    if (!btnReport->isHidden()) {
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
        WritePrintMode(mode);
    } catch (...) {
        kv::showException(std::current_exception());
    }
}

// --- printing, print query, scans --------------------------------------------------------------------------

bool T_frmDoklad::PrintDocument(const QString &pdfPath)
{
    SaveDocument();
    if (DocumentSaveFailed)
        return false;
    return formprint::PrintRecord(*Q_Report, DocumentPrintSql, edtGID->text(), cbxTypDokladu->text(), btnPrint->State(), pdfPath);
}

void T_frmDoklad::btnPrintClick()
{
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
    SaveDocument();
    if (DocumentSaveFailed)
        return;
    OpenOtherWindow(LedgerOtherWindows().Scans, u'D', edtGID->text(), edtCislo->text());
}
