/*
 * Shows a spinner or a text tip in one HUD that the caller owns and passes by reference, so the
 * first call can fill it in.
 */
#include "social/gift/OVScreenTipHud.h"

#include "hud/ProgressHUD+OVAdd.h"
#include "uikit/ProgressHUD.h"
#include "uikit/UIView.h"

namespace OVScreenTipHud {

void showSpinner(Ref<ProgressHUD>& hud, const Ref<UIView>& view) {
    if (!hud) {
        hud = ProgressHUD::hudWithView(view);
        hud->setRemoveFromSuperViewOnHide(true);
    }
    if (!hud->superview()) {
        view->addSubview(hud);
        hud->show(true);
    } else if (!hud->isShowing()) {
        hud->show(true);
    }
    ProgressHUD_OVAdd::showBusy(hud);
    hud->setLabelText("");
    hud->setDetailsLabelText("");
}

void showAutoHideTip(Ref<ProgressHUD>& hud, const Ref<UIView>& view, const std::string& text, double seconds) {
    // Makes sure the HUD exists, is in the view and has its old texts cleared before the mode
    // turns to text.
    showSpinner(hud, view);
    hud->setMode(ProgressHUDMode::Text);
    hud->setDetailsLabelText(text);
    ProgressHUD_OVAdd::hideByItself(hud, seconds);
}

}  // namespace OVScreenTipHud
