/*
 * Maps a profile or statistics answer and can also build a filled sample of one. The table reaches
 * into "data" by dotted paths, so the members lie flat in the class with no object for "data"
 * itself.
 */
#include "gamedata/OVGainsProfileRsp.h"

#include <utility>

#include "gamedata/OVRecordLimits.h"
#include "network/mapping/ModelMapping.h"

// Each call builds a new object, so changing one sample does not affect the next. legion and group
// stay empty and rpgData stays null in it.
Ref<OVGainsProfileRsp> OVGainsProfileRsp::getTestModel() {
    auto rsp = New<OVGainsProfileRsp>();
    rsp->code = 0;
    auto p = New<OVGainsProfileModel>();
    p->totalGames = 35, p->wonGames = 21, p->abortGames = 5, p->kha = 19, p->saa = 20, p->kea = 1, p->ksa = 64;
    p->mvp = 1, p->pd = 3, p->pj = 0, p->yl = 4, p->xs = 2, p->py = 1, p->fh = 1;
    p->score = 10709, p->max_score = 35465, p->nickName = "样例玩家", p->level = 30, p->exp = 0, p->city = 10;
    p->lookface = 11001131, p->title = 0, p->rank = 1, p->vipLevel = 6, p->money = 914709, p->rmb = 948921;
    rsp->profile = p;
    // Only the first pair names its type; the second pair of braces converts to it.
    for (const auto& [mode, wins] : {std::pair<std::int64_t, double>{1101, 12.0}, {1102, 23.0}}) {
        auto entry = New<OVGainsWinsModel>();
        entry->gameMode = mode;
        entry->wins = wins;
        rsp->wins.push_back(entry);
    }
    rsp->progress = 0.5;
    rsp->honorData = New<OVGainsHonorDataModel>();
    rsp->honorData->totalGames = 15, rsp->honorData->score = 7750, rsp->honorData->title = 1, rsp->honorData->rank = 58;
    rsp->maxValues = New<OVGainsMaxValuesModel>();
    // A reference to the object just made, so the writes below land in rsp.
    auto& m = *rsp->maxValues;
    m.maxMvp = 17, m.maxPd = 11, m.maxPj = 3, m.maxYl = 8, m.maxXs = 10, m.maxPy = 12, m.maxFh = 20;
    return rsp;
}

const ModelMapping<OVGainsProfileRsp>& OVGainsProfileRsp::mapping() {
    using M = OVGainsProfileRsp;
    // The three lists go through capped setters, wins limited by kMaxGames, legion and group by
    // kMaxNames; a plain field would set no such limit.
    static const auto table = ModelMapping<M>()
        .defaultNullMapping(NullMapping::AsZero)
        .field("code", &M::code)
        .field("data.profile", &M::profile)
        .property("data.wins", record_limits::getter(&M::wins),
                  record_limits::cappedSetter(&M::wins, record_limits::kMaxGames))
        .property("data.legion", record_limits::getter(&M::legion),
                  record_limits::cappedSetter(&M::legion, record_limits::kMaxNames))
        .property("data.group", record_limits::getter(&M::group),
                  record_limits::cappedSetter(&M::group, record_limits::kMaxNames))
        .field("data.progress", &M::progress)
        .field("data.honorData", &M::honorData)
        .field("data.RPGData", &M::rpgData)
        .field("data.max_values", &M::maxValues);
    return table;
}
