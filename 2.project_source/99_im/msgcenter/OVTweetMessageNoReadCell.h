#pragma once
// A notice category row of the message centre: icon, name, unread badge on
// the icon's top-right corner, and a red dot for categories that show only
// whether something is waiting.
#include <cstdint>
#include <string>

#include "base/OVBaseCell.h"

class OVNoReadBadge;
class UIImage;
class UIImageView;
class UILabel;

class OVTweetMessageNoReadCell : public OVBaseCell {
public:
    using OVBaseCell::OVBaseCell;

    static std::string cellReuseIdentifier() { return "OVTweetMessageNoReadCell"; }

    void setIcon(const Ref<UIImage>& icon);
    void setName(const std::string& name);
    // 0 hides the badge.
    void setNoReadCount(std::int64_t count);
    void setTipShow(bool show);

    const Ref<UIImageView>& iconImageView() const { return iconImageView_; }
    const Ref<UILabel>& nameLabel() const { return nameLabel_; }
    const Ref<OVNoReadBadge>& badge() const { return badge_; }
    const Ref<UIView>& tipView() const { return tipView_; }

protected:
    void setupLayout() override;

private:
    Ref<UIImageView> iconImageView_;
    Ref<UILabel> nameLabel_;
    Ref<OVNoReadBadge> badge_;
    Ref<UIView> tipView_;
};
