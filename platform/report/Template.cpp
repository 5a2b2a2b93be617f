/*
 * Turns the line-based text of a print template into a Template: page size and orientation,
 * margins, the default font, and up to four bands, each with its text, line, box and image items.
 * tokenize splits each line into words, and the first word picks the command. Item lines go
 * through splitItem and then parseText, parseGraphic or parseImage, and are appended to the band
 * opened most recently. Texts, file names and conditions become TextPattern values through
 * parsePattern. Every problem throws TemplateError with the 1-based line number and a Czech
 * message, and checkLayout runs once after the last line to see that the bands fit on the page.
 */
#include "Template.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cmath>

namespace report {
namespace {

// One word of a template line. A word may be written in quotes ("Faktura č. {fak_cis}") and an
// option is name=value, its value quoted or not (font="Liberation Serif").
struct Token {
    // Set only when an '=' follows a non-empty start of the word and no quote has appeared before
    // it; a word with no such '=' keeps this empty.
    QString key;  // the option's name in lower case; empty for a plain word
    QString text; // the word or the option's value, quotes removed and escapes resolved
    bool quoted = false;
};

// Wraps a value in Czech quotation marks for the error messages.
QString q(const QString &text)
{
    return QStringLiteral("„%1“").arg(text);
}

// Splits on blanks outside quotes, but a quoted run does not end the word: font="Liberation Serif"
// gives key "font", text "Liberation Serif", quoted true, and a"b c"d gives the single word "ab
// cd". Escapes are read only inside quotes, where \n becomes a line break.
QList<Token> tokenize(const QString &line, int lineNo)
{
    QList<Token> tokens;
    const qsizetype n = line.size();
    qsizetype i = 0;
    while (true) {
        while (i < n && line[i].isSpace())
            ++i;
        if (i >= n)
            break;
        Token token;
        QString word;
        bool keyPossible = true; // no quote met yet, so an '=' still splits off a name
        while (i < n && !line[i].isSpace()) {
            const QChar c = line[i];
            if (c == u'"') {
                keyPossible = false;
                token.quoted = true;
                ++i;
                bool closed = false;
                while (i < n) {
                    const QChar d = line[i++];
                    if (d == u'"') {
                        closed = true;
                        break;
                    }
                    // A backslash that is the last character of the line is added as itself; the
                    // quote is then still open, so the line is rejected below.
                    if (d == u'\\' && i < n) {
                        const QChar e = line[i++];
                        if (e == u'n')
                            word += u'\n';
                        else
                            word += e; // \" and \\ stand for themselves
                        continue;
                    }
                    word += d;
                }
                if (!closed)
                    throw TemplateError(lineNo, QStringLiteral("Text v uvozovkách není ukončen uvozovkami."));
                // Stays in the same word, so characters written right after the closing quote are
                // joined to the text.
                continue;
            }
            // Only the first '=' splits: a=b=c gives key "a" and text "b=c". A leading '=' (as in
            // =x) is kept as text because the word is still empty.
            if (c == u'=' && keyPossible && token.key.isEmpty() && !word.isEmpty()) {
                token.key = word.toLower();
                word.clear();
                keyPossible = false;
                ++i;
                continue;
            }
            word += c;
            ++i;
        }
        // An option written with no value, such as font=, keeps its key and gets an empty text;
        // each caller decides whether that is allowed.
        token.text = word;
        tokens.append(token);
    }
    return tokens;
}

// Accepts a decimal comma, so "12,5" reads as 12.5. A quoted word is never a number: ok stays
// false. Infinity and NaN are refused as well.
double parseNumber(const Token &token, int lineNo, const QString &what)
{
    bool ok = false;
    QString text = token.text.trimmed();
    text.replace(u',', u'.');
    const double value = token.quoted ? 0 : text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        throw TemplateError(lineNo, QStringLiteral("%1 není číslo (%2).").arg(q(token.text), what));
    return value;
}

// Zero passes; callers that need a positive value check for that themselves.
double parseSize(const Token &token, int lineNo, const QString &what)
{
    const double value = parseNumber(token, lineNo, what);
    if (value < 0)
        throw TemplateError(lineNo, QStringLiteral("Hodnota %1 nesmí být záporná (%2).").arg(q(token.text), what));
    return value;
}

// QColor::fromString accepts colour names and #RRGGBB-style codes; anything it cannot read is a
// template error.
QColor parseColor(const Token &token, int lineNo)
{
    const QColor color = QColor::fromString(token.text.trimmed());
    if (!color.isValid())
        throw TemplateError(lineNo, QStringLiteral("Neznámá barva %1 (použijte například #RRGGBB nebo black).").arg(q(token.text)));
    return color;
}

// Splits a text into literal pieces and placeholders: "{name}", "{name:format}",
// "{name:format:argument}", "{sum(name):format}"; "{{" and "}}" stand for the braces.
TextPattern parsePattern(const QString &text, int lineNo)
{
    // Literal text and placeholders alternate in the result. Example: "Celkem {dok_sum:money} Kč"
    // gives the literal "Celkem ", a field named dok_sum with format money, and the literal " Kč".
    // A lone '}' outside a placeholder is kept as text.
    TextPattern parts;
    QString literal;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'{' && i + 1 < n && text[i + 1] == u'{') {
            literal += u'{';
            ++i;
            continue;
        }
        if (c == u'}' && i + 1 < n && text[i + 1] == u'}') {
            literal += u'}';
            ++i;
            continue;
        }
        if (c != u'{') {
            literal += c;
            continue;
        }
        // The first '}' ends the placeholder, so placeholders cannot nest: "{a}}" is the field a
        // followed by a literal "}".
        const qsizetype close = text.indexOf(u'}', i + 1);
        if (close < 0)
            throw TemplateError(lineNo, QStringLiteral("Pole začíná „{“, ale chybí jeho konec „}“."));
        const QString inner = text.mid(i + 1, close - i - 1);
        Placeholder field;
        // source keeps the placeholder exactly as written, braces included, so messages can quote
        // it.
        field.source = text.mid(i, close - i + 1);
        const qsizetype colon = inner.indexOf(u':');
        QString name = (colon < 0 ? inner : inner.left(colon)).trimmed();
        if (colon >= 0) {
            const QString rest = inner.mid(colon + 1);
            const qsizetype colon2 = rest.indexOf(u':');
            // The format is trimmed and lower-cased. The argument is kept raw and may hold further
            // colons: "{d:date:dd.MM.yyyy}" gives format "date" and argument "dd.MM.yyyy", and
            // "{x:a:b:c}" gives argument "b:c".
            field.format = (colon2 < 0 ? rest : rest.left(colon2)).trimmed().toLower();
            if (colon2 >= 0)
                field.argument = rest.mid(colon2 + 1);
        }
        // The sum( prefix is matched case-insensitively: "{SUM( cena ):money}" gives name "cena"
        // with sum set. "{sum()}" leaves an empty name and is rejected below.
        if (name.startsWith(QLatin1String("sum("), Qt::CaseInsensitive) && name.endsWith(u')')) {
            field.sum = true;
            name = name.mid(4, name.size() - 5).trimmed();
        }
        if (name.isEmpty())
            throw TemplateError(lineNo, QStringLiteral("Pole %1 nemá jméno.").arg(q(field.source)));
        field.name = name;
        // Pending literal text is flushed first, so the parts stay in reading order.
        if (!literal.isEmpty()) {
            parts.append(TextPart{literal, std::nullopt});
            literal.clear();
        }
        parts.append(TextPart{QString(), field});
        i = close;
    }
    // An empty text gives one empty literal part, so a parsed pattern always has at least one
    // part.
    if (!literal.isEmpty() || parts.isEmpty())
        parts.append(TextPart{literal, std::nullopt});
    return parts;
}

