#include "frmFaktura.h"
#include "ui_frmFaktura.h"

#include "frmPartneri.h"
#include "frmReportSQL.h"
#include "frmTable.h"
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
#include "platform/os/Formats.h"
#include "platform/os/IniFile.h"
#include "platform/report/PrintTemplate.h"
#include "platform/ui/ColorPanel.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EditGrid.h"
#include "platform/ui/StringGrid.h"
#include "platform/ui/TColor.h"

#include <QAction>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QShowEvent>

#include <algorithm>

T_frmFaktura *_frmFaktura = nullptr;

namespace {

// The window's name: the title of its print query in t_sestavy.
const QString WindowName = QStringLiteral("_frmFaktura");
const QString SavepointName = QStringLiteral("KV_FAKTURA_SAVE");

enum Column { ColText = 0, ColQuantity, ColRate, ColUnitPrice, ColWithoutVat, ColVat, ColWithVat, ColId, ColumnCount };

const char *const LineCaptions[ColumnCount] = {"Položka:", "Množství:", "Sazba DPH:", "Cena BD/ks:",
                                                 "Sum bez DPH:", "DPH", "Celkem:", "GID:"};

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The memo's text as the invoice keeps it: every line followed by CR LF; empty for an empty memo.
QString memoText(const QString &plain)
{
    if (plain.isEmpty())
        return {};
    QString text = plain;
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    if (!text.endsWith(QStringLiteral("\r\n")))
        text += QStringLiteral("\r\n");
    return text;
}

} // namespace

T_frmFaktura::OtherWindows &T_frmFaktura::Others()
{
    static OtherWindows others;
    return others;
}

T_frmFaktura::T_frmFaktura(db::Database *IBDB, db::Transaction *TR_Def, QWidget *parent)
    : QDialog(parent), ui(new Ui::T_frmFaktura), m_db(IBDB), m_tr(TR_Def)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("T_frmFaktura"));

    cbxTypDokladu = ui->cbxTypDokladu;
    edtTYPGID = ui->edtTYPGID;
    btnTyp = ui->btnTyp;
    edtCislo = ui->edtCislo;
    cbxPartneri = ui->cbxPartneri;
    edtPARGID = ui->edtPARGID;
    btnPartneri = ui->btnPartneri;
    btnPartneriF1 = ui->btnPartneriF1;
    dteVys = ui->dteVys;
    dteSpl = ui->dteSpl;
    dteZdp = ui->dteZdp;
    speSplatnost = ui->speSplatnost;
    speZDP = ui->speZDP;
    edtIC = ui->edtIC;
    edtDIC = ui->edtDIC;
    edtUlice = ui->edtUlice;
    edtPSC = ui->edtPSC;
    edtObec = ui->edtObec;
    edtEmail = ui->edtEmail;
    edtTelefon = ui->edtTelefon;
    edtSidlo = ui->edtSidlo;
    Edit1 = ui->Edit1;
    edtGID = ui->edtGID;
    edtUCTGID = ui->edtUCTGID;
    cbxUcet = ui->cbxUcet;
    btnUcet = ui->btnUcet;
    btnUcetF1 = ui->btnUcetF1;
    edtCisloUctu = ui->edtCisloUctu;
    edtKodBanky = ui->edtKodBanky;
    edtBanka = ui->edtBanka;
    edtMena = ui->edtMena;
    cbxKS = ui->cbxKS;
    cbxPlatba = ui->cbxPlatba;
    edtDodani = ui->edtDodani;
    btnKS = ui->btnKS;
    btnPlatba = ui->btnPlatba;
    pgcFaktura = ui->pgcFaktura;
    tbsRadkova = ui->tbsRadkova;
    tbsTextova = ui->tbsTextova;
    stgRadky = ui->stgRadky;
    memText = ui->memText;
    edtCenaBD = ui->edtCenaBD;
    edtDan = ui->edtDan;
    edtCenaDP = ui->edtCenaDP;
    lblSUM = ui->lblSUM;
    lblCMP = ui->lblCMP;
    lblDPH = ui->lblDPH;
    btnRecalc = ui->btnRecalc;
    stgSouhrn = ui->stgSouhrn;
    btnPrint = ui->btnPrint;
    btnReport = ui->btnReport;
    btnScan = ui->btnScan;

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
    stgRadky->SetColors(kv::fromTColor(10944511), kv::fromTColor(33023));
    stgRadky->OnKeyDown = [this](int key, Qt::KeyboardModifiers modifiers, bool &handled) {
        stgRadkyKeyDown(key, modifiers, handled);
    };
    memText->setTabChangesFocus(false);

    // The recapitulation: a header row and one value row; values that read as numbers right.
    stgSouhrn->SetColCount(7);
    stgSouhrn->SetRowCount(1);
    stgSouhrn->SetColors(kv::fromTColor(8454143), kv::fromTColor(33023));
    stgSouhrn->setSelectionMode(QAbstractItemView::NoSelection);
    stgSouhrn->setFocusPolicy(Qt::NoFocus);
    stgSouhrn->CellAlignment = [](int, int, const QString &text) -> Qt::Alignment {
        return invoice::RecapCellRightAligned(text) ? Qt::AlignRight : Qt::AlignLeft;
    };

    btnPrint->SetState(formprint::PrintState::Print); // the design state of the invoice window
    btnPrint->SetEditEnabled(true);
    formprint::RegisterLedgerFormatters();

    // Enter belongs to the fields (look-ups, number draw, calendar), never to a button.
    for (QPushButton *button : findChildren<QPushButton *>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    connect(btnRecalc, &QPushButton::clicked, this, &T_frmFaktura::btnRecalcClick);
    connect(btnTyp, &QToolButton::clicked, this, &T_frmFaktura::btnTypClick);
    connect(btnPartneri, &QToolButton::clicked, this, &T_frmFaktura::btnPartneriClick);
    connect(btnPartneriF1, &QToolButton::clicked, this, &T_frmFaktura::btnPartneriF1Click);
    connect(btnUcet, &QToolButton::clicked, this, &T_frmFaktura::btnUcetClick);
    connect(btnUcetF1, &QToolButton::clicked, this, [this] { btnUcetF1Click(false); });
    connect(btnPlatba, &QToolButton::clicked, this, &T_frmFaktura::btnPlatbaClick);
    connect(btnKS, &QToolButton::clicked, this, &T_frmFaktura::btnKSClick);
    connect(btnPrint, &QToolButton::clicked, this, &T_frmFaktura::btnPrintClick);
    connect(btnReport, &QPushButton::clicked, this, &T_frmFaktura::btnReportClick);
    connect(btnScan, &QPushButton::clicked, this, &T_frmFaktura::btnScanClick);

    // Whenever the issue date changes while the window is shown, the due and taxable-supply
    // dates follow it (the opener's filling before the showing does not count).
    connect(dteVys, &QLineEdit::textChanged, this, [this] {
        if (m_active)
            applyIssueDate();
    });

    for (QWidget *w : std::initializer_list<QWidget *>{cbxTypDokladu, cbxPartneri, cbxUcet, cbxPlatba, cbxKS, edtCislo,
                                                       edtCenaBD, edtDan, dteVys})
        w->installEventFilter(this);

    auto *Action1 = new QAction(this);
    Action1->setObjectName(QStringLiteral("Action1"));
    Action1->setShortcut(QKeySequence(Qt::Key_Escape));
    Action1->setShortcutContext(Qt::WindowShortcut);
    connect(Action1, &QAction::triggered, this, &T_frmFaktura::Action1Execute);
    addAction(Action1);

    FormCreate();
}

