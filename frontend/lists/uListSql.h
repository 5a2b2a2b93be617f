#pragma once
// The text rules that turn a view's stored SQL into the SQL of its list, as plain functions:
// texts and small structs in, texts out; no widget, no database. The view window, its tools
// dialog and the look-up window keep their state (the list SQL, the condition they inserted,
// the order) and hand it to these functions at every change.
//
// Contract, in the order a list is built:
// - Stored SQL is first made one line (NormaliseSql): keywords are found with the blanks around
//   them (" FROM ", " WHERE ", " GROUP BY ", " HAVING ", " ORDER BY "), in any letter case, and
//   only at the statement's top level: outside string literals (also q'{...}'), quoted names,
//   comments and brackets. A keyword a user typed into a literal, or one of a sub-select, never
//   moves or cuts the statement.
// - A condition goes into the WHERE clause: it is inserted before the first " GROUP BY ", else
//   " HAVING ", else " ORDER BY ", else appended, and joined with " WHERE " or, when the SQL
//   already has one, " AND ". A condition may begin with its own WHERE or AND (stored templates
//   do); that word is dropped and the right one written. The inserted text is returned so the
//   next filter removes it before inserting its own: conditions never pile up.
// - A list whose select list (before the top-level " FROM ", outside its sub-selects) holds a
//   column named <abc>_UNI_GID shows only the rows of the logged-in unit and the rows of none:
//   the restriction is joined to the user's condition as "(" + condition + ") AND " +
//   restriction, so an OR in the condition cannot reach another unit's rows, and a condition
//   whose brackets, literals or comments do not balance is refused (RefusedSelectionText).
// - Key conditions accept a number or one SQL string literal with its apostrophes doubled;
//   anything else is refused (the window shows RefusedSelectionText and sends nothing).
// - Values a user typed reach the SQL only as a checked number, a checked date, or a string
//   literal with its apostrophes doubled (the front-end's QuoteSQL never doubles).
// - Just before the list is opened the macros are replaced and the row limit applied
//   (ListSqlToSend). Gids are written only as whole numbers; a gid that is none (nobody logged
//   in) is written as null, which equals no unit's gid.
// - Sorting uses the 1-based position of a column in the select list.
//
// Use by the view window: LoadView takes ListSql := NormaliseSql(vie_sql) (or the tab's kept
// SQL), AddKeyCondition for a dependent tab (refused: RefusedSelectionText, no list), AddWhere
// with the tab's remembered condition (keeping `inserted` and `userCondition` per tab; a single
// view too), OrderPart := OrderPartOf; OpenList opens ListSqlToSend (of a list of one unit, of
// UnitRestrictionForms' unitRows while the list holds no row of none). The quick filter, the tools
// dialog and a template give a condition for AddWhere (a refused one shows its message and sends
// nothing); title clicks and the sort page give SetOrderBy its text. A new template saves
// userCondition.
#include "frontend/core/uMetadata.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace listsql {

// The message the list shows when it refuses a selection, be it the server's refusal or a key
// value that is no number and no literal: "Neakceptovatelný výběr.", and the reason (the
// database's message) on the lines beneath when there is one.
QString RefusedSelectionText(const QString &reason = {});
// The refusal of a view whose list statement is not a query (an UPDATE, a DELETE, a procedure
// call): it names the view; the statement is never run.
QString NotAQueryText(const QString &viewTitle);

// --- stored SQL and macros -------------------------------------------------------------------------

// The stored SQL on one line: every CR LF, and every lone CR or LF, becomes one blank, and every
// "--" comment (outside literals and quoted names) is left out, since on one line it would take
// the rest of the statement with it.
QString NormaliseSql(const QString &storedSql);

// A gid as written into SQL: the whole number the text holds (blanks around it ignored), or
// the word null when it holds none.
QString GidText(const QString &gid);

// The list and detail SQL of a view with "_ZARGID_" replaced by the login gid and "_USRGID_" by
// the user gid.
QString ReplaceListMacros(const QString &sql, const QString &loginGid, const QString &userGid);

