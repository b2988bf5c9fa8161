#pragma once
// A row of tab buttons over a horizontally paged scroll view, for a paged
// area inside another view (a table cell, say). A delegate gives the number
// of tabs, each page (a view or a controller's view) and each tab's title
// and image, and hears which tab was chosen. Configure it, set the
// delegate, then call buildView once the view has its final width.
#include <cstdint>
#include <vector>

#include "base/OVView.h"
#include "container/OVScrollContainerViewDelegate.h"
#include "uikit/UIScrollViewDelegate.h"

class UIButton;
class UIColor;
class UIImage;
class UIScrollView;

class OVScrollContainerView : public OVView, public UIScrollViewDelegate {
public:
    static constexpr std::int64_t kFirstTabTag = 2415;
    static constexpr float kFallbackTabBarHeight = 44;
    static constexpr double kSelectDuration = 0.25;

    explicit OVScrollContainerView(const CGRect& frame = CGRect());

    Ref<OVScrollContainerViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(Weak<OVScrollContainerViewDelegate> delegate) { delegate_ = std::move(delegate); }

    float tabBarHeight() const { return tabBarHeight_; }
    void setTabBarHeight(float height) { tabBarHeight_ = height; }
    // The row's height as built: tabBarHeight, or 44 when that is 0 or less.
    float effectiveTabBarHeight() const { return tabBarHeight_ > 0 ? tabBarHeight_ : kFallbackTabBarHeight; }
    Ref<UIColor> topMenuBackColor, mainContentBackColor, shadowBackColor, intervalBackColor;
    double shadowHeight = 3;
    double intervalHeight = 0;
    float tabItemFontSize = 14;
    Ref<UIColor> tabItemNormalColor, tabItemSelectedColor;
    Ref<UIImage> tabItemNormalBackgroundImage, tabItemSelectedBackgroundImage;

    const Ref<UIView>& topContentView() const { return topContentView_; }
    const Ref<UIScrollView>& mainScrollView() const { return mainScrollView_; }
    const Ref<UIView>& shadowView() const { return shadowView_; }
    const Ref<UIView>& intervalView() const { return intervalView_; }
    std::int64_t userSelectedChannelID() const { return userSelectedChannelID_; }
    bool isBuildUI() const { return isBuildUI_; }

    void initBaseValue();
    void buildView();
    void buildTopView();
    void selectNameButton(const Ref<UIButton>& button);
    Ref<UIButton> tabButton(std::int64_t index) const;

    void layoutSubviews() override;
    void scrollViewDidScroll(UIScrollView& scrollView) override;
    void scrollViewDidEndDecelerating(UIScrollView& scrollView) override;

private:
    std::int64_t tabCount() const;

    Weak<OVScrollContainerViewDelegate> delegate_;
    float tabBarHeight_ = 36;
    Ref<UIView> topContentView_;
    Ref<UIScrollView> mainScrollView_;
    Ref<UIView> shadowView_;
    Ref<UIView> intervalView_;
    std::vector<Ref<UIView>> pages_;
    std::int64_t userSelectedChannelID_ = 0;
    bool isBuildUI_ = false;
};
