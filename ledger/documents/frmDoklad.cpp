#include "frmDoklad.h"
#include "ui_frmDoklad.h"

#include "frmPartneri.h"
#include "frmReportSQL.h"
#include "frmTable.h"
#include "uDocumentState.h"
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
#include "platform/db/Database.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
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

std::function<void(QChar kind, const QString &key, const QString &caption)> ShowScanWindow;

namespace {

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// A focus change that leaves a control for another control of the window (not for a message
// box or a dialog opened from it, after which the focus comes back).
bool leavesForControl(QEvent *event)
{
    if (event->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

// The whole number of a key text, nothing when it is none.
std::optional<qint64> keyOf(const QString &text)
{
    bool ok = false;
    const qint64 id = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

const QString NotAvailable = QStringLiteral("Toto okno zatím není v programu k dispozici.");

} // namespace

// --- plain routines --------------------------------------------------------------------------------------

QString BalanceSql(int typeId, int unitId, const QString &year)
{
    return QStringLiteral(" SELECT cast(SUM(DOK_SUM) as numeric(15,2)) FROM T_doklady  inner join t_def on dok_def_gid=def_gid "
                          " inner join t_typ on typ_gid = def_typ_gid and typ_gid=")
        + QString::number(typeId) + QStringLiteral("  and dok_uni_gid= ") + QString::number(unitId)
        + QStringLiteral(" and extract(year from dok_dat)=") + QuoteSQL(year) + QStringLiteral(" GROUP BY dok_uni_gid ");
}

DocumentBalances ReadDocumentBalances(db::Query &query, int unitId, const QString &year)
{
    auto sum = [&](int typeId) {
        SetQuerySQL(query, BalanceSql(typeId, unitId, year));
        query.Open();
        db::Decimal value;
        if (!query.Eof() && !query.Fields(0).IsNull())
            value = query.Fields(0).AsDecimal();
        query.Close();
        return value;
    };
    DocumentBalances b;
    b.cash = sum(5) + sum(1) - sum(2) - sum(3);
    b.bank = sum(13) + sum(11) - sum(12);
    return b;
}

QString SeriesLookupSql(int unitId)
{
    return QStringLiteral("select def_gid, typ_naz, uct_tit, typ_typ, uct_gid from t_def inner join t_typ on typ_gid = def_typ_gid "
                          " inner join t_ucty on uct_gid = def_uct_gid  where def_uni_gid = ")
        + QString::number(unitId) + QStringLiteral(" and def_sta <> '0' and  not(typ_typ between '0' and '9') order by typ_naz");
}

QString PartnerLookupSql()
{
    return QStringLiteral("select par_gid, par_fir from t_partneri order by par_fir");
}

QString GroupLookupSql(const QString &seriesId)
{
    const auto id = keyOf(seriesId);
    if (!id)
        return {};
    return QStringLiteral("select uck_gid, uck_naz, uck_zdp from t_uckody inner join t_typ on typ_typ = uck_typ "
                          " inner join t_def on def_typ_gid = typ_gid and def_gid = ")
        + QString::number(*id) + QStringLiteral(" where uck_sta<>'0' order by uck_naz");
}

QString InvoiceTypeLetterSql(const QString &seriesId)
{
    const auto id = keyOf(seriesId);
    if (!id)
        return {};
    return QStringLiteral("select typ_typ from t_typ inner join t_def on def_typ_gid = typ_gid where def_gid = ") + QString::number(*id);
}

QString InvoiceLookupSql(int unitId, QChar invoiceClass, const QString &partnerId)
{
    const auto partner = keyOf(partnerId);
    if (!partner || (invoiceClass != u'1' && invoiceClass != u'2'))
        return {};
    return QStringLiteral("select fak_gid, fak_cis, fak_ccs, fak_dsp from t_faktury  inner join t_partneri on par_gid = fak_par_gid "
                          " and fak_uni_gid = ")
        + QString::number(unitId) + QStringLiteral(" inner join t_def on def_gid = fak_def_gid ")
        + QStringLiteral(" inner join t_typ on typ_gid = def_typ_gid and typ_typ = '") + invoiceClass
        + QStringLiteral("' and par_gid = ") + QString::number(*partner) + QStringLiteral(" order by fak_dsp desc ");
}

QStringList DateWarnings(const QDate &date, const QDate &today)
{
    QStringList out;
    if (!date.isValid())
        return out;
    if (date.daysTo(today) > 3650)
        out << QStringLiteral("Datum je starší jak deset let");
    if (today.daysTo(date) > 30)
        out << QStringLiteral("Datum je více než o měsíc před dneškem");
    return out;
}

QString KeyToSQL(const QString &key, bool nullable)
{
    if (key.trimmed().isEmpty()) {
        if (nullable)
            return QStringLiteral("null");
        throw std::invalid_argument("Chybí klíč záznamu.");
    }
    const auto id = keyOf(key);
    if (!id)
        throw std::invalid_argument(QStringLiteral("Klíč „%1“ není celé číslo.").arg(key).toStdString());
    return QString::number(*id);
}

QString TextToSQL(const QString &text)
{
    QString inner = text;
    inner.replace(u'\'', QStringLiteral("''"));
    return u'\'' + inner + u'\'';
}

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
        lbxDPH->addItem(money::RateText(db::Decimal::fromInt(rate)));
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
    rememberStoredState();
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
    ShowPartnerRegister(*this);
}

void T_frmDoklad::btnZaucF1Click()
{
    ShowCodeList(DocumentGroupsCodeList(), CurrentUnitId);
}

// --- keys and exits ----------------------------------------------------------------------------------------

bool T_frmDoklad::edtCisloKeyDown(int key)
{
    if (!isEnter(key))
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
    if (!isEnter(key))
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
    if (isEnter(key)) {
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
    if (isEnter(key)) {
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
    if (isEnter(key)) {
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
        const auto doc = keyOf(edtGID->text());
        const auto invoice = keyOf(edtFAKGID->text());
        if (doc && invoice) {
            try {
                SetQuerySQL(*Q_Pom, QStringLiteral("delete from m_dokfak where mdf_dok_gid =") + QString::number(*doc)
                                        + QStringLiteral(" and mdf_fak_gid = ") + QString::number(*invoice)
                                        + QStringLiteral(" and mdf_uni_gid = ") + QString::number(CurrentUnitId));
                Q_Pom->ExecSQL();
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
    // A total that is no number changes nothing: the save names it.
    const auto total = rceCenaSD->ReadValue();
    if (cbxCalc->isChecked() || !total)
        return;
    const money::VatAmounts a = money::FromTotal(*total, money::RateOfText(cbxDPH->text()));
    rceCenaBD->SetValue(a.base);
    rceDPH->SetValue(a.vat);
    lblSlovySD->setText(money::AmountWords(a.total));
}

void T_frmDoklad::rceCenaBDExit()
{
    const auto base = rceCenaBD->ReadValue();
    if (cbxCalc->isChecked() || !base)
        return;
    const money::VatAmounts a = money::FromBase(*base, money::RateOfText(cbxDPH->text()));
    rceCenaSD->SetValue(a.total);
    rceDPH->SetValue(a.vat);
    lblSlovySD->setText(money::AmountWords(a.total));
}

void T_frmDoklad::cbxDPHButtonClick()
{
    if (!cbxDPH->isEnabled())
        return;
    lbxDPH->show();
    lbxDPH->raise();
    lbxDPH->setFocus();
    lbxDPHEnter();
}

bool T_frmDoklad::cbxDPHKeyDown(int key)
{
    if (!isEnter(key))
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
    if (isEnter(key)) {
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

    // Every amount is stored as typed or the save is refused, naming the field.
    const std::pair<const QLineEdit *, const char *> amounts[] = {
        {rceCenaSD, "Cena včetně DPH"}, {rceCenaBD, "Cena bez DPH"}, {rceDPH, "Hodnota DPH"}};
    for (const auto &[edit, field] : amounts) {
        const QString problem = money::AmountProblem(Translate(QString::fromUtf8(field)), edit->text());
        if (!problem.isEmpty()) {
            kv::ShowWarning(problem);
            DocumentSaveFailed = true;
            return;
        }
    }

    if (cbxPartneri->text().isEmpty())
        edtPARGID->clear();

    const QString previousKey = edtGID->text();
    const bool inserting = previousKey.isEmpty();
    try {
        auto flag = [](const QCheckBox *box) { return box->isChecked() ? QStringLiteral("'A'") : QStringLiteral("'N'"); };
        auto amount = [](const QLineEdit *edit) { return money::AmountToSQL(money::StoredAmount(edit->objectName(), edit->text())); };
        const QString series = KeyToSQL(edtTYPGID->text(), false);
        const QString partner = KeyToSQL(edtPARGID->text(), true);
        const QString group = KeyToSQL(edtUCKGID->text(), true);
        const QString cashDesk = KeyToSQL(edtUCTGID->text(), true);
        const QString rate = money::RateOfText(cbxDPH->text()).toString(u'.');
        const QString dateText = TextToSQL(date.toString(QStringLiteral("dd.MM.yyyy")));
        const std::optional<qint64> linkedInvoice = [&]() -> std::optional<qint64> {
            if (StrToIntDefTrim(edtFAKGID->text(), 0) == 0)
                return std::nullopt;
            return keyOf(edtFAKGID->text());
        }();

        // The document and its link are stored together or not at all.
        SetQuerySQL(*Q_Doklad, QStringLiteral("SAVEPOINT DOKLAD_SAVE"));
        Q_Doklad->ExecSQL();
        try {
            QString sql;
            if (inserting) {
                SP->SetStoredProcName(QStringLiteral("SP_DOK_INS"));
                SP->ExecProc();
                edtGID->setText(SP->ParamByName(QStringLiteral("ID")).AsString());
                const QStringList values{KeyToSQL(edtGID->text(), false),
                                         amount(rceDPH),
                                         flag(chbDP),
                                         QStringLiteral("'1'"),
                                         TextToSQL(lblSlovySD->text()),
                                         series,
                                         partner,
                                         QString::number(CurrentUnitId),
                                         dateText,
                                         TextToSQL(memPoz->toPlainText()),
                                         rate,
                                         amount(rceCenaSD),
                                         TextToSQL(edtCislo->text()),
                                         group,
                                         cashDesk,
                                         flag(cbxCalc),
                                         amount(rceCenaBD)};
                sql = QStringLiteral("insert into t_doklady (dok_gid, dok_pda, dok_zdp, dok_sta, dok_slo, dok_def_gid, dok_par_gid, "
                                     "dok_uni_gid, dok_dat,dok_why, dok_dph, dok_sum, dok_cis, dok_uck_gid, dok_uct_gid, dok_cac, "
                                     "dok_pbd) values (")
                    + values.join(QStringLiteral(", ")) + u')';
            } else {
                const QStringList sets{QStringLiteral(" dok_zdp = ") + flag(chbDP),
                                       QStringLiteral(" dok_cis = ") + TextToSQL(edtCislo->text()),
                                       QStringLiteral(" dok_dat = ") + dateText,
                                       QStringLiteral(" dok_def_gid = ") + series,
                                       QStringLiteral(" dok_par_gid = ") + partner,
                                       QStringLiteral(" dok_cac = ") + flag(cbxCalc),
                                       QStringLiteral(" dok_uck_gid = ") + group,
                                       QStringLiteral(" dok_uct_gid = ") + cashDesk,
                                       QStringLiteral(" dok_why = ") + TextToSQL(memPoz->toPlainText()),
                                       QStringLiteral(" dok_slo = ") + TextToSQL(lblSlovySD->text()),
                                       QStringLiteral(" dok_dph = ") + rate,
                                       QStringLiteral(" dok_sum = ") + amount(rceCenaSD),
                                       QStringLiteral(" dok_pda = ") + amount(rceDPH),
                                       QStringLiteral(" dok_pbd = ") + amount(rceCenaBD)};
                sql = QStringLiteral("update t_doklady set ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" where dok_gid = ")
                    + KeyToSQL(previousKey, false);
            }
            if (!inserting)
                checkNotChangedMeanwhile(KeyToSQL(previousKey, false).toLongLong());
            SetQuerySQL(*Q_Doklad, sql);
            Q_Doklad->ExecSQL();
            if (!inserting && Q_Doklad->RowsAffected() == 0)
                throw std::runtime_error(
                    Translate(QStringLiteral("Doklad už v databázi není: mezitím ho smazal jiný uživatel.")).toStdString());

            if (linkedInvoice) {
                const QString document = KeyToSQL(edtGID->text(), false);
                SetQuerySQL(*Q_Pom, QStringLiteral("delete from m_dokfak where mdf_dok_gid = ") + document
                                        + QStringLiteral(" and mdf_uni_gid = ") + QString::number(CurrentUnitId));
                Q_Pom->ExecSQL();
                SetQuerySQL(*Q_Pom, QStringLiteral("insert into m_dokfak (mdf_dok_gid, mdf_fak_gid, mdf_uni_gid) values (") + document
                                        + QStringLiteral(", ") + QString::number(*linkedInvoice) + QStringLiteral(", ")
                                        + QString::number(CurrentUnitId) + u')');
                Q_Pom->ExecSQL();
            }
            SetQuerySQL(*Q_Doklad, QStringLiteral("RELEASE SAVEPOINT DOKLAD_SAVE"));
            Q_Doklad->ExecSQL();
        } catch (...) {
            try {
                SetQuerySQL(*Q_Doklad, QStringLiteral("ROLLBACK TO SAVEPOINT DOKLAD_SAVE"));
                Q_Doklad->ExecSQL();
            } catch (const db::DbError &) {
            }
            throw;
        }
    } catch (const std::exception &e) {
        // Nothing of this save stays: a new document keeps no key that looks stored.
        edtGID->setText(previousKey);
        DocumentSaveFailed = true;
        const auto *dbError = dynamic_cast<const db::DbError *>(&e);
        QString reason = dbError ? dbError->Message() : QString::fromUtf8(e.what());
        if (dbError && dbError->IsLockConflict())
            reason = Translate(QStringLiteral("Doklad právě ukládá jiný uživatel. Zkuste to prosím za chvíli znovu."));
        kv::ShowError(Translate(QStringLiteral("Doklad se nepodařilo uložit.")) + u'\n' + reason);
        return;
    }
    // What this window wrote is the state a later save in this showing compares against.
    rememberStoredState();
    CurrentYear = QString::number(date.year());
    CurrentMonth = date.month();
}

// --- the stored state: no save overwrites another user's change ---------------------------------------------

void T_frmDoklad::rememberStoredState()
{
    m_storedState.reset();
    const auto key = keyOf(edtGID->text());
    if (!key)
        return;
    try {
        m_storedState = ReadDocumentState(*Q_Doklad, *key);
    } catch (const db::DbError &) {
        // Unknown: the save then checks only that the row still exists.
    }
}

void T_frmDoklad::checkNotChangedMeanwhile(qint64 key)
{
    // Locked until the shared transaction ends, so nobody changes it between this check and
    // the update.
    const std::optional<QString> now = ReadDocumentState(*Q_Doklad, key, true);
    if (now && m_storedState && *now != *m_storedState)
        throw std::runtime_error(Translate(QStringLiteral("Doklad mezitím změnil jiný uživatel, vaše úpravy nebyly uloženy. "
                                                          "Zavřete okno bez uložení a otevřete doklad znovu."))
                                     .toStdString());
}

// --- closing -----------------------------------------------------------------------------------------------

bool T_frmDoklad::FormCloseQuery()
{
    // The program is being ended from outside: closes as with "Ne", asking nothing.
    if (ShutdownRequested)
        return true;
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
    // A printed document is in the books at once: its paper never exists without its row.
    try {
        if (db::Transaction *tr = Q_Doklad->TransactionObj(); tr && tr->Active())
            tr->CommitRetaining();
    } catch (const db::DbError &error) {
        kv::ShowError(Translate(QStringLiteral("Doklad se nepodařilo uložit, nic se netiskne.")) + u'\n' + error.Message());
        return false;
    }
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
    T_frmReportSQL *editor = _frmReportSQL;
    std::unique_ptr<T_frmReportSQL> own;
    if (!editor) {
        own = std::make_unique<T_frmReportSQL>(this);
        editor = own.get();
    }
    editor->memGenSQL->setPlainText(DocumentPrintSql);
    if (kv::ShowModal(*editor) == QDialog::Accepted)
        DocumentPrintSql = editor->memGenSQL->toPlainText();
}

void T_frmDoklad::btnScanClick()
{
    SaveDocument();
    if (DocumentSaveFailed)
        return;
    if (!ShowScanWindow) {
        kv::ShowInformation(Translate(NotAvailable));
        return;
    }
    ShowScanWindow(u'D', edtGID->text(), edtCislo->text());
}
