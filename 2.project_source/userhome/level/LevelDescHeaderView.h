#pragma once
// The header of the level description page: avatar with its V badge, name,
// medals, and the level block (icon, number, title, experience bar and text).
// It shows fixed data handed over by the page.
#include <cstdint>
#include <vector>

#include "uikit/UIView.h"

class OVPostExpBaseModel;
class OVTweetUserHomeModel;
class OVUserMedalsView;
class UIImageView;
class UILabel;

class LevelDescHeaderView : public UIView {
public:
    using UIView::UIView;

    // Shows the level block. A `nextExp` of 0 is stored back as 1.
    void setBaseExp(const Ref<OVPostExpBaseModel>& expModel);
    void setUserData(const Ref<OVTweetUserHomeModel>& userHomeModel);
    // The V badge (id 1 blue, a catalogue medal with a V picture yellow) and
    // the name's colour, from the first medals that give them.
    void showVWithMedals(const std::vector<std::int64_t>& medalIds);
    void setHonorImgWithRank(std::int64_t rank);

    // The longest the experience bar gets on this device class.
    static double maxProgressWidth();
    // Fill share of the bar, 0 to 1.
    double progress() const { return progress_; }

    const Ref<UIImageView>& bgImageView() const { return bgImageView_; }
    const Ref<UIImageView>& profileImageView() const { return profileImageView_; }
    const Ref<UIImageView>& vImageView() const { return vImageView_; }
    const Ref<UILabel>& titleLabel() const { return titleLabel_; }
    const Ref<OVUserMedalsView>& medalsView() const { return medalsView_; }
    const Ref<UIView>& expBackView() const { return expBackView_; }
    const Ref<UIImageView>& honorImgView() const { return honorImgView_; }
    const Ref<UILabel>& honorLevLabel() const { return honorLevLabel_; }
    const Ref<UILabel>& honorNameLabel() const { return honorNameLabel_; }
    const Ref<UIImageView>& honorProgressBackImgView() const { return honorProgressBackImgView_; }
    const Ref<UIImageView>& honorProgressFreImgView() const { return honorProgressFreImgView_; }
    const Ref<UILabel>& currentExpLabel() const { return currentExpLabel_; }

protected:
    void didInit() override;

private:
    void setupViews();
    void setupLayout();

    double progress_ = 0;
    Ref<UIImageView> bgImageView_;
    Ref<UIImageView> profileImageView_;
    Ref<UIImageView> vImageView_;
    Ref<UILabel> titleLabel_;
    Ref<OVUserMedalsView> medalsView_;
    Ref<UIView> expBackView_;
    Ref<UIImageView> honorImgView_;
    Ref<UILabel> honorLevLabel_;
    Ref<UILabel> honorNameLabel_;
    Ref<UIImageView> honorProgressBackImgView_;
    Ref<UIImageView> honorProgressFreImgView_;
    Ref<UILabel> currentExpLabel_;
};
