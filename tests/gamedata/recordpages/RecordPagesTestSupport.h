#pragma once
// What the record page tests share: a fresh application and screen per test,
// a window with a navigation controller, and the name a shown picture was
// looked up by.
#include <string>

#include "platform/uikit/ControllerTestSupport.h"
#include "storage/GeneratedResources.h"
#include "core/BuildPaths.h"
#include "support/TestEnvironment.h"
#include "foundation/NSTimeZone.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UIWindow.h"

namespace recordpagestest {

// The drawn pictures and the Shanghai wall clock of the record servers.
inline const bool kRecordPagesResetRegistered = [] {
    testenv::addResetHook([] {
        GeneratedResources::setPath(buildpaths::generatedResourcesDir());
        NSTimeZone::setDefaultTimeZone("Asia/Shanghai");
    });
    return true;
}();

// The name a picture was looked up by, without its bundle folder.
inline std::string imageName(const Ref<UIImageView>& view) {
    if (!view || !view->image()) return {};
    const std::string& name = view->image()->name();
    const auto slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

class RecordScreen {
public:
    Ref<UIWindow> window;
    Ref<UINavigationController> nav;

    RecordScreen() {
        (void)kUIKitControllersResetRegistered;
        (void)kRecordPagesResetRegistered;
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
    // A bare view in a window, laid out at `frame`.
    Ref<UIView> host(const Ref<UIView>& view, const CGRect& frame) {
        show(New<UIViewController>());
        view->setFrame(frame);
        nav->topViewController()->view()->addSubview(view);
        window->layoutIfNeeded();
        return view;
    }
};

}  // namespace recordpagestest
