/*
 * Keeps named byte strings in two separate places, a property-list file and a keychain item. The
 * constructor settles the file path and loads the file into a map; file reads are then answered
 * from that map, and changes go to the map first and then to disk. Keychain calls go straight to
 * the wrapped item, and nothing here copies values between the two sides.
 */
#include "keychain/SafeSingleItemWrapper.h"

#include <filesystem>

#include "core/Sandbox.h"
#include "core/Value.h"
#include "storage/PropertyList.h"
#include "log/XyloginLogLine.h"

// The path is chosen once and kept for the life of the object, including the Documents path when
// the move failed.
SafeSingleItemWrapper::SafeSingleItemWrapper(const std::string& identifier, std::optional<std::string> accessGroup)
    : wapper_(identifier, std::move(accessGroup)), filePath_(dataSafeFilePathWithName(identifier)) {
    std::error_code ec;
    if (!std::filesystem::exists(filePath_, ec)) {
        XYLOGIN_LOG(Info, "ksid file not found");
        return;
    }
    auto stored = PropertyList::read(filePath_);
    if (!stored || !stored->is_object()) return;  // unreadable: start empty
    for (auto it = stored->begin(); it != stored->end(); ++it) {
        // Entries that do not convert to bytes are skipped, and since writeFile builds the file
        // from this map alone, the next write drops them.
        if (auto bytes = PropertyList::dataBytes(it.value())) wapperDict_[it.key()] = *bytes;
    }
}

std::string SafeSingleItemWrapper::dataSafeFilePathWithName(const std::string& name) {
    namespace fs = std::filesystem;
    fs::path folder = Sandbox::library() / "XyloginConf";
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) XYLOGIN_LOG(Info, "dataSafeFilePathWithName create Directory Failed %s", ec.message().c_str());
    fs::path target = folder / name;
    // An existing file in the library folder wins, and a file of the same name in Documents is
    // then left untouched.
    if (fs::exists(target, ec)) return target.string();
    fs::path source = Sandbox::documents() / name;
    XYLOGIN_LOG(Info, "XyloginConf data not exists.");
    if (!fs::exists(source, ec)) return target.string();
    XYLOGIN_LOG(Info, "Document data exists, try copy data from Document dir.");
    // Copies first and removes the source only after success, so a failure at any point leaves at
    // least one complete file.
    fs::copy_file(source, target, ec);
    if (ec) {
        XYLOGIN_LOG(Error, "copy file failed, dst:%s, err:%s", target.string().c_str(), ec.message().c_str());
        XYLOGIN_LOG(Info, "Dst FilePath %s", source.string().c_str());
        return source.string();
    }
    bool removed = fs::remove(source, ec);
    XYLOGIN_LOG(Info, "remove KSID file: %d", removed ? 1 : 0);
    if (!removed) XYLOGIN_LOG(Error, "remove KSID failed, file:%s, err:%s", source.string().c_str(), ec.message().c_str());
    return target.string();
}

// Rewrites the whole file from the map, so each change costs a write of all entries.
bool SafeSingleItemWrapper::writeFile() const {
    Value root = Value::object();
    for (const auto& [key, bytes] : wapperDict_) root[key] = PropertyList::dataValue(bytes);
    if (!PropertyList::write(filePath_, root)) {
        XYLOGIN_LOG(Error, "write File failed");
        return false;
    }
    return true;
}

bool SafeSingleItemWrapper::setFileStoreObject(const std::optional<Bytes>& value, const std::string& key) {
    XYLOGIN_LOG(Info, "Set ksid and pwd sigkey into <<<<  file  >>>> ");
    if (!value) return false;
    auto it = wapperDict_.find(key);
    if (it != wapperDict_.end() && it->second == *value) return true;
    XYLOGIN_LOG(Trace, "set File object for key %s", key.c_str());
    wapperDict_[key] = *value;
    return writeFile();
}

bool SafeSingleItemWrapper::removeFileStoreObject(const std::string& key) {
    // erase returns 0 for an unknown key, and the file is then not rewritten.
    if (!wapperDict_.erase(key)) return true;
    return writeFile();
}

std::optional<Bytes> SafeSingleItemWrapper::fileStoreForKey(const std::string& key) const {
    auto it = wapperDict_.find(key);
    if (it == wapperDict_.end()) return std::nullopt;
    return it->second;
}

std::optional<Bytes> SafeSingleItemWrapper::keyChainStoreForKey(const std::string& key) const {
    return wapper_.objectForKey(key);
}

bool SafeSingleItemWrapper::setKeyChainStoreObject(const std::optional<Bytes>& value, const std::string& key) {
    if (!value) return false;
    // An absent entry compares unequal to a present value, so a new key is written while an
    // unchanged one is not.
    if (wapper_.objectForKey(key) == value) return true;
    return wapper_.setObject(value, key);
}

void SafeSingleItemWrapper::resetSafeKeychainItem() {
    std::error_code ec;
    // The error_code form does not throw on a failed removal, so the keychain item is still reset.
    std::filesystem::remove(filePath_, ec);
    wapper_.resetKeychainItem();
}
