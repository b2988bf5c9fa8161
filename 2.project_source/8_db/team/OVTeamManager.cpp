/*
 * Manages the team database through one shared instance. The constructor installs and opens the
 * file, and teamDb then hands out the table object for it.
 */
#include "8_db/team/OVTeamManager.h"

#include "8_db/dbManager/OVSharedInstance.h"
#include "8_db/team/OVDbTeam.h"

namespace {
OVSharedInstance<OVTeamManager>& ovTeamManagerInstance() {
    static OVSharedInstance<OVTeamManager> instance;
    return instance;
}
}  // namespace

OVTeamManager::OVTeamManager() { installAndOpen("teamdb.db", "teamdb"); }

Ref<OVTeamManager> OVTeamManager::shareDbManager() { return ovTeamManagerInstance().get(); }

void OVTeamManager::resetSharedInstance() {
    // The instance leaves its holder before its dictionary is cleared; without an instance nothing
    // is done.
    if (auto manager = ovTeamManagerInstance().release()) manager->clearDictonary();
}

std::string OVTeamManager::dataBaseKeyString() const { return "teamDataBase"; }

Ref<OVDbTeam> OVTeamManager::teamDb() { return tableObject<OVDbTeam>("ovdbteamData", true); }

void OVTeamManager::openDataBase() { registerObject(dataBaseKeyString(), openWithoutInstall("teamdb.db")); }
