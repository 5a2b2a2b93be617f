/*
 * Script handling in three steps: UpdateScriptLines turns the file's bytes into cleaned lines,
 * ParseUpdateScript groups those lines into header and block-end steps, and SplitUpdateStatements
 * cuts a block-end step's Sql into the statements that are sent.
 */
#include "uUpdateScript.h"

#include "platform/os/TextFile.h"
#include "platform/ui/TypingLimit.h"

namespace {

const QString HeaderMark = QStringLiteral("*****");
const QString BlockEndMark = QStringLiteral("%%%%%");
const QString StatementSeparator = QStringLiteral("COMMIT");

} // namespace

std::optional<UpdateBlockHeader> ParseUpdateHeader(const QString &line)
{
    if (!line.startsWith(HeaderMark))
        return std::nullopt;
    // The separators at indexes 5 and 14 are never checked; "***** 00000012 Nové sloupce" gives
    // Number "00000012" and Description "Nové sloupce", and a shorter line gives a shorter or
    // empty part.
    return UpdateBlockHeader{line.mid(6, 8), line.mid(15, 65)};
}

QStringList UpdateScriptLines(const QByteArray &bytes)
{
    QStringList lines;
    const QString text = kv::DecodeText(bytes);
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        lines.append(kv::OneLineText(text.mid(start, i - start)));
        // CR LF is one break, while a lone CR or LF is a break of its own; two breaks in a row
        // keep the empty line between them.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // A last line without a break is kept, but a text ending in a break adds no empty line after
    // it.
    if (start < text.size())
        lines.append(kv::OneLineText(text.mid(start)));
    return lines;
}

QStringList SplitUpdateStatements(const QStringList &sqlLines)
{
    return sqlLines.join(u' ').split(StatementSeparator, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

QList<UpdateScriptStep> ParseUpdateScript(const QStringList &lines)
{
    QList<UpdateScriptStep> steps;
    std::optional<UpdateBlockHeader> block;
    QStringList sql;
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        if (const auto header = ParseUpdateHeader(line)) {
            block = header;
            sql.clear();
            steps.append({UpdateScriptStep::Kind::Header, i, line, *header, {}});
        } else if (line == BlockEndMark) {
            // Block stays set after its end, so a second "%%%%%" with no new header gives another
            // BlockEnd for the same header, holding the lines since the previous one.
            if (block)
                steps.append({UpdateScriptStep::Kind::BlockEnd, i, {}, *block, sql});
            sql.clear();
        } else {
            sql.append(line);
        }
    }
    return steps;
}