T_frmFaktura::~T_frmFaktura()
{
    if (_frmFaktura == this)
        _frmFaktura = nullptr;
    delete ui;
}

// --- creation and activation -----------------------------------------------------------------------------

void T_frmFaktura::FormCreate()
{
    setWindowTitle(Translate(QStringLiteral("Faktura")));
    for (QLabel *label : findChildren<QLabel *>()) {
        if (label->objectName().startsWith(QStringLiteral("Label")) && !label->text().isEmpty())
            label->setText(Translate(label->text().remove(u'&')));
    }
    btnRecalc->setText(Translate(btnRecalc->text().remove(u'&')));
    btnScan->setText(Translate(btnScan->text().remove(u'&')));
    pgcFaktura->setTabText(0, Translate(QStringLiteral("Řádková faktura")));
    pgcFaktura->setTabText(1, Translate(QStringLiteral("Textová faktura")));
}

void T_frmFaktura::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormActivate();
}

int T_frmFaktura::moduleTab() const
{
    return CurrentModuleTab;
}

QString T_frmFaktura::currency() const
{
    const QString c = edtMena->text();
    return c.isEmpty() ? kv::formats().currencyText : c;
}

invoice::InvoiceRates T_frmFaktura::Rates() const
{
    return {InvoiceRateZero, InvoiceRateReduced, InvoiceRateStandard};
}

