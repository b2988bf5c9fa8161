#pragma once
// What the personal-centre screen tests share: the community fixture with a
// signed-in user, a window with a navigation controller, and the text of the
// HUD a view shows.
#include "CommunityTestSupport.h"
#include "platform/uikit/ControllerTestSupport.h"
#include "uikit/ProgressHUD.h"
#include "uikit/UITestDriver.h"

namespace personaltest {

class PersonalScreenTest : public communitytest::CommunityTest {
protected:
    Ref<UIWindow> window;
    Ref<UINavigationController> nav;

    void SetUp() override {
        communitytest::CommunityTest::SetUp();
        (void)kUIKitControllersResetRegistered;
    }

    template <class T>
    Ref<T> show(const Ref<T>& root) {
        window = New<UIWindow>(UIScreen::mainScreen()->bounds());
        nav = New<UINavigationController>(std::static_pointer_cast<UIViewController>(root));
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        window->layoutIfNeeded();
        return root;
    }
    // Pushes the screen over a plain root, so that it can pop itself.
    template <class T>
    Ref<T> push(const Ref<T>& screen) {
        show(New<UIViewController>());
        nav->pushViewController(screen, false);
        window->layoutIfNeeded();
        return screen;
    }
    static std::string hudText(const Ref<UIView>& view) {
        auto hud = ProgressHUD::HUDForView(view);
        if (!hud) return {};
        return hud->labelText().empty() ? hud->detailsLabelText() : hud->labelText();
    }
};

}  // namespace personaltest
