#include "IniFile.h"

#include "Win1250.h"
#include "FileReplace.h"
#include "Formats.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryFile>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace kv {
namespace {

const QByteArray kCrLf = QByteArrayLiteral("\r\n");

// One line of the file as it lies on disk: its bytes without the line end, and the line end
// itself (CR LF, LF, or nothing for a last line without one).
struct Line {
    QByteArray raw;
    QByteArray eol;
};

enum class Kind { Other, Section, Key };

struct Entry {
    Kind kind = Kind::Other;
    QString name;
    QString value;
};

bool isBlank(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || u == u'\t' || u == u'\v' || u == u'\f' || u == u'\r' || u == u'\n' || u == 0x1A;
}

QStringView trimBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

Entry parseLine(const QByteArray &raw)
{
    Entry entry;
    const QString text = fromWin1250(raw);
    const QStringView line = trimBlanks(text);
    if (line.isEmpty() || line.front() == u';')
        return entry;
    if (line.front() == u'[') {
        const qsizetype close = line.lastIndexOf(u']');
        if (close > 0) {
            entry.kind = Kind::Section;
            entry.name = trimBlanks(line.mid(1, close - 1)).toString();
            return entry;
        }
    }
    const qsizetype eq = line.indexOf(u'=');
    if (eq <= 0)
        return entry;
    entry.name = trimBlanks(line.left(eq)).toString();
    if (entry.name.isEmpty())
        return entry;
    entry.kind = Kind::Key;
    entry.value = trimBlanks(line.mid(eq + 1)).toString();
    return entry;
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The whole file, split into lines, with what each line is.
class Document {
public:
    // Reads the file. A missing file is an empty document; false when the file exists but
    // cannot be read (errorText tells why).
    bool load(const QString &fileName, QString *errorText = nullptr)
    {
        lines.clear();
        entries.clear();
        QFile file(fileName);
        if (!file.exists())
            return true;
        if (!file.open(QIODevice::ReadOnly)) {
            if (errorText)
                *errorText = file.errorString();
            return false;
        }
        const QByteArray data = file.readAll();
        if (file.error() != QFileDevice::NoError) {
            if (errorText)
                *errorText = file.errorString();
            return false;
        }
        qsizetype start = 0;
        while (start < data.size()) {
            const qsizetype nl = data.indexOf('\n', start);
            Line line;
            if (nl < 0) {
                line.raw = data.mid(start);
                start = data.size();
            } else {
                line.raw = data.mid(start, nl - start);
                line.eol = QByteArrayLiteral("\n");
                start = nl + 1;
            }
            if (line.raw.endsWith('\r')) {
                line.raw.chop(1);
                line.eol.prepend('\r');
            }
            lines.append(line);
        }
        for (const Line &line : lines)
            entries.append(parseLine(line.raw));
        return true;
    }

    // Index of the first header of the section, or -1.
    qsizetype findSection(const QString &name) const
    {
        for (qsizetype i = 0; i < entries.size(); ++i)
            if (entries[i].kind == Kind::Section && sameName(entries[i].name, name))
                return i;
        return -1;
    }

    // Index one past the last line of the section whose header is at the given index.
    qsizetype sectionEnd(qsizetype header) const
    {
        qsizetype i = header + 1;
        while (i < entries.size() && entries[i].kind != Kind::Section)
            ++i;
        return i;
    }

    // Index of the key's first line in the section, or -1.
    qsizetype findKey(qsizetype header, const QString &key) const
    {
        const qsizetype end = sectionEnd(header);
        for (qsizetype i = header + 1; i < end; ++i)
            if (entries[i].kind == Kind::Key && sameName(entries[i].name, key))
                return i;
        return -1;
    }

    // The line of a key as a read finds it, or -1.
    qsizetype locate(const QString &section, const QString &key) const
    {
        const qsizetype header = findSection(section);
        return header < 0 ? -1 : findKey(header, key);
    }

    void insert(qsizetype at, const QByteArray &raw)
    {
        // The line before the new one must end, or the two would run together.
        if (at > 0 && lines[at - 1].eol.isEmpty())
            lines[at - 1].eol = kCrLf;
        lines.insert(at, Line{raw, kCrLf});
        entries.insert(at, parseLine(raw));
    }

    void remove(qsizetype from, qsizetype count)
    {
        lines.remove(from, count);
        entries.remove(from, count);
    }

    // Removes every section of the name from the given line on, with all its lines; false when
    // there was none.
    bool removeSections(const QString &name, qsizetype from = 0)
    {
        bool removed = false;
        for (qsizetype i = from; i < entries.size();) {
            if (entries[i].kind == Kind::Section && sameName(entries[i].name, name)) {
                remove(i, sectionEnd(i) - i);
                removed = true;
            } else {
                ++i;
            }
        }
        return removed;
    }

    // The key lines of the section whose header is at the given index, as they stand; a key
    // given twice once (the first, which a read finds).
    QList<QByteArray> keyLines(qsizetype header) const
    {
        QList<QByteArray> keys;
        QStringList seen;
        const qsizetype end = sectionEnd(header);
        for (qsizetype i = header + 1; i < end; ++i)
            if (entries[i].kind == Kind::Key && !seen.contains(entries[i].name, Qt::CaseInsensitive)) {
                seen.append(entries[i].name);
                keys.append(lines[i].raw);
            }
        return keys;
    }

    // The section of the name holds just these key lines (see IniFile::CopySections).
    void replaceSection(const QString &name, const QList<QByteArray> &keys)
    {
        const qsizetype header = findSection(name);
        if (keys.isEmpty() || header < 0) {
            removeSections(name);
            if (keys.isEmpty())
                return;
            insert(lines.size(), '[' + toWin1250(name) + ']');
            for (const QByteArray &key : keys)
                insert(lines.size(), key);
            return;
        }
        removeSections(name, header + 1);
        qsizetype bodyEnd = sectionEnd(header);
        while (bodyEnd > header + 1 && entries[bodyEnd - 1].kind == Kind::Other)
            --bodyEnd;
        remove(header + 1, bodyEnd - header - 1);
        for (qsizetype i = 0; i < keys.size(); ++i)
            insert(header + 1 + i, keys[i]);
    }

    // The key holds the value: its line changes, or it is added after the last line of its
    // section that is not blank (a new section at the end of the file).
    void setValue(const QString &section, const QString &key, const QByteArray &sectionBytes, const QByteArray &keyBytes,
                  const QString &value, const QByteArray &valueBytes)
    {
        const qsizetype header = findSection(section);
        if (header < 0) {
            insert(lines.size(), '[' + sectionBytes + ']');
            insert(lines.size(), keyBytes + '=' + valueBytes);
        } else if (const qsizetype at = findKey(header, key); at >= 0) {
            // The key keeps its spelling in the file; only its value changes.
            lines[at].raw = toWin1250(entries[at].name) + '=' + valueBytes;
            entries[at].value = value;
        } else {
            // Blank lines between sections stay where they are.
            qsizetype end = sectionEnd(header);
            while (end > header + 1 && trimBlanks(fromWin1250(lines[end - 1].raw)).isEmpty())
                --end;
            insert(end, keyBytes + '=' + valueBytes);
        }
    }

    QByteArray bytes() const
    {
        QByteArray data;
        for (const Line &line : lines) {
            data += line.raw;
            data += line.eol;
        }
        return data;
    }

    QList<Line> lines;
    QList<Entry> entries;
};

// A read of the file that never fails: an unreadable file reads as an empty one.
Document readForLookup(const QString &fileName)
{
    Document doc;
    if (!doc.load(fileName))
        doc = Document{};
    return doc;
}

QString stripQuotes(const QString &value)
{
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == u'"' || first == u'\'') && value.back() == first)
            return value.mid(1, value.size() - 2);
    }
    return value;
}

