#pragma once
// The circle of the signed-in player's own university under a title menu of
// its own: "成员列表" and "发现校内战队". Only the shown page is a child;
// the other keeps its loaded lists while detached.
#include <cstdint>
#include <string>
#include <vector>

#include "base/OVBaseViewController.h"
#include "widgets/OVScrollMenuViewDelegate.h"

class OVGameCircleCorpsVC;
class OVGameCircleMemberVC;
class OVScrollMenuView;

class OVGameCircleDetaiVC : public OVBaseViewController, public OVScrollMenuViewDelegate {
public:
    static constexpr CGFloat kMenuHeight = 44;

    // Kept for an opener; the page always shows the player's own university.
    std::string universityId;

    const Ref<OVScrollMenuView>& menuView();
    const Ref<UIView>& contentView();
    std::int64_t currentIndex() const { return currentIndex_; }
    const std::vector<Ref<UIViewController>>& vcs() const { return vcs_; }
    const Ref<OVGameCircleMemberVC>& memberVC() const { return memberVC_; }
    const Ref<OVGameCircleCorpsVC>& cropsVC() const { return cropsVC_; }

    void viewDidLoad() override;
    void scrollMenuView(OVScrollMenuView& menuView, std::int64_t selectedIndex) override;
    void scrollMenuViewSelectedIndex(std::int64_t index);
    void setChildViewControllerWithCurrentIndex(std::int64_t index);

private:
    Ref<OVScrollMenuView> menuView_;
    Ref<UIView> contentView_;
    std::int64_t currentIndex_ = 0;
    std::vector<Ref<UIViewController>> vcs_;
    Ref<OVGameCircleMemberVC> memberVC_;
    Ref<OVGameCircleCorpsVC> cropsVC_;
};
