#pragma once
// The team detail's header: logo, name, realm name and introduction (three
// lines at most), and for the leader an edit button that opens the profile
// editor. getHeight measures the introduction without the three-line limit.
#include <functional>
#include <string>

#include "base/OVView.h"

class OVEsportTeamModel;
class UIButton;
class UIImageView;
class UILabel;

class OVCropsHeaderView : public OVView {
public:
    static constexpr double kFixedHeight = 81;
    static constexpr const char* kLogoThumbnail = "?imageView2/1/w/130/h/72";

    explicit OVCropsHeaderView(const CGRect& frame = CGRect()) : OVView(frame) {}

    const Ref<UIImageView>& teamIcon() const { return teamIcon_; }
    const Ref<UILabel>& teamName() const { return teamName_; }
    const Ref<UILabel>& areaName() const { return areaName_; }
    const Ref<UILabel>& desLabel() const { return desLabel_; }
    const Ref<UIButton>& moreInfoBtn() const { return moreInfoBtn_; }

    void setTeamModel(const Ref<OVEsportTeamModel>& team);
    void setIsLeader(bool isLeader);
    void setEditTeamInfoBlcok(std::function<void()> block) { editTeamInfoBlcok_ = std::move(block); }
    void moreClick();

    // The introduction's fitting height over the screen's width less 30
    // (one line for an empty one), rounded up, plus the fixed parts.
    static double getHeight(const std::string& desc);

protected:
    void didInit() override;

private:
    void setupLayout();

    Ref<UIImageView> teamIcon_;
    Ref<UILabel> teamName_;
    Ref<UILabel> areaName_;
    Ref<UILabel> desLabel_;
    Ref<UIButton> moreInfoBtn_;
    std::function<void()> editTeamInfoBlcok_;
};
