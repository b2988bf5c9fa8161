#pragma once
// A boss cell of the map detail page: the name laid over the bottom of a
// picture that fills the cell.
#include "gamedata/browser/pve/OVRaidCollectionViewCell.h"

class OVRaidCollectionOverlayCell : public OVRaidCollectionViewCell {
public:
    explicit OVRaidCollectionOverlayCell(const CGRect& frame = CGRect()) : OVRaidCollectionViewCell(frame) {}

    void setupLayout() override;
};
