/*
 * Walks the object graph of a binary property list without building it, reading offsets and
 * references straight from the bytes. binaryPlistDepthWithin first checks the trailer's numbers,
 * and the helpers rely on that: they take an object index below the count and read the offset
 * table without checking it again. childrenOf turns an object into its references, checking
 * lengths and dictionary keys on the way. The walk keeps its own stack in a vector, so nesting
 * does not use up the call stack.
 */
#include "storage/BinaryPlistCheck.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace storage {
namespace {

constexpr std::size_t kHeaderSize = 8;  // "bplist00"
constexpr std::size_t kTrailerSize = 32;

std::uint64_t readBigEndian(const Bytes& data, std::size_t at, std::size_t size) {
    std::uint64_t value = 0;
    // The bytes 01 02 give (1 << 8) | 2 = 258. More than 8 bytes would not fit, so callers check
    // the size first, and the bounds too.
    for (std::size_t i = 0; i < size; ++i) value = (value << 8) | data[at + i];
    return value;
}

// Filled and range-checked by binaryPlistDepthWithin before the first lookup. It borrows the
// bytes, which must outlive it.
struct Layout {
    const Bytes& data;
    std::size_t offsetSize = 0;
    std::size_t refSize = 0;
    std::uint64_t count = 0;
    std::size_t tableAt = 0;
    std::size_t objectsEnd = 0;  // objects and references lie before this

    std::uint64_t offsetOf(std::uint64_t index) const {
        return readBigEndian(data, tableAt + static_cast<std::size_t>(index) * offsetSize, offsetSize);
    }
};

// The length field of the object at `at` (marker low nibble, or the integer
// that follows a nibble of 0xF) and where its contents begin.
bool lengthOf(const Layout& layout, std::size_t at, std::uint64_t& length, std::size_t& contentAt) {
    const Bytes& data = layout.data;
    length = data[at] & 0x0F;
    contentAt = at + 1;
    if (length != 0x0F) return true;
    if (contentAt >= layout.objectsEnd || (data[contentAt] >> 4) != 0x1) return false;
    // The nibble is an exponent: a marker ending in F, then 11 01 00, gives size 2, length 256 and
    // contents at `at` + 4. The shift is 15 at most, and sizes above 8 are refused next.
    const std::size_t size = std::size_t{1} << (data[contentAt] & 0x0F);
    if (size > 8 || contentAt + 1 + size > layout.objectsEnd) return false;
    length = readBigEndian(data, contentAt + 1, size);
    contentAt += 1 + size;
    return true;
}

// Dictionary keys must be texts without NUL characters: libplist aborts the
// process on a key whose length disagrees with its C string.
bool isUsableKey(const Layout& layout, std::uint64_t index) {
    const std::uint64_t at = layout.offsetOf(index);
    if (at < kHeaderSize || at >= layout.objectsEnd) return false;
    const int type = layout.data[at] >> 4;
    if (type != 0x5 && type != 0x6) return false;
    std::uint64_t length = 0;
    std::size_t contentAt = 0;
    if (!lengthOf(layout, static_cast<std::size_t>(at), length, contentAt)) return false;
    const std::uint64_t unit = type == 0x6 ? 2 : 1;
    // The first test keeps length * unit from wrapping around. contentAt is at most objectsEnd
    // after lengthOf, so the subtraction cannot wrap either.
    if (length > layout.objectsEnd || length * unit > layout.objectsEnd - contentAt) return false;
    for (std::uint64_t i = 0; i < length; ++i) {
        const std::size_t p = contentAt + static_cast<std::size_t>(i * unit);
        // In two-byte units a single zero byte is normal (00 41 is "A"); both must be zero to make
        // a NUL.
        if (layout.data[p] == 0 && (unit == 1 || layout.data[p + 1] == 0)) return false;
    }
    return true;
}

// The references of a container object, or false when malformed. Leaves give
// an empty list.
bool childrenOf(const Layout& layout, std::uint64_t index, std::vector<std::uint64_t>& children) {
    children.clear();
    const Bytes& data = layout.data;
    const std::uint64_t at = layout.offsetOf(index);
    if (at < kHeaderSize || at >= layout.objectsEnd) return false;
    const int type = data[at] >> 4;
    // Other types hold no references to follow, and their contents are not examined here.
    if (type != 0xA && type != 0xB && type != 0xC && type != 0xD) return true;
    std::uint64_t length = 0;
    std::size_t refsAt = 0;
    if (!lengthOf(layout, static_cast<std::size_t>(at), length, refsAt)) return false;
    // A dictionary of 3 entries has 6 references, the 3 keys first and then the 3 values, hence
    // the `i < length` test for keys below.
    const std::uint64_t refs = type == 0xD ? length * 2 : length;
    if (length > layout.objectsEnd || refs * layout.refSize > layout.objectsEnd - refsAt) return false;
    children.reserve(static_cast<std::size_t>(refs));
    for (std::uint64_t i = 0; i < refs; ++i) {
        const std::uint64_t ref = readBigEndian(data, refsAt + static_cast<std::size_t>(i) * layout.refSize, layout.refSize);
        if (ref >= layout.count) return false;
        if (type == 0xD && i < length && !isUsableKey(layout, ref)) return false;
        children.push_back(ref);
    }
    return true;
}

}  // namespace