// The SQL of a menu report: every "_ZARGID_", then every "_ZARGID", replaced by the login gid.
QString ReplaceReportMacros(const QString &sql, const QString &loginGid);

// The SQL of a look-up view with "_XLANGX_" replaced by the language code and "_" ("CZ_"). A
// code that is no plain word (dn::IsLanguageCode) replaces nothing: the macro stays in the SQL.
QString ReplaceLanguageMacro(const QString &sql, const QString &languageCode);

// The "%UZI" macro of a report: the text from "%UZI" to the next "%" inclusive, and the columns
// of the user's t_uzivatele row it names ("%UZIjmeprj%" names uzi_jme and uzi_prj: the text
// between "%UZI" and "%" cut into pieces of three characters). Empty when the SQL holds no
// "%UZI" with a closing "%"; only the first macro of the text counts.
struct UziMacro {
    QString text;
    QStringList columns;
};
UziMacro FindUziMacro(const QString &sql);

// Every occurrence of the macro replaced by the values (one per column, in order), each followed
// by one blank, the whole between quote characters: '"' for menu reports, '\'' for the reports
// of a view. A quote character inside a value is doubled, so a value stays one literal.
QString ReplaceUziMacro(const QString &sql, const UziMacro &macro, const QStringList &values, QChar quote);

// --- row limit -------------------------------------------------------------------------------------

// The row limit typed into the limit edit: the text without blanks as a whole number, or 0 when
// it is none or not above 0. The layout save stores this number.
int ParseRowLimit(const QString &text);

// The SQL limited to its first rows: when the limit is above 0 and the SQL begins (after leading
// blanks) with the word "select" in any case, the word is replaced by "select first " + limit +
// " " (the rest of the SQL follows unchanged); otherwise the SQL unchanged.
// "select * from t" with 50 gives "select first 50  * from t".
QString ApplyRowLimit(const QString &sql, int limit);

// The SQL the list opens: the list SQL with its macros replaced, limited when the limit panel is
// shown.
struct ListContext {
    QString loginGid;
    QString userGid;
};
QString ListSqlToSend(const QString &listSql, const ListContext &context, bool limitShown, const QString &limitText);

// --- placing conditions ----------------------------------------------------------------------------

// True when the SQL holds " WHERE " at its top level.
bool HasWhere(const QString &sql);

// Where a condition goes (0-based): the first top-level " GROUP BY ", else " HAVING ", else
// " ORDER BY " (the position of the blank before it); -1 when none, and the condition is appended.
int ConditionPosition(const QString &sql);

// True when a condition may be joined into a list: its literals, quoted names and "/* */"
// comments are closed, every bracket it closes it opened before, every bracket it opens it
// closes, and no "--" comment runs to its end (it would take the rest of the line with it).
bool BalancedCondition(const QString &condition);

// The condition trimmed, without a leading WHERE or AND word (any case).
QString BareCondition(const QString &condition);

// The text that joins a condition to the SQL: " WHERE " + condition, or " AND " + condition when
// the SQL has a WHERE; empty for an empty condition.
QString JoinedCondition(const QString &sql, const QString &condition);

// The SQL with the text inserted at ConditionPosition, or appended.
QString InsertAtConditionPosition(const QString &sql, const QString &text);

// The SQL without a condition text inserted before: the occurrence that ends where the next
// condition would go (or at the end of the SQL), else the first occurrence; unchanged when the
// text is empty or absent.
QString RemovePrevious(const QString &sql, const QString &text);

// --- unit restriction --------------------------------------------------------------------------------

// The unit column of a list: when the select list (before the top-level " FROM ") holds "_UNI_GID"
// in any case at its top level (a name or a quoted name, not inside a sub-select, a function's
// brackets, a literal or a comment), the eleven characters that begin three before the first
// such marker ("par_UNI_GID"); otherwise empty.
QString UnitColumn(const QString &sql);

