#pragma once
// A channel chip of the channel-order grid: a rounded label, white with a
// grey rim, or dark blue with white text for the shown channel.
#include <string>

#include "uikit/UICollectionViewCell.h"

class UILabel;

class OVBaseItemCell : public UICollectionViewCell {
public:
    explicit OVBaseItemCell(const CGRect& frame = CGRect());

    // Made on first use with the cell's bounds at that moment.
    Ref<UILabel> infoLabel();
    void setInfoItemName(const std::string& name);
    void setSelectedLabel(bool selected);
    void setHighlighted(bool highlighted) override;

protected:
    void didInit() override;

private:
    Ref<UILabel> infoLabel_;
};
