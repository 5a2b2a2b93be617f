#pragma once
// An XML part cut at its root's children. A writer replaces the children it understands and keeps
// every other one as the text it was, so what it does not know (extensions, another program's
// markup, prefixes and namespaces) is written back unchanged.
//
// Names are local names (the prefix cut off); `prefix` is the root's own prefix with its colon
// ("x:" for <x:worksheet>, empty for the usual default namespace), for the elements a writer adds.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

class QXmlStreamReader;

namespace office {

class XmlPart {
public:
    struct Child {
        QString name; // local name
        QString text; // the element as written (empty for one a reader consumed)
    };

    // A reader of a child's content: called at the child's start element, it either reads up to and
    // including the child's end element and returns true, or returns false at once (the child is
    // kept as text).
    using ChildReader = std::function<bool(QXmlStreamReader &reader, const QString &name)>;

    // Parses a whole part. XML that does not parse throws OfficeError (Broken) naming `what`.
    static XmlPart parse(const QString &xml, const QString &what, const ChildReader &reader = {});
    // The same for a part as stored: read from its bytes, which spares a big part (a worksheet) a
    // conversion of its whole text.
    static XmlPart parse(const QByteArray &data, const QString &what, const ChildReader &reader = {});
    // Parses one element cut out of a part (its prefixes may be declared outside it).
    static XmlPart parseElement(const QString &element, const QString &what);

    QString prefix;   // "x:" or empty
    QString rootName; // qualified
    QString head;     // up to and including the root's start tag
    QString tail;     // the root's end tag and whatever follows
    QList<Child> children;

    int indexOf(const QString &name) const;
    const Child *child(const QString &name) const;
    // Replaces the first child of that name; when there is none, inserts it before the first
    // child that comes later in `order` (the schema's order of the root's children), else at the
    // end. An empty text removes every child of that name.
    void setChild(const QString &name, const QString &text, const QStringList &order);

    // The root's start tag with an attribute set (added when missing).
    void setRootAttribute(const QString &name, const QString &value);

    QString text() const;
};

// An element's start tag (or the whole empty element) with the attribute set, or added before its
// closing '>' or "/>".
QString withAttribute(const QString &tag, const QString &name, const QString &value);
QString withoutAttribute(const QString &tag, const QString &name);
// The attributes of an element's start tag (qualified name, value), and one attribute's value
// (empty when it has none).
QList<QPair<QString, QString>> attributesOf(const QString &tag);
QString attributeOf(const QString &tag, const QString &name);
// The start tag of an element, made an open one ("<a/>" gives "<a>").
QString openTag(const QString &tag);
// The text inside an element.
QString elementText(const QString &element);
// The start tag (up to and including its first unquoted '>') of an element's text.
QString startTagOf(const QString &element);

// The XML text with its declaration saying UTF-8, the encoding every part is written in.
QString withUtf8Declaration(const QString &xml);

// Text and attribute values escaped for XML 1.0.
QString escapeXml(const QString &text);

} // namespace office
