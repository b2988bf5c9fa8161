#pragma once
// One-line feedback for screens: text HUDs that hide themselves after 1.5 s,
// waiting spinners that the caller hides, success and error HUDs, the weak
// network notice, one-button alerts and image toasts. A null view means the
// application's key window. Main thread only.
#include <string>

#include "core/NSObject.h"

class ProgressHUD;
class UIImage;
class UIView;

class OVHudUtil : public NSObject {
public:
    static constexpr const char* kNotFineText = "网络不给力";
    static constexpr const char* kWaitingKey = "请稍候..";

    // showText with "网络不给力".
    static void newNotFineTip();
    // An alert with the message and one button titled by the key "confirm"
    // of the framework's string table.
    static void alert(const std::string& message);
    static void alertTitle(const std::string& title, const std::string& message);
    // A text HUD on the key window (or the view) that hides after 1.5 s.
    static void showText(const std::string& text);
    static void showText(const std::string& text, const Ref<UIView>& view);
    // An image toast for 2 seconds, square corners.
    static void showImage(const Ref<UIImage>& image);
    // A square spinner HUD titled "请稍候.." (or the text); stays until hidden.
    static Ref<ProgressHUD> showMBHudInView(const Ref<UIView>& view);
    static Ref<ProgressHUD> showMBHudWithText(const std::string& text, const Ref<UIView>& view);
    static void showHudMessage(const std::string& text, const Ref<UIView>& view);
    // Hides every HUD of the view (the key window for null), with animation.
    static void hideHudeMessageInView(const Ref<UIView>& view);
    static void showSuccessHudMessage(const std::string& text, const Ref<UIView>& view);
    static void showErrorHudMessage(const std::string& text, const Ref<UIView>& view);
    static void showErrorHudMessageInTopWindow(const std::string& text);
    static void showSuccessHudMessageInTopWindow(const std::string& text);
    static void showMessagInTopWindow(const std::string& text);
};
