#pragma once
// One forum board: its latest and digest thread lists side by side in a
// horizontal pager under a two-segment control. A double tap on the title
// refreshes the visible list. Signed out, the page shows only the
// not-signed-in view.
#include <cstdint>
#include <string>
#include <vector>

#include "base/OVBaseViewController.h"
#include "uikit/UIScrollViewDelegate.h"

class OVPostCreateMenuView;
class OVPostListViewController;
class UIScrollView;
class UISegmentedControl;

class OVPostViewController : public OVBaseViewController, public UIScrollViewDelegate {
public:
    std::int64_t fid() const { return fid_; }
    void setFid(std::int64_t fid) { fid_ = fid; }
    const std::vector<Ref<OVPostListViewController>>& controllers() const { return controllers_; }
    const std::vector<std::string>& titles() const { return titles_; }
    Ref<UISegmentedControl> segmentedControl() const { return segmentedControl_; }
    Ref<UIScrollView> scrollView() const { return scrollView_; }

    // The add button: a menu of a normal thread and a poll.
    void createPostClick();
    // "普通帖" / "投票帖": the thread or poll editor for this board, without the tab bar.
    void createNormalPost();
    void createVotePost();
    const Ref<OVPostCreateMenuView>& createMenu() const { return createMenu_; }
    void segmentValueChanged();
    void topDoubleClick();
    void setChildViewControllerWithCurrentIndex(std::size_t index);

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void viewWillDisappear(bool animated) override;
    void scrollViewDidScroll(UIScrollView& scrollView) override;
    void scrollViewDidEndDecelerating(UIScrollView& scrollView) override;

private:
    void pushComposer(const std::string& className);
    void createSegmentedControl();
    void createScrollView();
    void addSubControllers();
    void createNoLoginView();

    std::int64_t fid_ = 0;
    std::vector<Ref<OVPostListViewController>> controllers_;
    std::vector<std::string> titles_;
    Ref<UISegmentedControl> segmentedControl_;
    Ref<UIScrollView> scrollView_;
    Ref<UIView> contentView_;
    Ref<UIView> noLoginView_;
    Ref<OVPostCreateMenuView> createMenu_;
};
