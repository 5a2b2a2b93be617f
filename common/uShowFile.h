#pragma once
// A file the program wrote for the user (an export, a filled form, a document) handed to the
// desktop's application for its kind. The file is there whatever happens next, so a desktop
// where nothing opens it is told as news, not as a failure: an information box names the file
// with its full path. "Chyba" stays for what did fail.
#include <QString>

// True when an application took the file; false when the user was told where it lies.
bool ShowWrittenFile(const QString &path);
