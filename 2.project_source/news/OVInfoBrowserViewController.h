#pragma once
// The base of the article pages: the navigation bar (title "资讯详情", a
// back button that pops the page or closes a presented container, and the
// reading-settings button), the exchange with the font panel, which stores
// each choice in OVBrowserDefaults and tells the font-setting delegate, and
// a layout hook for the page's content.
#include "base/OVBaseViewController.h"
#include "news/OVInfoBrowserViewControllerFontSettingDelegate.h"

class OVInformationModel;

class OVInfoBrowserViewController : public OVBaseViewController,
                                    public OVInfoBrowserViewControllerFontSettingDelegate {
public:
    static constexpr const char* kArticleTitle = "资讯详情";
    static constexpr const char* kFontButtonIdentifier = "article-font";
    static constexpr const char* kBackButtonIdentifier = "article-back";

    const Ref<OVInformationModel>& informationModel() const { return informationModel_; }
    virtual void setInformationModel(const Ref<OVInformationModel>& model) { informationModel_ = model; }
    Ref<OVInfoBrowserViewControllerFontSettingDelegate> fontSettingDelegate() const { return fontSettingDelegate_.lock(); }
    void setFontSettingDelegate(Weak<OVInfoBrowserViewControllerFontSettingDelegate> d) { fontSettingDelegate_ = std::move(d); }

    void viewDidLoad() override;
    // The layout hook: the page adds its content here.
    virtual void setupLayoutSubViews() {}
    void customBackItemClicked();
    // Opens the font panel with the stored settings.
    void fontSettingAction();

private:
    Ref<OVInformationModel> informationModel_;
    Weak<OVInfoBrowserViewControllerFontSettingDelegate> fontSettingDelegate_;
};
