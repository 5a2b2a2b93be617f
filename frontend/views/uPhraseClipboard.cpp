/*
 * Converts between clipboard MIME data and RTF text. MimeDataToRtf takes the first RTF format
 * present, then HTML, then plain text. RtfToMimeData rebuilds a document from the RTF and offers
 * it back as RTF, HTML and plain text.
 */
#include "uPhraseClipboard.h"

#include "platform/office/RtfReader.h"
#include "platform/office/RtfWriter.h"

#include <QMimeData>
#include <QTextDocument>

namespace {

// The RTF MIME names, tried in this order when reading and all set to the same bytes when writing.
const QStringList &rtfFormats()
{
    static const QStringList formats{QStringLiteral("text/rtf"), QStringLiteral("application/rtf"),
                                     QStringLiteral("text/richtext")};
    return formats;
}

} // namespace

QString MimeDataToRtf(const QMimeData *mime)
{
    if (!mime)
        return {};
    // Only the first format whose data looks like RTF is used.
    for (const QString &format : rtfFormats()) {
        const QByteArray data = mime->data(format);
        if (kv::LooksLikeRtf(data)) {
            // Read and written again: the stored phrase is plain ASCII RTF in code page 1250.
            QTextDocument document;
            kv::RtfToDocument(data, document);
            return kv::DocumentToRtf(document);
        }
    }
    QTextDocument document;
    if (mime->hasHtml())
        document.setHtml(mime->html());
    else if (mime->hasText())
        document.setPlainText(mime->text());
    else
        return {};
    return kv::DocumentToRtf(document);
}

QMimeData *RtfToMimeData(const QString &rtf)
{
    if (rtf.isEmpty())
        return nullptr;
    QTextDocument document;
    kv::RtfToDocument(rtf, document);
    // RTF that reads as an empty document gives no MIME data at all.
    if (document.isEmpty())
        return nullptr;
    // Allocated without a parent, so the caller owns it.
    auto *mime = new QMimeData;
    // Written again from what was read: plain ASCII whatever bytes the stored text held.
    const QByteArray bytes = kv::DocumentToRtf(document).toLatin1();
    for (const QString &format : rtfFormats())
        mime->setData(format, bytes);
    mime->setHtml(document.toHtml());
    mime->setText(document.toPlainText());
    return mime;
}