void T_frmFaktura::FormActivate()
{
    if (!FillOnActivate)
        return;
    FillOnActivate = false;
    m_closing = false;
    m_lockedId = EditMode == u'U' ? edtGID->text().trimmed() : QString();

    // 1. The line grid takes the colours of the document lists.
    stgRadky->SetColors(LiveGridColor(GridColor::StgColor), LiveGridColor(GridColor::StgFixed));

    // 2. Print mode and print query.
    setupPrinting();

    // 3.-4. Rates and days.
    InvoiceRateZero = VatRateZero;
    InvoiceRateReduced = VatRateReduced;
    InvoiceRateStandard = VatRateStandard;
    const kv::IniFile ini = LedgerIni();
    speSplatnost->setValue(ReadSplatnost(ini));
    speZDP->setValue(ReadZDP(ini));
    // A new invoice has its due and taxable-supply dates from its own issue date at once, never
    // those left from the invoice shown before it.
    if (edtGID->text().trimmed().isEmpty()) {
        dteSpl->clear();
        dteZdp->clear();
        applyIssueDate();
    }

    // 5. Recapitulation column widths.
    for (int col = 0; col < 7; ++col)
        stgSouhrn->SetColWidth(col, std::max(10, stgSouhrn->viewport()->width() / 7 - 1));

    // 6. The line grid: one empty line.
    resetLineGrid();

    // 7. Pages: a stored invoice keeps the kind it was saved with.
    const bool stored = !edtGID->text().trimmed().isEmpty();
    const bool textPage = pgcFaktura->currentIndex() == 1;
    pgcFaktura->setTabEnabled(0, true);
    pgcFaktura->setTabEnabled(1, true);
    if (textPage) {
        pgcFaktura->setTabText(0, Translate(stored ? QStringLiteral("Řádková faktura (nepoužitelná)") : QStringLiteral("Řádková faktura")));
        pgcFaktura->setTabText(1, Translate(QStringLiteral("Textová faktura")));
        memText->clear();
        edtDan->clear();
        edtCenaBD->clear();
        edtCenaDP->clear();
    } else {
        pgcFaktura->setTabText(0, Translate(QStringLiteral("Řádková faktura")));
        pgcFaktura->setTabText(1, Translate(stored ? QStringLiteral("Textová faktura (nepoužitelná)") : QStringLiteral("Textová faktura")));
    }
    pgcFaktura->setCurrentIndex(textPage ? 1 : 0);

    // 8. Recapitulation headers and, for a stored invoice, its stored values.
    resetRecap();
    try {
        if (stored) {
            pgcFaktura->setTabEnabled(textPage ? 0 : 1, false);
            loadStoredLines();
            if (Q_Pom) {
                SetQuerySQL(*Q_Pom, QStringLiteral("select * from t_faktury where fak_gid = ") + QString::number(edtGID->text().trimmed().toLongLong()));
                Q_Pom->Open();
                if (!Q_Pom->Eof()) {
                    const char *const columns[7] = {"fak_cd5", "fak_cb5", "fak_cc5", "fak_cd2", "fak_cb2", "fak_cc2", "fak_cc0"};
                    for (int col = 0; col < 7; ++col) {
                        const db::Field &f = Q_Pom->FieldByName(QString::fromLatin1(columns[col]));
                        stgSouhrn->SetCell(col, 0, invoice::MoneyText(currency(), f.IsNull() ? db::Decimal() : f.AsDecimal()));
                    }
                }
            }
        }
    } catch (const db::DbError &error) {
        kv::ShowError(Translate(QStringLiteral("Fakturu se nepodařilo načíst.")) + u'\n' + error.Message());
    }

    // 9.
    if (Q_Pom)
        Q_Pom->Close();
    cbxTypDokladu->setFocus();
    m_active = true;
}

void T_frmFaktura::resetLineGrid()
{
    stgRadky->SetColCount(ColumnCount);
    stgRadky->SetRowCount(0);
    stgRadky->SetRowCount(1);
    for (int col = 0; col < ColumnCount; ++col)
        stgRadky->SetHeader(col, Translate(QString::fromUtf8(LineCaptions[col])));
    stgRadky->SetColWidth(ColText, 260);
    for (int col = ColQuantity; col < ColId; ++col)
        stgRadky->SetColWidth(col, 95);
    stgRadky->SetColWidth(ColId, 0);
    stgRadky->SetCurrentCell(ColText, 0);
}

