#pragma once
// The text and arithmetic rules of a record's detail page, as plain functions: options of a
// field's col_par, where its label goes, which value a new record's field is preset with, the
// page captions, the parts of a decoration, the statement of a read-only grid and the picture
// file a record names. The page builder (TDetailPage) calls them; no widget, no database.
#include "frontend/core/uMetadata.h"

#include <QDateTime>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>

namespace detailrules {

// --- options of col_par ---------------------------------------------------------------------------

// An option (NOBORDER, UPPER, RICH, ...) is given when its text occurs anywhere in col_par,
// letter case counting.
bool HasOption(const QString &colPar, const QString &option);

// The number after the first "MAXLENGTH=" or "DECIMAL=" (the key with its "="): the text after
// it, trimmed, its leading digits as a number; 0 when there are none. absent when the key does
// not occur at all.
int OptionNumber(const QString &colPar, const QString &key, int absent = 0);

// --- labels -------------------------------------------------------------------------------------------

// Where a field's label stands by col_lab: 0 at the field and never shown; 1 100 pixels left of
// the field and 2 lower; n > 1 n pixels left and 2 lower; n < 0 above the field by -n pixels.
struct LabelPlace {
    QPoint pos;
    bool shown = true;
};
LabelPlace LabelPlacement(int colLab, int colLft, int colTop);

// --- values of a new record -------------------------------------------------------------------------

// The preset of a new record's field: col_val when col_key is -2; then the value of a pair
// "column=value" of the start parameter whose column equals the title ignoring case; then the key
// value when the title equals the tab's key column ignoring case. A later rule overrides an earlier
// one; empty when none applies.
QString PresetValue(const QString &colTit, int colKey, const QString &colVal, const QStringList &paramPairs,
                    const QString &keyColumn, const QString &keyValue);

// A field whose title holds "_UNI_GID" (any case) is the logged-in unit's gid.
bool IsUnitGidField(const QString &colTit);

// What a TIMESTAMP field of a new record shows: the date and time "dd.MM.yyyy H:mm:ss", a blank
// and the user's display text, cut to 30 characters.
QString TimestampText(const QDateTime &now, const QString &userDisplay);

// --- pages and decorations ---------------------------------------------------------------------------

// The page captions of vie_pag: its ';'-separated parts up to the first empty one (at least the
// first, which may be empty).
QStringList PageCaptions(const QString &viePag);

// The parts of a BEVEL's or SHAPE's obj_val, read up to the first empty part: the text after
// "SHAPE=" and after "STYLE=" (empty when not given).
struct DecorationStyle {
    QString shape;
    QString style;
};
DecorationStyle DecorationParts(const QString &objVal);

// --- read-only grids ----------------------------------------------------------------------------------

// The SELECT of a grid's gri_par: line breaks become blanks, the text from "GRIDSELECT " on is
// taken up to its first ';' (exclusive) and starts after "GRID". Empty when the marker or the ';'
// is missing. Its ":<field>" placeholders stay in it; the caller binds them as parameters.
QString GridStatement(const QString &griPar);

// The width of a grid column of a field of the given data size: 8 pixels a byte, at most 200.
int GridColumnWidth(int dataSize);

// --- pictures -----------------------------------------------------------------------------------------

// The name of a record's picture relative to the program's "Images" folder, with '/' between its
// parts: accepted only as a relative name inside that folder (subfolders allowed). Empty for an
// empty name and for one that is absolute, names a drive ("C:"), or holds a ".." part.
QString ImageRelativeName(const QString &recordText);

// --- keys of the record -------------------------------------------------------------------------------

// DetailKeys of an opened record: with a record id above 0 that id and ";"; otherwise, for each
// ';'-separated field name of vie_par, in order, the list record's text of that field and ";".
QString DetailKeysFor(int openRecordId, const QString &viePar, const std::function<QString(const QString &)> &listField);

// The keys of DetailKeys, in order ("12;7;" gives 12 and 7).
QStringList SplitKeys(const QString &detailKeys);

// The text of a dn_columns column of the definition (col_tit, col_key...; the name ignoring case),
// numbers as decimal text; empty for a name that is no column of it.
QString ColumnAttribute(const meta::DnColumn &field, const QString &columnName);

} // namespace detailrules
