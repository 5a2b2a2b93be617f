#pragma once
// A word-processor document (.docx) changed in memory: its text fields replaced, the way a user's
// Find and Replace does it, in the body, the headers and footers, the footnotes and endnotes and
// the text boxes. A field the word processor split over several runs (a spelling mark, a change of
// formatting or a bookmark inside "<JMENO>") is found all the same; the replacement takes the
// formatting of the field's first character. Everything else in the document stays as it was.
//
// A line break in a replacement becomes a line break of the document and a tab a tab; characters
// a document cannot hold (other control characters) are left out.
#include <QByteArray>
#include <QFlags>
#include <QString>

#include <memory>

namespace office {

enum class ReplaceOption {
    All = 1,       // every occurrence; otherwise only the first
    MatchCase = 2, // letter case counts; otherwise it is ignored
    Wildcards = 4, // the find text is a pattern: not supported, refused
};
Q_DECLARE_FLAGS(ReplaceOptions, ReplaceOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(ReplaceOptions)

struct WordDocumentData;

class WordDocument {
public:
    WordDocument();
    ~WordDocument();
    WordDocument(const WordDocument &other);
    WordDocument &operator=(const WordDocument &other);
    WordDocument(WordDocument &&other) noexcept;
    WordDocument &operator=(WordDocument &&other) noexcept;

    // A document read from .docx data; `what` names it in messages ("Soubor smlouva.docx"). A file
    // that is no document throws OfficeError (Broken).
    static WordDocument fromData(const QByteArray &docx, const QString &what);
    QByteArray toData() const;

    // Replaces `find` by `replacement`; returns how many were replaced. An empty find text replaces
    // nothing; wildcards throw OfficeError (BadArgument).
    int replace(const QString &find, const QString &replacement, ReplaceOptions options);

    // The body's text: paragraphs separated by '\n', tabs as '\t'.
    QString text() const;

private:
    std::unique_ptr<WordDocumentData> d;
};

} // namespace office