void T_frmFaktura::loadStoredLines()
{
    if (!Q_Pom)
        return;
    // In the order they were stored, so the grid shows them as they were entered.
    SetQuerySQL(*Q_Pom, QStringLiteral("select * from t_radky where rad_fak_gid = ") + QString::number(edtGID->text().trimmed().toLongLong())
                            + QStringLiteral(" order by rad_gid"));
    Q_Pom->Open();
    const QString cur = currency();
    auto amount = [&](const char *name) {
        const db::Field &f = Q_Pom->FieldByName(QString::fromLatin1(name));
        return invoice::MoneyText(cur, f.IsNull() ? db::Decimal() : f.AsDecimal());
    };
    if (pgcFaktura->currentIndex() == 1) {
        if (!Q_Pom->Eof()) {
            QString text = Q_Pom->FieldByName(QStringLiteral("rad_poz")).AsString();
            text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            memText->setPlainText(text);
            edtDan->setText(Q_Pom->FieldByName(QStringLiteral("rad_dan")).AsString());
            edtCenaBD->setText(amount("rad_cbd"));
            edtCenaDP->setText(amount("rad_cdp"));
        }
        Q_Pom->Close();
        return;
    }
    int row = 0;
    while (!Q_Pom->Eof()) {
        if (row >= stgRadky->RowCount())
            stgRadky->SetRowCount(row + 1);
        stgRadky->SetCell(ColText, row, Q_Pom->FieldByName(QStringLiteral("rad_txt")).AsString());
        stgRadky->SetCell(ColQuantity, row, Q_Pom->FieldByName(QStringLiteral("rad_mno")).AsString());
        stgRadky->SetCell(ColRate, row, Q_Pom->FieldByName(QStringLiteral("rad_dan")).AsString());
        stgRadky->SetCell(ColUnitPrice, row, Q_Pom->FieldByName(QStringLiteral("rad_cks")).AsString());
        stgRadky->SetCell(ColWithoutVat, row, amount("rad_cbd"));
        stgRadky->SetCell(ColVat, row, amount("rad_cda"));
        stgRadky->SetCell(ColWithVat, row, amount("rad_cdp"));
        stgRadky->SetCell(ColId, row, Q_Pom->FieldByName(QStringLiteral("rad_gid")).AsString());
        ++row;
        Q_Pom->Next();
    }
    Q_Pom->Close();
}

void T_frmFaktura::resetRecap()
{
    stgSouhrn->SetColCount(7);
    stgSouhrn->SetRowCount(1);
    stgSouhrn->ClearRow(0);
    const QStringList headers = invoice::RecapHeaders(Rates());
    for (int col = 0; col < 7; ++col)
        stgSouhrn->SetHeader(col, headers[col]);
}

// --- lines, text invoice, recapitulation -----------------------------------------------------------------

void T_frmFaktura::stgRadkyKeyDown(int key, Qt::KeyboardModifiers, bool &handled)
{
    const int row = stgRadky->Row();
    switch (key) {
    case Qt::Key_Down:
        // A new line under the last one, once the last one has its item text.
        if (row >= 0 && row == stgRadky->RowCount() - 1 && !stgRadky->Cell(ColText, row).isEmpty()) {
            const int added = stgRadky->RowCount();
            stgRadky->SetRowCount(added + 1);
            stgRadky->ClearRow(added);
            stgRadky->SetCell(ColId, added, QStringLiteral("0"));
            stgRadky->SetCurrentCell(ColText, added);
            handled = true;
        }
        break;
    case Qt::Key_Tab: {
        // Recomputes the current line before the grid moves on.
        if (row < 0)
            break;
        try {
            const invoice::LineTexts t = invoice::ComputeLine(stgRadky->Cell(ColQuantity, row), stgRadky->Cell(ColRate, row),
                                                              stgRadky->Cell(ColUnitPrice, row), currency(), row + 1);
            stgRadky->SetCell(ColWithVat, row, t.withVat);
            stgRadky->SetCell(ColWithoutVat, row, t.withoutVat);
            stgRadky->SetCell(ColVat, row, t.vat);
        } catch (const ConvertError &error) {
            // A cell that is no number: the line has no amounts until it is corrected.
            for (int col : {ColWithVat, ColWithoutVat, ColVat})
                stgRadky->SetCell(col, row, QString());
            kv::ShowWarning(error.Message());
        } catch (const db::DbError &error) {
            kv::ShowError(Translate(QStringLiteral("Řádek nelze spočítat.")) + u'\n' + error.Message());
        }
        btnRecalcClick();
        break;
    }
    case Qt::Key_Delete:
        handled = true;
        if (kv::MessageDlg(Translate(QStringLiteral("Chcete vymazat řádek? ")), kv::MsgKind::Confirmation, kv::Buttons::YesNo)
            == kv::Button::Yes) {
            // The grid keeps at least one line: the last one is emptied instead.
            if (stgRadky->RowCount() > 1)
                stgRadky->RemoveRow(row);
            else
                stgRadky->ClearRow(0);
            btnRecalcClick();
        }
        break;
    default:
        break;
    }
}

