/*
 * Implements the field behaviour of the detail page: its generated controls report their events
 * here, and the field rules read and write the controls through the FieldPage side. Every value
 * passes through the page's gid map: ControlValue and WriteValue look up the field's entry and
 * reach its control according to the field's kind, and the fieldrules functions call back into
 * them. Leaving a field runs a check that depends on the kind; a refused value gives the focus
 * back, guarded by m_refocusing, and a passing one runs the change rules once the page is
 * modified. State shared with the page is its DetailModified flag and each entry's Tag, where 0
 * means a look-up is due and 1 means one has been shown.
 */
#include "frmVLChildFields.h"
#include "uDetailRules.h"

#include "frontend/core/uDNCrypting.h"
#include "frontend/core/uDNGlobal.h"
#include "frontend/core/uDNGlot.h"
#include "frontend/core/uDNRoutines.h"
#include "frontend/lists/frmLookUp.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/ColorPanel.h"
#include "platform/ui/ComboEdit.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EmptyPaste.h"
#include "platform/ui/LockButton.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/TimeEdit.h"
#include "platform/ui/TypingLimit.h"
#include "platform/ui/WaitCursor.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QTextDocumentFragment>
#include <QTextEdit>

using meta::ControlKind;

namespace {

// The kinds whose exit check reads the control's value as a kv::MaskedEdit and passes it to
// fieldrules::MaskedLeaveMessage.
bool isMasked(ControlKind kind)
{
    return kind == ControlKind::Edit || kind == ControlKind::Pwd || kind == ControlKind::Timestamp || kind == ControlKind::Time;
}

} // namespace

// m_rules is built from *this and *calcul, so calcul must not be null. From here on, every control
// of the page reports to this object.
TDetailFields::TDetailFields(TDetailPage *page, TCalcul *calcul, QObject *parent)
    : QObject(parent), m_page(page), m_calcul(calcul), m_rules(*this, *calcul)
{
    m_page->Events = this;
}

TDetailFields::~TDetailFields()
{
    // Events is cleared only while it still points here, so a behaviour set on the page later is
    // kept. m_page is a QPointer, so a page already freed is skipped.
    if (m_page && m_page->Events == this)
        m_page->Events = nullptr;
}

// --- the page's side of the field rules ----------------------------------------------------------------

QList<fieldrules::PageField> TDetailFields::PageFields() const
{
    // The fields come in the page's field order (col_typ, col_ord), each with its title, kind and
    // col_chg rules.
    QList<fieldrules::PageField> fields;
    for (const DetailControl &e : m_page->Entries())
        fields << fieldrules::PageField{e.gid, e.field.col_tit, e.kind, e.field.col_chg};
    return fields;
}

std::optional<QString> TDetailFields::ControlValue(int gid, bool forSaving) const
{
    const DetailControl *e = m_page->Entry(gid);
    if (!e || !e->control)
        return std::nullopt;
    QWidget *c = e->control;
    // Each kind is read through its own widget type. For DROP, forSaving gives the index: with
    // items "A" and "B" and the second one chosen, the result is "1" when saving and "B"
    // otherwise. PWD is encrypted before anyone sees it.
    switch (e->kind) {
    case ControlKind::Color:
        return QString::number(static_cast<kv::ColorPanel *>(c)->Value());
    case ControlKind::Pwd:
        return dn::Encrypt(static_cast<kv::MaskedEdit *>(c)->Value());
    case ControlKind::Edit:
    case ControlKind::Timestamp:
    case ControlKind::Time:
        return static_cast<kv::MaskedEdit *>(c)->Value();
    case ControlKind::Date:
        // An empty date edit gives the empty text, never the first day of the calendar.
        return static_cast<kv::DateEdit *>(c)->DateText();
    case ControlKind::Calc:
        return static_cast<kv::CalcEdit *>(c)->ValueText();
    case ControlKind::Drop: {
        auto *combo = static_cast<QComboBox *>(c);
        return forSaving ? QString::number(combo->currentIndex()) : combo->currentText();
    }
    case ControlKind::History:
        return static_cast<QComboBox *>(c)->currentText();
    case ControlKind::Combo:
    case ControlKind::Necmb:
        return static_cast<kv::ComboEdit *>(c)->text();
    default:
        return std::nullopt; // MEMO, IMAGE
    }
}

