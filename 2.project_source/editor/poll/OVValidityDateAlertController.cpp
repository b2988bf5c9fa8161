/*
 * Closes the alert on a tap outside the panel and fixes the panel's place after each layout pass.
 */
#include "editor/poll/OVValidityDateAlertController.h"

#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UIView.h"

void OVValidityDateAlertController::loadView() {
    CustomAlertController::loadView();
    Weak<OVValidityDateAlertController> weak = selfRef<OVValidityDateAlertController>();
    auto tap = New<UITapGestureRecognizer>([weak](UIGestureRecognizer& gesture) {
        auto alert = weak.lock();
        if (!alert || !alert->contentView()) return;
        // Only the dimmed background closes; taps on the panel are its own.
        const CGPoint at = gesture.locationInView(alert->view());
        if (!alert->contentView()->frame().contains(at)) alert->dismissViewControllerAnimated(true);
    });
    // Lets touches through to the panel, so its buttons and field keep working under this
    // recognizer.
    tap->setCancelsTouchesInView(false);
    view()->addGestureRecognizer(tap);
}

void OVValidityDateAlertController::viewDidLayoutSubviews() {
    CustomAlertController::viewDidLayoutSubviews();
    auto root = viewIfLoaded();
    if (!contentView() || !root) return;
    CGRect frame = contentView()->frame();
    // Runs after the base layout so this position wins. A 275-wide panel in a 375-wide root gets x
    // = 50.
    frame.origin = CGPoint{(root->bounds().width() - frame.width()) / 2, kPanelTop};
    contentView()->setFrame(frame);
}
