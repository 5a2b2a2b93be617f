#pragma once
// The edit controls of generated detail fields set up from their dn_columns row: what the view
// window's detail page and the sub-detail window both give a field of the kind (its mask, length,
// case, frame, number format, look-up button, pick list). Values and handlers stay with the page.
#include "frontend/core/uMetadata.h"

#include "platform/db/Database.h"

class QComboBox;

namespace kv {
class CalcEdit;
class ComboEdit;
class MaskedEdit;
}

namespace detailcontrols {

// An EDIT field's mask (col_msk) and MAXLENGTH=; true when the field is unique (UNIQUESTR or
// UNIQUENUM: its Tag is -1).
bool ApplyEditMask(kv::MaskedEdit &edit, const meta::DnColumn &field);
// LOWER or UPPER, and NOBORDER.
void ApplyEditCase(kv::MaskedEdit &edit, const QString &colPar);
// A CALC field: display format col_msk, DECIMAL=, EMPTY, NOCALC, MAXLENGTH=, NOBORDER.
void ApplyCalcOptions(kv::CalcEdit &edit, const meta::DnColumn &field);
// A COMBO or NECMB field: the NECMB drop-down button without typing, the look-up definition as
// its hint, MAXLENGTH=.
void ApplyComboOptions(kv::ComboEdit &edit, meta::ControlKind kind, const QString &colPar);
// A DROP field's items: the texts of the dn_params list named by col_par in par_val order, run
// on the query (translated when asked); the list name becomes the control's hint.
void FillDropList(QComboBox &combo, db::Query &query, const QString &colPar, bool translate);

} // namespace detailcontrols
