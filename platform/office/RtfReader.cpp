/*
 * Parses RTF bytes in one pass into paragraphs of formatted runs, then lays those paragraphs into
 * a QTextDocument. Input that does not start with "{\rtf" is read as plain text instead.
 * Reader::run walks the bytes: braces save and restore a State on a stack, control words go
 * through controlWord and apply, and text bytes collect in a pending buffer. flush decodes that
 * buffer with the code page of the current font's character set. Each decoded piece joins the last
 * paragraph as a run with the format of the moment. build must follow run and replaces the
 * document's content.
 */
#include "RtfReader.h"

#include "platform/os/Win1250.h"

#include <QColor>
#include <QHash>
#include <QSet>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <vector>

namespace kv {

namespace {

// Groups nested deeper than this share the state of the deepest one.
constexpr int MaxDepth = 500;
// Numeric parameters are clamped to this magnitude.
constexpr long long MaxParam = 1'000'000'000;

// Code pages 1250 and 1252 are decoded here, and any other through a QStringDecoder named
// "windows-N". A decoder that cannot be made or reports an error falls back to 1250. For example,
// 936 asks Qt for "windows-936", and without that codec the bytes are read as 1250.
QString decodeBytes(const QByteArray &bytes, int codePage)
{
    if (codePage == 1250)
        return fromWin1250(bytes);
    if (codePage == 1252) {
        // Latin-1 but for 0x80..0x9F, which hold typographic characters.
        static const char16_t high[32] = {
            0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
            0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
            0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
        QString out;
        out.reserve(bytes.size());
        for (const char b : bytes) {
            const auto u = static_cast<unsigned char>(b);
            // Bytes below 0x80 and from 0xA0 up keep their value as the code point, and only the
            // 32 bytes between are looked up, at index u - 0x80, so 0x85 reads high[5].
            out += QChar(u >= 0x80 && u < 0xA0 ? high[u - 0x80] : char16_t(u));
        }
        return out;
    }
    QStringDecoder decoder(QStringLiteral("windows-%1").arg(codePage).toLatin1().constData());
    if (decoder.isValid()) {
        QString out = decoder(bytes);
        if (!decoder.hasError())
            return out;
    }
    return fromWin1250(bytes);
}

// Maps a font's \fcharset number to the code page of its bytes. A charset of -1 (a font with no
// \fcharset, or not in the table) and any unlisted number fall back to the document code page from
// \ansicpg.
int codePageOfCharset(int charset, int documentCodePage)
{
    switch (charset) {
    case 0: case 2: return 1252; // ANSI, symbol
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    default: return documentCodePage;
    }
}

// What the group being read feeds: the document text, the font table, the colour table, or
// nothing.
enum class Destination { Text, FontTable, ColorTable, Skip };

// Formatting and destination of one group: '{' pushes a copy and '}' restores it, so a group's
// changes end with the group. halfPoints follows \fs, so the default 24 is 12 pt.
struct State {
    Destination dest = Destination::Text;
    bool bold = false, italic = false, underline = false, strike = false;
    int font = -1; // -1: the default font
    int halfPoints = 24;
    int color = 0;
    int uc = 1;
    Qt::Alignment align = Qt::AlignLeft;
};

struct Font {
    QString name;
    int charset = -1;
};

// Consecutive text with an equal format is joined into one run, so a run changes only where the
// format does.
struct Run {
    QString text;
    QTextCharFormat format;
};

struct Paragraph {
    Qt::Alignment align = Qt::AlignLeft;
    std::vector<Run> runs;
    // Also true for a paragraph with no runs at all.
    bool empty() const
    {
        for (const Run &r : runs)
            if (!r.text.isEmpty())
                return false;
        return true;
    }
};

class Reader {
public:
    // Starting with one empty paragraph means appendText and paragraph() always have a last
    // paragraph to use.
    explicit Reader(const QByteArray &data) : m_data(data) { m_paragraphs.emplace_back(); }

    void run()
    {
        while (m_pos < m_data.size()) {
            const char c = m_data.at(m_pos++);
            switch (c) {
            case '{':
                flush();
                // Past MaxDepth no state is saved, and m_overflow counts those opens so that their
                // closes are consumed without popping; deeper groups keep the deepest saved state.
                if (m_stack.size() < MaxDepth)
                    m_stack.push_back(m_state);
                else
                    ++m_overflow;
                m_skip = 0;
                break;
            case '}':
                flush();
                m_skip = 0;
                if (m_overflow > 0) {
                    --m_overflow;
                } else if (!m_stack.empty()) {
                    m_state = m_stack.back();
                    m_stack.pop_back();
                }
                break;
            case '\\':
                controlWord();
                break;
            // Bare line ends are not text in RTF; paragraphs come from \par and its kin or from a
            // backslash before the line end.
            case '\r': case '\n':
                break;
            default:
                if (m_skip > 0) {
                    --m_skip;
                } else if (c == '\t') {
                    character(u'\t');
                } else if (static_cast<unsigned char>(c) >= 0x20 || c < 0) {
                    byte(c);
                }
                break;
            }
        }
        // Pending bytes are decoded even when the input lacks its closing brace.
        flush();
    }

    void build(QTextDocument &document)
    {
        // A final \par leaves an empty paragraph behind it, which is dropped so the document does
        // not end in an empty block.
        if (m_paragraphs.size() > 1 && m_paragraphs.back().empty() && m_endedWithPar)
            m_paragraphs.pop_back();
        document.clear();
        QTextCursor cursor(&document);
        bool first = true;
        for (const Paragraph &p : m_paragraphs) {
            QTextBlockFormat block;
            block.setAlignment(p.align);
            // After clear() the document already holds one block, so the first paragraph formats
            // it instead of inserting another.
            if (first) {
                cursor.setBlockFormat(block);
                first = false;
            } else {
                cursor.insertBlock(block);
            }
            // The block's character format takes the first run's, so the block's start carries
            // that font and size too.
            if (!p.runs.empty())
                cursor.setBlockCharFormat(p.runs.front().format);
            for (const Run &r : p.runs)
                cursor.insertText(cleaned(r.text), r.format);
        }
    }

private:
    // --- tokens --------------------------------------------------------------------------------

    void controlWord()
    {
        if (m_pos >= m_data.size())
            return;
        const char c = m_data.at(m_pos);
        // A non-letter after the backslash is a one-character control symbol such as \' or \{.
        if (!isLetter(c)) {
            ++m_pos;
            controlSymbol(c);
            return;
        }
        const qsizetype start = m_pos;
        while (m_pos < m_data.size() && isLetter(m_data.at(m_pos)))
            ++m_pos;
        const QByteArray word = m_data.mid(start, m_pos - start);
        bool hasParam = false;
        long long param = 0;
        bool negative = false;
        // A minus counts only before a digit, so in "\li-x" the word has no parameter and "-x" is
        // read as text.
        if (m_pos < m_data.size() && m_data.at(m_pos) == '-' && m_pos + 1 < m_data.size() && isDigit(m_data.at(m_pos + 1))) {
            negative = true;
            ++m_pos;
        }
        while (m_pos < m_data.size() && isDigit(m_data.at(m_pos))) {
            hasParam = true;
            // Each step is capped at MaxParam, so "\fs99999999999" gives 1,000,000,000 and the int
            // conversion below cannot overflow.
            param = std::min(param * 10 + (m_data.at(m_pos) - '0'), MaxParam);
            ++m_pos;
        }
        if (negative)
            param = -param;
        // One space after the word is its delimiter and is consumed; any further space is text.
        if (m_pos < m_data.size() && m_data.at(m_pos) == ' ')
            ++m_pos; // the delimiter belongs to the word
        if (m_skip > 0 && word != "bin") {
            --m_skip;
            return;
        }
        apply(word, hasParam, int(param));
    }

    void controlSymbol(char c)
    {
        // \'xx takes at most two hex digits: "\'4" gives byte 0x04, and "\'" alone gives nothing.
        // The digits are consumed even while skipping, so a skipped \'xx uses one count as a
        // whole.
        if (c == '\'') {
            int value = 0;
            int digits = 0;
            while (digits < 2 && m_pos < m_data.size() && hexValue(m_data.at(m_pos)) >= 0) {
                value = value * 16 + hexValue(m_data.at(m_pos++));
                ++digits;
            }
            if (m_skip > 0) {
                --m_skip;
                return;
            }
            if (digits > 0)
                byte(char(value));
            return;
        }
        if (m_skip > 0) {
            --m_skip;
            return;
        }
        switch (c) {
        // Escaped braces and backslashes go through byte() so they join pending text and can be
        // part of a font name.
        case '\\': case '{': case '}': byte(c); break;
        case '~': character(u'\u00A0'); break;
        case '_': character(u'\u2011'); break;
        // A backslash before a line end ends the paragraph the same way \par does.
        case '\r': case '\n': paragraph(); break;
        // Because the state is restored at '}', only this group and the groups inside it become
        // ignorable.
        case '*': m_state.dest = Destination::Skip; break;
        default: break; // \- (optional hyphen), \| and \: show nothing
        }
    }

    // The order of checks matters. Destination words and \bin act even in skipped groups, and
    // everything after the Skip check acts only in readable ones. Table words act only inside
    // their table, and symbol words return before the flush that formatting words need.
    void apply(const QByteArray &word, bool hasParam, int param)
    {
        // Destinations whose content is not text of the document.
        static const QSet<QByteArray> skipped = {
            "stylesheet", "info", "pict", "object", "header", "headerl", "headerr", "headerf", "footer",
            "footerl", "footerr", "footerf", "footnote", "annotation", "listtable", "listoverridetable",
            "revtbl", "rsidtbl", "filetbl", "pntext", "pntxta", "pntxtb", "xmlnstbl", "themedata",
            "colorschememapping", "latentstyles", "datastore", "fldinst"};
        // Neither word changes the destination, so a field's result is read as ordinary text of
        // its group.
        if (word == "fldrslt" || word == "field") {
            return; // a field shows its result; its instruction sits in an ignorable group
        }
        // Pending text is flushed first so that it lands in the body before the group is skipped.
        if (skipped.contains(word)) {
            flush();
            m_state.dest = Destination::Skip;
            return;
        }
        if (word == "bin") {
            // Binary data: the parameter counts the bytes that follow.
            m_pos = std::min(m_data.size(), m_pos + qsizetype(std::max(0, param)));
            return;
        }
        if (m_state.dest == Destination::Skip)
            return;
        // No parameter or a non-zero one means on, so "\b" sets bold and "\b0" clears it.
        const bool on = !hasParam || param != 0;

        if (word == "fonttbl") { flush(); m_state.dest = Destination::FontTable; return; }
        if (word == "colortbl") { flush(); m_state.dest = Destination::ColorTable; m_color = {}; return; }
        if (m_state.dest == Destination::FontTable) {
            // \fN picks the entry that later \fcharset and name bytes fill; a \fcharset before any
            // \f goes to entry 0.
            if (word == "f") { m_fontNumber = param; m_fontName.clear(); }
            else if (word == "fcharset") m_fonts[m_fontNumber].charset = param;
            return;
        }
        if (m_state.dest == Destination::ColorTable) {
            // Components are clamped, so \red300 gives 255 and a missing parameter gives 0.
            const int v = std::clamp(param, 0, 255);
            if (word == "red") m_color.setRed(v), m_colorSet = true;
            else if (word == "green") m_color.setGreen(v), m_colorSet = true;
            else if (word == "blue") m_color.setBlue(v), m_colorSet = true;
            return;
        }

        // Zero or a negative value keeps the current code page, which starts at 1250.
        if (word == "ansicpg") { if (param > 0) m_codePage = param; return; }
        if (word == "deff") { m_defaultFont = param; return; }
        if (word == "uc") { m_state.uc = std::clamp(param, 0, 10); return; }
        if (word == "u") {
            if (!hasParam)
                return;
            flush();
            int code = param < 0 ? param + 65536 : param;
            if (code < 0 || code > 0xFFFF)
                code = 0xFFFD;
            character(char16_t(code));
            // Set after character(), so the next m_state.uc bytes, symbols or words are dropped as
            // this character's replacement.
            m_skip = m_state.uc;
            return;
        }
        // Sections, pages and table rows all become plain paragraph breaks, and cells below become
        // tabs.
        if (word == "par" || word == "sect" || word == "page" || word == "row") { paragraph(); return; }
        if (word == "line") { character(u'\u2028'); return; }
        if (word == "tab" || word == "cell") { character(u'\t'); return; }
        if (word == "emdash") { character(u'\u2014'); return; }
        if (word == "endash") { character(u'\u2013'); return; }
        if (word == "emspace") { character(u'\u2003'); return; }
        if (word == "enspace") { character(u'\u2002'); return; }
        if (word == "lquote") { character(u'\u2018'); return; }
        if (word == "rquote") { character(u'\u2019'); return; }
        if (word == "ldblquote") { character(u'\u201C'); return; }
        if (word == "rdblquote") { character(u'\u201D'); return; }
        if (word == "bullet") { character(u'\u2022'); return; }

        // Formatting: the text so far keeps the formatting it had.
        flush();
        if (word == "plain") {
            const State s = m_state;
            m_state = State();
            m_state.dest = s.dest;
            m_state.uc = s.uc;
            m_state.align = s.align;
        } else if (word == "pard") m_state.align = Qt::AlignLeft;
        else if (word == "b") m_state.bold = on;
        else if (word == "i") m_state.italic = on;
        else if (word == "ul") m_state.underline = on;
        else if (word == "ulnone") m_state.underline = false;
        else if (word == "strike") m_state.strike = on;
        else if (word == "f") m_state.font = param;
        else if (word == "fs") m_state.halfPoints = hasParam && param > 0 ? std::min(param, 3276) : 24;
        else if (word == "cf") m_state.color = param;
        else if (word == "ql") m_state.align = Qt::AlignLeft;
        else if (word == "qr") m_state.align = Qt::AlignRight;
        else if (word == "qc") m_state.align = Qt::AlignHCenter;
        else if (word == "qj") m_state.align = Qt::AlignJustify;
    }

    // --- text ----------------------------------------------------------------------------------

    void byte(char c)
    {
        // Routes one byte by destination: the colour table only reacts to ';', the font table
        // gathers name bytes, and body bytes wait in m_pending.
        if (m_state.dest == Destination::Skip)
            return;
        if (m_state.dest == Destination::ColorTable) {
            if (c == ';') {
                // Each ';' closes one colour. A colour with no component, such as a leading ';',
                // stores an invalid QColor, so entry 0 never sets a foreground.
                m_colors.push_back(m_colorSet ? m_color : QColor());
                m_color = {};
                m_colorSet = false;
            }
            return;
        }
        if (m_state.dest == Destination::FontTable) {
            if (c == ';') {
                // A font name is decoded with the document code page, not the font's own charset.
                m_fonts[m_fontNumber].name = decodeBytes(m_fontName, m_codePage).trimmed();
                m_fontName.clear();
            } else {
                m_fontName += c;
            }
            return;
        }
        const int cp = codePage();
        // Bytes of two code pages must not be decoded together, so a charset change flushes what
        // was gathered under the old one.
        if (cp != m_pendingCodePage)
            flush();
        m_pendingCodePage = cp;
        m_pending += c;
    }

    // Only body text takes single characters. Pending bytes are flushed first so they keep their
    // place before the character.
    void character(char16_t ch)
    {
        if (m_state.dest != Destination::Text)
            return;
        flush();
        appendText(QString(QChar(ch)));
    }

    // Called before every state change, so pending text is decoded with the code page and format
    // that held when it was read.
    void flush()
    {
        if (m_pending.isEmpty())
            return;
        const QByteArray bytes = m_pending;
        m_pending.clear();
        appendText(decodeBytes(bytes, m_pendingCodePage));
    }

    void appendText(const QString &text)
    {
        if (text.isEmpty())
            return;
        Paragraph &p = m_paragraphs.back();
        const QTextCharFormat format = charFormat();
        if (!p.runs.empty() && p.runs.back().format == format)
            p.runs.back().text += text;
        else
            p.runs.push_back({text, format});
        // The paragraph keeps the alignment current at its latest text until paragraph() sets the
        // alignment in force at its end.
        p.align = m_state.align;
        m_endedWithPar = false;
    }

    // The text as the document may take it: control characters other than the tab dropped (a
    // line feed would start a paragraph), a paragraph separator made a line break, and halves of
    // surrogate pairs without their other half replaced.
    static QString cleaned(const QString &text)
    {
        QString out;
        out.reserve(text.size());
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            // A valid surrogate pair passes whole, and i steps past its low half.
            if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
                out += c;
                out += text.at(++i);
            } else if (c.isSurrogate()) {
                out += QChar(0xFFFD);
            } else if (c == u'\u2029') {
                out += QChar(0x2028);
            } else if (c.unicode() >= 0x20 || c == u'\t') {
                out += c;
            }
        }
        return out;
    }

