// The compressed block store: whatever the workers are doing, the blocks come back exactly as they
// were added and in their order, across moves of the store, a Clear and its end while blocks are
// still being compressed.
#include "platform/os/PackedBlocks.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <utility>

namespace {

// Block n: its own bytes, of a size that differs from block to block (some empty, some large).
QByteArray blockOf(int n)
{
    QByteArray bytes;
    const int size = n % 17 == 0 ? 0 : 500 + (n * 7919) % 40000;
    bytes.reserve(size);
    for (int i = 0; i < size; ++i)
        bytes.append(char('a' + (i / 7 + n) % 26));
    return bytes;
}

void add(kv::PackedBlocks &store, int first, int count)
{
    for (int n = first; n < first + count; ++n) {
        const QByteArray bytes = blockOf(n);
        store.Add(bytes.constData(), bytes.size());
    }
}

// Reads the blocks first..first+count-1 in an order that jumps back and forth.
void expectBlocks(const kv::PackedBlocks &store, int first, int count)
{
    ASSERT_EQ(store.Count(), count);
    for (int i = 0; i < count; ++i) {
        const int b = (i * 37) % count;
        ASSERT_EQ(store.Unpacked(b).bytes, blockOf(first + b)) << b;
    }
}

TEST(PackedBlocks, BlocksComeBackInOrderWhileTheWorkersCompress)
{
    // Several times the blocks that may wait for their compression, read at once.
    constexpr int kBlocks = kv::PackedBlocks::kPending * 5;
    kv::PackedBlocks store;
    add(store, 0, kBlocks);
    expectBlocks(store, 0, kBlocks);

    // Moved while its blocks are still being compressed: the new owner reads them all.
    kv::PackedBlocks filling;
    add(filling, 1000, kBlocks);
    kv::PackedBlocks moved(std::move(filling));
    EXPECT_EQ(filling.Count(), 0);
    add(moved, 1000 + kBlocks, 3);
    expectBlocks(moved, 1000, kBlocks + 3);

    // Moved over a store whose own blocks are still being compressed.
    add(filling, 2000, kBlocks);
    add(store, 3000, kBlocks);
    store = std::move(filling);
    expectBlocks(store, 2000, kBlocks);

    // Cleared while compressing, then filled again.
    add(store, 4000, kBlocks);
    store.Clear();
    EXPECT_EQ(store.Count(), 0);
    add(store, 5000, 10);
    expectBlocks(store, 5000, 10);
}

TEST(PackedBlocks, AStoreEndsWhileItsBlocksAreStillBeingCompressed)
{
    // Each store ends right after its blocks were handed to the workers; the last one is kept
    // and read, so the workers went on with the right blocks.
    std::unique_ptr<kv::PackedBlocks> last;
    for (int round = 0; round < 20; ++round) {
        last = std::make_unique<kv::PackedBlocks>();
        add(*last, round, kv::PackedBlocks::kPending);
    }
    expectBlocks(*last, 19, kv::PackedBlocks::kPending);
}

} // namespace
