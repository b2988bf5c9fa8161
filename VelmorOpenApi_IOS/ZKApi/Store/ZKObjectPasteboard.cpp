/*
 * Writes one object as a keyed archive and reads it back, on either the named board or the general
 * one. Both ways share the two helpers below and use name() as the item type, so an object must be
 * read from the same board it was written to.
 */
#include "ZKApi/Store/ZKObjectPasteboard.h"

#include "storage/NSKeyedArchiver.h"
#include "uikit/UIPasteboard.h"

namespace {
// Null turns into zero bytes, which zkObjectBoardRead takes as no object; writing null therefore
// replaces the earlier item.
Bytes zkObjectBoardArchive(const Ref<NSObject>& object) {
    return object ? NSKeyedArchiver::archivedDataWithRootObject(object) : Bytes{};
}

Ref<NSObject> zkObjectBoardRead(const Ref<UIPasteboard>& board, const std::string& type,
                                const std::set<std::string>& classes) {
    // A board that could not be had reads the same as one without the item.
    auto data = board ? board->dataForPasteboardType(type) : std::nullopt;
    if (!data || data->empty()) return nullptr;
    return NSKeyedUnarchiver::unarchivedObjectOfClasses(classes, *data);
}
}  // namespace

void ZKObjectPasteboard::setObject(const Ref<NSObject>& object) {
    if (auto named = board()) named->setData(zkObjectBoardArchive(object), name());
}

void ZKObjectPasteboard::setObjectByGeneralPastboard(const Ref<NSObject>& object) {
    UIPasteboard::generalPasteboard()->setData(zkObjectBoardArchive(object), name());
}

Ref<NSObject> ZKObjectPasteboard::object(const std::set<std::string>& classes) const {
    return zkObjectBoardRead(board(), name(), classes);
}

Ref<NSObject> ZKObjectPasteboard::objectFromGeneralPastboard(const std::set<std::string>& classes) const {
    return zkObjectBoardRead(UIPasteboard::generalPasteboard(), name(), classes);
}
