#pragma once
// One honour of a team or of a registered team's account, and the text of
// the honours query.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "core/ValueFwd.h"
#include "network/mapping/ModelMappingFwd.h"

class NSError;
class OVEsportGameModel;

class OVEsportTeamHonorModel : public NSObject {
public:
    double dateTime = 0;  // Unix seconds
    std::string title;    // the match or league
    std::string rank;     // the place reached
    std::string good;
    Ref<OVEsportGameModel> game;

    // The team condition only for a team id, the uid condition only for a
    // uid other than 0; then limit before offset.
    static std::string getJsonParamWithTeamId(const std::string& teamId, std::int64_t uid, std::int64_t offset,
                                              std::int64_t limit);

    // The honours of a raw reply ("data.glorys"); nullopt with the reason when
    // that is no list or one of its entries does not map.
    static std::optional<std::vector<Ref<OVEsportTeamHonorModel>>> honorsFromReply(const Value& reply,
                                                                                   Ref<NSError>* error = nullptr);

    static const ModelMapping<OVEsportTeamHonorModel>& mapping();
};
