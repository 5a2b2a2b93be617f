/*
 * Reads office files back through LibreOffice run headless, and builds zip files in memory.
 * convertFile runs soffice with a profile folder shared by the whole test program. readWorkbook
 * converts a file to HTML and cuts it apart with regular expressions: it finds each sheet's
 * heading and table, and readTable turns each table into rows of cells. A grid of covered slots
 * lets readTable place each cell after the merged areas that reach into its row. readDocument uses
 * the UTF-8 text export instead, and zipParts writes named entries into a buffer with QuaZip.
 */
#include "tests/support/OfficeReader.h"

#include "tests/support/Processes.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

namespace kvtest {

namespace {

QTemporaryDir &profile()
{
    static QTemporaryDir folder;
    return folder;
}

// The program looked up as the test program starts, before a test replaces the PATH.
const QString startProgram = QStandardPaths::findExecutable(QStringLiteral("soffice"));

// Numeric references are decoded first, in decimal or hex ("&#65;" and "&#x41;" both give "A").
// The named entities follow, with &amp; last, so that "&amp;lt;" becomes "&lt;" and not "<".
QString unescape(QString text)
{
    static const QRegularExpression numeric(QStringLiteral("&#(x?)([0-9A-Fa-f]+);"));
    QString out;
    qsizetype last = 0;
    for (auto it = numeric.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        out += text.mid(last, m.capturedStart() - last);
        out += QChar(char16_t(m.captured(2).toUInt(nullptr, m.captured(1).isEmpty() ? 10 : 16)));
        last = m.capturedEnd();
    }
    out += text.mid(last);
    return out.replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&quot;"), QLatin1String("\""))
        .replace(QLatin1String("&nbsp;"), QString(QChar(0xA0)))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
}

QString attribute(const QString &attributes, const QString &name)
{
    // Accepts a value with or without quotes, ending at a quote, a blank or ">". The \b keeps
    // "span" from matching inside "colspan", because no word boundary lies between the "l" and the
    // "s".
    const QRegularExpression e(QStringLiteral("\\b%1=\"?([^\" >]*)").arg(name), QRegularExpression::CaseInsensitiveOption);
    const auto m = e.match(attributes);
    return m.hasMatch() ? m.captured(1) : QString();
}

QString quotedAttribute(const QString &attributes, const QString &name)
{
    // Requires quotes, so that values containing blanks or semicolons, such as sdnum, are read
    // whole; the value is then unescaped.
    const QRegularExpression e(QStringLiteral("\\b%1=\"([^\"]*)\"").arg(name), QRegularExpression::CaseInsensitiveOption);
    const auto m = e.match(attributes);
    return m.hasMatch() ? unescape(m.captured(1)) : QString();
}

