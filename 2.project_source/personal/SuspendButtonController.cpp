/*
 * Keeps one weak reference for the whole process, so the getter returns null once the view is
 * gone.
 */
#include "personal/SuspendButtonController.h"

#include "uikit/UIView.h"

namespace {
Weak<UIView>& superView() {
    static Weak<UIView> view;
    return view;
}
}  // namespace

void SuspendButtonController::setSuspendSuperView(const Ref<UIView>& view) { superView() = view; }

Ref<UIView> SuspendButtonController::suspendSuperView() { return superView().lock(); }
