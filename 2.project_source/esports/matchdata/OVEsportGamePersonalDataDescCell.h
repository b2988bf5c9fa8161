#pragma once
// The legend row above the player rows: kill, death and assists in the
// colours of the players' figures.
#include "base/OVBaseCell.h"

class OVEsportGamePersonalDataDescCell : public OVBaseCell {
public:
    explicit OVEsportGamePersonalDataDescCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                                              std::string reuseIdentifier = "");
    void setupLayout() override;
};