// The first label in field order whose text matches wins, so two fields with the same title
// resolve to the earlier one.
int TDetailFields::GidOfLabel(const QString &title) const
{
    for (const DetailControl &e : m_page->Entries())
        if (e.label && e.label->text().compare(title, Qt::CaseInsensitive) == 0)
            return e.gid;
    return -1;
}

void TDetailFields::WriteValue(int gid, const QString &value)
{
    DetailControl *e = m_page->Entry(gid);
    if (!e || !e->control)
        return;
    QWidget *c = e->control;
    // For EDIT and TIMESTAMP, with a typing limit of 5, the value "abcdefg" is written as "abcde";
    // a limit of 0 writes the value whole.
    switch (e->kind) {
    case ControlKind::Edit:
    case ControlKind::Timestamp: {
        // A value a rule or a look-up writes is cut to the field's limit, as typing would be.
        auto *edit = static_cast<kv::MaskedEdit *>(c);
        const int max = kv::TypingLimit(*edit);
        edit->SetValue(max > 0 && value.size() > max ? value.left(max) : value);
        break;
    }
    case ControlKind::Time:
        static_cast<kv::TimeEdit *>(c)->SetTimeText(value);
        break;
    case ControlKind::Date: {
        auto *edit = static_cast<kv::DateEdit *>(c);
        if (kv::DateTextIsEmpty(value)) {
            edit->SetDate(QDate()); // a failed computation empties the field
            break;
        }
        const QDate date = kv::ParseDateText(value);
        // An unreadable date shows an error and leaves the previous date in the field.
        if (!date.isValid()) {
            kv::ShowError(QStringLiteral("„%1“ není platné datum.").arg(value));
            break;
        }
        edit->SetDate(date);
        break;
    }
    case ControlKind::Calc:
        static_cast<kv::CalcEdit *>(c)->SetValueText(value);
        break;
    case ControlKind::Combo:
    case ControlKind::Necmb:
        static_cast<kv::ComboEdit *>(c)->setText(value);
        break;
    case ControlKind::Drop:
    case ControlKind::History:
        // The value is taken as an item index; a text that is not a number selects item 0.
        static_cast<QComboBox *>(c)->setCurrentIndex(dn::StrToIntDefTrim(value, 0));
        break;
    default:
        break; // PWD, COLOR, MEMO and IMAGE are not written
    }
}

// --- the primitives ------------------------------------------------------------------------------------

std::optional<QString> TDetailFields::GetCompValue(int gid, bool forSaving) const
{
    // The three primitives hand this object to fieldrules as the FieldPage, so the rules see the
    // same controls the user does.
    return fieldrules::GetCompValue(*this, gid, forSaving);
}

void TDetailFields::SetCompValue(const QString &title, const QString &value)
{
    fieldrules::SetCompValue(*this, title, value);
}

QString TDetailFields::EvalFieldExpr(const QString &expression, bool forSaving)
{
    return fieldrules::EvalFieldExpr(*this, *m_calcul, expression, forSaving);
}

// MEMO is handled here because ControlValue gives std::nullopt for it.
std::optional<QString> TDetailFields::RequiredCheckText(int gid) const
{
    const DetailControl *e = m_page->Entry(gid);
    if (e && e->kind == ControlKind::Memo && e->control)
        return static_cast<QTextEdit *>(e->control)->toPlainText();
    return GetCompValue(gid, true);
}

meta::ControlKind TDetailFields::FieldKindByTitle(const QString &title) const
{
    return fieldrules::FieldKindByTitle(*this, title);
}

QString TDetailFields::FieldAttribute(int gid, const QString &columnName) const
{
    // gid -1 is never looked up, so it always yields an empty text.
    const DetailControl *e = gid == -1 ? nullptr : m_page->Entry(gid);
    return e ? detailrules::ColumnAttribute(e->field, columnName) : QString();
}

