/*
 * Texts are turned into WIN1250 bytes, and each byte is combined by exclusive or with one key byte
 * that is placed in front. EncryptByRule draws that key from a rule's range, skipping keys that
 * would produce a rejected byte. Decrypt reads the key from the first byte and undoes the same
 * operation.
 */
#include "uCrypting.h"

#include "uRoutines.h"

#include "platform/os/Win1250.h"

#include <QRandomGenerator>

#include <vector>

namespace {

bool rejectsApostrophe(unsigned char byte)
{
    return byte == '\'';
}

QByteArray bytesOf(const QString &text)
{
    qsizetype bad = -1;
    // bad receives the index of the first character without a WIN1250 byte; it stays -1 when every
    // character converts.
    const QByteArray bytes = kv::toWin1250(text, &bad);
    if (bad >= 0)
        throw ConvertError(QStringLiteral("Znak '%1' nelze uložit v kódování WIN1250.").arg(kv::characterAt(text, bad)));
    return bytes;
}

} // namespace

// Keys 10 to 209, with anyKeyWhenNoneFits left at its default, true.
const ScrambleRule LedgerScrambleRule = {10, 200, rejectsApostrophe};

QByteArray ScrambleBytes(const QByteArray &plain, unsigned char key)
{
    QByteArray out;
    out.reserve(plain.size() + 1);
    // An empty plain text still gives one byte, the key.
    out.append(char(key));
    for (char b : plain)
        out.append(char(static_cast<unsigned char>(b) ^ key));
    return out;
}

QByteArray UnscrambleBytes(const QByteArray &scrambled)
{
    // Without a key byte there is nothing to undo; the key byte alone leaves the loop empty and
    // gives an empty result.
    if (scrambled.isEmpty())
        return {};
    const auto key = static_cast<unsigned char>(scrambled.at(0));
    QByteArray out;
    out.reserve(scrambled.size() - 1);
    for (qsizetype i = 1; i < scrambled.size(); ++i)
        out.append(char(static_cast<unsigned char>(scrambled.at(i)) ^ key));
    return out;
}

QString EncryptWithKey(const QString &plain, unsigned char key)
{
    return kv::fromWin1250(ScrambleBytes(bytesOf(plain), key));
}

QString EncryptByRule(const QString &plain, const ScrambleRule &rule)
{
    const QByteArray bytes = bytesOf(plain);
    // A key passes when none of the scrambled bytes is rejected. Drawing among the passing keys
    // gives what drawing again and again would give, and it ends.
    bool present[256] = {};
    // Each distinct byte value is tested once per key, whatever the length of the text; the key
    // byte itself is never tested. For example, plain "a" (0x61) with key 70 (0x46) gives 0x27, an
    // apostrophe, so 70 fails for any text holding "a".
    for (char b : bytes)
        present[static_cast<unsigned char>(b)] = true;
    std::vector<unsigned char> passing;
    for (int k = rule.firstKey; k < rule.firstKey + rule.keyCount; ++k) {
        bool ok = true;
        for (int b = 0; b < 256 && ok; ++b)
            if (present[b] && rule.rejects(static_cast<unsigned char>(b ^ k)))
                ok = false;
        if (ok)
            passing.push_back(static_cast<unsigned char>(k));
    }
    QRandomGenerator *random = QRandomGenerator::global();
    if (passing.empty() && !rule.anyKeyWhenNoneFits)
        throw ConvertError(QStringLiteral("Text nelze zašifrovat: žádný klíč nedává přípustné znaky."));
    // With no passing key, any key of the range is equally likely; otherwise each passing key is.
    const unsigned char key = passing.empty()
        ? static_cast<unsigned char>(rule.firstKey + int(random->bounded(rule.keyCount)))
        : passing[random->bounded(int(passing.size()))];
    return kv::fromWin1250(ScrambleBytes(bytes, key));
}

QString Encrypt(const QString &plain)
{
    return EncryptByRule(plain, LedgerScrambleRule);
}

QString Decrypt(const QString &scrambled)
{
    // Never fails: a scrambled text comes from WIN1250 storage, so every character has its byte.
    return kv::fromWin1250(UnscrambleBytes(kv::toWin1250(scrambled)));
}
