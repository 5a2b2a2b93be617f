#pragma once
// News feeds for the reader's tests.
#include <QByteArray>
#include <QString>

namespace feed_samples {

// An RSS 2.0 feed with Czech text in UTF-8 and HTML in a description.
inline QByteArray czechFeed()
{
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<rss version=\"2.0\">\n"
               "<channel>\n"
               "<title>Daňové novinky</title>\n"
               "<link>http://example.org/</link>\n"
               "<description>Zprávy pro živnostníky</description>\n"
               "<item>\n"
               "<title>Nové sazby DPH</title>\n"
               "<link>http://example.org/dph</link>\n"
               "<description>Od ledna se mění snížená sazba.</description>\n"
               "</item>\n"
               "<item>\n"
               "<title>Přiznání k dani z příjmů</title>\n"
               "<link>http://example.org/dp</link>\n"
               "<description>&lt;p&gt;Termín je &lt;b&gt;1. dubna&lt;/b&gt;&lt;img src=\"http://example.org/x.png\"&gt;&lt;/p&gt;</description>\n"
               "</item>\n"
               "</channel>\n"
               "</rss>\n")
        .toUtf8();
}

// A second feed, to tell the two apart.
inline QByteArray otherFeed()
{
    return QByteArrayLiteral("<rss><channel><title>Other</title><link>http://other/</link><description>d</description>"
                             "<item><title>Only item</title><link>http://other/1</link><description>x</description></item>"
                             "</channel></rss>");
}

} // namespace feed_samples
