#include "network/mapping/ModelArena.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {

// Blocks grow from the first size to the last one; the last stays below the
// C library's threshold for mapping pages of their own, so that blocks are
// reused from the heap instead of faulted in afresh for every reply.
constexpr std::size_t kModelArenaFirstBlock = 4u << 10;
constexpr std::size_t kModelArenaLargestBlock = 64u << 10;
// Large enough that the objects released while the arena is open never
// bring the count to zero.
constexpr std::uint64_t kModelArenaOpenBias = std::uint64_t{1} << 62;

thread_local ModelArena* tModelArenaOpen = nullptr;
std::atomic<std::size_t> gModelArenasAlive{0};

}  // namespace

struct ModelArena::Block {
    Block* next;
};

ModelArena::Scope::Scope() {
    if (tModelArenaOpen) return;
    opened_ = new ModelArena();
    tModelArenaOpen = opened_;
}

ModelArena::Scope::~Scope() {
    if (!opened_) return;
    tModelArenaOpen = nullptr;
    opened_->close();
}

ModelArena::ModelArena() : nextBlockBytes_(kModelArenaFirstBlock), live_(kModelArenaOpenBias) {
    gModelArenasAlive.fetch_add(1, std::memory_order_relaxed);
}

std::size_t ModelArena::aliveCount() { return gModelArenasAlive.load(std::memory_order_relaxed); }

ModelArena* ModelArena::current() { return tModelArenaOpen; }

void* ModelArena::allocateInNewBlock(std::size_t bytes, std::size_t alignment) {
    const std::size_t header = std::max<std::size_t>(sizeof(Block), alignof(std::max_align_t));
    const std::size_t size = std::max(nextBlockBytes_, header + bytes + alignment);
    auto* block = static_cast<Block*>(std::malloc(size));
    if (!block) throw std::bad_alloc();
    block->next = blocks_;
    blocks_ = block;
    ++blockCount_;
    end_ = reinterpret_cast<unsigned char*>(block) + size;
    next_ = reinterpret_cast<unsigned char*>(block) + header;
    nextBlockBytes_ = std::min(nextBlockBytes_ * 2, kModelArenaLargestBlock);
    return allocate(bytes, alignment);
}

void ModelArena::release() {
    if (live_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

void ModelArena::close() {
    // What is left once the objects placed are taken from the bias: the ones alive.
    const std::uint64_t settle = kModelArenaOpenBias - placed_;
    if (live_.fetch_sub(settle, std::memory_order_acq_rel) == settle) delete this;
}

ModelArena::~ModelArena() {
    while (blocks_) {
        Block* next = blocks_->next;
        std::free(blocks_);
        blocks_ = next;
    }
    gModelArenasAlive.fetch_sub(1, std::memory_order_relaxed);
}
