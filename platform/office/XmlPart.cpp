#include "XmlPart.h"

#include "OfficeError.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>

namespace office {

namespace {

QString localOf(QStringView qualified)
{
    const qsizetype colon = qualified.indexOf(u':');
    return (colon < 0 ? qualified : qualified.mid(colon + 1)).toString();
}

// The text of a part, as a QString or as its UTF-8 bytes, cut where the reader's character
// offsets say. Positions are in the text's own units (characters or bytes); the reader's offsets
// only grow, so the bytes are walked once.
class PartText {
public:
    explicit PartText(const QString &text) : m_text(&text) {}
    explicit PartText(const QByteArray &bytes) : m_bytes(&bytes) {}

    qsizetype at(qint64 characterOffset)
    {
        if (m_text)
            return qsizetype(characterOffset);
        const QByteArray &b = *m_bytes;
        while (m_characters < characterOffset && m_byte < b.size()) {
            const uchar lead = uchar(b[m_byte]);
            const int length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 1;
            m_byte += length;
            m_characters += length == 4 ? 2 : 1; // beyond the basic plane: two UTF-16 units
        }
        return m_byte;
    }
    // Where the tag that ends before `position` begins: its '<' is the last one before it
    // (attribute values cannot hold '<').
    qsizetype tagStart(qsizetype position) const
    {
        return m_text ? m_text->lastIndexOf(u'<', position - 1) : m_bytes->lastIndexOf('<', position - 1);
    }
    QString slice(qsizetype from, qsizetype to = -1) const
    {
        if (m_text)
            return m_text->mid(from, to < 0 ? -1 : to - from);
        return QString::fromUtf8(m_bytes->mid(from, to < 0 ? -1 : to - from));
    }

private:
    const QString *m_text = nullptr;
    const QByteArray *m_bytes = nullptr;
    qint64 m_characters = 0;
    qsizetype m_byte = 0;
};

// `r` reads the part; `text` is the same part, from which the children's texts are cut.
XmlPart parseText(QXmlStreamReader &r, PartText &&text, const QString &what, const XmlPart::ChildReader &childReader)
{
    XmlPart part;
    int depth = 0;
    qsizetype rootTagEnd = -1;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            if (depth == 0) {
                part.rootName = r.qualifiedName().toString();
                const qsizetype colon = part.rootName.indexOf(u':');
                part.prefix = colon < 0 ? QString() : part.rootName.left(colon + 1);
                rootTagEnd = text.at(r.characterOffset());
                part.head = withUtf8Declaration(text.slice(0, rootTagEnd));
                ++depth;
                continue;
            }
            const qsizetype start = text.tagStart(text.at(r.characterOffset()));
            const QString name = localOf(r.qualifiedName());
            if (childReader && childReader(r, name)) {
                part.children.append({name, QString()});
            } else {
                r.skipCurrentElement();
                part.children.append({name, text.slice(start, text.at(r.characterOffset()))});
            }
        } else if (r.isEndElement()) {
            // Only the root's end comes here: children are read whole above.
            const qsizetype end = text.at(r.characterOffset());
            if (end == rootTagEnd) { // <root/>
                part.head.chop(part.head.endsWith(QLatin1String("/>")) ? 2 : 0);
                part.head += u'>';
                part.tail = QStringLiteral("</") + part.rootName + u'>' + text.slice(end);
            } else {
                part.tail = text.slice(text.tagStart(end));
            }
            --depth;
        }
    }
    if (r.hasError() || part.rootName.isEmpty())
        throw OfficeError(ErrorCode::Broken,
                          QStringLiteral("%1 nelze přečíst, je poškozený (%2, řádek %3).")
                              .arg(what, r.hasError() ? r.errorString() : QStringLiteral("prázdný XML"))
                              .arg(r.lineNumber()));
    return part;
}

QRegularExpression attributeExpression(const QString &name)
{
    return QRegularExpression(QStringLiteral("\\s") + QRegularExpression::escape(name)
                              + QStringLiteral("\\s*=\\s*(\"[^\"]*\"|'[^']*')"));
}

} // namespace

XmlPart XmlPart::parse(const QString &xml, const QString &what, const ChildReader &reader)
{
    QXmlStreamReader r(xml);
    return parseText(r, PartText(xml), what, reader);
}

XmlPart XmlPart::parse(const QByteArray &data, const QString &what, const ChildReader &reader)
{
    // UTF-8 (what the parts are written in) is read as it is; any other encoding decoded first.
    static const QRegularExpression declared(QStringLiteral("^<\\?xml[^>]*encoding\\s*=\\s*[\"'](?!utf-8)"),
                                             QRegularExpression::CaseInsensitiveOption);
    const bool bom = data.startsWith("\xEF\xBB\xBF");
    const bool other = data.startsWith("\xFF\xFE") || data.startsWith("\xFE\xFF")
                       || declared.match(QString::fromLatin1(data.left(100))).hasMatch();
    if (other) {
        const auto encoding = QStringConverter::encodingForData(data);
        QStringDecoder decoder(encoding.value_or(QStringConverter::Utf8));
        return parse(QString(decoder.decode(data)), what, reader);
    }
    const QByteArray bytes = bom ? data.mid(3) : data;
    QXmlStreamReader r(bytes);
    return parseText(r, PartText(bytes), what, reader);
}