ReadSheet readTable(const QString &name, const QString &table)
{
    ReadSheet sheet;
    sheet.name = name;
    static const QRegularExpression columnsExpression(QStringLiteral("<colgroup([^>]*)>"));
    for (auto it = columnsExpression.globalMatch(table); it.hasNext();) {
        const QString attributes = it.next().captured(1);
        // A missing span reads as 0, which becomes 1. A colgroup with span="3" and width="64" adds
        // three widths of 64.
        const int span = qMax(1, attribute(attributes, QStringLiteral("span")).toInt());
        for (int i = 0; i < span; ++i)
            sheet.columnWidths << attribute(attributes, QStringLiteral("width")).toInt();
    }
    static const QRegularExpression rowExpression(QStringLiteral("<tr[^>]*>(.*?)</tr>"), QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression cellExpression(QStringLiteral("<td([^>]*)>(.*?)</td>"), QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    // Marks every slot that a cell's rowspan and colspan occupy, including slots in rows not yet
    // read.
    QList<QList<bool>> covered;
    int r = 0;
    for (auto rows = rowExpression.globalMatch(table); rows.hasNext(); ++r) {
        const QString rowText = rows.next().captured(1);
        if (sheet.rows.size() <= r)
            sheet.rows.resize(r + 1);
        if (covered.size() <= r)
            covered.resize(r + 1);
        int c = 0;
        for (auto cells = cellExpression.globalMatch(rowText); cells.hasNext();) {
            const auto m = cells.next();
            // Skips the slots taken by merged cells from earlier rows. When the first cell of row
            // 1 has rowspan 2, the first cell of row 2 lands in column index 1.
            while (c < covered[r].size() && covered[r][c])
                ++c;
            ReadCell cell;
            const QString attributes = m.captured(1);
            QString content = m.captured(2);
            cell.bold = content.contains(QLatin1String("<b>"));
            // A cell holding only tags around a single <br> counts as empty, so its text is "" and
            // not "\n".
            content.replace(QRegularExpression(QStringLiteral("^\\s*(<[^>]*>\\s*)*<br>(\\s*<[^>]*>)*\\s*$")), QString());
            content.replace(QLatin1String("<br>"), QLatin1String("\n"));
            cell.text = unescape(content.remove(tags));
            cell.value = quotedAttribute(attributes, QStringLiteral("sdval"));
            const QString number = quotedAttribute(attributes, QStringLiteral("sdnum"));
            // An sdnum such as "1033;0;#,##0.00" gives "#,##0.00". Everything from the third field
            // onward is kept, so a format with several sections separated by ";" stays whole.
            cell.format = number.section(u';', 2);
            cell.background = attribute(attributes, QStringLiteral("bgcolor")).toUpper();
            cell.columnSpan = qMax(1, attribute(attributes, QStringLiteral("colspan")).toInt());
            cell.rowSpan = qMax(1, attribute(attributes, QStringLiteral("rowspan")).toInt());
            for (int i = 0; i < cell.rowSpan; ++i)
                for (int j = 0; j < cell.columnSpan; ++j) {
                    if (covered.size() <= r + i)
                        covered.resize(r + i + 1);
                    if (covered[r + i].size() <= c + j)
                        covered[r + i].resize(c + j + 1);
                    covered[r + i][c + j] = true;
                }
            // Slots skipped for a merged area are filled with default cells, which is why covered
            // cells read as empty.
            if (sheet.rows[r].size() <= c)
                sheet.rows[r].resize(c + 1);
            sheet.rows[r][c] = cell;
            // Moves past the columns this cell spans in its own row.
            c += cell.columnSpan;
        }
    }
    return sheet;
}

} // namespace

QString libreOfficeProgram()
{
    return startProgram;
}

ReadCell ReadSheet::cell(int row, int column) const
{
    // Rows and columns are 1-based here; anything out of range gives a default cell, with empty
    // text and spans of 1.
    if (row < 1 || row > rows.size() || column < 1 || column > rows[row - 1].size())
        return {};
    return rows[row - 1][column - 1];
}

QString convertFile(const QString &path, const QString &format, const QString &folder)
{
    if (startProgram.isEmpty()) {
        ADD_FAILURE() << "LibreOffice is missing: scripts/setup.sh installs it";
        return {};
    }
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // The UserInstallation setting takes a file URL, not a plain path, hence QUrl::fromLocalFile.
    startWithoutInput(process, startProgram,
                      {QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--nolockcheck"),
                       QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile().path()).toString(),
                       QStringLiteral("--convert-to"), format, QStringLiteral("--outdir"), folder, path});
    const bool finished = process.waitForFinished(600000); // a busy machine makes it slow
    // A format may carry a filter after ":", as in "txt:Text (encoded):UTF8". The file LibreOffice
    // writes takes only the extension and the input's base name, so "a.xlsx" becomes "a.html".
    const QString extension = format.section(u':', 0, 0);
    const QString result = QDir(folder).filePath(QFileInfo(path).completeBaseName() + u'.' + extension);
    // Success is judged by the output file existing; the exit code is not read. The merged output
    // goes into the failure message.
    if (!finished || !QFileInfo::exists(result)) {
        ADD_FAILURE() << "LibreOffice did not convert " << path.toStdString() << ": " << process.readAll().toStdString();
        return {};
    }
    return result;
}

QList<ReadSheet> readWorkbook(const QString &path)
{
    QTemporaryDir out;
    // The HTML file lives in out, so it is deleted when this function returns.
    const QString html = convertFile(path, QStringLiteral("html"), out.path());
    QFile file(html);
    if (html.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(file.readAll());
    // Each sheet appears in the export as a heading "Sheet N: <em>name</em>" followed by its
    // table.
    static const QRegularExpression sheetExpression(
        QStringLiteral("<h1>Sheet \\d+: <em>(.*?)</em></h1></A>\\s*<table[^>]*>(.*?)</table>"),
        QRegularExpression::DotMatchesEverythingOption);
    QList<ReadSheet> sheets;
    for (auto it = sheetExpression.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        sheets.append(readTable(unescape(m.captured(1)), m.captured(2)));
    }
    // A workbook of one sheet is exported without the sheets' headings: its name is not told.
    static const QRegularExpression tableExpression(QStringLiteral("<table[^>]*>(.*?)</table>"), QRegularExpression::DotMatchesEverythingOption);
    // The fallback takes every table in the export, with no sheet name.
    if (sheets.isEmpty())
        for (auto it = tableExpression.globalMatch(text); it.hasNext();)
            sheets.append(readTable(QString(), it.next().captured(1)));
    return sheets;
}

QString readDocument(const QString &path)
{
    QTemporaryDir out;
    const QString txt = convertFile(path, QStringLiteral("txt:Text (encoded):UTF8"), out.path());
    QFile file(txt);
    if (txt.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    // Drops the byte order mark that LibreOffice may put at the start of the text.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // Lines are returned with "\n" endings only, whatever line ends the export used.
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

QByteArray zipParts(const QList<QPair<QString, QByteArray>> &parts)
{
    QByteArray zip;
    QBuffer buffer(&zip);
    QuaZip archive(&buffer);
    // The archive is written into zip through a QBuffer, with the entries in the order given and
    // under the names given.
    archive.open(QuaZip::mdCreate);
    for (const auto &[name, data] : parts) {
        QuaZipFile file(&archive);
        file.open(QIODevice::WriteOnly, QuaZipNewInfo(name));
        file.write(data);
        file.close();
    }
    // Closing writes the zip's central directory, so the bytes make a complete archive only after
    // this call.
    archive.close();
    return zip;
}

} // namespace kvtest
