#pragma once
// The app's HUD messages on the platform's progress HUD (category OVAdd):
// icon HUDs (error, success) and text HUDs that hide themselves after
// 1.5 s, spinner HUDs that the caller hides, the same on the top window, and
// timed text HUDs that run a block on the main queue once their wait is
// over. A null view means the application's key window; the top window is
// the last of the application's windows (the key window when there is none).
// Several HUDs may lie on one view; nothing looks for an existing one.
// The messages that hide by themselves (icon, text and timed text HUDs) take
// no tap: the screen under them stays usable; a spinner HUD covers its view.
// Main thread only.
#include <functional>
#include <string>

#include "core/NSObject.h"

class ProgressHUD;
class UIView;

namespace ProgressHUD_OVAdd {

inline constexpr double kAutoHideDelay = 1.5;
inline constexpr double kTimedTextDuration = 1.7;
inline constexpr double kTimedDetailDuration = 2.0;
inline constexpr const char* kErrorIcon = "error.png";
inline constexpr const char* kSuccessIcon = "success.png";
// The folder of the main bundle that holds the HUD's icons.
inline constexpr const char* kImageBundle = "ProgressHUD.bundle";

// Icon HUD: main label = text, the icon above it; hides after 1.5 s.
void show(const std::string& text, const std::string& icon, const Ref<UIView>& view);
// The same with the text in the detail label (the main label stays empty).
void showDetail(const std::string& text, const std::string& icon, const Ref<UIView>& view);
void showError(const std::string& text, const Ref<UIView>& view);
void showSuccess(const std::string& text, const Ref<UIView>& view);
void showDetailError(const std::string& text, const Ref<UIView>& view);
void showDetailSuccess(const std::string& text, const Ref<UIView>& view);
// Spinner with the text; stays until hidden; the view is not dimmed.
Ref<ProgressHUD> showMessag(const std::string& text, const Ref<UIView>& view);
void showErrorInTopWindow(const std::string& text);
void showSuccessInTopWindow(const std::string& text);
// Text only on the top window; hides after 1.5 s.
void showMessagInTopWindow(const std::string& text);
// The text-only HUD behind showMessagInTopWindow and OVHudUtil::showText:
// main label = text, hides after 1.5 s (null view: the key window).
Ref<ProgressHUD> showAutoHidingText(const std::string& text, const Ref<UIView>& view);

// Timed text HUD: the wait runs on a global queue; `block` then runs on the
// main queue and the HUD hides. Returns the HUD (already in the view).
Ref<ProgressHUD> showHUDAddedTo(const Ref<UIView>& view, const std::string& text, std::function<void()> block);
Ref<ProgressHUD> showHUDAddedTo(const Ref<UIView>& view, const std::string& text, double duration,
                                std::function<void()> block);
// The same with the text in the detail label, waiting 2.0 s by default. The
// text type is accepted and ignored.
Ref<ProgressHUD> showHUDAddedToDetailText(const Ref<UIView>& view, const std::string& text,
                                          std::function<void()> block);
Ref<ProgressHUD> showHUDAddedTo(const Ref<UIView>& view, const std::string& text, const Ref<NSObject>& textType,
                                std::function<void()> block);
Ref<ProgressHUD> showHUDAddedTo(const Ref<UIView>& view, const std::string& text, const Ref<NSObject>& textType,
                                double duration, std::function<void()> block);

// For a screen's own HUD that is now a spinner, now a message: the spinner
// covers the view and takes its taps (the step it waits for cannot start
// twice); the message hides after `seconds` and lets taps through meanwhile.
void showBusy(const Ref<ProgressHUD>& hud);
void hideByItself(const Ref<ProgressHUD>& hud, double seconds);

// The window HUDs go to for a null view, and the top window.
Ref<UIView> keyWindow();
Ref<UIView> topWindow();
// The view, or the key window for a null view.
Ref<UIView> viewOrKeyWindow(const Ref<UIView>& view);

}  // namespace ProgressHUD_OVAdd
