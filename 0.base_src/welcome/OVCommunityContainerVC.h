#pragma once
// A two-page screen under a title menu: "同城电竞圈" and "高校电竞圈". The
// pages are created once, by class name, when the view loads; only the
// selected page is a child controller and in the view hierarchy. A page
// class name that names no registered screen gets an empty page in its
// place, so that the menu and the pages keep the same indices.
#include <cstdint>
#include <string>
#include <vector>

#include "base/OVBaseViewController.h"
#include "widgets/OVScrollMenuViewDelegate.h"

class OVScrollMenuView;

class OVCommunityContainerVC : public OVBaseViewController, public OVScrollMenuViewDelegate {
public:
    static constexpr CGFloat kMenuHeight = 44;
    static constexpr CGFloat kSeparatorHeight = 5;

    // The page classes in menu order.
    static const std::vector<std::string>& pageClassNames();

    // Made on first use.
    Ref<OVScrollMenuView> menuView();
    Ref<UIView> contentView();
    const std::vector<Ref<UIViewController>>& vcs() const { return vcs_; }
    std::int64_t currentIndex() const { return currentIndex_; }

    void viewDidLoad() override;

    void scrollMenuView(OVScrollMenuView& menuView, std::int64_t selectedIndex) override;
    void scrollMenuViewSelectedIndex(std::int64_t index);
    void setChildViewControllerWithCurrentIndex(std::int64_t index);

private:
    Ref<OVScrollMenuView> menuView_;
    Ref<UIView> contentView_;
    std::vector<Ref<UIViewController>> vcs_;
    std::int64_t currentIndex_ = 0;
};
