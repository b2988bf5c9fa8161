#pragma once
// One generic-password item of the keychain stand-in, found by its generic
// attribute (the identifier) and access group. The item's attributes and its
// value are kept as named byte strings ("kSecAttrAccount", "kSecValueData",
// ...) and written to the keychain as one record.
#include <map>
#include <optional>
#include <string>

#include "core/Bytes.h"

inline constexpr const char* kXloginSecAttrAccount = "kSecAttrAccount";
inline constexpr const char* kXloginSecAttrLabel = "kSecAttrLabel";
inline constexpr const char* kXloginSecAttrDescription = "kSecAttrDescription";
inline constexpr const char* kXloginSecAttrGeneric = "kSecAttrGeneric";
inline constexpr const char* kXloginSecAttrAccessGroup = "kSecAttrAccessGroup";
inline constexpr const char* kXloginSecValueData = "kSecValueData";

class SingleItemWrapper {
public:
    // Searches the item once; a missing or unreadable item starts as a fresh
    // one (empty account, label, description and value).
    SingleItemWrapper(std::string identifier, std::optional<std::string> accessGroup);

    std::optional<Bytes> objectForKey(const std::string& key) const;
    // False for no value or the value already stored; otherwise stores it,
    // writes the item and returns whether the write succeeded.
    bool setObject(const std::optional<Bytes>& value, const std::string& key);
    // Deletes the item from the keychain and starts a fresh one in memory.
    void resetKeychainItem();

    // True when the keychain held the item when it was opened or written.
    bool existsInKeychain() const { return exists_; }
    const std::map<std::string, Bytes>& keychainItemData() const { return keychainItemData_; }

    // The keychain service under which the library's items are kept.
    static const char* keychainService();

private:
    void freshItemData();
    bool writeToKeychain();
    std::string keychainAccount() const;

    std::string identifier_;
    std::optional<std::string> accessGroup_;
    std::map<std::string, Bytes> keychainItemData_;
    bool exists_ = false;
};
