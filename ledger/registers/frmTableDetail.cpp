/*
 * Edits one record of a code list. On each showing FormActivate builds a label and a control for
 * every user field of the record that frmTable hands over; field 0, the key, is never shown. A
 * field with a lookup select in LookupSpec gets a ComboEdit, any other field a line edit. Controls
 * are named by a prefix plus the field index, which FieldControl and fieldOf depend on, and each
 * generated name starts with "Gen" so one sweep can remove them. A lookup opens the stgCombo grid
 * under its combo: the chosen row's column 0 goes into the combo's Tag and column 1 into its text.
 * OK builds an insert or an update from the changed fields and commits it within a savepoint; the
 * window title selects which of the two.
 */
#include "frmTableDetail.h"
#include "ui_frmTableDetail.h"

#include "ledger/widgets/uRecordEdits.h"

#include "common/uGlot.h"
#include "ledger/core/uSavepoint.h"
#include "common/uIBConsts.h"
#include "common/uRoutines.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"
#include "platform/ui/StringGrid.h"
#include "platform/ui/TColor.h"
#include "platform/ui/TypingLimit.h"

#include <QAction>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The global editor, which T_frmTable uses before it makes one of its own.
T_frmTableDetail *_frmTableDetail = nullptr;
// Object name of the combo whose lookup grid is open, read back when a row is chosen or the grid
// closes.
QString ActiveLookupName;

namespace {

const QString LabelPrefix = QStringLiteral("Genel");
const QString ComboPrefix = QStringLiteral("GenboEdit");
const QString EditPrefix = QStringLiteral("Gent");
// Shared by the three prefixes above, so it matches each generated label, edit and combo;
// FieldControl looks up exact names, so the prefixes do not collide there.
const QString GeneratedPrefix = QStringLiteral("Gen");
constexpr int FieldColour = 8454143; // light yellow

int rowTop(int field)
{
    // Example: field 1 sits at 55, field 3 at 105.
    return 25 * field + 30;
}

void paintField(QWidget *w)
{
    QPalette p = w->palette();
    // The Base role is the background of an edit.
    p.setColor(QPalette::Base, kv::fromTColor(FieldColour));
    w->setPalette(p);
}

// The field index a generated control carries after its prefix.
int fieldOf(const QString &name, const QString &prefix)
{
    bool ok = false;
    const int i = name.mid(prefix.size()).toInt(&ok);
    // A name with no number after the prefix gives -1.
    return ok ? i : -1;
}

} // namespace

T_frmTableDetail::T_frmTableDetail(db::Database *IBDB, db::Transaction *TR_Def, QWidget *parent)
    : QDialog(parent), ui(new Ui::T_frmTableDetail), m_tr(TR_Def)
{
    ui->setupUi(this);
    ui->NonVisibleComboEdit->hide();
    ui->stgCombo->hide();
    ui->stgCombo->SetSortOnTitleClick(false);
    // The filter turns Enter and Esc in the grid into choosing and closing, and closes the grid
    // when the focus leaves it.
    ui->stgCombo->installEventFilter(this);

    Q_Pom = new db::Query(IBDB, TR_Def, this);
    Q_Pom->setObjectName(QStringLiteral("Q_Pom"));
    Q_Pom1 = new db::Query(IBDB, TR_Def, this);
    Q_Pom1->setObjectName(QStringLiteral("Q_Pom1"));

    connect(ui->btnOK, &QPushButton::clicked, this, &T_frmTableDetail::btnOKClick);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    Action1 = new QAction(this);
    Action1->setObjectName(QStringLiteral("Action1"));
    Action1->setShortcut(QKeySequence(Qt::Key_Escape));
    addAction(Action1);
    connect(Action1, &QAction::triggered, this, &T_frmTableDetail::Action1Execute);
}

T_frmTableDetail::~T_frmTableDetail()
{
    if (_frmTableDetail == this)
        _frmTableDetail = nullptr;
    delete ui;
}

