#pragma once
// What the team header reports; every tap is optional for the owner.
#include <cstddef>

class OVClanHeaderView;

class OVClanHeaderViewDelegate {
public:
    virtual ~OVClanHeaderViewDelegate() = default;
    virtual void didTapMessageAtClanHeaderView(OVClanHeaderView& /*header*/) {}
    virtual void didTapFansAtClanHeaderView(OVClanHeaderView& /*header*/) {}
    virtual void didTapCharmAtClanHeaderView(OVClanHeaderView& /*header*/) {}
    virtual void didTapMemberAtClanHeaderView(OVClanHeaderView& /*header*/, std::size_t /*index*/) {}
};