// "(" + column + "+0=" + gid + " or (" + column + "+0 is null))": the rows of the unit and
// the rows of none. The column is read as "column+0", which is the column's value, so that the
// engine never drives the list by the unit column's index (it would read it whole before the
// first row) but by the index of the list's order, testing the restriction row by row.
QString UnitRestriction(const QString &column, const QString &loginGid);

// The condition joined with a restriction: the restriction alone for an empty condition, else
// "(" + condition + ") AND " + restriction. An empty restriction leaves the condition as it is.
QString JoinRestriction(const QString &condition, const QString &restriction);

// The two statements a list of one unit is opened with. The restriction covers the unit's rows
// and the rows of none, an OR no index can give in the list's order: the engine either reads the
// list's order and tests every row (a unit with few rows then waits for the whole table), or
// reads the unit's rows and sorts them all (the unit with most rows waits for them). While the
// list holds no row of none, the unit's rows alone are the same rows, and an index that leads
// with the unit column and follows the list's order gives their first screen at once for a unit
// of any size. So the window first reads `noneRows` and, when it gives no row, opens `unitRows`.
// Both are empty when `inserted` (the text AddWhere inserted) does not end with the unit
// restriction of the logged-in unit, which is then a top-level term of the WHERE joined by AND.
struct UnitForms {
    QString unitRows; // the list SQL with its restriction as "(" + column + "=" + gid + ")"
    QString noneRows; // the list SQL with it as "(" + column + " is null)", without its ORDER BY
};
UnitForms UnitRestrictionForms(const QString &listSql, const QString &inserted, const QString &loginGid);

// What a filter did to the list SQL.
struct FilterResult {
    bool accepted = true;  // false: the condition does not balance (BalancedCondition); the SQL
                           // is the one given and `inserted` the previous text, nothing changed
    QString sql;           // the new list SQL
    QString inserted;      // the text inserted (with its leading " WHERE " or " AND "); the
                           // caller keeps it per tab and hands it back as `previous`
    QString userCondition; // the user's condition alone, without the unit restriction: what a
                           // template saves and what a reload passes as the condition again
};

// AddWhere of the view window: removes the previous inserted text, then inserts the condition
// joined with the unit restriction of the logged-in unit. The condition may also be a text this
// function inserted before (a tab's remembered filter): the restriction it holds is recognised
// and written once. An empty condition on a list without unit column inserts nothing.
FilterResult AddWhere(const QString &listSql, const QString &previous, const QString &condition, const QString &loginGid);

// --- key condition -------------------------------------------------------------------------------------

// The literal of a key value: a number (optional sign, digits, at most one '.' or ',', written
// with '.'), or one SQL string literal with its apostrophes doubled ('it''s'), as given. Empty
// when the value is anything else: the caller refuses the list with RefusedSelectionText.
QString KeyLiteral(const QString &value);

// AddKeyCondition of the view window: " WHERE " (or " AND ") + key column + "=" + literal + " "
// inserted at ConditionPosition or appended. Not remembered: it belongs to the loaded tab.
// `accepted` is false, and the SQL unchanged, when the value gives no KeyLiteral or the column
// is empty.
struct KeyResult {
    bool accepted = false;
    QString sql;
};
KeyResult AddKeyCondition(const QString &listSql, const QString &keyColumn, const QString &keyValue);

// --- parameters of a loaded view and dependent tabs ------------------------------------------------

// LoadView's parameter "<column>=<value>;<column>=<value>;...": the first pair restricts the
// list, the further pairs (up to the first empty one) preset fields of new records.
struct ViewParam {
    QString column;          // trimmed text before the first "=" of pair 1
    QString value;           // trimmed text after it
    bool hasValue = false;   // pair 1 holds "=" with some text after it
    QStringList presetPairs; // pairs 2, 3, ...
};
ViewParam ParseViewParam(const QString &param);

// The parameter a master tab gives its dependent tabs: master column "=" master value ";" and
// for each further key column whose value is not "-1", column "=" value ";".
QString MasterParameter(const QString &masterColumn, const QString &masterValue, const QList<QPair<QString, QString>> &extraKeys);

