/*
 * Turns the two banks' rate lists into grids. RatesFileLines decodes file or download bytes into
 * lines, CnbListProblem or SkListProblem decides whether those lines are a list of their bank, and
 * ParseCnbRates or ParseSkRates fills a RatesGrid from them. The URL builders and SkRatesDateLabel
 * only format dates, and no function keeps state between calls.
 */
#include "uRates.h"

#include "common/uRoutines.h"
#include "platform/os/Win1250.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <algorithm>

bool RatesGrid::HasRates() const
{
    return std::any_of(Rows.begin(), Rows.end(), [](const QStringList &row) {
        return std::any_of(row.begin(), row.end(), [](const QString &cell) { return !cell.isEmpty(); });
    });
}

QString CnbRatesUrl(const QString &host, const QDate &day)
{
    return host + QStringLiteral("/cs/financni_trhy/devizovy_trh/kurzy_devizoveho_trhu/denni_kurz.txt?date=")
        + day.toString(QStringLiteral("dd.MM.yyyy"));
}

QString NbsRatesUrl(const QString &host, const QDate &day)
{
    return host + QStringLiteral("/KL/KLSL") + day.toString(QStringLiteral("yyyy")) + QStringLiteral("/KL")
        + day.toString(QStringLiteral("yyMMdd")) + QStringLiteral(".XML");
}

QStringList RatesFileLines(const QByteArray &bytes, bool xml)
{
    QString encoding;
    if (xml) {
        // Only the first 200 bytes, read as Latin-1, are searched, and the declaration must open
        // the text. After a UTF-8 byte-order mark it does not match, since those bytes are not
        // whitespace in Latin-1, and the file decodes as UTF-8.
        static const QRegularExpression declared(QStringLiteral(R"(^\s*<\?xml[^>]*encoding\s*=\s*["']([^"']+)["'])"));
        encoding = declared.match(QString::fromLatin1(bytes.left(200))).captured(1).toLower();
    }
    QString text;
    if (encoding == u"windows-1250" || encoding == u"cp1250") {
        text = kv::fromWin1250(bytes); // our own table: needs no codec of the system
    } else {
        // A declared name QStringDecoder does not know falls back to UTF-8 instead of failing; a
        // non-XML list is always decoded as UTF-8.
        QStringDecoder decoder(encoding.isEmpty() ? "UTF-8" : encoding.toLatin1().constData());
        if (!decoder.isValid())
            decoder = QStringDecoder(QStringDecoder::Utf8);
        text = decoder.decode(bytes);
    }
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return TextLines(text);
}

RatesGrid ParseCnbRates(const QStringList &lines)
{
    RatesGrid grid;
    // "a|b||c" gives a and b: everything from the first empty field on is dropped, including a
    // single empty piece after a trailing '|'.
    auto cells = [](const QString &line) {
        QStringList fields = line.split(u'|');
        const auto empty = std::find_if(fields.begin(), fields.end(), [](const QString &f) { return f.isEmpty(); });
        fields.erase(empty, fields.end());
        return fields;
    };
    if (lines.size() < 2)
        return grid;
    grid.Titles = cells(lines.at(1));
    const qsizetype columns = grid.Titles.size();
    // An empty line splits into one empty field, loses it and is padded into a row of empty cells.
    for (qsizetype i = 2; i < lines.size(); ++i) {
        QStringList row = cells(lines.at(i));
        row = row.mid(0, columns);
        while (row.size() < columns)
            row.append(QString());
        grid.Rows.push_back(row);
    }
    return grid;
}

RatesGrid ParseSkRates(const QStringList &lines)
{
    // The grid grows as the blocks are read: a column for each <validFrom>, a row for each
    // country of the first block. Cells are kept by (column, row); those outside the final size
    // (a later block with more countries) are not shown.
    int cols = 2, rows = 2, r = 0;
    // cols - 1 is the column the next <validFrom> titles, and r the row the next <value> fills. r
    // moves only on <value>, so a value's row is its position within its block, not its country's
    // row.
    QHash<QPair<int, int>, QString> cells;
    for (const QString &line : lines) {
        if (line.contains(QStringLiteral("<validFrom>"))) {
            const QStringList parts = TagText(line).split(u'-');
            const QString day = parts.size() > 2 ? parts.mid(2).join(u'-') : QString();
            cells.insert({cols - 1, 0}, QStringLiteral("   ") + day + u'.');
            ++cols;
            r = 1;
        } else if (line.contains(QStringLiteral("<country>"))) {
            cells.insert({0, r}, TagText(line));
            // cols is 3 only between the first and second <validFrom>, so only the first block's
            // countries add rows.
            if (cols == 3)
                ++rows;
        } else if (line.contains(QStringLiteral("<value>"))) {
            cells.insert({cols - 2, r}, TagText(line));
            ++r;
        }
    }
    // Trace: k blocks and n first-block countries leave cols at k + 2 and rows at n + 2, giving k
    // + 1 columns and n rows. A list with none of the three tags keeps two empty titles and one
    // empty row.
    if (cols > 2)
        --cols; // the column opened for a block that never came
    if (rows > 2)
        --rows; // the row added after the last country
    RatesGrid grid;
    for (int c = 0; c < cols; ++c)
        grid.Titles.append(cells.value({c, 0}));
    for (int row = 1; row < rows; ++row) {
        QStringList texts;
        for (int c = 0; c < cols; ++c)
            texts.append(cells.value({c, row}));
        grid.Rows.push_back(texts);
    }
    return grid;
}

