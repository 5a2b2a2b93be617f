#include "platform/os/OpenUrl.h"

#include <QStringList>

#include <gtest/gtest.h>

TEST(OpenUrl, OpensOnlyWebAndMailAddresses)
{
    struct Case {
        const char *url;
        bool opened;
    };
    const Case cases[] = {
        {"https://ec.europa.eu/taxation_customs/vies/", true},
        {"HTTP://example.org/a?b=c", true},
        {"mailto:podpora@example.org?subject=A%20B", true},
        {"mailto:?subject=x", true},
        {"file:///etc/passwd", false},
        {"/usr/bin/xterm", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org/", false},
        {"http://", false},
        {"", false},
    };
    QStringList seen;
    const kv::UrlHandler previous = kv::setUrlHandler([&seen](const QUrl &url) {
        seen << url.toString();
        return true;
    });
    for (const Case &c : cases) {
        seen.clear();
        const QUrl url(QString::fromLatin1(c.url));
        EXPECT_EQ(kv::OpenUrl(url), c.opened) << c.url;
        EXPECT_EQ(seen.size(), c.opened ? 1 : 0) << c.url;
    }
    kv::setUrlHandler(previous);
}

TEST(OpenUrl, TheDesktopHandlerOpensNothingOffscreenAndSaysSo)
{
    kv::setUrlHandler({});
    EXPECT_FALSE(kv::OpenUrl(QUrl(QStringLiteral("https://example.org/"))));
}
