/*
 * Stores each row as a cell count followed by each cell's byte length and UTF-8 bytes, with counts
 * and lengths written as variable-length integers. Append writes into the open block and, every
 * kBlockRows rows, hands it to m_blocks. Row and Cell find a row's bytes through rowBytes, which
 * for a full block builds the slot's table of row starts the first time that slot is read. The
 * open block keeps its starts in m_openStarts, so its rows are read without unpacking.
 */
#include "PackedRows.h"

#include <QStringEncoder>

namespace kv {

namespace {

// Seven bits a byte, lowest first, with the top bit set on every byte but the last: 300 becomes
// 0xAC 0x02.
void putCount(QByteArray &out, quint32 n)
{
    while (n >= 0x80) {
        out.append(char(0x80 | (n & 0x7f)));
        n >>= 7;
    }
    out.append(char(n));
}

// Reads a count written by putCount and leaves p just past it; it stops only at a byte below 0x80.
quint32 takeCount(const char *&p)
{
    quint32 n = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = quint8(*p++);
        n |= quint32(byte & 0x7f) << shift;
        if (byte < 0x80)
            return n;
    }
}

void putText(QByteArray &out, const QString &text)
{
    const qsizetype length = text.size();
    const QChar *chars = text.constData();
    qsizetype i = 0;
    // The ASCII scan decides the path: one character at 0x80 or above sends the whole text through
    // the encoder, and the count written is then in bytes, not characters.
    while (i < length && chars[i].unicode() < 0x80)
        ++i;
    if (i < length) {
        // Encoded into a buffer kept for the next text, so no text costs an allocation.
        thread_local QStringEncoder utf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
        thread_local QByteArray scratch;
        scratch.resize(utf8.requiredSpace(length));
        const qsizetype bytes = utf8.appendToBuffer(scratch.data(), text) - scratch.constData();
        putCount(out, quint32(bytes));
        out.append(scratch.constData(), bytes);
        return;
    }
    // Plain ASCII (dates, numbers, keys): one byte a character, without a conversion.
    putCount(out, quint32(length));
    const qsizetype at = out.size();
    out.resize(at + length);
    char *p = out.data() + at;
    for (i = 0; i < length; ++i)
        p[i] = char(chars[i].unicode());
}

} // namespace

void PackedRows::Append(const QStringList &cells)
{
    // The offset is taken before the row is written, so it points at the row's cell count.
    m_openStarts.push_back(quint32(m_open.size()));
    putCount(m_open, quint32(cells.size()));
    for (const QString &cell : cells)
        putText(m_open, cell);
    ++m_size;
    if (qsizetype(m_openStarts.size()) == kBlockRows)
        closeBlock();
}

void PackedRows::closeBlock()
{
    m_blocks.Add(m_open.constData(), m_open.size());
    m_open.resize(0); // keeps its room for the next block
    m_openStarts.clear();
}

const char *PackedRows::rowBytes(qsizetype row) const
{
    const qsizetype block = row / kBlockRows;
    const qsizetype inBlock = row % kBlockRows;
    if (block == m_blocks.Count())
        return m_open.constData() + m_openStarts[size_t(inBlock)];
    PackedBlocks::Slot &slot = m_blocks.Unpacked(block);
    if (slot.starts.empty()) {
        const char *p = slot.bytes.constData();
        // A full block always holds kBlockRows rows, so the walk reads exactly that many, skipping
        // each cell by its length.
        for (qsizetype r = 0; r < kBlockRows; ++r) {
            slot.starts.push_back(quint32(p - slot.bytes.constData()));
            for (quint32 cells = takeCount(p); cells > 0; --cells)
                p += takeCount(p);
        }
    }
    return slot.bytes.constData() + slot.starts[size_t(inBlock)];
}

QStringList PackedRows::Row(qsizetype row) const
{
    if (row < 0 || row >= m_size)
        return {};
    const char *p = rowBytes(row);
    const quint32 cells = takeCount(p);
    QStringList texts;
    texts.reserve(cells);
    for (quint32 c = 0; c < cells; ++c) {
        const quint32 length = takeCount(p);
        texts.append(QString::fromUtf8(p, length));
        p += length;
    }
    return texts;
}

QString PackedRows::Cell(qsizetype row, int col) const
{
    if (row < 0 || row >= m_size || col < 0)
        return {};
    const char *p = rowBytes(row);
    const quint32 cells = takeCount(p);
    if (quint32(col) >= cells)
        return {};
    for (int c = 0; c < col; ++c)
        p += takeCount(p);
    const quint32 length = takeCount(p);
    return QString::fromUtf8(p, length);
}

} // namespace kv
