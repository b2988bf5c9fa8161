/*
 * Keeps a single HUD, built on first use and then shared by spinner and tips. showBusy, showTip
 * and showTitleTip go through attachedHud, which creates it or moves it to the view hostView picks
 * at that moment; showOutcomeTip and hide work on the HUD as it stands.
 */
#include "forum/OVForumScreenHud.h"

#include "hud/ProgressHUD+OVAdd.h"
#include "uikit/ProgressHUD.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIViewController.h"

Ref<UIView> OVForumScreenHud::hostView() const {
    auto screen = screen_.lock();
    if (!screen) return nullptr;
    if (auto nav = screen->navigationController()) return nav->view();
    return screen->view();
}

Ref<ProgressHUD> OVForumScreenHud::attachedHud() {
    auto host = hostView();
    // Once the screen is gone the HUD is returned where it is, or null if none was built.
    if (!host) return hud_;
    if (!hud_) {
        hud_ = New<ProgressHUD>(host->bounds());
        hud_->setRemoveFromSuperViewOnHide(true);
    }
    // Hiding takes the HUD off its view, so the next use finds another superview here and attaches
    // it again with fresh bounds.
    if (hud_->superview() != host) {
        hud_->removeFromSuperview();
        hud_->setFrame(host->bounds());
        host->addSubview(hud_);
    }
    host->bringSubviewToFront(hud_);
    return hud_;
}

void OVForumScreenHud::showBusy(const std::string& label) {
    auto hud = attachedHud();
    if (!hud) return;
    ProgressHUD_OVAdd::showBusy(hud);
    hud->setLabelText(label);
    hud->setDetailsLabelText("");
    hud->show(true);
}

void OVForumScreenHud::showText(const Ref<ProgressHUD>& hud, const std::string& label, const std::string& detail) {
    if (!hud) return;
    hud->setMode(ProgressHUDMode::Text);
    hud->setLabelText(label);
    hud->setDetailsLabelText(detail);
    if (hud->superview()) hud->show(true);
    ProgressHUD_OVAdd::hideByItself(hud, kForumTipSeconds);
}

void OVForumScreenHud::showTip(const std::string& text) { showText(attachedHud(), "", text); }

void OVForumScreenHud::showTitleTip(const std::string& title) { showText(attachedHud(), title, ""); }

void OVForumScreenHud::showOutcomeTip(const std::string& text) { showText(hud_, "", text); }

void OVForumScreenHud::hide() {
    if (hud_) hud_->hide(true);
}
