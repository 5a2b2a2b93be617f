/*
 * Colours each block of the preview with three regular expressions applied in turn: processing
 * declarations in grey, bare element tags in dark blue, and numeric or named character references
 * in dark red. Text that none of them matches keeps the default format.
 */
#include "uXmlHighlighter.h"

#include <QRegularExpression>

XmlHighlighter::XmlHighlighter(QTextDocument *document) : QSyntaxHighlighter(document)
{
    m_tag.setForeground(QColor(0x00, 0x00, 0xA0));
    m_declaration.setForeground(QColor(0x80, 0x80, 0x80));
    m_reference.setForeground(QColor(0xA0, 0x00, 0x00));
}

void XmlHighlighter::highlightBlock(const QString &text)
{
    static const QRegularExpression declaration(QStringLiteral("<\\?[^>]*\\?>"));
    static const QRegularExpression tag(QStringLiteral("</?[A-Za-z_][A-Za-z0-9_.-]*>"));
    static const QRegularExpression reference(QStringLiteral("&(?:#[0-9]+|#x[0-9A-Fa-f]+|[A-Za-z]+);"));
    // The rules are applied in this order, so where two matches overlap, the later rule's format
    // wins. The tag pattern allows no attributes or spaces, so only plain opening and closing tags
    // are coloured.
    const std::pair<const QRegularExpression *, const QTextCharFormat *> rules[] = {
        {&declaration, &m_declaration}, {&tag, &m_tag}, {&reference, &m_reference}};
    for (const auto &[pattern, format] : rules)
        for (auto it = pattern->globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            setFormat(int(m.capturedStart()), int(m.capturedLength()), *format);
        }
}
