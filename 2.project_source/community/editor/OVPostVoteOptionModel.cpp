/*
 * Binds the keys of one poll option's JSON to the fields of OVPostVoteOptionModel through a table
 * that is built on the first call and shared by later ones.
 */
#include "community/editor/OVPostVoteOptionModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVPostVoteOptionModel>& OVPostVoteOptionModel::mapping() {
    using M = OVPostVoteOptionModel;
    // Passed for the id, votes, order and isset, so a null there reads as 0; tid and the two texts
    // are mapped without it.
    constexpr auto zero = NullMapping::AsZero;
    static const auto table = ModelMapping<M>()
                                  .field("polloptionid", &M::polloptionid, zero)
                                  .field("tid", &M::tid)
                                  .field("votes", &M::votes, zero)
                                  .field("displayorder", &M::displayorder, zero)
                                  .field("polloption", &M::pollOption)
                                  .field("imgInfo", &M::imgInfo)
                                  .field("isset", &M::isSet, zero);
    return table;
}
