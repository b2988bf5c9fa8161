// The keychain items file as found on disk: whatever it holds, reading items
// gives a value or nothing, and a write after it still succeeds.
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "core/Sandbox.h"
#include "network/keychain/KeychainStore.h"
#include "storage/NSFileManager.h"

namespace {
std::filesystem::path& keychainFuzzRoot() {
    static std::filesystem::path root;
    return root;
}

// A sandbox of this process under the system's temporary folder, removed at exit.
bool enterKeychainFuzzSandbox() {
    keychainFuzzRoot() = std::filesystem::temp_directory_path() / ("ov-fuzz-keychain-" + std::to_string(::getpid()));
    std::filesystem::create_directories(keychainFuzzRoot());
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(keychainFuzzRoot(), ignored);
    });
    Sandbox::setRoot(keychainFuzzRoot());
    return NSFileManager::defaultManager().createDirectory(KeychainStore::folderPath(), true);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = enterKeychainFuzzSandbox();
    if (!ready) return 0;
    auto& files = NSFileManager::defaultManager();
    // Each input starts from an empty folder: the copies earlier inputs set
    // aside would otherwise fill every free aside name and stop the writes.
    std::error_code ignored;
    std::filesystem::remove_all(KeychainStore::folderPath(), ignored);
    if (!files.createDirectory(KeychainStore::folderPath(), true)) return 0;
    if (!files.writeAtomically(KeychainStore::filePath(), Bytes(data, data + size))) return 0;
    auto& keychain = KeychainStore::shared();
    keychain.dataForAccount("login", "ksid");
    keychain.stringForAccount("device", "uuid");
    for (const auto& account : keychain.accounts("login")) keychain.dataForAccount("login", account);
    keychain.removeItem("share", "key");
    if (!keychain.setString("v", "fuzz", "probe")) __builtin_trap();
    if (keychain.stringForAccount("fuzz", "probe") != "v") __builtin_trap();
    return 0;
}
