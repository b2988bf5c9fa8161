/*
 * Every edit here reads the whole list from the named board, changes that copy and archives it
 * back under the board's name as its type. Nothing is kept in memory between calls, so the board
 * is the only state.
 */
#include "ZKApi/Store/ZKArrayPasteboard.h"

#include "storage/NSKeyedArchiver.h"
#include "uikit/UIPasteboard.h"
#include "ZKApi/Store/ZKDataArray.h"

Ref<ZKDataArray> ZKArrayPasteboard::storedArray() const {
    auto named = board();
    auto data = named ? named->dataForPasteboardType(name()) : std::nullopt;
    // A cleared board holds zero-length data, which counts as no list, the same as a missing item.
    if (!data || data->empty()) return nullptr;
    return NSKeyedUnarchiver::unarchivedObjectOfClasses<ZKDataArray>({"ZKDataArray"}, *data);
}

void ZKArrayPasteboard::store(const Ref<ZKDataArray>& array) {
    if (auto named = board()) named->setData(NSKeyedArchiver::archivedDataWithRootObject(array), name());
}

std::optional<std::vector<Ref<NSObject>>> ZKArrayPasteboard::objectArray(const std::set<std::string>& classes) const {
    auto array = storedArray();
    if (!array) return std::nullopt;
    return array->objectArray(classes);
}

void ZKArrayPasteboard::replaceObjectAtIndex(std::int32_t index, const Ref<NSObject>& object) {
    if (!object) return;
    auto array = storedArray();
    // The board is written only after a real replacement; an index outside the list leaves it
    // untouched.
    if (array && array->count() > 0 && array->replaceObjectAtIndex(index, object)) store(array);
}

void ZKArrayPasteboard::addObject(const Ref<NSObject>& object) {
    if (!object) return;
    auto array = storedArray();
    // With no list to read, the object becomes element 0 of a new one.
    if (!array) array = New<ZKDataArray>();
    array->addObject(object);
    store(array);
}

bool ZKArrayPasteboard::removeObjectAtIndex(std::int64_t index) {
    auto array = storedArray();
    if (!array || !array->removeObjectAtIndex(index)) return false;
    store(array);
    return true;
}
