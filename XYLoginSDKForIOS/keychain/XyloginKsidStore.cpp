/*
 * Keeps a storage key in the keychain side of ksidWrapper_ and the ksid in its file side.
 * Construction settles the key and then restores a missing ksid file entry from the keychain; the
 * getters afterwards only read. When the keychain refuses the key, memoryKey_ serves in its place
 * for the life of the object.
 */
#include "keychain/XyloginKsidStore.h"

#include <stdexcept>

#include "foundation/Crypto.h"
#include "log/XyloginLogLine.h"

namespace {
bool xloginUsableStorageKey(const std::optional<Bytes>& key) {
    // Longer keys pass too: tgtgtKeyFromKeyChain hands out the first 16 bytes, so a 20-byte key
    // loses its last 4.
    return key && key->size() >= kXloginStorageKeySize;
}
}  // namespace

XyloginKsidStore::XyloginKsidStore() : ksidWrapper_("Ksid", std::nullopt) {
    ensureStorageKey();
    recoverKsid();
}

void XyloginKsidStore::ensureStorageKey() {
    if (xloginUsableStorageKey(ksidWrapper_.keyChainStoreForKey(kXloginSecAttrAccount))) {
        // A key must never stay beside the files it protects.
        ksidWrapper_.removeFileStoreObject(kXloginSecAttrAccount);
        return;
    }
    std::optional<Bytes> key = ksidWrapper_.fileStoreForKey(kXloginSecAttrAccount);
    if (xloginUsableStorageKey(key)) {
        XYLOGIN_LOG(Info, "Key found in file, moving it to keychain");
    } else {
        XYLOGIN_LOG(Info, "Key from Keychain is NULL, Try rand a new one");
        try {
            key = Crypto::randomBytes(kXloginStorageKeySize);
        } catch (const std::exception&) {
            XYLOGIN_LOG(Error, "no secure random source for the storage key");
            // Without a key, memoryKey_ stays empty and tgtgtKeyFromKeyChain returns none; weaker
            // randomness is not used instead.
            return;
        }
    }
    XYLOGIN_LOG(Info, "Write key to keychain");
    // The file copy is removed only after the keychain has accepted the key, so a moved key has a
    // stored copy throughout.
    if (ksidWrapper_.setKeyChainStoreObject(key, kXloginSecAttrAccount)) {
        ksidWrapper_.removeFileStoreObject(kXloginSecAttrAccount);
    } else {
        // Keep the old file key where it was rather than lose what it opens.
        XYLOGIN_LOG(Error, "keychain refused the storage key");
        memoryKey_ = key;
    }
}

void XyloginKsidStore::recoverKsid() {
    if (ksidWrapper_.fileStoreForKey(kXloginSecValueData)) return;
    XYLOGIN_LOG(Info, "Ksid from file is NULL, Try copy from keychain");
    if (auto ksid = ksidWrapper_.keyChainStoreForKey(kXloginSecValueData)) {
        XYLOGIN_LOG(Info, "get ksid from keychain ok.Write ksid to file");
        setKsidToKeyChain(*ksid);
    }
}

std::optional<Bytes> XyloginKsidStore::tgtgtKeyFromKeyChain() const {
    std::optional<Bytes> key = ksidWrapper_.keyChainStoreForKey(kXloginSecAttrAccount);
    if (!xloginUsableStorageKey(key)) key = memoryKey_;
    if (!xloginUsableStorageKey(key)) {
        XYLOGIN_LOG(Warn, "keychain not valid for A1 Key.length=%zu", key ? key->size() : std::size_t{0});
        return std::nullopt;
    }
    XYLOGIN_LOG(Info, "keychain ok for A1 Key");
    return Bytes(key->begin(), key->begin() + kXloginStorageKeySize);
}

// Despite the name this reads the file entry; the keychain's ksid is consulted only by
// recoverKsid.
std::optional<Bytes> XyloginKsidStore::ksidFromKeyChain() const { return ksidWrapper_.fileStoreForKey(kXloginSecValueData); }

bool XyloginKsidStore::setKsidToKeyChain(const Bytes& ksid) {
    return ksidWrapper_.setFileStoreObject(ksid, kXloginSecValueData);
}

void XyloginKsidStore::resetKeyChain() {
    ksidWrapper_.resetSafeKeychainItem();
    // Otherwise a key held in memory would still be handed out after the reset. ensureStorageKey
    // runs only in the constructor, so this object draws no new key.
    memoryKey_.reset();
}
