#include "core/ProcessHeap.h"

#include <fcntl.h>
#include <malloc.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <string>
#include <vector>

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

// A thread arena's heap: a reservation of this size, aligned to it, whose
// first part is read-write (the C library's arena layout on 64-bit systems).
constexpr std::uintptr_t kProcessHeapArenaHeap = std::uintptr_t{64} << 20;

// The kernel's query for the mapping at an address (/proc/PID/maps as an
// ioctl, Linux 6.11 on); older kernels refuse it.
struct ProcessHeapMappingQuery {
    std::uint64_t size = sizeof(ProcessHeapMappingQuery);
    std::uint64_t queryFlags = 0;
    std::uint64_t queryAddress = 0;
    std::uint64_t start = 0;
    std::uint64_t end = 0;
    std::uint64_t flags = 0;
    std::uint64_t pageSize = 0;
    std::uint64_t offset = 0;
    std::uint64_t inode = 0;
    std::uint32_t deviceMajor = 0;
    std::uint32_t deviceMinor = 0;
    std::uint32_t nameSize = 0;
    std::uint32_t buildIdSize = 0;
    std::uint64_t nameAddress = 0;
    std::uint64_t buildIdAddress = 0;
};
constexpr unsigned long kProcessHeapMappingQueryRequest = _IOWR('f', 17, ProcessHeapMappingQuery);
constexpr std::uint64_t kProcessHeapMappingReadable = 0x01;
constexpr std::uint64_t kProcessHeapMappingWritable = 0x02;
constexpr std::uint64_t kProcessHeapMappingExecutable = 0x04;
constexpr std::uint64_t kProcessHeapMappingShared = 0x08;

struct ProcessHeapMapping {
    std::uintptr_t start = 0;
    std::uintptr_t end = 0;
    std::uint64_t flags = 0;
    bool anonymous = false;  // no file and no name ([heap], [stack], a named region)
};

// The mapping that holds `address`, if the kernel says.
bool processHeapMappingAt(int mapsFd, std::uintptr_t address, ProcessHeapMapping* mapping) {
    ProcessHeapMappingQuery query;
    query.queryAddress = address;
    char name[64];
    query.nameSize = sizeof name;
    query.nameAddress = reinterpret_cast<std::uintptr_t>(name);
    if (::ioctl(mapsFd, kProcessHeapMappingQueryRequest, &query) != 0) return false;
    if (query.start > address || query.end <= address) return false;
    mapping->start = static_cast<std::uintptr_t>(query.start);
    mapping->end = static_cast<std::uintptr_t>(query.end);
    mapping->flags = query.flags;
    mapping->anonymous = query.inode == 0 && query.deviceMajor == 0 && query.deviceMinor == 0 && query.nameSize == 0;
    return true;
}

// The heap holding `block` if the mappings are an arena heap's: read-write
// private memory from the 64 MB boundary below the block, then (unless it
// has grown to its end) the reserve without access up to the next boundary.
// The main heap ([heap], or mappings of the C library's fallback) never
// starts on such a boundary with such a reserve after it.
// Returns where its read-write part ends, or 0.
std::uintptr_t arenaHeapEnd(std::uintptr_t base, std::uintptr_t block) {
    const int fd = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    ProcessHeapMapping used, reserve;
    bool ok = processHeapMappingAt(fd, base, &used) && used.start == base && used.anonymous &&
              (used.flags & (kProcessHeapMappingReadable | kProcessHeapMappingWritable | kProcessHeapMappingExecutable |
                             kProcessHeapMappingShared)) == (kProcessHeapMappingReadable | kProcessHeapMappingWritable) &&
              block >= base && block < used.end && used.end <= base + kProcessHeapArenaHeap;
    if (ok && used.end < base + kProcessHeapArenaHeap) {
        ok = processHeapMappingAt(fd, used.end, &reserve) && reserve.start == used.end &&
             reserve.end == base + kProcessHeapArenaHeap && reserve.anonymous &&
             (reserve.flags & (kProcessHeapMappingReadable | kProcessHeapMappingWritable |
                               kProcessHeapMappingExecutable | kProcessHeapMappingShared)) == 0;
    }
    ::close(fd);
    return ok ? used.end : 0;
}

