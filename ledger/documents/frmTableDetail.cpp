/*
 * Edits one code-list row in a dialog. Every non-spontaneous show deletes the generated controls
 * and builds a label and an editor per user field of m_record: lookup fields become ComboEdits
 * holding a key in Tag, the rest line edits. A lookup button fills the hidden grid stgCombo and
 * shows it under its editor; Enter copies the chosen key and text back, while Escape or a focus
 * loss closes it. OK builds an update or an insert, executes it and commits retaining; closing
 * deletes the generated controls again. The window title decides the new-row mode.
 */
#include "frmTableDetail.h"
#include "ui_frmTableDetail.h"

#include "uRecordEdits.h"

#include "common/uGlot.h"
#include "common/uIBConsts.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "platform/ui/TColor.h"

#include <QAction>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

T_frmTableDetail *_frmTableDetail = nullptr;
// Object name of the ComboEdit whose lookup grid is open. Enter and Escape on the grid find the
// editor again by this name.
QString ActiveLookupName;

namespace {

// All three generated prefixes share "Gen", which is what the cleanup matches. None is a prefix of
// another, so fieldOf can read the index after the exact prefix.
const QString LabelPrefix = QStringLiteral("Genel");
const QString ComboPrefix = QStringLiteral("GenboEdit");
const QString EditPrefix = QStringLiteral("Gent");
const QString GeneratedPrefix = QStringLiteral("Gen");
constexpr int FieldColour = 8454143; // light yellow

// Rows are placed by field index: field 1 at 55, field 2 at 80. Skipped fields leave gaps, and the
// row of field 0 is never used because the loops start at 1.
int rowTop(int field)
{
    return 25 * field + 30;
}

void paintField(QWidget *w)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, kv::fromTColor(FieldColour));
    w->setPalette(p);
}

// The field index a generated control carries after its prefix.
int fieldOf(const QString &name, const QString &prefix)
{
    bool ok = false;
    const int i = name.mid(prefix.size()).toInt(&ok);
    return ok ? i : -1;
}

} // namespace

