#pragma once
// The clipboard side of the phrase library: a phrase is stored as rich text (RTF), whatever the
// clipboard offered, and goes back on the clipboard as rich text, HTML and plain text, so that
// the rich-text fields, word processors and plain edits all paste it.
#include <QString>

class QMimeData;

// The clipboard's content as rich text: its RTF when it offers one, else its HTML, else its
// plain text; empty when it holds no text.
QString MimeDataToRtf(const QMimeData *mime);

// A phrase (RTF, or a plain text stored in its place) as clipboard content; nullptr when it holds
// no text (an empty phrase, or rich text without any): nothing to put on the clipboard or paste.
QMimeData *RtfToMimeData(const QString &rtf);
