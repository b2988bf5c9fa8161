#pragma once
// The paged container of the main tabs: under the status bar a coloured bar
// holding a title menu (OVScrollMenuView), below it a paging view with one
// page per child screen. A tap on a title pages there; a swipe moves the
// menu's indicator and scrolls the menu along with the finger. Only the
// shown child is the container's child controller; every child's view stays
// in the paging view. A button at the bar's right end opens the
// channel-order panel, a grid of the channels (OVBaseCollectionObject) to
// jump to one or drag them into a new order.
//
// The owner creates it with its children (it becomes the owner's child),
// configures it and adds its view.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "base/OVBaseViewController.h"
#include "container/OVBaseCollectionObjectDelegate.h"
#include "container/OVScrollContainerViewControllerDelegate.h"
#include "uikit/UIScrollViewDelegate.h"
#include "widgets/OVScrollMenuViewDelegate.h"

class NSNotification;
class OVBaseCollectionObject;
class OVContainerScrollView;
class OVScrollMenuView;
class UIButton;
class UICollectionView;
class UIColor;
class UIFont;
class UILabel;
class UINavigationBar;

class OVScrollContainerViewController : public OVBaseViewController,
                                        public UIScrollViewDelegate,
                                        public OVScrollMenuViewDelegate,
                                        public OVBaseCollectionObjectDelegate {
public:
    static constexpr CGFloat kStatusBarHeight = 20;
    static constexpr CGFloat kBarHeight = 64;
    static constexpr CGFloat kMenuRowHeight = 44;
    static constexpr CGFloat kOrderButtonSize = 44;
    static constexpr double kMenuSelectDuration = 0.4;
    static constexpr double kPanelDuration = 0.3;
    static constexpr CGFloat kPanelGridHeight = 150;
    // menuItemMargin's "not set" value.
    static constexpr double kMarginNotSet = 9223372036854775808.0;

    static Ref<OVScrollContainerViewController> initWithControllers(
        const std::vector<Ref<UIViewController>>& controllers, double topBarHeight, const Ref<UIViewController>& parent);
    ~OVScrollContainerViewController() override;

    Ref<OVScrollContainerViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(Weak<OVScrollContainerViewControllerDelegate> d) { delegate_ = std::move(d); }
    const std::vector<Ref<UIViewController>>& childControllers() const { return childControllers_; }
    const std::vector<std::string>& titles() const { return titles_; }
    double topBarHeight() const { return topBarHeight_; }
    std::int64_t currentIndex() const { return currentIndex_; }
    void setCurrentIndex(std::int64_t index) { currentIndex_ = index; }

    // Look, taken when the view loads.
    Ref<UIFont> menuItemFont, menuItemSelectedFont;
    Ref<UIColor> menuItemTitleColor, menuItemSelectedTitleColor, menuBackGroudColor, menuIndicatorColor;
    Ref<UIColor> titleSelectedBackColor, titleunSelectedBackColor, containerBackColor;
    double menuItemWidth = 0;
    double menuItemMargin = kMarginNotSet;
    double menuItemBeginMargin = 0;
    bool isVariableWidthForItem = false;
    bool hideChooseItem = false;

    bool showShadowView() const { return showShadowView_; }
    void setShowShadowView(bool on);
    const Ref<UIColor>& shadowBackColor() const { return shadowBackColor_; }
    void setShadowBackColor(const Ref<UIColor>& color);
    double shadowViewHeight() const { return shadowViewHeight_; }
    void setShadowViewHeight(double height);
    bool isNeedChangeOrigin() const { return isNeedChangeOrigin_; }
    void setIsNeedChangeOrigin(bool on);
    bool isChangeOrigin() const { return isChangeOrigin_; }
    CGPoint currentOffset() const { return currentOffset_; }

    // Made on first use.
    Ref<OVContainerScrollView> contentScrollView();
    Ref<OVScrollMenuView> menuView();
    const Ref<UINavigationBar>& navigationBar() const { return navigationBar_; }
    Ref<UIView> shadowView();

    // ---- channel-order panel ----
    const Ref<OVBaseCollectionObject>& baseCollectObject() const { return baseCollectObject_; }
    void setBaseCollectObject(const Ref<OVBaseCollectionObject>& object);
    Ref<UIColor> titleOrderTextColor, orderCollectBackColor;
    bool show() const { return show_; }
    Ref<UIButton> orderTitleButton();
    Ref<UIView> orderMenuBackView();
    Ref<UILabel> orderMenuBackLabel();
    Ref<UIView> backGroundView();
    Ref<UICollectionView> collectionView();
    void orderTitleAction();
    void backgroundTapped();

    // ---- paging ----
    void scrollMenuViewSelectedIndex(std::int64_t index);
    void setChildViewControllerWithCurrentIndex(std::int64_t index);

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    void viewDidAppear(bool animated) override;
    void scrollMenuView(OVScrollMenuView& menuView, std::int64_t selectedIndex) override;
    void scrollViewDidScroll(UIScrollView& scrollView) override;
    void scrollViewDidEndDecelerating(UIScrollView& scrollView) override;
    void collectionObjectDidMoveItemAtIndexPath(OVBaseCollectionObject& object, const NSIndexPath& from,
                                                const NSIndexPath& to) override;
    void collectionObjectDidSelectItemAtIndexPath(OVBaseCollectionObject& object,
                                                  const NSIndexPath& indexPath) override;
    void willChangeStatusBarOrientation(const NSNotification& notification);
    void didChangeStatusBarOrientation(const NSNotification& notification);

private:
    CGRect pagingFrame() const;
    // The menu's offset that shows item `index` in proportion.
    double menuOffsetForIndex(double index) const;
    void setPagingOffsetQuietly(double x);
    void animatePanel(bool forward);

    Weak<OVScrollContainerViewControllerDelegate> delegate_;
    std::vector<Ref<UIViewController>> childControllers_;
    std::vector<std::string> titles_;
    double topBarHeight_ = 0;
    std::int64_t currentIndex_ = 0;
    bool showShadowView_ = false;
    Ref<UIColor> shadowBackColor_;
    double shadowViewHeight_ = 0.5;
    bool isNeedChangeOrigin_ = false;
    bool isChangeOrigin_ = false;
    CGPoint currentOffset_;
    bool viewHadApper_ = false;
    Ref<OVContainerScrollView> contentScrollView_;
    Ref<OVScrollMenuView> menuView_;
    Ref<UINavigationBar> navigationBar_;
    Ref<UIView> shadowView_;
    Ref<OVBaseCollectionObject> baseCollectObject_;
    bool show_ = false;
    Ref<UIButton> orderTitleButton_;
    Ref<UIView> orderMenuBackView_;
    Ref<UILabel> orderMenuBackLabel_;
    Ref<UIView> backGroundView_;
    Ref<UICollectionView> collectionView_;
};
