#pragma once
// The honour row of the record statistics: icon, text and detail over a progress bar.
#include "gamedata/record/rows/OVGameIconStatCell.h"

class OVGameHonorCell : public OVGameIconStatCell {
public:
    using OVGameIconStatCell::OVGameIconStatCell;
};
