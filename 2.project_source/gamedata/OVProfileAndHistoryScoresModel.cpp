/*
 * Maps one game mode's totals, all of them integers, from keys spelled like the members. GameMode
 * is the value OVProfileAndHistoryModel::scoresOfMode() compares, so an entry whose GameMode stays
 * 0 is found only by asking for mode 0.
 */
#include "gamedata/OVProfileAndHistoryScoresModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVProfileAndHistoryScoresModel>& OVProfileAndHistoryScoresModel::mapping() {
    using M = OVProfileAndHistoryScoresModel;
    static const auto table = ModelMapping<M>()
        .defaultNullMapping(NullMapping::AsZero)
        .field("GameMode", &M::GameMode)
        .field("TotalGames", &M::TotalGames)
        .field("WonGames", &M::WonGames)
        .field("AbortGames", &M::AbortGames)
        .field("Score", &M::Score)
        .field("MaxScore", &M::MaxScore)
        .field("SAA", &M::SAA)
        .field("KEA", &M::KEA)
        .field("KSA", &M::KSA)
        .field("KHA", &M::KHA)
        .field("MVP", &M::MVP)
        .field("PD", &M::PD)
        .field("PJ", &M::PJ)
        .field("YL", &M::YL)
        .field("XS", &M::XS)
        .field("PY", &M::PY)
        .field("FH", &M::FH);
    return table;
}
