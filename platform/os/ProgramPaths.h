#pragma once
// Paths of the program folder. Both programs address their files relative to the program
// directory ("kvora.ini", "DATA/KVORA.FDB", "Formuláře/faktura.pts"), and the same file is
// spelled in different letter cases in different places ("Data"/"DATA", "kvora.ini"/"Kvora.ini").
// On a file system that tells cases apart, each component is therefore looked up ignoring case
// when the exact spelling does not exist.
#include <QString>

namespace kv {

// The program directory: the current directory at start unless set otherwise.
QString programDir();
void setProgramDir(const QString &directory);

// Joins a path written with '/' to the base directory and resolves every component: the exact
// spelling when it exists, else an entry of the same name ignoring letter case, else the
// component as spelled (so a file or folder that does not exist yet can be created under that
// name). A relative path that is absolute is resolved on its own.
QString resolvePath(const QString &base, const QString &relative);

// resolvePath(programDir(), relative).
QString programPath(const QString &relative);

} // namespace kv