void T_frmFaktura::edtCenaBDExit()
{
    const QString cur = currency();
    // A base or rate that is no number stays as typed (the save names it) and computes nothing.
    if (const auto base = money::ReadAmount(edtCenaBD->text(), cur))
        edtCenaBD->setText(invoice::MoneyText(cur, *base));
    if (const auto rate = money::ReadWholeRate(edtDan->text()))
        edtDan->setText(QString::number(*rate));
    if (const auto total = invoice::TextInvoiceTotal(edtCenaBD->text(), edtDan->text(), cur))
        edtCenaDP->setText(*total);
    btnRecalcClick();
}

void T_frmFaktura::edtDanExit()
{
    if (const auto total = invoice::TextInvoiceTotal(edtCenaBD->text(), edtDan->text(), currency()))
        edtCenaDP->setText(*total);
    btnRecalcClick();
}

void T_frmFaktura::showRecap(const invoice::Recap &recap, bool withTotals)
{
    for (int col = 0; col < 7; ++col)
        stgSouhrn->SetCell(col, 0, recap.cells[size_t(col)]);
    if (withTotals) {
        lblSUM->setText(recap.sum);
        lblCMP->setText(recap.withVat);
        lblDPH->setText(recap.vat);
    }
}

void T_frmFaktura::btnRecalcClick()
{
    stgSouhrn->ClearRow(0);
    const QString cur = currency();
    try {
        if (pgcFaktura->currentIndex() == 1) {
            showRecap(invoice::TextRecap(edtCenaBD->text(), edtDan->text(), edtCenaDP->text(), Rates(), cur), true);
            return;
        }
        std::vector<invoice::RecapLine> lines;
        for (int row = 0; row < stgRadky->RowCount(); ++row)
            lines.push_back({stgRadky->Cell(ColRate, row), stgRadky->Cell(ColWithoutVat, row), stgRadky->Cell(ColVat, row),
                             stgRadky->Cell(ColWithVat, row)});
        showRecap(invoice::LineRecap(lines, Rates(), cur), true);
    } catch (const db::DbError &error) {
        kv::ShowError(Translate(QStringLiteral("Souhrn faktury nelze spočítat.")) + u'\n' + error.Message());
    }
}

// --- dates ------------------------------------------------------------------------------------------------

void T_frmFaktura::dteVysExit()
{
    const int tab = moduleTab();
    if (tab != 1 && tab != 2)
        return;
    const QDate issue = dteVys->Date();
    applyIssueDate();
    if (tab == 1)
        cbxUcet->setFocus();
    else if (pgcFaktura->currentIndex() == 0)
        stgRadky->setFocus();
    else
        memText->setFocus();
    const QString warning = invoice::DateWarning(issue, QDate::currentDate());
    if (!warning.isEmpty())
        kv::ShowInformation(Translate(warning));
}

void T_frmFaktura::applyIssueDate()
{
    const int tab = moduleTab();
    const QDate issue = dteVys->Date();
    if ((tab != 1 && tab != 2) || !issue.isValid())
        return;
    const invoice::InvoiceDates dates = invoice::DatesFromIssue(issue, speSplatnost->value(), speZDP->value());
    dteSpl->SetDate(dates.due);
    dteZdp->SetDate(dates.taxable);
}

// --- look-ups ------------------------------------------------------------------------------------------------

void T_frmFaktura::btnTypClick()
{
    if (Q_Pom)
        pnlCombo->ShowLookupGrid(*Q_Pom, invoice::SeriesLookupSql(CurrentUnitId, moduleTab()),
                                 QStringLiteral("cbxTypDokladu;-edtTYPGID;cbxTypDokladu;;"), QString(), 1, 120, 200,
                                 lookup::Direction::Down);
}

void T_frmFaktura::btnPartneriClick()
{
    if (Q_Pom)
        pnlCombo->ShowLookupGrid(*Q_Pom, invoice::PartnerLookupSql(moduleTab()),
                                 QStringLiteral("cbxPartneri;-edtPARGID;cbxPartneri;edtUlice;edtPSC;edtObec;edtEmail;edtDIC;"
                                                "edtIC;edtTelefon;edtSidlo;"),
                                 QString(), 1, 90, 300, lookup::Direction::Down);
}

void T_frmFaktura::btnUcetClick()
{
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
    cbxPlatba->setText(Translate(edtUCTGID->text().trimmed().isEmpty() ? QStringLiteral("V hotovosti") : QStringLiteral("Převodem")));
}

void T_frmFaktura::notAvailable(const QString &what)
{
    kv::ShowInformation(Translate(what) + u' ' + Translate(QStringLiteral("zatím není v této verzi programu k dispozici.")));
}

void T_frmFaktura::btnPartneriF1Click()
{
    ShowPartnerRegister(*this);
}

