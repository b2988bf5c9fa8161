#pragma once
// The one progress HUD of a forum screen, on its navigation controller's
// view (the screen's own view without one): a spinner while a request runs,
// then a text tip that hides itself after a second. The spinner covers the
// view and takes its touches, the tip lets them through; it leaves the view
// when hidden. Living on the navigation view, a tip outlasts the screen that
// showed it (a report or a delete pops the screen).
#include <string>

#include "core/NSObject.h"

class ProgressHUD;
class UIView;
class UIViewController;

class OVForumScreenHud {
public:
    static constexpr double kForumTipSeconds = 1.0;

    explicit OVForumScreenHud(Weak<UIViewController> screen) : screen_(std::move(screen)) {}

    // Spinner mode with the label (may be empty), no detail.
    void showBusy(const std::string& label = {});
    // Text mode: no label, the text as detail.
    void showTip(const std::string& text);
    // Text mode: the title as label, no detail.
    void showTitleTip(const std::string& title);
    // Like showTip on the HUD as it is, never attaching it again (the outcome
    // of a step that showed it already).
    void showOutcomeTip(const std::string& text);
    void hide();
    // Null until first used.
    Ref<ProgressHUD> hud() const { return hud_; }

private:
    Ref<UIView> hostView() const;
    Ref<ProgressHUD> attachedHud();
    void showText(const Ref<ProgressHUD>& hud, const std::string& label, const std::string& detail);

    Weak<UIViewController> screen_;
    Ref<ProgressHUD> hud_;
};