bool hasLineBreak(const QString &text)
{
    return text.contains(u'\r') || text.contains(u'\n');
}

QByteArray encodeOrThrow(const QString &text, const QString &fileName)
{
    qsizetype bad = -1;
    QByteArray bytes = toWin1250(text, &bad);
    if (bad >= 0)
        throw IniError(QStringLiteral("Text \"%1\" obsahuje znak \"%2\", který nelze uložit do souboru nastavení \"%3\".")
                           .arg(text, characterAt(text, bad), fileName));
    return bytes;
}

// Checks the names of a write; returns them without surrounding blanks, as they will be read.
void checkNames(QString &section, QString &key, const QString &fileName)
{
    section = trimBlanks(section).toString();
    if (section.isEmpty() || hasLineBreak(section))
        throw IniError(QStringLiteral("Neplatný název oddílu \"%1\" v souboru nastavení \"%2\".").arg(section, fileName));
    key = trimBlanks(key).toString();
    if (key.isEmpty() || hasLineBreak(key) || key.contains(u'=') || key.front() == u';' || key.front() == u'[')
        throw IniError(QStringLiteral("Neplatný název klíče \"%1\" v souboru nastavení \"%2\".").arg(key, fileName));
}

Document loadForWrite(const QString &fileName)
{
    Document doc;
    QString error;
    if (!doc.load(fileName, &error))
        throw IniError(QStringLiteral("Soubor nastavení \"%1\" nelze přečíst: %2").arg(fileName, error));
    return doc;
}

