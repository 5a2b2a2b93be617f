#pragma once
// The front-end's database password. The front-end always reads the password file (it sets
// UsePasswordFile at start); no default password is built into it.
#include "common/uPass.h"

namespace dn {

// The password in the password file (common ReadPasswordFile: a file that cannot be opened shows
// "Chyba inicializace programu. (GetPassword)" and gives an empty text) when the file exists or
// UsePasswordFile is set; otherwise [NET] DBPassword of the program INI file, empty when the key
// is missing.
QString GetPassword();
QString GetPassword(const PasswordContext &context);

// The password of a connect, looked up without a word: a password file that cannot be read gives
// an empty password and, in Problem, a Czech text naming the file and what to do, for the caller
// to show only when the connect is refused (the embedded engine checks no password).
struct PasswordLookup {
    QString Password;
    QString Problem;
};
PasswordLookup LookUpPassword(const PasswordContext &context);

} // namespace dn
