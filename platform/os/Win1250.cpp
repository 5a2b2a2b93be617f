#include "Win1250.h"

#include <array>

namespace kv {
namespace {

// Code points of the bytes 0x80..0xFF; the bytes below 0x80 are ASCII.
constexpr char16_t kHigh[128] = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

struct Reverse {
    // Code points below 0x0180 and the few above it, looked up without a hash.
    std::array<short, 0x180> low{};
    Reverse()
    {
        low.fill(-1);
        for (int b = 0; b < 0x80; ++b)
            low[b] = short(b);
        for (int i = 0; i < 128; ++i)
            if (kHigh[i] < 0x180)
                low[kHigh[i]] = short(0x80 + i);
    }
};

const Reverse &reverse()
{
    static const Reverse r;
    return r;
}

} // namespace

QString fromWin1250(const char *bytes, qsizetype length)
{
    QString out(length, Qt::Uninitialized);
    char16_t *dst = reinterpret_cast<char16_t *>(out.data());
    const auto *src = reinterpret_cast<const unsigned char *>(bytes);
    for (qsizetype i = 0; i < length; ++i) {
        unsigned char b = src[i];
        dst[i] = b < 0x80 ? char16_t(b) : kHigh[b - 0x80];
    }
    return out;
}

int win1250Byte(char16_t ch)
{
    if (ch < 0x180)
        return reverse().low[ch];
    for (int i = 0; i < 128; ++i)
        if (kHigh[i] == ch)
            return 0x80 + i;
    return -1;
}

QByteArray toWin1250(const QString &text, qsizetype *bad)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    const char16_t *src = reinterpret_cast<const char16_t *>(text.constData());
    char *dst = out.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        char16_t c = src[i];
        int b = c < 0x80 ? int(c) : win1250Byte(c);
        if (b < 0) {
            if (bad) {
                *bad = i;
                return {};
            }
            b = '?';
        }
        dst[i] = char(b);
    }
    if (bad)
        *bad = -1;
    return out;
}

bool fitsWin1250(const QString &text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x80 && win1250Byte(c.unicode()) < 0)
            return false;
    return true;
}

QString characterAt(const QString &text, qsizetype position)
{
    if (position < 0 || position >= text.size())
        return {};
    const bool pair = text.at(position).isHighSurrogate() && position + 1 < text.size() && text.at(position + 1).isLowSurrogate();
    return text.mid(position, pair ? 2 : 1);
}

} // namespace kv
