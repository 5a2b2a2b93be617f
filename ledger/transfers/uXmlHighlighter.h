#pragma once
// Colours the XML of the export's preview: the declaration, the tags and the character
// references stand out from the values.
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

class XmlHighlighter : public QSyntaxHighlighter {
public:
    explicit XmlHighlighter(QTextDocument *document);

protected:
    void highlightBlock(const QString &text) override;

private:
    QTextCharFormat m_tag, m_declaration, m_reference;
};
