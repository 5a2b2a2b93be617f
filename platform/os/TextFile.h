#pragma once
// Small text files a person reads and writes (notes, a rate table): read as UTF-8, or as the
// Windows code page (WIN1250) when the bytes are no valid UTF-8, so files written on either
// system read right; written as UTF-8 with CR LF line ends, whole or not at all.
#include <QByteArray>
#include <QString>

#include <optional>

namespace kv {

// The text of a file's bytes: a leading UTF-8 byte-order mark taken off, then UTF-8 when the
// bytes are valid UTF-8, else WIN1250. Line ends stay as they are.
QString DecodeText(const QByteArray &bytes);

// The text of the file with its line ends as '\n'; nothing when the file cannot be read.
std::optional<QString> ReadTextFile(const QString &path);

// Writes the text (its '\n' line ends as CR LF) to a temporary file that replaces the file only
// when everything was written. False, with the reason in *error when given, on any failure; the
// file is then as it was.
bool WriteTextFile(const QString &path, const QString &text, QString *error = nullptr);

} // namespace kv
