#pragma once
// Shared by the container tests: a clean application, screen, device and
// analytics client before every test, a window showing a controller, page
// controllers that log their appearance and containment calls, and a
// recorder of the container notifications.
#include <string>
#include <vector>

#include "core/NSNotificationCenter.h"
#include "device/analytics/AnalyticsClient.h"
#include "support/TestEnvironment.h"
#include "uikit/UIApplication.h"
#include "uikit/UIDevice.h"
#include "uikit/UIScreen.h"
#include "uikit/UIScrollView.h"
#include "uikit/UIViewController.h"
#include "uikit/UIWindow.h"

inline const bool kContainerTestResetRegistered = [] {
    testenv::addResetHook([] {
        UIApplication::resetForTesting();
        UIScreen::resetForTesting();
        UIDevice::resetForTesting();
        AnalyticsClient::resetForTesting();
    });
    return true;
}();

inline Ref<UIWindow> showContainerInWindow(const Ref<UIViewController>& root) {
    auto window = New<UIWindow>();
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    window->layoutIfNeeded();
    return window;
}

// A page that writes "<title> <call>" lines into a shared log. With
// `withList` its view is a vertical list 30 rows of 44 points long.
class LoggingPage : public UIViewController {
public:
    LoggingPage(std::string name, std::vector<std::string>* log, bool withList = false)
        : log_(log), withList_(withList) {
        setTitle(std::move(name));
    }
    void loadView() override {
        if (!withList_) {
            UIViewController::loadView();
            return;
        }
        auto list = New<UIScrollView>(UIScreen::mainScreen()->bounds());
        list->setContentSize({list->bounds().width(), 30 * 44});
        setView(list);
    }
    void viewWillAppear(bool) override { add("willAppear"); }
    void viewDidAppear(bool) override { add("didAppear"); }
    void viewWillDisappear(bool) override { add("willDisappear"); }
    void viewDidDisappear(bool) override { add("didDisappear"); }
    void willMoveToParentViewController(const Ref<UIViewController>& parent) override {
        UIViewController::willMoveToParentViewController(parent);
        add(parent ? "willMoveTo parent" : "willMoveTo nothing");
    }
    void didMoveToParentViewController(const Ref<UIViewController>& parent) override {
        UIViewController::didMoveToParentViewController(parent);
        add(parent ? "didMoveTo parent" : "didMoveTo nothing");
    }
    Ref<UIScrollView> list() { return std::dynamic_pointer_cast<UIScrollView>(view()); }

private:
    void add(const std::string& call) {
        if (log_) log_->push_back(title() + " " + call);
    }
    std::vector<std::string>* log_;
    bool withList_;
};

// Records the two notifications of the menu display container as
// "select <title>" and "repeat <title>".
class MenuNoteRecorder {
public:
    MenuNoteRecorder() {
        auto& center = NSNotificationCenter::defaultCenter();
        for (const char* name : {"OVDisplayViewClickOrScrollDidFinshNote", "OVDisplayViewRepeatClickTitleNote"}) {
            const std::string kind = name == std::string("OVDisplayViewRepeatClickTitleNote") ? "repeat " : "select ";
            center.addObserver(this, name, [this, kind](const NSNotification& n) {
                auto page = std::dynamic_pointer_cast<UIViewController>(n.object());
                notes.push_back(kind + (page ? page->title() : "?"));
            });
        }
    }
    ~MenuNoteRecorder() { NSNotificationCenter::defaultCenter().removeObserver(this); }
    std::vector<std::string> take() { return std::exchange(notes, {}); }
    std::vector<std::string> notes;
};
