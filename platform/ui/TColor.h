#pragma once
// Colours as the INI files and the database keep them: an integer 0x00BBGGRR (blue in the high
// byte), the Windows way. A negative number names a system colour (0x80000000 + its index:
// -16777201 is the button face), which stands for whatever the desktop uses for it; it is kept
// as the number and turned into a colour only to paint. 0x1FFFFFFF is "no colour" and
// 0x20000000 "the default colour" of the control.
#include <QColor>
#include <QPalette>

class QWidget;

namespace kv {

inline constexpr int TColorNone = 0x1FFFFFFF;
inline constexpr int TColorDefault = 0x20000000;

// The colour of a system colour index (0 to 30; button face 15, window 5, window text 8, ...)
// in the application's palette; the window colour for an unknown index.
QColor systemColor(int index);

// The colour to paint for a stored value: system colours from the palette, "no colour" as
// transparent, "default" as the window colour.
inline QColor fromTColor(int value)
{
    if (value < 0)
        return systemColor(value & 0xFF);
    if (value == TColorNone)
        return QColor(Qt::transparent);
    if (value == TColorDefault)
        return systemColor(5);
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

inline int toTColor(const QColor &c)
{
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

// Paints the widget's background (or the role given, QPalette::Base for an edit's field) in a
// stored colour.
void PaintBackground(QWidget &widget, int tcolor, QPalette::ColorRole role = QPalette::Window);

} // namespace kv
