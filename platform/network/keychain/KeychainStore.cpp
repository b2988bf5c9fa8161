#include "network/keychain/KeychainStore.h"

#include "core/Log.h"
#include "core/Sandbox.h"
#include "core/Value.h"
#include "foundation/Base64.h"
#include "foundation/Crypto.h"
#include "storage/NSFileManager.h"

namespace {

constexpr const char* kDeviceService = "device";
constexpr const char* kDeviceAccount = "uuid";

// The items array; `damaged` when a file exists that cannot be read as one.
Value loadItems(bool& damaged) {
    damaged = false;
    const auto contents = NSFileManager::defaultManager().contentsAtPath(KeychainStore::filePath());
    if (!contents) return Value::array();
    Value parsed = Value::parse(asStringView(*contents), nullptr, false);
    if (!parsed.is_object() || !parsed.contains("items") || !parsed["items"].is_array()) {
        damaged = true;
        return Value::array();
    }
    return parsed["items"];
}

Value* findItem(Value& items, const std::string& service, const std::string& account) {
    for (auto& item : items) {
        if (item.is_object() && item.value("service", "") == service && item.value("account", "") == account) {
            return &item;
        }
    }
    return nullptr;
}

bool saveItems(const Value& items, bool damaged, Ref<NSError>* error) {
    auto& files = NSFileManager::defaultManager();
    const std::string folder = KeychainStore::folderPath();
    if (!files.createDirectory(folder, true, error)) return false;
    if (!files.setAttributes({std::nullopt, 0700u}, folder, error)) return false;
    if (damaged) {
        const std::string aside = KeychainStore::filePath() + ".damaged";
        files.removeItem(aside);
        files.moveItem(KeychainStore::filePath(), aside);
        Log::warning("keychain", "damaged keychain file moved aside");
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
    return base64Decode(item->value("data", ""));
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
    return saveItems(items, damaged, error);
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
        if (item.value("service", "") != service || item.value("account", "") != account) kept.push_back(item);
    }
    if (kept.size() == items.size()) return true;
    return saveItems(kept, damaged, error);
}

std::vector<std::string> KeychainStore::accounts(const std::string& service) const {
    std::lock_guard<std::mutex> lock(mutex_);
    bool damaged = false;
    std::vector<std::string> out;
    for (const auto& item : loadItems(damaged)) {
        if (item.is_object() && item.value("service", "") == service) out.push_back(item.value("account", ""));
    }
    return out;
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
