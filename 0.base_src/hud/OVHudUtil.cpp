/*
 * Passes a screen's short feedback calls on to ProgressHUD_OVAdd for text, icon and spinner HUDs,
 * to OVToast for images and to UIAlertView for alerts. It keeps no state, so a spinner is known
 * only by the returned HUD or by the view it lies on. Whoever shows a spinner has to end it, with
 * the same view it was shown on.
 */
#include "hud/OVHudUtil.h"

#include "6_util/NSBundle+Orvyn.h"
#include "hud/OVToast.h"
#include "hud/ProgressHUD+OVAdd.h"
#include "storage/NSBundle.h"
#include "uikit/ProgressHUD.h"
#include "uikit/UIAlertView.h"

void OVHudUtil::newNotFineTip() { showText(kNotFineText); }

void OVHudUtil::alert(const std::string& message) { alertTitle("", message); }

void OVHudUtil::alertTitle(const std::string& title, const std::string& message) {
    // The empty delegate and the empty list of further titles leave one button whose tap is
    // reported to nobody.
    auto alert = New<UIAlertView>(title, message, Weak<UIAlertViewDelegate>(),
                                  NSBundle_Orvyn::ovLocalizedString("confirm"), std::vector<std::string>{});
    alert->show();
}

void OVHudUtil::showText(const std::string& text) { showText(text, nullptr); }

void OVHudUtil::showText(const std::string& text, const Ref<UIView>& view) {
    ProgressHUD_OVAdd::showAutoHidingText(text, view);
}

void OVHudUtil::showImage(const Ref<UIImage>& image) { OVToast::showWithImage(image, 2, false); }

Ref<ProgressHUD> OVHudUtil::showMBHudInView(const Ref<UIView>& view) {
    // The key is also the fallback value, so a string table without this entry still gives a
    // readable title.
    return showMBHudWithText(NSBundle::mainBundle()->localizedString(kWaitingKey, kWaitingKey), view);
}

Ref<ProgressHUD> OVHudUtil::showMBHudWithText(const std::string& text, const Ref<UIView>& view) {
    const auto target = ProgressHUD_OVAdd::viewOrKeyWindow(view);
    // Without a view or a key window nothing is shown; callers must allow for a null HUD.
    if (!target) return nullptr;
    auto hud = New<ProgressHUD>(target->bounds());
    target->addSubview(hud);
    hud->setLabelText(text);
    hud->setSquare(true);
    hud->show(true);
    return hud;
}

// The HUD from showMessag is dropped here, so hideHudeMessageInView with the same view is how a
// caller ends this spinner.
void OVHudUtil::showHudMessage(const std::string& text, const Ref<UIView>& view) {
    ProgressHUD_OVAdd::showMessag(text, view);
}

void OVHudUtil::hideHudeMessageInView(const Ref<UIView>& view) {
    // A null view is the key window, where the HUDs of a null view went.
    if (const auto target = ProgressHUD_OVAdd::viewOrKeyWindow(view)) ProgressHUD::hideAllHUDsForView(target, true);
}

void OVHudUtil::showSuccessHudMessage(const std::string& text, const Ref<UIView>& view) {
    ProgressHUD_OVAdd::showSuccess(text, view);
}

void OVHudUtil::showErrorHudMessage(const std::string& text, const Ref<UIView>& view) {
    ProgressHUD_OVAdd::showError(text, view);
}

void OVHudUtil::showErrorHudMessageInTopWindow(const std::string& text) {
    ProgressHUD_OVAdd::showErrorInTopWindow(text);
}

void OVHudUtil::showSuccessHudMessageInTopWindow(const std::string& text) {
    ProgressHUD_OVAdd::showSuccessInTopWindow(text);
}

// Unlike showHudMessage, this shows text without a spinner and needs no hide call.
void OVHudUtil::showMessagInTopWindow(const std::string& text) { ProgressHUD_OVAdd::showMessagInTopWindow(text); }
