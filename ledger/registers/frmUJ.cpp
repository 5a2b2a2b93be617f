/*
 * Keeps the register of accounting units as a working copy in a RegisterGrid over stgData, with
 * the panel's line edits tied to grid columns through the Bindings table. Showing the window reads
 * the column sizes and the units, then selects the current unit and shows it in the panel. Grid
 * clicks and "Uložit" only move texts between the panel and the grid, and "Nová ÚJ" appends a row
 * that keeps the panel until "Uložit" draws its gid from SP_UNI_INS and opens the type choice.
 * Every close goes through done, which writes all inserted and changed units in one all-or-nothing
 * step and then makes the selected unit current; a gid stored negative marks a unit drawn but not
 * yet inserted.
 */
#include "frmUJ.h"
#include "ui_frmUJ.h"

#include "frmUcKod.h"
#include "uUnits.h"
#include "ledger/widgets/frmNoWaitMsg.h"

#include "common/uGlot.h"
#include "ledger/core/uContext.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "platform/ui/TypingLimit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>

#include <cstdlib>

TfrmUJ *frmUJ = nullptr;

namespace {

// The edits of the panel and the grid column each one shows.
struct Binding {
    // A pointer to a member of the generated ui class, applied as ui->*edit, so one table serves
    // for limiting, showing and reading the edits.
    QLineEdit *Ui::TfrmUJ::*edit; // the edit in the window's ui
    units::Column column;
};
constexpr Binding Bindings[] = {
    {&Ui::TfrmUJ::edtJmeno, units::Jmeno}, {&Ui::TfrmUJ::edtPrijmeni, units::Prijmeni}, {&Ui::TfrmUJ::edtTitul, units::Titul},
    {&Ui::TfrmUJ::edtIC, units::IC},       {&Ui::TfrmUJ::edtDIC, units::DIC},           {&Ui::TfrmUJ::edtReg, units::Reg},
    {&Ui::TfrmUJ::edtMobil, units::Mobil}, {&Ui::TfrmUJ::edtTlf, units::Tel},           {&Ui::TfrmUJ::edtUlice, units::Ulice},
    {&Ui::TfrmUJ::edtObec, units::Obec},   {&Ui::TfrmUJ::edtPSC, units::PSC},           {&Ui::TfrmUJ::edtEmail, units::Email},
};

} // namespace

// Uses the global window when there is one; otherwise it builds one on the shared connection,
// which the unique_ptr frees when this function returns.
void ShowUnitRegister(QWidget &owner)
{
    std::unique_ptr<TfrmUJ> own;
    TfrmUJ *window = frmUJ;
    if (!window) {
        const LedgerConnection &c = SharedConnection();
        own = std::make_unique<TfrmUJ>(c.IBDB, c.TR_Def);
        window = own.get();
    }
    PlaceAgainstRightEdge(*window, owner);
    kv::ShowModal(*window);
}

TfrmUJ::TfrmUJ(db::Database *IBDB, db::Transaction *TR_Def, QWidget *parent)
    : QDialog(parent), ui(new Ui::TfrmUJ), m_db(IBDB), m_tr(TR_Def)
{
    ui->setupUi(this);

    Q_Pom = new db::Query(IBDB, TR_Def, this);
    Q_Pom->setObjectName(QStringLiteral("Q_Pom"));
    SP = new db::StoredProc(IBDB, TR_Def, this);
    SP->setObjectName(QStringLiteral("SP"));
    SP->SetStoredProcName(QStringLiteral("SP_UNI_INS"));

    m_rows = new RegisterGrid(ui->stgData, units::UnitTable(), [this](int row) { stgDataClick(row); });
    // The register keeps the desktop's own colours: its panel marks no state by colour.

    connect(ui->btnNew, &QPushButton::clicked, this, &TfrmUJ::btnNewClick);
    connect(ui->btnSave, &QPushButton::clicked, this, &TfrmUJ::btnSaveClick);
    connect(ui->btnDelete, &QPushButton::clicked, this, &TfrmUJ::btnDeleteClick);
}

TfrmUJ::~TfrmUJ()
{
    if (frmUJ == this)
        frmUJ = nullptr;
    delete ui;
}

bool TfrmUJ::NewMode() const
{
    // Only btnNewClick disables "Nová ÚJ", and FormActivate, a saved new unit or the deletion of
    // the new row enable it again, so a disabled button marks new mode.
    return !ui->btnNew->isEnabled();
}

void TfrmUJ::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormActivate();
}

