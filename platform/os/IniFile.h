#pragma once
// The programs' INI files (kvora.ini, stickers.ini, an update package's INI file), read and
// written the way Windows does it, so that both programs and hand edits can share one file:
//
// - the text is Windows-1250; lines end in CR LF (files with bare LF read as well);
// - section and key names are compared ignoring letter case, diacritics included
//   ("Aktivní" = "AKTIVNÍ"); blanks around a key name and around a value are not part of them,
//   and a value enclosed in a pair of matching quotes ('...' or "...") reads without them;
// - lines whose first non-blank character is ';' are comments; when a section or key occurs
//   twice, the first one counts;
// - the file is read afresh by every call and nothing is cached, so another program's writes
//   are seen at once;
// - every write goes to the file at once and changes only the line concerned: every other
//   section, key, comment, blank line and their order stay byte for byte as they were. A new key
//   is added after the last key of its section, a new section at the end of the file.
// - every write of every kind runs through one merge: under the file's lock ("<file>.lock",
//   so two programs never merge at the same moment) the file is read again, the change is
//   applied to what it holds now, and the result is written complete under a name no other run
//   can take and put in the file's place in one step (kv::ReplaceFile). Another program's keys,
//   written between this program's read and its write, stay; a reader never sees half a file.
//   A writer that holds several keys writes back only those its user changed (WriteChanged),
//   never the values it read earlier, which may be stale by now.
//
// Reads never fail: a missing file, section or key, an unreadable file or a value that does not
// convert gives the default. A write that cannot be carried out (a folder that cannot be written,
// a file that cannot be read back, a text that Windows-1250 cannot hold, a line break inside a
// name or value) throws IniError and leaves the file as it was; it never pretends success.
#include <QDate>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace kv {

// One key with its value, as a writer holds it.
struct IniKey {
    QString Section;
    QString Key;
    QString Value;
};
using IniKeys = QList<IniKey>;

// The keys of `now` whose value differs from the same key in `before` (names compared as the
// file compares them); a key `before` lacks counts as changed.
IniKeys ChangedKeys(const IniKeys &now, const IniKeys &before);

// A write to an INI file that did not happen. what() is the Czech message in UTF-8.
class IniError : public std::runtime_error {
public:
    explicit IniError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString Message() const { return m_message; }

private:
    QString m_message;
};

class IniFile {
public:
    explicit IniFile(const QString &fileName) : m_fileName(fileName) {}

    QString FileName() const { return m_fileName; }

    QString ReadString(const QString &section, const QString &key, const QString &defaultValue = {}) const;
    // Decimal digits with an optional sign, or hexadecimal after "0x" or "$".
    int ReadInteger(const QString &section, const QString &key, int defaultValue) const;
    // "1"/"0", "true"/"false" (any case); any other integer counts as true when it is not 0.
    bool ReadBool(const QString &section, const QString &key, bool defaultValue) const;
    // A date in the short date format of kv::formats() ("dd.MM.yyyy"; "1.2.2024" reads too).
    QDate ReadDate(const QString &section, const QString &key, const QDate &defaultValue) const;
    // A number with the decimal comma of kv::formats() (a decimal point reads too).
    double ReadFloat(const QString &section, const QString &key, double defaultValue) const;

    // Writes the keys in one merge (above): all of them, or none when an IniError is thrown.
    // Nothing is written for an empty list.
    void WriteKeys(const IniKeys &keys);
    // Writes only the keys of `now` that differ from `before`, what the writer read and showed
    // (defaults included): a key its user left alone stays as the file holds it now, whoever
    // wrote it meanwhile. Nothing is written when nothing changed.
    void WriteChanged(const IniKeys &now, const IniKeys &before);

    void WriteString(const QString &section, const QString &key, const QString &value);
    void WriteInteger(const QString &section, const QString &key, int value);
    void WriteBool(const QString &section, const QString &key, bool value); // 1 or 0
    void WriteDate(const QString &section, const QString &key, const QDate &value); // empty for an invalid date
    void WriteFloat(const QString &section, const QString &key, double value);  // decimal comma

    bool SectionExists(const QString &section) const;
    bool ValueExists(const QString &section, const QString &key) const;
    // The section names in file order, spelled as in the file (a repeated name once).
    QStringList ReadSections() const;
    // The key names of the section in file order, spelled as in the file.
    QStringList ReadSection(const QString &section) const;

    // Removes the section with all its lines (every section of that name). Nothing is written
    // when there is no such section.
    void EraseSection(const QString &section);
    // Removes the key's line. Nothing is written when there is no such key.
    void DeleteKey(const QString &section, const QString &key);

    // Copies the sections of another file into this one, as an update package brings them.
    // Each section of the source (in file order; a repeated section once, its first occurrence
    // counts) replaces the section of that name here: its key lines are taken byte for byte
    // (a key given twice once; comments and blank lines stay behind) and stand where the first
    // section of that name stood, the blank and comment lines that closed it kept after them,
    // every further section of that name removed; a section not here yet is added at the end.
    // A source section without keys removes the section here, as an emptied section would.
    // Every other line of this file stays byte for byte; new lines end in CR LF.
    // The file is written once: all sections are copied, or none when an IniError is thrown
    // (the source or this file cannot be read, this file cannot be written). Returns the names
    // of the sections copied, spelled as in the source; nothing is written when there are none.
    QStringList CopySections(const IniFile &source);

private:
    QString m_fileName;
};

} // namespace kv
