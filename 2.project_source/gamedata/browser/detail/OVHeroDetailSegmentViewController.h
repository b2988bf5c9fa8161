#pragma once
// The tabs of the hero detail page: a tab bar over a strip that carries the
// tab pages side by side. Only the tab bar switches pages (the strip does not
// scroll by swipe); exactly the shown page is a child view controller.
#include <string>
#include <vector>

#include "base/OVBaseViewController.h"
#include "gamedata/browser/detail/OVHeroDetailSegmentViewControllerDelegate.h"

class UIScrollView;
class UISegmentedControl;

class OVHeroDetailSegmentViewController : public OVBaseViewController {
public:
    explicit OVHeroDetailSegmentViewController(std::vector<Ref<UIViewController>> controllers);

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void setDelegate(Weak<OVHeroDetailSegmentViewControllerDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::vector<Ref<UIViewController>>& controllers() const { return controllers_; }
    const std::vector<std::string>& titles() const { return titles_; }
    const Ref<UISegmentedControl>& segmentedControl() const { return segmentedControl_; }
    const Ref<UIScrollView>& scrollView() const { return scrollView_; }

    void segmentValueChanged();
    void setChildViewControllerWithCurrentIndex(std::size_t index);

private:
    void createSegmentedControl();
    void createScrollView();
    void addSubControllers();
    void tellDelegate(std::int64_t index);

    Weak<OVHeroDetailSegmentViewControllerDelegate> delegate_;
    std::vector<Ref<UIViewController>> controllers_;
    std::vector<std::string> titles_;
    Ref<UISegmentedControl> segmentedControl_;
    Ref<UIScrollView> scrollView_;
    Ref<UIView> contentView_;
};
