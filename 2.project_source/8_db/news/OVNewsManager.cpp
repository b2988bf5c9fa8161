/*
 * Owns the single shared manager of the news database and gives out its table object. The
 * constructor installs and opens the database file, while openDataBase opens it without the
 * install step and registers it under dataBaseKeyString.
 */
#include "8_db/news/OVNewsManager.h"

#include "8_db/dbManager/OVSharedInstance.h"
#include "8_db/news/OVDbNews.h"

namespace {
OVSharedInstance<OVNewsManager>& ovNewsManagerInstance() {
    // Built on first use, so it does not depend on the initialisation order of other globals.
    static OVSharedInstance<OVNewsManager> instance;
    return instance;
}
}  // namespace

OVNewsManager::OVNewsManager() { installAndOpen("infonews.db", "infonews"); }

Ref<OVNewsManager> OVNewsManager::shareDbManager() { return ovNewsManagerInstance().get(); }

void OVNewsManager::resetSharedInstance() {
    // release may give back nothing, in which case there is nothing to clear.
    if (auto manager = ovNewsManagerInstance().release()) manager->clearDictonary();
}

std::string OVNewsManager::dataBaseKeyString() const { return "infoNewsDataBase"; }

Ref<OVDbNews> OVNewsManager::newsDb() { return tableObject<OVDbNews>("ovdbnewsinfoData", true); }

void OVNewsManager::openDataBase() { registerObject(dataBaseKeyString(), openWithoutInstall("infonews.db")); }
