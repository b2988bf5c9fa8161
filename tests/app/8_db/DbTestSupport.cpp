/*
 * Gives the database tests their paths, direct SQL access, damaged files and a clean start. DbTest
 * resets the library's shared objects before and after each test and points the main bundle at the
 * generated resources; a test that needs to change shipped files calls useBundleWith, which points
 * it at a folder of copies. The SQL helpers open their own short connection each time, so they see
 * what is on disk and not what a manager holds.
 */
#include "DbTestSupport.h"
#include "core/BuildPaths.h"

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "6_util/NSBundle+Orvyn.h"
#include "8_db/dbManager/OVDbManager.h"
#include "8_db/dbManager/OVDbSignedInUser.h"
#include "8_db/dbManager/OVGameDataHosts.h"
#include "8_db/favor/OVFavorManager.h"
#include "8_db/news/OVNewsManager.h"
#include "8_db/notify/OVLocalNotifyManager.h"
#include "8_db/team/OVTeamManager.h"
#include "8_db/version/OVSyncTool.h"
#include "core/Sandbox.h"
#include "storage/NSBundle.h"
#include "support/TestEnvironment.h"

namespace fs = std::filesystem;

namespace dbtest {

std::string shippedBundleDir() { return (fs::path(buildpaths::generatedResourcesDir()) / "OrvynFrameworks.bundle").string(); }
std::string shippedPath(const std::string& fileName) { return (fs::path(shippedBundleDir()) / fileName).string(); }
std::string documentsPath(const std::string& fileName) { return (Sandbox::documents() / fileName).string(); }

void execute(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    // Creates the file when it doesn't exist, which lets tests build scratch databases with this
    // call.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // Copied because the message is freed before it is used. Freeing and closing come before the
    // assertion, which returns at once when it fails.
    std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message << " in " << sql;
}

std::string scalar(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string out;
    // Opened read-only, so a missing file is not created. A missing file, faulty SQL, no row and a
    // NULL value all give the same empty text.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
            if (auto t = sqlite3_column_text(st, 0)) out = reinterpret_cast<const char*>(t);
        }
        // The statement has to go first, as sqlite3_close refuses to close a connection that still
        // has one. Both calls accept null, so the failed paths need no branch of their own.
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

void resetLibraryState() {
    OVDbManager::resetSharedInstance();
    OVNewsManager::resetSharedInstance();
    OVLocalNotifyManager::resetSharedInstance();
    OVTeamManager::resetSharedInstance();
    OVFavorManager::resetSharedInstance();
    OVSyncTool::resetSharedInstance();
    OVGameDataHosts::reset();
    OVDbSignedInUser::setProvider(nullptr);
}

void DbTest::SetUp() {
    resetLibraryState();
    NSBundle::setMainBundlePath(buildpaths::generatedResourcesDir());
    NSBundle_Orvyn::setGeneratedResourcesRoot("");
}

void DbTest::TearDown() { resetLibraryState(); }

std::string DbTest::useBundleWith(const std::vector<std::string>& fileNames) {
    fs::path root = testenv::sandboxRoot() / "bundle";
    fs::create_directories(root / "OrvynFrameworks.bundle");
    // copy_file throws if the target exists, so a test can call this only once for the same file.
    for (const auto& name : fileNames) fs::copy_file(shippedPath(name), root / "OrvynFrameworks.bundle" / name);
    NSBundle::setMainBundlePath(root.string());
    return (root / "OrvynFrameworks.bundle").string();
}

}  // namespace dbtest

namespace dbtest {

const char* damageName(Damage damage) {
    switch (damage) {
        case Damage::Truncated: return "truncated";
        case Damage::BadHeader: return "bad header";
        case Damage::NotADatabase: return "not a database";
    }
    // Reached only for a value outside the enum.
    return "?";
}

void writeDamagedCopy(const std::string& source, const std::string& path, Damage damage) {
    std::string bytes;
    {
        std::ifstream in(source, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Makes sure that the truncation below shortens the file: 5000 bytes become 2600, but 200
    // bytes or fewer would not shrink.
    ASSERT_GT(bytes.size(), 4096u) << source;
    switch (damage) {
        case Damage::Truncated: bytes.resize(bytes.size() / 2 + 100); break;
        // Sixteen bytes replace sixteen, so the size and all later pages stay as they were.
        case Damage::BadHeader: bytes.replace(0, 16, "not a db header!"); break;
        // The whole content becomes a short text, smaller than an SQLite header.
        case Damage::NotADatabase: bytes = "{\"heroes\": []}\n"; break;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace dbtest