bool TDetailFields::IsUniqueValue(int tag, int gid, const QString &value)
{
    (void)tag; // UNIQUESTR and UNIQUENUM both compare the value as a text
    // An unknown gid counts as not unique.
    const DetailControl *e = m_page->Entry(gid);
    if (!e)
        return false;
    QList<fieldrules::KeyValue> keys;
    // In edit mode the key columns of the same table (names compared case-insensitively) are
    // collected with their current values, so the record itself is not counted; in insert mode no
    // keys are passed.
    if (m_page->DetailMode == QLatin1String("edit")) {
        // The record on the page is identified by the key columns of its table.
        for (const DetailControl &k : m_page->Entries())
            if (k.field.col_key == meta::KeyColumn && k.field.col_tab.compare(e->field.col_tab, Qt::CaseInsensitive) == 0)
                keys << fieldrules::KeyValue{k.field.col_col, GetCompValue(k.gid, true).value_or(QString())};
    }
    const fieldrules::UniqueQuery query = fieldrules::UniqueCountQuery(e->field.col_tab, e->field.col_col, keys);
    if (!query.ok)
        throw db::DbError(query.message);
    // Runs on the page's Q_Pom and closes it first, so any statement left open there is dropped.
    // Parameter 0 is the tested value and parameters 1 onwards are the key values in order.
    db::Query &q = *m_page->Q_Pom;
    q.Close();
    q.SetSQL(query.sql);
    q.Params(0).SetString(value);
    for (int i = 0; i < query.keyValues.size(); ++i)
        q.Params(i + 1).SetString(query.keyValues.at(i));
    q.Open();
    const qint64 count = q.Fields(0).AsInteger();
    q.Close();
    return count == 0;
}

// The gid returned is the one the rules run for, or -1 for kinds without rules.
int TDetailFields::ruleGid(const DetailControl &entry) const
{
    switch (entry.kind) {
    case ControlKind::Edit:
    case ControlKind::Time:
    case ControlKind::Date:
    case ControlKind::Calc:
        return entry.gid;
    default:
        return -1; // only masked, date and calculator edits have rules
    }
}

// Nothing runs for a field without col_chg; while the rules run, the wait cursor is shown.
void TDetailFields::RunChangeRules(QWidget *control)
{
    const DetailControl *e = m_page->EntryOf(control);
    const int gid = e ? ruleGid(*e) : -1;
    if (gid < 0 || e->field.col_chg.isEmpty())
        return;
    kv::WaitCursor hourglass;
    m_rules.Run(gid);
}

// --- colours and checks ------------------------------------------------------------------------------------

void TDetailFields::setEditing(QWidget *control, bool editing)
{
    // While a field is edited its base colour is the scheme's light colour; afterwards it is the
    // application's normal base colour.
    QPalette p = control->palette();
    p.setColor(QPalette::Base, editing ? m_page->Source().ColorLight : QApplication::palette().color(QPalette::Base));
    control->setPalette(p);
}

void TDetailFields::FieldEnter(QWidget *control)
{
    setEditing(control, true);
}

void TDetailFields::FieldExit(QWidget *control)
{
    setEditing(control, false);
}

void TDetailFields::refuse(QWidget *control, const QString &message)
{
    if (!message.isEmpty())
        kv::ShowWarning(dn::Translate(message));
    // Giving the focus back makes the control the focus was going to lose it unseen: its own
    // check waits until this one is done.
    m_refocusing = control;
    control->setFocus(Qt::OtherFocusReason);
    // Cleared straight after the focus returns, so the next exit of any control is checked again.
    m_refocusing = nullptr;
}

void TDetailFields::FieldExitCheck(QWidget *control)
{
    // Set while refuse returns the focus: the exit of another control caused by that move is
    // ignored.
    if (m_refocusing && m_refocusing != control)
        return;
    setEditing(control, false);
    DetailControl *e = m_page->EntryOf(control);
    if (!e)
        return;
    QString message;
    // Order: reset the colour, run the check for the kind, then refuse or run the rules. A
    // database error from the uniqueness query is shown and ends the exit without rules.
    try {
        if (isMasked(e->kind)) {
            const QString text = static_cast<kv::MaskedEdit *>(control)->Value();
            message = fieldrules::MaskedLeaveMessage(text, e->Tag, e->field.col_req == 1,
                                                     [&] { return IsUniqueValue(e->Tag, e->gid, text); });
        } else if (e->kind == ControlKind::Date) {
            auto *edit = static_cast<kv::DateEdit *>(control);
            const fieldrules::DateLeave leave = fieldrules::DateLeaveCheck(edit->text(), e->Tag);
            // A badly formed date is cleared after the warning. With no further message the focus
            // simply returns; otherwise the leave message is refused below.
            if (leave.badFormat) {
                kv::ShowWarning(dn::Translate(fieldrules::BadDateText()));
                edit->clear();
                if (leave.message.isEmpty()) {
                    refuse(control, QString());
                    return;
                }
            }
            message = leave.message;
        } else if (e->kind == ControlKind::Calc) {
            message = fieldrules::CalcLeaveMessage(static_cast<kv::CalcEdit *>(control)->ValueText(), e->Tag);
        }
    } catch (const db::DbError &error) {
        kv::ShowError(error.Message());
        return;
    }
    if (!message.isEmpty()) {
        refuse(control, message);
        return;
    }
    // Rules run on exit only once the record has been changed, so tabbing through an untouched
    // record runs none.
    if (m_page->DetailModified)
        RunChangeRules(control);
}

