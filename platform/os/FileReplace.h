#pragma once
// A file written whole under a name of its own takes the place of another in one step: the
// target, when it exists, is replaced at once, never left half written or missing (a rename on
// one file system). The name of its own is a staging file that one run creates exclusively, so
// two runs writing the same target at once never share one; and before anything replaces a
// file, the caller can tell whether two names are one file.
#include <QString>

namespace kv {

// Renames `complete` to `target`, replacing a target that exists. False, with the system's
// reason in *error when given, when it could not; both files are then as they were.
bool ReplaceFile(const QString &complete, const QString &target, QString *error = nullptr);

// A new empty file beside `target`, "<target>.<random>.tmp", created exclusively: no other run,
// of this program or another, can take its name. With `handOver` it gets the owner and group of
// its folder where the system allows it, and the write access the folder gives them, so a
// database server that writes on the folder owner's account may write it. Empty, with the
// system's reason in *error when given, when it could not be created.
QString CreateStagingFile(const QString &target, bool handOver = false, QString *error = nullptr);

// Whether two names are one file: the same device and inode when both exist, otherwise the
// same path once symbolic links, "." and ".." are resolved (a file not yet made by its folder's
// resolved path and its name).
bool SameFile(const QString &a, const QString &b);

} // namespace kv
