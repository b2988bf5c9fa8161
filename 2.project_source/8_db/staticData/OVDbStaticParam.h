#pragma once
// The parameter table "static_param"; its rows of type 1 are the server areas.
#include <map>
#include <string>

#include "8_db/dbManager/OVDbBase.h"

class OVDbStaticParam : public OVDbBase {
public:
    // Server id as decimal text → name ("" when NULL); a later row with the
    // same id replaces an earlier one.
    std::map<std::string, std::string> getServers() const;
};