// The mode a new file gets: what the process's umask leaves of rw-rw-rw-.
QFileDevice::Permissions newFilePermissions()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const mode_t mode = 0666 & ~mask;
    QFileDevice::Permissions permissions;
    const std::pair<mode_t, QFileDevice::Permission> bits[] = {
        {S_IRUSR, QFileDevice::ReadOwner}, {S_IWUSR, QFileDevice::WriteOwner}, {S_IRGRP, QFileDevice::ReadGroup},
        {S_IWGRP, QFileDevice::WriteGroup}, {S_IROTH, QFileDevice::ReadOther}, {S_IWOTH, QFileDevice::WriteOther}};
    for (const auto &[bit, permission] : bits)
        if (mode & bit)
            permissions |= permission;
    return permissions;
}

// Writes the whole text under a name of its own beside the file (created exclusively, so no
// other run can take it), checks it reached the disk, and puts it in the file's place in one
// step. The file keeps its mode; a link keeps pointing at the file it names.
void replaceWhole(const QString &fileName, const QByteArray &data)
{
    const QFileInfo info(fileName);
    const QString target = info.isSymLink() ? info.symLinkTarget() : fileName;
    auto failed = [&](const QString &reason) {
        return IniError(QStringLiteral("Nastavení nelze uložit do souboru \"%1\": %2").arg(fileName, reason));
    };
    if (QFileInfo(target).isDir())
        throw failed(QStringLiteral("je to adresář"));
    QTemporaryFile staging(target + QStringLiteral(".XXXXXX"));
    if (!staging.open())
        throw failed(staging.errorString());
    const bool written = staging.write(data) == data.size() && staging.flush() && ::fsync(staging.handle()) == 0;
    if (!written)
        throw failed(staging.errorString());
    staging.close();
    const QFileInfo existing(target);
    staging.setPermissions(existing.exists() ? existing.permissions() : newFilePermissions());
    QString error;
    if (!ReplaceFile(staging.fileName(), target, &error))
        throw failed(error);
    staging.setAutoRemove(false);
}

// The one way the file changes: under the file's lock, the file is read again, `change` applies
// to what it holds now (false: nothing to write) and the result replaces the file whole.
void update(const QString &fileName, const std::function<bool(Document &)> &change)
{
    QLockFile lock(fileName + QStringLiteral(".lock"));
    // A lock left behind by a program that died is taken over after this long.
    lock.setStaleLockTime(10000);
    if (!lock.tryLock(15000)) {
        const QString reason = lock.error() == QLockFile::LockFailedError
            ? QStringLiteral("soubor právě zapisuje jiný program")
            : QStringLiteral("v adresáři nelze vytvořit zámek %1.lock").arg(QFileInfo(fileName).fileName());
        throw IniError(QStringLiteral("Nastavení nelze uložit do souboru \"%1\": %2").arg(fileName, reason));
    }
    Document doc = loadForWrite(fileName);
    if (change(doc))
        replaceWhole(fileName, doc.bytes());
}