bool binaryPlistDepthWithin(const Bytes& data, int maxDepth) {
    // At least 8 + 32 + 1 = 41 bytes, which also keeps the trailer's position from wrapping below
    // zero.
    if (data.size() < kHeaderSize + kTrailerSize + 1) return false;
    const std::size_t trailer = data.size() - kTrailerSize;
    Layout layout{data};
    layout.offsetSize = data[trailer + 6];
    layout.refSize = data[trailer + 7];
    layout.count = readBigEndian(data, trailer + 8, 8);
    const std::uint64_t top = readBigEndian(data, trailer + 16, 8);
    const std::uint64_t tableAt = readBigEndian(data, trailer + 24, 8);
    if (layout.offsetSize < 1 || layout.offsetSize > 8 || layout.refSize < 1 || layout.refSize > 8) return false;
    if (layout.count == 0 || top >= layout.count || tableAt < kHeaderSize || tableAt > trailer) return false;
    // Dividing avoids an overflow of count * offsetSize: 10 bytes of table with 2-byte offsets
    // allow 5 objects. This also ties the size of the array allocated below to the size of the
    // file.
    if (layout.count > (trailer - tableAt) / layout.offsetSize) return false;
    layout.tableAt = static_cast<std::size_t>(tableAt);
    layout.objectsEnd = trailer;

    // Depth-first walk with memoised subtree sizes: a cycle, a path longer
    // than maxDepth or an expansion past the node budget stops it.
    const std::uint64_t budget = std::max<std::uint64_t>(1'000'000, 2 * data.size());
    // A finished object stores its subtree size, from 1 up to the budget, so neither marker can be
    // mistaken for a size.
    constexpr std::uint64_t kUnvisited = 0, kOnPath = ~std::uint64_t{0};
    std::vector<std::uint64_t> expanded(static_cast<std::size_t>(layout.count), kUnvisited);
    struct Frame {
        std::uint64_t index;
        std::vector<std::uint64_t> children;
        std::size_t next = 0;
        std::uint64_t total = 1;
    };
    std::vector<Frame> path;
    auto enter = [&](std::uint64_t index) {
        Frame frame{index, {}};
        if (!childrenOf(layout, index, frame.children)) return false;
        expanded[index] = kOnPath;
        path.push_back(std::move(frame));
        return static_cast<int>(path.size()) <= maxDepth + 1;
    };
    if (!enter(top)) return false;
    while (!path.empty()) {
        Frame& frame = path.back();
        if (frame.next < frame.children.size()) {
            const std::uint64_t child = frame.children[frame.next++];
            const std::uint64_t known = expanded[child];
            if (known == kOnPath) return false;
            if (known == kUnvisited) {
                // enter may reallocate `path`, so `frame` must not be used after it. The child's
                // size reaches its parent when the child is popped.
                if (!enter(child)) return false;
                continue;
            }
            // A shared object counts once per reference, as it would when expanded: an array
            // naming one leaf twice totals 1 + 1 + 1 = 3.
            frame.total += known;
            if (frame.total > budget) return false;
            continue;
        }
        const std::uint64_t total = frame.total;
        expanded[frame.index] = total;
        path.pop_back();
        if (!path.empty()) {
            path.back().total += total;
            if (path.back().total > budget) return false;
        }
    }
    return true;
}

}  // namespace storage
