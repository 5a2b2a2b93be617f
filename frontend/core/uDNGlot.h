#pragma once
// The front-end's vocabulary routines. Translate is the common one on the program's context
// (GlotContext()), which the front-end sets up with TDM.Q_Lang, lets a failing look-up reach the
// caller, commits a recorded text with retaining and keeps each text's answer for the session
// (ForgetTranslations() where it writes the vocabulary). The front-end clears LocalisationOn when its
// main window is created, so its texts appear as written and dn_vocabulary stays untouched.
#include "common/uGlot.h"

namespace dn {

using ::Translate;

// True when the whole language code is a plain word (letters, digits, "_"; no line break at its
// end either): only such a code may become part of a column name in SQL. The code comes from the
// user's settings, so every routine that builds SQL from it refuses anything else.
bool IsLanguageCode(const QString &code);

// The Czech text of a text shown in the active language: while localisation is on and the active
// language is not "CZ", the voc_cz of the dn_vocabulary row whose voc_<language> equals the text;
// otherwise, when no row or an empty voc_cz is found, or when the language code is no plain word,
// the text itself. A failing look-up reaches the caller.
QString TranslateBack(const QString &text);
QString TranslateBack(TranslateContext &context, const QString &text);

} // namespace dn
