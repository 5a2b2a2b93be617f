#pragma once
// A news feed as the reader shows it: the channel's title, link and description and, for each
// item, its title, link and description.
//
// The feed is read as text, not as XML: after the channel's "<title>", "<link>" and
// "<description>", every further "<title>" starts an item, whose "<link>" and "<description>" are
// the next ones after it. A value is the text after its tag up to the next "</", ending sooner
// at the next tag of its kind or after MaxValueLength characters. Texts are taken
// as they stand (entities and CDATA markers are not decoded) and are meant to be shown as plain
// text, so a description holding HTML never loads anything. A feed without the expected tags
// gives empty or odd values; a tag that is never closed gives an empty value. Reading takes time
// and memory in proportion to the text, whatever it holds.
#include <QByteArray>
#include <QList>
#include <QString>

// The longest value kept; a longer one is cut (a description is shown as one line of text).
inline constexpr qsizetype MaxValueLength = 64 * 1024;

struct RssItem {
    QString Title;
    QString Link;
    QString Description;
};

struct RssFeed {
    QString Title;
    QString Link;
    QString Description;
    QList<RssItem> Items;
};

// The feed in a file's bytes, decoded from UTF-8.
RssFeed ParseFeed(const QByteArray &bytes);
RssFeed ParseFeed(const QString &text);
