/*
 * Declares the shared access point to the reminder database. The table class is only
 * forward-declared, so users of localNotifyDb include its header themselves.
 */
#pragma once
// The manager of "localnotify.db".
#include "8_db/dbManager/OVDbManagerBase.h"

class OVDbLocalNotify;

class OVLocalNotifyManager : public OVDbManagerBase {
public:
    OVLocalNotifyManager();
    static Ref<OVLocalNotifyManager> shareDbManager();
    static void resetSharedInstance();

    std::string dataBaseKeyString() const override;
    Ref<OVDbLocalNotify> localNotifyDb();

protected:
    void openDataBase() override;
};
