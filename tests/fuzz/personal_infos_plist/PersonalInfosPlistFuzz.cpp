// The profile cache's file from any bytes: loading the entry of user 7, then
// recording a value, which must leave a file whose entry holds it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "6_util/NSBundle+resourcePath.h"
#include "community/OVPersonalInfosCache.h"
#include "core/Sandbox.h"
#include "core/Value.h"
#include "storage/PropertyList.h"

namespace {
std::filesystem::path& personalInfosFuzzRoot() {
    static std::filesystem::path root;
    return root;
}

// A sandbox of this process under the system's temporary folder, removed at exit.
bool enterPersonalInfosFuzzSandbox() {
    personalInfosFuzzRoot() = std::filesystem::temp_directory_path() / ("ov-fuzz-personal-" + std::to_string(::getpid()));
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(personalInfosFuzzRoot(), ignored);
    });
    Sandbox::setRoot(personalInfosFuzzRoot());
    std::filesystem::create_directories(NSBundle_resourcePath::documentsDirectory());
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready [[maybe_unused]] = enterPersonalInfosFuzzSandbox();
    OVPersonalInfosCache::resetForTesting();
    auto cache = OVPersonalInfosCache::instance();
    {
        std::ofstream out(cache->cachePath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    cache->followUser(7);
    (void)cache->userName();
    (void)cache->city();
    cache->setSignText(std::string("fuzz"));
    cache->waitForWrites();
    const auto file = PropertyList::read(cache->cachePath());
    if (!file || !file->is_object()) __builtin_trap();
    const auto entry = file->find(OVPersonalInfosCache::userKeyFor(7));
    if (entry == file->end() || !entry->is_object() || entry->value("sightml", "") != "fuzz") __builtin_trap();
    return 0;
}
