#pragma once
// The channel-order grid of the news tab: the channel codes in the order the
// player chose. The order is saved under "channelCodePersistenceKey" after a
// move and read back at the next launch.
#include <string>
#include <vector>

#include "container/OVBaseCollectionObject.h"

class OVInfoCollectionObject : public OVBaseCollectionObject {
public:
    static constexpr const char* kChannelOrderKey = "channelCodePersistenceKey";

    // The saved order when it holds exactly the known channels with the
    // first in place; the fixed order otherwise.
    static std::vector<std::string> storedChannelCodes();

    OVInfoCollectionObject();

    std::string getTitleWithCode(const std::string& code) override;
    void saveDefaultDataAfterMoveItem() override;
};
