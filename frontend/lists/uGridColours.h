#pragma once
// The colours the list grids of the view windows and of the look-up window share.
#include <QColor>

class QAbstractItemView;

// The light colour of a colour scheme (dn::ColorSchemeIndex; an index outside the table counts
// as 4): the list grids, the side panel, its action lists and the inactive tabs take it.
QColor SchemeLightColour(int schemeIndex);

// A list grid's rows: every second one in the colour 12255087, the current one black with white
// text.
void PaintListGrid(QAbstractItemView *grid);
