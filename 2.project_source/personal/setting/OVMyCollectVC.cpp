/*
 * Shows the user's collections as two segmented pages under one title. The pages are created by
 * name and given to the base class at construction; viewDidLoad then styles the bar the base
 * provides.
 */
#include "personal/setting/OVMyCollectVC.h"

#include "6_util/UIColor+HexString.h"
#include "container/OVSegmentStripeStyle.h"
#include "core/ClassRegistry.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIScrollView.h"
#include "uikit/UISegmentedControl.h"

OV_REGISTER_CLASS(OVMyCollectVC);

namespace {

// The collection pages belong to the user home; they are made by name.
std::vector<Ref<UIViewController>> myCollectPages() {
    std::vector<Ref<UIViewController>> pages;
    for (const char* name : {"OVPostCollectListViewController", "OVTweetCollectVC"}) {
        // A name the registry cannot create is skipped, so the list may be shorter than the names
        // and holds no null page.
        if (auto page = ClassRegistry::createAs<UIViewController>(name)) pages.push_back(page);
    }
    return pages;
}

}  // namespace

// The page list comes from a free function because the base needs it before this object's own body
// runs.
OVMyCollectVC::OVMyCollectVC() : OVSegmentPageViewController(myCollectPages()) {
    setHeaderHeight(0);
    setSegmentHeight(40);
}

void OVMyCollectVC::viewDidLoad() {
    // The base goes first, since the bar and scroll view are used right after; each is still
    // checked for null.
    OVSegmentPageViewController::viewDidLoad();
    setTitle("我的收藏");
    if (const auto& bar = segmentControl()) {
        const auto blue = UIColor_HexString::colorWithHexString("0x36a6fa");
        OVSegmentStripeStyle::apply(*bar, blue, 3,
                                    {UIFont::systemFontOfSize(14), UIColor_HexString::colorWithHexString("0x666666")},
                                    {UIFont::systemFontOfSize(14), blue});
        OVSegmentStripeStyle::addBaseLine(*bar, blue);
    }
    // Turns off swiping between pages, which leaves the segment bar to switch them.
    if (const auto& pages = scrollView()) pages->setScrollEnabled(false);
}
