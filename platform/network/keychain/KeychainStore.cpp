/*
 * Keeps small items by service and account, base64-encoded, in one JSON file, and hands out two
 * lasting device ids. Item reads load the whole file and writes replace it, with a mutex held from
 * load to save so that no change is lost between threads. Ids handed out are also remembered in
 * memory; a save adds those the file lacks, so an id that could not be stored at first can reach
 * the disk with a later write.
 */
#include "network/keychain/KeychainStore.h"

#include <algorithm>
#include <utility>

#include "core/JsonReader.h"
#include "core/Log.h"
#include "core/Sandbox.h"
#include "core/Value.h"
#include "foundation/Base64.h"
#include "foundation/Crypto.h"
#include "storage/NSFileManager.h"
#include "storage/StoredFile.h"

namespace {

// These pairs are the keys of the stored ids: with one changed, the old id is not found and a new
// one is made.
constexpr const char* kDeviceService = "device";
constexpr const char* kDeviceAccount = "uuid";
constexpr const char* kSharedDeviceService = "device.shared";
constexpr const char* kSharedDeviceAccount = "id";

// An item as this store writes it: an object whose service, account and data
// are texts.
bool wellFormedItem(const Value& item) {
    if (!item.is_object()) return false;
    for (const char* field : {"service", "account", "data"}) {
        const auto it = item.find(field);
        if (it == item.end() || !it->is_string()) return false;
    }
    return true;
}

// Needs an item that passed wellFormedItem; the reference lives only as long as the item.
const std::string& itemText(const Value& item, const char* field) { return item.at(field).get_ref<const std::string&>(); }

// The items array; `damaged` when a file is there that cannot be read as one
// (also when it cannot be read at all, or a folder stands in its place).
// One malformed item makes the whole file damaged, so that the rest of the
// store only ever sees well-formed items.
Value loadItems(bool& damaged) {
    const auto contents = StoredFile::read(KeychainStore::filePath(), damaged);
    // No contents means an empty store; damaged tells a missing file from an unreadable one.
    if (!contents) return Value::array();
    auto parsed = JsonReader::parse(asStringView(*contents));
    const Value* items = nullptr;
    if (parsed && parsed->is_object()) {
        const auto it = parsed->find("items");
        if (it != parsed->end() && it->is_array()) items = &*it;
    }
    if (!items || !std::all_of(items->begin(), items->end(), wellFormedItem)) {
        damaged = true;
        return Value::array();
    }
    // A copy, because items points into parsed, which ends here.
    return *items;
}

// The pointer goes into the array, so adding an item can invalidate it.
Value* findItem(Value& items, const std::string& service, const std::string& account) {
    for (auto& item : items) {
        if (itemText(item, "service") == service && itemText(item, "account") == account) {
            return &item;
        }
    }
    return nullptr;
}

// Writes the items; a damaged file is moved aside first. Ids handed out for
// this install that the file lacks (it was damaged or could not be written
// before) go in with them, so the ids callers hold are the install's.
bool saveItems(Value items, bool damaged, const std::vector<KeychainStore::HandedOutItem>& handedOut,
               Ref<NSError>* error) {
    auto& files = NSFileManager::defaultManager();
    if (!StoredFile::claimFolder(KeychainStore::folderPath(), error)) return false;
    // Only now, with the folder the owner's again, can a file that was
    // unreadable in it be moved.
    if (damaged && !StoredFile::setAside(KeychainStore::filePath(), ".damaged", "keychain",
                                         "unreadable, or not a keychain file", error)) {
        // Stops before the write, so a damaged file that could not be moved is not overwritten.
        return false;
    }
    for (const auto& id : handedOut) {
        // An item already in the list wins, so a value that setData just set is not replaced by
        // the remembered one.
        if (findItem(items, id.service, id.account)) continue;
        items.push_back(Value{{"service", id.service}, {"account", id.account}, {"data", base64Encode(id.text)}});
    }
    const Value document{{"version", 1}, {"items", items}};
    // Mode 0600 lets only the owner read and write the file.
    return files.createFile(KeychainStore::filePath(), toBytes(document.dump()), {std::nullopt, 0600u}, error);
}

bool usableDeviceUUID(const std::string& uuid) { return !uuid.empty(); }

bool usableSharedDeviceIdentifier(const std::string& id) {
    // Forty digits are the hex form of the 20 bytes newSharedDeviceIdentifier draws; anything else
    // stored, upper-case hex included, is replaced by a new id.
    return id.size() == 40 && std::all_of(id.begin(), id.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

std::string newSharedDeviceIdentifier() {
    const Bytes random = Crypto::randomBytes(20);
    return hexEncode(std::string_view(reinterpret_cast<const char*>(random.data()), random.size()));
}

}  // namespace

KeychainStore& KeychainStore::shared() {
    static KeychainStore store;
    return store;
}

std::string KeychainStore::folderPath() { return (Sandbox::library() / "Keychain").string(); }

std::string KeychainStore::filePath() { return (Sandbox::library() / "Keychain" / "items.json").string(); }

std::optional<Bytes> KeychainStore::dataForAccount(const std::string& service, const std::string& account) const {
    std::lock_guard<std::mutex> lock(mutex_);
    bool damaged = false;
    // Reading ignores damaged: such a file looks empty here and stays in place until a save moves
    // it aside.
    Value items = loadItems(damaged);
    const Value* item = findItem(items, service, account);
    if (!item) return std::nullopt;
    return base64Decode(itemText(*item, "data"));
}

bool KeychainStore::setData(const Bytes& data, const std::string& service, const std::string& account,
                            Ref<NSError>* error) {
    std::lock_guard<std::mutex> lock(mutex_);
    bool damaged = false;
    Value items = loadItems(damaged);
    const std::string encoded = base64Encode(asStringView(data));
    if (Value* item = findItem(items, service, account)) {
        (*item)["data"] = encoded;
    } else {
        items.push_back(Value{{"service", service}, {"account", account}, {"data", encoded}});
    }
    return saveItems(std::move(items), damaged, handedOutHere(), error);
}

std::optional<std::string> KeychainStore::stringForAccount(const std::string& service,
                                                           const std::string& account) const {
    auto data = dataForAccount(service, account);
    if (!data) return std::nullopt;
    return toString(*data);
}

bool KeychainStore::setString(const std::string& text, const std::string& service, const std::string& account,
                              Ref<NSError>* error) {
    return setData(toBytes(text), service, account, error);
}

bool KeychainStore::removeItem(const std::string& service, const std::string& account, Ref<NSError>* error) {
    std::lock_guard<std::mutex> lock(mutex_);
    bool damaged = false;
    Value items = loadItems(damaged);
    Value kept = Value::array();
    for (auto& item : items) {
        if (itemText(item, "service") != service || itemText(item, "account") != account) kept.push_back(item);
    }
    // Nothing matched, so the file is left alone and the call still succeeds.
    if (kept.size() == items.size()) return true;
    // An id handed out in this launch is put back by saveItems and so outlasts its removal.
    return saveItems(std::move(kept), damaged, handedOutHere(), error);
}

std::vector<std::string> KeychainStore::accounts(const std::string& service) const {
    std::lock_guard<std::mutex> lock(mutex_);
    bool damaged = false;
    std::vector<std::string> out;
    for (const auto& item : loadItems(damaged)) {
        if (itemText(item, "service") == service) out.push_back(itemText(item, "account"));
    }
    return out;
}

// Call with mutex_ held. Ids belong to the sandbox root they were handed out under; for another
// root the list is empty, so they are not written into a different install's file.
std::vector<KeychainStore::HandedOutItem> KeychainStore::handedOutHere() const {
    return handedOutRoot_ == Sandbox::root().string() ? handedOut_ : std::vector<HandedOutItem>();
}

// Returns the id from memory, else from the file, else newly made. The lock is taken twice and
// released between, since stringForAccount and setString lock the same mutex themselves.
std::string KeychainStore::handOut(const char* service, const char* account, bool (*usable)(const std::string&),
                                   std::string (*make)()) {
    const std::string root = Sandbox::root().string();
    const auto handedOutBefore = [&]() -> const HandedOutItem* {
        if (handedOutRoot_ != root) return nullptr;
        for (const auto& id : handedOut_) {
            if (id.service == service && id.account == account) return &id;
        }
        return nullptr;
    };
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (const auto* id = handedOutBefore()) return id->text;
    }
    // A missing item becomes "", which both usable tests refuse.
    std::string text = stringForAccount(service, account).value_or("");
    const bool stored = usable(text);
    if (!stored) text = make();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The root is switched before the lookup below, which finds nothing under another root;
        // the old root's ids are dropped.
        if (handedOutRoot_ != root) {
            handedOutRoot_ = root;
            handedOut_.clear();
        }
        // Looked up again because the lock was open meanwhile: of two threads that each made an
        // id, the second drops its own and returns the first's.
        if (const auto* id = handedOutBefore()) return id->text;  // another thread was first
        // Remembered before it is stored, so the same id is returned again even when the write
        // fails.
        handedOut_.push_back({service, account, text});
    }
    Ref<NSError> error;
    if (!stored && !setString(text, service, account, &error)) {
        Log::error("keychain", std::string(service) + " id could not be stored, kept for this launch only: " +
                                   (error ? error->localizedDescription() : std::string("unknown failure")));
    }
    return text;
}

std::string KeychainStore::deviceUUID() {
    return handOut(kDeviceService, kDeviceAccount, usableDeviceUUID, [] { return Crypto::uuidString(); });
}

std::string KeychainStore::sharedDeviceIdentifier() {
    return handOut(kSharedDeviceService, kSharedDeviceAccount, usableSharedDeviceIdentifier,
                   newSharedDeviceIdentifier);
}
