#include "personal/setting/OVMyCollectVC.h"

#include "6_util/UIColor+HexString.h"
#include "core/ClassRegistry.h"
#include "uikit/UIColor.h"
#include "uikit/UIScrollView.h"
#include "uikit/UISegmentedControl.h"

OV_REGISTER_CLASS(OVMyCollectVC);

namespace {

// The collection pages belong to the user home; they are made by name.
std::vector<Ref<UIViewController>> myCollectPages() {
    std::vector<Ref<UIViewController>> pages;
    for (const char* name : {"OVPostCollectListViewController", "OVTweetCollectVC"}) {
        if (auto page = ClassRegistry::createAs<UIViewController>(name)) pages.push_back(page);
    }
    return pages;
}

}  // namespace

OVMyCollectVC::OVMyCollectVC() : OVSegmentPageViewController(myCollectPages()) {
    setHeaderHeight(0);
    setSegmentHeight(40);
}

void OVMyCollectVC::viewDidLoad() {
    OVSegmentPageViewController::viewDidLoad();
    setTitle("我的收藏");
    if (const auto& bar = segmentControl()) {
        bar->setBackgroundColor(UIColor::whiteColor());
        bar->setTintColor(UIColor_HexString::colorWithHexString("0x36a6fa"));
        auto line = New<UIView>();
        line->setBackgroundColor(UIColor_HexString::colorWithHexString("0x36a6fa"));
        line->setFrame(CGRect{0, bar->bounds().height() - 1, bar->bounds().width(), 1});
        line->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
        bar->addSubview(line);
    }
    if (const auto& pages = scrollView()) pages->setScrollEnabled(false);
}
