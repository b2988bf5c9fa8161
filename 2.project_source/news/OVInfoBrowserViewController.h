#pragma once
// The base of the article pages: the navigation bar (title "资讯详情", a
// back button that pops the page or closes a presented container, and the
// reading-settings button), the exchange with the font panel, which stores
// each choice in OVBrowserDefaults and tells the font-setting delegate, and
// a layout hook for the page's content. It also offers an in-page header bar
// and a bottom tool bar as building blocks, made on first use; no page places
// them.
#include "base/OVBaseViewController.h"
#include "news/OVInfoBrowserViewControllerFontSettingDelegate.h"

class OVInformationModel;
class UIButton;
class UILabel;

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

    // The header bar ("EFE5C2") holding the back picture on its left, the
    // settings picture 15 points inside its right edge and "资讯详情" in its middle.
    Ref<UIView> headerView();
    Ref<UIButton> leftItemBtn();
    Ref<UIButton> rightItemBtn();
    Ref<UILabel> centerItemLabel();
    // The tool bar ("06111F") and its two buttons, which it does not hold.
    Ref<UIView> toolBar();
    Ref<UIButton> commentBtn();
    Ref<UIButton> shareBtn();
    // Pops the page.
    void leftItemAction();
    // The alert "添加评论".
    void commentAction();
    // The share button's hook.
    virtual void shareAction() {}

private:
    Ref<OVInformationModel> informationModel_;
    Weak<OVInfoBrowserViewControllerFontSettingDelegate> fontSettingDelegate_;
    Ref<UIView> headerView_;
    Ref<UIButton> leftItemBtn_;
    Ref<UIButton> rightItemBtn_;
    Ref<UILabel> centerItemLabel_;
    Ref<UIView> toolBar_;
    Ref<UIButton> commentBtn_;
    Ref<UIButton> shareBtn_;
};