void TfrmUJ::translateCaptions()
{
    setWindowTitle(Translate(QStringLiteral("Účetní jednotky")));
    const std::pair<QWidget *, const char *> texts[] = {
        {ui->lblHeading, "Evidenční list účetní jednotky"}, {ui->lblJmeno, "Jméno:"}, {ui->lblPrijmeni, "Příjmení:"},
        {ui->lblTitul, "Titul:"}, {ui->lblIC, "IČ:"}, {ui->lblDIC, "DIČ:"}, {ui->lblReg, "Registrace:"},
        {ui->lblMobil, "Mobilní telefon:"}, {ui->lblTlf, "Další telefon:"}, {ui->lblUlice, "Ulice:"}, {ui->lblObec, "Obec:"},
        {ui->lblPSC, "PSČ:"}, {ui->lblEmail, "Email:"}, {ui->lblPoz, "Poznámka:"}, {ui->cbxDPH, "Plátce DPH:"},
        {ui->btnNew, "Nová ÚJ"}, {ui->btnSave, "Uložit"}, {ui->btnDelete, "Zrušit ÚJ"}};
    for (const auto &[widget, text] : texts) {
        const QString t = Translate(QString::fromUtf8(text));
        if (auto *label = qobject_cast<QLabel *>(widget))
            label->setText(t);
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            button->setText(t);
    }
    ui->grpIdent->setTitle(Translate(QStringLiteral(" Identifikační údaje: ")));
    ui->grpKontakt->setTitle(Translate(QStringLiteral(" Kontaktní informace: ")));
}

void TfrmUJ::FormActivate()
{
    ui->lblSaved->clear();
    translateCaptions();
    ui->stgData->SetColCount(units::ColumnCount);
    ui->stgData->SetHeader(units::IC, Translate(QStringLiteral("IČ")));
    ui->stgData->SetHeader(units::Jmeno, Translate(QStringLiteral("Jméno")));
    ui->stgData->SetHeader(units::Prijmeni, Translate(QStringLiteral("Příjmení")));
    ui->stgData->SetColWidth(units::IC, 76);
    ui->stgData->SetColWidth(units::Jmeno, 99);
    ui->stgData->SetColWidth(units::Prijmeni, 202);
    // Every column from Gid to the last gets width 0 and stays hidden, while the three headed
    // columns get fixed widths.
    for (int c = units::Gid; c < units::ColumnCount; ++c)
        ui->stgData->SetColWidth(c, 0);
    // Each showing starts outside new mode and drops any new-row index left from an earlier
    // showing.
    ui->btnNew->setEnabled(true);
    m_newRow = -1;

    std::vector<QStringList> rows;
    try {
        // Each edit takes as much as its column holds.
        const QList<int> sizes = registers::ColumnSizes(*Q_Pom, units::UnitTable());
        for (const Binding &b : Bindings)
            kv::LimitTyping(*(ui->*b.edit), sizes.value(b.column));
        rows = registers::ReadRows(*Q_Pom, units::UnitsSelectSql(), units::UnitRowFromQuery);
    } catch (const db::DbError &e) {
        kv::ShowError(Translate(QStringLiteral("Účetní jednotky se nepodařilo načíst:")) + u'\n' + e.Message());
    }
    m_rows->Load(std::move(rows));

    SelectedUnitRow = -1;
    if (m_rows->RowCount() == 0) {
        ClearLineEdits(*this);
        return;
    }
    // The current unit; when it is not among them (deleted elsewhere), the first one.
    SelectedUnitRow = 0;
    // The last row whose gid equals CurrentUnitId wins. With units 5, 9 and 12 and CurrentUnitId
    // 9, row 1 is selected; with CurrentUnitId 7, row 0 stays.
    for (int r = 0; r < m_rows->RowCount(); ++r)
        if (units::GidOf(m_rows->Row(r)) == CurrentUnitId)
            SelectedUnitRow = r;
    m_rows->Select(SelectedUnitRow);
    ShowUnitRow(SelectedUnitRow);
    ui->stgData->setFocus();
}

void TfrmUJ::ShowUnitRow(int row)
{
    // An out-of-range row, such as -1 from an empty grid, leaves the panel as it is.
    if (row < 0 || row >= m_rows->RowCount())
        return;
    const QStringList texts = m_rows->Row(row);
    for (const Binding &b : Bindings) {
        (ui->*b.edit)->setText(texts[b.column]);
        (ui->*b.edit)->setCursorPosition(0); // a long text shows its beginning
    }
    ui->memPoz->setPlainText(texts[units::Poznamka]);
    // Only the exact text "1" ticks the box; "0", an empty text or anything else leaves it clear.
    ui->cbxDPH->setChecked(texts[units::DPH] == QLatin1String("1"));
    // Hands the grid the panel's texts as shown for this row.
    m_rows->PanelShows(row, panelTexts(texts));
}

