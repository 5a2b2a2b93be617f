/*
 * Holds a Word package in memory and replaces text in its body, header, footer and note parts by
 * editing their XML directly. fromData finds the main part through the package relationships,
 * collects the related text parts and parses each once, so broken XML is refused up front. replace
 * runs replaceInPart on each part in order. parsePart locates every <w:t> element by offset and
 * groups them into paragraphs, and matches are sought in a paragraph's joined text, so one match
 * can span several elements. Changed elements are rewritten from last to first, and toData writes
 * the edited XML into a copy of the package.
 */
#include "WordDocument.h"

#include "OfficeError.h"
#include "Package.h"
#include "XmlPart.h"

#include <QHash>
#include <QXmlStreamReader>

#include <algorithm>

namespace office {

// what names the document in error messages; each entry of textParts has its current XML in xml.
struct WordDocumentData {
    Package package;
    QString what;
    QStringList textParts;       // the body first, then headers, footers, notes
    QHash<QString, QString> xml; // the text parts as they stand now
};

namespace {

// Marks where a paragraph's text is broken by a tab or a line break: no XML text holds it, so no
// find text matches across it.
constexpr QChar Break = QChar(0x0001);

// The transitional namespace is matched by its path ending, the strict one exactly.
bool isWordNamespace(QStringView uri)
{
    return uri.endsWith(QLatin1String("/wordprocessingml/2006/main")) || uri == QLatin1String("http://purl.oclc.org/ooxml/wordprocessingml/main");
}

// A text element <w:t>: where its start tag and its content lie in the part's XML, and its text.
struct TextRun {
    // tagStart is the '<' of the start tag, tagEnd the offset just past it, and contentEnd the '<'
    // of the end tag, all in the part's XML string.
    qsizetype tagStart = 0, tagEnd = 0, contentEnd = 0;
    QString qualifiedName;
    QString text;
    bool changed = false;
};

// A paragraph's pieces in order: the index of a text run, Tab or LineBreak.
constexpr int Tab = -1;
constexpr int LineBreak = -2;
using Paragraph = QList<int>;

// Text elements in document order; paragraphs refer to them by index.
struct ParsedPart {
    std::vector<TextRun> runs;
    QList<Paragraph> paragraphs;
};

ParsedPart parsePart(const QString &xml, const QString &what)
{
    ParsedPart parsed;
    QList<int> open; // the paragraphs being read (a text box's paragraphs lie inside another)
    int runDepth = 0; // inside a run (a tab outside one is a tab stop)
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && isWordNamespace(r.namespaceUri())) {
            const QStringView name = r.name();
            // A paragraph is added when it opens, and text after an inner paragraph closes goes to
            // the outer one again.
            if (name == QLatin1String("p")) {
                parsed.paragraphs.append(Paragraph());
                open.append(int(parsed.paragraphs.size()) - 1);
            } else if (name == QLatin1String("r")) {
                ++runDepth;
            } else if (open.isEmpty()) {
                continue;
            } else if (name == QLatin1String("t")) {
                TextRun run;
                run.tagEnd = r.characterOffset();
                // characterOffset lies just past the start tag, so the last '<' before it starts
                // that tag.
                run.tagStart = xml.lastIndexOf(u'<', run.tagEnd - 1);
                run.qualifiedName = r.qualifiedName().toString();
                run.text = r.readElementText();
                if (r.hasError())
                    break;
                // An unchanged offset means a self-closing element, which holds no text to replace
                // and is not recorded.
                if (r.characterOffset() == run.tagEnd)
                    continue; // <w:t/>
                // readElementText stopped just past the end tag, whose '<' is the last one before
                // that point.
                run.contentEnd = xml.lastIndexOf(u'<', r.characterOffset() - 1);
                parsed.runs.push_back(run);
                parsed.paragraphs[open.last()].append(int(parsed.runs.size()) - 1);
            } else if (runDepth > 0 && (name == QLatin1String("tab") || name == QLatin1String("ptab"))) {
                parsed.paragraphs[open.last()].append(Tab);
            } else if (runDepth > 0 && (name == QLatin1String("br") || name == QLatin1String("cr"))) {
                parsed.paragraphs[open.last()].append(LineBreak);
            }
        } else if (r.isEndElement() && isWordNamespace(r.namespaceUri())) {
            if (r.name() == QLatin1String("p") && !open.isEmpty())
                open.removeLast();
            else if (r.name() == QLatin1String("r"))
                --runDepth;
        }
    }
    // Any XML error ends the loop above and is thrown with its line.
    if (r.hasError())
        throw OfficeError(ErrorCode::Broken, QStringLiteral("%1 nelze přečíst, je poškozený (%2, řádek %3).")
                                                 .arg(what, r.errorString())
                                                 .arg(r.lineNumber()));
    return parsed;
}