// Larger than any free block a thread's arena holds in its first 2 MB, and
// smaller than the top of a heap that starts with the pad.
constexpr std::size_t kProcessHeapFinderBytes = std::size_t{1} << 20;

// Blocks kept for good (see adviseThreadHeap), reachable for leak checkers.
// Never destroyed: a thread may still add one while the process exits.
struct ProcessHeapSpacers {
    std::mutex mutex;
    std::vector<void*> blocks;
};
ProcessHeapSpacers& processHeapSpacers() {
    static auto* spacers = new ProcessHeapSpacers;
    return *spacers;
}

// The arena's first 2 MB were touched when it was made, so no fault there can
// get a huge page. A block kept for good spans the rest of them (never touched:
// address space, no memory), and the arena's next blocks come from the second
// 2 MB, a huge page at first touch. The free top's start is where a block
// larger than any the arena holds free comes from; given back, it joins the
// top again.
void spanFirstHugePage(std::uintptr_t base, std::uintptr_t end) {
    const std::uintptr_t boundary = base + kProcessHeapHugePage;
    if (end < boundary + kProcessHeapHugePage) return;
    void* finder = std::malloc(kProcessHeapFinderBytes);
    const auto found = reinterpret_cast<std::uintptr_t>(finder);
    std::free(finder);
    const std::uintptr_t top = found - kProcessHeapChunkHeader;
    if (found < base || found >= end || top + kProcessHeapPage >= boundary) return;
    void* spacer = std::malloc(boundary - top - sizeof(std::size_t));
    if (reinterpret_cast<std::uintptr_t>(spacer) == found) {
        ProcessHeapSpacers& spacers = processHeapSpacers();
        std::lock_guard lock(spacers.mutex);
        spacers.blocks.push_back(spacer);
    } else {
        // Not from the top: no spacer.
        std::free(spacer);
    }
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

bool ProcessHeap::adviseThreadHeap() {
    static const std::string mode = readProcessHeapMode();
    return adviseThreadHeap(mode);
}

bool ProcessHeap::adviseThreadHeap(std::string_view kernelMode) {
    if (!grantsHugePages(kernelMode)) return false;
    // A small block comes from the thread's arena (made now if the thread has
    // none yet), inside one of the arena's heaps.
    void* probe = std::malloc(1);
    if (!probe) return false;
    const auto block = reinterpret_cast<std::uintptr_t>(probe);
    const std::uintptr_t base = block & ~(kProcessHeapArenaHeap - 1);
    const std::uintptr_t end = arenaHeapEnd(base, block);
    // The whole reservation: the part the arena makes read-write later keeps
    // the advice.
    const bool advised =
        end != 0 && ::madvise(reinterpret_cast<void*>(base), kProcessHeapArenaHeap, MADV_HUGEPAGE) == 0;
    std::free(probe);
    if (advised) spanFirstHugePage(base, end);
    return advised;
}

std::size_t ProcessHeap::arenaCount() {
    // The C library lists every arena it made, one "<heap nr=" element each.
    char* text = nullptr;
    std::size_t size = 0;
    FILE* out = ::open_memstream(&text, &size);
    if (!out) return 0;
    const bool listed = ::malloc_info(0, out) == 0;
    std::fclose(out);
    std::size_t count = 0;
    if (listed && text) {
        const std::string_view listing(text, size);
        for (std::size_t at = listing.find("<heap nr="); at != std::string_view::npos;
             at = listing.find("<heap nr=", at + 1)) {
            ++count;
        }
    }
    std::free(text);
    return count;
}

std::size_t ProcessHeap::shareThreadArenas(std::size_t newArenas) {
    static std::once_flag once;
    static std::size_t limit = 0;
    std::call_once(once, [&] {
        const std::size_t made = arenaCount();
        if (made == 0) return;
        const std::size_t wanted = made + newArenas;
        if (wanted > static_cast<std::size_t>(std::numeric_limits<int>::max())) return;
        if (::mallopt(M_ARENA_MAX, static_cast<int>(wanted)) == 1) limit = wanted;
    });
    return limit;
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
