#include "8_db/dbManager/OVDbFileInstaller.h"

#include "8_db/dbManager/FZDataBase.h"
#include "core/Log.h"
#include "storage/NSFileManager.h"

namespace {
constexpr const char* kOVDbFileInstallerLogTag = "db";
}

bool OVDbFileInstaller::isMissing(const std::string& installed) {
    auto& fm = NSFileManager::defaultManager();
    if (!fm.fileExists(installed)) return true;
    auto attributes = fm.attributesOfItem(installed);
    return attributes && attributes->type == NSFileType::Regular && attributes->size == 0;
}

bool OVDbFileInstaller::installIfMissing(const std::optional<std::string>& shipped, const std::string& installed) {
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
