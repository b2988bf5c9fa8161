#pragma once
// What a member row asks of its page.
class OVCropsMemberCell;

class OVCropsMemberCellDelegate {
public:
    virtual ~OVCropsMemberCellDelegate() = default;
    virtual void memberCellDidClickMore(OVCropsMemberCell& /*cell*/) {}
};