// A change typed while the field has the focus waits for its exit check to run the rules; the
// record counts as modified in either case.
void TDetailFields::FieldChange(QWidget *control)
{
    // A value set by a rule, a look-up or an action runs the field's own rules: they cascade.
    if (!control->hasFocus())
        RunChangeRules(control);
    m_page->DetailModified = true;
}

// --- look-ups ---------------------------------------------------------------------------------------------

bool TDetailFields::ComboKeyPress(QWidget *control, QKeyEvent *event)
{
    DetailControl *e = m_page->EntryOf(control);
    if (!e)
        return false;
    const QString text = event->text();
    // Any key with text except Tab, '%' and the apostrophe marks the field as typed since its last
    // look-up (Tag 0).
    if (!text.isEmpty() && event->key() != Qt::Key_Tab && text != QLatin1String("%") && text != QLatin1String("'"))
        e->Tag = 0; // typed since the last look-up: a look-up is due
    // A NECMB field's text comes only from its look-up.
    return e->kind == ControlKind::Necmb && !text.isEmpty() && event->key() != Qt::Key_Tab;
}

void TDetailFields::ComboExit(QWidget *control)
{
    if (m_refocusing && m_refocusing != control)
        return;
    setEditing(control, false);
    DetailControl *e = m_page->EntryOf(control);
    // Leaving runs the look-up only when the field was typed in since the last one and its text is
    // empty.
    if (e && e->Tag == 0 && static_cast<kv::ComboEdit *>(control)->text().isEmpty())
        LookupField(control);
}

void TDetailFields::LookupField(QWidget *control)
{
    DetailControl *e = m_page->EntryOf(control);
    T_frmLookUp *lookUp = LookUp ? LookUp : _frmLookUp;
    if (!e || !lookUp)
        return;
    const QString typed = static_cast<kv::ComboEdit *>(control)->text().trimmed();
    // The look-up window is set up from the field's five-letter code, its col_par spec and a
    // filter built from the typed text.
    lookUp->LookupMode = e->code;
    lookUp->LookupViewSpec = e->field.col_par;
    lookUp->LookupFilter = listsql::LookupTypedFilter(typed);
    lookUp->edtFilter->setText(dn::Translate(typed));
    // Tag is set before the window is shown, so a cancelled look-up also counts as done until the
    // user types again.
    e->Tag = 1;
    kv::ShowModal(*lookUp);
    if (!lookUp->LookupAccepted)
        return;
    kv::WaitCursor hourglass;
    // The accepted row is copied into the page's fields through the rules, reading each source
    // column from the look-up window.
    fieldrules::CopyLookupRow(*this, listsql::ParseLookupSpec(lookUp->LookupViewSpec),
                              [lookUp](const QString &source) { return lookUp->FieldText(source); });
}

// --- colours, locks, labels, memos ---------------------------------------------------------------------------

void TDetailFields::ColourPanelClick(QWidget *control)
{
    auto *panel = qobject_cast<kv::ColorPanel *>(control);
    if (!panel)
        return;
    // The dialog is created once, with the page as its parent, and reused for later clicks.
    if (!m_colorDialog) {
        m_colorDialog = new QColorDialog(m_page);
        m_colorDialog->setObjectName(QStringLiteral("ColorDialog1"));
        m_colorDialog->setOption(QColorDialog::DontUseNativeDialog);
    }
    m_colorDialog->setCurrentColor(panel->Color());
    if (kv::ShowModal(*m_colorDialog) != QDialog::Accepted)
        return;
    const int chosen = kv::toTColor(m_colorDialog->selectedColor());
    // Choosing the current colour again leaves DetailModified as it was.
    if (chosen == panel->Value())
        return;
    panel->SetValue(chosen);
    // A colour is a change of the record like any other: closing asks to save it.
    m_page->DetailModified = true;
}

