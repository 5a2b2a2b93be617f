#pragma once
// One-byte-key scrambling that keeps passwords out of plain sight (not encryption: the key
// travels as the first byte). A scrambled text is the key byte k followed by every byte of the
// plain text combined with k by exclusive or.
//
// Texts are QString whose characters stand for WIN1250 bytes (the programs' lossless codec):
// a scrambled byte with no WIN1250 character is the C1 code point of the same number, and a
// zero byte is the character U+0000. Such a text goes through the database's text columns and
// back byte for byte.
#include <QByteArray>
#include <QString>

// Which keys a program draws and which scrambled bytes make it draw again.
struct ScrambleRule {
    int firstKey;                       // keys are firstKey .. firstKey + keyCount - 1
    int keyCount;
    bool (*rejects)(unsigned char byte); // a scrambled byte (not the key) that must not occur
    // When no key passes: true takes any key of the rule, false raises ConvertError.
    bool anyKeyWhenNoneFits = true;
};

// The ledger's rule: keys 10 to 209; no scrambled byte may be an apostrophe.
extern const ScrambleRule LedgerScrambleRule;

// The text scrambled with a key drawn at random by the rule. Among the keys whose scrambled bytes
// the rule accepts, each is equally likely, and every key is tried once at most. When no key
// passes (a text holding nearly every byte value), a rule with anyKeyWhenNoneFits takes any of
// its keys (the ledger's callers write the result as a proper literal); any other rule raises
// ConvertError. A character that WIN1250 cannot hold raises ConvertError.
QString EncryptByRule(const QString &plain, const ScrambleRule &rule);

// The text scrambled with the given key, whatever bytes that gives.
QString EncryptWithKey(const QString &plain, unsigned char key);

// The ledger's scrambling: EncryptByRule with LedgerScrambleRule.
QString Encrypt(const QString &plain);

// The plain text of a scrambled text; an empty text or the key byte alone gives an empty text.
QString Decrypt(const QString &scrambled);

// The same on raw bytes (the password file).
QByteArray ScrambleBytes(const QByteArray &plain, unsigned char key);
QByteArray UnscrambleBytes(const QByteArray &scrambled);
