#include "8_db/dbManager/OVDbFileInstaller.h"

#include <filesystem>
#include <system_error>

#include "8_db/dbManager/FZDataBase.h"
#include "8_db/dbManager/OVDbFileState.h"
#include "8_db/dbManager/OVDbLaunchRecord.h"
#include "core/Log.h"
#include "sqlite/SqlDatabase.h"
#include "sqlite/SqlResultSet.h"
#include "storage/NSFileManager.h"

namespace {
constexpr const char* kOVDbFileInstallerLogTag = "db";
// SQLite's result codes for a file that is no database or a broken one.
constexpr int kOVDbFileCorruptCode = 11;   // SQLITE_CORRUPT
constexpr int kOVDbFileNotADbCode = 26;    // SQLITE_NOTADB

bool ovDbFileCodeMeansDamaged(int code) {
    const int primary = code & 0xff;  // extended codes keep the primary one in the low byte
    return primary == kOVDbFileCorruptCode || primary == kOVDbFileNotADbCode;
}

}  // namespace

bool OVDbFileInstaller::codeMeansDamaged(int code) { return ovDbFileCodeMeansDamaged(code); }

bool OVDbFileInstaller::isMissing(const std::string& installed) {
    auto& fm = NSFileManager::defaultManager();
    if (!fm.fileExists(installed)) return true;
    auto attributes = fm.attributesOfItem(installed);
    return attributes && attributes->type == NSFileType::Regular && attributes->size == 0;
}

bool OVDbFileInstaller::isDamaged(const std::string& installed) {
    if (isMissing(installed)) return false;
    // A folder or a device where the file belongs is set aside like a broken file.
    std::error_code statusError;
    if (!std::filesystem::is_regular_file(installed, statusError)) return true;
    const timespec started = OVDbFileState::now();
    const auto state = OVDbFileState::of(installed);
    if (state && OVDbLaunchRecord::isKnownIntact(installed, *state)) return false;
    bool damaged = false;
    bool intact = false;
    auto database = New<SqlDatabase>(installed);
    if (!database->open(SqlOpenReadOnly)) {
        damaged = ovDbFileCodeMeansDamaged(database->lastErrorCode());
    } else {
        // The header and the schema are read by the open; quick_check then
        // walks every page without the slower index cross-checks.
        auto check = database->executeQuery("PRAGMA quick_check");
        if (!check || !check->next()) {
            damaged = ovDbFileCodeMeansDamaged(database->lastErrorCode());
        } else {
            intact = check->stringForColumnIndex(0) == "ok";
            damaged = !intact;
        }
        if (check) check->close();
        database->close();
    }
    // Only a check that ran to "ok" on a file that stayed as it was while it
    // was checked, last changed before the check began, is kept, for later
    // processes too; any other outcome forgets an earlier verdict on the file.
    const bool keep = intact && state && state->heldSince(installed, started);
    OVDbLaunchRecord::keepIntact(installed, keep ? state : std::nullopt);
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
