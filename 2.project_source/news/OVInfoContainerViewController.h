#pragma once
// The root page of the news tab: one page per news channel in the tabs'
// paged container, in the order the player last saved (the fixed channel
// order until then). Each channel gets the page of its kind: the game-data
// module, the video page, the comic reader or a news list. Pages of other
// areas are created by class name; a class that is not built yet gets a
// titled empty page.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/OVBaseViewController.h"
#include "container/OVScrollContainerViewControllerDelegate.h"

class OVInfoCollectionObject;
class OVScrollContainerViewController;

class OVInfoContainerViewController : public OVBaseViewController, public OVScrollContainerViewControllerDelegate {
public:
    OVInfoContainerViewController();

    // The page of one channel, titled, with the code set where it takes one.
    static Ref<UIViewController> pageForChannelCode(const std::string& code);

    const Ref<OVScrollContainerViewController>& container() const { return container_; }
    // The channel codes of the pages, in page order.
    const std::vector<std::string>& channelCodes() const { return channelCodes_; }

    void viewDidLoad() override;
    void containerViewItemIndex(std::int64_t index, const Ref<UIViewController>& controller) override;
    void containerViewTapCurrentController(const Ref<UIViewController>& controller) override;

private:
    Ref<OVScrollContainerViewController> container_;
    std::vector<std::string> channelCodes_;
    std::vector<std::pair<Ref<UIViewController>, std::string>> pageCodes_;
};
