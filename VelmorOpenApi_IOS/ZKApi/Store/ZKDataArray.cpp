/*
 * Holds a list in which each object is archived by itself, so reading can admit classes and yield
 * null element by element while positions stay the same. Objects are archived on the way in and
 * rebuilt on each read; the coder methods then wrap those byte strings in an outer archive.
 */
#include "ZKApi/Store/ZKDataArray.h"

#include "core/ClassRegistry.h"
#include "core/Value.h"
#include "storage/NSCoder.h"
#include "storage/NSKeyedArchiver.h"
#include "storage/PropertyList.h"

OV_REGISTER_CLASS(ZKDataArray);

Ref<ZKDataArray> ZKDataArray::arrayWithObjectArray(const std::vector<Ref<NSObject>>& objects) {
    auto array = New<ZKDataArray>();
    for (const auto& object : objects) {
        // A null object still takes a place, so element i here matches objects[i].
        array->dataArray.push_back(object ? NSKeyedArchiver::archivedDataWithRootObject(object) : Bytes{});
    }
    return array;
}

std::vector<Ref<NSObject>> ZKDataArray::objectArray(const std::set<std::string>& classes) const {
    std::vector<Ref<NSObject>> objects;
    for (const auto& data : dataArray) {
        objects.push_back(data.empty() ? nullptr : NSKeyedUnarchiver::unarchivedObjectOfClasses(classes, data));
    }
    return objects;
}

void ZKDataArray::addObject(const Ref<NSObject>& object) {
    // Unlike arrayWithObjectArray, a null is ignored here and adds no placeholder.
    if (object) dataArray.push_back(NSKeyedArchiver::archivedDataWithRootObject(object));
}

bool ZKDataArray::replaceObjectAtIndex(std::int32_t index, const Ref<NSObject>& object) {
    // Valid indexes run from 0 to size - 1: with three elements, both -1 and 3 are refused.
    if (index < 0 || static_cast<std::size_t>(index) >= dataArray.size() || !object) return false;
    dataArray[index] = NSKeyedArchiver::archivedDataWithRootObject(object);
    return true;
}

bool ZKDataArray::removeObjectAtIndex(std::int64_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= dataArray.size()) return false;
    // Later elements move down by one, so indexes a caller kept beyond this one no longer fit.
    dataArray.erase(dataArray.begin() + index);
    return true;
}

void ZKDataArray::encodeWithCoder(NSCoder& coder) const {
    Value list = Value::array();
    for (const auto& data : dataArray) list.push_back(PropertyList::dataValue(data));
    coder.encodeValue("array", list);
}

void ZKDataArray::initWithCoder(NSCoder& coder) {
    dataArray.clear();
    const Value list = coder.decodeValueForKey("array");
    if (!list.is_array()) return;
    // An element that is not data becomes a placeholder, which keeps the elements after it at
    // their indexes.
    for (const auto& element : list) dataArray.push_back(PropertyList::dataBytes(element).value_or(Bytes{}));
}
