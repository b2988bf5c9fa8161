/*
 * Stores and fetches plugin registrations, ad items, the current share message and its large data
 * through named pasteboards. Each operation on a named board asks ZKPasteboardMgr for it afresh;
 * the lists use array boards, the message and large data object boards. Setters return 0, or -1
 * when the board cannot be had, and getters then give an empty result. Large data has a second
 * route over the general pasteboard, with its own getter and its own clearing call.
 */
#include "ZKApi/Store/ZKApiDatastore.h"

#include "core/ValueObject.h"
#include "uikit/UIPasteboard.h"
#include "ZKApi/Objects/ZKApiAdItem.h"
#include "ZKApi/Objects/ZKApiMessage.h"
#include "ZKApi/Store/ZKArrayPasteboard.h"
#include "ZKApi/Store/ZKObjectPasteboard.h"
#include "ZKApi/Store/ZKOpenApiUtility.h"
#include "ZKApi/Store/ZKPasteboardMgr.h"
#include "ZKApi/Store/ZKPluginMetadata.h"

namespace {
// Returns a reference to the pointer itself, so that instance() can fill the slot and
// resetForTesting() can empty it again.
ZKApiDatastore*& zkApiDatastoreSlot() {
    static ZKApiDatastore* slot = nullptr;
    return slot;
}

// Gives a null Value for everything but a dictionary, including a null object, so callers need
// only one test.
Value zkLargeDataFrom(const Ref<NSObject>& object) {
    auto plain = std::dynamic_pointer_cast<ValueObject>(object);
    return plain && plain->value.is_object() ? plain->value : Value();
}

// Plain values only: the large-data dictionary holds bytes and lists of bytes.
// Made on first use: no static initialiser at start.
const std::set<std::string>& zkLargeDataClasses() {
    static const std::set<std::string> classes;
    return classes;
}
}  // namespace

ZKApiDatastore& ZKApiDatastore::instance() {
    auto& slot = zkApiDatastoreSlot();
    if (!slot) slot = new ZKApiDatastore;
    return *slot;
}

// References got earlier from instance() are invalid after this, and the next instance() call
// makes a new store. An empty slot does no harm, as deleting a null pointer does nothing.
void ZKApiDatastore::resetForTesting() {
    delete zkApiDatastoreSlot();
    zkApiDatastoreSlot() = nullptr;
    ZKPasteboardMgr::resetForTesting();
}

int ZKApiDatastore::registerWithMetadata(const Ref<ZKPluginMetadata>& metadata) {
    if (!metadata) return -1;
    auto board = ZKPasteboardMgr::instance().getArrayPasteboardByName(kZKBoardRegisterAppPlugin);
    if (!board) return -1;
    const auto stored = registeredPlugins();
    for (std::size_t i = 0; i < stored.size(); ++i) {
        // One entry is kept per bundle identifier: with A, B and C stored, registering B again
        // replaces index 1, while D is added at the end. The null test is needed because
        // registeredPlugins can return null entries.
        if (stored[i] && stored[i]->bundleIdentifier == metadata->bundleIdentifier) {
            board->replaceObjectAtIndex(static_cast<std::int32_t>(i), metadata);
            return 0;
        }
    }
    board->addObject(metadata);
    return 0;
}

std::vector<Ref<ZKPluginMetadata>> ZKApiDatastore::registeredPlugins() const {
    std::vector<Ref<ZKPluginMetadata>> plugins;
    auto board = ZKPasteboardMgr::instance().getArrayPasteboardByName(kZKBoardRegisterAppPlugin);
    if (auto objects = board ? board->objectArray({"ZKPluginMetadata"}) : std::nullopt) {
        // An object of another class becomes a null entry and is not skipped, because
        // registerWithMetadata uses positions in this list as board indexes. Skipping one would
        // shift the later entries and make it replace the wrong one.
        for (const auto& object : *objects) plugins.push_back(std::dynamic_pointer_cast<ZKPluginMetadata>(object));
    }
    return plugins;
}

