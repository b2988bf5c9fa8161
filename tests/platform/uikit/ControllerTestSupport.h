/*
 * Registers one reset hook for the static state of UIKit, and offers a template that lays logging
 * over a controller class. A test makes a log with makeLog, hands it to several controllers, and
 * later takes the events out with drain. The controllers share that log by pointer, so one vector
 * holds the calls of a whole hierarchy in the order they happened.
 */
#pragma once
// Shared pieces of the controller, window, application and driver tests: a
// clean application, screen, device and bar appearance before every test, and
// controllers that write their life-cycle calls into a shared log as
// "A willAppear(1)".
#include <memory>
#include <string>
#include <vector>

#include "support/TestEnvironment.h"
#include "uikit/UIApplication.h"
#include "uikit/UIDevice.h"
#include "uikit/UINavigationBar.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UITabBar.h"
#include "uikit/UITabBarController.h"
#include "uikit/UIViewController.h"
#include "uikit/UIWindow.h"

// An inline variable is a single object across all test files that include this header, so the
// hook is added once per program. The returned value only gives the lambda something to initialise
// the constant with.
inline const bool kUIKitControllersResetRegistered = [] {
    testenv::addResetHook([] {
        UIApplication::resetForTesting();
        UIScreen::resetForTesting();
        UIDevice::resetForTesting();
        UINavigationBar::resetAppearanceForTesting();
        UITabBar::resetAppearanceForTesting();
    });
    return true;
}();

using EventLog = std::shared_ptr<std::vector<std::string>>;

inline EventLog makeLog() { return std::make_shared<std::vector<std::string>>(); }

// Takes what the log holds and empties it.
inline std::vector<std::string> drain(const EventLog& log) {
    // Moving from a vector leaves it valid but with unspecified contents, so the clear() that
    // follows is what guarantees an empty log.
    auto events = std::move(*log);
    log->clear();
    return events;
}

// Each override calls Base first and records afterwards. Entries that Base causes in other
// recording controllers therefore stand before the controller's own entry, and the expected logs
// depend on that order.
template <class Base>
class Recording : public Base {
public:
    // Name and log come first, and the remaining arguments go to the constructor of Base. Base is
    // built before name_ and log_, so nothing can be recorded while its constructor runs.
    template <class... Args>
    Recording(std::string name, EventLog log, Args&&... args)
        : Base(std::forward<Args>(args)...), name_(std::move(name)), log_(std::move(log)) {}

    void viewDidLoad() override {
        Base::viewDidLoad();
        record("viewDidLoad");
    }
    void viewWillAppear(bool animated) override {
        Base::viewWillAppear(animated);
        record(flagged("willAppear", animated));
    }
    void viewDidAppear(bool animated) override {
        Base::viewDidAppear(animated);
        record(flagged("didAppear", animated));
    }
    void viewWillDisappear(bool animated) override {
        Base::viewWillDisappear(animated);
        record(flagged("willDisappear", animated));
    }
    void viewDidDisappear(bool animated) override {
        Base::viewDidDisappear(animated);
        record(flagged("didDisappear", animated));
    }
    void willMoveToParentViewController(const Ref<UIViewController>& parent) override {
        Base::willMoveToParentViewController(parent);
        record("willMoveTo(" + nameOf(parent) + ")");
    }
    void didMoveToParentViewController(const Ref<UIViewController>& parent) override {
        Base::didMoveToParentViewController(parent);
        record("didMoveTo(" + nameOf(parent) + ")");
    }

    // Layout calls are logged only when asked for.
    bool logLayout = false;
    void viewWillLayoutSubviews() override {
        Base::viewWillLayoutSubviews();
        if (logLayout) record("willLayout");
    }
    void viewDidLayoutSubviews() override {
        Base::viewDidLayoutSubviews();
        if (logLayout) record("didLayout");
    }

    const std::string& name() const { return name_; }

private:
    static std::string flagged(const char* what, bool animated) {
        return std::string(what) + (animated ? "(1)" : "(0)");
    }
    // Recording<UINavigationController> does not derive from Recording<UIViewController>, although
    // their bases are related, so each instantiation needs its own cast. A controller recorded
    // over another base is logged by its class name until a cast is added here.
    static std::string nameOf(const Ref<UIViewController>& c) {
        if (!c) return "nil";
        if (auto* named = dynamic_cast<const Recording<UIViewController>*>(c.get())) return named->name();
        if (auto* nav = dynamic_cast<const Recording<UINavigationController>*>(c.get())) return nav->name();
        if (auto* tab = dynamic_cast<const Recording<UITabBarController>*>(c.get())) return tab->name();
        return c->className();
    }
    // Dereferences the log unchecked, so a recording controller must be given a real one. A
    // controller "A" taken out of its parent gives "A willMoveTo(nil)".
    void record(const std::string& what) { log_->push_back(name_ + " " + what); }

    std::string name_;
    EventLog log_;
};

using RecordingController = Recording<UIViewController>;
using RecordingNavigation = Recording<UINavigationController>;
using RecordingTabs = Recording<UITabBarController>;

inline Ref<RecordingController> screen(const std::string& name, const EventLog& log) {
    return New<RecordingController>(name, log);
}

// A key, visible window as large as the screen showing `root`.
inline Ref<UIWindow> showInWindow(const Ref<UIViewController>& root) {
    auto window = New<UIWindow>();
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    return window;
}
