#include "uRssFeed.h"

#include <QHash>

#include <algorithm>

namespace {

// Reads the text from front to back. A search that failed from one place fails from every later
// one, so it is not run again: a feed full of titles and without a single link stays linear.
class FeedReader {
public:
    explicit FeedReader(const QString &text) : m_text(text) {}

    bool Has(const QString &tag) { return find(tag) >= 0; }

    // The text after the next tag up to the following "</", the next tag of the same kind or
    // MaxValueLength characters, whichever comes first; empty when the tag or the "</" is
    // missing. Reading goes on after the tag. Values of one kind never overlap, so all values
    // together hold at most three times the text however its tags are (or are not) closed.
    QString Take(const QString &tag)
    {
        const qsizetype at = find(tag);
        if (at < 0)
            return {};
        m_pos = at + tag.size();
        qsizetype end = find(QStringLiteral("</"));
        if (end < 0)
            return {};
        if (const qsizetype next = find(tag); next >= 0)
            end = std::min(end, next);
        end = std::min(end, m_pos + MaxValueLength);
        return m_text.mid(m_pos, end - m_pos);
    }

private:
    qsizetype find(const QString &what)
    {
        auto &last = m_found[what];
        if (last.missing)
            return -1;
        if (last.at < m_pos) {
            last.at = m_text.indexOf(what, m_pos);
            last.missing = last.at < 0;
        }
        return last.at;
    }

    struct Found {
        qsizetype at = -1;
        bool missing = false;
    };
    const QString &m_text;
    qsizetype m_pos = 0;
    QHash<QString, Found> m_found;
};

} // namespace

RssFeed ParseFeed(const QByteArray &bytes)
{
    return ParseFeed(QString::fromUtf8(bytes));
}

RssFeed ParseFeed(const QString &text)
{
    const QString title = QStringLiteral("<title>"), link = QStringLiteral("<link>"),
                  description = QStringLiteral("<description>");
    FeedReader reader(text);
    RssFeed feed;
    feed.Title = reader.Take(title);
    feed.Link = reader.Take(link);
    feed.Description = reader.Take(description);
    while (reader.Has(title)) {
        RssItem item;
        item.Title = reader.Take(title);
        item.Link = reader.Take(link);
        item.Description = reader.Take(description);
        feed.Items.append(item);
    }
    return feed;
}
