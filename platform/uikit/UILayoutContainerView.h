#pragma once
// The root view of the container controllers (navigation and tab bar): it
// hands its layout pass to the controller that places bars and content.
#include <functional>

#include "uikit/UIView.h"

class UILayoutContainerView : public UIView {
public:
    explicit UILayoutContainerView(const CGRect& frame = CGRect()) : UIView(frame) {}

    // As large as the main screen, flexible in width and height.
    static Ref<UILayoutContainerView> makeFillingScreen(std::function<void()> layoutHandler);

    void setLayoutHandler(std::function<void()> handler) { layoutHandler_ = std::move(handler); }
    void layoutSubviews() override {
        if (layoutHandler_) layoutHandler_();
    }

    // Children's views join a container once its owner is on screen or the
    // container is in a window; until then it stays marked for layout.
    bool readyForContent(bool ownerOnScreen);

private:
    std::function<void()> layoutHandler_;
};