void T_frmFaktura::btnUcetF1Click(bool withCurrency)
{
    invoice::OwnAccountsList list = invoice::OwnAccountsCodeList(CurrentUnitId, withCurrency);
    list.Caption = QStringLiteral(".: ") + Translate(QStringLiteral("Vlastní účty")) + QStringLiteral(" :.");
    ShowCodeList(list, CurrentUnitId);
}

void T_frmFaktura::Action1Execute()
{
    if (pnlCombo->IsOpen()) {
        pnlCombo->pnlComboExit();
        return;
    }
    reject();
}

bool T_frmFaktura::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // Leaving a field for another control of the window (not for a dialog or a menu).
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (watched == edtCenaBD)
                edtCenaBDExit();
            else if (watched == edtDan)
                edtDanExit();
            else if (watched == dteVys)
                dteVysExit();
            else if (watched == edtCislo)
                edtCisloExit();
            else if (watched == cbxUcet)
                cbxUcetExit();
        }
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (isEnter(key)) {
        if (watched == cbxTypDokladu)
            btnTypClick();
        else if (watched == cbxPartneri)
            btnPartneriClick();
        else if (watched == cbxUcet)
            btnUcetClick();
        else if (watched == cbxPlatba)
            btnPlatbaClick();
        else if (watched == cbxKS)
            btnKSClick();
        else if (watched == edtCislo)
            edtCisloKeyDown();
        else
            return false; // the date edit opens its calendar itself
        return true;
    }
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
        if (watched == cbxPartneri) {
            cbxPartneri->clear();
            edtPARGID->clear();
            return true;
        }
        if (watched == cbxUcet) {
            cbxUcet->clear();
            edtUCTGID->clear();
            return true;
        }
    }
    if (key == Qt::Key_F1) {
        if (watched == cbxPartneri) {
            btnPartneriF1Click();
            return true;
        }
        if (watched == cbxUcet) {
            btnUcetF1Click(true);
            return true;
        }
    }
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

