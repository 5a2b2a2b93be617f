#pragma once
// The checks a detail page passes before it is saved, as plain functions over the page
// interface of the save (savesql::SavePage): the required fields, the view's conditions
// (vie_cnd, computed by the formula language) and the consistency rules compiled in for one
// view. The window shows their messages and writes nothing while one fails.
//
// Contract:
// - A required field (col_req 1) is empty when: its text is empty; a DATE holds no date (empty,
//   the empty mask, or day 0, which an empty date edit gives); a DROP has no item chosen (index
//   -1); a PWD's typed password is empty (its scrambled form never is); a MEMO's text is empty.
//   An IMAGE is not tested (it is not saved).
// - Conditions: vie_cnd split at ';' up to the first empty part. In each, every title of a field
//   that occurs in it (case-sensitive, in field order) is replaced by the field's value for
//   saving: a date field's value by its day number (0 when empty), a number's decimal comma by
//   a point. The text is computed by TCalcul; the condition fails when the result is exactly
//   "0" and also when it cannot be computed (a message of the formula language, an unknown
//   name). Failed conditions are listed as they are written, each followed by CR LF.
#include "frontend/detail/uSaveStatements.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class TCalcul;

namespace savecheck {

// The gid of the first required field that is empty, in field order; -1 when none is.
int FirstEmptyRequired(const QList<savesql::SaveField> &fields, const savesql::SavePage &page);

// The conditions of vie_cnd that fail, each followed by CR LF; empty when all hold.
QString CheckConditions(const QString &conditions, const QList<savesql::SaveField> &fields, const savesql::SavePage &page,
                        TCalcul &calcul);

// The text a condition is computed from: the titles replaced by the values (see above).
// nullopt when a date field holds a text that is no date.
std::optional<QString> ConditionFormula(const QString &condition, const QList<savesql::SaveField> &fields,
                                        const savesql::SavePage &page);

// The day number of a date text (days since 30.12.1899); 0 for an empty date, nullopt for a
// text that is no date.
std::optional<int> DayNumber(const QString &dateText);

// --- the rules compiled in for the view 3015 -------------------------------------------------------

inline constexpr int RelationViewGid = 3015;

// The value of a field by its title (EvalFieldExpr of the title alone), read for saving or not.
using TitleValue = std::function<QString(const QString &title, bool forSaving)>;
// dil_cti of the work whose contract has this gid: "select distinct dil_cti from t_dila inner
// join t_smlouvy on dil_gid=sml_dil_gid where sml_gid = ?", the gid bound as an integer;
// 0 without a row.
using WorkPrintNumber = std::function<int(qint64 contractGid)>;

// The messages of the rules that fail for the view, the first rule's without and every later
// one after CR LF; empty for any other view. The print-number query is not run when the
// contract field holds no integer.
QString SomeRelation(int viewGid, const TitleValue &value, const WorkPrintNumber &workPrintNumber);

// --- messages ------------------------------------------------------------------------------------

// "Nejsou vyplněny všechny povinné položky. " and, on the next line, the field that is empty
// (its title as the page shows it).
QString RequiredMissingText(const QString &fieldTitle);
QString ConditionsFailedText();  // "Nesplněné podmínky: "
QString RelationsFailedText();   // "Nesplněné vazby: "

} // namespace savecheck
