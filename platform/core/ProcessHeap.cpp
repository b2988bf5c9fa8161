#include "core/ProcessHeap.h"

#include <fcntl.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <string>

namespace {

constexpr const char* kProcessHeapModeFile = "/sys/kernel/mm/transparent_hugepage/enabled";
constexpr std::uintptr_t kProcessHeapHugePage = std::uintptr_t{2} << 20;
constexpr std::uintptr_t kProcessHeapPage = 4096;
// The C library's default: larger blocks get mappings of their own.
constexpr int kProcessHeapMmapThreshold = 128 << 10;
// A chunk's size field precedes its memory; chunks are 16-byte aligned.
constexpr std::uintptr_t kProcessHeapChunkHeader = 16;

std::string readProcessHeapMode() {
    const int fd = ::open(kProcessHeapModeFile, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    char buffer[128];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
}

std::uintptr_t currentBreak() { return reinterpret_cast<std::uintptr_t>(::sbrk(0)); }

ProcessHeap::Setup growProcessHeap() {
    ProcessHeap::Setup setup;
    const std::uintptr_t before = currentBreak();
    if (before == static_cast<std::uintptr_t>(-1)) return setup;
    // The heap's free top runs from `top` to the break. One block, kept for
    // good, reaches from there to just below the next huge-page boundary, so
    // that the heap grows from that boundary on: the block's pages past the
    // break are never touched and cost no memory, only address space. The
    // block asks for more than the top holds, so the heap grows by the pad,
    // ending on a boundary too.
    const std::size_t topBytes = ::mallinfo2().keepcost;
    // A heap that does not end at the break (the C library fell back to
    // mappings) is left as it is.
    if (topBytes > before || topBytes > ProcessHeap::kPadBytes) return setup;
    const std::uintptr_t top = before - topBytes;
    const std::uintptr_t boundary = (before + kProcessHeapChunkHeader + kProcessHeapHugePage - 1) & ~(kProcessHeapHugePage - 1);
    const std::size_t holeBytes = boundary - kProcessHeapChunkHeader - top - sizeof(std::size_t);
    if (::mallopt(M_TOP_PAD, static_cast<int>(ProcessHeap::kPadBytes - kProcessHeapPage)) != 1) return setup;
    ::mallopt(M_MMAP_THRESHOLD, static_cast<int>(holeBytes + kProcessHeapPage));
    void* hole = std::malloc(holeBytes);
    ::mallopt(M_MMAP_THRESHOLD, kProcessHeapMmapThreshold);
    // Also the pad of every later step, and of each thread's heap when it is
    // made; the pad's pages cost nothing until they are touched.
    ::mallopt(M_TOP_PAD, static_cast<int>(ProcessHeap::kPadBytes));
    const std::uintptr_t after = currentBreak();
    if (reinterpret_cast<std::uintptr_t>(hole) != top + kProcessHeapChunkHeader) {
        // Not the layout expected (the block came from elsewhere): give it back.
        std::free(hole);
        hole = nullptr;
    }
    setup.applied = after > before;
    setup.grownBytes = setup.applied ? static_cast<std::size_t>(after - before) : 0;
    if (hole && after > boundary) {
        // The advice stays with this part only: brk does not carry it to
        // later steps, which get ordinary pages.
        setup.hugePages = ::madvise(reinterpret_cast<void*>(boundary), after - boundary, MADV_HUGEPAGE) == 0;
    }
    return setup;
}

}  // namespace

bool ProcessHeap::grantsHugePages(std::string_view kernelMode) {
    return kernelMode.find("[always]") != std::string_view::npos ||
           kernelMode.find("[madvise]") != std::string_view::npos;
}

ProcessHeap::Setup ProcessHeap::prepare() {
    static const Setup setup = prepare(readProcessHeapMode());
    return setup;
}

ProcessHeap::Setup ProcessHeap::prepare(std::string_view kernelMode) {
    static std::once_flag once;
    static Setup result;
    std::call_once(once, [&] {
        if (grantsHugePages(kernelMode)) result = growProcessHeap();
    });
    return result;
}
