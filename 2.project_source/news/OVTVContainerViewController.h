#pragma once
// The root page of the TV tab: the live host list and the two platforms'
// room lists in the tabs' paged container, built from the TV menu table.
// Pages of areas not built yet get a titled empty page.
#include <cstdint>

#include "base/OVBaseViewController.h"
#include "container/OVScrollContainerViewControllerDelegate.h"

class OVScrollContainerViewController;

class OVTVContainerViewController : public OVBaseViewController, public OVScrollContainerViewControllerDelegate {
public:
    OVTVContainerViewController();

    const Ref<OVScrollContainerViewController>& container() const { return container_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void containerViewItemIndex(std::int64_t index, const Ref<UIViewController>& controller) override;
    void containerViewTapCurrentController(const Ref<UIViewController>& controller) override;

private:
    Ref<OVScrollContainerViewController> container_;
};
