#include "core/SlotHeap.h"

#include <mutex>
#include <new>

#include <pthread.h>
#include <sys/mman.h>

namespace {

// Larger than the blocks a slot can hold, so that the blocks freed while the
// slot is still being filled never bring its count to zero.
constexpr std::uint64_t kSlotHeapFillingBias = std::uint64_t{1} << 40;
// The slot's count sits on a cache line of its own, apart from the blocks
// the filling thread writes.
constexpr std::size_t kSlotHeapHeader = 64;
// The range is made writable this much at a time, as slots are cut from it:
// a reservation without access costs no memory under any overcommit rule.
constexpr std::size_t kSlotHeapWritableStep = std::size_t{1} << 20;
// Free slots kept with their pages; one freed beyond these gives its pages
// back, so that a burst of large replies does not stay resident.
constexpr std::size_t kSlotHeapKeptFree = 128;

}  // namespace

struct SlotHeap::Slot {
    std::atomic<std::uint64_t> live;
    Slot* nextFree;
};

struct SlotHeap::Shared {
    std::mutex lock;
    unsigned char* start = nullptr;
    std::size_t writable = 0;
    std::size_t taken = 0;
    bool reserveFailed = false;
    Slot* free = nullptr;
    std::atomic<std::size_t> freeCount{0};
    // No slot could be had last time: later fills go to the heap at once
    // until a slot comes back.
    std::atomic<bool> exhausted{false};
};

constinit SlotHeap::Shared SlotHeap::shared_;

SlotHeap::Slot* SlotHeap::takeSlot() {
    Shared& s = shared_;
    // A process that forks (the simulator's second launch) while another
    // thread holds the lock would leave it held in the child: the lock is
    // taken across the fork, as the C library does with its heap's.
    static const bool kSlotHeapForkSafe = [] {
        pthread_atfork([] { shared_.lock.lock(); }, [] { shared_.lock.unlock(); }, [] { shared_.lock.unlock(); });
        return true;
    }();
    (void)kSlotHeapForkSafe;
    std::lock_guard<std::mutex> guard(s.lock);
    void* at = nullptr;
    if (s.free) {
        at = s.free;
        s.free = s.free->nextFree;
        s.freeCount.fetch_sub(1, std::memory_order_relaxed);
    } else {
        if (!s.start) {
            if (s.reserveFailed) return nullptr;
            // One slot more, so that the range can start on a slot boundary
            // (a block finds its slot by rounding its address down).
            void* reserved = mmap(nullptr, kRangeBytes + kSlotBytes, PROT_NONE,
                                  MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
            if (reserved == MAP_FAILED) {
                s.reserveFailed = true;
                return nullptr;
            }
            const auto base = reinterpret_cast<std::uintptr_t>(reserved);
            const std::uintptr_t aligned = (base + kSlotBytes - 1) & ~std::uintptr_t{kSlotBytes - 1};
            if (aligned > base) munmap(reserved, aligned - base);
            munmap(reinterpret_cast<void*>(aligned + kRangeBytes), base + kSlotBytes - aligned);
            s.start = reinterpret_cast<unsigned char*>(aligned);
            rangeStart_.store(aligned, std::memory_order_relaxed);
        }
        if (s.taken + kSlotBytes > kRangeBytes) return nullptr;
        if (s.taken + kSlotBytes > s.writable) {
            if (mprotect(s.start + s.writable, kSlotHeapWritableStep, PROT_READ | PROT_WRITE) != 0) return nullptr;
            s.writable += kSlotHeapWritableStep;
        }
        at = s.start + s.taken;
        s.taken += kSlotBytes;
        rangeTaken_.store(s.taken, std::memory_order_release);
    }
    return ::new (at) Slot{{kSlotHeapFillingBias}, nullptr};
}

void SlotHeap::putBack(Slot* slot) {
    Shared& s = shared_;
    if (s.freeCount.load(std::memory_order_relaxed) >= kSlotHeapKeptFree) {
        madvise(slot, kSlotBytes, MADV_DONTNEED);
    }
    std::lock_guard<std::mutex> guard(s.lock);
    slot->nextFree = s.free;
    s.free = slot;
    s.freeCount.fetch_add(1, std::memory_order_relaxed);
    s.exhausted.store(false, std::memory_order_relaxed);
}

// When a thread ends, the slot it was filling is let go and its frees are
// counted (through a thread-specific key: the C++ run-time's per-thread
// destructors take the loader's lock). The main thread's stay until the
// process ends.
void SlotHeap::finishAtThreadExit() {
    static const pthread_key_t key = [] {
        pthread_key_t made{};
        pthread_key_create(&made, [](void*) {
            thread_.finishesAtExit = false;
            countFrees();
            if (thread_.slot) finishSlot();
        });
        return made;
    }();
    pthread_setspecific(key, &shared_);
    thread_.finishesAtExit = true;
}

void* SlotHeap::allocateInNewSlot(std::size_t bytes) {
    if (thread_.slot) finishSlot();
    if (!thread_.finishesAtExit) finishAtThreadExit();
    if (shared_.exhausted.load(std::memory_order_relaxed)) return nullptr;
    Slot* slot = takeSlot();
    if (!slot) {
        shared_.exhausted.store(true, std::memory_order_relaxed);
        return nullptr;
    }
    thread_.slot = slot;
    thread_.placed = 0;
    thread_.next = reinterpret_cast<unsigned char*>(slot) + kSlotHeapHeader;
    thread_.end = reinterpret_cast<unsigned char*>(slot) + kSlotBytes;
    return allocate(bytes);
}

void SlotHeap::finishSlot() {
    Slot* slot = thread_.slot;
    // The blocks placed stay counted; the bias goes.
    const std::uint64_t settle = kSlotHeapFillingBias - thread_.placed;
    thread_.slot = nullptr;
    thread_.next = nullptr;
    thread_.end = nullptr;
    thread_.placed = 0;
    if (slot->live.fetch_sub(settle, std::memory_order_acq_rel) == settle) putBack(slot);
}

void SlotHeap::releaseInAnotherSlot(Slot* slot) {
    countFrees();
    if (!thread_.finishesAtExit) finishAtThreadExit();
    thread_.freedSlot = slot;
    thread_.freed = 1;
}

void SlotHeap::countFrees() {
    Slot* slot = thread_.freedSlot;
    if (!slot) return;
    const std::uint64_t freed = thread_.freed;
    thread_.freedSlot = nullptr;
    thread_.freed = 0;
    if (slot->live.fetch_sub(freed, std::memory_order_acq_rel) == freed) putBack(slot);
}

std::size_t SlotHeap::slotsMade() {
    std::lock_guard<std::mutex> guard(shared_.lock);
    return shared_.taken / kSlotBytes;
}

std::size_t SlotHeap::slotsInUse() {
    countFrees();
    std::lock_guard<std::mutex> guard(shared_.lock);
    return shared_.taken / kSlotBytes - shared_.freeCount.load(std::memory_order_relaxed);
}
