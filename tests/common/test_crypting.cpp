// Password scrambling, and scrambled values stored in the database and read back.
#include "common/uCrypting.h"
#include "common/uRoutines.h"

#include "platform/os/Win1250.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

namespace {

QByteArray bytesOf(const QString &text)
{
    return kv::toWin1250(text);
}

// A plain text of the given WIN1250 bytes.
QString textOf(const QByteArray &bytes)
{
    return kv::fromWin1250(bytes);
}

QByteArray everyByte()
{
    QByteArray bytes;
    for (int b = 0; b < 256; ++b)
        bytes.append(char(b));
    return bytes;
}

TEST(Crypting, ScrambledTextHasTheKeyFirstAndNoApostrophe)
{
    const QStringList texts = {"", "a", "heslo", "plumvelta", "Žluťoučký kůň", "'''", "O'Brien", "\x01\x7f"};
    for (const QString &plain : texts) {
        for (int round = 0; round < 200; ++round) {
            const QString scrambled = Encrypt(plain);
            const QByteArray bytes = bytesOf(scrambled);
            ASSERT_EQ(bytes.size(), bytesOf(plain).size() + 1);
            const int key = static_cast<unsigned char>(bytes.at(0));
            EXPECT_GE(key, 10);
            EXPECT_LE(key, 209);
            EXPECT_FALSE(bytes.mid(1).contains('\'')) << plain.toStdString();
            EXPECT_EQ(Decrypt(scrambled), plain);
        }
    }
}

TEST(Crypting, KnownScrambling)
{
    // 'a' (0x61) ^ 0x20 = 'A', 'b' ^ 0x20 = 'B'; the key byte comes first.
    EXPECT_EQ(EncryptWithKey(QStringLiteral("ab"), 0x20), QStringLiteral(" AB"));
    EXPECT_EQ(Decrypt(QStringLiteral(" AB")), QStringLiteral("ab"));
    EXPECT_EQ(Decrypt(QString()), QString());
    EXPECT_EQ(Decrypt(QStringLiteral("x")), QString()); // the key byte alone
    EXPECT_EQ(bytesOf(Encrypt(QString())).size(), 1);
}

TEST(Crypting, TheSameTextScramblesDifferently)
{
    QSet<QString> seen;
    for (int i = 0; i < 50; ++i)
        seen.insert(Encrypt(QStringLiteral("heslo")));
    EXPECT_GT(seen.size(), 1);
}

TEST(Crypting, EveryByteValueSurvives)
{
    // A text of all 256 byte values leaves no key free of apostrophes: one is taken anyway.
    const QString plain = textOf(everyByte());
    const QString scrambled = Encrypt(plain);
    EXPECT_EQ(bytesOf(scrambled).size(), 257);
    EXPECT_EQ(Decrypt(scrambled), plain);
    for (int key = 0; key < 256; ++key)
        ASSERT_EQ(Decrypt(EncryptWithKey(plain, static_cast<unsigned char>(key))), plain) << key;
}

TEST(Crypting, ACharacterWithoutAWin1250ByteIsAConversionError)
{
    EXPECT_THROW(Encrypt(QStringLiteral("漢")), ConvertError);
    try {
        Encrypt(QStringLiteral("heslo😀"));
        ADD_FAILURE();
    } catch (const ConvertError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Znak '😀' nelze uložit v kódování WIN1250."));
    }
}

// Scrambled values go into the database as SQL literals (QuoteSQL) and come back as text: every
// byte of them must survive, the zero byte and the five bytes that have no WIN1250 character
// included, for every key the ledger draws.
TEST(Crypting, ScrambledValuesSurviveTheDatabase)
{
    kvtest::TempDatabase temp;
    auto database = kvtest::connect(temp.path());
    kvtest::exec(*database, QStringLiteral("create table scrambled (k integer, v varchar(300))"));

    const QString plain = textOf(everyByte()); // with the key, the scrambled bytes are every byte once
    db::Transaction tr(database.get());
    db::Query q(database.get(), &tr);
    for (int key = 10; key <= 209; ++key) {
        q.SetSQL(QStringLiteral("insert into scrambled (k, v) values (%1, %2)")
                     .arg(key)
                     .arg(QuoteSQL(EncryptWithKey(plain, static_cast<unsigned char>(key)))));
        q.ExecSQL();
    }
    tr.Commit();

    auto second = kvtest::connect(temp.path()); // read back on another attachment
    db::Transaction tr2(second.get());
    db::Query read(second.get(), &tr2);
    read.SetSQL(QStringLiteral("select k, v, char_length(v) from scrambled order by k"));
    read.Open();
    int rows = 0;
    for (; !read.Eof(); read.Next(), ++rows) {
        const int key = int(read.FieldByName("k").AsInteger());
        const QString stored = read.FieldByName("v").AsString();
        EXPECT_EQ(read.Fields(2).AsInteger(), 257) << key;
        EXPECT_EQ(bytesOf(stored), bytesOf(EncryptWithKey(plain, static_cast<unsigned char>(key)))) << key;
        EXPECT_EQ(Decrypt(stored), plain) << key;
    }
    EXPECT_EQ(rows, 200);
    tr2.Commit();
}

// The same through a statement parameter.
TEST(Crypting, ScrambledValuesSurviveAParameter)
{
    kvtest::TempDatabase temp;
    auto database = kvtest::connect(temp.path());
    kvtest::exec(*database, QStringLiteral("create table scrambled (k integer, v varchar(300))"));
    const QString plain = textOf(everyByte());
    db::Transaction tr(database.get());
    db::Query q(database.get(), &tr);
    q.SetSQL(QStringLiteral("insert into scrambled (k, v) values (:k, :v)"));
    for (int key : {10, 39, 94, 129, 209}) {
        q.ParamByName("k").SetInteger(key);
        q.ParamByName("v").SetString(EncryptWithKey(plain, static_cast<unsigned char>(key)));
        q.ExecSQL();
    }
    tr.Commit();
    q.SetSQL(QStringLiteral("select k, v from scrambled"));
    q.Open();
    int rows = 0;
    for (; !q.Eof(); q.Next(), ++rows)
        EXPECT_EQ(Decrypt(q.FieldByName("v").AsString()), plain) << q.FieldByName("k").AsInteger();
    EXPECT_EQ(rows, 5);
    tr.Commit();
}

} // namespace
