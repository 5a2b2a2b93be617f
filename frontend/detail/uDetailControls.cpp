/*
 * Sets up the edit controls of generated detail fields from a field's dn_columns definition: mask,
 * length limit, letter case, frame, number format and pick-list items, with the options read out
 * of col_par through HasOption and OptionNumber. Each function configures one kind of control and
 * leaves its value and handlers to the caller. Only FillDropList touches the database: it closes,
 * re-prepares and runs the given query and leaves it closed.
 */
#include "uDetailControls.h"

#include "uDetailRules.h"

#include "frontend/core/uDNGlot.h"

#include "platform/ui/CalcEdit.h"
#include "platform/ui/ComboEdit.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/TypingLimit.h"

#include <QComboBox>

namespace detailcontrols {

using detailrules::HasOption;
using detailrules::OptionNumber;

bool ApplyEditMask(kv::MaskedEdit &edit, const meta::DnColumn &field)
{
    edit.SetEditMask(field.col_msk);
    // With no MAXLENGTH= the default absent value 0 goes to LimitTyping.
    const int maxLength = OptionNumber(field.col_par, QStringLiteral("MAXLENGTH="));
    kv::LimitTyping(edit, maxLength);
    // Only reports uniqueness; the mask and limit are set either way.
    return HasOption(field.col_par, QStringLiteral("UNIQUESTR")) || HasOption(field.col_par, QStringLiteral("UNIQUENUM"));
}

void ApplyEditCase(kv::MaskedEdit &edit, const QString &colPar)
{
    // LOWER is checked first, so it wins when both are given; with neither, the control's case
    // setting is left as it was. HasOption matches substrings, so any col_par text containing
    // LOWER counts.
    if (HasOption(colPar, QStringLiteral("LOWER")))
        edit.SetCharCase(kv::MaskedEdit::CharCase::Lower);
    else if (HasOption(colPar, QStringLiteral("UPPER")))
        edit.SetCharCase(kv::MaskedEdit::CharCase::Upper);
    edit.setFrame(!HasOption(colPar, QStringLiteral("NOBORDER")));
}

void ApplyCalcOptions(kv::CalcEdit &edit, const meta::DnColumn &field)
{
    const QString &par = field.col_par;
    edit.SetDisplayFormat(field.col_msk);
    // The default -1 keeps "no DECIMAL= key" apart from "DECIMAL=0": "DECIMAL=2" sets 2,
    // "DECIMAL=" without digits sets 0, and no key keeps the control's own decimals.
    const int decimals = OptionNumber(par, QStringLiteral("DECIMAL="), -1);
    if (decimals >= 0)
        edit.SetDecimals(decimals);
    edit.SetZeroEmpty(HasOption(par, QStringLiteral("EMPTY")));
    edit.SetCalculatorButton(!HasOption(par, QStringLiteral("NOCALC")));
    const int maxLength = OptionNumber(par, QStringLiteral("MAXLENGTH="));
    kv::LimitTyping(edit, maxLength);
    edit.setFrame(!HasOption(par, QStringLiteral("NOBORDER")));
}

void ApplyComboOptions(kv::ComboEdit &edit, meta::ControlKind kind, const QString &colPar)
{
    // Only NECMB gets the drop-down button and loses typing; a COMBO keeps its button and typing
    // settings as they were.
    if (kind == meta::ControlKind::Necmb) {
        edit.SetButtonKind(kv::ComboEdit::ButtonKind::DropDown);
        edit.SetTypingAllowed(false);
    }
    edit.setToolTip(colPar); // the look-up definition
    const int maxLength = OptionNumber(colPar, QStringLiteral("MAXLENGTH="));
    kv::LimitTyping(edit, maxLength);
}

void FillDropList(QComboBox &combo, db::Query &query, const QString &colPar, bool translate)
{
    combo.setEditable(false);
    // Closing first lets the caller pass a query that is still open from earlier use.
    query.Close();
    query.SetSQL(QStringLiteral("select par_txt from dn_params where Upper(par_cis) = :cis order by par_val"));
    query.Prepare();
    // Both sides are upper-cased, so the list name in col_par matches par_cis ignoring letter
    // case.
    query.ParamByName(QStringLiteral("cis")).SetString(colPar.toUpper());
    query.Open();
    for (; !query.Eof(); query.Next()) {
        const QString text = query.Fields(0).AsString();
        combo.addItem(translate ? dn::Translate(text) : text);
    }
    query.Close();
    combo.setToolTip(colPar); // the list name
}

} // namespace detailcontrols
