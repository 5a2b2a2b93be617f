#pragma once
// The front-end's build of the common routines, in namespace dn. Front-end code calls them
// qualified (dn::QuoteSQL), never the ledger's routines of the same name: the two builds differ
// in QuoteSQL and StrToFloatLoose. (An unqualified call with a QString sees both builds through
// argument-dependent lookup, so the compiler refuses it as ambiguous.)
//
// SQL literals: dn::QuoteSQL always quotes and never doubles apostrophes. Every caller that hands
// it a value a user typed or a row holds doubles it first (DoubleApostrophes) or binds the value
// as a parameter instead.
//
// Positions count from 1, as in the common routines.
#include "common/uIBConsts.h"
#include "common/uRoutines.h"

#include <QFont>
#include <QString>
#include <QStringList>

namespace dn {

// The same in both builds.
using ::CopyFileBlocks;
using ::GetToken;
using ::NumberToSQL;
using ::ReplaceAll; // replaces left to right; a replacement is never searched again
using ::SetQuerySQL;
using ::StrToIntDefTrim;

// The text enclosed in apostrophes. An empty text, and the text "null", give two apostrophes
// (an empty string literal, not null). Apostrophes inside are NOT doubled: see above.
QString QuoteSQL(const QString &text);

// Every apostrophe doubled, for an SQL string literal.
QString DoubleApostrophes(const QString &text);

// An amount typed with a decimal point or a decimal comma: every '.' and then every ',' becomes
// the decimal separator of the formats, then the common StrToFloatLoose reads it ("1.5" and
// "1,5" both give 1.5); the default when that fails.
double StrToFloatLoose(const QString &text, double defaultValue);

// --- fonts -------------------------------------------------------------------------------------

// A font with its colour, as FontSpec keeps it: "name;size;colour;" plus the style words.
// The colour is a Windows colour number (0x00BBGGRR, platform/ui/TColor.h).
struct FontDef {
    QFont Font;
    int Color = 0;
};

// Part 1 of the text split at ';' is the name ("Tahoma" when empty), part 2 the size in points
// (default 10), part 3 the colour (default 0); part 4 makes the font bold, italic and underlined
// when it contains "BOLD", "ITALIC", "UNDERLINE" (upper case only).
void StringToFont(const QString &text, FontDef &font);
// name;size;colour; followed by "<BOLD>", "<UNDERLINE>", "<ITALIC>" for the set styles, in this
// order ("Arial;12;255;<BOLD><ITALIC>").
QString FontToString(const FontDef &font);

// --- texts -------------------------------------------------------------------------------------

// The text after the last '/' of a URL; empty when that text holds no '.'.
QString FileNameFromURL(const QString &url);

// Index of the first line that contains the text, -1 when none does.
int IndexOfContaining(const QStringList &lines, const QString &text);

// Position of part in text, both upper-cased; 0 when part does not occur.
int PosNoCase(const QString &part, const QString &text);

// The text with part deleted again and again until it no longer occurs ("aabb" without "ab" is
// empty). An empty part leaves the text as it is.
QString DeleteAll(const QString &text, const QString &part);

// A text longer than length cut to its first length characters; a shorter one filled up to length
// with fill at its end for mode 'L', at its start for mode 'R'; any other mode leaves it as it is.
QString PadString(const QString &text, QChar mode, int length, QChar fill);

// --- decorations of detail pages (case-sensitive names) -----------------------------------------

int BevelShapeByName(const QString &name); // "bsBox" 0, "bsSpacer" 6, else 1 (frame)
int BevelStyleByName(const QString &name); // "bsRaised" 1, else 0 (lowered)
// "stRectangle" 0, "stSquare" 1, "stRoundRect" 2, "stRoundSquare" 3, "stEllipse" 4, "stCircle" 5;
// anything else 0.
int ShapeTypeByName(const QString &name);
// "bsSolid" 0, "bsClear" 1, "bsHorizontal" 2, "bsVertical" 3, "bsFDiagonal" 4, "bsBDiagonal" 5,
// "bsCross" 6, "bsDiagCross" 7; anything else 0.
int BrushStyleByName(const QString &name);

// The colour scheme of buttons, grids and tabs by its name, any case: "NEODESERT" 0, "NEOSKY" 1,
// "NEOGRASS" 2, "NEOSILVER" 3, "NEOROSE" 4, "NEOSUN" 5, "DESERT" 6, "GRASS" 7, "SKY" 8, "SUN" 9,
// "ROSE" 10, "SILVER" 11; anything else 4.
int ColorSchemeIndex(const QString &schemeName);

} // namespace dn
