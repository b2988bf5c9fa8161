/*
 * Sends a channel page its appearance call at once and its refresh hook on a later turn of the
 * main run loop.
 */
#include "news/OVInfoChannelPage.h"

#include "core/RunLoop.h"
#include "uikit/UIViewController.h"

namespace {

void infoChannelPageLater(const Ref<UIViewController>& page, void (OVInfoChannelPage::*hook)()) {
    if (!page) return;
    page->viewWillAppear(true);
    if (!std::dynamic_pointer_cast<OVInfoChannelPage>(page)) return;
    // The queued block holds the page weakly: a page released before its turn is skipped, not kept
    // alive.
    Weak<UIViewController> weak = page;
    RunLoop::main().post([weak, hook] {
        if (auto channel = std::dynamic_pointer_cast<OVInfoChannelPage>(weak.lock())) ((*channel).*hook)();
    });
}

}  // namespace

void OVInfoChannelPage::pageShown(const Ref<UIViewController>& page) {
    infoChannelPageLater(page, &OVInfoChannelPage::controllerViewScrollToShow);
}

void OVInfoChannelPage::pageTappedAgain(const Ref<UIViewController>& page) {
    infoChannelPageLater(page, &OVInfoChannelPage::controllerViewForceUpdate);
}
