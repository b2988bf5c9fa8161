#pragma once
// The last row of a round: "轮空战队：" and a sideways-scrolling strip of the
// badges of the teams that have a bye in it; a tapped badge goes to the
// owner through clanClick.
#include <functional>
#include <vector>

#include "uikit/NSIndexPath.h"
#include "uikit/UITableViewCell.h"

class OVEsportTeamModel;
class UILabel;
class UIScrollView;

class OVEsportMatchByeClanCell : public UITableViewCell {
public:
    static constexpr CGFloat kCellHeight = 75;
    static constexpr CGFloat kBadgeWidth = 67;
    static constexpr NSInteger kBadgeTagBase = 200;
    static constexpr const char* kReuseIdentifier = "OVEsportMatchByeClanCell";

    using ClanClick = std::function<void(const Ref<OVEsportTeamModel>& team)>;

    explicit OVEsportMatchByeClanCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                                      std::string reuseIdentifier = kReuseIdentifier);

    static CGFloat cellHeight() { return kCellHeight; }
    static const char* cellReuseIdentifier() { return kReuseIdentifier; }

    const std::vector<Ref<OVEsportTeamModel>>& byeClans() const { return byeClans_; }
    void showByeClans(const std::vector<Ref<OVEsportTeamModel>>& clans);
    void setClanClick(ClanClick block) { clanClick_ = std::move(block); }
    // The badge with that tag was tapped.
    void clanClick(NSInteger tag);

    const Ref<UIView>& clanView();
    const Ref<UILabel>& titleLabel() const { return titleLabel_; }

    void layoutSubviews() override;

protected:
    void didInit() override;

private:
    std::vector<Ref<OVEsportTeamModel>> byeClans_;
    ClanClick clanClick_;
    Ref<UILabel> titleLabel_;
    Ref<UIScrollView> scrollView_;
    Ref<UIView> clanView_;
};
