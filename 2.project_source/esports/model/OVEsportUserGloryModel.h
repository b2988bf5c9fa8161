/*
 * Holds one honour with references to its player and match, plus the query text that fetches a
 * page of honours.
 */
#pragma once
// One honour a player won in an amateur match.
#include <cstdint>
#include <string>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportMatchDetailModel;
class OVEsportUserModel;

class OVEsportUserGloryModel : public NSObject {
public:
    std::string _id;
    std::string title;
    // Kept as text, as is good, while uid and dateTime are numbers.
    std::string rank;
    std::string good;
    std::int64_t uid = 0;
    Ref<OVEsportUserModel> user;
    Ref<OVEsportMatchDetailModel> unprofessionalGame;
    std::int64_t dateTime = 0;

    static std::string getGloryStringWithUid(std::int64_t uid, std::int64_t offset, std::int64_t limit);
    static const ModelMapping<OVEsportUserGloryModel>& mapping();
};
