// The app's preferences file from any bytes, read for what the launch kept
// about a database file: "intact" only for an entry that is exactly the
// file's state, and the entry written afterwards reads back.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "8_db/dbManager/OVDbFileState.h"
#include "8_db/dbManager/OVDbLaunchRecord.h"
#include "core/Sandbox.h"
#include "core/Value.h"
#include "storage/NSUserDefaults.h"

namespace {
std::filesystem::path& dbLaunchRecordFuzzRoot() {
    static std::filesystem::path root;
    return root;
}

// A sandbox of this process under the system's temporary folder, removed at
// exit, holding one small file to be recorded.
std::string enterDbLaunchRecordFuzzSandbox() {
    dbLaunchRecordFuzzRoot() =
        std::filesystem::temp_directory_path() / ("ov-fuzz-db-record-" + std::to_string(::getpid()));
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(dbLaunchRecordFuzzRoot(), ignored);
    });
    Sandbox::setRoot(dbLaunchRecordFuzzRoot());
    std::filesystem::create_directories(Sandbox::documents());
    const auto file = (Sandbox::documents() / "game-info.db").string();
    std::ofstream(file, std::ios::binary) << "SQLite format 3";
    return file;
}

timespec dbLaunchRecordFuzzClock() { return {4'000'000'000, 0}; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string file = enterDbLaunchRecordFuzzSandbox();
    static const auto state = OVDbFileState::of(file);
    if (!state) __builtin_trap();
    OVDbFileState::setClock(dbLaunchRecordFuzzClock);
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->waitUntilWritten();
    const std::string preferences = defaults->filePath();
    std::filesystem::create_directories(std::filesystem::path(preferences).parent_path());
    {
        std::ofstream out(preferences, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    NSUserDefaults::resetStandardUserDefaults();

    if (OVDbLaunchRecord::isKnownIntact(file, *state)) {
        // Only the exact state may stand behind "intact".
        const Value record = defaults->dictionaryForKey("OVDbIntactFiles");
        auto entry = record.find(file);
        if (entry == record.end() || OVDbFileState::fromValue(*entry) != state) __builtin_trap();
    }
    (void)OVDbLaunchRecord::shippedVersions(file, *state);

    OVDbLaunchRecord::keepIntact(file, state);
    OVDbLaunchRecord::keepShippedVersions(file, *state, {"100", "10"});
    // Preferences holding a value without a stored form (text that is not
    // UTF-8 in an XML file) cannot be written: nothing is kept then, which
    // only means "read the file again".
    if (!defaults->synchronize() || !defaults->waitUntilWritten()) return 0;
    NSUserDefaults::resetStandardUserDefaults();
    const auto versions = OVDbLaunchRecord::shippedVersions(file, *state);
    if (!OVDbLaunchRecord::isKnownIntact(file, *state) || !versions || versions->globalDataVer != "100")
        __builtin_trap();
    OVDbLaunchRecord::keepIntact(file, std::nullopt);
    if (OVDbLaunchRecord::isKnownIntact(file, *state)) __builtin_trap();
    return 0;
}
