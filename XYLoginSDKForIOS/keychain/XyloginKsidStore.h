#pragma once
// The "Ksid" store: the device's ksid in the file Library/XyloginConf/Ksid,
// and the 16-byte storage key that encrypts the ticket file and remembered
// password signatures. The storage key lives only in the keychain stand-in,
// never in a file beside the data it protects; a key that an older version
// left in the file is moved into the keychain and removed from the file.
#include <optional>

#include "core/Bytes.h"
#include "keychain/SafeSingleItemWrapper.h"

inline constexpr std::size_t kXloginStorageKeySize = 16;

class XyloginKsidStore {
public:
    // Opens the store and makes sure a storage key exists (taken from the
    // keychain, moved from an old file, or drawn anew from the secure random
    // source) and that the file holds the ksid of earlier installations.
    XyloginKsidStore();

    // The storage key (16 bytes); none when no key could be made or kept.
    std::optional<Bytes> tgtgtKeyFromKeyChain() const;
    // The file store's ksid; none when absent.
    std::optional<Bytes> ksidFromKeyChain() const;
    bool setKsidToKeyChain(const Bytes& ksid);
    // Deletes the file and the keychain item; the next start draws a new key.
    void resetKeyChain();

    SafeSingleItemWrapper& wrapper() { return ksidWrapper_; }

private:
    void ensureStorageKey();
    void recoverKsid();

    SafeSingleItemWrapper ksidWrapper_;
    // The key in use when the keychain refused to keep a new one.
    std::optional<Bytes> memoryKey_;
};
