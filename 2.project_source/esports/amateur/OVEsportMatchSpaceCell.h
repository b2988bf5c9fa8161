#pragma once
// Ten points of empty space between two sections; the table shows through.
#include <string>

#include "base/OVBaseCell.h"

class OVEsportMatchSpaceCell : public OVBaseCell {
public:
    using OVBaseCell::OVBaseCell;

    static std::string cellReuseIdentifier() { return "OVEsportMatchSpaceCell"; }
    static float cellHeight() { return 10; }

    void setupLayout() override;
};
