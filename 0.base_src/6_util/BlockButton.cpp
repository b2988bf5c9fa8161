/*
 * Registers the button for its own touch-up-inside event and forwards each one to the stored
 * block.
 */
#include "6_util/BlockButton.h"

void BlockButton::didInit() {
    UIButton::didInit();
    addTarget(weakSelf<NSObject>(), [this](UIControl&, UIEvent*) { touchUpInside(); }, UIControlEventTouchUpInside);
}

void BlockButton::touchUpInside() {
    if (block_) block_();
}
