#pragma once
// The front-end's scrambling of stored passwords: the common one-byte-key scrambling with the
// front-end's rule. Decrypt is the same in both builds.
#include "common/uCrypting.h"

// Keys 32 to 231; no scrambled byte may be an apostrophe or a blank or a control byte (32 or
// below), so a scrambled value is printable and needs no quoting care. When no key fits, the
// scrambling is refused instead of drawing keys for ever.
extern const ScrambleRule FrontendScrambleRule;

namespace dn {

using ::Decrypt;

// The text scrambled with a key drawn at random among the keys FrontendScrambleRule accepts
// (each tried once at most). A text for which no key fits raises ConvertError, as does a
// character that WIN1250 cannot hold.
QString Encrypt(const QString &plain);

} // namespace dn
