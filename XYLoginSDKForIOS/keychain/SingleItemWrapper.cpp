/*
 * Keeps one keychain item as a map of named byte strings and stores that map as a single property
 * list record. The constructor loads the record or falls back to freshItemData, objectForKey reads
 * memory alone, and setObject changes memory and then rewrites the whole record through
 * writeToKeychain. keychainService and keychainAccount together address the record for reading,
 * writing and deleting.
 */
#include "keychain/SingleItemWrapper.h"

#include "core/Value.h"
#include "network/keychain/KeychainStore.h"
#include "storage/PropertyList.h"
#include "log/XyloginLogLine.h"

const char* SingleItemWrapper::keychainService() { return "xylogin.item"; }

SingleItemWrapper::SingleItemWrapper(std::string identifier, std::optional<std::string> accessGroup)
    : identifier_(std::move(identifier)), accessGroup_(std::move(accessGroup)) {
    XYLOGIN_LOG(Trace, "KeyChain identifier  %s", identifier_.c_str());
    auto stored = KeychainStore::shared().dataForAccount(keychainService(), keychainAccount());
    std::optional<Value> record = stored ? PropertyList::parse(*stored) : std::nullopt;
    if (!record || !record->is_object()) {
        // Missing or damaged: a fresh item, as a failed search counts as none.
        freshItemData();
        return;
    }
    exists_ = true;
    // Entries that are not data are skipped and no defaults are added, so a key absent from a
    // stored record reads as none, while a fresh item gives empty bytes for its placeholder keys.
    for (auto it = record->begin(); it != record->end(); ++it) {
        if (auto bytes = PropertyList::dataBytes(it.value())) keychainItemData_[it.key()] = *bytes;
    }
}

std::string SingleItemWrapper::keychainAccount() const {
    // Group "team" with identifier "Ksid" gives "team/Ksid"; without a group it is plain "Ksid". A
    // changed format would leave items already stored out of reach.
    return accessGroup_ ? *accessGroup_ + "/" + identifier_ : identifier_;
}

void SingleItemWrapper::freshItemData() {
    keychainItemData_.clear();
    for (const char* key : {kXloginSecAttrAccount, kXloginSecAttrLabel, kXloginSecAttrDescription, kXloginSecValueData})
        keychainItemData_[key] = Bytes{};
    keychainItemData_[kXloginSecAttrGeneric] = Bytes(identifier_.begin(), identifier_.end());
    if (accessGroup_) keychainItemData_[kXloginSecAttrAccessGroup] = Bytes(accessGroup_->begin(), accessGroup_->end());
}

std::optional<Bytes> SingleItemWrapper::objectForKey(const std::string& key) const {
    auto it = keychainItemData_.find(key);
    if (it == keychainItemData_.end()) return std::nullopt;
    return it->second;
}

bool SingleItemWrapper::setObject(const std::optional<Bytes>& value, const std::string& key) {
    if (!value) return false;
    auto it = keychainItemData_.find(key);
    // An unchanged value skips the keychain write, so false does not by itself mean a failed
    // write.
    if (it != keychainItemData_.end() && it->second == *value) return false;
    keychainItemData_[key] = *value;
    return writeToKeychain();
}

bool SingleItemWrapper::writeToKeychain() {
    Value record = Value::object();
    for (const auto& [key, bytes] : keychainItemData_) record[key] = PropertyList::dataValue(bytes);
    Bytes encoded = PropertyList::serialize(record, PropertyList::Format::Binary);
    // An empty encoding counts as a failure and is not allowed to replace the stored record.
    if (encoded.empty() || !KeychainStore::shared().setData(encoded, keychainService(), keychainAccount())) {
        XYLOGIN_LOG(Error, "keychain write failed for %s", identifier_.c_str());
        return false;
    }
    exists_ = true;
    return true;
}

void SingleItemWrapper::resetKeychainItem() {
    KeychainStore::shared().removeItem(keychainService(), keychainAccount());
    exists_ = false;
    // This refills memory only; the keychain is written again at the next setObject that changes a
    // value.
    freshItemData();
}
