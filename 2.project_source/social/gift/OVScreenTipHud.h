#pragma once
// The one HUD a gift, records or charm-list screen keeps over its view: a
// spinner while a request runs, a text tip that hides after a second. The
// HUD is made on first use and leaves the view when it hides.
#include <string>

#include "core/NSObject.h"

class ProgressHUD;
class UIView;

namespace OVScreenTipHud {

inline constexpr double kTipSeconds = 1.0;

void showSpinner(Ref<ProgressHUD>& hud, const Ref<UIView>& view);
void showAutoHideTip(Ref<ProgressHUD>& hud, const Ref<UIView>& view, const std::string& text,
                     double seconds = kTipSeconds);

}  // namespace OVScreenTipHud
