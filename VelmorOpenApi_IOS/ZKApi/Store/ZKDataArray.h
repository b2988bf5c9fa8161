#pragma once
// A list of archived objects, each element one object's keyed archive or an
// empty placeholder. Archive: the list under "array".
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/Bytes.h"
#include "core/NSObject.h"
#include "storage/NSCoding.h"

class ZKDataArray : public NSObject, public NSCoding {
public:
    static Ref<ZKDataArray> arrayWithObjectArray(const std::vector<Ref<NSObject>>& objects);

    // Each element unarchived, admitting only the given classes; a
    // placeholder or an element that does not read gives null.
    std::vector<Ref<NSObject>> objectArray(const std::set<std::string>& classes) const;
    std::size_t count() const { return dataArray.size(); }
    void addObject(const Ref<NSObject>& object);
    bool replaceObjectAtIndex(std::int32_t index, const Ref<NSObject>& object);
    bool removeObjectAtIndex(std::int64_t index);
    void removeAllObjects() { dataArray.clear(); }

    void encodeWithCoder(NSCoder& coder) const override;
    void initWithCoder(NSCoder& coder) override;

    std::vector<Bytes> dataArray;  // empty bytes: placeholder
};
