#pragma once
// Blocks of bytes kept compressed, for row stores of hundreds of thousands of rows: a full block
// is compressed once when it is added; reading one unpacks it into one of a few slots, and the
// last few blocks read stay unpacked, so painting a screen of rows or a walk from the first row
// to the last (or back) unpacks each block once. A slot also keeps where each row of its block
// begins, filled by the store that knows its rows' layout.
//
// Blocks are compressed on a worker thread while the caller goes on filling the next ones, so a
// list fetched from the database does not wait for its compression; they go to the worker kBatch
// at a time (waking it for each block cost more than compressing it), or as soon as kBatchBytes
// of them wait (large blocks one by one, so few unpacked bytes wait beside the store). The blocks
// keep the order in which they were added and Count counts them at once; reading a block whose
// compression has not ended hands it over at once and waits for it. At most kPending blocks wait
// to be compressed: beyond that Add waits, so a producer faster than the worker does not pile up
// unpacked bytes.
#include <QByteArray>

#include <array>
#include <deque>
#include <memory>
#include <vector>

namespace kv {

class PackedBlocks {
public:
    struct Slot {
        qsizetype block = -1;
        QByteArray bytes;            // the block unpacked
        std::vector<quint32> starts; // where each row begins in bytes; empty when just unpacked
    };

    PackedBlocks();
    ~PackedBlocks();
    PackedBlocks(PackedBlocks &&other) noexcept;
    PackedBlocks &operator=(PackedBlocks &&other) noexcept;
    PackedBlocks(const PackedBlocks &) = delete;
    PackedBlocks &operator=(const PackedBlocks &) = delete;

    // The bytes compressed as the next block.
    void Add(const char *bytes, qsizetype size);
    qsizetype Count() const { return qsizetype(m_blocks.size()); }
    // Block `block` unpacked; valid until kSlots other blocks are read.
    Slot &Unpacked(qsizetype block) const;
    void Clear();

    static constexpr int kSlots = 4;
    static constexpr int kBatch = 8;
    static constexpr int kPending = 32; // more than kBatch
    static constexpr qsizetype kBatchBytes = 64 * 1024;

private:
    struct Block {
        QByteArray packed;
        bool ready = false; // written by the worker under Packing's lock until it is true
    };
    struct Packing;
    struct Unsent {
        Block *block;
        QByteArray bytes;
    };
    // Hands the blocks not yet handed over to a worker.
    void send() const;
    // Returns when no block is waiting for its compression.
    void finishPacking() const;

    // A deque: the worker writes into a block while later ones are added, and adding moves none.
    std::deque<Block> m_blocks;
    std::unique_ptr<Packing> m_packing; // made with the first block
    mutable std::vector<Unsent> m_unsent; // added, not handed to a worker yet
    mutable qsizetype m_unsentBytes = 0;  // their bytes
    mutable std::array<Slot, kSlots> m_slots;
    mutable int m_nextSlot = 0;
};

} // namespace kv
