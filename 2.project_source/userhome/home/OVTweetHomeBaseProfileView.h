#pragma once
// The header at the top of every home page: avatar, nickname, marks, medals,
// level row with experience bar and server area, signature, and a column of
// up to four buttons with an unread badge on the first. The page owns it,
// fills it from the home model and acts as its delegate. The ordinary user's
// and the live host's headers derive from it and change layout, height and
// colours through the hooks.
#include <cstdint>
#include <vector>

#include "base/OVView.h"
#include "userhome/home/OVTweetHomeProfileBaseViewDelegate.h"

class OVNoReadBadge;
class OVPostExpBaseModel;
class OVTweetUserHomeModel;
class OVUserMedalsView;
class UIButton;
class UIImageView;
class UILabel;

class OVTweetHomeBaseProfileView : public OVView {
public:
    explicit OVTweetHomeBaseProfileView(const CGRect& frame = CGRect()) : OVView(frame) {}

    // Height the page gives the header (the signature's collapsed height).
    virtual double heightOfProfileView() const { return getHeightOfProfileView(); }
    static double getHeightOfProfileView() { return 194; }
    virtual double topMargin() const { return 27; }

    void setData(const Ref<OVTweetUserHomeModel>& model);
    virtual void setIsOtherHome(bool other, bool isMainHome);
    void showVWithMedals(const std::vector<std::int64_t>& medalIds);
    void setHonorImgWithRank(std::int64_t rank);
    void setBaseExp(const Ref<OVPostExpBaseModel>& record);
    void setBaseExpForSameLevel(const Ref<OVPostExpBaseModel>& previous, const Ref<OVPostExpBaseModel>& record);
    void setBaseExpForUpLevel(const Ref<OVPostExpBaseModel>& previous, const Ref<OVPostExpBaseModel>& record);

    void clickMessageBtn();
    void clickGainsBtn();
    void clickMemberBtn();
    void clickLevelButton();
    void clickOtersMatchBtn();
    void signLabelTap();
    void jumpToMyCard();

    const Weak<OVTweetHomeProfileBaseViewDelegate>& delegate() const { return delegate_; }
    void setDelegate(const Weak<OVTweetHomeProfileBaseViewDelegate>& delegate) { delegate_ = delegate; }
    const Ref<OVTweetUserHomeModel>& homeModel() const { return homeModel_; }
    bool enableTap() const { return enableTap_; }
    // Fill share of the experience bar, 0 to 1.
    double experienceRatio() const { return experienceRatio_; }

    const Ref<UIImageView>& backImageView();
    const Ref<UIImageView>& profileImageView();
    const Ref<UIImageView>& vImageView();
    const Ref<UILabel>& titleLabel();
    const Ref<UIImageView>& genderImg();
    const Ref<OVUserMedalsView>& medalsView();
    const Ref<UIImageView>& cardImg();
    const Ref<UIView>& honorView();
    const Ref<UIImageView>& honorImgView();
    const Ref<UILabel>& honorLevLabel();
    const Ref<UILabel>& honorNameLabel();
    const Ref<UIImageView>& honorProgressBackImgView();
    const Ref<UIImageView>& honorProgressFreImgView();
    const Ref<UIButton>& levelButton();
    const Ref<UILabel>& defaultServer();
    const Ref<UIButton>& messageButton();
    const Ref<OVNoReadBadge>& noReadBadge();
    const Ref<UIButton>& gainsBtn();
    const Ref<UIButton>& memberBtn();
    const Ref<UIButton>& othersMatchBtn();
    const Ref<UILabel>& signLabel();

protected:
    void didInit() override;
    virtual void setupView();
    virtual void setupLayout();
    virtual void setAttr();
    // Runs last in setData; subclasses apply their texts and styles here.
    virtual void setUserData() {}
    bool enableTap_ = false;

private:
    using Click = void (OVTweetHomeBaseProfileView::*)();
    Ref<UIButton> makeColumnButton(const char* titleKey, Click click);
    void bindButton(const Ref<UIButton>& button, const char* titleKey, Click click);
    void showExperience(double ratio, std::int64_t rank, const std::string& rankName);
    static double clampedRatio(std::int64_t exp, std::int64_t nextExp);

    Weak<OVTweetHomeProfileBaseViewDelegate> delegate_;
    Ref<OVTweetUserHomeModel> homeModel_;
    double experienceRatio_ = 0;
    Ref<UIImageView> backImageView_;
    Ref<UIImageView> profileImageView_;
    Ref<UIImageView> vImageView_;
    Ref<UILabel> titleLabel_;
    Ref<UIImageView> genderImg_;
    Ref<OVUserMedalsView> medalsView_;
    Ref<UIImageView> cardImg_;
    Ref<UIView> honorView_;
    Ref<UIImageView> honorImgView_;
    Ref<UILabel> honorLevLabel_;
    Ref<UILabel> honorNameLabel_;
    Ref<UIImageView> honorProgressBackImgView_;
    Ref<UIImageView> honorProgressFreImgView_;
    Ref<UIButton> levelButton_;
    Ref<UILabel> defaultServer_;
    Ref<UIButton> messageButton_;
    Ref<OVNoReadBadge> noReadBadge_;
    Ref<UIButton> gainsBtn_;
    Ref<UIButton> memberBtn_;
    Ref<UIButton> othersMatchBtn_;
    Ref<UILabel> signLabel_;
};
