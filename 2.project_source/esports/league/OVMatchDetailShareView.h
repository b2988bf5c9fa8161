#pragma once
// A bottom sheet of two share targets for a match: "随纪好友" (index 0) and
// "动态" (index 1). It covers the key window with a dimmed backdrop and
// slides a 170-point panel up; the backdrop, "取消" or a target dismiss it,
// and a target also reports its index. The owner keeps the sheet and may
// show it again.
#include <cstdint>
#include <functional>

#include "uikit/UIView.h"

class UIButton;

class OVMatchDetailShareView : public UIView {
public:
    static constexpr double kAnimationDuration = 0.4;
    static constexpr double kBackdropAlpha = 0.5;

    OVMatchDetailShareView();

    std::function<void(std::int64_t index)> shareClick;
    double contentHeight() const { return contentHeight_; }
    const Ref<UIView>& background();
    const Ref<UIView>& contentView();

    void show();
    void dismiss();
    void friendClick();
    void tweetClick();

protected:
    void didInit() override;

private:
    void addSubViewWithAutoLayout();
    void placePanel(bool shown);
    Ref<UIButton> targetButton(const std::string& image, const std::string& title, std::function<void()> action);

    double contentHeight_ = 170;
    Ref<UIView> background_;
    Ref<UIView> contentView_;
    Ref<NSLayoutConstraint> panelTop_;
};
