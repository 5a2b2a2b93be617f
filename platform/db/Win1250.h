#pragma once
// The connection's character set, WIN1250, turned into QString and back without loss: the five
// bytes that have no WIN1250 character (0x81, 0x83, 0x88, 0x90, 0x98) map to the C1 code points
// of the same number and back, so any byte sequence survives a round trip.
#include <QByteArray>
#include <QString>

namespace db {

QString fromWin1250(const char *bytes, qsizetype length);
inline QString fromWin1250(const QByteArray &bytes) { return fromWin1250(bytes.constData(), bytes.size()); }

// A DbError naming the first character that WIN1250 cannot hold; nothing is replaced silently.
QByteArray toWin1250(const QString &text);

// True when every character of the text has a WIN1250 byte.
bool fitsWin1250(const QString &text);

} // namespace db
