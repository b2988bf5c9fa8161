/*
 * Maps one team of a ranking reply and builds its logo address.
 */
#include "gamedata/OVClansRankModel.h"

#include "network/mapping/ModelMapping.h"
#include "network/settings/DeploymentSettings.h"

std::string OVClansRankModel::logoIdUrl() const {
    // Nothing is put between the parts: logo_id 12 appends just "12.png" to the base.
    return DeploymentSettings::shared().string("clanLogoBaseUrl") + std::to_string(logo_id) + ".png";
}

const ModelMapping<OVClansRankModel>& OVClansRankModel::mapping() {
    using M = OVClansRankModel;
    // Keys and members cross over: "quarter_score" fills quarter_score_season, not the member of
    // the same name.
    static const auto table = ModelMapping<M>()
        .field("id", &M::id, NullMapping::AsZero)
        .field("name", &M::name)
        .field("logo_id", &M::logo_id, NullMapping::AsZero)
        .field("score", &M::quarter_score, NullMapping::AsZero)
        .field("quarter_score", &M::quarter_score_season, NullMapping::AsZero);
    return table;
}
