/*
 * Asks controllers that implement the handler; dynamic_cast gives null for others and for a null
 * controller, which allows the pop.
 */
#include "uikit/UINavigationBackHandler.h"

#include "uikit/UIViewController.h"

bool UINavigationBackHandler::shouldPop(UIViewController* controller) {
    auto* handler = dynamic_cast<UINavigationBackHandler*>(controller);
    return !handler || handler->navigationShouldPopOnBackButton();
}
