#pragma once
// Reads rich text (RTF), as the memo fields, help texts and phrases of existing databases hold
// it, into a QTextDocument: text in the document's code page (1250 unless it says otherwise)
// or its fonts' character sets, \'xx bytes, \uN characters with their replacement count, the
// font and colour tables, bold, italic, underline, strike-out, size, colour, alignment,
// paragraphs, line breaks, tabs and the usual typographic symbols. Everything else is skipped:
// unknown control words, ignorable groups (\*), pictures, style sheets and document
// information. Broken input gives whatever text could be read, never a failure.
//
// A text that is not RTF (no "{\rtf" at its start) is taken as plain text.
#include <QByteArray>
#include <QString>

class QTextDocument;

namespace kv {

// True when the text begins (after blanks) with "{\rtf".
bool LooksLikeRtf(const QByteArray &data);
bool LooksLikeRtf(const QString &text);

// Replaces the document's content.
void RtfToDocument(const QByteArray &rtf, QTextDocument &document);
// The same for a text as the database gives it (each character stands for its WIN1250 byte).
void RtfToDocument(const QString &rtf, QTextDocument &document);

// The plain text of rich text (paragraphs separated by '\n').
QString RtfToPlainText(const QString &rtf);

} // namespace kv
