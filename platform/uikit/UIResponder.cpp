/*
 * Tracks the process's single first responder in one weak slot and passes touches along the
 * responder chain. becomeFirstResponder moves the slot to a new object after the old holder agrees
 * to resign. The touch defaults hand the same touches and event to nextResponder(), so delivery
 * stops at an override that does not forward, or at the chain's end.
 */
#include "uikit/UIResponder.h"

namespace {
Weak<UIResponder>& firstResponderSlot() {
    static Weak<UIResponder> slot;
    return slot;
}
}  // namespace

bool UIResponder::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
    if (auto current = firstResponderSlot().lock()) {
        // A holder that refuses keeps its status, and the whole change fails.
        if (!current->resignFirstResponder()) return false;
    }
    firstResponderSlot() = selfRef<UIResponder>();
    return true;
}

bool UIResponder::resignFirstResponder() {
    if (!canResignFirstResponder()) return false;
    // Clearing only its own entry keeps a stray resign from taking the status away from another
    // responder.
    if (isFirstResponder()) firstResponderSlot().reset();
    return true;
}

bool UIResponder::isFirstResponder() const {
    auto current = firstResponderSlot().lock();
    return current && current.get() == this;
}

Ref<UIResponder> UIResponder::currentFirstResponder() { return firstResponderSlot().lock(); }

void UIResponder::touchesBegan(const std::vector<Ref<UITouch>>& touches, UIEvent* event) {
    if (auto next = nextResponder()) next->touchesBegan(touches, event);
}
void UIResponder::touchesMoved(const std::vector<Ref<UITouch>>& touches, UIEvent* event) {
    if (auto next = nextResponder()) next->touchesMoved(touches, event);
}
void UIResponder::touchesEnded(const std::vector<Ref<UITouch>>& touches, UIEvent* event) {
    if (auto next = nextResponder()) next->touchesEnded(touches, event);
}
void UIResponder::touchesCancelled(const std::vector<Ref<UITouch>>& touches, UIEvent* event) {
    if (auto next = nextResponder()) next->touchesCancelled(touches, event);
}
