/*
 * Runs the partner register. Each program-made show reloads all partners into a RegisterGrid, the
 * panel edits the selected row and Save stores it there, and closing writes every changed or new
 * row in one all-or-nothing batch. New mode, entered by New or by an empty register, lives only in
 * the New button being disabled, while m_newRow and SelectedPartnerRow say which row the panel
 * belongs to. Bindings pairs each line edit with its column for showing, reading back and
 * limiting.
 */
#include "frmPartneri.h"
#include "ui_frmPartneri.h"

#include "uPartners.h"
#include "ledger/widgets/frmNoWaitMsg.h"

#include "common/uGlot.h"
#include "ledger/core/uContext.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "platform/ui/TypingLimit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include <memory>

// ShowPartnerRegister reuses the window this points at; the destructor clears it only when it
// points at the window being destroyed.
T_frmPartneri *_frmPartneri = nullptr;

namespace {

// A pointer to member, so one static table serves the window's Ui through ui->*edit.
struct Binding {
    QLineEdit *Ui::T_frmPartneri::*edit; // the edit in the window's ui
    partners::Column column;
};
constexpr Binding Bindings[] = {
    {&Ui::T_frmPartneri::edtIC, partners::IC},         {&Ui::T_frmPartneri::edtFirma, partners::Firma},
    {&Ui::T_frmPartneri::edtDIC, partners::DIC},       {&Ui::T_frmPartneri::edtSidlo, partners::Sidlo},
    {&Ui::T_frmPartneri::edtTelefon, partners::Telefon}, {&Ui::T_frmPartneri::edtEmail, partners::Email},
    {&Ui::T_frmPartneri::edtUlice, partners::Ulice},   {&Ui::T_frmPartneri::edtObec, partners::Obec},
    {&Ui::T_frmPartneri::edtPSC, partners::PSC},       {&Ui::T_frmPartneri::edtRegistrace, partners::Reg},
};

// Index i matches combo item i, which translateCaptions relabels by position.
const QString Kinds[] = {partners::Customer, partners::Supplier, partners::Both};

} // namespace

void ShowPartnerRegister(QWidget &owner)
{
    // Without a kept window, one is built on the shared connection and destroyed when the modal
    // run returns.
    std::unique_ptr<T_frmPartneri> own;
    T_frmPartneri *window = _frmPartneri;
    if (!window) {
        const LedgerConnection &c = SharedConnection();
        own = std::make_unique<T_frmPartneri>(c.IBDB, c.TR_Def);
        window = own.get();
    }
    PlaceAgainstRightEdge(*window, owner);
    kv::ShowModal(*window);
}

T_frmPartneri::T_frmPartneri(db::Database *IBDB, db::Transaction *TR_Def, QWidget *parent)
    : QDialog(parent), ui(new Ui::T_frmPartneri)
{
    ui->setupUi(this);

    Q_PAR = new db::Query(IBDB, TR_Def, this);
    Q_PAR->setObjectName(QStringLiteral("Q_PAR"));

    m_rows = new RegisterGrid(ui->stgPartneri, partners::PartnerTable(), [this](int row) { stgPartneriClick(row); });
    // The register keeps the desktop's own colours: its panel marks no state by colour.

    connect(ui->btnNew, &QPushButton::clicked, this, &T_frmPartneri::btnNewClick);
    connect(ui->btnSave, &QPushButton::clicked, this, &T_frmPartneri::btnSaveClick);
}

T_frmPartneri::~T_frmPartneri()
{
    if (_frmPartneri == this)
        _frmPartneri = nullptr;
    delete ui;
}

bool T_frmPartneri::NewMode() const
{
    // FormActivate and btnNewClick disable New on entering new mode, and btnSaveClick enables it
    // on leaving.
    return !ui->btnNew->isEnabled();
}

void T_frmPartneri::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimized window; they
    // skip the reload from the database.
    if (!event->spontaneous())
        FormActivate();
}

