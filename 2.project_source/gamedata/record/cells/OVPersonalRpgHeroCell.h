#pragma once
// A hero of the player's PVE battle team: icon with the "出征" badge, name and
// level.
#include <cstdint>

#include "base/OVBaseCell.h"

class UIImageView;
class UILabel;

class OVPersonalRpgHeroCell : public OVBaseCell {
public:
    using OVBaseCell::OVBaseCell;

    void setupLayout() override;
    // Only a battle hero fills the row.
    void setData(const Ref<NSObject>& data);

    const Ref<UIImageView>& imgView() const { return imgView_; }
    const Ref<UILabel>& nameLabel() const { return nameLabel_; }
    const Ref<UILabel>& levelLabel() const { return levelLabel_; }

private:
    std::uint64_t fillGeneration_ = 0;
    Ref<UIImageView> imgView_;
    Ref<UILabel> nameLabel_;
    Ref<UILabel> levelLabel_;
};
