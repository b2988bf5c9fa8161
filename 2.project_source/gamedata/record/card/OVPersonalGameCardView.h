#pragma once
// The game card: a player's in-game identity above the record lists (avatar,
// VIP mark and digit, name coloured by VIP, sex, level, guild and team
// lines, "我的资产"). The compact layout (type 1) of the ability and PVE
// pages drops the guild, team and wealth button and shows the area's name.
// A tip label covers the card for "no data" and failures; an indicator turns
// while the owner loads.
#include <cstdint>
#include <string>
#include <vector>

#include "base/OVView.h"

class OVGainsProfileRsp;
class OVPersonalGameCardView;
class OVProfileAndHistoryModel;
class OVProfileAndHistoryProfleModel;
class UIActivityIndicatorView;
class UIButton;
class UIColor;
class UIImageView;
class UILabel;

class OVPersonalGameCardViewDelegate {
public:
    virtual ~OVPersonalGameCardViewDelegate() = default;
    virtual void personalGameCardViewTipViewTap(OVPersonalGameCardView&) {}
    virtual void personalGameCardViewClickWealth(OVPersonalGameCardView&) {}
};

class OVPersonalGameCardView : public OVView {
public:
    static constexpr int kCompactType = 1;

    explicit OVPersonalGameCardView(int type = 0);

    void setDelegate(Weak<OVPersonalGameCardViewDelegate> delegate) { delegate_ = std::move(delegate); }
    int type() const { return type_; }

    // By the model's class: a profile, a record answer's body or a gains
    // answer; anything else (and null) changes nothing.
    void setProfileAttr(const Ref<NSObject>& model);
    // Another player's card has no wealth button.
    void setProfileAttr(const Ref<NSObject>& model, bool isOther);
    void setProfileAttrWithProfileModel(const Ref<OVProfileAndHistoryProfleModel>& profile);

    // Fills the card from given texts: the avatar from an address, the sex
    // picture by name ("man", "women"), the level, guild and team lines.
    void setHeaderImg(const std::string& avatarUrl, const std::string& name, const std::string& sexImage,
                      const std::string& level, const std::string& group, const std::string& battleTeam);

    void setGroup(const std::string& text);
    void setBattleTeam(const std::string& text);
    void setAreaName(const std::string& name);

    void showTipText(const std::string& text);
    void hideTip();
    bool tipIsHide() const;
    void showHud();
    void hideHud();
    bool isAnimal() const;

    // The VIP level the card shows: 0 to 7 (negative reads 0, above 7 is 7).
    static std::int64_t shownVipLevel(std::int64_t vipLevel);
    // The name colour of a shown VIP level.
    static std::string nameColorHex(std::int64_t shownVipLevel);
    // The head-icon row of an avatar code (the code without its last digit).
    static std::int64_t avatarIdOfLookface(std::int64_t lookface) { return lookface / 10; }
    // "战队:" / "公会:" and the names one after the other, or "无".
    static std::string joinedLine(const std::string& title, const std::vector<std::string>& names);

    const Ref<UIImageView>& headerImageView() const { return headerImageView_; }
    const Ref<UILabel>& nameLabel() const { return nameLabel_; }
    const Ref<UIImageView>& sexImageView() const { return sexImageView_; }
    const Ref<UILabel>& levelLabel() const { return levelLabel_; }
    const Ref<UILabel>& groupLabel() const { return groupLabel_; }
    const Ref<UILabel>& battleTeamLabel() const { return battleTeamLabel_; }
    const Ref<UIButton>& wealthBtn() const { return wealthBtn_; }
    const Ref<UIImageView>& vipIcon() const { return vipIcon_; }
    const Ref<UIImageView>& vipLevIcon() const { return vipLevIcon_; }
    const Ref<UILabel>& tipView() const { return tipView_; }
    const Ref<UIActivityIndicatorView>& indicatorView() const { return indicatorView_; }
    const Ref<UILabel>& areaLabel() const { return areaLabel_; }

protected:
    void didInit() override;

private:
    void buildViews();
    void applyVip(std::int64_t vipLevel);
    void fillTexts(std::int64_t lookface, const std::string& name, const std::string& level, const std::string& group,
                   const std::string& battleTeam);
    void lookUpAvatar(std::int64_t lookface);

    int type_ = 0;
    // Bumped by every fill: an avatar lookup of an earlier fill is dropped.
    std::uint64_t fillGeneration_ = 0;
    Weak<OVPersonalGameCardViewDelegate> delegate_;
    Ref<UIColor> titleColor_;
    Ref<UIColor> infoColor_;
    Ref<UIImageView> headerImageView_;
    Ref<UILabel> nameLabel_;
    Ref<UIImageView> sexImageView_;
    Ref<UILabel> levelLabel_;
    Ref<UILabel> groupLabel_;
    Ref<UILabel> battleTeamLabel_;
    Ref<UIButton> wealthBtn_;
    Ref<UIImageView> vipIcon_;
    Ref<UIImageView> vipLevIcon_;
    Ref<UILabel> tipView_;
    Ref<UIActivityIndicatorView> indicatorView_;
    Ref<UILabel> areaLabel_;
};