void T_frmPartneri::translateCaptions()
{
    setWindowTitle(Translate(QStringLiteral("Partneři")));
    ui->grpPartner->setTitle(Translate(QStringLiteral(" Vlastnosti partnera ")));
    const std::pair<QLabel *, const char *> labels[] = {
        {ui->lblFirma, "Název firmy (jméno): "}, {ui->lblIC, "IČ: "}, {ui->lblDIC, "DIČ: "}, {ui->lblSidlo, "Sídlo (adresa): "},
        {ui->lblTelefon, "Telefon: "}, {ui->lblEmail, "E-Mail: "}, {ui->lblTyp, "Obchodní vztah: "}, {ui->lblUlice, "Ulice:"},
        {ui->lblPSC, "PSČ"}, {ui->lblObec, "Obec:"}, {ui->lblRegistrace, "Registrace"}};
    for (const auto &[label, text] : labels)
        label->setText(Translate(QString::fromUtf8(text)));
    ui->cbxPlatceDPH->setText(Translate(QStringLiteral("Plátce DPH:")));
    ui->btnNew->setText(Translate(QStringLiteral("Nový")));
    ui->btnSave->setText(Translate(QStringLiteral("Uložit")));
    for (int i = 0; i < ui->cbxTyp->count() && i < 3; ++i)
        ui->cbxTyp->setItemText(i, Translate(partners::KindText(Kinds[i])));
}

void T_frmPartneri::FormActivate()
{
    ui->lblSaved->clear();
    translateCaptions();
    const char *headers[] = {"IČ", "Typ", "Firma", "DIČ", "Sídlo", "Telefon", "E-Mail", "GID", "Ulice", "Obec", "PSC", "DPH", "Reg."};
    ui->stgPartneri->SetColCount(partners::ColumnCount);
    for (int c = 0; c < partners::ColumnCount; ++c)
        ui->stgPartneri->SetHeader(c, Translate(QString::fromUtf8(headers[c])));
    // Every column from DIČ on gets width 0: hidden, yet still filled and read for the panel and
    // the writes.
    ui->stgPartneri->SetColWidth(partners::IC, 94);
    ui->stgPartneri->SetColWidth(partners::Typ, 95);
    ui->stgPartneri->SetColWidth(partners::Firma, 204);
    for (int c = partners::DIC; c < partners::ColumnCount; ++c)
        ui->stgPartneri->SetColWidth(c, 0);

    std::vector<QStringList> rows;
    try {
        // Each edit takes as much as its column holds.
        const QList<int> sizes = registers::ColumnSizes(*Q_PAR, partners::PartnerTable());
        for (const Binding &b : Bindings)
            kv::LimitTyping(*(ui->*b.edit), sizes.value(b.column));
        rows = registers::ReadRows(*Q_PAR, partners::PartnersSelectSql(),
                                   [](db::Query &q) { return registers::RowFromQuery(partners::PartnerTable(), q); });
    } catch (const db::DbError &e) {
        kv::ShowError(Translate(QStringLiteral("Partnery se nepodařilo načíst:")) + u'\n' + e.Message());
    }
    const bool empty = rows.empty();
    m_rows->Load(std::move(rows));
    ui->btnNew->setEnabled(true);
    m_newRow = -1;
    if (empty) {
        // The first partner is entered straight away into the one empty row.
        SelectedPartnerRow = -1;
        m_newRow = m_rows->AppendRow();
        m_rows->Select(m_newRow);
        ClearLineEdits(*this);
        m_rows->PanelShowsNothing();
        ui->btnNew->setEnabled(false);
    } else {
        SelectedPartnerRow = 0;
        m_rows->Select(0);
        ShowPartnerRow(0);
    }
    ui->edtFirma->setFocus();
}

void T_frmPartneri::ShowPartnerRow(int row)
{
    // Rows outside the grid, such as -1, leave the panel unchanged.
    if (row < 0 || row >= m_rows->RowCount())
        return;
    const QStringList texts = m_rows->Row(row);
    const QString code = texts[partners::Typ];
    if (code.isEmpty()) {
        ui->cbxTyp->setCurrentIndex(-1);
        ui->cbxTyp->clearEditText();
    } else if (const QString kind = partners::KindText(code); !kind.isEmpty()) {
        ui->cbxTyp->setCurrentText(Translate(kind));
    } // any other code leaves the combo as it was
    for (const Binding &b : Bindings) {
        (ui->*b.edit)->setText(texts[b.column]);
        (ui->*b.edit)->setCursorPosition(0); // a long text shows its beginning
    }
    // Only "A" checks the VAT box; "N", empty or any other text leaves it clear.
    ui->cbxPlatceDPH->setChecked(texts[partners::DPH] == QLatin1String("A"));
    // The grid gets the panel as panelTexts reads it back from the widgets, the same reading
    // StorePartnerRow hands to StorePanel.
    m_rows->PanelShows(row, panelTexts(texts));
}

