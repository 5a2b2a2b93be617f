#pragma once
// The behaviour of a detail page's fields that is plain text and arithmetic: reading and writing
// a field's value, an expression over field titles, the change rules of col_chg cascading from
// field to field, the checks on leaving a field and the statement of the uniqueness check. The
// page behind it is the small interface FieldPage; the view window implements it over its
// generated controls, the tests over a table of values.
//
// Contract:
// - A field's value (GetCompValue) is the text its control holds, in the page's own forms: a
//   date "dd.MM.yyyy", a number with the decimal comma, a DROP list's item index when read for
//   saving and its text otherwise, a COLOR as a decimal integer, a PWD scrambled. MEMO, IMAGE and
//   a gid without a control give no value (std::nullopt); callers never take another field's
//   value in its place.
// - SetCompValue finds the field by the caption of its label (ignoring case) and writes the
//   control; writing raises the control's change event at once, so the target's own rules run
//   inside the call: rules cascade from field to field. ChangeRules guards the cascade: a field
//   whose rules are running is not started again, so rules that form a cycle stop after one round.
// - EvalFieldExpr puts the values of the titles that stand directly before an operator
//   ( ) * + - / or at the end into the upper-cased expression and computes it with TCalcul;
//   "DATE(" at its start reads a date as its day number and turns the result back into a date.
//   A computation that fails gives the empty text; an expression that holds no operator after a
//   title is not computed but given back with the values put in.
#include "frontend/core/uMetadata.h"
#include "frontend/lists/uListSql.h"

#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

class TCalcul;

namespace fieldrules {

// One field of the page as the rules see it: a row of the page's field definitions.
struct PageField {
    int gid = 0;
    QString title;       // col_tit
    meta::ControlKind kind = meta::ControlKind::None;
    QString changeRules; // col_chg
};

// The page the rules work on.
class FieldPage {
public:
    virtual ~FieldPage() = default;
    // The fields in the order of the page's definitions (page, then col_ord).
    virtual QList<PageField> PageFields() const = 0;
    // The value of the field's control; std::nullopt when it gives none (see above).
    virtual std::optional<QString> ControlValue(int gid, bool forSaving) const = 0;
    // The gid of the first field whose label's caption equals the title ignoring case; -1 when
    // no label shows it.
    virtual int GidOfLabel(const QString &title) const = 0;
    // Writes the value into the field's control (PWD, COLOR, MEMO and IMAGE take none). The
    // control's change event runs before the call returns. A value the control cannot take (a
    // text that is no date, for a date field) is refused with a message and changes nothing.
    virtual void WriteValue(int gid, const QString &value) = 0;
};

// --- the primitives ----------------------------------------------------------------------------

std::optional<QString> GetCompValue(const FieldPage &page, int gid, bool forSaving);
void SetCompValue(FieldPage &page, const QString &title, const QString &value);
QString EvalFieldExpr(const FieldPage &page, TCalcul &calcul, const QString &expression, bool forSaving);

// The kind of the first field whose title equals the title exactly; None when there is none.
meta::ControlKind FieldKindByTitle(const FieldPage &page, const QString &title);

// --- change rules ------------------------------------------------------------------------------

// One assignment "target = expression" of col_chg.
struct Assignment {
    QString target;     // the text before the first "=", trimmed on both sides; empty without "="
    QString expression; // the text after the first "=", leading blanks removed
};
// The ';'-separated assignments of col_chg, in order.
QList<Assignment> ParseChangeRules(const QString &colChg);

class ChangeRules {
public:
    ChangeRules(FieldPage &page, TCalcul &calcul) : m_page(page), m_calcul(calcul) {}

    // Runs the change rules of the field: each assignment's expression is evaluated for saving
    // and written into its target. Returns false, doing nothing, when the field's rules are
    // running already (a cycle) or the cascade is MaxDepth fields deep.
    bool Run(int gid);
    bool Running(int gid) const { return m_running.contains(gid); }

    static constexpr int MaxDepth = 32;

private:
    FieldPage &m_page;
    TCalcul &m_calcul;
    QSet<int> m_running;
};

// --- look-up results ---------------------------------------------------------------------------

// A value a look-up copies into a field of the kind: a TIME field takes hours and minutes
// ("9:30:00" gives "9:30", "09:30:00" gives "09:30"); other kinds the value as it is.
QString LookupValueForKind(meta::ControlKind kind, const QString &value);

// Copies the chosen row into the page: for each pair target=source of the LookupSpec, the row's
// field named source into the field titled target (SetCompValue).
void CopyLookupRow(FieldPage &page, const listsql::LookupSpec &spec, const std::function<QString(const QString &)> &rowField);

// --- checks on leaving a field -----------------------------------------------------------------

QString RequiredText();       // "Tato položka je povinná."
QString RequiredDateText();   // "Tato položka je povinná" (a date field's, without the full stop)
QString NotUniqueText();      // "Hodnota položky není jedinečná."
QString BadDateText();        // "Špatný formát datumu."

// A masked edit (EDIT, TIME) left with its text: Tag -1 (unique) requires a text that
// isUnique() accepts; otherwise an empty text is refused when the field is required. The
// message to show, or empty.
QString MaskedLeaveMessage(const QString &text, int tag, bool required, const std::function<bool()> &isUnique);

// A date edit left with its text. badFormat: the text is neither empty (nor the empty mask) nor a
// date: BadDateText is shown at once and the text cleared; the required test then sees an empty
// text. message: RequiredDateText when the (remaining) text is empty and Tag is 1.
struct DateLeave {
    bool badFormat = false;
    QString message;
};
DateLeave DateLeaveCheck(const QString &text, int tag);

// A calculator edit left with its text ("1234,5"): Tag 1 refuses an empty text and a zero.
QString CalcLeaveMessage(const QString &text, int tag);

// --- uniqueness ----------------------------------------------------------------------------------

// A plain SQL identifier: a letter or '_', then letters, digits, '_' and '$'.
bool IsPlainIdentifier(const QString &name);

// The statement that counts the rows holding a value in table.column, with the value bound as
// the first parameter; the record being edited is left out by its key columns (the further
// parameters, bound in order with the key values). Keys with an empty value, or none, leave
// nothing out (a new record). ok is false, with a Czech message, when the table, the column or
// a key column is no plain identifier.
struct KeyValue {
    QString column;
    QString value;
};
struct UniqueQuery {
    bool ok = false;
    QString sql;
    QStringList keyValues; // the parameters after the value, in order
    QString message;
};
UniqueQuery UniqueCountQuery(const QString &table, const QString &column, const QList<KeyValue> &keys);

} // namespace fieldrules
