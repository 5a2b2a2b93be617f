#include "uRates.h"

#include "common/uRoutines.h"
#include "platform/os/Win1250.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>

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
        static const QRegularExpression declared(QStringLiteral(R"(^\s*<\?xml[^>]*encoding\s*=\s*["']([^"']+)["'])"));
        encoding = declared.match(QString::fromLatin1(bytes.left(200))).captured(1).toLower();
    }
    QString text;
    if (encoding == u"windows-1250" || encoding == u"cp1250") {
        text = kv::fromWin1250(bytes); // our own table: needs no codec of the system
    } else {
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
            if (cols == 3)
                ++rows;
        } else if (line.contains(QStringLiteral("<value>"))) {
            cells.insert({cols - 2, r}, TagText(line));
            ++r;
        }
    }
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

QString SkRatesDateLabel(const QString &fileName)
{
    static const QRegularExpression code(QStringLiteral("HISL(\\d\\d)(\\d\\d)(\\d\\d)"));
    const QRegularExpressionMatch m = code.match(QFileInfo(fileName).fileName());
    if (!m.hasMatch())
        return QStringLiteral("Ke dni: ");
    return QStringLiteral("Ke dni: ") + m.captured(3) + u'.' + m.captured(2) + QStringLiteral(".20") + m.captured(1);
}
