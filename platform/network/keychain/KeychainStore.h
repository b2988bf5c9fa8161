#pragma once
// The keychain stand-in: small secrets of this install (items by service and
// account) in one file, Library/Keychain/items.json, readable by the owner
// only (file 0600, folder 0700), never under Documents. The device UUID is
// made once per install and kept there.
//
// A damaged file, a file that cannot be read (no permission on it or on the
// folder), or a folder in its place reads as empty and is moved aside to
// "items.json.damaged" (never overwritten) before the next write, which first
// gives the folder back to its owner (0700). (storage/StoredFile.h, as the
// settings store does.)
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/Bytes.h"
#include "core/NSObject.h"

class NSError;

class KeychainStore {
public:
    static KeychainStore& shared();

    std::optional<Bytes> dataForAccount(const std::string& service, const std::string& account) const;
    bool setData(const Bytes& data, const std::string& service, const std::string& account,
                 Ref<NSError>* error = nullptr);
    std::optional<std::string> stringForAccount(const std::string& service, const std::string& account) const;
    bool setString(const std::string& text, const std::string& service, const std::string& account,
                   Ref<NSError>* error = nullptr);
    // True when the item is gone (also when it never existed).
    bool removeItem(const std::string& service, const std::string& account, Ref<NSError>* error = nullptr);
    std::vector<std::string> accounts(const std::string& service) const;

    // The install's device UUID ("8-4-4-4-12", upper case): the same text on
    // every call, made on the first (and the same for the launch when the
    // keychain cannot keep it; the next write that succeeds stores it).
    std::string deviceUUID();

    // The device id shared by the publisher's apps on this device: 40
    // lower-case hexadecimal characters, made on first use and kept in the
    // shared access group; like the UUID, the same for the whole launch.
    std::string sharedDeviceIdentifier();

    static std::string folderPath();
    static std::string filePath();

    // An id handed out by deviceUUID() or sharedDeviceIdentifier().
    struct HandedOutItem {
        std::string service;
        std::string account;
        std::string text;
    };

private:
    KeychainStore() = default;
    // The stored id when `usable` takes it, else a new one from `make`,
    // stored; the same text on every call for this install root, even when
    // it cannot be stored.
    std::string handOut(const char* service, const char* account, bool (*usable)(const std::string&),
                        std::string (*make)());
    // The ids handed out for the current install.
    std::vector<HandedOutItem> handedOutHere() const;  // mutex_ held

    mutable std::mutex mutex_;
    // The ids handed out per install root, kept for the launch so they stay
    // the same even when the file cannot be written; every write of the file
    // keeps them in it.
    std::string handedOutRoot_;
    std::vector<HandedOutItem> handedOut_;
};
