#include "render/PixelMemory.h"

#include <sys/mman.h>

#include <cstdint>

namespace {

constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;

}  // namespace

PixelMemory::PixelMemory(std::size_t bytes) {
    if (bytes == 0) return;
    // Huge pages need an aligned start: map one huge page more and start at
    // the first boundary inside.
    const std::size_t rounded = (bytes + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
    void* mapping = mmap(nullptr, rounded + kHugePageBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED) return;
    mapping_ = mapping;
    mappingSize_ = rounded + kHugePageBytes;
    const auto start = reinterpret_cast<std::uintptr_t>(mapping);
    data_ = reinterpret_cast<unsigned char*>((start + kHugePageBytes - 1) & ~(kHugePageBytes - 1));
    size_ = bytes;
    // Only advice: refused (no huge pages in this kernel), the pages are small.
    madvise(data_, rounded, MADV_HUGEPAGE);
}

PixelMemory::~PixelMemory() {
    if (mapping_) munmap(mapping_, mappingSize_);
}
