#pragma once
// A button that runs a block on every touch-up-inside; without a block a tap
// does nothing.
#include <functional>

#include "uikit/UIButton.h"

class BlockButton : public UIButton {
public:
    using ActionBlock = std::function<void()>;

    using UIButton::UIButton;

    const ActionBlock& touchUpInsideActionBlock() const { return block_; }
    void setTouchUpInsideActionBlock(ActionBlock block) { block_ = std::move(block); }
    void touchUpInside();

protected:
    void didInit() override;

private:
    ActionBlock block_;
};
