#pragma once
// The profile header of a live-stream host's home page: the base header in
// the host's colours, plus the watcher pill, the live-notice row that leads
// to the live room, the activity button and, on a host's page seen by
// somebody else, the subscribe button in place of the records button.
// It sends no request; its taps go to the page.
#include <string>

#include "userhome/home/OVTweetHomeBaseProfileView.h"

class OVTweetHomeHostProfileView : public OVTweetHomeBaseProfileView {
public:
    using OVTweetHomeBaseProfileView::OVTweetHomeBaseProfileView;
    double heightOfProfileView() const override { return getHeightOfProfileView(); }
    static double getHeightOfProfileView() { return 320; }

    void setIsOtherHome(bool other, bool isMainHome) override;

    // The live-notice row's text: Unix seconds (a JSON number) as
    // "yyyy-MM-dd HH:mm" in the device's zone, a text as written.
    static std::string liveTimeText(const std::string& liveTime, bool isSeconds);
    // The watcher count as the pill shows it, before the fixed suffix.
    static std::string watcherCountText(std::int64_t watchNum);

    void jumpToHostRoom();
    void clickSubscriberBtn();
    void activityButtonClick();

    const Ref<UIView>& infoView();
    const Ref<UILabel>& hostTitle();
    const Ref<UILabel>& hostInfo();
    const Ref<UIImageView>& allFocusBgImageView();
    const Ref<UILabel>& allFocusLabel();
    const Ref<UIButton>& activityButton();

protected:
    void setupLayout() override;
    void setUserData() override;

private:
    void restyle();
    void showHostFields();
    void loadActivityIcon(const std::string& url);

    Ref<UIView> infoView_;
    Ref<UILabel> hostTitle_;
    Ref<UILabel> hostInfo_;
    Ref<UIImageView> allFocusBgImageView_;
    Ref<UILabel> allFocusLabel_;
    Ref<UIButton> activityButton_;
};
