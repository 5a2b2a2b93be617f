#pragma once
// The twelve colour schemes of the gradient buttons, panels, grids and tabs, by their index:
// NeoDesert 0, NeoSky 1, NeoGrass 2, NeoSilver 3, NeoRose 4, NeoSun 5, Desert 6, Grass 7, Sky 8,
// Sun 9, Rose 10, Silver 11. The "Neo" schemes are pale, the others fuller in colour.
//
// Colours are kept as the stored integers (0x00BBGGRR, platform/ui/TColor.h) and turned into
// QColor only to paint.
#include <QString>

namespace kv {

struct SchemeColors {
    int Light;  // top of a button's gradient, the background of the button column
    int Dark;   // bottom of a button's gradient
    int Border; // frame of buttons and panels
    int Text;   // captions
    int Hot;    // top of the gradient under the mouse
};

inline constexpr int SchemeCount = 12;
// The scheme a name outside the table gives (NeoRose).
inline constexpr int DefaultSchemeIndex = 4;

// The colours of a scheme; an index outside 0..11 gives the default scheme.
const SchemeColors &ColorSchemeColors(int index);
// The scheme's name as the appearance window's buttons show it ("NeoSky"); the default scheme's
// name for an index outside the table.
QString ColorSchemeName(int index);

} // namespace kv
