#pragma once
// A small store of named byte strings kept in a property-list file of the
// library's data folder, paired with the keychain item of the same
// identifier from which earlier installations' values are taken over.
#include <map>
#include <optional>
#include <string>

#include "core/Bytes.h"
#include "keychain/SingleItemWrapper.h"

class SafeSingleItemWrapper {
public:
    SafeSingleItemWrapper(const std::string& identifier, std::optional<std::string> accessGroup);

    // Library/XyloginConf/<name>; a file of that name left in Documents by an
    // older version is moved there first. When the move fails the Documents
    // file stays in use.
    static std::string dataSafeFilePathWithName(const std::string& name);

    // False for no value or a failed write (the value then stays in memory);
    // true without writing when the value is already stored.
    bool setFileStoreObject(const std::optional<Bytes>& value, const std::string& key);
    // Removes the entry from the file; true when the file no longer holds it.
    bool removeFileStoreObject(const std::string& key);
    std::optional<Bytes> fileStoreForKey(const std::string& key) const;
    std::optional<Bytes> keyChainStoreForKey(const std::string& key) const;
    bool setKeyChainStoreObject(const std::optional<Bytes>& value, const std::string& key);
    // Deletes the file and the keychain item. The in-memory file store keeps
    // its entries until the next write.
    void resetSafeKeychainItem();

    const std::string& filePath() const { return filePath_; }

private:
    bool writeFile() const;

    SingleItemWrapper wapper_;
    std::map<std::string, Bytes> wapperDict_;
    std::string filePath_;
};
