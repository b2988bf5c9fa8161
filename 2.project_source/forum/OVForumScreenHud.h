#pragma once
// The one progress HUD of a forum screen, on its navigation controller's
// view: a spinner while a request runs, then a text tip that hides itself
// after a second. Living on the navigation view, a tip outlasts the screen
// that showed it (a report or a delete pops the screen).
#include <string>

#include "core/NSObject.h"

class ProgressHUD;
class UIView;
class UIViewController;

class OVForumScreenHud {
public:
    static constexpr double kForumTipSeconds = 1.0;

    explicit OVForumScreenHud(Weak<UIViewController> screen) : screen_(std::move(screen)) {}

    void showBusy(const std::string& label = {});
    void showTip(const std::string& text);
    void hide();
    Ref<ProgressHUD> hud() const { return hud_; }

private:
    Ref<UIView> hostView() const;
    Ref<ProgressHUD> attachedHud();

    Weak<UIViewController> screen_;
    Ref<ProgressHUD> hud_;
};
