#pragma once
// The game-data page of the news tab: a title menu of four entries (heroes,
// free heroes, items, PVE) over a content area that shows one child page at a
// time. The pages are made once, by class name, and kept; switching only
// attaches and detaches them.
#include <cstdint>
#include <vector>

#include "base/OVBaseViewController.h"
#include "widgets/OVScrollMenuViewDelegate.h"

class OVScrollMenuView;

class OVGameModuleVC : public OVBaseViewController, public OVScrollMenuViewDelegate {
public:
    void viewDidLoad() override;

    bool showMenuView() const { return showMenuView_; }
    void setShowMenuView(bool on) { showMenuView_ = on; }
    const Ref<OVScrollMenuView>& menuView();
    const Ref<UIView>& contentView();
    const std::vector<Ref<UIViewController>>& vcs() const { return vcs_; }
    std::int64_t currentIndex() const { return currentIndex_; }

    void scrollMenuView(OVScrollMenuView& menu, std::int64_t index) override;
    void scrollMenuViewSelectedIndex(std::int64_t index);
    void setChildViewControllerWithCurrentIndex(std::int64_t index);

private:
    bool showMenuView_ = true;
    Ref<OVScrollMenuView> menuView_;
    Ref<UIView> contentView_;
    std::vector<Ref<UIViewController>> vcs_;
    std::int64_t currentIndex_ = 0;
};
