#pragma once
// The app's floating gift button: its own picture source, the tap (the
// member page for a signed-in player, the sign-in offer for a guest), and
// removal at sign-out. One shared instance, made by the root tab controller.
#include "personal/suspend/SuspendButtonController.h"

class NSNotification;
class UIViewController;

class SuspendButtonManager : public SuspendButtonController, public SuspendButtonControllerDatasource {
public:
    static constexpr const char* kImageName = "gift_float_button.png";
    static constexpr const char* kGuestMessage = "需要登录才能查看，是否现在登录？";

    ~SuspendButtonManager() override;

    static Ref<SuspendButtonManager> instance();
    // Whether a shared manager exists now.
    static bool hasInstance();
    // Drops the shared manager (tests).
    static void resetForTesting();

    // The root tab controller, held weakly.
    Ref<UIViewController> parentVC() const { return parentVC_.lock(); }
    void setParentVC(const Ref<UIViewController>& controller) { parentVC_ = controller; }

    Ref<UIImage> suspendButtonControllerImage(SuspendButtonController& controller, std::int64_t mode) override;
    void onFloatButtonClick();
    void onLogout(const NSNotification& notification);
    void destroy();

protected:
    void didInit() override;

private:
    void addAction();

    Weak<UIViewController> parentVC_;
};
