/*
 * Creates the screen-sized container and tells its owner when content may be added to it.
 */
#include "uikit/UILayoutContainerView.h"

#include "uikit/UIScreen.h"

Ref<UILayoutContainerView> UILayoutContainerView::makeFillingScreen(std::function<void()> layoutHandler) {
    auto container = New<UILayoutContainerView>(UIScreen::mainScreen()->bounds());
    container->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    container->setLayoutHandler(std::move(layoutHandler));
    return container;
}

bool UILayoutContainerView::readyForContent(bool ownerOnScreen) {
    if (ownerOnScreen || window()) return true;
    // Marks the container again so that a later layout pass calls the handler and content gets
    // another chance.
    setNeedsLayout();
    return false;
}