// The paragraph's text with Break for tabs and breaks, and where each piece begins in it.
QString paragraphText(const ParsedPart &part, const Paragraph &paragraph, QList<qsizetype> *starts)
{
    // starts gets one offset per piece, breaks included, so starts[k] lines up with paragraph[k]:
    // pieces Break, "ab", Break give offsets 0, 1, 3.
    QString text;
    for (const int piece : paragraph) {
        if (starts)
            starts->append(text.size());
        text += piece < 0 ? QString(Break) : part.runs[piece].text;
    }
    return text;
}

// A text as the content of a text element: escaped, with its line breaks and tabs as the
// document's own elements between text elements of the same kind.
QString textContent(const QString &text, const QString &qualifiedName)
{
    // The element's prefix is reused so the added br and tab elements use the same namespace
    // prefix.
    const qsizetype colon = qualifiedName.indexOf(u':');
    const QString prefix = colon < 0 ? QString() : qualifiedName.left(colon + 1);
    // Each reopened element keeps spaces at the edges of its piece.
    const QString reopen = QStringLiteral("<%1 xml:space=\"preserve\">").arg(qualifiedName);
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            // CR LF makes one line break, not two.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            out += QStringLiteral("</%1><%2br/>").arg(qualifiedName, prefix) + reopen;
        } else if (c == u'\t') {
            out += QStringLiteral("</%1><%2tab/>").arg(qualifiedName, prefix) + reopen;
        } else if (c.unicode() < 0x20 || c.unicode() == 0xFFFE || c.unicode() == 0xFFFF) {
            continue;
        } else if (c.isSurrogate() && !(c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                   && !(c.isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate())) {
            out += QChar(QChar::ReplacementCharacter);
        } else if (c == u'&') {
            out += QLatin1String("&amp;");
        } else if (c == u'<') {
            out += QLatin1String("&lt;");
        } else if (c == u'>') {
            out += QLatin1String("&gt;");
        } else {
            out += c;
        }
    }
    return out;
}

// Replaces in one part; `limit` is how many more may be replaced (-1: any number).
int replaceInPart(QString &xml, const QString &what, const QString &find, const QString &replacement,
                  Qt::CaseSensitivity cs, int limit)
{
    // Parsed from the current XML so offsets reflect earlier replacements in this part.
    ParsedPart part = parsePart(xml, what);
    int count = 0;
    for (const Paragraph &paragraph : std::as_const(part.paragraphs)) {
        qsizetype from = 0;
        while (limit != 0) {
            QList<qsizetype> starts;
            // Rebuilt after each match because the runs changed, so starts gives their new
            // offsets.
            const QString text = paragraphText(part, paragraph, &starts);
            const qsizetype at = text.indexOf(find, from, cs);
            if (at < 0)
                break;
            const qsizetype end = at + find.size();
            bool first = true;
            for (qsizetype k = 0; k < paragraph.size(); ++k) {
                if (paragraph[k] < 0)
                    continue;
                TextRun &run = part.runs[paragraph[k]];
                const qsizetype runStart = starts[k], runEnd = runStart + run.text.size();
                // Runs wholly outside the match are skipped. For a match at 3..7 over runs at 0..5
                // and 5..9, the first keeps its first 3 characters plus the replacement, and the
                // second loses its first 2.
                if (runEnd <= at || runStart >= end || run.text.isEmpty())
                    continue;
                const qsizetype lo = qMax(at, runStart) - runStart, hi = qMin(end, runEnd) - runStart;
                // The whole replacement goes into the first run touched, so it takes that run's
                // formatting.
                run.text = run.text.left(lo) + (first ? replacement : QString()) + run.text.mid(hi);
                run.changed = true;
                first = false;
            }
            // Searching resumes after the inserted text, so a replacement that contains the find
            // text is not matched again.
            from = at + replacement.size();
            ++count;
            if (limit > 0)
                --limit;
        }
    }
    // The changed runs from the last to the first, so the earlier places stay where they were.
    for (auto it = part.runs.crbegin(); it != part.runs.crend(); ++it) {
        if (!it->changed)
            continue;
        // The start tag gains xml:space="preserve" so edge spaces of the new text are kept. The
        // span from tagStart to contentEnd is replaced and the end tag stays.
        const QString tag = withAttribute(xml.mid(it->tagStart, it->tagEnd - it->tagStart), QStringLiteral("xml:space"),
                                          QStringLiteral("preserve"));
        xml.replace(it->tagStart, it->contentEnd - it->tagStart, tag + textContent(it->text, it->qualifiedName));
    }
    return count;
}

} // namespace

