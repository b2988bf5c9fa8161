/*
 * Declares the shared access point to the news database; callers start at shareDbManager and take
 * the table from newsDb.
 */
#pragma once
// The manager of "infonews.db".
#include "8_db/dbManager/OVDbManagerBase.h"

class OVDbNews;

class OVNewsManager : public OVDbManagerBase {
public:
    OVNewsManager();
    static Ref<OVNewsManager> shareDbManager();
    static void resetSharedInstance();

    std::string dataBaseKeyString() const override;
    Ref<OVDbNews> newsDb();

protected:
    void openDataBase() override;
};
