/*
 * Holds one search hit, together with the query text that asks for such hits and the table that
 * reads them.
 */
#pragma once
// A game account found by keyword.
#include <cstdint>
#include <string>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportUserModel;

class OVEsportUserGameAccount : public NSObject {
public:
    std::string gameName;
    std::int64_t section = 0;
    std::int64_t roleId = 0;
    std::int64_t score = 0;
    std::string _id;
    // The player who has the account; the search selects the id, name, avatar and uid.
    Ref<OVEsportUserModel> user;
    std::string gameMode;

    static std::string getQueryStringForGameUserWithKeyWord(const std::string& keyWord, std::int64_t gameSection,
                                                            std::int64_t offset, std::int64_t limit);
    static const ModelMapping<OVEsportUserGameAccount>& mapping();
};
