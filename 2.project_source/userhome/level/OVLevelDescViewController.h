#pragma once
// "等级头衔说明": the community levels and their titles. A header with the
// user's avatar, name, medals and level block over the rules page that ships
// in the app's resources; header and page scroll together. Requests nothing.
#include "base/OVBaseViewController.h"
#include "web/UIWebView.h"

class LevelDescHeaderView;
class OVPostExpBaseModel;
class OVTweetUserHomeModel;
class UIScrollView;

class OVLevelDescViewController : public OVBaseViewController, public UIWebViewDelegate {
public:
    static constexpr double kHeaderHeight = 100;

    // Both are set before the page is shown.
    void setExpModel(const Ref<OVPostExpBaseModel>& model) { expModel_ = model; }
    void setUserHomeModel(const Ref<OVTweetUserHomeModel>& model) { userHomeModel_ = model; }
    const Ref<OVPostExpBaseModel>& expModel() const { return expModel_; }
    const Ref<OVTweetUserHomeModel>& userHomeModel() const { return userHomeModel_; }

    const Ref<UIScrollView>& scrollView() const { return scrollView_; }
    const Ref<UIView>& contentView() const { return contentView_; }
    const Ref<LevelDescHeaderView>& headerView() const { return headerView_; }
    const Ref<UIWebView>& webView() const { return webView_; }

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void webViewDidFinishLoad(UIWebView& webView) override;

private:
    void loadRulesPage();

    Ref<OVPostExpBaseModel> expModel_;
    Ref<OVTweetUserHomeModel> userHomeModel_;
    Ref<UIScrollView> scrollView_;
    Ref<UIView> contentView_;
    Ref<LevelDescHeaderView> headerView_;
    Ref<UIWebView> webView_;
    // Until the page has loaded the web view keeps the header's height.
    double webHeight_ = kHeaderHeight;
};
