#include "uGridColours.h"

#include "platform/ui/TColor.h"

#include <QAbstractItemView>
#include <QPalette>

QColor SchemeLightColour(int schemeIndex)
{
    static const int colours[] = {0xE8F0F8, 0xF8ECD8, 0xD8F4DC, 0xECECEC, 0xECE0F8, 0xD8F4FC,
                                  0xE0ECF4, 0xDCF0DC, 0xF4E8D8, 0xD4F0F8, 0xE4DCF4, 0xE4E4E4};
    return kv::fromTColor(colours[schemeIndex >= 0 && schemeIndex < 12 ? schemeIndex : 4]);
}

void PaintListGrid(QAbstractItemView *grid)
{
    QPalette p = grid->palette();
    p.setColor(QPalette::AlternateBase, kv::fromTColor(12255087));
    p.setColor(QPalette::Highlight, Qt::black);
    p.setColor(QPalette::HighlightedText, Qt::white);
    grid->setPalette(p);
}
