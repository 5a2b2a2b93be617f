#pragma once
// Colours as the INI files and the database keep them: an integer 0x00BBGGRR (blue in the high
// byte), the Windows way.
#include <QColor>

namespace kv {

inline QColor fromTColor(int value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

inline int toTColor(const QColor &c)
{
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

} // namespace kv
