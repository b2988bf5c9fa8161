#pragma once
// What the featured host's card tells its list.
#include <string>

#include "core/NSObject.h"

class OVMainHostCell;
class OVTweetMainHostModel;

class OVMainHostCellDelegate {
public:
    virtual ~OVMainHostCellDelegate() = default;
    virtual void mainHostCellJumpToLive(OVMainHostCell& /*cell*/, const std::string& /*liveRoom*/) {}
    virtual void mainHostCellSubscriber(OVMainHostCell& /*cell*/, const Ref<OVTweetMainHostModel>& /*host*/) {}
};
