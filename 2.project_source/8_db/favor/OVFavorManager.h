/*
 * Declares a manager that adds one table and its own registry key to the inherited open, register
 * and clear logic.
 */
#pragma once
// The manager of "comment_favor.db".
#include "8_db/dbManager/OVDbManagerBase.h"

class OVDbFavor;

class OVFavorManager : public OVDbManagerBase {
public:
    OVFavorManager();
    static Ref<OVFavorManager> shareDbManager();
    static void resetSharedInstance();

    std::string dataBaseKeyString() const override;
    Ref<OVDbFavor> favorDb();

protected:
    void openDataBase() override;
};