bool T_frmFaktura::NextInvoiceNumber(QString &number)
{
    if (!Q_Pom)
        return false;
    try {
        numbering::SeriesChoice choice;
        choice.typeName = cbxTypDokladu->text();
        choice.unitId = CurrentUnitId;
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
    if (!edtCislo->text().isEmpty()
        && kv::MessageDlg(Translate(QStringLiteral("Doklad má již přidělené číslo. Chcete přidělit další?")), kv::MsgKind::Warning,
                          kv::Buttons::OkCancel)
            == kv::Button::Cancel)
        return;
    QString number;
    if (NextInvoiceNumber(number))
        edtCislo->setText(number);
}

void T_frmFaktura::edtCisloExit()
{
    setWindowTitle(Translate(QStringLiteral("Faktura č")) + QStringLiteral(".: ") + edtCislo->text());
}

// --- saving ------------------------------------------------------------------------------------------------------

invoice::InvoiceHeader T_frmFaktura::headerFromControls() const
{
    invoice::InvoiceHeader h;
    h.gid = edtGID->text().trimmed();
    h.number = edtCislo->text();
    h.issued = dteVys->text();
    h.due = dteSpl->text();
    h.taxable = dteZdp->text();
    h.seriesId = edtTYPGID->text();
    h.partnerId = edtPARGID->text();
    h.accountId = edtUCTGID->text();
    h.withVat = lblCMP->text();
    h.withoutVat = lblSUM->text();
    h.vat = lblDPH->text();
    for (int col = 0; col < 7; ++col)
        h.recap[size_t(col)] = stgSouhrn->Cell(col, 0);
    h.ic = edtIC->text();
    h.dic = edtDIC->text();
    h.street = edtUlice->text();
    h.zip = edtPSC->text();
    h.town = edtObec->text();
    h.delivery = edtDodani->text();
    h.payment = cbxPlatba->text();
    h.constantSymbol = cbxKS->text();
    // Only a text invoice keeps a text: it is what marks the invoice as one.
    h.memo = pgcFaktura->currentIndex() == 1 ? memoText(memText->toPlainText()) : QString();
    h.rates = Rates();
    h.unitId = CurrentUnitId;
    h.currency = currency();
    return h;
}

std::vector<invoice::InvoiceLine> T_frmFaktura::linesFromGrid() const
{
    std::vector<invoice::InvoiceLine> lines;
    for (int row = 0; row < stgRadky->RowCount(); ++row)
        lines.push_back({stgRadky->Cell(ColText, row), stgRadky->Cell(ColQuantity, row), stgRadky->Cell(ColRate, row),
                         stgRadky->Cell(ColUnitPrice, row), stgRadky->Cell(ColWithoutVat, row), stgRadky->Cell(ColVat, row),
                         stgRadky->Cell(ColWithVat, row), currency()});
    return lines;
}

invoice::TextLine T_frmFaktura::textLineFromControls() const
{
    invoice::TextLine line;
    line.memo = memoText(memText->toPlainText());
    line.rate = edtDan->text();
    line.base = edtCenaBD->text();
    line.withVat = edtCenaDP->text();
    line.vat = lblDPH->text();
    line.currency = currency();
    return line;
}

bool T_frmFaktura::saveAllOrNothing()
{
    const QString previousId = edtGID->text();
    const bool previousSaveAsNew = SaveAsNew;
    bool savepoint = false;
    auto run = [this](const QString &sql) {
        SetQuerySQL(*Q_Pom, sql);
        Q_Pom->ExecSQL();
    };
    try {
        run(QStringLiteral("savepoint ") + SavepointName);
        savepoint = true;

        // The text of a text invoice is bound as a parameter: any length, as it is.
        auto runWithMemo = [this](const QString &sql, const QString &name, const QString &memo) {
            SetQuerySQL(*Q_Pom, sql);
            db::Param &param = Q_Pom->ParamByName(name);
            if (memo.isEmpty())
                param.Clear();
            else
                param.SetTextBlob(memo);
            Q_Pom->ExecSQL();
        };
        const bool insert = edtGID->text().trimmed().isEmpty() || SaveAsNew;
        if (insert) {
            SP->SetStoredProcName(QStringLiteral("SP_FAK_INS"));
            SP->ExecProc();
            edtGID->setText(SP->ParamByName(QStringLiteral("ID")).AsString());
            SaveAsNew = false;
            const invoice::InvoiceHeader header = headerFromControls();
            runWithMemo(invoice::InvoiceInsertSql(header), QStringLiteral("fak_poz"), header.memo);
        } else {
            const invoice::InvoiceHeader header = headerFromControls();
            runWithMemo(invoice::InvoiceUpdateSql(header), QStringLiteral("fak_poz"), header.memo);
            if (Q_Pom->RowsAffected() == 0)
                throw db::DbError(Translate(QStringLiteral("Faktura už v databázi není (mezitím ji někdo smazal).")));
        }

        const QString id = edtGID->text().trimmed();
        run(invoice::LinesDeleteSql(id));
        if (pgcFaktura->currentIndex() == 1) {
            const invoice::TextLine line = textLineFromControls();
            runWithMemo(invoice::TextLineInsertSql(id, line), QStringLiteral("rad_poz"), invoice::TextLineMemo(line));
        } else {
            for (const invoice::InvoiceLine &line : linesFromGrid())
                if (invoice::LineIsStored(line))
                    run(invoice::LineInsertSql(id, line));
        }
        run(QStringLiteral("release savepoint ") + SavepointName);
        savepoint = false;
        m_tr->Commit();
        return true;
    } catch (const std::exception &error) {
        // Nothing of this save stays: back to the state before it (other pending work of the
        // shared transaction, such as this window's lock row, is kept).
        if (savepoint) {
            try {
                run(QStringLiteral("rollback to savepoint ") + SavepointName);
                run(QStringLiteral("release savepoint ") + SavepointName);
            } catch (const db::DbError &) {
            }
        }
        edtGID->setText(previousId);
        SaveAsNew = previousSaveAsNew;
        QString message;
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
    InvoiceSaveFailed = false;
    const std::pair<bool, const char *> checks[] = {
        {records::DateTextIsEmpty(dteVys->text()), "Nelze uložit fakturu bez data vystavení."},
        {edtTYPGID->text().trimmed().isEmpty(), "Nelze uložit fakturu bez určení jejího typu."},
        {edtCislo->text().isEmpty(), "Nelze uložit fakturu bez jejího čísla."},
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
    QString problem = invoice::InvoiceDatesProblem(dteVys->text(), dteSpl->text(), dteZdp->text());
    if (problem.isEmpty())
        problem = pgcFaktura->currentIndex() == 1 ? invoice::TextLineProblem(textLineFromControls())
                                                  : invoice::InvoiceLinesProblem(linesFromGrid());
    if (!problem.isEmpty()) {
        kv::ShowWarning(problem);
        InvoiceSaveFailed = true;
        return;
    }
    if (!Q_Pom || !SP || !m_tr || !saveAllOrNothing()) {
        InvoiceSaveFailed = true;
        return;
    }
    const QDate issue = dteVys->Date();
    if (issue.isValid()) {
        CurrentYear = QString::number(issue.year());
        CurrentMonth = issue.month();
    }
}

// --- closing ------------------------------------------------------------------------------------------------------

bool T_frmFaktura::FormCloseQuery()
{
    const int tab = moduleTab();
    if (tab != 1 && tab != 2)
        return true;
    auto commit = [this] {
        try {
            if (m_tr && m_tr->Active())
                m_tr->Commit();
        } catch (const db::DbError &error) {
            kv::ShowError(Translate(QStringLiteral("Změny se nepodařilo potvrdit v databázi.")) + u'\n' + error.Message());
        }
    };
    if (EditMode == u'S') {
        commit();
        return true;
    }
    // The program being ended from outside closes the invoice as with "Ne" (its lock released).
    const kv::Button answer = ShutdownRequested
        ? kv::Button::No
        : kv::MessageDlg(Translate(QStringLiteral("Uložit změny?")), kv::MsgKind::Confirmation, kv::Buttons::YesNoCancel);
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
    if (EditMode == u'U' && Q_Pom) {
        const QString locked = m_lockedId.isEmpty() ? edtGID->text().trimmed() : m_lockedId;
        try {
            SetQuerySQL(*Q_Pom, invoice::LockReleaseSql(locked));
            Q_Pom->ExecSQL();
        } catch (const std::exception &) {
            kv::ShowError(Translate(QStringLiteral("Zámek faktury se nepodařilo uvolnit; uvolní ho tlačítko \"Uvolnit záznamy\" v nastavení.")));
        }
    }
    commit();
    return true;
}

void T_frmFaktura::FormClose()
{
    const QString mode = formprint::FormPrintModeText(btnPrint->State());
    if (!btnReport->isHidden() && !InvoicePrintSql.isEmpty() && Q_Pom) {
        try {
            formprint::StoreFormPrintSql(*Q_Pom, WindowName, InvoicePrintSql);
            if (m_tr && m_tr->Active())
                m_tr->Commit();
        } catch (const db::DbError &error) {
            kv::ShowError(Translate(QStringLiteral("Tiskovou sestavu faktury se nepodařilo uložit.")) + u'\n' + error.Message());
        }
    }
    try {
        kv::IniFile ini = LedgerIni();
        WritePrintMode(mode, ini);
        WriteSplatnost(speSplatnost->value(), ini);
        WriteZDP(speZDP->value(), ini);
    } catch (const kv::IniError &error) {
        kv::ShowError(Translate(QStringLiteral("Nastavení faktury se nepodařilo uložit.")) + u'\n' + error.Message());
    }
}

void T_frmFaktura::done(int result)
{
    if (!m_closing) {
        if (pnlCombo->IsOpen())
            pnlCombo->hide();
        if (!FormCloseQuery())
            return;
        m_closing = true;
        FormClose();
    }
    m_active = false;
    QDialog::done(result);
}

// --- printing ---------------------------------------------------------------------------------------------------------

void T_frmFaktura::setupPrinting()
{
    const formprint::PrintModeEffect effect = formprint::FormPrintModeEffect(ReadPrintMode(LedgerIni()));
    btnPrint->SetEditEnabled(true);
    if (effect.state)
        btnPrint->SetState(*effect.state);
    btnReport->setVisible(effect.sqlButtonVisible);
    reloadPrintSql();
}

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
    btnPrint->setEnabled(false);
    return false;
}

QString T_frmFaktura::PrintTemplateName() const
{
    return cbxTypDokladu->text() + u'_' + QString::number(pgcFaktura->currentIndex());
}

bool T_frmFaktura::print(const QString &pdfPath)
{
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
    if (!report::LoadPrintData(*Q_Report, InvoicePrintSql + QString::number(edtGID->text().trimmed().toLongLong()), read))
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
    if (!pdfPath.isEmpty())
        return report::PrintTemplateToPdf(report::Folder::Forms, name, data, pdfPath);
    return report::PrintTemplate(report::Folder::Forms, name, data, formprint::ReportMode(btnPrint->State()));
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
    if (!_frmReportSQL) {
        notAvailable(QStringLiteral("Úprava tiskové sestavy"));
        return;
    }
    _frmReportSQL->memGenSQL->setPlainText(InvoicePrintSql);
    if (kv::ShowModal(*_frmReportSQL) == QDialog::Accepted)
        InvoicePrintSql = _frmReportSQL->memGenSQL->toPlainText();
}

void T_frmFaktura::btnScanClick()
{
    if (EditMode != u'S') {
        SaveInvoice();
        if (InvoiceSaveFailed)
            return;
    }
    if (Others().Scans)
        Others().Scans(u'F', edtGID->text().trimmed(), edtCislo->text());
    else
        notAvailable(QStringLiteral("Skenované kopie"));
}