// The grid stays hidden until a lookup opens, and its key and focus events come through
// eventFilter. Escape is a window shortcut, so Action1Execute can close an open grid before it
// rejects.
T_frmTableDetail::T_frmTableDetail(db::Database *IBDB, db::Transaction *TR_Def, QWidget *parent)
    : QDialog(parent), ui(new Ui::T_frmTableDetail), m_tr(TR_Def)
{
    ui->setupUi(this);
    pnlFields = ui->pnlFields;
    NonVisibleComboEdit = ui->NonVisibleComboEdit;
    stgCombo = ui->stgCombo;
    btnOK = ui->btnOK;
    btnCancel = ui->btnCancel;
    NonVisibleComboEdit->hide();
    stgCombo->hide();
    stgCombo->SetSortOnTitleClick(false);
    stgCombo->installEventFilter(this);

    Q_Pom = new db::Query(IBDB, TR_Def, this);
    Q_Pom->setObjectName(QStringLiteral("Q_Pom"));
    Q_Pom1 = new db::Query(IBDB, TR_Def, this);
    Q_Pom1->setObjectName(QStringLiteral("Q_Pom1"));

    connect(btnOK, &QPushButton::clicked, this, &T_frmTableDetail::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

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

// Depends on the caller putting the translated new-row caption into the title before showing the
// dialog.
bool T_frmTableDetail::NewMode() const
{
    return windowTitle().contains(Translate(QStringLiteral("Nový řádek")));
}

void T_frmTableDetail::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormActivate();
}

// KeyColumnOf gives the column of values holding the key of lookup field m. A missing column, an
// out-of-range column or a non-integer value all give 0, which then stands for no key.
qint64 T_frmTableDetail::LookupKeyValue(int m) const
{
    const auto n = codelist::KeyColumnOf(m_record.list.ColumnSpec, m);
    if (!n || *n < 0 || *n >= m_record.values.size())
        return 0;
    bool ok = false;
    const qint64 key = m_record.values[*n].toLongLong(&ok);
    return ok ? key : 0;
}

// The first pass places the labels and finds the longest name and the last user field. Example: a
// longest name of 12 characters puts the editors at x 106; a width of 500 gives editors 379 wide,
// and a last field of 4 makes the minimum height 230. Field 0 is never given a control.
void T_frmTableDetail::FormActivate()
{
    btnOK->setText(Translate(QStringLiteral("OK")));
    btnCancel->setText(Translate(QStringLiteral("Zpět")));
    btnOK->setDefault(true);
    stgCombo->hide();
    for (QWidget *w : pnlFields->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (w->objectName().startsWith(GeneratedPrefix))
            delete w;

    const bool newMode = NewMode();
    const int count = int(m_record.fields.size());
    int longest = 0;
    int last = 0;
    for (int i = 1; i < count; ++i) {
        const QString &name = m_record.fields[size_t(i)].name;
        if (!codelist::IsUserField(name))
            continue;
        auto *label = new QLabel(name, pnlFields);
        label->setObjectName(LabelPrefix + QString::number(i));
        label->move(15, rowTop(i) + 3);
        label->adjustSize();
        label->show();
        longest = std::max(longest, int(name.size()));
        last = i;
    }
    setMinimumHeight(rowTop(last) + 100);
    resize(width(), std::max(height(), rowTop(last) + 100));

    const int left = 8 * longest + 10;
    const int fieldWidth = std::max(60, width() - left - 15);
    for (int i = 1; i < count; ++i) {
        const CodeListField &field = m_record.fields[size_t(i)];
        if (!codelist::IsUserField(field.name))
            continue;
        QLineEdit *control = nullptr;
        if (!codelist::LookupSelect(m_record.list.LookupSpec, i).isEmpty()) {
            auto *combo = new records::ComboEdit(pnlFields);
            combo->setObjectName(ComboPrefix + QString::number(i));
            // In new mode the editors start empty with key 0; otherwise they show the row's text
            // and key.
            combo->Tag = newMode ? 0 : LookupKeyValue(i);
            combo->setText(newMode ? QString() : m_record.texts.value(i));
            connect(combo, &records::ComboEdit::buttonClicked, this, &T_frmTableDetail::NonVisibleComboEditButtonClick);
            control = combo;
        } else {
            control = new QLineEdit(pnlFields);
            control->setObjectName(EditPrefix + QString::number(i));
            control->setText(newMode ? QString() : m_record.texts.value(i));
            if (field.size > 0)
                control->setMaxLength(field.size);
            // Fields whose names start with '[' are shown read-only; a size above 0 limits the
            // length typed.
            control->setReadOnly(field.name.startsWith(u'['));
        }
        paintField(control);
        control->setGeometry(left, rowTop(i), fieldWidth, 22);
        control->show();
    }
    // Field 1 may have no control when it is not a user field; then nothing gets the focus.
    if (QWidget *first = FieldControl(1))
        first->setFocus();
}

// The combo is returned as a QLineEdit, since ComboEdit converts to it; the combo name is tried
// before the line edit name.
QLineEdit *T_frmTableDetail::FieldControl(int field) const
{
    if (auto *combo = pnlFields->findChild<records::ComboEdit *>(ComboPrefix + QString::number(field), Qt::FindDirectChildrenOnly))
        return combo;
    return pnlFields->findChild<QLineEdit *>(EditPrefix + QString::number(field), Qt::FindDirectChildrenOnly);
}

void T_frmTableDetail::NonVisibleComboEditButtonClick()
{
    if (auto *combo = qobject_cast<records::ComboEdit *>(sender()))
        OpenLookup(combo);
}

// The grid opens right under the editor, as wide as the editor and 280 high. OK stops being the
// default so that Enter in the grid does not press it. String columns wider than 30 get 200
// pixels. Column 0 is hidden, but stgComboEnter still reads the key from it.
void T_frmTableDetail::OpenLookup(records::ComboEdit *combo)
{
    const int field = fieldOf(combo->objectName(), ComboPrefix);
    const QString sql = codelist::LookupSelect(m_record.list.LookupSpec, field);
    if (sql.isEmpty())
        return;
    stgCombo->setGeometry(combo->x(), combo->y() + 22, combo->width(), 280);
    ActiveLookupName = combo->objectName();
    btnOK->setDefault(false);

    std::vector<QStringList> rows;
    QStringList headers;
    QList<int> wide;
    try {
        SetQuerySQL(*Q_Pom, sql);
        Q_Pom->Open();
        for (int f = 0; f < Q_Pom->FieldCount(); ++f) {
            headers << Q_Pom->Fields(f).FieldName();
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
        // On error the grid stays hidden and OK becomes the default again.
        Q_Pom->Close();
        btnOK->setDefault(true);
        kv::ShowError(e.Message());
        return;
    }
    stgCombo->SetColCount(int(headers.size()));
    for (int c = 0; c < headers.size(); ++c) {
        stgCombo->SetHeader(c, headers[c]);
        if (wide.contains(c))
            stgCombo->SetColWidth(c, 200);
    }
    if (!headers.isEmpty())
        stgCombo->SetColWidth(0, 0);
    stgCombo->SetRows(std::move(rows));
    if (stgCombo->RowCount() > 0)
        stgCombo->SetRow(0);
    stgCombo->raise();
    stgCombo->show();
    stgCombo->setFocus();
}

// The chosen row's column 0 must parse as an integer after trimming; " 42" gives 42. Otherwise the
// error is shown and the grid stays open. Column 1 becomes the editor's text.
void T_frmTableDetail::stgComboEnter()
{
    auto *combo = pnlFields->findChild<records::ComboEdit *>(ActiveLookupName, Qt::FindDirectChildrenOnly);
    const int row = stgCombo->Row();
    if (!combo || row < 0)
        return;
    bool ok = false;
    const qint64 key = stgCombo->Cell(0, row).trimmed().toLongLong(&ok);
    if (!ok) {
        kv::ShowError(Translate(QStringLiteral("Klíč vybraného řádku není celé číslo:")) + u' ' + stgCombo->Cell(0, row));
        return;
    }
    combo->Tag = key;
    combo->setText(stgCombo->Cell(1, row));
    closeLookup();
    combo->setFocus();
}

void T_frmTableDetail::closeLookup()
{
    stgCombo->hide();
    btnOK->setDefault(true);
}

// With the grid open, Escape only closes it and moves the focus past the lookup's editor;
// otherwise it rejects the dialog.
void T_frmTableDetail::Action1Execute()
{
    if (stgCombo->isVisible()) {
        auto *combo = pnlFields->findChild<records::ComboEdit *>(ActiveLookupName, Qt::FindDirectChildrenOnly);
        closeLookup();
        if (combo) {
            combo->setFocus();
            focusNextChild();
        }
        return;
    }
    reject();
}

// Fields without a control are left out; lookup fields give their Tag key, all others their text.
std::vector<codelist::EditedField> T_frmTableDetail::editedFields() const
{
    std::vector<codelist::EditedField> out;
    for (int i = 1; i < int(m_record.fields.size()); ++i) {
        if (!codelist::IsUserField(m_record.fields[size_t(i)].name))
            continue;
        codelist::EditedField f;
        f.field = i;
        QLineEdit *control = FieldControl(i);
        if (!control)
            continue;
        if (auto *combo = qobject_cast<records::ComboEdit *>(control))
            f.key = combo->Tag;
        else
            f.text = control->text();
        out.push_back(f);
    }
    return out;
}

// Names cover every field, including field 0. An update is keyed by values[0]. For an insert, one
// row of the Hint table is selected only to read its column names, so UnitColumn can tell whether
// the unit id goes into the insert; a DbError from it reaches btnOKClick.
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
    SetQuerySQL(*Q_Pom1, QStringLiteral("select first 1 * from ") + Hint);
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
        // An empty statement executes nothing. CommitRetaining keeps the shared transaction open
        // for the other queries.
        if (!s.isEmpty()) {
            ExecBound(*Q_Pom, s);
            m_tr->CommitRetaining();
        }
    } catch (const db::DbError &e) {
        Q_Pom->Close();
        Q_Pom1->Close();
        kv::ShowError(e.Message());
    }
    // The editor closes with OK either way; the list then shows what was stored.
    accept();
}

// OK, Cancel, Escape and closing the window all pass through here. The lookup closes first, and
// the generated controls are deleted after the dialog is done, so the next show starts empty.
void T_frmTableDetail::done(int result)
{
    closeLookup();
    QDialog::done(result);
    for (QWidget *w : pnlFields->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (w->objectName().startsWith(GeneratedPrefix))
            delete w;
}

// Enter keys (as IsEnterKey decides) and Escape are consumed on the grid; every other event goes
// on to QDialog.
bool T_frmTableDetail::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == stgCombo) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (records::IsEnterKey(key)) {
                stgComboEnter();
                return true;
            }
            if (key == Qt::Key_Escape) {
                Action1Execute();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut && stgCombo->isVisible()) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            // A message box over the editor takes the focus for a while; any other move closes the grid.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                closeLookup();
        }
    }
    return QDialog::eventFilter(watched, event);
}
