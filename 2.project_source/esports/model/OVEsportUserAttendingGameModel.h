/*
 * Ties a player, a team and a match together in one entry.
 */
#pragma once
// One amateur-match entry of a player.
#include <cstdint>
#include <string>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportClanModel;
class OVEsportMatchDetailModel;
// A forward declaration keeps the headers apart, since OVEsportUserModel in turn holds a list of
// this type.
class OVEsportUserModel;

class OVEsportUserAttendingGameModel : public NSObject {
public:
    std::string _id;
    Ref<OVEsportUserModel> user;
    Ref<OVEsportClanModel> team;
    Ref<OVEsportMatchDetailModel> UnprofessionalGame;

    static const ModelMapping<OVEsportUserAttendingGameModel>& mapping();
};
