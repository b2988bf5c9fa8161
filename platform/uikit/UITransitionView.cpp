/*
 * Brackets each base layout with the controller's two callbacks, holding one strong reference
 * across both.
 */
#include "uikit/UITransitionView.h"

#include "uikit/UIPresentationController.h"

void UITransitionView::layoutSubviews() {
    auto controller = presentationController();
    if (controller) controller->containerViewWillLayoutSubviews();
    UIView::layoutSubviews();
    if (controller) controller->containerViewDidLayoutSubviews();
}
