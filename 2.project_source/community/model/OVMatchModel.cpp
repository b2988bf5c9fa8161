/*
 * Maps a match between two groups and tells its state from its start and end times.
 */
#include "community/model/OVMatchModel.h"

#include "network/mapping/ModelMapping.h"

// The time must be in the same unit as starttime and endtime. Both ends count as live: with start
// 100 and end 200, 99 is NotStarted, 100 and 200 are Live, 201 is Ended. The start is tested
// first, so a future start wins whatever the end is.
OVMatchModel::State OVMatchModel::stateAt(double now) const {
    if (static_cast<double>(starttime) > now) return State::NotStarted;
    if (static_cast<double>(endtime) >= now) return State::Live;
    return State::Ended;
}

const ModelMapping<OVMatchModel>& OVMatchModel::mapping() {
    using M = OVMatchModel;
    constexpr auto zero = NullMapping::AsZero;
    // Null times become zero, so a match with both null counts as Ended for a present-day clock
    // value.
    static const auto table = ModelMapping<M>()
                                  .field("id", &M::id, zero)
                                  .field("groupname", &M::groupname)
                                  .field("groupid1", &M::groupid1, zero)
                                  .field("groupname1", &M::groupname1)
                                  .field("groupurl1", &M::groupurl1)
                                  .field("groupid2", &M::groupid2, zero)
                                  .field("groupname2", &M::groupname2)
                                  .field("groupurl2", &M::groupurl2)
                                  .field("starttime", &M::starttime, zero)
                                  .field("endtime", &M::endtime, zero)
                                  .field("live_room", &M::live_room);
    return table;
}
