/*
 * Owns the single shared manager of the reminder database and gives out its table object.
 * Construction installs and opens the file; openDataBase opens it without installing and registers
 * the result under dataBaseKeyString. Callers go through shareDbManager.
 */
#include "8_db/notify/OVLocalNotifyManager.h"

#include "8_db/dbManager/OVSharedInstance.h"
#include "8_db/notify/OVDbLocalNotify.h"

namespace {
OVSharedInstance<OVLocalNotifyManager>& ovLocalNotifyManagerInstance() {
    // A function-local static is created at the first call, and C++ guarantees that this happens
    // once even with several threads.
    static OVSharedInstance<OVLocalNotifyManager> instance;
    return instance;
}
}  // namespace

OVLocalNotifyManager::OVLocalNotifyManager() { installAndOpen("localnotify.db", "localnotify"); }

Ref<OVLocalNotifyManager> OVLocalNotifyManager::shareDbManager() { return ovLocalNotifyManagerInstance().get(); }

void OVLocalNotifyManager::resetSharedInstance() {
    // The manager is taken out of the shared holder first and cleared afterwards; an empty holder
    // is skipped.
    if (auto manager = ovLocalNotifyManagerInstance().release()) manager->clearDictonary();
}

std::string OVLocalNotifyManager::dataBaseKeyString() const { return "localnotifyDataBase"; }

Ref<OVDbLocalNotify> OVLocalNotifyManager::localNotifyDb() {
    return tableObject<OVDbLocalNotify>("ovdbnewsinfoData", true);
}

void OVLocalNotifyManager::openDataBase() {
    registerObject(dataBaseKeyString(), openWithoutInstall("localnotify.db"));
}
