#include "PackedBlocks.h"

namespace kv {

void PackedBlocks::Add(const char *bytes, qsizetype size)
{
    // The fastest compression: the rows of a list repeat so much that it keeps most of the gain.
    QByteArray packed = qCompress(reinterpret_cast<const uchar *>(bytes), size, 1);
    packed.squeeze();
    m_blocks.push_back(std::move(packed));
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
