#pragma once
// The table "clans_logo": logos of registered teams.
#include <map>
#include <string>

#include "8_db/dbManager/OVDbBase.h"

class OVDbClansLogo : public OVDbBase {
public:
    // Team id as decimal text → logo address ("" when NULL).
    std::map<std::string, std::string> getClansLogo() const;
};