namespace {

// A rate or an amount as the banks write them: digits with an optional decimal comma or point.
bool isRateNumber(const QString &text)
{
    // "25,340" and "1.5" pass after trimming; "1 000", "-1", ".5" and thirteen integer digits do
    // not.
    static const QRegularExpression number(QStringLiteral("^\\d{1,12}([.,]\\d{1,12})?$"));
    return number.match(text.trimmed()).hasMatch();
}

// A value as a reason quotes it: short enough for a message.
QString quoted(const QString &text)
{
    return QStringLiteral("„%1“").arg(text.size() > 30 ? text.left(30) + QStringLiteral("…") : text);
}

} // namespace

QString CnbListProblem(const QStringList &lines)
{
    // Only the shape of the date is checked, and it must be followed by whitespace or the line's
    // end.
    static const QRegularExpression dated(QStringLiteral("^\\d{2}\\.\\d{2}\\.\\d{4}(\\s|$)"));
    if (lines.isEmpty() || !dated.match(lines.first()).hasMatch())
        return QStringLiteral("první řádek nezačíná datem lístku");
    const QStringList titles = lines.value(1).split(u'|');
    const auto column = [&titles](const QString &title) {
        for (qsizetype c = 0; c < titles.size(); ++c)
            if (titles[c].trimmed().compare(title, Qt::CaseInsensitive) == 0)
                return c;
        return qsizetype(-1);
    };
    const qsizetype rate = column(QStringLiteral("kurz"));
    const qsizetype amount = column(QStringLiteral("množství"));
    if (lines.size() < 2 || rate < 0 || column(QStringLiteral("kód")) < 0)
        return QStringLiteral("druhý řádek nemá záhlaví sloupců „kód“ a „kurz“");
    for (qsizetype i = 2; i < lines.size(); ++i) {
        if (i + 1 == lines.size() && lines[i].trimmed().isEmpty())
            break;
        const QStringList fields = lines[i].split(u'|');
        const QString line = QString::number(i + 1);
        if (fields.size() != titles.size())
            return QStringLiteral("řádek %1 nemá tolik polí jako záhlaví (%2)").arg(line).arg(titles.size());
        if (!isRateNumber(fields[rate]))
            return QStringLiteral("řádek %1: kurz %2 není číslo").arg(line, quoted(fields[rate]));
        if (amount >= 0 && !isRateNumber(fields[amount]))
            return QStringLiteral("řádek %1: množství %2 není číslo").arg(line, quoted(fields[amount]));
    }
    return {};
}

QString SkListProblem(const QStringList &lines)
{
    // Checks return at the first failure in document order, so a bad <validFrom> or <value> is
    // reported even when the XML breaks further on.
    QXmlStreamReader xml(lines.join(u'\n'));
    bool dated = false, country = false;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringView name = xml.name();
        if (name == u"validFrom") {
            const QString day = xml.readElementText().trimmed();
            if (!QDate::fromString(day, QStringLiteral("yyyy-MM-dd")).isValid())
                return QStringLiteral("datum platnosti %1 není datum").arg(quoted(day));
            dated = true;
        } else if (name == u"country") {
            // Never reset: after the first <country>, every later <value> counts as following one.
            country = true;
        } else if (name == u"value") {
            const QString value = xml.readElementText();
            if (!country)
                return QStringLiteral("kurz %1 nepatří k žádné zemi").arg(quoted(value));
            if (!isRateNumber(value))
                return QStringLiteral("kurz %1 není číslo").arg(quoted(value));
        }
    }
    // A parse error stops the loop through atEnd and is only reported here, with the reader's
    // message and line.
    if (xml.hasError())
        return QStringLiteral("není to XML (%1, řádek %2)").arg(xml.errorString()).arg(xml.lineNumber());
    if (!dated)
        return QStringLiteral("chybí datum platnosti lístku");
    return {};
}

QString SkRatesDateLabel(const QString &fileName)
{
    // Unanchored and case-sensitive, matched against the name without its folder. The pairs are
    // year, month and day, written back as day.month.20 and the year pair.
    static const QRegularExpression code(QStringLiteral("HISL(\\d\\d)(\\d\\d)(\\d\\d)"));
    const QRegularExpressionMatch m = code.match(QFileInfo(fileName).fileName());
    if (!m.hasMatch())
        return QStringLiteral("Ke dni: ");
    return QStringLiteral("Ke dni: ") + m.captured(3) + u'.' + m.captured(2) + QStringLiteral(".20") + m.captured(1);
}
