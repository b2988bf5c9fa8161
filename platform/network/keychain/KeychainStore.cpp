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

const std::string& itemText(const Value& item, const char* field) { return item.at(field).get_ref<const std::string&>(); }

// The items array; `damaged` when a file is there that cannot be read as one
// (also when it cannot be read at all, or a folder stands in its place).
// One malformed item makes the whole file damaged, so that the rest of the
// store only ever sees well-formed items.
Value loadItems(bool& damaged) {
    const auto contents = StoredFile::read(KeychainStore::filePath(), damaged);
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
    return *items;
}

Value* findItem(Value& items, const std::string& service, const std::string& account) {
    for (auto& item : items) {
        if (itemText(item, "service") == service && itemText(item, "account") == account) {
            return &item;
        }
    }
    return nullptr;
}

Value deviceItem(const std::string& uuid) {
    return Value{{"service", kDeviceService}, {"account", kDeviceAccount}, {"data", base64Encode(uuid)}};
}

// Writes the items; a damaged file is moved aside first. The new file then
// starts with `deviceUUID` (when one was handed out for this install), so the
// id callers already hold stays the install's id.
bool saveItems(Value items, bool damaged, const std::string& deviceUUID, Ref<NSError>* error) {
    auto& files = NSFileManager::defaultManager();
    const std::string folder = KeychainStore::folderPath();
    if (!files.createDirectory(folder, true, error)) return false;
    if (!files.setAttributes({std::nullopt, 0700u}, folder, error)) return false;
    // Only now, with the folder the owner's again, can a file that was
    // unreadable in it be moved.
    if (damaged && !StoredFile::setAside(KeychainStore::filePath(), ".damaged", "keychain",
                                         "unreadable, or not a keychain file", error)) {
        return false;
    }
    if (damaged && !deviceUUID.empty() && !findItem(items, kDeviceService, kDeviceAccount)) {
        items.push_back(deviceItem(deviceUUID));
    }
    const Value document{{"version", 1}, {"items", items}};
    return files.createFile(KeychainStore::filePath(), toBytes(document.dump()), {std::nullopt, 0600u}, error);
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
    return saveItems(std::move(items), damaged, handedOutUUID(), error);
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
    if (kept.size() == items.size()) return true;
    return saveItems(std::move(kept), damaged, handedOutUUID(), error);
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

std::string KeychainStore::handedOutUUID() const {
    return uuidRoot_ == Sandbox::root().string() ? uuid_ : std::string();
}

std::string KeychainStore::deviceUUID() {
    const std::string root = Sandbox::root().string();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (uuidRoot_ == root && !uuid_.empty()) return uuid_;
    }
    std::string uuid = stringForAccount(kDeviceService, kDeviceAccount).value_or("");
    if (uuid.empty()) {
        uuid = Crypto::uuidString();
        if (!setString(uuid, kDeviceService, kDeviceAccount)) Log::warning("keychain", "device id could not be stored");
    }
    std::lock_guard<std::mutex> lock(mutex_);
    uuidRoot_ = root;
    uuid_ = uuid;
    return uuid;
}

std::string KeychainStore::sharedDeviceIdentifier() {
    std::string id = stringForAccount(kSharedDeviceService, kSharedDeviceAccount).value_or("");
    const bool wellFormed = id.size() == 40 && std::all_of(id.begin(), id.end(), [](char c) {
                                return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
                            });
    if (wellFormed) return id;
    const Bytes random = Crypto::randomBytes(20);
    id = hexEncode(std::string_view(reinterpret_cast<const char*>(random.data()), random.size()));
    if (!setString(id, kSharedDeviceService, kSharedDeviceAccount)) Log::warning("keychain", "shared device id could not be stored");
    return id;
}
