/*
 * Installs and opens the comment praise database when the shared manager is first made.
 */
#include "8_db/favor/OVFavorManager.h"

#include "8_db/dbManager/OVSharedInstance.h"
#include "8_db/favor/OVDbFavor.h"

namespace {
OVSharedInstance<OVFavorManager>& ovFavorManagerInstance() {
    static OVSharedInstance<OVFavorManager> instance;
    return instance;
}
}  // namespace

OVFavorManager::OVFavorManager() { installAndOpen("comment_favor.db", "comment_favor"); }

Ref<OVFavorManager> OVFavorManager::shareDbManager() { return ovFavorManagerInstance().get(); }

void OVFavorManager::resetSharedInstance() {
    if (auto manager = ovFavorManagerInstance().release()) manager->clearDictonary();
}

std::string OVFavorManager::dataBaseKeyString() const { return "commentFavorDataBase"; }

// The true gives a new table the queue of the current handle, so fetch the table again after a
// reopen.
Ref<OVDbFavor> OVFavorManager::favorDb() { return tableObject<OVDbFavor>("ovdbcommentfavorData", true); }

// Reached through reOpenDataBase(); unlike the constructor, it installs nothing.
void OVFavorManager::openDataBase() {
    registerObject(dataBaseKeyString(), openWithoutInstall("comment_favor.db"));
}
