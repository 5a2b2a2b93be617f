#pragma once
// Windows code page 1250 (Central European), the text of the programs' INI files and of the
// database connection. Decoding and encoding are lossless: the five bytes that have no character
// in the code page (0x81, 0x83, 0x88, 0x90, 0x98) map to the C1 code points of the same number
// and back, so any byte sequence survives a round trip.
#include <QByteArray>
#include <QString>

namespace kv {

QString fromCp1250(const char *bytes, qsizetype length);
inline QString fromCp1250(const QByteArray &bytes) { return fromCp1250(bytes.constData(), bytes.size()); }

// Encodes the text into out. Returns false when a character has no byte in the code page; then
// badIndex (when given) receives the position of the first such character and out is unspecified.
// Nothing is ever replaced by '?'.
bool toCp1250(const QString &text, QByteArray &out, qsizetype *badIndex = nullptr);

// True when every character of the text has a byte in the code page.
bool fitsCp1250(const QString &text);

} // namespace kv
