/*
 * Serialises a QTextDocument into RTF in one pass over its blocks and fragments. Writer::run
 * writes the body first, because the font and colour tables are only known after formatOf has met
 * every fragment and added each unseen family and colour. switchTo compares each run's RunFormat
 * with the running one in m_current and writes only the control words that differ. m_needSpace
 * records that a control word was just written, so following text gets a delimiting space. The
 * header with both tables is then put in front of the body.
 */
#include "RtfWriter.h"

#include "platform/os/Win1250.h"

#include <QColor>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>

#include <cmath>
#include <vector>

namespace kv {

namespace {

// font indexes the font table; color indexes the colour table, where 0 is the automatic colour.
struct RunFormat {
    int font = 0;
    int halfPoints = 20;
    bool bold = false, italic = false, underline = false, strike = false;
    int color = 0;
};

QString escaped(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += u'\\';
            out += c;
        } else if (u == u'\t') {
            out += QLatin1String("\\tab ");
        } else if (u == 0x2028) {
            out += QLatin1String("\\line ");
        } else if (u == 0x00A0) {
            out += QLatin1String("\\~");
        } else if (u < 0x20) {
            continue;
        } else if (u < 0x7F) {
            out += c;
        } else if (const int b = win1250Byte(u); b >= 0) {
            out += QStringLiteral("\\'%1").arg(b, 2, 16, QLatin1Char('0'));
        } else {
            out += QStringLiteral("\\u%1?").arg(int(std::int16_t(u)));
        }
    }
    return out;
}

class Writer {
public:
    // Without a family the writer uses Tahoma, and without a point size (a pixel-sized font) it
    // uses 20 half points.
    explicit Writer(const QTextDocument &document) : m_doc(document)
    {
        m_defaultFamily = document.defaultFont().family();
        if (m_defaultFamily.isEmpty())
            m_defaultFamily = QStringLiteral("Tahoma");
        const qreal size = document.defaultFont().pointSizeF();
        m_defaultHalfPoints = size > 0 ? int(std::lround(size * 2)) : 20;
    }

    QString run()
    {
        QString body;
        Qt::Alignment align = Qt::AlignLeft;
        bool firstBlock = true;
        for (QTextBlock block = m_doc.begin(); block.isValid(); block = block.next()) {
            // Only horizontal bits count; a value with none of the tested ones writes \pard alone,
            // which is left alignment.
            const Qt::Alignment a = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
            // \pard is written only at the first block and at changes, because the alignment
            // carries over \par.
            if (firstBlock || a != align) {
                body += QLatin1String("\\pard") + alignment(a);
                m_needSpace = true;
                align = a;
            }
            firstBlock = false;
            // Before any run has been written, the block's own character format sets the starting
            // font and size.
            if (!m_started) // an empty first paragraph still names the font and size
                body += switchTo(formatOf(block.charFormat()));
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                if (!fragment.isValid())
                    continue;
                body += switchTo(formatOf(fragment.charFormat()));
                const QString text = escaped(fragment.text());
                if (!text.isEmpty()) {
                    // The space delimits the last control word from the text; escaped() ends its
                    // own words with a space or '?'.
                    if (m_needSpace)
                        body += u' ';
                    m_needSpace = false;
                    body += text;
                }
            }
            // The CR LF after \par ends the word, so the next text needs no space.
            body += QLatin1String("\\par\r\n");
            m_needSpace = false;
        }

        QString out = QStringLiteral("{\\rtf1\\ansi\\ansicpg1250\\deff0\\deflang1029{\\fonttbl");
        for (int i = 0; i < m_fonts.size(); ++i)
            out += QStringLiteral("{\\f%1\\fnil\\fcharset238 %2;}").arg(i).arg(escaped(QString(m_fonts.at(i)).remove(u';')));
        out += QLatin1String("}\r\n");
        if (!m_colors.empty()) {
            // The leading ';' is the empty entry 0, so the first stored colour is \cf1, matching
            // formatOf's index plus one.
            out += QLatin1String("{\\colortbl ;");
            for (const QColor &c : m_colors)
                out += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(c.red()).arg(c.green()).arg(c.blue());
            out += QLatin1String("}\r\n");
        }
        out += QLatin1String("\\uc1") + body + u'}';
        return out;
    }

