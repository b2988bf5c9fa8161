#pragma once
// A row of the area picker: the area's name, centred, on white.
#include "base/OVBaseCell.h"

class UILabel;

class OVAreaCell : public OVBaseCell {
public:
    using OVBaseCell::OVBaseCell;

    Ref<UILabel> areaName() const { return areaName_; }
    void setupLayout() override;

protected:
    void didInit() override;

private:
    Ref<UILabel> areaName_;
};
