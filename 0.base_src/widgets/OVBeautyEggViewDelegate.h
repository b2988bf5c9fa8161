#pragma once
// Told when the Easter-egg overlay is tapped.
class OVBeautyEggView;

class OVBeautyEggViewDelegate {
public:
    virtual ~OVBeautyEggViewDelegate() = default;
    virtual void tapInBeautyEggView(OVBeautyEggView& /*view*/) {}
};