private:
    static QString alignment(Qt::Alignment a)
    {
        // Right is tested before centre and justify, so a value with several bits takes the first
        // match.
        if (a & Qt::AlignRight) return QStringLiteral("\\qr");
        if (a & Qt::AlignHCenter) return QStringLiteral("\\qc");
        if (a & Qt::AlignJustify) return QStringLiteral("\\qj");
        return {};
    }

    RunFormat formatOf(const QTextCharFormat &f)
    {
        RunFormat r;
        const QStringList families = f.fontFamilies().toStringList();
        const QString family = families.isEmpty() || families.first().isEmpty() ? m_defaultFamily : families.first();
        // A family not yet in the table is appended, so fonts are numbered in the order they are
        // first met.
        r.font = int(m_fonts.indexOf(family));
        if (r.font < 0) {
            m_fonts.append(family);
            r.font = int(m_fonts.size() - 1);
        }
        const qreal size = f.fontPointSize();
        r.halfPoints = size > 0 ? int(std::lround(size * 2)) : m_defaultHalfPoints;
        // DemiBold and heavier count as bold, since RTF bold is only on or off.
        r.bold = f.fontWeight() >= QFont::DemiBold;
        r.italic = f.fontItalic();
        r.underline = f.fontUnderline();
        r.strike = f.fontStrikeOut();
        // Only an explicitly set foreground gets a colour entry; otherwise color stays 0.
        if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush) {
            const QColor c = f.foreground().color();
            auto it = std::find(m_colors.begin(), m_colors.end(), c);
            if (it == m_colors.end()) {
                m_colors.push_back(c);
                it = m_colors.end() - 1;
            }
            // Plus one because entry 0 of the written table is the empty automatic colour.
            r.color = int(it - m_colors.begin()) + 1;
        }
        return r;
    }

    // The control words that change the running format into the wanted one.
    QString switchTo(const RunFormat &w)
    {
        QString out;
        // For the first run a flag is written only when it is on; later ones only when it changed,
        // as "\b" or "\b0".
        auto flag = [&out](const char *word, bool now, bool before, bool first) {
            if (first ? now : now != before)
                out += QLatin1String("\\") + QLatin1String(word) + (now ? QString() : QStringLiteral("0"));
        };
        const bool first = !m_started;
        if (first || w.font != m_current.font)
            out += QStringLiteral("\\f%1").arg(w.font);
        if (first || w.halfPoints != m_current.halfPoints)
            out += QStringLiteral("\\fs%1").arg(w.halfPoints);
        flag("b", w.bold, m_current.bold, first);
        flag("i", w.italic, m_current.italic, first);
        if (first ? w.underline : w.underline != m_current.underline)
            out += w.underline ? QStringLiteral("\\ul") : QStringLiteral("\\ulnone");
        flag("strike", w.strike, m_current.strike, first);
        // At the start only a real colour is written; later \cf0 returns to the automatic colour.
        if (first ? w.color != 0 : w.color != m_current.color)
            out += QStringLiteral("\\cf%1").arg(w.color);
        m_current = w;
        m_started = true;
        // Any written word needs a delimiting space before the next text.
        if (!out.isEmpty())
            m_needSpace = true;
        return out;
    }

    const QTextDocument &m_doc;
    QString m_defaultFamily;
    int m_defaultHalfPoints = 20;
    QStringList m_fonts;
    std::vector<QColor> m_colors;
    RunFormat m_current;
    bool m_started = false;
    bool m_needSpace = false;
};

} // namespace

QString DocumentToRtf(const QTextDocument &document)
{
    return Writer(document).run();
}

QString PlainTextToRtf(const QString &text, const QFont &font)
{
    QTextDocument document;
    // The font becomes the document default, which the writer uses for every fragment without its
    // own family or size.
    document.setDefaultFont(font);
    document.setPlainText(text);
    return DocumentToRtf(document);
}

} // namespace kv
