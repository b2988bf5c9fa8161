#pragma once
// The first page of the esports tab: a white two-title menu over the
// professional league list and the list of all amateur matches. Only the
// selected page is a child controller; both pages are made once and kept.
#include <cstdint>
#include <string>
#include <vector>

#include "base/OVBaseViewController.h"
#include "widgets/OVScrollMenuViewDelegate.h"

class OVScrollMenuView;

class OVProfessionMatchContainerVC : public OVBaseViewController, public OVScrollMenuViewDelegate {
public:
    static constexpr double kMenuHeight = 40;
    static constexpr double kPageTopGap = 5;

    const Ref<OVScrollMenuView>& firstMenuView();
    const std::vector<Ref<UIViewController>>& childControllers();
    std::int64_t firstCurrentIndex() const { return firstCurrentIndex_; }
    const std::vector<std::string>& firstMenuData() const { return firstMenuData_; }
    const Ref<UIView>& contentScrollView() const { return contentScrollView_; }

    void viewDidLoad() override;
    void scrollMenuView(OVScrollMenuView& menuView, std::int64_t selectedIndex) override;
    void firstScrollMenuViewSelectedIndex(std::int64_t index);
    void setChildViewControllerWithCurrentIndex(std::int64_t index);

private:
    Ref<OVScrollMenuView> firstMenuView_;
    std::vector<Ref<UIViewController>> childControllers_;
    std::int64_t firstCurrentIndex_ = 0;
    std::vector<std::string> firstMenuData_;
    Ref<UIView> contentScrollView_;
};
