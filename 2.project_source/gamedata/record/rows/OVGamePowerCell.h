#pragma once
// The power row of the record statistics: icon, text and detail over a progress bar.
#include "gamedata/record/rows/OVGameIconStatCell.h"

class OVGamePowerCell : public OVGameIconStatCell {
public:
    using OVGameIconStatCell::OVGameIconStatCell;
};
