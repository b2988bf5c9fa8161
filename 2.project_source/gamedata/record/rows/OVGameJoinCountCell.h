#pragma once
// A statistics row whose bar area is a progress bar with a text over it.
#include "gamedata/record/rows/OVGameStatRowCell.h"

class OVGameJoinCountCell : public OVGameStatRowCell {
public:
    using OVGameStatRowCell::OVGameStatRowCell;

protected:
    void setupProgressLayout() override;
};