XmlPart XmlPart::parseElement(const QString &element, const QString &what)
{
    QXmlStreamReader r(element);
    r.setNamespaceProcessing(false);
    return parseText(r, PartText(element), what, {});
}

int XmlPart::indexOf(const QString &name) const
{
    for (int i = 0; i < children.size(); ++i)
        if (children[i].name == name)
            return i;
    return -1;
}

const XmlPart::Child *XmlPart::child(const QString &name) const
{
    const int i = indexOf(name);
    return i < 0 ? nullptr : &children[i];
}

void XmlPart::setChild(const QString &name, const QString &text, const QStringList &order)
{
    if (text.isEmpty()) {
        children.removeIf([&](const Child &c) { return c.name == name; });
        return;
    }
    if (const int i = indexOf(name); i >= 0) {
        children[i].text = text;
        return;
    }
    const qsizetype rank = order.indexOf(name);
    int at = children.size();
    if (rank >= 0)
        for (int i = 0; i < children.size(); ++i)
            if (order.indexOf(children[i].name) > rank) {
                at = i;
                break;
            }
    children.insert(at, {name, text});
}

void XmlPart::setRootAttribute(const QString &name, const QString &value)
{
    const qsizetype open = head.lastIndexOf(u'<');
    head = head.left(open) + withAttribute(head.mid(open), name, value);
}

QString XmlPart::text() const
{
    qsizetype size = head.size() + tail.size();
    for (const Child &c : children)
        size += c.text.size();
    QString out;
    out.reserve(size);
    out += head;
    for (const Child &c : children)
        out += c.text;
    out += tail;
    return out;
}

QString startTagOf(const QString &element)
{
    QChar quote;
    for (qsizetype i = 0; i < element.size(); ++i) {
        const QChar c = element[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'>') {
            return element.left(i + 1);
        }
    }
    return element;
}

QString withAttribute(const QString &tag, const QString &name, const QString &value)
{
    const QString start = startTagOf(tag);
    const QString rest = tag.mid(start.size());
    const QString assignment = QStringLiteral(" %1=\"%2\"").arg(name, escapeXml(value));
    const QRegularExpressionMatch m = attributeExpression(name).match(start);
    if (m.hasMatch())
        return start.left(m.capturedStart()) + assignment + start.mid(m.capturedEnd()) + rest;
    const qsizetype close = start.endsWith(QLatin1String("/>")) ? start.size() - 2 : start.size() - 1;
    return start.left(close) + assignment + start.mid(close) + rest;
}

QString withoutAttribute(const QString &tag, const QString &name)
{
    const QString start = startTagOf(tag);
    QString stripped = start;
    stripped.remove(attributeExpression(name));
    return stripped + tag.mid(start.size());
}

QList<QPair<QString, QString>> attributesOf(const QString &tag)
{
    // The start tag alone reads as a start element before the reader misses its end.
    QXmlStreamReader r(startTagOf(tag));
    r.setNamespaceProcessing(false);
    QList<QPair<QString, QString>> list;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            for (const QXmlStreamAttribute &a : r.attributes())
                list.append({a.qualifiedName().toString(), a.value().toString()});
            break;
        }
    }
    return list;
}

QString attributeOf(const QString &tag, const QString &name)
{
    for (const auto &[qualified, value] : attributesOf(tag))
        if (qualified == name)
            return value;
    return {};
}

QString openTag(const QString &tag)
{
    QString start = startTagOf(tag);
    if (start.endsWith(QLatin1String("/>")))
        start = start.chopped(2).trimmed() + u'>';
    return start;
}

QString elementText(const QString &element)
{
    QXmlStreamReader r(element);
    r.setNamespaceProcessing(false);
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement)
            return r.readElementText(QXmlStreamReader::IncludeChildElements);
    return {};
}

QString withUtf8Declaration(const QString &xml)
{
    if (!xml.startsWith(QLatin1String("<?xml")))
        return xml;
    const qsizetype end = xml.indexOf(QLatin1String("?>"));
    static const QRegularExpression encoding(QStringLiteral("encoding\\s*=\\s*(\"[^\"]*\"|'[^']*')"));
    QString declaration = xml.left(end);
    const QRegularExpressionMatch m = encoding.match(declaration);
    if (!m.hasMatch() || m.captured(1).mid(1).startsWith(QLatin1String("UTF-8"), Qt::CaseInsensitive))
        return xml;
    declaration.replace(m.capturedStart(), m.capturedLength(), QStringLiteral("encoding=\"UTF-8\""));
    return declaration + xml.mid(end);
}

QString escapeXml(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            out += QLatin1String("&amp;");
            break;
        case u'<':
            out += QLatin1String("&lt;");
            break;
        case u'>':
            out += QLatin1String("&gt;");
            break;
        case u'"':
            out += QLatin1String("&quot;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace office
