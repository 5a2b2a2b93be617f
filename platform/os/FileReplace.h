#pragma once
// A file written whole under a name of its own takes the place of another in one step: the
// target, when it exists, is replaced at once, never left half written or missing (a rename on
// one file system).
#include <QString>

namespace kv {

// Renames `complete` to `target`, replacing a target that exists. False, with the system's
// reason in *error when given, when it could not; both files are then as they were.
bool ReplaceFile(const QString &complete, const QString &target, QString *error = nullptr);

} // namespace kv