// The preset pairs of one dependent tab: from the pairs as the parameter gave them (never from
// pairs already rewritten for another tab), each pair <master column>=<value> whose master column
// is named by an item <local column>=<master column> of this tab's des_key (compared ignoring
// case) becomes <local column>=<value>; other pairs stay as they are.
QStringList DependentPresetPairs(const QStringList &paramPairs, const QString &desKey);

// --- columns of a list ------------------------------------------------------------------------------

// A list column as the rules need it (one row of dn_columns with col_typ 0).
struct ListColumn {
    QString title;  // col_tit
    QString table;  // col_tab
    QString column; // col_col
    QString kind;   // col_var: "", "DAT", "INT", ...
    int order = 0;  // col_ord
};

// The list columns as the rules need them, from the view's dn_columns rows.
QList<ListColumn> ListColumnsOf(const QList<meta::DnColumn> &rows);

// The column whose title equals the caption ignoring case (the caller back-translates a shown
// caption first); nullptr when none.
const ListColumn *FindColumn(const QList<ListColumn> &columns, const QString &caption);

// table + "." + column, or the column alone when the table is empty.
QString ColumnReference(const ListColumn &column);

// --- ORDER BY --------------------------------------------------------------------------------------------

// The order a list SQL holds: the text after its first top-level " ORDER BY", upper-cased and
// trimmed; empty when it has none.
QString OrderPartOf(const QString &sql);

// SetOrderBy of the view window: the order text upper-cased, trimmed and without a leading
// "ORDER BY"; when it is not empty the SQL is cut before its first top-level "ORDER BY" (and the
// blanks before it) and " ORDER BY " + text appended. `orderPart` is the text (empty leaves the
// SQL as it is).
struct OrderResult {
    QString sql;
    QString orderPart;
};
OrderResult SetOrderBy(const QString &listSql, const QString &orderText);

// The statement that reads the rows of a list SQL whose fields of the given names (as the result
// names them) equal the parameters :k0, :k1 ...: the SQL without its ORDER BY as a derived table.
QString RowsByKeySql(const QString &sql, const QStringList &fieldNames);

// The order after a click on the title of the column at 1-based position n: n, or n + " DESC"
// when the SQL is ordered by n already (OrderPartOf). Clicking one title again and again sorts n,
// n DESC, n.
QString TitleClickOrder(const QString &sql, int position);

// --- quick filter -----------------------------------------------------------------------------------

// A condition built from user input, or the reason it was refused.
struct ConditionResult {
    bool ok = true;
    QString condition; // empty: no condition (the filter is removed)
    QString message;   // when refused: the Czech message to show; nothing is sent
};

// The condition of the quick filter for the text typed into the search edit on the column
// (nullptr: the caption named no column). By the column's kind (col_var, trimmed):
// - empty: " Upper(" + reference + ") like '" + the text upper-cased with apostrophes doubled
//   + "%'";
// - "DAT": reference + " = '" + the text + "'", the text being a date d.m.yyyy, else refused;
// - "INT": reference + " = " + the number with '.', the text being a number, else refused;
// - any other kind: no condition.
// An empty text gives no condition.
ConditionResult QuickFilterCondition(const ListColumn *column, const QString &text);

// --- the search and sort dialog -----------------------------------------------------------------

// The value editor of a generated condition row.
enum class EditorKind { Plain, Date, Calculator };

// One condition row of the search dialog as the user left it.
struct ConditionRow {
    QString column;  // the editor's hint: col_col
    EditorKind kind = EditorKind::Plain;
    QString op;      // "=", ">", "<", ">=", "<=", "<>", "ZAČ", "OBS", "KON"
    bool negate = false;
    QString value;   // the editor's text; a date edit at its empty mask "  .  .    " is empty
};