WordDocument::WordDocument() : d(std::make_unique<WordDocumentData>()) {}
WordDocument::~WordDocument() = default;
// Copies duplicate the data, so an edit on one copy never shows in another.
WordDocument::WordDocument(const WordDocument &other) : d(std::make_unique<WordDocumentData>(*other.d)) {}
WordDocument &WordDocument::operator=(const WordDocument &other)
{
    if (this != &other)
        d = std::make_unique<WordDocumentData>(*other.d);
    return *this;
}
// Moving transfers the data pointer, leaving the moved-from document without data.
WordDocument::WordDocument(WordDocument &&other) noexcept = default;
WordDocument &WordDocument::operator=(WordDocument &&other) noexcept = default;

WordDocument WordDocument::fromData(const QByteArray &docx, const QString &what)
{
    WordDocument doc;
    WordDocumentData &d = *doc.d;
    d.what = what;
    d.package = Package::read(docx, what);
    const Relationships root = Relationships::parse(d.package.text(QStringLiteral("_rels/.rels")), what);
    const Relationship *office = root.byType(QStringLiteral("officeDocument"));
    // Without an officeDocument relationship, word/document.xml is assumed.
    const QString main = office ? resolveTarget(QString(), office->target) : QStringLiteral("word/document.xml");
    if (!d.package.contains(main) || !d.package.text(main).contains(QLatin1String("wordprocessingml")))
        throw OfficeError(ErrorCode::Broken, QStringLiteral("%1 nelze přečíst, je poškozený (není to dokument).").arg(what));
    d.textParts.append(main);
    const Relationships rels = Relationships::parse(d.package.text(relationshipsName(main)), what);
    static const QStringList kinds = {QStringLiteral("header"), QStringLiteral("footer"), QStringLiteral("footnotes"),
                                      QStringLiteral("endnotes")};
    for (const Relationship &rel : rels.items())
        if (kinds.contains(rel.type) && rel.targetMode.isEmpty()) {
            const QString part = resolveTarget(main, rel.target);
            if (d.package.contains(part) && !d.textParts.contains(part))
                d.textParts.append(part);
        }
    for (const QString &part : std::as_const(d.textParts)) {
        d.xml.insert(part, withUtf8Declaration(d.package.text(part)));
        // Parsing here only checks the part; the result is thrown away.
        parsePart(d.xml.value(part), what); // a broken part is refused now, not at the first replace
    }
    return doc;
}

QByteArray WordDocument::toData() const
{
    // The edits go into a copy, so the stored package stays as read and toData can run again.
    Package out = d->package;
    for (auto it = d->xml.cbegin(); it != d->xml.cend(); ++it)
        out.setText(it.key(), it.value());
    return out.write();
}

int WordDocument::replace(const QString &find, const QString &replacement, ReplaceOptions options)
{
    if (options.testFlag(ReplaceOption::Wildcards))
        throw OfficeError(ErrorCode::BadArgument, QStringLiteral("Nahrazování se zástupnými znaky program nepodporuje."));
    // An empty find would match everywhere, so nothing is replaced.
    if (find.isEmpty())
        return 0;
    const Qt::CaseSensitivity cs = options.testFlag(ReplaceOption::MatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    int count = 0;
    for (const QString &part : std::as_const(d->textParts)) {
        QString xml = d->xml.value(part);
        // Without All the limit is 1 - count, which is 1 as long as nothing has been replaced.
        count += replaceInPart(xml, d->what, find, replacement, cs, options.testFlag(ReplaceOption::All) ? -1 : 1 - count);
        d->xml.insert(part, xml);
        if (count > 0 && !options.testFlag(ReplaceOption::All))
            break;
    }
    return count;
}

QString WordDocument::text() const
{
    if (d->textParts.isEmpty())
        return {};
    // Only the main part is read, parsed from its current XML so replacements show.
    const ParsedPart part = parsePart(d->xml.value(d->textParts.first()), d->what);
    QStringList paragraphs;
    for (const Paragraph &p : part.paragraphs) {
        QString text;
        for (const int piece : p)
            text += piece == Tab ? QStringLiteral("\t") : piece == LineBreak ? QStringLiteral("\n") : part.runs[piece].text;
        paragraphs.append(text);
    }
    return paragraphs.join(u'\n');
}

} // namespace office