// Compares with the lower-case names from bandName; the caller has already lower-cased the
// keyword.
std::optional<BandKind> bandOf(const QString &keyword)
{
    for (int k = 0; k < BandCount; ++k)
        if (keyword == bandName(BandKind(k)))
            return BandKind(k);
    return std::nullopt;
}

// Named sizes are tried first. Otherwise the text must be width x height in millimetres: "210x99"
// or, with decimal commas, "148,5x210". Lower-casing first means "210X99" works too. Zero or
// unusable sides fall through to the error.
QPageSize parsePageSize(const Token &token, int lineNo)
{
    static const struct {
        const char *name;
        QPageSize::PageSizeId id;
    } named[] = {{"a3", QPageSize::A3}, {"a4", QPageSize::A4},         {"a5", QPageSize::A5},
                 {"a6", QPageSize::A6}, {"b5", QPageSize::B5},         {"letter", QPageSize::Letter},
                 {"legal", QPageSize::Legal}};
    const QString text = token.text.trimmed().toLower();
    for (const auto &entry : named)
        if (text == QLatin1String(entry.name))
            return QPageSize(entry.id);
    const QStringList sides = text.split(u'x');
    if (sides.size() == 2) {
        const double w = parseSize(Token{QString(), sides[0], false}, lineNo, QStringLiteral("šířka stránky"));
        const double h = parseSize(Token{QString(), sides[1], false}, lineNo, QStringLiteral("výška stránky"));
        // ExactMatch keeps the exact custom size instead of snapping it to a nearby standard size.
        const QPageSize size(QSizeF(w, h), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
        if (w > 0 && h > 0 && size.isValid())
            return size;
    }
    throw TemplateError(lineNo, QStringLiteral("Neznámý formát stránky %1 (A3, A4, A5, A6, B5, Letter, Legal "
                                               "nebo šířka x výška v milimetrech, například 210x99).")
                                    .arg(q(token.text)));
}

// The words of an item line: its numbers first, then options, flags and at most one quoted text.
struct ItemWords {
    // Unquoted numeric words right after the keyword, at most the count the caller asks for.
    QList<double> numbers;
    QList<Token> options; // name=value
    QStringList flags;    // plain words, lower case
    std::optional<QString> text;
};

// tokens[0] is the keyword, so the reading starts at 1. Exactly count numbers are taken, and the
// first option, quoted word or non-number stops the reading early. The remaining words are then
// sorted in order: options, at most one quoted text, and other plain words as lower-case flags. A
// fifth number therefore becomes a flag, and the callers reject it as unknown.
ItemWords splitItem(const QList<Token> &tokens, const QString &keyword, int count, const QString &numbersText,
                    int lineNo)
{
    ItemWords words;
    qsizetype i = 1;
    for (; i < tokens.size() && words.numbers.size() < count; ++i) {
        const Token &t = tokens[i];
        if (!t.key.isEmpty() || t.quoted)
            break;
        bool ok = false;
        QString text = t.text;
        text.replace(u',', u'.');
        const double value = text.toDouble(&ok);
        if (!ok || !std::isfinite(value))
            break;
        words.numbers.append(value);
    }
    // Too few numbers, or a non-number among the first count words, gives one message that says
    // what the item needs.
    if (words.numbers.size() < count)
        throw TemplateError(lineNo, QStringLiteral("Prvek %1 potřebuje hned za svým jménem %2.").arg(q(keyword), numbersText));
    for (; i < tokens.size(); ++i) {
        const Token &t = tokens[i];
        if (!t.key.isEmpty())
            words.options.append(t);
        else if (t.quoted) {
            if (words.text)
                throw TemplateError(lineNo, QStringLiteral("Prvek %1 smí mít jen jeden text v uvozovkách.").arg(q(keyword)));
            words.text = t.text;
        } else
            words.flags.append(t.text.toLower());
    }
    return words;
}

// Marked noreturn, so the callers' else branches need no value after it.
[[noreturn]] void unknownOption(const QString &option, const QString &keyword, const QString &allowed, int lineNo)
{
    throw TemplateError(lineNo, QStringLiteral("Prvek %1 nezná volbu %2 (zná: %3).").arg(q(keyword), q(option), allowed));
}

// Zero is allowed; only negative sizes are refused.
void checkWidthAndHeight(const Item &item, int lineNo)
{
    if (item.w < 0 || item.h < 0)
        throw TemplateError(lineNo, QStringLiteral("Šířka a výška prvku nesmí být záporné."));
}

// The condition of an item: if=name, if=name:format, or a quoted text with fields.
bool takeCondition(const Token &option, Item &item, int lineNo)
{
    if (option.key != QLatin1String("if"))
        return false;
    const QString text = option.text.trimmed();
    if (text.isEmpty())
        throw TemplateError(lineNo, QStringLiteral("Volba if= potřebuje jméno pole, například if=par_ic."));
    item.condition = parsePattern(text.contains(u'{') ? text : u'{' + text + u'}', lineNo);
    return true;
}

// Needs four numbers and one quoted text. Options are applied in order, so a later one wins:
// align=left align=right ends right-aligned. Alignment defaults to left and top, and the two
// directions are combined only at the end.
Item parseText(const QList<Token> &tokens, int lineNo)
{
    const QString keyword = QStringLiteral("text");
    const ItemWords words = splitItem(tokens, keyword, 4, QStringLiteral("čtyři čísla: x, y, šířku a výšku v milimetrech"), lineNo);
    Item item;
    item.kind = ItemKind::Text;
    item.line = lineNo;
    item.x = words.numbers[0];
    item.y = words.numbers[1];
    item.w = words.numbers[2];
    item.h = words.numbers[3];
    checkWidthAndHeight(item, lineNo);
    if (!words.text)
        throw TemplateError(lineNo, QStringLiteral("Prvek „text“ potřebuje text v uvozovkách, například \"Celkem: {dok_sum:money}\"."));
    item.text = parsePattern(*words.text, lineNo);
    Qt::Alignment horizontal = Qt::AlignLeft;
    Qt::Alignment vertical = Qt::AlignTop;
    const QString allowed = QStringLiteral("font=, size=, align=, valign=, color=, if=, bold, italic, underline, wrap, grow");
    for (const Token &option : words.options) {
        // The lower-cased value is used only for align and valign; font keeps the case as written.
        const QString value = option.text.trimmed().toLower();
        if (takeCondition(option, item, lineNo))
            continue;
        if (option.key == QLatin1String("font")) {
            if (option.text.trimmed().isEmpty())
                throw TemplateError(lineNo, QStringLiteral("Volba font= potřebuje jméno písma."));
            item.fontFamily = option.text.trimmed();
        } else if (option.key == QLatin1String("size")) {
            // Zero passes parseSize but is refused here, because a font needs a positive size.
            const double size = parseSize(option, lineNo, QStringLiteral("velikost písma"));
            if (size <= 0)
                throw TemplateError(lineNo, QStringLiteral("Velikost písma musí být větší než nula."));
            item.fontSize = size;
        } else if (option.key == QLatin1String("align")) {
            if (value == QLatin1String("left"))
                horizontal = Qt::AlignLeft;
            else if (value == QLatin1String("center"))
                horizontal = Qt::AlignHCenter;
            else if (value == QLatin1String("right"))
                horizontal = Qt::AlignRight;
            else
                throw TemplateError(lineNo, QStringLiteral("Zarovnání %1 neznám (left, center, right).").arg(q(option.text)));
        } else if (option.key == QLatin1String("valign")) {
            if (value == QLatin1String("top"))
                vertical = Qt::AlignTop;
            else if (value == QLatin1String("middle") || value == QLatin1String("center"))
                vertical = Qt::AlignVCenter;
            else if (value == QLatin1String("bottom"))
                vertical = Qt::AlignBottom;
            else
                throw TemplateError(lineNo, QStringLiteral("Svislé zarovnání %1 neznám (top, middle, bottom).").arg(q(option.text)));
        } else if (option.key == QLatin1String("color"))
            item.color = parseColor(option, lineNo);
        else
            unknownOption(option.key + u'=', keyword, allowed, lineNo);
    }
    // grow also turns on wrap, because a text can only grow once it wraps onto more lines.
    for (const QString &flag : words.flags) {
        if (flag == QLatin1String("bold"))
            item.bold = true;
        else if (flag == QLatin1String("italic"))
            item.italic = true;
        else if (flag == QLatin1String("underline"))
            item.underline = true;
        else if (flag == QLatin1String("wrap"))
            item.wrap = true;
        else if (flag == QLatin1String("grow"))
            item.grow = item.wrap = true;
        else
            unknownOption(flag, keyword, allowed, lineNo);
    }
    item.align = horizontal | vertical;
    return item;
}

Item parseGraphic(const QList<Token> &tokens, ItemKind kind, int lineNo)
{
    const bool isLine = kind == ItemKind::Line;
    const QString keyword = isLine ? QStringLiteral("line") : QStringLiteral("box");
    const ItemWords words = splitItem(tokens, keyword, 4,
                                      isLine ? QStringLiteral("čtyři čísla: x1, y1, x2 a y2 v milimetrech")
                                             : QStringLiteral("čtyři čísla: x, y, šířku a výšku v milimetrech"),
                                      lineNo);
    Item item;
    item.kind = kind;
    item.line = lineNo;
    item.x = words.numbers[0];
    item.y = words.numbers[1];
    if (isLine) {
        item.w = words.numbers[2] - item.x;
        item.h = words.numbers[3] - item.y;
    } else {
        item.w = words.numbers[2];
        item.h = words.numbers[3];
        checkWidthAndHeight(item, lineNo);
    }
    const QString allowed = isLine ? QStringLiteral("width=, color=, if=") : QStringLiteral("width=, color=, fill=, if=");
    if (words.text)
        throw TemplateError(lineNo, QStringLiteral("Prvek %1 nemá text.").arg(q(keyword)));
    // Only the first stray flag is reported, because unknownOption throws.
    if (!words.flags.isEmpty())
        unknownOption(words.flags.first(), keyword, allowed, lineNo);
    for (const Token &option : words.options) {
        if (takeCondition(option, item, lineNo))
            continue;
        if (option.key == QLatin1String("width"))
            item.penWidth = parseSize(option, lineNo, QStringLiteral("tloušťka čáry"));
        else if (option.key == QLatin1String("color"))
            item.color = parseColor(option, lineNo);
        else if (option.key == QLatin1String("fill") && !isLine)
            item.fill = parseColor(option, lineNo);
        else
            unknownOption(option.key + u'=', keyword, allowed, lineNo);
    }
    return item;
}

// The file name is parsed as a pattern, so it can contain fields. It is trimmed, and a blank name
// is refused.
Item parseImage(const QList<Token> &tokens, int lineNo)
{
    const QString keyword = QStringLiteral("image");
    const ItemWords words = splitItem(tokens, keyword, 4, QStringLiteral("čtyři čísla: x, y, šířku a výšku v milimetrech"), lineNo);
    Item item;
    item.kind = ItemKind::Image;
    item.line = lineNo;
    item.x = words.numbers[0];
    item.y = words.numbers[1];
    item.w = words.numbers[2];
    item.h = words.numbers[3];
    checkWidthAndHeight(item, lineNo);
    if (!words.text || words.text->trimmed().isEmpty())
        throw TemplateError(lineNo, QStringLiteral("Prvek „image“ potřebuje jméno souboru obrázku v uvozovkách."));
    item.text = parsePattern(words.text->trimmed(), lineNo);
    for (const Token &option : words.options)
        if (!takeCondition(option, item, lineNo))
            unknownOption(option.key + u'=', keyword, QStringLiteral("if=, stretch"), lineNo);
    for (const QString &flag : words.flags) {
        if (flag == QLatin1String("stretch"))
            item.stretch = true;
        else
            unknownOption(flag, keyword, QStringLiteral("if=, stretch"), lineNo);
    }
    return item;
}

// Counts only the words after the keyword; quoted words and options count as well.
void expectCount(const QList<Token> &tokens, qsizetype least, qsizetype most, const QString &usage, int lineNo)
{
    if (tokens.size() - 1 < least || tokens.size() - 1 > most)
        throw TemplateError(lineNo, QStringLiteral("Zápis má tvar: %1").arg(usage));
}

// Checks that the bands fit on the page between the margins.
void checkLayout(const Template &t, int marginsLine)
{
    const QSizeF page = t.pageSizeMM();
    const double width = page.width() - t.marginLeft - t.marginRight;
    const double height = page.height() - t.marginTop - t.marginBottom;
    // With no margins line, marginsLine is 0 and the message carries no line prefix.
    if (width <= 0 || height <= 0)
        throw TemplateError(marginsLine, QStringLiteral("Okraje nenechávají na stránce %1 × %2 mm žádné místo.")
                                             .arg(page.width())
                                             .arg(page.height()));
    const double frame = t.band(BandKind::Header).height + t.band(BandKind::Footer).height;
    for (BandKind kind : {BandKind::Detail, BandKind::Summary, BandKind::Footer, BandKind::Header}) {
        const Band &band = t.band(kind);
        if (!band.present)
            continue;
        const double needed = (kind == BandKind::Detail || kind == BandKind::Summary) ? frame + band.height : frame;
        if (needed > height + 1e-6)
            throw TemplateError(band.line, QStringLiteral("Pás %1 se nevejde na stránku: záhlaví, zápatí a tento pás "
                                                          "potřebují %2 mm, mezi okraji je jen %3 mm.")
                                               .arg(q(bandName(kind)))
                                               .arg(needed)
                                               .arg(height));
    }
}

} // namespace

