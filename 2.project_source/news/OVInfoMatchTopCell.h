#pragma once
// The podium of a league ranking: the first three teams on their plates,
// each with its logo, name (in a gradient colour) and score. Places the list
// does not have stay empty.
#include <string>

#include "base/OVBaseCell.h"

class UIImageView;
class UILabel;

class OVInfoMatchTopCell : public OVBaseCell {
public:
    explicit OVInfoMatchTopCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                                std::string reuseIdentifier = "");

    static float getHeight() { return 170; }

    void setupLayout() override;
    void setAttr();
    void layoutSubviews() override;
    void prepareForReuse() override;

    // Name text, score text and logo URL of each place.
    void setFirName(const std::string& name, const std::string& point, const std::string& badge);
    void setSecName(const std::string& name, const std::string& point, const std::string& badge);
    void setThrName(const std::string& name, const std::string& point, const std::string& badge);

    const Ref<UIImageView>& firImg() const { return firImg_; }
    const Ref<UIImageView>& secImg() const { return secImg_; }
    const Ref<UIImageView>& thrImg() const { return thrImg_; }
    const Ref<UIImageView>& firBadge() const { return firBadge_; }
    const Ref<UIImageView>& secBadge() const { return secBadge_; }
    const Ref<UIImageView>& thrBadge() const { return thrBadge_; }
    const Ref<UILabel>& firName() const { return firName_; }
    const Ref<UILabel>& secName() const { return secName_; }
    const Ref<UILabel>& thrName() const { return thrName_; }
    const Ref<UILabel>& firPoint() const { return firPoint_; }
    const Ref<UILabel>& secPoint() const { return secPoint_; }
    const Ref<UILabel>& thrPoint() const { return thrPoint_; }

private:
    static void fillPlace(const Ref<UILabel>& name, const Ref<UILabel>& point, const Ref<UIImageView>& badge,
                          const std::string& nameText, const std::string& pointText, const std::string& badgeURL);

    Ref<UIImageView> background_;
    Ref<UIImageView> firImg_, secImg_, thrImg_;
    Ref<UIImageView> firBadge_, secBadge_, thrBadge_;
    Ref<UILabel> firName_, secName_, thrName_;
    Ref<UILabel> firPoint_, secPoint_, thrPoint_;
};
