#pragma once
// A scheduled match of a clan ("12-6"). Its state follows from its two
// times against the clock: live matches can be watched at `live_room`, and
// ended ones watched again there.
#include <cstdint>
#include <string>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVMatchModel : public NSObject {
public:
    enum class State { NotStarted, Live, Ended };

    std::int64_t id = 0;
    std::string groupname;
    std::int64_t groupid1 = 0;
    std::string groupname1;
    std::string groupurl1;
    std::int64_t groupid2 = 0;
    std::string groupname2;
    std::string groupurl2;
    std::int64_t starttime = 0;
    std::int64_t endtime = 0;
    std::string live_room;

    // At `now` (Unix seconds): not started while the start lies ahead, live
    // from the start until the end has passed, ended after that.
    State stateAt(double now) const;

    static const ModelMapping<OVMatchModel>& mapping();
};
