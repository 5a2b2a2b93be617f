// The cell formats of a workbook: a format is changed by deriving a new one from it (bold, a
// fill, a number format), added once and shared by every cell that needs the same.
#include "CellInput.h"
#include "WorkbookData.h"

#include <QRegularExpression>

namespace office {

namespace {

// The kinds of change a derived format can carry. Each kind sits in the high bits of the cache
// key, so changes of different kinds to the same format never share a key.
enum Change : qint64 { BoldOn = 1, BoldOff, Fill, NumberFormat };

qint64 changeKey(Change change, qint64 value)
{
    // The kind goes above bit 40 and the value below it. Fill with the colour 0x0000FF gives (3 <<
    // 40) | 0xFF, and NumberFormat with id 164 gives (4 << 40) | 164.
    return (qint64(change) << 40) | value;
}

const QMap<int, QString> &builtInFormats()
{
    // Built-in number format ids with their codes. numberFormatCode falls back to this table for
    // ids the workbook does not define itself.
    static const QMap<int, QString> formats = {
        {0, QStringLiteral("General")},   {1, QStringLiteral("0")},          {2, QStringLiteral("0.00")},
        {3, QStringLiteral("#,##0")},     {4, QStringLiteral("#,##0.00")},   {9, QStringLiteral("0%")},
        {10, QStringLiteral("0.00%")},    {11, QStringLiteral("0.00E+00")},  {14, QStringLiteral("d.m.yyyy")},
        {15, QStringLiteral("d-mmm-yy")}, {16, QStringLiteral("d-mmm")},     {17, QStringLiteral("mmm-yy")},
        {18, QStringLiteral("h:mm AM/PM")}, {19, QStringLiteral("h:mm:ss AM/PM")}, {20, QStringLiteral("h:mm")},
        {21, QStringLiteral("h:mm:ss")},  {22, QStringLiteral("d.m.yyyy h:mm")}, {49, QStringLiteral("@")},
    };
    return formats;
}

// The prefix of the element's own name ("x:" in <x:font>).
QString prefixOf(const QString &element)
{
    // The name runs from after '<' to the first space, slash or '>'. "<x:font>" gives "x:", and
    // "<font/>" gives an empty prefix.
    const qsizetype end = element.indexOf(QRegularExpression(QStringLiteral("[\\s/>]")));
    const QString name = element.mid(1, end - 1);
    const qsizetype colon = name.indexOf(u':');
    return colon < 0 ? QString() : name.left(colon + 1);
}

const QRegularExpression &boldExpression()
{
    // Matches a <b> element, with or without a prefix and attributes, either self-closed or with
    // only white space before its end tag. isBold reads its val, and withBold removes every match.
    static const QRegularExpression e(QStringLiteral("<(\\w+:)?b(\\s[^>]*)?(/>|>\\s*</(\\w+:)?b>)"));
    return e;
}

int indexOrAppend(QStringList &list, const QString &element)
{
    // Equal element texts share one index, so deriving the same font, fill or format twice adds it
    // only once.
    const qsizetype at = list.indexOf(element);
    if (at >= 0)
        return int(at);
    list.append(element);
    return int(list.size() - 1);
}

} // namespace

int Styles::numberFormatId(const QString &code)
{
    // A code keeps its id: formats are only ever added.
    if (const auto known = m_numberFormatIds.constFind(code); known != m_numberFormatIds.cend())
        return *known;
    // Built-in codes are tried first, then the workbook's own. A code found in neither gets a new
    // id: 164 when the workbook has none, otherwise one past its highest id (170 gives 171).
    const int id = [&] {
        for (auto it = builtInFormats().cbegin(); it != builtInFormats().cend(); ++it)
            if (it.value() == code && it.key() != 14 && it.key() != 22) // those two follow the locale
                return it.key();
        for (auto it = numberFormats.cbegin(); it != numberFormats.cend(); ++it)
            if (it.value() == code)
                return it.key();
        const int added = qMax(164, numberFormats.isEmpty() ? 0 : numberFormats.lastKey() + 1);
        numberFormats.insert(added, code);
        return added;
    }();
    m_numberFormatIds.insert(code, id);
    return id;
}

QString Styles::numberFormatCode(int id) const
{
    if (numberFormats.contains(id))
        return numberFormats.value(id);
    return builtInFormats().value(id, QStringLiteral("General"));
}

int Styles::cellNumberFormat(int xf) const
{
    if (xf < 0 || xf >= cellFormats.size())
        return 0;
    // Cell formats are only ever added, so what was read stays true.
    if (m_numberFormatOf.size() < size_t(cellFormats.size()))
        m_numberFormatOf.resize(cellFormats.size(), -1);
    // The cache grows with cellFormats and holds -1 for an entry not read yet. A format without a
    // numFmtId attribute reads as 0.
    int &id = m_numberFormatOf[xf];
    if (id < 0)
        id = attributeOf(cellFormats[xf], QStringLiteral("numFmtId")).toInt();
    return id;
}

bool Styles::isDate(int xf) const
{
    const int id = cellNumberFormat(xf);
    // Built-in ids in these ranges count as dates. An id from 164 up counts when isDateFormat
    // finds a date in its code.
    return (id >= 14 && id <= 22) || (id >= 45 && id <= 47) || (id >= 164 && isDateFormat(numberFormatCode(id)));
}

bool Styles::isBold(int xf) const
{
    // A missing fontId reads as font 0. An index past the fonts gives an empty text, which is not
    // bold.
    const QString font = fonts.value(attributeOf(cellFormat(xf), QStringLiteral("fontId")).toInt());
    const QRegularExpressionMatch m = boldExpression().match(font);
    if (!m.hasMatch())
        return false;
    const QString val = attributeOf(m.captured(0), QStringLiteral("val"));
    return val.isEmpty() || val == QLatin1String("1") || val == QLatin1String("true");
}

std::optional<int> Styles::fillColor(int xf) const
{
    const QString fill = fills.value(attributeOf(cellFormat(xf), QStringLiteral("fillId")).toInt());
    // Only a solid pattern with an rgb foreground colour gives a colour. Theme or indexed colours
    // give none.
    if (!fill.contains(QLatin1String("patternType=\"solid\"")))
        return std::nullopt;
    static const QRegularExpression fg(QStringLiteral("<(\\w+:)?fgColor\\s[^>]*rgb=\"([0-9A-Fa-f]{6,8})\""));
    const QRegularExpressionMatch m = fg.match(fill);
    if (!m.hasMatch())
        return std::nullopt;
    // The last six hex digits drop the alpha of an ARGB value, then red and blue trade places.
    // "FF112233" gives 0x112233 and returns 0x332211.
    const int rgb = m.captured(2).right(6).toInt(nullptr, 16);
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

QString Styles::cellFormat(int xf) const
{
    const QString tag = cellFormats.value(xf);
    return tag.isEmpty() ? QStringLiteral("<%1xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>").arg(xml.prefix)
                         : tag;
}

int Styles::addCellFormat(const QString &xf)
{
    return indexOrAppend(cellFormats, xf);
}

int Styles::withBold(int xf, bool bold)
{
    const QPair<int, qint64> key(xf, changeKey(bold ? BoldOn : BoldOff, 0));
    if (const auto it = derived.constFind(key); it != derived.cend())
        return *it;
    const QString xfTag = cellFormat(xf);
    QString font = fonts.value(attributeOf(xfTag, QStringLiteral("fontId")).toInt());
    if (font.isEmpty())
        font = QStringLiteral("<%1font></%1font>").arg(xml.prefix);
    font.remove(boldExpression());
    if (bold) {
        // A self-closed font is opened first. "<font/>" becomes "<font></font>" and then
        // "<font><b/></font>", with <b/> placed right after the start tag.
        if (font.endsWith(QLatin1String("/>")))
            font = font.chopped(2).trimmed() + QStringLiteral("></%1font>").arg(prefixOf(font));
        const qsizetype open = startTagOf(font).size();
        font.insert(open, QStringLiteral("<%1b/>").arg(prefixOf(font)));
    }
    const int fontId = indexOrAppend(fonts, font);
    const int result = addCellFormat(withAttribute(withAttribute(xfTag, QStringLiteral("fontId"), QString::number(fontId)),
                                                   QStringLiteral("applyFont"), QStringLiteral("1")));
    // The key is the source format plus the change. Asking again for the same change returns this
    // index without touching the lists.
    derived.insert(key, result);
    return result;
}

int Styles::withFill(int xf, int bgr)
{
    const QPair<int, qint64> key(xf, changeKey(Fill, bgr & 0xFFFFFF));
    if (const auto it = derived.constFind(key); it != derived.cend())
        return *it;
    // Stored colours are BGR and the file's are RGB. bgr 0x0000FF becomes rgb 0xFF0000 and is
    // written as "FFFF0000", with full alpha in front.
    const int rgb = ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
    const QString fill = QStringLiteral("<%1fill><%1patternFill patternType=\"solid\"><%1fgColor rgb=\"FF%2\"/>"
                                        "<%1bgColor indexed=\"64\"/></%1patternFill></%1fill>")
                             .arg(xml.prefix, QStringLiteral("%1").arg(rgb, 6, 16, QLatin1Char('0')).toUpper());
    const int fillId = indexOrAppend(fills, fill);
    const int result = addCellFormat(withAttribute(withAttribute(cellFormat(xf), QStringLiteral("fillId"), QString::number(fillId)),
                                                   QStringLiteral("applyFill"), QStringLiteral("1")));
    derived.insert(key, result);
    return result;
}

int Styles::withNumberFormat(int xf, const QString &code)
{
    // The code is turned into its id before the cache is looked up, so two equal codes share one
    // key.
    const int id = numberFormatId(code);
    const QPair<int, qint64> key(xf, changeKey(NumberFormat, id));
    if (const auto it = derived.constFind(key); it != derived.cend())
        return *it;
    const int result = addCellFormat(withAttribute(withAttribute(cellFormat(xf), QStringLiteral("numFmtId"), QString::number(id)),
                                                   QStringLiteral("applyNumberFormat"), QStringLiteral("1")));
    derived.insert(key, result);
    return result;
}

} // namespace office
