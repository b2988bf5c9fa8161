#include "8_db/dbManager/OVDbFileInstaller.h"

#include "8_db/dbManager/FZDataBase.h"
#include "core/Log.h"
#include "sqlite/SqlDatabase.h"
#include "sqlite/SqlResultSet.h"
#include "storage/NSFileManager.h"

#include <sys/stat.h>

#include <array>
#include <fstream>
#include <map>
#include <mutex>

namespace {
constexpr const char* kOVDbFileInstallerLogTag = "db";
// SQLite's result codes for a file that is no database or a broken one.
constexpr int kOVDbFileCorruptCode = 11;   // SQLITE_CORRUPT
constexpr int kOVDbFileNotADbCode = 26;    // SQLITE_NOTADB

bool ovDbFileCodeMeansDamaged(int code) {
    const int primary = code & 0xff;  // extended codes keep the primary one in the low byte
    return primary == kOVDbFileCorruptCode || primary == kOVDbFileNotADbCode;
}

// What identifies one state of a database file without reading it all: its
// file identity, size and times, and SQLite's 100-byte header (which holds
// the change counter every committed write bumps).
struct OVDbFileState {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};
    std::array<char, 100> header{};

    bool operator==(const OVDbFileState& other) const {
        return device == other.device && inode == other.inode && size == other.size &&
               modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec &&
               changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec &&
               header == other.header;
    }
};

// Nothing when the state cannot be told (or a write-ahead log beside the file
// holds pages the check would read too).
std::optional<OVDbFileState> ovDbFileStateOf(const std::string& path) {
    struct stat before {};
    struct stat wal {};
    if (::stat(path.c_str(), &before) != 0 || !S_ISREG(before.st_mode)) return std::nullopt;
    if (::stat((path + "-wal").c_str(), &wal) == 0 && wal.st_size > 0) return std::nullopt;
    OVDbFileState state;
    std::ifstream in(path, std::ios::binary);
    in.read(state.header.data(), static_cast<std::streamsize>(state.header.size()));
    if (!in && in.gcount() <= 0) return std::nullopt;
    state.device = before.st_dev;
    state.inode = before.st_ino;
    state.size = before.st_size;
    state.modified = before.st_mtim;
    state.changed = before.st_ctim;
    return state;
}

// Files found intact in this process, in the state they were checked in: the
// launch opens the game database several times, and walking every page once
// is enough while the file stays as it was.
std::mutex ovDbIntactFilesMutex;
// Made on first use: no static initialiser at start.
std::map<std::string, OVDbFileState>& ovDbIntactFilesMap() {
    static std::map<std::string, OVDbFileState> files;
    return files;
}

bool ovDbKnownIntact(const std::string& path, const OVDbFileState& state) {
    std::lock_guard lock(ovDbIntactFilesMutex);
    auto& files = ovDbIntactFilesMap();
    auto it = files.find(path);
    return it != files.end() && it->second == state;
}

void ovDbKeepVerdict(const std::string& path, const std::optional<OVDbFileState>& intact) {
    std::lock_guard lock(ovDbIntactFilesMutex);
    if (intact) {
        ovDbIntactFilesMap()[path] = *intact;
    } else {
        ovDbIntactFilesMap().erase(path);
    }
}
}  // namespace

bool OVDbFileInstaller::isMissing(const std::string& installed) {
    auto& fm = NSFileManager::defaultManager();
    if (!fm.fileExists(installed)) return true;
    auto attributes = fm.attributesOfItem(installed);
    return attributes && attributes->type == NSFileType::Regular && attributes->size == 0;
}

bool OVDbFileInstaller::isDamaged(const std::string& installed) {
    if (isMissing(installed)) return false;
    const auto state = ovDbFileStateOf(installed);
    if (state && ovDbKnownIntact(installed, *state)) return false;
    auto database = New<SqlDatabase>(installed);
    if (!database->open(SqlOpenReadOnly)) return ovDbFileCodeMeansDamaged(database->lastErrorCode());
    // The header and the schema are read by the first statement; quick_check
    // then walks every page without the slower index cross-checks.
    auto check = database->executeQuery("PRAGMA quick_check");
    bool damaged = false;
    if (!check || !check->next()) {
        damaged = ovDbFileCodeMeansDamaged(database->lastErrorCode());
    } else {
        damaged = check->stringForColumnIndex(0) != "ok";
    }
    if (check) check->close();
    database->close();
    // Only a verdict on a file that stayed as it was while it was checked is kept.
    const bool unchanged = state && ovDbFileStateOf(installed) == state;
    ovDbKeepVerdict(installed, !damaged && unchanged ? state : std::nullopt);
    return damaged;
}

bool OVDbFileInstaller::setAsideIfDamaged(const std::string& installed) {
    if (!isDamaged(installed)) return false;
    auto& fm = NSFileManager::defaultManager();
    const std::string aside = installed + ".damaged";
    if (fm.fileExists(aside)) fm.removeItem(aside);
    Ref<NSError> error;
    if (!fm.moveItem(installed, aside, &error)) {
        Log::warning(kOVDbFileInstallerLogTag, "a damaged database cannot be moved aside: " + installed);
        return false;
    }
    Log::warning(kOVDbFileInstallerLogTag,
                 "a damaged database was moved aside to " + aside + "; what it held is lost, a new one is installed");
    return true;
}

bool OVDbFileInstaller::installIfMissing(const std::optional<std::string>& shipped, const std::string& installed) {
    setAsideIfDamaged(installed);
    if (!isMissing(installed) || !shipped) return false;
    if (!NSFileManager::defaultManager().fileExists(*shipped)) return false;
    return copyShipped(*shipped, installed);
}

bool OVDbFileInstaller::copyShipped(const std::string& shipped, const std::string& installed) {
    auto& fm = NSFileManager::defaultManager();
    std::string partial = installed + ".installing";
    if (fm.fileExists(partial)) fm.removeItem(partial);
    Ref<NSError> error;
    if (!fm.copyItem(shipped, partial, &error)) {
        Log::warning(kOVDbFileInstallerLogTag, "cannot copy the shipped database to " + partial + ": " +
                               (error ? error->localizedDescription() : std::string()));
        if (fm.fileExists(partial)) fm.removeItem(partial);
        return false;
    }
    if (fm.fileExists(installed) && isMissing(installed)) fm.removeItem(installed);
    if (!fm.moveItem(partial, installed, &error)) {
        Log::warning(kOVDbFileInstallerLogTag, "cannot move the shipped database into " + installed);
        fm.removeItem(partial);
        return false;
    }
    return true;
}

Ref<FZDataBase> OVDbFileInstaller::openInstalled(const std::string& installed) {
    if (isMissing(installed)) return New<FZDataBase>(installed, SqlOpenReadWrite);
    return New<FZDataBase>(installed);
}
