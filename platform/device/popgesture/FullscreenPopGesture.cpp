/*
 * Adds a drag-to-go-back gesture to a navigation controller and lets each screen choose its bar
 * and gesture settings. install makes a PopGestureAddOn the navigation controller's delegate; the
 * add-on owns the pan recogniser, passes the two show callbacks on to the earlier delegate and
 * reads the top screen's settings from a table that the setters fill. Both tables are keyed by raw
 * address, and the weak reference kept with each entry tells whether its object is still alive.
 */
#include "device/popgesture/FullscreenPopGesture.h"

#include <algorithm>
#include <map>

#include "uikit/UIGestureRecognizer.h"
#include "uikit/UINavigationBackHandler.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationControllerDelegate.h"
#include "uikit/UIPanGestureRecognizer.h"
#include "uikit/UIView.h"

namespace {

struct ScreenPrefs {
    Weak<UIViewController> controller;
    bool navigationBarHidden = false;
    bool popDisabled = false;
    double maxInitialDistance = 0;
};

// Per screen, keyed by address; entries of screens that are gone are dropped.
std::map<const UIViewController*, ScreenPrefs>& screenPrefs() {
    static std::map<const UIViewController*, ScreenPrefs> table;
    return table;
}

// Gives null when the screen has no settings or its entry has expired, so the getters fall back to
// false and 0. A null controller finds nothing, because the setters never store one.
const ScreenPrefs* prefsOf(const UIViewController* controller) {
    auto& table = screenPrefs();
    auto it = table.find(controller);
    if (it == table.end() || it->second.controller.expired()) return nullptr;
    return &it->second;
}

ScreenPrefs& prefsFor(const Ref<UIViewController>& controller) {
    auto& table = screenPrefs();
    std::erase_if(table, [](const auto& entry) { return entry.second.controller.expired(); });
    auto& prefs = table[controller.get()];
    // A newly made entry has an empty weak reference, which differs from controller, so it is
    // filled in here with default settings; an existing entry keeps what was set.
    if (prefs.controller.lock() != controller) prefs = ScreenPrefs{controller};
    return prefs;
}

// A screen with no stored preference reads as false, so the bar comes back after a screen that hid
// it.
void applyTopPreference(const Ref<UINavigationController>& nav, bool animated) {
    if (auto top = nav->topViewController()) {
        nav->setNavigationBarHidden(UIViewController_PopGesture::prefersNavigationBarHidden(top.get()), animated);
    }
}

class PopGestureAddOn : public NSObject, public UINavigationControllerDelegate, public UIGestureRecognizerDelegate {
public:
    PopGestureAddOn(const Ref<UINavigationController>& nav, const Ref<UINavigationControllerDelegate>& previous)
        : nav_(nav), previous_(previous) {}

    void navigationControllerWillShowViewController(UINavigationController& nav, UIViewController& controller,
                                                    bool animated) override {
        attachRecognizer();
        // The stack already holds the new top: the bar takes its preference now.
        applyTopPreference(nav.selfRef<UINavigationController>(), animated);
        // Forwarded after the bar is set, so the earlier delegate sees the new state and can still
        // change it.
        if (auto previous = previous_.lock()) previous->navigationControllerWillShowViewController(nav, controller, animated);
    }
    void navigationControllerDidShowViewController(UINavigationController& nav, UIViewController& controller,
                                                   bool animated) override {
        if (auto previous = previous_.lock()) previous->navigationControllerDidShowViewController(nav, controller, animated);
    }

    bool gestureRecognizerShouldBegin(UIGestureRecognizer& recognizer) override {
        auto nav = nav_.lock();
        // The root screen has nothing beneath it to go back to.
        if (!nav || nav->viewControllers().size() <= 1) return false;
        auto top = nav->topViewController();
        if (UIViewController_PopGesture::interactivePopDisabled(top.get())) return false;
        auto view = nav->viewIfLoaded();
        if (!view) return false;
        double maxDistance = UIViewController_PopGesture::interactivePopMaxAllowedInitialDistanceToLeftEdge(top.get());
        auto* pan = dynamic_cast<UIPanGestureRecognizer*>(&recognizer);
        if (!pan) return false;
        // The touch-down point: where the drag is now minus how far it went.
        CGPoint now = pan->locationInView(view.get());
        CGPoint moved = pan->translationInView(view.get());
        // With a limit of 100, a drag now at 130 that has moved 10 began at 120 and is refused,
        // while one that began at 90 passes. A limit of 0 allows any starting point.
        if (maxDistance > 0 && now.x - moved.x > maxDistance) return false;
        return moved.x > 0;
    }

    void panned(UIPanGestureRecognizer& pan) {
        // The decision is taken on release; a cancelled drag ends in another state and pops
        // nothing.
        if (pan.state() != UIGestureRecognizerState::Ended) return;
        auto nav = nav_.lock();
        if (!nav) return;
        auto view = nav->viewIfLoaded();
        if (!view) return;
        CGFloat width = view->bounds().width();
        // At width 390 a drag must pass 130 to pop by distance; a shorter one still pops when its
        // rightward speed on release is above 500.
        bool farEnough = pan.translationInView(view.get()).x > width / 3;
        bool flung = pan.velocityInView(view.get()).x > 500;
        // An unsaved form is asked only once the swipe would pop it.
        if ((farEnough || flung) && UINavigationBackHandler::shouldPop(nav->topViewController().get())) {
            nav->popViewControllerAnimated(true);
        }
    }

