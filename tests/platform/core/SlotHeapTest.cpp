// Small blocks made while a thread asks for slot storage come from slots that
// stay alive while any of their blocks does, from whichever thread frees it.
#include "core/SlotHeap.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

namespace {

#define SKIP_WITHOUT_SLOT_HEAP()                                                         \
    if (!SlotHeap::kServesOperatorNew) GTEST_SKIP() << "the sanitizer's operator new is in place"

// A text of `length` bytes made with slot storage (std::string's own buffer).
std::string slotHeapTestText(char fill, std::size_t length) {
    const SlotHeap::Use use;
    return std::string(length, fill);
}

// Frees a text's storage (assigning an empty text would keep it).
void slotHeapTestFree(std::string& text) { std::string().swap(text); }

TEST(SlotHeapTest, OnlySmallBlocksMadeWhileInUseComeFromSlots) {
    SKIP_WITHOUT_SLOT_HEAP();
    EXPECT_FALSE(SlotHeap::inUse());
    const std::string inSlot = slotHeapTestText('a', 100);
    EXPECT_TRUE(SlotHeap::owns(inSlot.data()));
    EXPECT_FALSE(SlotHeap::inUse()) << "switched off again at the end of the scope";
    const std::string outside(100, 'b');
    EXPECT_FALSE(SlotHeap::owns(outside.data()));
    // A copy of slot storage made later is the heap's.
    const std::string copy = inSlot;
    EXPECT_FALSE(SlotHeap::owns(copy.data()));

    const SlotHeap::Use use;
    {
        // Nested switches restore the outer state.
        const SlotHeap::Use inner;
    }
    EXPECT_TRUE(SlotHeap::inUse());
    const std::string large(SlotHeap::kLargestBlock + 1, 'c');
    EXPECT_FALSE(SlotHeap::owns(large.data()));
    const std::string largest(SlotHeap::kLargestBlock - 1, 'd');  // with its terminating zero
    EXPECT_TRUE(SlotHeap::owns(largest.data()));
    struct alignas(64) Aligned {
        char bytes[64];
    };
    const auto aligned = std::make_unique<Aligned>();
    EXPECT_FALSE(SlotHeap::owns(aligned.get()));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(aligned.get()) % 64, 0u);
    const std::unique_ptr<char[]> array(new char[40]);
    EXPECT_TRUE(SlotHeap::owns(array.get()));
    const std::unique_ptr<int> nothrow(new (std::nothrow) int(7));
    ASSERT_TRUE(nothrow);
    EXPECT_TRUE(SlotHeap::owns(nothrow.get()));
    // Every block is 16-byte aligned and distinct, also those of nothing.
    void* const empty1 = ::operator new(0);
    void* const empty2 = ::operator new(0);
    EXPECT_NE(empty1, empty2);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(empty1) % 16, 0u);
    ::operator delete(empty1);
    ::operator delete(empty2);
}

TEST(SlotHeapTest, ABlockKeptOutlivesItsSlotsOtherBlocksAndIsNeverReused) {
    SKIP_WITHOUT_SLOT_HEAP();
    // Fill the thread's slot with blocks and keep only one of them.
    std::vector<std::string> blocks;
    for (std::size_t i = 0; i < 2 * SlotHeap::kSlotBytes / 1024; ++i) {
        blocks.push_back(slotHeapTestText(static_cast<char>('A' + i % 26), 1000));
    }
    std::string kept = std::move(blocks[3]);
    const std::string expected(1000, static_cast<char>('A' + 3));
    ASSERT_EQ(kept, expected);
    ASSERT_TRUE(SlotHeap::owns(kept.data()));
    blocks.clear();
    const std::size_t inUse = SlotHeap::slotsInUse();
    // Many more blocks made and freed: other slots are reused, not the kept one's.
    const std::size_t made = SlotHeap::slotsMade();
    for (int round = 0; round < 50; ++round) {
        std::vector<std::string> churn;
        for (std::size_t i = 0; i < 3 * SlotHeap::kSlotBytes / 512; ++i) churn.push_back(slotHeapTestText('z', 500));
    }
    EXPECT_EQ(kept, expected);
    EXPECT_LE(SlotHeap::slotsMade(), made + 6) << "slots are reused";
    EXPECT_EQ(SlotHeap::slotsInUse(), inUse);
    // The kept block's slot is the only one it holds: freeing it gives that back.
    slotHeapTestFree(kept);
    EXPECT_EQ(SlotHeap::slotsInUse(), inUse - 1);
}

TEST(SlotHeapTest, BlocksFreedOnOtherThreadsAndThreadsThatEndGiveTheirSlotsBack) {
    SKIP_WITHOUT_SLOT_HEAP();
    const std::size_t before = SlotHeap::slotsInUse();
    std::vector<std::string> made;
    std::thread maker([&] {
        for (int i = 0; i < 300; ++i) made.push_back(slotHeapTestText('m', 400));
    });
    maker.join();
    // The maker's last slot was let go when it ended; its blocks hold it.
    EXPECT_GE(SlotHeap::slotsInUse(), before + 2);
    for (const auto& text : made) ASSERT_EQ(text, std::string(400, 'm'));
    // Freed on two other threads at once.
    std::thread first([&] {
        for (std::size_t i = 0; i < made.size(); i += 2) slotHeapTestFree(made[i]);
    });
    std::thread second([&] {
        for (std::size_t i = 1; i < made.size(); i += 2) slotHeapTestFree(made[i]);
    });
    first.join();
    second.join();
    EXPECT_EQ(SlotHeap::slotsInUse(), before);
}

TEST(SlotHeapTest, FreesOfAThreadThatGoesOnAreCountedWhenItFreesElsewhereOrEnds) {
    SKIP_WITHOUT_SLOT_HEAP();
    const std::size_t before = SlotHeap::slotsInUse();
    // Made by a thread that has ended: its slots are counted by their blocks alone.
    std::vector<std::string> made;
    std::thread([&] {
        for (int i = 0; i < 400; ++i) made.push_back(slotHeapTestText('f', 400));
    }).join();
    const std::size_t slots = SlotHeap::slotsInUse() - before;
    ASSERT_GE(slots, 3u);
    ASSERT_NE(reinterpret_cast<std::uintptr_t>(made.front().data()) / SlotHeap::kSlotBytes,
              reinterpret_cast<std::uintptr_t>(made.back().data()) / SlotHeap::kSlotBytes);

    std::promise<void> lastSlotFreed, mayFreeFirst, firstFreed, mayEnd;
    std::future<void> mayFreeFirstSignal = mayFreeFirst.get_future();
    std::future<void> mayEndSignal = mayEnd.get_future();
    std::thread freer([&] {
        for (std::size_t i = 1; i < made.size(); ++i) slotHeapTestFree(made[i]);
        lastSlotFreed.set_value();
        mayFreeFirstSignal.wait();
        slotHeapTestFree(made[0]);
        firstFreed.set_value();
        mayEndSignal.wait();
    });
    lastSlotFreed.get_future().wait();
    // The last slot's frees are not counted yet; the first slot holds made[0].
    EXPECT_EQ(SlotHeap::slotsInUse(), before + 2);
    mayFreeFirst.set_value();
    firstFreed.get_future().wait();
    // A free in another slot counted the last slot's; made[0]'s is not counted yet.
    EXPECT_EQ(SlotHeap::slotsInUse(), before + 1);
    mayEnd.set_value();
    freer.join();
    EXPECT_EQ(SlotHeap::slotsInUse(), before) << "counted when the thread ended";
}

}  // namespace