registers::PanelTexts T_frmPartneri::panelTexts(const QStringList &row) const
{
    registers::PanelTexts texts;
    QString kind = row.value(partners::Typ); // a text the combo does not offer leaves the code
    // Each kind's translated text is compared, so a combo relabelled by translateCaptions still
    // maps back to its code.
    for (const QString &code : Kinds)
        if (ui->cbxTyp->currentText() == Translate(partners::KindText(code)))
            kind = code;
    texts.insert(partners::Typ, kind);
    for (const Binding &b : Bindings)
        texts.insert(b.column, (ui->*b.edit)->text());
    // An unchecked box gives "N", so any other stored value becomes "N" once the panel is stored.
    texts.insert(partners::DPH, ui->cbxPlatceDPH->isChecked() ? QStringLiteral("A") : QStringLiteral("N"));
    return texts;
}

void T_frmPartneri::StorePartnerRow(int row)
{
    // Only what the user changed in the panel goes into the row; the rest stays as stored.
    m_rows->StorePanel(row, [this](const QStringList &stored) { return panelTexts(stored); });
}

void T_frmPartneri::stgPartneriClick(int row)
{
    ui->lblSaved->clear();
    // While a new partner is entered the panel belongs to its row: the grid goes back to it.
    if (NewMode()) {
        // Re-selecting keeps the grid's highlight on the row the panel is filling.
        m_rows->Select(m_newRow);
        return;
    }
    SelectedPartnerRow = row;
    ShowPartnerRow(row);
}

void T_frmPartneri::btnNewClick()
{
    ui->lblSaved->clear();
    m_newRow = m_rows->AppendRow();
    SelectedPartnerRow = m_newRow;
    m_rows->Select(m_newRow);
    // The kind combo and the VAT box keep their state; the new row takes everything the panel holds.
    ClearLineEdits(*this);
    m_rows->PanelShowsNothing();
    ui->btnNew->setEnabled(false);
    ui->edtFirma->setFocus();
}

void T_frmPartneri::btnSaveClick()
{
    // In new mode Save goes into the appended row; otherwise a missing selection falls back to row
    // 0.
    if (NewMode())
        SelectedPartnerRow = m_newRow;
    else if (SelectedPartnerRow < 0)
        SelectedPartnerRow = 0;
    StorePartnerRow(SelectedPartnerRow);
    m_newRow = -1;
    ui->btnNew->setEnabled(true);
    ui->lblSaved->setText(registers::SavedToListNote());
}

bool T_frmPartneri::FormClose()
{
    QList<registers::RegisterWrite> statements;
    // A row with a loaded original is written only when PartnerUpdate finds a difference. A row
    // without one is inserted only when it has no GID and is not blank, and any other row is left
    // out.
    for (int r = 0; r < m_rows->RowCount(); ++r) {
        const QStringList row = m_rows->Row(r);
        if (const QStringList *loaded = m_rows->Loaded(row)) {
            if (const BoundStatement update = partners::PartnerUpdate(row, *loaded); !update.isEmpty()) {
                // The partner as it was read: its firm, else its IČ, else its number.
                QString name;
                for (const int c : {partners::Firma, partners::IC, partners::Gid})
                    if (name.trimmed().isEmpty())
                        name = (*loaded)[c];
                statements << registers::RegisterWrite{update, name};
            }
        } else if (row[partners::Gid].trimmed().isEmpty() && !partners::IsBlank(row)) {
            statements << registers::RegisterWrite{partners::PartnerInsert(row), {}};
        }
    }
    try {
        // The batch runs even with no statements; on an error MarkWritten is skipped, so the next
        // close tries these writes again.
        registers::WriteAllOrNothing(*Q_PAR, QStringLiteral("PARTNERS_CLOSE"), statements);
    } catch (const db::DbError &e) {
        kv::ShowError(Translate(QStringLiteral("Partnery se nepodařilo uložit:")) + u'\n' + e.Message());
        return false;
    }
    m_rows->MarkWritten();
    ShowNoWaitMessage(Translate(QStringLiteral("Data byla uložena")));
    return true;
}

// accept, reject and closing the window all end in done, so every close first tries the write; on
// failure the answer to CloseWithoutSavingQuestion decides whether QDialog::done still runs.
void T_frmPartneri::done(int result)
{
    // The user may leave without saving when the write fails (it went back whole).
    if (!FormClose() && kv::Confirm(registers::CloseWithoutSavingQuestion()) != kv::Button::No)
        return;
    QDialog::done(result);
}