    // The navigation controller's view may still be loading when the add-on
    // is installed (from a screen's viewDidLoad): the recogniser joins it
    // once it is there.
    void attachRecognizer() {
        auto nav = nav_.lock();
        auto view = nav ? nav->viewIfLoaded() : nullptr;
        // This runs at install and again before each screen shows, so a view that already has the
        // recogniser is skipped.
        if (!view || recognizer->view() == view) return;
        view->addGestureRecognizer(recognizer);
    }
    bool navigationControllerGone() const { return nav_.expired(); }

    Ref<UIPanGestureRecognizer> recognizer;

private:
    Weak<UINavigationController> nav_;
    Weak<UINavigationControllerDelegate> previous_;
};

// The Ref in this table keeps an add-on alive, while the add-on holds its navigation controller
// weakly, so the table does not prolong the controller's life.
std::map<const UINavigationController*, Ref<PopGestureAddOn>>& addOns() {
    static std::map<const UINavigationController*, Ref<PopGestureAddOn>> table;
    return table;
}

Ref<PopGestureAddOn> addOnOf(const Ref<UINavigationController>& nav) {
    auto& table = addOns();
    auto it = table.find(nav.get());
    if (it == table.end()) return nullptr;
    // A controller that took the address of one that is gone, or a delegate set since.
    if (nav->delegate().get() != static_cast<UINavigationControllerDelegate*>(it->second.get())) {
        // The old recogniser is taken off its view before its add-on is dropped, so a later
        // install does not leave two pans on one view.
        auto stale = it->second->recognizer;
        if (auto view = stale->view()) view->removeGestureRecognizer(stale);
        table.erase(it);
        return nullptr;
    }
    return it->second;
}

}  // namespace

namespace UIViewController_PopGesture {

void setPrefersNavigationBarHidden(const Ref<UIViewController>& controller, bool hidden) {
    if (!controller) return;
    // Stored before install, which reads the preference back when it applies it to the top screen.
    // Without a navigation controller the value waits in the table.
    prefsFor(controller).navigationBarHidden = hidden;
    if (auto nav = controller->navigationController()) {
        UINavigationController_PopGesture::install(nav);
        // install returns early when the add-on is already there, so the visible screen's bar is
        // set here as well. A screen lower in the stack gets its preference when it is shown
        // again.
        if (nav->topViewController() == controller) nav->setNavigationBarHidden(hidden, false);
    }
}

bool prefersNavigationBarHidden(const UIViewController* controller) {
    auto prefs = prefsOf(controller);
    return prefs && prefs->navigationBarHidden;
}

void setInteractivePopDisabled(const Ref<UIViewController>& controller, bool disabled) {
    if (controller) prefsFor(controller).popDisabled = disabled;
}

bool interactivePopDisabled(const UIViewController* controller) {
    auto prefs = prefsOf(controller);
    return prefs && prefs->popDisabled;
}

void setInteractivePopMaxAllowedInitialDistanceToLeftEdge(const Ref<UIViewController>& controller, double distance) {
    // A negative distance becomes 0, which means no limit.
    if (controller) prefsFor(controller).maxInitialDistance = std::max(0.0, distance);
}

double interactivePopMaxAllowedInitialDistanceToLeftEdge(const UIViewController* controller) {
    auto prefs = prefsOf(controller);
    return prefs ? prefs->maxInitialDistance : 0;
}

}  // namespace UIViewController_PopGesture

namespace UINavigationController_PopGesture {

void install(const Ref<UINavigationController>& nav) {
    if (!nav || addOnOf(nav)) return;
    auto& table = addOns();
    std::erase_if(table, [](const auto& entry) { return entry.second->navigationControllerGone(); });
    // The current delegate is handed over before setDelegate replaces it, so it still receives the
    // show callbacks. The recogniser must also exist before attachRecognizer, which dereferences
    // it.
    auto addOn = New<PopGestureAddOn>(nav, nav->delegate());
    Weak<PopGestureAddOn> weak = addOn;
    addOn->recognizer = New<UIPanGestureRecognizer>();
    // The add-on owns the recogniser, which holds this block, so the block refers back weakly. The
    // cast holds because the target is added to a pan recogniser.
    addOn->recognizer->addTarget(addOn, [weak](UIGestureRecognizer& recognizer) {
        if (auto self = weak.lock()) self->panned(static_cast<UIPanGestureRecognizer&>(recognizer));
    });
    addOn->recognizer->setDelegate(Weak<UIGestureRecognizerDelegate>(Ref<UIGestureRecognizerDelegate>(addOn)));
    nav->setDelegate(addOn);
    addOn->attachRecognizer();
    table[nav.get()] = addOn;
    applyTopPreference(nav, false);
}

// More than a query: addOnOf drops an add-on whose place as delegate was taken, so the answer
// turns false once another delegate is set.
bool isInstalled(const Ref<UINavigationController>& nav) { return nav && addOnOf(nav) != nullptr; }

Ref<UIPanGestureRecognizer> fullscreenPopGestureRecognizer(const Ref<UINavigationController>& nav) {
    auto addOn = nav ? addOnOf(nav) : nullptr;
    return addOn ? addOn->recognizer : nullptr;
}

}  // namespace UINavigationController_PopGesture