// A key ready to be written: names checked and trimmed, all three encoded.
struct EncodedKey {
    QString section;
    QString key;
    QString value;
    QByteArray sectionBytes;
    QByteArray keyBytes;
    QByteArray valueBytes;
};

EncodedKey encodeKey(const IniKey &key, const QString &fileName)
{
    EncodedKey encoded{key.Section, key.Key, key.Value, {}, {}, {}};
    checkNames(encoded.section, encoded.key, fileName);
    if (hasLineBreak(key.Value))
        throw IniError(QStringLiteral("Hodnotu klíče \"%1\" nelze uložit do souboru nastavení \"%2\": obsahuje konec řádku.")
                           .arg(encoded.key, fileName));
    encoded.valueBytes = encodeOrThrow(key.Value, fileName);
    encoded.sectionBytes = encodeOrThrow(encoded.section, fileName);
    encoded.keyBytes = encodeOrThrow(encoded.key, fileName);
    return encoded;
}

QString trimmedValue(const QString &text)
{
    return trimBlanks(text).toString();
}

// The value of a key as a read sees it, or nothing when the key is not there.
std::optional<QString> lookup(const QString &fileName, const QString &section, const QString &key)
{
    const Document doc = readForLookup(fileName);
    const qsizetype at = doc.locate(trimmedValue(section), trimmedValue(key));
    if (at < 0)
        return std::nullopt;
    return stripQuotes(doc.entries[at].value);
}

std::optional<int> toInteger(const QString &text)
{
    bool ok = false;
    int value = 0;
    if (text.startsWith(u'$'))
        value = static_cast<int>(text.mid(1).toUInt(&ok, 16));
    else if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        value = static_cast<int>(text.mid(2).toUInt(&ok, 16));
    else
        value = text.toInt(&ok, 10);
    // toInt/toUInt let blanks through; a value with inner blanks is no number.
    if (!ok || text.contains(u' '))
        return std::nullopt;
    return value;
}

} // namespace

QString IniFile::ReadString(const QString &section, const QString &key, const QString &defaultValue) const
{
    return lookup(m_fileName, section, key).value_or(defaultValue);
}

int IniFile::ReadInteger(const QString &section, const QString &key, int defaultValue) const
{
    const auto text = lookup(m_fileName, section, key);
    return text ? toInteger(*text).value_or(defaultValue) : defaultValue;
}

bool IniFile::ReadBool(const QString &section, const QString &key, bool defaultValue) const
{
    const auto text = lookup(m_fileName, section, key);
    if (!text)
        return defaultValue;
    if (text->compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (text->compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    const auto number = toInteger(*text);
    return number ? *number != 0 : defaultValue;
}

QDate IniFile::ReadDate(const QString &section, const QString &key, const QDate &defaultValue) const
{
    const QString text = ReadString(section, key);
    if (text.isEmpty())
        return defaultValue;
    QDate date = QDate::fromString(text, formats().shortDateFormat);
    if (!date.isValid()) {
        // Day and month without leading zeros, as a hand edit may write them.
        const QStringList parts = text.split(formats().dateSeparator);
        if (parts.size() == 3) {
            bool okDay = false, okMonth = false, okYear = false;
            const int day = parts[0].toInt(&okDay);
            const int month = parts[1].toInt(&okMonth);
            const int year = parts[2].toInt(&okYear);
            if (okDay && okMonth && okYear && parts[2].size() == 4)
                date = QDate(year, month, day);
        }
    }
    return date.isValid() ? date : defaultValue;
}

double IniFile::ReadFloat(const QString &section, const QString &key, double defaultValue) const
{
    QString text = ReadString(section, key);
    if (text.isEmpty() || text.contains(u' '))
        return defaultValue;
    text.replace(formats().decimalSeparator, u'.');
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value) ? value : defaultValue;
}

IniKeys ChangedKeys(const IniKeys &now, const IniKeys &before)
{
    IniKeys changed;
    for (const IniKey &key : now) {
        const auto same = std::find_if(before.begin(), before.end(), [&](const IniKey &old) {
            return sameName(trimmedValue(old.Section), trimmedValue(key.Section)) && sameName(trimmedValue(old.Key), trimmedValue(key.Key));
        });
        if (same == before.end() || same->Value != key.Value)
            changed.append(key);
    }
    return changed;
}

void IniFile::WriteKeys(const IniKeys &keys)
{
    if (keys.isEmpty())
        return;
    // Everything is checked before the file is touched: all keys are written, or none.
    QList<EncodedKey> encoded;
    for (const IniKey &key : keys)
        encoded.append(encodeKey(key, m_fileName));
    update(m_fileName, [&](Document &doc) {
        for (const EncodedKey &key : encoded)
            doc.setValue(key.section, key.key, key.sectionBytes, key.keyBytes, key.value, key.valueBytes);
        return true;
    });
}

void IniFile::WriteChanged(const IniKeys &now, const IniKeys &before)
{
    WriteKeys(ChangedKeys(now, before));
}

void IniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    WriteKeys({{section, key, value}});
}

