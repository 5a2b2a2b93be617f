#include "PackedBlocks.h"

#include <QtEndian>

#include <vector>

#include <zlib.h>

namespace kv {

namespace {

// One compression state for all blocks of a thread, made once and reset for each block: making
// and freeing it for every block (as qCompress does) cost many times the compression itself.
// The fastest level: the rows of a list repeat so much that it keeps most of the gain.
class Deflater {
public:
    Deflater() { m_ready = deflateInit(&m_stream, 1) == Z_OK; }
    ~Deflater()
    {
        if (m_ready)
            deflateEnd(&m_stream);
    }
    Deflater(const Deflater &) = delete;
    Deflater &operator=(const Deflater &) = delete;

    // The bytes as qUncompress reads them: their count (4 bytes, big-endian), then the zlib
    // stream; in an array of its own size.
    QByteArray compress(const char *bytes, qsizetype size)
    {
        if (!m_ready || deflateReset(&m_stream) != Z_OK)
            return fallback(bytes, size);
        const uLong bound = deflateBound(&m_stream, uLong(size));
        if (m_out.size() < 4 + bound)
            m_out.resize(4 + bound);
        qToBigEndian(quint32(size), m_out.data());
        m_stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes));
        m_stream.avail_in = uInt(size);
        m_stream.next_out = m_out.data() + 4;
        m_stream.avail_out = uInt(bound);
        if (deflate(&m_stream, Z_FINISH) != Z_STREAM_END)
            return fallback(bytes, size);
        return QByteArray(reinterpret_cast<const char *>(m_out.data()), qsizetype(4 + m_stream.total_out));
    }

private:
    static QByteArray fallback(const char *bytes, qsizetype size)
    {
        QByteArray packed = qCompress(reinterpret_cast<const uchar *>(bytes), size, 1);
        packed.squeeze();
        return packed;
    }

    z_stream m_stream{};
    bool m_ready = false;
    std::vector<Bytef> m_out;
};

} // namespace

void PackedBlocks::Add(const char *bytes, qsizetype size)
{
    thread_local Deflater deflater;
    m_blocks.push_back(deflater.compress(bytes, size));
}

PackedBlocks::Slot &PackedBlocks::Unpacked(qsizetype block) const
{
    for (Slot &slot : m_slots)
        if (slot.block == block)
            return slot;
    Slot &slot = m_slots[size_t(m_nextSlot)];
    m_nextSlot = (m_nextSlot + 1) % kSlots;
    slot.block = block;
    slot.bytes = qUncompress(m_blocks[size_t(block)]);
    slot.starts.clear();
    return slot;
}

void PackedBlocks::Clear()
{
    m_blocks = {};
    for (Slot &slot : m_slots)
        slot = Slot{};
    m_nextSlot = 0;
}

} // namespace kv
