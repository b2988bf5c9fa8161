#include "8_db/version/OVSyncTool.h"

#include <algorithm>
#include <vector>

#include "8_db/dbManager/FZDataBase.h"
#include "8_db/dbManager/OVDbFileInstaller.h"
#include "8_db/dbManager/OVDbFileState.h"
#include "8_db/dbManager/OVDbLaunchRecord.h"
#include "8_db/dbManager/OVDbManager.h"
#include "8_db/dbManager/OVSharedInstance.h"
#include "8_db/version/OVDbVersion.h"
#include "8_db/version/OVDbVersionService.h"
#include "8_db/version/OVVersionApiClient.h"
#include "8_db/version/OVVersionCompare.h"
#include "core/Value.h"
#include "storage/NSFileManager.h"

namespace {
OVSharedInstance<OVSyncTool>& ovSyncToolInstance() {
    static OVSharedInstance<OVSyncTool> instance;
    return instance;
}

bool newer(const OptString& candidate, const OptString& than) {
    return candidate && than && OVVersionCompare::isNewer(*candidate, *than);
}
}  // namespace

Ref<OVSyncTool> OVSyncTool::sharedInstance() { return ovSyncToolInstance().get(); }
void OVSyncTool::resetSharedInstance() { ovSyncToolInstance().release(); }

void OVSyncTool::checkGameDbFile() {
    OVDbFileInstaller::installIfMissing(OVDbManager::shippedPath(), OVDbManager::installedPath());
}

void OVSyncTool::CheckIfSystemDbVerLargethanDocument() {
    auto shipped = OVDbManager::shippedPath();
    if (!shipped) return;
    OptString shippedDataVer, shippedVer;
    // The shipped file is part of the installation: its versions are read
    // once for each state of the file.
    const timespec started = OVDbFileState::now();
    const auto shippedState = OVDbFileState::of(*shipped);
    if (auto known = shippedState ? OVDbLaunchRecord::shippedVersions(*shipped, *shippedState) : std::nullopt) {
        shippedDataVer = std::move(known->globalDataVer);
        shippedVer = std::move(known->globalVer);
    } else {
        auto handle = New<FZDataBase>(*shipped, SqlOpenReadOnly);
        auto versions = New<OVDbVersion>();
        versions->setQueue(handle->queue());
        if (handle->queue()) {
            shippedDataVer = versions->getGlobalDataVer();
            shippedVer = versions->getGlobalVer();
        }
        handle->close();
        if (shippedDataVer && shippedVer && shippedState && shippedState->heldSince(*shipped, started))
            OVDbLaunchRecord::keepShippedVersions(*shipped, *shippedState, {*shippedDataVer, *shippedVer});
    }
    OptString installedDataVer = OVDbVersionService::getGlobalDataVer();
    OptString installedVer = OVDbVersionService::getGlobalVer();
    if (!newer(shippedVer, installedVer) && !newer(shippedDataVer, installedDataVer)) return;

    auto manager = OVDbManager::shareDbManager();
    manager->clearDictonary();
    std::string installed = OVDbManager::installedPath();
    auto& fm = NSFileManager::defaultManager();
    if (fm.fileExists(installed)) {
        if (fm.removeItem(installed)) OVDbFileInstaller::copyShipped(*shipped, installed);
    } else {
        OVDbFileInstaller::copyShipped(*shipped, installed);
    }
    manager->reOpenDataBase();
}

void OVSyncTool::queryHasDbShuoldUpdate() {
    std::string version = OVDbVersionService::getGlobalVer().value_or("");
    std::string dataVersion = OVDbVersionService::getGlobalDataVer().value_or("");
    Weak<OVSyncTool> weak = weakSelf<OVSyncTool>();
    OVVersionApiClient::getGameDbUpdateInfoWithVers(
        version, dataVersion,
        [weak](const Ref<HTTPRequestOperation>&, const Value& reply) {
            auto self = weak.lock();
            if (self && reply.is_object()) self->syncDealJson(reply);
        },
        [](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {});  // the next launch asks again
}

void OVSyncTool::syncDealJson(const Value& answer) {
    if (!answer.is_object()) return;
    std::vector<std::string> versions;
    for (const auto& [version, script] : answer.items()) versions.push_back(version);
    std::sort(versions.begin(), versions.end(), OVVersionCompare::runsBefore);
    for (const auto& version : versions) {
        const Value& script = answer.at(version);
        if (!script.is_string() || script.get_ref<const std::string&>().empty()) continue;
        // The script and its version commit together or not at all.
        if (!OVDbVersionService::syncServerSqlData(script.get<std::string>(), version)) return;
    }
}
