/*
 * Keeps the ticket dictionary in memory and mirrors it to one encrypted file. Loading runs in the
 * constructor and goes from cipher to plain bytes to dictionary; a failure at either step leaves
 * the dictionary empty and sets bits in the flag. Writing goes the other way, under the same
 * keychain key, and replaces the whole file.
 */
#include "store/XyloginSigFile.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "crypto/XloginTea.h"
#include "keychain/XyloginKsidStore.h"
#include "platforminfo/XyloginPlatformInfo.h"
#include "storage/AtomicFile.h"
#include "store/MemSigArchive.h"
#include "store/MemUserAppidSig.h"
#include "store/XyloginPlatformData.h"
#include "log/XyloginLogLine.h"

namespace {
// A longer key is cut to its first kXloginTeaKeySize bytes; a missing or shorter one counts as a
// failed decrypt, so callers handle one kind of failure.
std::optional<Bytes> sigFileDecryptWith(const Bytes& cipher, const std::optional<Bytes>& key) {
    if (!key || key->size() < kXloginTeaKeySize) return std::nullopt;
    Bytes plain;
    if (!teaDecryptBytes(cipher, Bytes(key->begin(), key->begin() + kXloginTeaKeySize), plain)) return std::nullopt;
    return plain;
}
}  // namespace

XyloginSigFile::XyloginSigFile(XyloginKsidStore& keys) : keys_(keys) { load(); }

std::string XyloginSigFile::filePath() { return XyloginPlatformInfo::dataSafeFilePathWithName("xylogin_login_sig_file"); }

// Takes the key through keys_ and not through tryDecrypt(), which asks the shared platform object:
// that object may be the one under construction here, with its lock held.
void XyloginSigFile::load() {
    std::string path = filePath();
    std::error_code ec;
    // Having no file yet is not a failure: the flag stays 0.
    if (!std::filesystem::exists(path, ec)) return;
    std::ifstream file(path, std::ios::binary);
    Bytes cipher((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    XYLOGIN_LOG(Trace, "inDataLen=%zu", cipher.size());
    auto plain = sigFileDecryptWith(cipher, keys_.tgtgtKeyFromKeyChain());
    if (!plain) {
        // Sets both bits, 0x04 | 0x08 = 0x0C; bytes that decrypt but hold no archive set 0x08
        // alone.
        readFailFlag_ |= kReadFailStorageKey | kReadFailEveryKey;
        XYLOGIN_LOG(Error, "ticket file refused: no key decrypts it");
        return;
    }
    auto dictionary = MemSigArchive::unarchiveDictionary(*plain);
    if (!dictionary) {
        readFailFlag_ |= kReadFailEveryKey;
        XYLOGIN_LOG(Error, "ticket file refused: not a ticket archive");
        return;
    }
    sigDictionary_ = std::move(*dictionary);
    printUserInfoList();
}

bool XyloginSigFile::writeSigDataTofile() {
    auto key = keys_.tgtgtKeyFromKeyChain();
    if (!key) {
        XYLOGIN_LOG(Error, "no storage key: tickets not written");
        return false;
    }
    Bytes archive = MemSigArchive::archiveDictionary(sigDictionary_);
    Bytes cipher = teaEncryptBytes(archive, *key);
    // Checked before the file is touched, so an empty archive or cipher leaves the stored file as
    // it was.
    if (archive.empty() || cipher.empty()) return false;
    if (!storage::replaceFile(filePath(), cipher, false, nullptr, 0600)) return false;
    printAllMemsig();
    return true;
}

bool XyloginSigFile::removeSig(const std::string& name, std::uint32_t uin, std::uint32_t appid) {
    // Accounts are keyed by decimal text: uin 12345 is found under "12345".
    auto it = sigDictionary_.find(std::to_string(uin));
    if (it == sigDictionary_.end() || !it->second->sigByAppid(appid, name)) return false;
    it->second->removeSigByAppid(appid, name);
    writeSigDataTofile();
    XYLOGIN_LOG(Info, "delete %s ok uin=%u appid=%u", name.c_str(), uin, appid);
    return true;
}

std::optional<Bytes> XyloginSigFile::tryDecrypt(const Bytes& cipher, const std::optional<Bytes>& key) {
    if (auto plain = sigFileDecryptWith(cipher, key)) return plain;
    XYLOGIN_LOG(Info, "try input key decrypt failed");
    auto plain = sigFileDecryptWith(cipher, XyloginPlatformData::shared().ksidStore().tgtgtKeyFromKeyChain());
    XYLOGIN_LOG(Info, plain ? "try keychain key decrypt succ" : "try keychain key decrypt failed");
    return plain;
}

void XyloginSigFile::printAllMemsig() const {
    XYLOGIN_LOG(Info, "UserCnt:%zu", sigDictionary_.size());
    for (const auto& [account, user] : sigDictionary_) user->printUserAndSig();
}

void XyloginSigFile::printUserInfoList() const {
    XYLOGIN_LOG(Info, "UserCnt:%zu", sigDictionary_.size());
    for (const auto& [account, user] : sigDictionary_) user->printUserInfo();
}
