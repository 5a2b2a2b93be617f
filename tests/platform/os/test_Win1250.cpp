#include "platform/os/Win1250.h"

#include <gtest/gtest.h>

namespace {

TEST(Win1250, EveryByteRoundTrips)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = kv::fromWin1250(all);
    ASSERT_EQ(text.size(), 256);
    qsizetype bad = 0;
    EXPECT_EQ(kv::toWin1250(text, &bad), all);
    EXPECT_EQ(bad, -1);
}

TEST(Win1250, CzechLettersAndTheBytesWithoutCharacter)
{
    struct Case {
        unsigned char byte;
        char16_t character;
    };
    const Case cases[] = {
        {0x80, u'€'}, {0x8A, u'Š'}, {0x8E, u'Ž'}, {0x9A, u'š'}, {0x9E, u'ž'}, {0xC1, u'Á'}, {0xC8, u'Č'},
        {0xCC, u'Ě'}, {0xD8, u'Ř'}, {0xD9, u'Ů'}, {0xE1, u'á'}, {0xE8, u'č'}, {0xEC, u'ě'}, {0xED, u'í'},
        {0xF8, u'ř'}, {0xF9, u'ů'}, {0xFD, u'ý'}, {0x8D, u'Ť'}, {0x9D, u'ť'}, {0xCF, u'Ď'}, {0xF2, u'ň'},
        // no character in the code page: the C1 code point of the same number
        {0x81, 0x0081}, {0x83, 0x0083}, {0x88, 0x0088}, {0x90, 0x0090}, {0x98, 0x0098},
    };
    for (const Case &c : cases) {
        const char byte = static_cast<char>(c.byte);
        EXPECT_EQ(kv::fromWin1250(&byte, 1), QString(QChar(c.character))) << int(c.byte);
        EXPECT_EQ(kv::toWin1250(QString(QChar(c.character))), QByteArray(1, byte)) << int(c.byte);
    }
}

TEST(Win1250, CharacterOutsideTheCodePageIsRefusedWithItsPosition)
{
    qsizetype bad = -1;
    EXPECT_TRUE(kv::toWin1250(QStringLiteral("Kč 5 ☺ x"), &bad).isEmpty());
    EXPECT_EQ(bad, 5);
    EXPECT_FALSE(kv::fitsWin1250(QStringLiteral("Łódź ő ű ÿ"))); // ÿ is Latin-1, not Central European
    EXPECT_TRUE(kv::fitsWin1250(QStringLiteral("Příliš žluťoučký kůň – „úpěl“ ďábelské ódy €")));
    EXPECT_FALSE(kv::fitsWin1250(QString::fromUtf8("\xF0\x9F\x98\x80"))); // beyond the BMP

    // The character a message quotes: a pair whole, a lone surrogate alone.
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");
    EXPECT_EQ(kv::characterAt(QStringLiteral("x") + smile, 1), smile);
    EXPECT_EQ(kv::characterAt(QString(QChar(0xD800)) + QStringLiteral("b"), 0), QString(QChar(0xD800)));
    EXPECT_EQ(kv::characterAt(QString(QChar(0xD800)), 0), QString(QChar(0xD800)));
    EXPECT_EQ(kv::characterAt(QStringLiteral("ab"), 5), QString());
}

} // namespace