    void paragraph()
    {
        if (m_state.dest != Destination::Text)
            return;
        flush();
        // The alignment in force at the paragraph end wins over the one recorded with its text.
        m_paragraphs.back().align = m_state.align;
        m_paragraphs.emplace_back();
        m_endedWithPar = true;
    }

    int codePage() const
    {
        // A font of -1, as at the start or after \plain, means the \deff font.
        const int font = m_state.font >= 0 ? m_state.font : m_defaultFont;
        const auto it = m_fonts.constFind(font);
        return codePageOfCharset(it != m_fonts.cend() ? it->charset : -1, m_codePage);
    }

    QTextCharFormat charFormat() const
    {
        QTextCharFormat f;
        f.setFontWeight(m_state.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(m_state.italic);
        f.setFontUnderline(m_state.underline);
        f.setFontStrikeOut(m_state.strike);
        f.setFontPointSize(m_state.halfPoints / 2.0);
        const int font = m_state.font >= 0 ? m_state.font : m_defaultFont;
        const auto it = m_fonts.constFind(font);
        if (it != m_fonts.cend() && !it->name.isEmpty())
            f.setFontFamilies({it->name});
        // Colour 0 and numbers past the table leave the foreground unset, so the text keeps the
        // default colour.
        if (m_state.color > 0 && m_state.color < int(m_colors.size()) && m_colors[m_state.color].isValid())
            f.setForeground(m_colors[m_state.color]);
        return f;
    }

    static bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }
    static int hexValue(char c)
    {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    const QByteArray m_data;
    qsizetype m_pos = 0;
    State m_state;
    std::vector<State> m_stack;
    // Opens beyond MaxDepth whose closes are still to come.
    int m_overflow = 0;
    int m_skip = 0;
    int m_codePage = 1250;
    int m_defaultFont = 0;
    QHash<int, Font> m_fonts;
    int m_fontNumber = 0;
    // The font table entry being filled and its undecoded name bytes so far.
    QByteArray m_fontName;
    std::vector<QColor> m_colors;
    QColor m_color;
    // Whether any component was given for the colour being built.
    bool m_colorSet = false;
    QByteArray m_pending;
    // Undecoded body bytes and the code page they were collected under.
    int m_pendingCodePage = 1250;
    std::vector<Paragraph> m_paragraphs;
    bool m_endedWithPar = false;
};

// Plain text from Windows ends its lines with CR LF.
void setPlainText(QTextDocument &document, QString text)
{
    // CR LF is replaced before lone CRs so that each pair becomes one line end, not two.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    document.setPlainText(text);
}

} // namespace

bool LooksLikeRtf(const QByteArray &data)
{
    // Only surrounding whitespace is removed and the match is case-sensitive, so anything else
    // before the brace makes the data plain text.
    return data.trimmed().startsWith("{\\rtf");
}

bool LooksLikeRtf(const QString &text)
{
    return text.trimmed().startsWith(QLatin1String("{\\rtf"));
}

void RtfToDocument(const QByteArray &rtf, QTextDocument &document)
{
    if (!LooksLikeRtf(rtf)) {
        // Non-RTF bytes are read as 1250 text.
        setPlainText(document, fromWin1250(rtf));
        return;
    }
    Reader reader(rtf);
    reader.run();
    reader.build(document);
}

void RtfToDocument(const QString &rtf, QTextDocument &document)
{
    if (!LooksLikeRtf(rtf)) {
        setPlainText(document, rtf);
        return;
    }
    // The string goes back to its 1250 bytes, so the reader sees raw high bytes as the database
    // stored them.
    RtfToDocument(toWin1250(rtf), document);
}

QString RtfToPlainText(const QString &rtf)
{
    QTextDocument document;
    RtfToDocument(rtf, document);
    // The plain text comes from the built document, so paragraphs end up separated by '\n'.
    return document.toPlainText();
}

} // namespace kv