void IniFile::WriteInteger(const QString &section, const QString &key, int value)
{
    WriteString(section, key, QString::number(value));
}

void IniFile::WriteBool(const QString &section, const QString &key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::WriteDate(const QString &section, const QString &key, const QDate &value)
{
    WriteString(section, key, value.isValid() ? value.toString(formats().shortDateFormat) : QString());
}

void IniFile::WriteFloat(const QString &section, const QString &key, double value)
{
    QString text = QString::number(value, 'g', 15);
    text.replace(u'.', formats().decimalSeparator);
    WriteString(section, key, text);
}

bool IniFile::SectionExists(const QString &section) const
{
    return readForLookup(m_fileName).findSection(trimmedValue(section)) >= 0;
}

bool IniFile::ValueExists(const QString &section, const QString &key) const
{
    return readForLookup(m_fileName).locate(trimmedValue(section), trimmedValue(key)) >= 0;
}

QStringList IniFile::ReadSections() const
{
    const Document doc = readForLookup(m_fileName);
    QStringList sections;
    for (const Entry &entry : doc.entries)
        if (entry.kind == Kind::Section && !sections.contains(entry.name, Qt::CaseInsensitive))
            sections.append(entry.name);
    return sections;
}

QStringList IniFile::ReadSection(const QString &section) const
{
    const Document doc = readForLookup(m_fileName);
    QStringList keys;
    const qsizetype header = doc.findSection(trimmedValue(section));
    if (header < 0)
        return keys;
    const qsizetype end = doc.sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        const Entry &entry = doc.entries[i];
        if (entry.kind == Kind::Key && !keys.contains(entry.name, Qt::CaseInsensitive))
            keys.append(entry.name);
    }
    return keys;
}

void IniFile::EraseSection(const QString &sectionName)
{
    update(m_fileName, [&](Document &doc) { return doc.removeSections(trimmedValue(sectionName)); });
}

void IniFile::DeleteKey(const QString &sectionName, const QString &keyName)
{
    update(m_fileName, [&](Document &doc) {
        const qsizetype at = doc.locate(trimmedValue(sectionName), trimmedValue(keyName));
        if (at < 0)
            return false;
        doc.remove(at, 1);
        return true;
    });
}

QStringList IniFile::CopySections(const IniFile &source)
{
    const Document from = loadForWrite(source.m_fileName);
    QStringList names;
    update(m_fileName, [&](Document &doc) {
        names.clear();
        for (qsizetype i = 0; i < from.entries.size(); ++i) {
            const Entry &entry = from.entries[i];
            if (entry.kind != Kind::Section || names.contains(entry.name, Qt::CaseInsensitive))
                continue;
            names.append(entry.name);
            doc.replaceSection(entry.name, from.keyLines(i));
        }
        return !names.isEmpty();
    });
    return names;
}

} // namespace kv
