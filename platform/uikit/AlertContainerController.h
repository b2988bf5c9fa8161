#pragma once
// A CustomAlertController for cards that live in a flow of dialogs: the card
// can sit a given distance below the top of the screen instead of in the
// middle, a tap on the dimmed backdrop may close it, the card moves up while
// the keyboard would cover it, and the card (or its owner) can ask the
// container that shows it to hide. Every way the container goes away (a hide,
// a tap outside, a dismissal by the presenter) runs the dismissal block once,
// after the container has left the screen, so the next dialog of a flow can
// be presented from there.
#include <functional>
#include <vector>

#include "uikit/CustomAlertController.h"

class UIGestureRecognizer;

class AlertContainerController : public CustomAlertController {
public:
    enum class Style { Alert };
    // Points kept between the card's bottom and the keyboard's top.
    static constexpr CGFloat kKeyboardGap = 10;

    explicit AlertContainerController(Ref<UIView> contentView, Style style = Style::Alert);
    ~AlertContainerController() override;

    Style style() const { return style_; }
    // The card's top distance from the top of the screen; a negative value
    // (the default) centres the card.
    CGFloat topDistance() const { return topDistance_; }
    void setTopDistance(CGFloat distance);
    // Whether a tap on the backdrop outside the card closes the container.
    bool dismissesOnTapOutside() const { return dismissesOnTapOutside_; }
    void setDismissesOnTapOutside(bool on) { dismissesOnTapOutside_ = on; }
    // Runs once, after the container has gone, however it went.
    void setDidDismissBlock(std::function<void()> block) { didDismissBlock_ = std::move(block); }

    // Dismisses the container; `completion` runs after it has gone (at once
    // when it is not on screen). A second hide while one is running only
    // adds its completion.
    void hide(bool animated = true, std::function<void()> completion = {});
    bool isHiding() const { return hiding_; }
    // The container that shows `view` (the view or one of its ancestors is
    // its card), or null.
    static Ref<AlertContainerController> containerOf(const UIView& view);
    // Hides the container that shows `view`; false when there is none.
    static bool hideContainerOf(const UIView& view, bool animated = true, std::function<void()> completion = {});

    // The card's frame in the container's view as laid out now.
    CGRect cardFrame() const;

    void loadView() override;
    void viewDidLayoutSubviews() override;
    void viewDidDisappear(bool animated) override;

protected:
    void didInit() override;

private:
    void placeCard();
    void keyboardWillChangeFrame(const CGRect& endFrame);
    void tapOutside(UIGestureRecognizer& recognizer);
    void runDidDismiss();

    Style style_;
    CGFloat topDistance_ = -1;
    bool dismissesOnTapOutside_ = false;
    CGFloat keyboardTop_ = -1;  // screen y of the keyboard's top, -1 when down
    bool hiding_ = false;
    bool dismissed_ = false;
    std::function<void()> didDismissBlock_;
    std::vector<std::function<void()>> hideCompletions_;
};
