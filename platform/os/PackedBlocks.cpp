#include "PackedBlocks.h"

#include <QThreadPool>
#include <QtEndian>

#include <condition_variable>
#include <mutex>
#include <utility>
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

QByteArray compressed(const QByteArray &bytes)
{
    thread_local Deflater deflater;
    return deflater.compress(bytes.constData(), bytes.size());
}

// The workers of every block store. Two are plenty: compressing a block takes a fraction of the
// time its rows take to fetch.
QThreadPool &packers()
{
    static QThreadPool pool;
    static const bool limited = [] {
        pool.setMaxThreadCount(2);
        return true;
    }();
    Q_UNUSED(limited);
    return pool;
}

} // namespace

// The blocks handed to the workers and not compressed yet; the workers hold it while they run, so
// it lives apart from the store, which may move meanwhile.
struct PackedBlocks::Packing {
    std::mutex mutex;
    std::condition_variable changed; // a block was compressed
    int pending = 0;
};

PackedBlocks::PackedBlocks() = default;

PackedBlocks::~PackedBlocks()
{
    finishPacking();
}

PackedBlocks::PackedBlocks(PackedBlocks &&other) noexcept
    : m_blocks(std::move(other.m_blocks)), m_packing(std::move(other.m_packing)), m_unsent(std::move(other.m_unsent)),
      m_unsentBytes(other.m_unsentBytes), m_slots(std::move(other.m_slots)), m_nextSlot(other.m_nextSlot)
{
    other.Clear();
}

PackedBlocks &PackedBlocks::operator=(PackedBlocks &&other) noexcept
{
    if (this != &other) {
        // A worker may still write into the blocks this store gives up.
        finishPacking();
        m_blocks = std::move(other.m_blocks);
        m_packing = std::move(other.m_packing);
        m_unsent = std::move(other.m_unsent);
        m_unsentBytes = other.m_unsentBytes;
        m_slots = std::move(other.m_slots);
        m_nextSlot = other.m_nextSlot;
        other.Clear();
    }
    return *this;
}

void PackedBlocks::Add(const char *bytes, qsizetype size)
{
    if (!m_packing)
        m_packing = std::make_unique<Packing>();
    Packing *packing = m_packing.get();
    Block *block = nullptr;
    {
        std::unique_lock lock(packing->mutex);
        packing->changed.wait(lock, [packing] { return packing->pending < kPending; });
        ++packing->pending;
        block = &m_blocks.emplace_back();
    }
    m_unsent.push_back({block, QByteArray(bytes, size)});
    m_unsentBytes += size;
    if (m_unsent.size() >= size_t(kBatch) || m_unsentBytes >= kBatchBytes)
        send();
}

void PackedBlocks::send() const
{
    if (m_unsent.empty())
        return;
    Packing *packing = m_packing.get();
    packers().start([packing, blocks = std::move(m_unsent)] {
        for (const Unsent &unsent : blocks) {
            QByteArray packed = compressed(unsent.bytes);
            const std::lock_guard lock(packing->mutex);
            unsent.block->packed = std::move(packed);
            unsent.block->ready = true;
            --packing->pending;
            packing->changed.notify_all();
        }
    });
    m_unsent = {};
    m_unsentBytes = 0;
}

void PackedBlocks::finishPacking() const
{
    if (!m_packing)
        return;
    send();
    Packing *packing = m_packing.get();
    std::unique_lock lock(packing->mutex);
    packing->changed.wait(lock, [packing] { return packing->pending == 0; });
}

PackedBlocks::Slot &PackedBlocks::Unpacked(qsizetype block) const
{
    for (Slot &slot : m_slots)
        if (slot.block == block)
            return slot;
    const Block &packed = m_blocks[size_t(block)];
    if (m_packing) {
        send();
        Packing *packing = m_packing.get();
        std::unique_lock lock(packing->mutex);
        packing->changed.wait(lock, [&packed] { return packed.ready; });
    }
    Slot &slot = m_slots[size_t(m_nextSlot)];
    m_nextSlot = (m_nextSlot + 1) % kSlots;
    slot.block = block;
    slot.bytes = qUncompress(packed.packed);
    slot.starts.clear();
    return slot;
}

void PackedBlocks::Clear()
{
    finishPacking();
    m_blocks = {};
    m_unsent = {};
    m_unsentBytes = 0;
    for (Slot &slot : m_slots)
        slot = Slot{};
    m_nextSlot = 0;
}

} // namespace kv