bool T_frmTableDetail::NewMode() const
{
    // The mode comes from the caption the caller set, so a title without the translated suffix
    // means an update.
    return windowTitle().contains(Translate(QStringLiteral("Nový řádek")));
}

void T_frmTableDetail::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormActivate();
}

qint64 T_frmTableDetail::LookupKeyValue(int m) const
{
    const auto n = codelist::KeyColumnOf(m_record.list.ColumnSpec, m);
    // A field without a key column, or one past the record's values, counts as no row chosen.
    if (!n || *n < 0 || *n >= m_record.values.size())
        return 0;
    // A key column holds a whole number or nothing (0: no row chosen).
    return KeyOf(m_record.values[*n].toString()).value_or(0);
}

void T_frmTableDetail::FormActivate()
{
    ui->btnOK->setText(Translate(QStringLiteral("OK")));
    ui->btnCancel->setText(Translate(QStringLiteral("Zpět")));
    // OK is the default so that Enter in a field accepts; an open lookup turns this off.
    ui->btnOK->setDefault(true);
    ui->stgCombo->hide();
    // The controls of the previous showing are removed before new ones are made.
    for (QWidget *w : ui->pnlFields->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (w->objectName().startsWith(GeneratedPrefix))
            delete w;

    const bool newMode = NewMode();
    const int count = int(m_record.fields.size());
    int longest = 0;
    int last = 0;
    // The loop starts at 1, so field 0 (the key) gets no label and no control.
    for (int i = 1; i < count; ++i) {
        const QString &name = m_record.fields[size_t(i)].name;
        if (!codelist::IsUserField(name))
            continue;
        auto *label = new QLabel(name, ui->pnlFields);
        label->setObjectName(LabelPrefix + QString::number(i));
        label->move(15, rowTop(i) + 3);
        label->adjustSize();
        label->show();
        longest = std::max(longest, int(name.size()));
        last = i;
    }
    // With no user field, last stays 0 and the minimum height is 130.
    setMinimumHeight(rowTop(last) + 100);
    resize(width(), std::max(height(), rowTop(last) + 100));

    // The label column is 8 per character of the longest name; e.g. a longest name of 12 puts the
    // fields at 106.
    const int left = 8 * longest + 10;
    const int fieldWidth = std::max(60, width() - left - 15);
    for (int i = 1; i < count; ++i) {
        const CodeListField &field = m_record.fields[size_t(i)];
        if (!codelist::IsUserField(field.name))
            continue;
        QLineEdit *control = nullptr;
        if (!codelist::LookupSelect(m_record.list.LookupSpec, i).isEmpty()) {
            auto *combo = new records::ComboEdit(ui->pnlFields);
            combo->setObjectName(ComboPrefix + QString::number(i));
            // A new row starts with Tag 0 (nothing chosen) and an empty text.
            combo->Tag = newMode ? 0 : LookupKeyValue(i);
            combo->setText(newMode ? QString() : m_record.texts.value(i));
            connect(combo, &records::ComboEdit::buttonClicked, this, &T_frmTableDetail::NonVisibleComboEditButtonClick);
            control = combo;
        } else {
            control = new QLineEdit(ui->pnlFields);
            control->setObjectName(EditPrefix + QString::number(i));
            control->setText(newMode ? QString() : m_record.texts.value(i));
            // A text field is limited to its size in characters.
            kv::LimitTyping(*control, field.size);
            // A field whose name starts with '[' is shown but cannot be typed into.
            control->setReadOnly(field.name.startsWith(u'['));
        }
        paintField(control);
        control->setGeometry(left, rowTop(i), fieldWidth, 22);
        control->show();
    }
    // Focus goes to field 1 only when that field has a control.
    if (QWidget *first = FieldControl(1))
        first->setFocus();
}

QLineEdit *T_frmTableDetail::FieldControl(int field) const
{
    // The combo name is tried first; a ComboEdit is returned as the QLineEdit it is.
    if (auto *combo = ui->pnlFields->findChild<records::ComboEdit *>(ComboPrefix + QString::number(field), Qt::FindDirectChildrenOnly))
        return combo;
    return ui->pnlFields->findChild<QLineEdit *>(EditPrefix + QString::number(field), Qt::FindDirectChildrenOnly);
}

void T_frmTableDetail::NonVisibleComboEditButtonClick()
{
    if (auto *combo = qobject_cast<records::ComboEdit *>(sender()))
        OpenLookup(combo);
}

void T_frmTableDetail::OpenLookup(records::ComboEdit *combo)
{
    const int field = fieldOf(combo->objectName(), ComboPrefix);
    const QString sql = codelist::LookupSelect(m_record.list.LookupSpec, field);
    if (sql.isEmpty())
        return;
    // The grid drops below its combo, as wide as the combo and 280 high.
    ui->stgCombo->setGeometry(combo->x(), combo->y() + 22, combo->width(), 280);
    ActiveLookupName = combo->objectName();
    // With OK no longer the default, Enter in the grid reaches the event filter and chooses a row.
    ui->btnOK->setDefault(false);

    std::vector<QStringList> rows;
    QStringList headers;
    QList<int> wide;
    try {
        SetQuerySQL(*Q_Pom, sql);
        Q_Pom->Open();
        for (int f = 0; f < Q_Pom->FieldCount(); ++f) {
            headers << Q_Pom->Fields(f).FieldName();
            // Text fields longer than 30 characters get a 200-wide column below.
            if (Q_Pom->Fields(f).Kind() == db::FieldKind::String && Q_Pom->Fields(f).Size() > 30)
                wide << f;
        }
        for (; !Q_Pom->Eof(); Q_Pom->Next()) {
            QStringList row;
            for (int f = 0; f < Q_Pom->FieldCount(); ++f)
                row << Q_Pom->Fields(f).AsString();
            rows.push_back(row);
        }
        Q_Pom->Close();
    } catch (const db::DbError &e) {
        Q_Pom->Close();
        // On a failed read the default returns to OK and the grid stays hidden.
        ui->btnOK->setDefault(true);
        kv::ShowError(e.Message());
        return;
    }
    ui->stgCombo->SetColCount(int(headers.size()));
    for (int c = 0; c < headers.size(); ++c) {
        ui->stgCombo->SetHeader(c, headers[c]);
        if (wide.contains(c))
            ui->stgCombo->SetColWidth(c, 200);
    }
    if (!headers.isEmpty())
        ui->stgCombo->SetColWidth(0, 0);
    ui->stgCombo->SetRows(std::move(rows));
    if (ui->stgCombo->RowCount() > 0)
        ui->stgCombo->SetRow(0);
    ui->stgCombo->raise();
    ui->stgCombo->show();
    ui->stgCombo->setFocus();
}

void T_frmTableDetail::stgComboEnter()
{
    auto *combo = ui->pnlFields->findChild<records::ComboEdit *>(ActiveLookupName, Qt::FindDirectChildrenOnly);
    const int row = ui->stgCombo->Row();
    if (!combo || row < 0)
        return;
    const std::optional<qint64> chosen = KeyOf(ui->stgCombo->Cell(0, row));
    // A key that is not a whole number is refused, and the grid stays open for another choice.
    if (!chosen) {
        kv::ShowError(Translate(QStringLiteral("Klíč vybraného řádku není celé číslo:")) + u' ' + ui->stgCombo->Cell(0, row));
        return;
    }
    combo->Tag = *chosen;
    combo->setText(ui->stgCombo->Cell(1, row));
    closeLookup();
    combo->setFocus();
}

void T_frmTableDetail::closeLookup()
{
    ui->stgCombo->hide();
    ui->btnOK->setDefault(true);
}

void T_frmTableDetail::Action1Execute()
{
    // Esc first closes an open lookup and moves the focus to the control after its combo; only the
    // next Esc rejects the editor.
    if (ui->stgCombo->isVisible()) {
        auto *combo = ui->pnlFields->findChild<records::ComboEdit *>(ActiveLookupName, Qt::FindDirectChildrenOnly);
        closeLookup();
        if (combo) {
            combo->setFocus();
            focusNextChild();
        }
        return;
    }
    reject();
}

std::vector<codelist::EditedField> T_frmTableDetail::editedFields() const
{
    // A record's update writes only the fields the user changed: what the editor showed of
    // the others (a number or a date in its shown form) never goes back over what is stored.
    const bool newMode = NewMode();
    std::vector<codelist::EditedField> out;
    for (int i = 1; i < int(m_record.fields.size()); ++i) {
        if (!codelist::IsUserField(m_record.fields[size_t(i)].name))
            continue;
        codelist::EditedField f;
        f.field = i;
        QLineEdit *control = FieldControl(i);
        if (!control)
            continue;
        if (auto *combo = qobject_cast<records::ComboEdit *>(control)) {
            f.key = combo->Tag;
            // A combo still on the key it started with is left out of an update; in new mode every
            // user field is written, empty ones too.
            if (!newMode && combo->Tag == LookupKeyValue(i))
                continue;
        } else {
            f.text = control->text();
            // A text is compared with the row's shown text, so an unchanged one is not written
            // back.
            if (!newMode && f.text == m_record.texts.value(i))
                continue;
        }
        out.push_back(f);
    }
    return out;
}

codelist::Statement T_frmTableDetail::PendingStatement()
{
    CodeListSpec list = m_record.list;
    list.Hint = Hint;
    QStringList names;
    for (const CodeListField &f : m_record.fields)
        names << f.name;
    if (!NewMode())
        return codelist::UpdateStatement(list, names, editedFields(), m_record.values.value(0));
    // The table's own columns tell whether it keeps a unit.
    SetQuerySQL(*Q_Pom1, codelist::TableColumnsSql(Hint));
    Q_Pom1->Open();
    QStringList columns;
    for (int f = 0; f < Q_Pom1->FieldCount(); ++f)
        columns << Q_Pom1->Fields(f).FieldName();
    Q_Pom1->Close();
    return codelist::InsertStatement(list, names, editedFields(), codelist::UnitColumn(columns), m_record.unitId);
}

void T_frmTableDetail::btnOKClick()
{
    try {
        const codelist::Statement s = PendingStatement();
        // A refused commit takes the row back: nothing of it waits for the next commit.
        if (!s.isEmpty())
            CommitWithinSavepoint(*Q_Pom, QStringLiteral("CODE_LIST_ROW"), [&] { ExecBound(*Q_Pom, s); });
    } catch (const db::DbError &e) {
        // Both queries are closed so that the next showing starts from closed queries.
        Q_Pom->Close();
        Q_Pom1->Close();
        kv::ShowError(e.Message());
    }
    // The editor closes with OK either way; the list then shows what was stored.
    accept();
}

void T_frmTableDetail::done(int result)
{
    // The lookup is closed first, so the next showing starts with the grid hidden and OK as the
    // default.
    closeLookup();
    QDialog::done(result);
    // The generated controls go once the editor has closed; FormActivate would also sweep any that
    // remain.
    for (QWidget *w : ui->pnlFields->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (w->objectName().startsWith(GeneratedPrefix))
            delete w;
}

bool T_frmTableDetail::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->stgCombo) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (kv::IsEnterKey(key)) {
                stgComboEnter();
                return true;
            }
            if (key == Qt::Key_Escape) {
                Action1Execute();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut && ui->stgCombo->isVisible()) {
            // A message box over the editor takes the focus for a while; any other move closes the grid.
            if (kv::LeavesForAnotherControl(event))
                closeLookup();
        }
    }
    return QDialog::eventFilter(watched, event);
}
