/*
 * Forwards the logo look-up to the table object held by the shared database manager.
 */
#include "8_db/staticData/OVDBClansLogoService.h"

#include "8_db/dbManager/OVDbManager.h"
#include "8_db/staticData/OVDbClansLogo.h"

std::map<std::string, std::string> OVDBClansLogoService::getClansLogo() {
    return OVDbManager::shareDbManager()->clansLogoDb()->getClansLogo();
}
