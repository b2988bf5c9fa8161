#pragma once
// The one progress HUD of a forum screen, over its navigation controller's
// view (the screen's own view when it has none): created on first use,
// covering the view and taking its touches while shown, removed when hidden.
// Busy shows a spinner until the outcome replaces it; tips are text only and
// hide themselves after a second.
#include <string>

#include "core/NSObject.h"

class ProgressHUD;
class UIViewController;

class OVForumScreenHud {
public:
    static constexpr double kTipSeconds = 1.0;

    explicit OVForumScreenHud(Weak<UIViewController> screen) : screen_(std::move(screen)) {}

    // Null until first used.
    const Ref<ProgressHUD>& hud() const { return hud_; }
    // Spinner mode with the label (may be empty), no detail.
    void showBusy(const std::string& label);
    // Text mode: no label, the text as detail.
    void showTip(const std::string& text);
    // Text mode: the title as label, no detail.
    void showTitleTip(const std::string& title);
    // Like showTip, but never attaches the HUD again (an outcome of a step
    // that showed it already).
    void showOutcomeTip(const std::string& text);

private:
    Ref<ProgressHUD> attached();
    void textMode(const Ref<ProgressHUD>& hud, const std::string& label, const std::string& detail);

    Weak<UIViewController> screen_;
    Ref<ProgressHUD> hud_;
};
