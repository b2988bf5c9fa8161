#pragma once
// Pages side by side in a horizontal paging view, under a header and a
// segmented bar with one segment per page. Each page's list is inset by the
// header and bar heights; while the current page's list scrolls up, the
// header slides up with it until it is hidden, and the bar stays at the top.
// Only the current page is a child controller, and only its list is
// observed. Pages describe themselves through
// OVSegmentPageViewControllerDelegate.
#include <cstdint>
#include <vector>

#include "base/OVBaseViewController.h"
#include "uikit/UIScrollViewDelegate.h"

class NSLayoutConstraint;
class NSNotification;
class UIColor;
class UIImage;
class UIScrollView;
class UISegmentedControl;

class OVSegmentPageViewController : public OVBaseViewController, public UIScrollViewDelegate {
public:
    static constexpr double kHeaderAnimationDuration = 0.3;

    explicit OVSegmentPageViewController(std::vector<Ref<UIViewController>> controllers = {},
                                         bool needChangeOrigin = false);
    ~OVSegmentPageViewController() override;

    const std::vector<Ref<UIViewController>>& controllers() const { return controllers_; }
    Ref<UIViewController> currentDisplayController() const { return currentDisplayController_.lock(); }
    const Ref<UIView>& headerView() const { return headerView_; }
    const Ref<UISegmentedControl>& segmentControl() const { return segmentControl_; }
    const Ref<UIScrollView>& scrollView() const { return scrollView_; }
    const Ref<UIView>& contentView() const { return contentView_; }
    const Ref<NSLayoutConstraint>& headerTopConstraint() const { return headerTopConstraint_; }

    double headerHeight() const { return headerHeight_; }
    // Remakes the header's constraints when it is in a view tree; the page
    // insets follow only through reloadAllStreachView.
    void setHeaderHeight(double height);
    double segmentHeight() const { return segmentHeight_; }
    void setSegmentHeight(double height) { segmentHeight_ = height; }
    std::int64_t segmentType() const { return segmentType_; }
    void setSegmentType(std::int64_t type) { segmentType_ = type; }
    bool isNeedChangeOrigin() const { return isNeedChangeOrigin_; }
    bool isChangeOrigin() const { return isChangeOrigin_; }
    CGPoint currentOffset() const { return currentOffset_; }
    CGRect scrollViewBounds() const { return scrollViewBounds_; }

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void setChildViewControllerWithCurrentIndex(std::int64_t index);
    // The plain-text bar look of the esports detail pages: white bar, titles
    // in 14-point "0x666666", the selected one in 16 points and the accent
    // over a 3-point accent stripe, with a 1-point accent line along the
    // bar's left, right and bottom.
    void applyAccentTextSegmentLook(const Ref<UIColor>& accent);
    // Becomes a child of `parent` filling its view, and puts `header` (when
    // given) into the header area, pinned to its edges.
    void embedInParent(const Ref<UIViewController>& parent, const Ref<UIView>& header);
    static Ref<UIScrollView> scrollViewInPageController(const Ref<UIViewController>& controller);
    void adjustHeaderTopConstraintWithScrollView(UIScrollView& scrollView, bool animate);
    void segmentControlDidChangedValue();
    void reloadIndexStreachView(std::int64_t index);
    void reloadAllStreachView();
    // An icon with a title under it, drawn into an image.
    static Ref<UIImage> imageWithTitle(const std::string& title, const Ref<UIImage>& icon,
                                       const Ref<UIColor>& titleColor);

    void scrollViewDidScroll(UIScrollView& scrollView) override;
    void scrollViewDidEndDecelerating(UIScrollView& scrollView) override;
    void willChangeStatusBarOrientation(const NSNotification& notification);
    void didChangeStatusBarOrientation(const NSNotification& notification);

protected:
    void didInit() override;

private:
    void baseConfigs();
    void baseLayout();
    void addSubControllers();
    void layoutPages();
    void addObserverForPageController(const Ref<UIViewController>& controller);
    void removeObseverForPageController(const Ref<UIViewController>& controller);
    void setBarIndex(std::int64_t index);
    double pageWidth() const;

    std::vector<Ref<UIViewController>> controllers_;
    Weak<UIViewController> currentDisplayController_;
    Ref<UIView> headerView_;
    Ref<UISegmentedControl> segmentControl_;
    Ref<UIScrollView> scrollView_;
    Ref<UIView> contentView_;
    Ref<NSLayoutConstraint> headerTopConstraint_;
    double headerHeight_ = 200;
    double segmentHeight_ = 44;
    std::int64_t segmentType_ = 0;
    CGRect scrollViewBounds_;
    bool isNeedChangeOrigin_ = false;
    bool isChangeOrigin_ = false;
    CGPoint currentOffset_;
    // Image segments: the images to show for a normal and the selected segment.
    std::vector<Ref<UIImage>> normalImages_;
    std::vector<Ref<UIImage>> selectedImages_;
};
