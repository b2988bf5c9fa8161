/*
 * Maps the device's model identifier to a screen class through a fixed table and keeps the answer
 * in an atomic. currentResolution calls getResolution only while nothing is kept, and
 * getResolution counts each read it makes. The version tests stand apart and read the system
 * version anew on every call.
 */
#include "6_util/UIDevice+Category.h"

#include <atomic>
#include <cstdlib>
#include <string_view>

#include "uikit/UIDevice.h"

namespace UIDevice_Category {
namespace {

struct Row {
    std::string_view identifier;
    unsigned resolution;
};

constexpr Row kTable[] = {
    {"iPhone1,1", 1}, {"iPhone1,2", 1}, {"iPhone2,1", 1},
    {"iPhone3,1", 2}, {"iPhone3,2", 2}, {"iPhone3,3", 2}, {"iPhone4,1", 2},
    {"iPhone5,1", 3}, {"iPhone5,2", 3}, {"iPhone5,3", 3}, {"iPhone5,4", 3},
    {"iPhone6,1", 3}, {"iPhone6,2", 3}, {"iPhone8,4", 3},
    {"iPhone7,2", 6}, {"iPhone8,1", 6}, {"iPhone9,1", 6},
    {"iPhone7,1", 7}, {"iPhone8,2", 7}, {"iPhone9,2", 7},
    {"iPod1,1", 1},   {"iPod2,1", 1},   {"iPod3,1", 1},   {"iPod4,1", 2},   {"iPod5,1", 3},
    {"iPad1,1", 4},   {"iPad2,1", 4},   {"iPad2,2", 4},   {"iPad2,3", 4},   {"iPad2,4", 4},
    {"iPad2,5", 4},   {"iPad2,6", 4},   {"iPad2,7", 4},
    {"iPad3,1", 5},   {"iPad3,2", 5},   {"iPad3,3", 5},   {"iPad3,4", 5},   {"iPad3,5", 5},
    {"iPad3,6", 5},   {"iPad4,1", 5},   {"iPad4,2", 5},   {"iPad4,3", 5},   {"iPad4,4", 5},
    {"iPad4,5", 5},   {"iPad4,6", 5},
    {"i386", kUnknownResolution}, {"x86_64", kUnknownResolution},
};

// All bits set: not computed yet.
constexpr unsigned kNotComputed = static_cast<unsigned>(-1);
// No lock is needed: two threads that both find kNotComputed both compute the same class, and only
// the read count shows it.
std::atomic<unsigned> kept{kNotComputed};
std::atomic<int> reads{0};

float leadingVersion() {
    // strtof stops at the second dot, so "7.1.2" reads as 7.1; a text without a leading number
    // reads as 0 and fails both version tests.
    return std::strtof(UIDevice::currentDevice()->systemVersion().c_str(), nullptr);
}

}  // namespace

unsigned resolutionForModelIdentifier(const std::string& identifier) {
    for (const Row& row : kTable) {
        if (row.identifier == identifier) return row.resolution;
    }
    return kUnknownResolution;
}

unsigned getResolution() {
    ++reads;
    return resolutionForModelIdentifier(UIDevice::currentDevice()->modelIdentifier());
}

unsigned currentResolution() {
    unsigned value = kept.load();
    if (value == kNotComputed) {
        value = getResolution();
        kept.store(value);
    }
    return value;
}

bool isIOS8Version() { return leadingVersion() >= 8; }
bool isIOS7Version() { return leadingVersion() >= 7; }

int modelIdentifierReadCount() { return reads.load(); }

void resetForTesting() {
    // Both values go back together, so the next currentResolution reads the identifier again and
    // the count becomes 1.
    kept.store(kNotComputed);
    reads.store(0);
}

}  // namespace UIDevice_Category
