/*
 * Holds the one shared screen, made on first use.
 */
#include "uikit/UIScreen.h"

namespace {
Ref<UIScreen>& mainSlot() {
    static Ref<UIScreen> screen = New<UIScreen>();
    return screen;
}
}  // namespace

Ref<UIScreen> UIScreen::mainScreen() { return mainSlot(); }

void UIScreen::resetForTesting() {
    // Edits the shared object in place, so references taken earlier see the defaults too.
    auto& screen = mainSlot();
    screen->bounds_ = CGRect{0, 0, kDefaultWidth, kDefaultHeight};
    screen->scale_ = kDefaultScale;
}
