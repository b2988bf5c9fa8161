#include "8_db/notify/OVLocalNotifyManager.h"

#include "8_db/dbManager/OVSharedInstance.h"
#include "8_db/notify/OVDbLocalNotify.h"

namespace {
OVSharedInstance<OVLocalNotifyManager>& shared() {
    static OVSharedInstance<OVLocalNotifyManager> instance;
    return instance;
}
}  // namespace

OVLocalNotifyManager::OVLocalNotifyManager() { installAndOpen("localnotify.db", "localnotify"); }

Ref<OVLocalNotifyManager> OVLocalNotifyManager::shareDbManager() { return shared().get(); }

void OVLocalNotifyManager::resetSharedInstance() {
    if (auto manager = shared().release()) manager->clearDictonary();
}

std::string OVLocalNotifyManager::dataBaseKeyString() const { return "localnotifyDataBase"; }

Ref<OVDbLocalNotify> OVLocalNotifyManager::localNotifyDb() {
    return tableObject<OVDbLocalNotify>("ovdbnewsinfoData", true);
}

void OVLocalNotifyManager::openDataBase() {
    registerObject(dataBaseKeyString(), openWithoutInstall("localnotify.db"));
}
