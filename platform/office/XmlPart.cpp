#include "XmlPart.h"

#include "OfficeError.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

namespace office {

namespace {

QString localOf(QStringView qualified)
{
    const qsizetype colon = qualified.indexOf(u':');
    return (colon < 0 ? qualified : qualified.mid(colon + 1)).toString();
}

// Where the tag of the token just read begins: its '<' is the last one before the reader's
// position (attribute values cannot hold '<').
qsizetype tagStart(const QString &xml, const QXmlStreamReader &r)
{
    return xml.lastIndexOf(u'<', r.characterOffset() - 1);
}

XmlPart parseText(const QString &xml, const QString &what, const XmlPart::ChildReader &childReader, bool namespaces)
{
    XmlPart part;
    QXmlStreamReader r(xml);
    r.setNamespaceProcessing(namespaces);
    int depth = 0;
    qsizetype rootTagEnd = -1;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            if (depth == 0) {
                part.rootName = r.qualifiedName().toString();
                const qsizetype colon = part.rootName.indexOf(u':');
                part.prefix = colon < 0 ? QString() : part.rootName.left(colon + 1);
                rootTagEnd = r.characterOffset();
                part.head = withUtf8Declaration(xml.left(rootTagEnd));
                ++depth;
                continue;
            }
            const qsizetype start = tagStart(xml, r);
            const QString name = localOf(r.qualifiedName());
            if (childReader && childReader(r, name)) {
                part.children.append({name, QString()});
            } else {
                r.skipCurrentElement();
                part.children.append({name, xml.mid(start, r.characterOffset() - start)});
            }
        } else if (r.isEndElement()) {
            // Only the root's end comes here: children are read whole above.
            const qsizetype end = r.characterOffset();
            if (end == rootTagEnd) { // <root/>
                part.head.chop(part.head.endsWith(QLatin1String("/>")) ? 2 : 0);
                part.head += u'>';
                part.tail = QStringLiteral("</") + part.rootName + u'>' + xml.mid(end);
            } else {
                part.tail = xml.mid(tagStart(xml, r));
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
    return parseText(xml, what, reader, true);
}

XmlPart XmlPart::parseElement(const QString &element, const QString &what)
{
    return parseText(element, what, {}, false);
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
