#pragma once
// What the match entrance tells its owner; every method is optional.
#include "uikit/NSIndexPath.h"

class OVInfoMatchCell;

class OVInfoMatchCellDelegate {
public:
    virtual ~OVInfoMatchCellDelegate() = default;
    // "赛 况" tapped while the carousel shows page `index`.
    virtual void infoMatchCellDidTapOutsItemAtIndex(OVInfoMatchCell& /*cell*/, NSInteger /*index*/) {}
    // "赛 程" tapped.
    virtual void infoMatchCellDidTapScheItemAtIndex(OVInfoMatchCell& /*cell*/, NSInteger /*index*/) {}
    // A carousel picture tapped.
    virtual void infoMatchCellDidSelectItemAtIndex(OVInfoMatchCell& /*cell*/, NSInteger /*index*/) {}
};
