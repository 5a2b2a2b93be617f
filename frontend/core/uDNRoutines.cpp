/*
 * Front-end builds of small SQL, number, font and text helpers, plus lookups from decoration and
 * scheme names to numbers. StrToFloatLoose and StringToFont normalise their input and then rely on
 * the common routines. The shape, brush and scheme lookups share one linear search over a name
 * table, where a name's position is its number.
 */
#include "uDNRoutines.h"

#include "platform/os/Formats.h"

#include <array>

namespace dn {

QString QuoteSQL(const QString &text)
{
    // The comparison is case-sensitive: "NULL" is quoted as 'NULL'.
    if (text.isEmpty() || text == QLatin1String("null"))
        return QStringLiteral("''");
    return u'\'' + text + u'\'';
}

QString DoubleApostrophes(const QString &text)
{
    QString out = text;
    out.replace(u'\'', QStringLiteral("''"));
    return out;
}

double StrToFloatLoose(const QString &text, double defaultValue)
{
    const QChar sep = kv::formats().decimalSeparator;
    QString s = text;
    // With ',' as separator, "1.5" becomes "1,5" and the second replace is skipped; "1.234,5" ends
    // as "1,234,5" for the common routine to judge.
    if (sep != u'.')
        s.replace(u'.', sep);
    if (sep != u',')
        s.replace(u',', sep);
    return ::StrToFloatLoose(s, defaultValue);
}

void StringToFont(const QString &text, FontDef &font)
{
    const QString name = GetToken(text, QStringLiteral(";"), 1);
    font.Font.setFamily(name.isEmpty() ? QStringLiteral("Tahoma") : name);
    const int size = StrToIntDefTrim(GetToken(text, QStringLiteral(";"), 2), 10);
    // Zero and negative sizes fall back to 10 too, as QFont needs a positive point size.
    font.Font.setPointSize(size > 0 ? size : 10);
    font.Color = StrToIntDefTrim(GetToken(text, QStringLiteral(";"), 3), 0);
    const QString styles = GetToken(text, QStringLiteral(";"), 4);
    // The tests ignore the angle brackets FontToString writes, so its output reads back with the
    // same styles; a lower-case "<bold>" sets nothing.
    font.Font.setBold(styles.contains(QLatin1String("BOLD")));
    font.Font.setItalic(styles.contains(QLatin1String("ITALIC")));
    font.Font.setUnderline(styles.contains(QLatin1String("UNDERLINE")));
}

QString FontToString(const FontDef &font)
{
    QString out = font.Font.family() + u';' + QString::number(font.Font.pointSize()) + u';'
        + QString::number(font.Color) + u';';
    if (font.Font.bold())
        out += QStringLiteral("<BOLD>");
    if (font.Font.underline())
        out += QStringLiteral("<UNDERLINE>");
    if (font.Font.italic())
        out += QStringLiteral("<ITALIC>");
    return out;
}

QString FileNameFromURL(const QString &url)
{
    const QString name = url.mid(url.lastIndexOf(u'/') + 1);
    return name.contains(u'.') ? name : QString();
}

int IndexOfContaining(const QStringList &lines, const QString &text)
{
    for (int i = 0; i < lines.size(); ++i)
        if (lines.at(i).contains(text))
            return i;
    return -1;
}

int PosNoCase(const QString &part, const QString &text)
{
    // indexOf's -1 for a miss becomes 0, and index 0 becomes position 1; an empty part gives 1.
    return int(text.toUpper().indexOf(part.toUpper())) + 1;
}

QString DeleteAll(const QString &text, const QString &part)
{
    if (part.isEmpty())
        return text;
    QString out = text;
    // Each pass makes the text shorter, so this ends.
    for (qsizetype at = out.indexOf(part); at >= 0; at = out.indexOf(part))
        out.remove(at, part.size());
    return out;
}

QString PadString(const QString &text, QChar mode, int length, QChar fill)
{
    if (text.size() > length)
        return text.left(length);
    // For "abc", length 5 and fill '0', mode 'L' gives "abc00" and mode 'R' gives "00abc".
    const QString padding(length - text.size(), fill);
    if (mode == u'L')
        return text + padding;
    if (mode == u'R')
        return padding + text;
    return text;
}

namespace {

template <std::size_t N>
int indexByName(const std::array<const char *, N> &names, const QString &name, int otherwise)
{
    for (std::size_t i = 0; i < N; ++i)
        if (name == QLatin1String(names[i]))
            return int(i);
    return otherwise;
}

} // namespace

int BevelShapeByName(const QString &name)
{
    if (name == QLatin1String("bsBox"))
        return 0;
    if (name == QLatin1String("bsSpacer"))
        return 6;
    // These numbers are not positions in a table: any other name, the empty one included, gives 1.
    return 1;
}

int BevelStyleByName(const QString &name)
{
    return name == QLatin1String("bsRaised") ? 1 : 0;
}

int ShapeTypeByName(const QString &name)
{
    static const std::array<const char *, 6> names = {"stRectangle", "stSquare",  "stRoundRect",
                                                      "stRoundSquare", "stEllipse", "stCircle"};
    return indexByName(names, name, 0);
}

int BrushStyleByName(const QString &name)
{
    static const std::array<const char *, 8> names = {"bsSolid",     "bsClear",     "bsHorizontal", "bsVertical",
                                                      "bsFDiagonal", "bsBDiagonal", "bsCross",      "bsDiagCross"};
    return indexByName(names, name, 0);
}

int ColorSchemeIndex(const QString &schemeName)
{
    static const std::array<const char *, 12> names = {"NEODESERT", "NEOSKY", "NEOGRASS", "NEOSILVER",
                                                       "NEOROSE",   "NEOSUN", "DESERT",   "GRASS",
                                                       "SKY",       "SUN",    "ROSE",     "SILVER"};
    // Upper-cased before the search, so "neosky" gives 1; the fallback 4 equals the default
    // SchemeIndex of uDNGlobal.cpp.
    return indexByName(names, schemeName.toUpper(), 4);
}

} // namespace dn
