// The process's operator new and delete: the C library's heap, except for the
// blocks SlotHeap serves while a thread asks for it (core/SlotHeap.h). Linked
// into every executable of ov_core (CMakeLists.txt forces this object in by
// its anchor). Sanitized builds keep the sanitizer's own operators.
#include <cstdlib>
#include <new>

#include "core/SlotHeap.h"

extern "C" {
// Referenced by the link options of ov_core's users, so that the linker
// takes this object from the archive.
extern const char ov_process_new_anchor;
const char ov_process_new_anchor = 0;
}

#if OV_SLOT_HEAP_SERVES_NEW

namespace {

// The heap gave nothing: the new-handler's turn, as the standard asks.
[[gnu::noinline]] void* processNewAfterFailure(std::size_t bytes) {
    if (bytes == 0) bytes = 1;
    for (;;) {
        if (void* block = std::malloc(bytes)) return block;
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}

// The C library's malloc(0) gives a block of its own, as `new` must.
inline void* processNewFromHeap(std::size_t bytes) {
    if (void* block = std::malloc(bytes)) [[likely]] return block;
    return processNewAfterFailure(bytes);
}

inline void* processNew(std::size_t bytes) {
    if (SlotHeap::inUse()) [[unlikely]] {
        if (void* block = SlotHeap::allocate(bytes)) return block;
    }
    return processNewFromHeap(bytes);
}

inline void* processNewNoThrow(std::size_t bytes) noexcept {
    try {
        return processNew(bytes);
    } catch (...) {
        return nullptr;
    }
}

inline void processDelete(void* block) noexcept {
    if (SlotHeap::owns(block)) [[unlikely]] {
        SlotHeap::release(block);
        return;
    }
    std::free(block);
}

// Over-aligned blocks always come from the heap.
void* processNewAligned(std::size_t bytes, std::align_val_t alignment) {
    const auto align = static_cast<std::size_t>(alignment);
    if (align < sizeof(void*)) return processNewFromHeap(bytes);
    if (bytes == 0) bytes = 1;
    for (;;) {
        void* block = nullptr;
        if (posix_memalign(&block, align, bytes) == 0) return block;
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}

inline void* processNewAlignedNoThrow(std::size_t bytes, std::align_val_t alignment) noexcept {
    try {
        return processNewAligned(bytes, alignment);
    } catch (...) {
        return nullptr;
    }
}

}  // namespace

void* operator new(std::size_t bytes) { return processNew(bytes); }
void* operator new[](std::size_t bytes) { return processNew(bytes); }
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept { return processNewNoThrow(bytes); }
void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept { return processNewNoThrow(bytes); }
void* operator new(std::size_t bytes, std::align_val_t alignment) { return processNewAligned(bytes, alignment); }
void* operator new[](std::size_t bytes, std::align_val_t alignment) { return processNewAligned(bytes, alignment); }
void* operator new(std::size_t bytes, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return processNewAlignedNoThrow(bytes, alignment);
}
void* operator new[](std::size_t bytes, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return processNewAlignedNoThrow(bytes, alignment);
}

void operator delete(void* block) noexcept { processDelete(block); }
void operator delete[](void* block) noexcept { processDelete(block); }
void operator delete(void* block, std::size_t) noexcept { processDelete(block); }
void operator delete[](void* block, std::size_t) noexcept { processDelete(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { processDelete(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { processDelete(block); }
void operator delete(void* block, std::align_val_t) noexcept { processDelete(block); }
void operator delete[](void* block, std::align_val_t) noexcept { processDelete(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { processDelete(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { processDelete(block); }
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept { processDelete(block); }
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept { processDelete(block); }

#endif
