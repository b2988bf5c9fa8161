/*
 * Passes records between apps over pasteboards, as property lists keyed by app id. Writers build
 * an object, serialize it and put it on the board; readers take the whole list through
 * appCommunicateTake, which empties the board's content, and then pick out one app's entry.
 * setAppCommunicateData and appCommunicateDataForAppID choose the layout by the system version,
 * and both sides must choose alike for a record to be found. State lives on the boards alone, so a
 * read is also a write.
 */
#include "Format/AppCommunicate.h"

#include "Format/AppCommunicateData.h"
#include "Util/ParlaApiUtil.h"
#include "core/Value.h"
#include "uikit/UIPasteboard.h"

namespace {

Ref<UIPasteboard> appCommunicateNamedBoard(const std::string& name) {
    auto board = UIPasteboard::pasteboardWithName(name, true);
    // A persistent board keeps its content after the app that wrote it has quit, which a hand-over
    // between two apps relies on.
    if (board) board->setPersistent(true);
    return board;
}

// Takes the board's property list: nullopt when there is none or it does not
// parse (left in place); a parsed one is consumed.
std::optional<Value> appCommunicateTake(const Ref<UIPasteboard>& board) {
    if (!board) return std::nullopt;
    auto list = ParlaApiUtil::propertyListFromData(board->dataForPasteboardType(AppCommunicate::kContentType));
    if (!list) return std::nullopt;
    board->setData(Bytes{}, AppCommunicate::kContentType);
    return list;
}

}  // namespace

Ref<UIPasteboard> AppCommunicate::getDataPasteboard() { return appCommunicateNamedBoard(getDataPasteboardName()); }

Ref<UIPasteboard> AppCommunicate::getFilePasteboard() { return appCommunicateNamedBoard(getFilePasteboardName()); }

Ref<UIPasteboard> AppCommunicate::getDataPasteboardForiOS7Plus() { return UIPasteboard::generalPasteboard(); }

std::optional<Value> AppCommunicate::propertyListForAllApp() {
    auto list = appCommunicateTake(getDataPasteboard());
    // A list that parsed but is no object has been consumed by now as well; it is gone from the
    // board though nullopt is returned.
    if (!list || !list->is_object()) return std::nullopt;
    return list;
}

std::optional<Value> AppCommunicate::propertyListForAllAppForiOS7Plus() {
    const auto board = getDataPasteboardForiOS7Plus();
    auto list = appCommunicateTake(board);
    if (!list || !list->is_object()) return std::nullopt;
    // The text set aside by setPropertyListForiOS7Plus goes back on the board once the list is
    // taken, whichever app's record the caller is after.
    const auto oldText = list->find(kOldTextKey);
    if (oldText != list->end() && oldText->is_string() && !oldText->get<std::string>().empty())
        board->setString(oldText->get<std::string>());
    return list;
}

namespace {

// Looks in a list that is already off the board: asking for an id without an entry gives nullopt
// and still uses up the records of the others.
std::optional<Value> appCommunicateEntry(const std::optional<Value>& all, const std::string& appId) {
    if (!all) return std::nullopt;
    const auto entry = all->find(appId);
    if (entry == all->end() || !entry->is_object()) return std::nullopt;
    return *entry;
}

}  // namespace

std::optional<Value> AppCommunicate::propertyListForAppID(const std::string& appId) {
    return appCommunicateEntry(propertyListForAllApp(), appId);
}

std::optional<Value> AppCommunicate::propertyListForAppIDForiOS7Plus(const std::string& appId) {
    return appCommunicateEntry(propertyListForAllAppForiOS7Plus(), appId);
}

bool AppCommunicate::setPropertyList(const Value& list, const std::optional<std::string>& appId) {
    if (!appId || list.is_null()) return false;
    // Taking the list empties the board, so the merged list is written back whole. If it held an
    // entry for "a" and "b" is set, both are written; an earlier entry for the same id is
    // replaced.
    Value all = propertyListForAllApp().value_or(Value::object());
    all[*appId] = list;
    const Bytes data = ParlaApiUtil::dataFromPropertyList(all);
    if (data.empty()) return false;
    getDataPasteboard()->setData(data, kContentType);
    return true;
}

bool AppCommunicate::setPropertyListForiOS7Plus(const Value& list, const std::optional<std::string>& appId) {
    if (!appId || list.is_null()) return false;
    const auto board = getDataPasteboardForiOS7Plus();
    // Starts empty instead of merging, so the general pasteboard carries one app's record at a
    // time.
    Value all = Value::object();
    all[*appId] = list;
    // Read before setData puts the record on the same board. Empty text gets no key, and the
    // reader then has nothing to put back.
    const std::string oldText = board->string();
    if (!oldText.empty()) all[kOldTextKey] = oldText;
    const Bytes data = ParlaApiUtil::dataFromPropertyList(all);
    if (data.empty()) return false;
    board->setData(data, kContentType);
    return true;
}

// Without data it writes empty bytes, which clears a file left by an earlier record so that it is
// not paired with the new one. The id has to be present but is not stored.
bool AppCommunicate::setFileData(const std::optional<Bytes>& data, const std::optional<std::string>& appId) {
    if (!appId) return false;
    getFilePasteboard()->setData(data.value_or(Bytes{}), kContentType);
    return true;
}

// The board holds a single file with no owner's id, so the parameter is ignored and whoever reads
// first takes the file.
Bytes AppCommunicate::fileDataForAppID(const std::string&) {
    const auto board = getFilePasteboard();
    Bytes data = board->dataForPasteboardType(kContentType).value_or(Bytes{});
    board->setData(Bytes{}, kContentType);
    return data;
}

bool AppCommunicate::setAppCommunicateData(const Ref<AppCommunicateData>& record,
                                           const std::optional<std::string>& appId) {
    if (!record || !record->propertList()) return false;
    // The newer layout writes the property list alone; the file board belongs to the older one.
    if (ParlaApiUtil::isiOS7plus()) return setAppCommunicateDataForiOS7Plus(record, appId);
    // The list goes first: if it cannot be written, the file board stays untouched.
    if (!setPropertyList(*record->propertList(), appId)) return false;
    return setFileData(record->fileData, appId);
}

bool AppCommunicate::setAppCommunicateDataForiOS7Plus(const Ref<AppCommunicateData>& record,
                                                      const std::optional<std::string>& appId) {
    if (!record || !record->propertList()) return false;
    return setPropertyListForiOS7Plus(*record->propertList(), appId);
}

Ref<AppCommunicateData> AppCommunicate::appCommunicateDataForAppID(const std::string& appId) {
    if (ParlaApiUtil::isiOS7plus()) return appCommunicateDataForAppIDForiOS7Plus(appId);
    const auto entry = propertyListForAppID(appId);
    if (!entry) return nullptr;
    auto record = New<AppCommunicateData>(*entry);
    // Fetched after the entry was found, so a file is not used up when there is no record for it.
    // Empty bytes leave fileData unset, which makes an empty file look the same as none.
    Bytes file = fileDataForAppID(appId);
    if (!file.empty()) record->fileData = std::move(file);
    return record;
}

Ref<AppCommunicateData> AppCommunicate::appCommunicateDataForAppIDForiOS7Plus(const std::string& appId) {
    const auto entry = propertyListForAppIDForiOS7Plus(appId);
    if (!entry) return nullptr;
    return New<AppCommunicateData>(*entry);
}