registers::PanelTexts TfrmUJ::panelTexts(const QStringList &row) const
{
    registers::PanelTexts texts;
    for (const Binding &b : Bindings)
        texts.insert(b.column, (ui->*b.edit)->text());
    // The note is taken with the line ends of the row's stored note. The VAT box becomes "1" or
    // "0", the same texts ShowUnitRow reads.
    texts.insert(units::Poznamka, registers::WithStoredLineEnds(ui->memPoz->toPlainText(), row.value(units::Poznamka)));
    texts.insert(units::DPH, ui->cbxDPH->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    return texts;
}

void TfrmUJ::StoreUnitRow(int row)
{
    // Only what the user changed in the panel goes into the row; the rest stays as stored.
    m_rows->StorePanel(row, [this](const QStringList &stored) { return panelTexts(stored); });
}

void TfrmUJ::stgDataClick(int row)
{
    ui->lblSaved->clear();
    // While a new unit is entered the panel belongs to its row: the grid goes back to it.
    if (NewMode()) {
        m_rows->Select(m_newRow);
        return;
    }
    SelectedUnitRow = row;
    ShowUnitRow(row);
}

void TfrmUJ::btnNewClick()
{
    ui->lblSaved->clear();
    m_newRow = m_rows->AppendRow();
    SelectedUnitRow = m_newRow;
    m_rows->Select(m_newRow);
    // The note and the VAT box keep what they showed; the new row takes everything the panel holds.
    ClearLineEdits(*this);
    m_rows->PanelShowsNothing();
    ui->btnNew->setEnabled(false);
    ui->edtJmeno->setFocus();
}

T_frmUcKod &TfrmUJ::typeChoice()
{
    // Uses the global type choice when it exists; otherwise one window is built on first need and
    // kept for the lifetime of this window.
    if (_frmUcKod)
        return *_frmUcKod;
    if (!m_ownTypeChoice)
        m_ownTypeChoice = std::make_unique<T_frmUcKod>(m_db, m_tr);
    return *m_ownTypeChoice;
}

void TfrmUJ::btnSaveClick()
{
    // Outside new mode nothing reaches the database: the panel only goes into the selected row,
    // and the write waits for the close.
    if (!NewMode()) {
        StoreUnitRow(SelectedUnitRow);
        ui->lblSaved->setText(registers::SavedToListNote());
        return;
    }
    int gid = 0;
    try {
        // The procedure's ID output becomes the gid. On failure the new row and new mode stay, so
        // the user can try again.
        SP->ExecProc();
        gid = int(SP->ParamByName(QStringLiteral("ID")).AsInteger());
    } catch (const db::DbError &e) {
        kv::ShowError(e.Message());
        return; // still entering the new unit
    }
    // The gid goes to the row "Nová ÚJ" appended, wherever the grid stands.
    m_rows->SetCell(units::Gid, m_newRow, u'-' + QString::number(gid));
    SelectedUnitRow = m_newRow;
    StoreUnitRow(m_newRow);
    m_newRow = -1;
    ui->btnNew->setEnabled(true);
    ui->lblSaved->setText(registers::SavedToListNote());
    // The type choice gets the gid and, on its own close, writes the unit's cash desk and series
    // for it.
    T_frmUcKod &choice = typeChoice();
    choice.NewUnitGid = gid;
    kv::ShowModal(choice);
}

void TfrmUJ::btnDeleteClick()
{
    // At least one unit must remain, so a grid of one row refuses the deletion.
    if (m_rows->RowCount() <= 1) {
        kv::ShowInformation(Translate(QStringLiteral("Nelze zrušit poslední ÚJ.")));
        return;
    }
    if (kv::Confirm(Translate(QStringLiteral("Chcete opravdu vymazat UJ včetně všech jejích dokladů?")), kv::Buttons::OkCancel)
        != kv::Button::Ok)
        return;
    const int row = m_rows->Current();
    if (row < 0)
        return;
    // A unit not written yet has nothing in the database to remove.
    if (const int gid = units::GidOf(m_rows->Row(row)); gid > 0) {
        try {
            // The unit's delete statements run as one all-or-nothing write named UNIT_DELETE; on
            // failure the row stays in the grid.
            registers::WriteAllOrNothing(*Q_Pom, QStringLiteral("UNIT_DELETE"), units::UnitDeletes(gid));
        } catch (const db::DbError &e) {
            kv::ShowError(Translate(QStringLiteral("Účetní jednotku se nepodařilo zrušit, nic z ní nebylo smazáno:")) + u'\n'
                          + e.Message());
            return;
        }
    }
    m_rows->RemoveRow(row);
    // Removing a row shifts the later ones up: with the new row at 5 and row 2 removed, it becomes
    // 4. Removing the new row itself ends new mode.
    if (row == m_newRow) {
        m_newRow = -1;
        ui->btnNew->setEnabled(true);
    } else if (m_newRow > row) {
        --m_newRow;
    }
    SelectedUnitRow = std::min(SelectedUnitRow, m_rows->RowCount() - 1);
    m_rows->Select(NewMode() ? m_newRow : SelectedUnitRow);
    ShowUnitRow(SelectedUnitRow);
}

bool TfrmUJ::FormClose()
{
    // The panel is stored first, so edits not yet saved with "Uložit" take part in the write.
    StoreUnitRow(SelectedUnitRow);
    QList<registers::RegisterWrite> statements;
    for (int r = 0; r < m_rows->RowCount(); ++r) {
        const QStringList row = m_rows->Row(r);
        const int gid = units::GidOf(row);
        // A negative gid gives an insert. Other rows give an update only when the grid holds a
        // loaded copy of the row and the update is not empty; the update is tagged with the loaded
        // row's display name.
        if (gid < 0)
            statements << registers::RegisterWrite{units::UnitInsert(row), {}};
        else if (const QStringList *loaded = m_rows->Loaded(row))
            if (const BoundStatement update = units::UnitUpdate(row, *loaded); !update.isEmpty())
                statements << registers::RegisterWrite{update, units::UnitDisplayName(*loaded)};
    }
    try {
        registers::WriteAllOrNothing(*Q_Pom, QStringLiteral("UNITS_CLOSE"), statements);
    } catch (const db::DbError &e) {
        kv::ShowError(Translate(QStringLiteral("Účetní jednotky se nepodařilo uložit:")) + u'\n' + e.Message());
        return false;
    }
    // The negative gids are made positive only after the whole write succeeded, so a failed close
    // retries the same inserts next time.
    for (int r = 0; r < m_rows->RowCount(); ++r)
        if (const int gid = units::GidOf(m_rows->Row(r)); gid < 0)
            m_rows->SetCell(units::Gid, r, QString::number(-gid));
    m_rows->MarkWritten();
    ShowNoWaitMessage(Translate(QStringLiteral("Data byla uložena")));
    makeSelectedUnitCurrent();
    return true;
}

void TfrmUJ::makeSelectedUnitCurrent()
{
    if (SelectedUnitRow < 0 || SelectedUnitRow >= m_rows->RowCount())
        return;
    const QStringList row = m_rows->Row(SelectedUnitRow);
    const int gid = units::GidOf(row);
    // A row without a gid (closed while a new unit was being entered) is no unit.
    if (gid <= 0)
        return;
    bool stored = false;
    try {
        // The unit is checked in the database because another user may have removed it while this
        // window was open.
        OpenBound(*Q_Pom, units::UnitExistsSelect(gid));
        stored = !Q_Pom->Eof();
        Q_Pom->Close();
    } catch (const db::DbError &e) {
        Q_Pom->Close();
        kv::ShowError(e.Message());
        return;
    }
    if (!stored) {
        kv::ShowWarning(Translate(QStringLiteral("Vybraná ÚJ v databázi není (mezitím ji zrušil jiný uživatel); aktuální ÚJ zůstává: "))
                        + CurrentUnitName);
        return;
    }
    kv::ShowInformation(Translate(QStringLiteral("Nastavena ÚJ: ")) + row[units::Jmeno] + u' ' + row[units::Prijmeni] + u'/'
                        + row[units::IC] + Translate(QStringLiteral(" jako aktuální.")));
    CurrentUnitName = units::UnitDisplayName(row);
    // UnitIsVatPayer takes the VAT column's number: "1" gives 1, while "0" or a text that is no
    // number gives 0.
    UnitIsVatPayer = row[units::DPH].toInt();
    CurrentUnitId = gid;
}

void TfrmUJ::done(int result)
{
    // A write that keeps failing (a lost connection, a value the database refuses) must not
    // hold the window open for ever: the user may leave it without saving; the failed write
    // went back whole, so nothing of it stays.
    if (!FormClose() && kv::Confirm(registers::CloseWithoutSavingQuestion()) != kv::Button::No)
        return;
    QDialog::done(result);
}
