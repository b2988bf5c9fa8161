#include "forum/OVForumScreenHud.h"

#include "uikit/ProgressHUD.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIViewController.h"

Ref<ProgressHUD> OVForumScreenHud::attached() {
    auto screen = screen_.lock();
    if (!screen) return hud_;
    auto nav = screen->navigationController();
    auto host = nav ? nav->view() : screen->view();
    if (!hud_) {
        hud_ = New<ProgressHUD>(host->bounds());
        hud_->setRemoveFromSuperViewOnHide(true);
    }
    if (!hud_->superview()) {
        hud_->setFrame(host->bounds());
        host->addSubview(hud_);
        hud_->show(true);
    } else {
        // Cancels a pending hide or fade of an earlier tip.
        hud_->show(false);
    }
    return hud_;
}

void OVForumScreenHud::showBusy(const std::string& label) {
    auto hud = attached();
    if (!hud) return;
    hud->setMode(ProgressHUDMode::Indeterminate);
    hud->setLabelText(label);
    hud->setDetailsLabelText("");
}

void OVForumScreenHud::textMode(const Ref<ProgressHUD>& hud, const std::string& label, const std::string& detail) {
    if (!hud) return;
    hud->setMode(ProgressHUDMode::Text);
    hud->setLabelText(label);
    hud->setDetailsLabelText(detail);
    hud->hide(true, kTipSeconds);
}

void OVForumScreenHud::showTip(const std::string& text) { textMode(attached(), "", text); }

void OVForumScreenHud::showTitleTip(const std::string& title) { textMode(attached(), title, ""); }

void OVForumScreenHud::showOutcomeTip(const std::string& text) { textMode(hud_, "", text); }
