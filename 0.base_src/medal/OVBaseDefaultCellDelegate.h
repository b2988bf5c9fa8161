#pragma once
// Hears taps on the follow-state image of a default user row.
class OVBaseDefaultCell;

class OVBaseDefaultCellDelegate {
public:
    virtual ~OVBaseDefaultCellDelegate() = default;
    virtual void tapEachStarImageAtDefaultCell(OVBaseDefaultCell& /*cell*/) {}
};
