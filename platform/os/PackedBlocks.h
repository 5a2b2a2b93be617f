#pragma once
// Blocks of bytes kept compressed, for row stores of hundreds of thousands of rows: a full block
// is compressed once when it is added; reading one unpacks it into one of a few slots, and the
// last few blocks read stay unpacked, so painting a screen of rows or a walk from the first row
// to the last (or back) unpacks each block once. A slot also keeps where each row of its block
// begins, filled by the store that knows its rows' layout.
#include <QByteArray>

#include <array>
#include <vector>

namespace kv {

class PackedBlocks {
public:
    struct Slot {
        qsizetype block = -1;
        QByteArray bytes;            // the block unpacked
        std::vector<quint32> starts; // where each row begins in bytes; empty when just unpacked
    };

    // The bytes compressed as the next block.
    void Add(const char *bytes, qsizetype size);
    qsizetype Count() const { return qsizetype(m_blocks.size()); }
    // Block `block` unpacked; valid until kSlots other blocks are read.
    Slot &Unpacked(qsizetype block) const;
    void Clear();

    static constexpr int kSlots = 4;

private:
    std::vector<QByteArray> m_blocks;
    mutable std::array<Slot, kSlots> m_slots;
    mutable int m_nextSlot = 0;
};

} // namespace kv
