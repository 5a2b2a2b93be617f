#pragma once
// WIN1250 (the Czech Windows code page), turned into QString and back without loss: the five
// bytes that have no WIN1250 character (0x81, 0x83, 0x88, 0x90, 0x98) map to the C1 code points
// of the same number and back, so any byte sequence survives a round trip. The database
// connection, the INI files and the other 8-bit files of the programs all use it.
#include <QByteArray>
#include <QString>

namespace kv {

QString fromWin1250(const char *bytes, qsizetype length);
inline QString fromWin1250(const QByteArray &bytes) { return fromWin1250(bytes.constData(), bytes.size()); }

// The WIN1250 bytes of a text. A character that WIN1250 cannot hold makes *bad (when given)
// its position in the text and the result empty; without `bad` such a character becomes '?'.
QByteArray toWin1250(const QString &text, qsizetype *bad = nullptr);

// The WIN1250 byte of one character, or -1 when WIN1250 has none.
int win1250Byte(char16_t ch);

bool fitsWin1250(const QString &text);

// The character at a position as a message quotes it: both halves of a surrogate pair, a lone
// surrogate alone.
QString characterAt(const QString &text, qsizetype position);

} // namespace kv