void TDetailFields::LockButtonClick(kv::LockButton *button)
{
    // The button has turned its field over already (a closed lock disables it); nothing else
    // of the page depends on it.
    (void)button;
}

void TDetailFields::LabelClick(QLabel *label)
{
    DetailControl *e = m_page->EntryOf(label);
    if (!e)
        return;
    QFont font = label->font();
    // The italic font is the carried mark, and a click turns it over: a plain label is stored as
    // col_cop 1 and then shown in italic.
    const bool carried = !font.italic();
    // The mark belongs to the view, for every user: it is committed at once in a short
    // transaction of its own, whatever becomes of the record on the page.
    db::Database *database = m_page->Q_Pom->DatabaseObj();
    db::Transaction tr(database);
    db::Query q(database, &tr);
    try {
        q.SetSQL(QStringLiteral("update dn_columns set col_cop = :cop where col_gid = :gid"));
        q.ParamByName(QStringLiteral("cop")).SetInteger(carried ? 1 : 0);
        q.ParamByName(QStringLiteral("gid")).SetInteger(e->gid);
        q.ExecSQL();
        tr.Commit();
    } catch (const db::DbError &error) {
        // A failed rollback is ignored, so the original error is the one shown.
        try {
            if (tr.Active())
                tr.Rollback();
        } catch (const db::DbError &) {
        }
        kv::ShowError(error.IsLockConflict()
                          ? Translate(QString::fromUtf8("Přenášení pole do nového záznamu právě mění jiný uživatel; zkuste to prosím znovu."))
                          : Translate(QString::fromUtf8("Přenášení pole do nového záznamu se nepodařilo uložit.")) + u'\n'
                                + error.Message());
        // On failure the label's font and the entry's col_cop stay as they were.
        return;
    }
    font.setItalic(carried);
    label->setFont(font);
    e->field.col_cop = carried ? 1 : 0;
}

void TDetailFields::MemoPhrase(QWidget *control, QChar letter)
{
    // A selection is copied and stored as the user's phrase of the letter; without one the
    // phrase goes on the clipboard and is pasted at the caret. A letter without a phrase pastes
    // nothing: the field and its record stay as they were.
    auto *memo = qobject_cast<QTextEdit *>(control);
    if (!memo || !SavePhrase || !PastePhrase)
        return;
    // A lowercase letter names the same phrase as its uppercase one.
    const QChar name = letter.toUpper();
    if (memo->textCursor().hasSelection()) {
        memo->copy();
        SavePhrase(name);
    } else if (PastePhrase(name) && kv::ClipboardOffersData()) {
        memo->paste();
    }
}

bool TDetailFields::MemoKeyDown(QWidget *control, QKeyEvent *event)
{
    auto *memo = qobject_cast<QTextEdit *>(control);
    if (!memo)
        return false;
    // Only Ctrl, Alt and Shift are compared; other modifiers, such as the keypad flag, are dropped
    // from the test.
    const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    const int key = event->key();
    const bool letter = key >= Qt::Key_A && key <= Qt::Key_Z;
    // Ctrl+Alt+a and Ctrl+Alt+A name one phrase: with Shift (or Caps Lock) as without.
    if (letter && (mods & ~Qt::ShiftModifier) == (Qt::ControlModifier | Qt::AltModifier)) {
        // Qt's key codes for letters follow ASCII, so Qt::Key_C gives the letter 'C'.
        MemoPhrase(memo, QChar(u'A' + (key - Qt::Key_A)));
        return true;
    }
    const DetailControl *e = m_page->EntryOf(control);
    // Style keys work only in memo fields whose col_par contains "RICH".
    const bool rich = e && e->field.col_par.contains(QLatin1String("RICH"));
    if (rich && mods == Qt::ControlModifier && (key == Qt::Key_B || key == Qt::Key_K || key == Qt::Key_U)) {
        const QTextCharFormat current = memo->currentCharFormat();
        QTextCharFormat change;
        if (key == Qt::Key_B)
            change.setFontWeight(current.fontWeight() > QFont::Normal ? QFont::Normal : QFont::Bold);
        else if (key == Qt::Key_K)
            change.setFontItalic(!current.fontItalic());
        else
            change.setFontUnderline(!current.fontUnderline());
        memo->mergeCurrentCharFormat(change);
        return true;
    }
    // Any other key is left for the memo itself.
    return false;
}
