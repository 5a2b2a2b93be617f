#include "platform/os/OpenUrl.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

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

namespace {

// A stand-in for the desktop's `xdg-mime` on the PATH, answering every query with `answer`.
class FakeXdgMime {
public:
    explicit FakeXdgMime(const QByteArray &script)
    {
        QFile tool(dir.filePath(QStringLiteral("xdg-mime")));
        tool.open(QIODevice::WriteOnly);
        tool.write("#!/bin/sh\n" + script + "\n");
        tool.close();
        tool.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("PATH", dir.path().toLocal8Bit() + ':' + oldPath);
    }
    ~FakeXdgMime() { qputenv("PATH", oldPath); }

    QTemporaryDir dir;
    const QByteArray oldPath = qgetenv("PATH");
};

} // namespace

TEST(OpenFile, AFileIsHandedOnOnlyWhenItExistsAndTheMessageGivesItsPath)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Přehled faktur 13.12.2026.xlsx"));
    QFile(path).open(QIODevice::WriteOnly);
    QList<QUrl> seen;
    bool opens = true;
    const kv::UrlHandler previous = kv::setUrlHandler([&](const QUrl &url) {
        seen << url;
        return opens;
    });
    EXPECT_TRUE(kv::OpenFile(path));
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].toLocalFile(), path);
    opens = false;
    EXPECT_FALSE(kv::OpenFile(path)) << "no application took it";
    EXPECT_FALSE(kv::OpenFile(dir.filePath(QStringLiteral("chybí.xlsx"))));
    EXPECT_FALSE(kv::OpenFile(QString()));
    EXPECT_EQ(seen.size(), 2) << "a missing file is never handed on";
    kv::setUrlHandler(previous);
    EXPECT_EQ(kv::NotOpenedText(path), QStringLiteral("Soubor %1 je uložen, na tomto počítači však není program, který by ho otevřel.")
                                           .arg(QDir::toNativeSeparators(path)));
}

TEST(OpenFile, TheDesktopIsAskedWhetherAProgramTakesAFileOrAMail)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sešit.xlsx"));
    QFile(path).open(QIODevice::WriteOnly);
    const QUrl file = QUrl::fromLocalFile(path);
    const QUrl mail(QStringLiteral("mailto:podpora@example.org"));
    {
        // The query names the kind: the file's type, the mail scheme.
        FakeXdgMime tool("echo \"$1 $2 $3\" >> \"$(dirname \"$0\")/asked\"; exit 0");
        EXPECT_FALSE(kv::HasDesktopProgram(file)) << "no program named";
        EXPECT_FALSE(kv::HasDesktopProgram(mail)) << "no mail program set up";
        QFile asked(tool.dir.filePath(QStringLiteral("asked")));
        asked.open(QIODevice::ReadOnly);
        EXPECT_EQ(asked.readAll(), QByteArray("query default application/vnd.openxmlformats-officedocument.spreadsheetml.sheet\n"
                                              "query default x-scheme-handler/mailto\n"));
    }
    {
        FakeXdgMime tool("echo libreoffice-calc.desktop");
        EXPECT_TRUE(kv::HasDesktopProgram(file));
        EXPECT_TRUE(kv::HasDesktopProgram(mail));
    }
    {
        FakeXdgMime tool("exit 5"); // the desktop cannot be asked: it decides itself
        EXPECT_TRUE(kv::HasDesktopProgram(file));
    }
}
