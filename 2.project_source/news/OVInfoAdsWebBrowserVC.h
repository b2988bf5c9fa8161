#pragma once
// The page of a carousel advertisement or of an item whose page is an
// ordinary web page, in the signed web view of the maker's pages: in-app
// links go to native screens, NeedLogin=1 links need a signed-in user, and a
// share button (the item's share with its reward) comes after the first
// finished load. Only the maker's pages get the bridge, and only requests to
// the signed domain are signed, whatever address the item carries.
#include "web/OVPersonalCenterViewController.h"

class OVInformationModel;

class OVInfoAdsWebBrowserVC : public OVPersonalCenterViewController {
public:
    const Ref<OVInformationModel>& informationModel() const { return informationModel_; }
    // Before the view loads.
    void setInformationModel(const Ref<OVInformationModel>& item) { informationModel_ = item; }
    bool firstWebViewDidFinishLoad() const { return firstWebViewDidFinishLoad_; }

    void viewDidLoad() override;
    void shareInfo();

    bool webViewShouldStartLoadWithRequest(UIWebView& webView, const NSURLRequest& request,
                                           UIWebViewNavigationType type) override;
    void webViewDidFinishLoad(UIWebView& webView) override;

private:
    Ref<OVInformationModel> informationModel_;
    bool firstWebViewDidFinishLoad_ = false;
};
