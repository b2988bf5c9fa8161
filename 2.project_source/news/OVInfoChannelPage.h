#pragma once
// What the news tab asks of the pages that show one channel: the channel
// code before the view loads, a refresh when the page is shown and its data
// is due, and a refresh when its title is tapped again.
#include <string>

#include "core/NSObject.h"

class UIViewController;

class OVInfoChannelPage {
public:
    // What a tab container does when a page is switched to / its title is
    // tapped again: viewWillAppear now, and the page's hook (when it has
    // one) on a later turn of the main run loop.
    static void pageShown(const Ref<UIViewController>& page);
    static void pageTappedAgain(const Ref<UIViewController>& page);

    virtual ~OVInfoChannelPage() = default;
    virtual void setInformationCode(const std::string& code) = 0;
    virtual void controllerViewScrollToShow() = 0;
    virtual void controllerViewForceUpdate() = 0;
};
