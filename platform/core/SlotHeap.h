#pragma once
// Storage for small blocks that are mostly made and freed together (the texts,
// lists and raw values of the models of one reply), cut in turn from 64 KB
// slots of one reserved address range instead of taken from the C library's
// heap one by one.
//
// The process's `operator new` (core/ProcessNew.cpp) takes a block from here
// only while a `Use` is alive on the calling thread, and only up to
// kLargestBlock; everything else goes to the heap. Each thread fills a slot of
// its own until it is full or the thread ends.
// `operator delete` tells a slot's block by its address (one subtraction and
// compare) and gives it back to its slot.
//
// Each slot counts its living blocks, from any thread. A slot goes back for
// reuse only once no thread fills it any more and its count is zero, so a
// block stays valid for as long as it is not freed, wherever it was moved
// (a text moved out of a model, a list swapped into a cache): keeping it keeps
// its slot. Past the range (1 GB) blocks come from the heap.
//
// In sanitized builds the sanitizer's own operator new stays: no block comes
// from here (kServesOperatorNew is false).
#include <atomic>
#include <cstddef>
#include <cstdint>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define OV_SLOT_HEAP_SERVES_NEW 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define OV_SLOT_HEAP_SERVES_NEW 0
#endif
#endif
#ifndef OV_SLOT_HEAP_SERVES_NEW
#define OV_SLOT_HEAP_SERVES_NEW 1
#endif

class SlotHeap {
public:
    static constexpr std::size_t kSlotBytes = std::size_t{64} << 10;
    static constexpr std::size_t kLargestBlock = std::size_t{8} << 10;
    static constexpr std::size_t kRangeBytes = std::size_t{1} << 30;
    static constexpr bool kServesOperatorNew = OV_SLOT_HEAP_SERVES_NEW != 0;

    // While alive, this thread's small `new`s come from its slot. Only
    // around statements that make storage owned by what they fill, never
    // around code that may keep other storage (app code, caches).
    class Use {
    public:
        Use() : previous_(thread_.use) { thread_.use = true; }
        ~Use() { thread_.use = previous_; }
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

    private:
        bool previous_;
    };

    static bool inUse() { return thread_.use; }

    // A block of `bytes` from this thread's slot (16-byte aligned), or nullptr
    // when it is too large or no slot can be had.
    static void* allocate(std::size_t bytes) {
        if (bytes > kLargestBlock) return nullptr;
        std::size_t rounded = (bytes + 15) & ~std::size_t{15};
        if (rounded == 0) rounded = 16;  // distinct blocks for `new` of nothing
        unsigned char* at = thread_.next;
        if (static_cast<std::size_t>(thread_.end - at) < rounded) return allocateInNewSlot(bytes);
        thread_.next = at + rounded;
        ++thread_.placed;
        return at;
    }

    static bool owns(const void* block) {
        // The start is set before anything is taken (release / acquire).
        const std::uintptr_t taken = rangeTaken_.load(std::memory_order_acquire);
        return reinterpret_cast<std::uintptr_t>(block) - rangeStart_.load(std::memory_order_relaxed) < taken;
    }
    // Gives an owned block back to its slot (from any thread). Blocks of one
    // slot freed in a row by a thread are counted off the slot together, when
    // the thread frees a block of another slot, asks for slotsInUse() or ends:
    // one atomic operation for a run of frees. Counting late only keeps a
    // slot from reuse longer.
    static void release(void* block) {
        auto* slot = reinterpret_cast<Slot*>(reinterpret_cast<std::uintptr_t>(block) & ~std::uintptr_t{kSlotBytes - 1});
        if (slot == thread_.freedSlot) {
            ++thread_.freed;
            return;
        }
        releaseInAnotherSlot(slot);
    }

    // Slots taken from the range and not back for reuse (once this thread's
    // frees are counted), and slots ever taken from the range (for tests and
    // measurements).
    static std::size_t slotsInUse();
    static std::size_t slotsMade();

private:
    struct Slot;
    struct Shared;
    struct ThreadState {
        unsigned char* next;
        unsigned char* end;
        Slot* slot;
        std::uint64_t placed;
        // The slot of the last blocks freed, and how many not yet counted off.
        Slot* freedSlot;
        std::uint64_t freed;
        bool use;
        bool finishesAtExit;
    };

    static void* allocateInNewSlot(std::size_t bytes);
    static void finishSlot();
    static void finishAtThreadExit();
    static void releaseInAnotherSlot(Slot* slot);
    static void countFrees();
    static Slot* takeSlot();
    static void putBack(Slot* slot);

    // No constructor or destructor: read directly, without the run-time's
    // per-thread set-up; only executables link this library.
    [[gnu::tls_model("initial-exec")]] static inline constinit thread_local ThreadState thread_{};
    // The range's start and how much of it has been cut into slots so far.
    static inline std::atomic<std::uintptr_t> rangeStart_{0};
    static inline std::atomic<std::uintptr_t> rangeTaken_{0};
    static Shared shared_;
};
