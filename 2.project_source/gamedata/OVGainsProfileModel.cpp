/*
 * Maps a role's profile and lifetime totals through one flat table that is built on the first call
 * and shared by later ones.
 */
#include "gamedata/OVGainsProfileModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVGainsProfileModel>& OVGainsProfileModel::mapping() {
    using M = OVGainsProfileModel;
    // Most keys are capitalised, but "score" and "max_score" are not; keep the spellings, since
    // they name the reply's own keys. The default null rule applies to the whole table, so no
    // field states its own.
    static const auto table = ModelMapping<M>()
        .defaultNullMapping(NullMapping::AsZero)
        .field("TotalGames", &M::totalGames)
        .field("WonGames", &M::wonGames)
        .field("AbortGames", &M::abortGames)
        .field("KHA", &M::kha)
        .field("SAA", &M::saa)
        .field("KEA", &M::kea)
        .field("KSA", &M::ksa)
        .field("MVP", &M::mvp)
        .field("PD", &M::pd)
        .field("PJ", &M::pj)
        .field("YL", &M::yl)
        .field("XS", &M::xs)
        .field("PY", &M::py)
        .field("FH", &M::fh)
        .field("score", &M::score)
        .field("max_score", &M::max_score)
        .field("NickName", &M::nickName)
        .field("Level", &M::level)
        .field("Exp", &M::exp)
        .field("City", &M::city)
        .field("Lookface", &M::lookface)
        .field("Title", &M::title)
        .field("Rank", &M::rank)
        .field("VipLevel", &M::vipLevel)
        .field("Money", &M::money)
        .field("Rmb", &M::rmb);
    return table;
}
