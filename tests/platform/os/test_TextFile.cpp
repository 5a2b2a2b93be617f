#include "platform/os/TextFile.h"

#include "platform/os/Win1250.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

TEST(TextFile, ReadsUtf8OrTheWindowsCodePage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("poznamky.txt"));
    const QString text = QStringLiteral("Příliš žluťoučký kůň\núpěl ďábelské ódy");
    for (const QByteArray &bytes : {text.toUtf8(), QByteArray("\xEF\xBB\xBF") + text.toUtf8(),
                                    kv::toWin1250(QString(text).replace(u'\n', QStringLiteral("\r\n")))}) {
        writeAll(path, bytes);
        EXPECT_EQ(kv::ReadTextFile(path), text) << bytes.toHex().toStdString();
    }
    EXPECT_FALSE(kv::ReadTextFile(dir.filePath(QStringLiteral("none.txt"))).has_value());
}

TEST(TextFile, WritesUtf8WithCrLfWholeOrNotAtAll)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("poznamky.txt"));
    ASSERT_TRUE(kv::WriteTextFile(path, QStringLiteral("a & b\nčtvrtek\r\n😀")));
    EXPECT_EQ(readAll(path), QStringLiteral("a & b\r\nčtvrtek\r\n😀").toUtf8());
    EXPECT_EQ(kv::ReadTextFile(path), QStringLiteral("a & b\nčtvrtek\n😀"));

    // A name that cannot be written (a folder of that name, a missing folder): an error.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    for (const char *name : {"folder", "missing/poznamky.txt"}) {
        QString error;
        EXPECT_FALSE(kv::WriteTextFile(dir.filePath(QString::fromLatin1(name)), QStringLiteral("nic"), &error)) << name;
        EXPECT_FALSE(error.isEmpty()) << name;
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("missing"))));
}
