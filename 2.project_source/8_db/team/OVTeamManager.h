/*
 * Declares the shared manager that opens the team database and gives access to its single table
 * class, OVDbTeam.
 */
#pragma once
// The manager of "teamdb.db".
#include "8_db/dbManager/OVDbManagerBase.h"

class OVDbTeam;

class OVTeamManager : public OVDbManagerBase {
public:
    OVTeamManager();
    static Ref<OVTeamManager> shareDbManager();
    static void resetSharedInstance();

    std::string dataBaseKeyString() const override;
    Ref<OVDbTeam> teamDb();

protected:
    void openDataBase() override;
};
