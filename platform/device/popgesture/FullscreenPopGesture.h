#pragma once
// The full-screen back gesture of navigation controllers, with navigation-bar
// hiding per screen: a screen says whether it wants the bar hidden while it
// is on top, and the navigation controller it is in shows or hides its bar
// each time it shows a screen (on the main queue right after the show
// begins, so that the change of layout does not disturb the appearance
// calls).
//
// The add-on sits on a navigation controller as its delegate (passing every
// call on to the delegate that was there before) and adds a pan recogniser
// to its view: a rightward drag that starts within the allowed distance of
// the left edge and ends past a third of the width (or is flung right) pops
// the top screen, animated. It is installed on a navigation controller the
// first time a screen in it asks for a hidden bar, or with install().
//
// What it cannot do here: the pop is not interactive (the screen does not
// follow the finger); it happens when the drag ends. A delegate set on the
// navigation controller after the add-on replaces it.
#include "core/NSObject.h"

class UINavigationController;
class UIPanGestureRecognizer;
class UIViewController;

namespace UIViewController_PopGesture {

// Whether the navigation bar is hidden while this screen is on top.
void setPrefersNavigationBarHidden(const Ref<UIViewController>& controller, bool hidden);
bool prefersNavigationBarHidden(const UIViewController* controller);
// Turns the back gesture off while this screen is on top.
void setInteractivePopDisabled(const Ref<UIViewController>& controller, bool disabled);
bool interactivePopDisabled(const UIViewController* controller);
// How far from the left edge a drag may start to pop (0: anywhere).
void setInteractivePopMaxAllowedInitialDistanceToLeftEdge(const Ref<UIViewController>& controller, double distance);
double interactivePopMaxAllowedInitialDistanceToLeftEdge(const UIViewController* controller);

}  // namespace UIViewController_PopGesture

namespace UINavigationController_PopGesture {

// Installs the add-on (once per navigation controller) and applies the top
// screen's bar preference at once.
void install(const Ref<UINavigationController>& navigationController);
bool isInstalled(const Ref<UINavigationController>& navigationController);
// The pan recogniser of the back gesture; null before install().
Ref<UIPanGestureRecognizer> fullscreenPopGestureRecognizer(const Ref<UINavigationController>& navigationController);

}  // namespace UINavigationController_PopGesture
