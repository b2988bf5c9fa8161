#pragma once
// Listener of a home page's profile header: which of its parts was tapped.
#include <string>

class OVTweetHomeBaseProfileView;

class OVTweetHomeProfileBaseViewDelegate {
public:
    virtual ~OVTweetHomeProfileBaseViewDelegate() = default;
    virtual void tapGainsAtProfileView(OVTweetHomeBaseProfileView& /*view*/) {}
    virtual void tapMessageAtProfileView(OVTweetHomeBaseProfileView& /*view*/) {}
    virtual void tapLevelAtProfileView(OVTweetHomeBaseProfileView& /*view*/) {}
    // Sent by the live-host header only.
    virtual void profileViewJumpToLive(OVTweetHomeBaseProfileView& /*view*/, const std::string& /*room*/) {}
    virtual void tapSubscriberAtProfileView(OVTweetHomeBaseProfileView& /*view*/) {}
    // The header wants this height.
    virtual void tapSignAtProfileView(OVTweetHomeBaseProfileView& /*view*/, double /*adjustHeight*/) {}
    virtual void tapMemberAtProfileView(OVTweetHomeBaseProfileView& /*view*/) {}
    virtual void tapActivityAtProfileView(OVTweetHomeBaseProfileView& /*view*/) {}
    virtual void tapOthersMatchAtProfileView(OVTweetHomeBaseProfileView& /*view*/) {}
    virtual void tapMineCardAtProfileView(OVTweetHomeBaseProfileView& /*view*/) {}
};