int ZKApiDatastore::setAdItemArray(const std::optional<std::vector<Ref<ZKApiAdItem>>>& items) {
    auto board = ZKPasteboardMgr::instance().getArrayPasteboardByName(kZKBoardAdItems);
    if (!board) return -1;
    // Cleared first, so the new items replace the old list and are not added to it. A nullopt
    // argument therefore just empties the board and still returns 0.
    board->clear();
    if (items) {
        for (const auto& item : *items) board->addObject(item);
    }
    return 0;
}

std::optional<std::vector<Ref<ZKApiAdItem>>> ZKApiDatastore::getAdItemArray() const {
    auto board = ZKPasteboardMgr::instance().getArrayPasteboardByName(kZKBoardAdItems);
    auto objects = board ? board->objectArray({"ZKApiAdItem"}) : std::nullopt;
    // Nullopt means that no list could be had, which callers can tell from a list that is there
    // but empty.
    if (!objects) return std::nullopt;
    std::vector<Ref<ZKApiAdItem>> items;
    // The cast gives null for an object that is not a ZKApiAdItem, so callers must expect null
    // entries.
    for (const auto& object : *objects) items.push_back(std::dynamic_pointer_cast<ZKApiAdItem>(object));
    return items;
}

int ZKApiDatastore::setApiMessage(const Ref<ZKApiMessage>& message) {
    auto board = ZKPasteboardMgr::instance().getObjectPasteboardByName(kZKBoardApiMessage);
    if (!board) return -1;
    if (message) {
        board->setObject(message);
    } else {
        // A null message empties the board and counts as success, the same effect on the board as
        // clearApiMessage.
        board->clear();
    }
    return 0;
}

Ref<ZKApiMessage> ZKApiDatastore::getApiMessage() const {
    auto board = ZKPasteboardMgr::instance().getObjectPasteboardByName(kZKBoardApiMessage);
    // Null covers a missing board, an empty one and an object that is not a message alike.
    return board ? std::dynamic_pointer_cast<ZKApiMessage>(board->object({"ZKApiMessage"})) : nullptr;
}

void ZKApiDatastore::clearApiMessage() {
    if (auto board = ZKPasteboardMgr::instance().getObjectPasteboardByName(kZKBoardApiMessage)) board->clear();
}

int ZKApiDatastore::setApiLargeData(const Value& dictionary) {
    auto board = ZKPasteboardMgr::instance().getObjectPasteboardByName(kZKBoardApiLargeData);
    if (!board) return -1;
    // Only a null Value clears; an empty dictionary is stored like any other.
    if (dictionary.is_null()) {
        board->clear();
    } else if (isZKSupportApiGeneralPastboard()) {
        // The route chosen here decides which getter fits: getApiLargeDataByGeneralPastboard for
        // this branch, getApiLargeData for the one below.
        board->setObjectByGeneralPastboard(New<ValueObject>(dictionary));
    } else {
        board->setObject(New<ValueObject>(dictionary));
    }
    return 0;
}

Value ZKApiDatastore::getApiLargeData() const {
    auto board = ZKPasteboardMgr::instance().getObjectPasteboardByName(kZKBoardApiLargeData);
    return board ? zkLargeDataFrom(board->object(zkLargeDataClasses())) : Value();
}

Value ZKApiDatastore::getApiLargeDataByGeneralPastboard() const {
    auto board = ZKPasteboardMgr::instance().getObjectPasteboardByName(kZKBoardApiLargeData);
    return board ? zkLargeDataFrom(board->objectFromGeneralPastboard(zkLargeDataClasses())) : Value();
}

void ZKApiDatastore::clearApiLargeData() {
    if (auto board = ZKPasteboardMgr::instance().getObjectPasteboardByName(kZKBoardApiLargeData)) board->clear();
}

void ZKApiDatastore::clearGeneralLargeData() {
    // Removes only this one type, so whatever else is on the shared general pasteboard, such as
    // text the user copied, is left in place.
    UIPasteboard::generalPasteboard()->removeDataForPasteboardType(kZKBoardApiLargeData);
}

// Asked anew on each call and not remembered, so the route for large data can change from one
// setApiLargeData call to the next.
bool ZKApiDatastore::isZKSupportApiGeneralPastboard() const {
    return ZKOpenApiUtility::canOpenURL("mzkopensdkapiV2://");
}
