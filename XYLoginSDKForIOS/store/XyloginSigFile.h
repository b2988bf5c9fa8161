#pragma once
// The stored tickets of every account (account number in decimal → ticket
// tree) and their file "xylogin_login_sig_file". At rest the tickets exist
// only encrypted, under the storage key kept in the keychain stand-in. A
// file that no key decrypts, or that does not hold a ticket archive, is
// refused: the store starts empty and the file is never read as plain.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "core/Bytes.h"
#include "core/NSObject.h"

class MemUserAppidSig;
class XyloginKsidStore;

class XyloginSigFile {
public:
    using SigDictionary = std::map<std::string, Ref<MemUserAppidSig>>;

    // Read-failure bits: the storage key did not decrypt the file; nothing did.
    static constexpr std::uint8_t kReadFailStorageKey = 0x04;
    static constexpr std::uint8_t kReadFailEveryKey = 0x08;

    // Loads the file with the store's storage key.
    explicit XyloginSigFile(XyloginKsidStore& keys);

    SigDictionary& sigDictionary() { return sigDictionary_; }
    // Writes the whole dictionary, encrypted; false (nothing written) without a storage key.
    bool writeSigDataTofile();
    // Removes one ticket and writes the file; false when there was none.
    bool removeSig(const std::string& name, std::uint32_t uin, std::uint32_t appid);
    std::uint8_t readFailFlag() const { return readFailFlag_; }

    static std::string filePath();

    // Decrypts with the given key, then with the shared storage key; none when neither fits.
    static std::optional<Bytes> tryDecrypt(const Bytes& cipher, const std::optional<Bytes>& key);

    void printAllMemsig() const;
    void printUserInfoList() const;

private:
    void load();

    XyloginKsidStore& keys_;
    SigDictionary sigDictionary_;
    std::uint8_t readFailFlag_ = 0;
};
