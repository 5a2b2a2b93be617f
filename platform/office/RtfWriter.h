#pragma once
// Writes a QTextDocument as rich text (RTF) that the rich edits of the original Windows
// programs read: a "{\rtf1\ansi\ansicpg1250\deff0" header, a font table (every font with the
// Central European character set), a colour table when colours are used, then the paragraphs
// with their alignment and the runs with font, size, bold, italic, underline, strike-out and
// colour. Characters of code page 1250 go as \'xx, others as \uN? ('?' for readers without
// Unicode). The result is plain ASCII.
#include <QFont>
#include <QString>

class QTextDocument;

namespace kv {

QString DocumentToRtf(const QTextDocument &document);

// Plain text (paragraphs separated by '\n') as rich text in one font.
QString PlainTextToRtf(const QString &text, const QFont &font = QFont(QStringLiteral("Tahoma"), 10));

} // namespace kv
