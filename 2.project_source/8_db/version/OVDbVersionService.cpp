#include "8_db/version/OVDbVersionService.h"

#include "8_db/dbManager/OVDbManager.h"
#include "8_db/version/OVDbVersion.h"

namespace {
Ref<OVDbVersion> versions() { return OVDbManager::shareDbManager()->versionDb(); }
}  // namespace

OptString OVDbVersionService::getGlobalVer() { return versions()->getGlobalVer(); }
OptString OVDbVersionService::getGlobalDataVer() { return versions()->getGlobalDataVer(); }
OptString OVDbVersionService::getGlobalUsn() { return versions()->getGlobalUsn(); }
bool OVDbVersionService::updateGlobalVer(const OptString& value) { return versions()->updateGlobalVer(value); }
bool OVDbVersionService::updateGlobalDataVer(const OptString& value) {
    return versions()->updateGlobalDataVer(value);
}
bool OVDbVersionService::updateGlobalUsn(const OptString& value) { return versions()->updateGlobalUsn(value); }
bool OVDbVersionService::syncServerSqlData(const std::string& script) {
    return versions()->syncServerSqlData(script);
}
bool OVDbVersionService::syncServerSqlData(const std::string& script, const std::string& dataVersion) {
    return versions()->syncServerSqlData(script, dataVersion);
}
bool OVDbVersionService::syncServerData(const Value& document) { return versions()->syncServerData(document); }
