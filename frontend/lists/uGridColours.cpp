/*
 * Fixes the colours shared by list grids in one place: the light colour of a colour scheme, and a
 * grid palette for alternate rows and the current row. Both come from kv::fromTColor.
 */
#include "uGridColours.h"

#include "platform/ui/ColorSchemes.h"
#include "platform/ui/TColor.h"

#include <QAbstractItemView>
#include <QPalette>

QColor SchemeLightColour(int schemeIndex)
{
    // Only the scheme's Light colour is taken; kv::ColorSchemeColors decides what an index outside
    // its table gives.
    return kv::fromTColor(kv::ColorSchemeColors(schemeIndex).Light);
}

void PaintListGrid(QAbstractItemView *grid)
{
    QPalette p = grid->palette();
    // AlternateBase only shows on views that have alternating row colours turned on; the highlight
    // pair gives the current row its black background and white text.
    p.setColor(QPalette::AlternateBase, kv::fromTColor(12255087));
    p.setColor(QPalette::Highlight, Qt::black);
    p.setColor(QPalette::HighlightedText, Qt::white);
    grid->setPalette(p);
}
