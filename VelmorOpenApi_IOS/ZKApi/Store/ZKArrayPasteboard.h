#pragma once
// A board keeping a list of archived objects (a ZKDataArray). Adding keeps
// the entries already stored and removing drops only the given one.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ZKApi/Store/ZKPasteboard.h"

class ZKDataArray;

class ZKArrayPasteboard : public ZKPasteboard {
public:
    using ZKPasteboard::ZKPasteboard;

    // The stored objects (null for elements that do not read); none when the
    // board is empty.
    std::optional<std::vector<Ref<NSObject>>> objectArray(const std::set<std::string>& classes) const;
    void replaceObjectAtIndex(std::int32_t index, const Ref<NSObject>& object);
    void addObject(const Ref<NSObject>& object);
    bool removeObjectAtIndex(std::int64_t index);

private:
    Ref<ZKDataArray> storedArray() const;
    void store(const Ref<ZKDataArray>& array);
};
