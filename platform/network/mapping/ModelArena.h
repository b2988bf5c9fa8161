#pragma once
// Memory for the models of one mapping, taken in blocks instead of one
// allocation per model: a reply of thousands of models costs a few dozen
// allocations, and freeing them costs no per-model work in the allocator.
//
// Each model (and its shared pointer's count) lives in the arena and holds
// it: the arena frees its blocks once the mapping that opened it is over and
// the last of its models is gone, on whichever thread that happens. A model
// kept alone keeps its whole reply's blocks; a reply's models are mostly kept
// or dropped together.
//
// Only the thread that opened the arena places models in it, while its
// scope is open (ModelArena::Scope); models are released from any thread.
#include <atomic>
#include <cstddef>
#include <cstdint>

class ModelArena {
public:
    // Opens an arena for the mappings of this thread until the scope ends;
    // a scope opened inside another one shares the outer arena.
    class Scope {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ModelArena* opened_ = nullptr;
    };

    // The arena open on this thread, or nullptr.
    static ModelArena* current();

    // Room for one object; only on the opening thread while its scope is open.
    // `alignment` is a power of two, as every alignof is.
    void* allocate(std::size_t bytes, std::size_t alignment) {
        const auto address = reinterpret_cast<std::uintptr_t>(next_);
        const std::uintptr_t aligned = (address + alignment - 1) & ~(std::uintptr_t{alignment} - 1);
        if (!next_ || aligned + bytes > reinterpret_cast<std::uintptr_t>(end_)) {
            return allocateInNewBlock(bytes, alignment);
        }
        unsigned char* at = next_ + (aligned - address);
        next_ = at + bytes;
        ++placed_;
        return at;
    }
    // One object placed here is gone.
    void release();

    // Blocks taken so far, and arenas not yet freed in the process (for
    // tests and measurements).
    std::size_t blockCount() const { return blockCount_; }
    static std::size_t aliveCount();

private:
    ModelArena();
    ~ModelArena();
    ModelArena(const ModelArena&) = delete;
    ModelArena& operator=(const ModelArena&) = delete;

    void close();
    void* allocateInNewBlock(std::size_t bytes, std::size_t alignment);

    struct Block;
    Block* blocks_ = nullptr;
    unsigned char* next_ = nullptr;
    unsigned char* end_ = nullptr;
    std::size_t nextBlockBytes_ = 0;
    std::size_t blockCount_ = 0;
    // Objects placed, counted without atomics by the opening thread.
    std::uint64_t placed_ = 0;
    // kOpenBias minus the objects released while open; on close the objects
    // placed are settled against the bias, so it counts the living objects.
    std::atomic<std::uint64_t> live_;
};

// Allocator of shared pointers whose object and count live in an arena.
template <class T>
class ModelArenaAllocator {
public:
    using value_type = T;

    explicit ModelArenaAllocator(ModelArena* arena) : arena_(arena) {}
    template <class U>
    ModelArenaAllocator(const ModelArenaAllocator<U>& other) : arena_(other.arena()) {}

    T* allocate(std::size_t n) { return static_cast<T*>(arena_->allocate(n * sizeof(T), alignof(T))); }
    void deallocate(T*, std::size_t) { arena_->release(); }
    ModelArena* arena() const { return arena_; }

    template <class U>
    bool operator==(const ModelArenaAllocator<U>& other) const {
        return arena_ == other.arena();
    }

private:
    ModelArena* arena_;
};
