#pragma once
// The plain web page of a carousel advertisement: the item's address in a
// web view with the progress bar under the navigation bar, back and close
// items that follow the web view's history, and "分享" (the item's share
// with its reward). No bridge and no signing: the page may be anyone's.
#include <string>

#include "web/OVWebScreenBase.h"

class OVInformationModel;

class OVInfoAdsDetailViewController : public OVWebScreenBase {
public:
    static constexpr const char* kAdsDetailShareTitle = "分享";

    const Ref<OVInformationModel>& informationModel() const { return informationModel_; }
    // Before the view loads.
    void setInformationModel(const Ref<OVInformationModel>& item) { informationModel_ = item; }
    const std::string& urlStr() const { return urlStr_; }

    void viewDidLoad() override;
    void reloadWebView();
    void shareClickAction();

    bool webViewShouldStartLoadWithRequest(UIWebView& webView, const NSURLRequest& request,
                                           UIWebViewNavigationType type) override;

private:
    Ref<OVInformationModel> informationModel_;
    std::string urlStr_;
};