// The WHERE text of the search dialog: the rows with a value, each c + operator + value, or
// " NOT (" + c + operator + value + ")", joined with " AND ". Not case-sensitive: a plain edit's
// column becomes UPPER(c) and every value but a number is upper-cased. "ZAČ", "OBS" and "KON"
// compare with like 'v%', '%v%', '%v'; the other operators are written with a blank on each
// side, a number bare (decimal comma turned into '.'), a date or a text quoted. Values are
// doubled inside quotes; a number that is none, a date that is none, or an operator not of the
// list refuses the whole text with a message.
ConditionResult SearchConditions(const QList<ConditionRow> &rows, bool caseSensitive);

// A column of the sort dialog's chosen order.
struct SortItem {
    QString title;           // col_tit of the column
    bool descending = false; // the item is checked
};

// The ORDER BY text of the sort dialog: "ORDER BY " and, per item, col_ord + 1 of the column
// titled so, " DESC " when descending, joined by ","; empty when no item names a column.
// Name (col_ord 1) then Date descending (col_ord 3) gives "ORDER BY 2,4 DESC ".
QString SortOrder(const QList<SortItem> &items, const QList<ListColumn> &columns);

// --- templates ----------------------------------------------------------------------------------------

// A template's condition or order as dn_filters stores it: every apostrophe a double quote.
// (A real double quote in a condition therefore comes back as an apostrophe.)
QString TemplateTextToStored(const QString &text);
// And back: every double quote an apostrophe.
QString TemplateTextFromStored(const QString &stored);

// Why a template cannot be stored as it stands: the Czech message for the first of its name,
// condition and order (as stored) that is longer than its column of dn_filters; empty when all
// fit.
QString TemplateLengthProblem(const QString &name, const QString &condition, const QString &order);

// The kind (fil_typ) an edited template is saved with: "X" (every view) stays "X"; otherwise
// "P" when "Privátní" is checked, else "G".
QString EditedTemplateKind(const QString &oldKind, bool privateChecked);

// --- look-up window -----------------------------------------------------------------------------------

// The look-up description (LookupSpec) "<view title>;<target title>=<source title>;...".
struct LookupSpec {
    QString viewTitle;
    QList<QPair<QString, QString>> pairs; // (target title, source title)
    QString filterSource() const;         // the source title of the first pair, or empty
};
LookupSpec ParseLookupSpec(const QString &spec);

// The look-up's list SQL from the view's stored SQL: one line, "_XLANGX_" replaced.
QString LookupSqlFromView(const QString &storedSql, const QString &languageCode);

// The filter a detail field gives the look-up for the text typed into it:
// "XXX like '" + the text upper-cased with apostrophes doubled + "%'".
QString LookupTypedFilter(const QString &typed);

// The filter template with "XXX" replaced by "Upper(" + column reference + ")" where it stands
// as the placeholder: outside string literals only, so a typed text holding XXX stays as typed.
// Empty when the reference is empty (the filter column is no column of the view).
QString LookupFilterCondition(const QString &filterTemplate, const QString &columnReference);

// The look-up filter edit's condition: " Upper(" + reference + ") like '" + the text
// upper-cased with apostrophes doubled + "%'" (always starts-with, whatever the column's kind).
QString LookupEditCondition(const QString &columnReference, const QString &text);

// AddLookupFilter: nothing happens for an empty condition. Otherwise the previous condition is
// removed; when the SQL holds "_UNI_GID" (outside literals and comments) and a column titled with
// the eleven characters that begin three before it exists (the first such name counts), the
// condition is joined (as JoinRestriction) with the upper-cased col_col + "=" + gid (the rows of
// the logged-in unit only, without the null rows); then it is inserted as AddWhere does, and
// refused as AddWhere refuses one. A new showing passes an empty `previous`.
FilterResult AddLookupFilter(const QString &lookupSql, const QString &previous, const QString &condition,
                             const QList<ListColumn> &columns, const QString &loginGid);

// The look-up's SQL after a click on the title of the column at 1-based position n: cut before
// its first "ORDER BY", and " ORDER BY " + TitleClickOrder appended.
QString LookupTitleClickSql(const QString &lookupSql, int position);

} // namespace listsql