TemplateError::TemplateError(int line, const QString &problem)
    : ReportError(line > 0 ? QStringLiteral("Řádek %1: %2").arg(line).arg(problem) : problem), m_line(line), m_problem(problem)
{
}

// These lower-case names are also the keywords that bandOf recognises.
QString bandName(BandKind kind)
{
    switch (kind) {
    case BandKind::Header: return QStringLiteral("header");
    case BandKind::Detail: return QStringLiteral("detail");
    case BandKind::Summary: return QStringLiteral("summary");
    case BandKind::Footer: return QStringLiteral("footer");
    }
    return {};
}

// fullRect takes the orientation into account, so landscape A4 gives 297 × 210 mm.
QSizeF Template::pageSizeMM() const
{
    return pageLayout().fullRect(QPageLayout::Millimeter).size();
}

QPageLayout Template::pageLayout() const
{
    // The margins here are zero; the template keeps its own margin fields and checkLayout
    // subtracts them itself.
    return QPageLayout(pageSize, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// Lines are numbered from 1 by splitting on '\n', and a trailing '\r' is dropped so files with
// CRLF endings parse the same. Each item goes into the band opened last. A later page or margins
// line replaces the earlier values.
Template parseTemplate(const QString &text)
{
    Template t;
    Band *current = nullptr;
    int marginsLine = 0;
    const QStringList lines = text.split(u'\n');
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const int lineNo = int(index) + 1;
        QString line = lines[index];
        if (line.endsWith(u'\r'))
            line.chop(1);
        // Only a line whose first non-blank character is '#' is a comment; a '#' later in a line
        // is ordinary text.
        if (line.trimmed().startsWith(u'#'))
            continue;
        const QList<Token> tokens = tokenize(line, lineNo);
        if (tokens.isEmpty())
            continue;
        const Token &head = tokens.first();
        const QString keyword = head.text.toLower();
        // The command must be a plain word: neither a quoted text nor name=value.
        if (head.quoted || !head.key.isEmpty())
            throw TemplateError(lineNo, QStringLiteral("Řádek musí začínat příkazem (page, margins, font, header, detail, "
                                                       "summary, footer, text, line, box, image)."));
        if (keyword == QLatin1String("page")) {
            expectCount(tokens, 1, 2, QStringLiteral("page A4 portrait (nebo landscape)"), lineNo);
            t.pageSize = parsePageSize(tokens[1], lineNo);
            // Three tokens mean an orientation was given; without one, the template's current
            // orientation stays.
            if (tokens.size() == 3) {
                const QString o = tokens[2].text.toLower();
                if (o == QLatin1String("portrait"))
                    t.orientation = QPageLayout::Portrait;
                else if (o == QLatin1String("landscape"))
                    t.orientation = QPageLayout::Landscape;
                else
                    throw TemplateError(lineNo, QStringLiteral("Orientace stránky je portrait (na výšku) nebo landscape (na šířku), ne %1.")
                                                    .arg(q(tokens[2].text)));
            }
        } else if (keyword == QLatin1String("margins")) {
            const QString usage = QStringLiteral("margins levý horní pravý dolní (v milimetrech), nebo margins jeden pro všechny");
            // One value sets all four margins ("margins 15"); four values are read as left, top,
            // right, bottom.
            if (tokens.size() != 2 && tokens.size() != 5)
                throw TemplateError(lineNo, QStringLiteral("Zápis má tvar: %1").arg(usage));
            QList<double> m;
            for (qsizetype i = 1; i < tokens.size(); ++i)
                m.append(parseSize(tokens[i], lineNo, QStringLiteral("okraj")));
            if (m.size() == 1)
                m = {m[0], m[0], m[0], m[0]};
            t.marginLeft = m[0];
            t.marginTop = m[1];
            t.marginRight = m[2];
            t.marginBottom = m[3];
            // Remembered so that checkLayout can point to this line when the margins leave no
            // room.
            marginsLine = lineNo;
        } else if (keyword == QLatin1String("font")) {
            // The family may be quoted, so names with spaces fit in one word; the second word is
            // the size.
            expectCount(tokens, 2, 5, QStringLiteral("font \"Liberation Sans\" 10 [bold] [italic] [underline]"), lineNo);
            if (tokens[1].text.trimmed().isEmpty())
                throw TemplateError(lineNo, QStringLiteral("Chybí jméno písma."));
            t.font.family = tokens[1].text.trimmed();
            t.font.size = parseSize(tokens[2], lineNo, QStringLiteral("velikost písma"));
            if (t.font.size <= 0)
                throw TemplateError(lineNo, QStringLiteral("Velikost písma musí být větší než nula."));
            for (qsizetype i = 3; i < tokens.size(); ++i) {
                const QString flag = tokens[i].text.toLower();
                if (flag == QLatin1String("bold"))
                    t.font.bold = true;
                else if (flag == QLatin1String("italic"))
                    t.font.italic = true;
                else if (flag == QLatin1String("underline"))
                    t.font.underline = true;
                else
                    throw TemplateError(lineNo, QStringLiteral("Písmo nezná volbu %1 (bold, italic, underline).").arg(q(tokens[i].text)));
            }
        } else if (const auto kind = bandOf(keyword)) {
            expectCount(tokens, 1, 1, keyword + QStringLiteral(" výška (v milimetrech)"), lineNo);
            Band &band = t.band(*kind);
            // Each band may appear only once, and the error names the line where it first
            // appeared.
            if (band.present)
                throw TemplateError(lineNo, QStringLiteral("Pás %1 už je v šabloně na řádku %2.").arg(q(keyword)).arg(band.line));
            band.present = true;
            band.line = lineNo;
            band.height = parseSize(tokens[1], lineNo, QStringLiteral("výška pásu"));
            // Later item lines go into this band until another band line comes.
            current = &band;
        } else if (keyword == QLatin1String("text") || keyword == QLatin1String("line") || keyword == QLatin1String("box")
                   || keyword == QLatin1String("image")) {
            if (!current)
                throw TemplateError(lineNo, QStringLiteral("Prvek %1 musí ležet v pásu: nejdřív napište header, detail, "
                                                           "summary nebo footer s výškou pásu.")
                                                .arg(q(keyword)));
            // The band is recognised by its address inside t, because current points into t's
            // bands.
            if (keyword == QLatin1String("text")) {
                const Item item = parseText(tokens, lineNo);
                // The header and the footer keep their place on the page: they cannot grow.
                if (item.grow && (current == &t.band(BandKind::Header) || current == &t.band(BandKind::Footer)))
                    throw TemplateError(lineNo, QStringLiteral("Volba grow zvětšuje pás detail nebo summary; pás záhlaví "
                                                               "ani zápatí se zvětšit nemůže."));
                current->items.append(item);
            }
            else if (keyword == QLatin1String("line"))
                current->items.append(parseGraphic(tokens, ItemKind::Line, lineNo));
            else if (keyword == QLatin1String("box"))
                current->items.append(parseGraphic(tokens, ItemKind::Box, lineNo));
            else
                current->items.append(parseImage(tokens, lineNo));
        } else {
            throw TemplateError(lineNo, QStringLiteral("Neznámý příkaz %1 (znám: page, margins, font, header, detail, "
                                                       "summary, footer, text, line, box, image).")
                                            .arg(q(head.text)));
        }
    }
    // Runs after every line is read, because bands and margins may come in any order.
    checkLayout(t, marginsLine);
    return t;
}

QString readTemplateText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw TemplateError(0, QStringLiteral("Šablonu tisku %1 nelze přečíst: %2").arg(q(path), file.errorString()));
    const QByteArray bytes = file.readAll();
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(bytes);
    // hasError reports invalid UTF-8 anywhere in the bytes once they have all been decoded.
    if (decoder.hasError())
        throw TemplateError(0, QStringLiteral("Šablona tisku %1 není text v kódování UTF-8.").arg(q(path)));
    // A byte order mark at the start is removed so that it does not become part of the first
    // command.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

Template loadTemplate(const QString &path)
{
    Template t = parseTemplate(readTemplateText(path));
    // pictureFolders is set to the absolute folder that holds the template file.
    t.pictureFolders = {QFileInfo(path).absolutePath()};
    return t;
}

} // namespace report
