#pragma once
// The connection's character set. The codec itself is the programs' one (platform/os);
// here a character that WIN1250 cannot hold is a DbError before anything is sent.
#include "platform/os/Win1250.h"

namespace db {

using kv::fitsWin1250;
using kv::fromWin1250;

// The WIN1250 bytes of a text; a DbError naming the first character WIN1250 cannot hold.
QByteArray toWin1250(const QString &text);

} // namespace db
