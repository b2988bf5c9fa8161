/*
 * Builds the news tab by turning each channel code of the stored order into a page and handing the
 * pages to a scroll container. The same collection object that supplied the order is then given to
 * the container, so page order and grid start out equal. Later the container reports back through
 * the delegate methods, which pass shown and tapped pages to OVInfoChannelPage and record the menu
 * event of a shown page.
 */
#include "news/OVInfoContainerViewController.h"

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "base/OVUnservedPageViewController.h"
#include "container/OVScrollContainerViewController.h"
#include "core/ClassRegistry.h"
#include "device/popgesture/FullscreenPopGesture.h"
#include "news/OVInfoChannelPage.h"
#include "news/OVInfoCollectionObject.h"
#include "news/OVInfoConstant.h"
#include "news/OVInfoViewController.h"
#include "news/OVTabContainerStyle.h"
#include "uikit/UIColor.h"

OV_REGISTER_CLASS(OVInfoContainerViewController);

namespace {

// A page of another area by class name, or a titled empty page while that
// area is not built.
Ref<UIViewController> infoContainerPageNamed(const char* className) {
    if (auto page = ClassRegistry::createAs<UIViewController>(className)) return page;
    return New<OVUnservedPageViewController>();
}

}  // namespace

OVInfoContainerViewController::OVInfoContainerViewController() {
    setTitle(NSBundle_Orvyn::ovLocalizedString("TabBarItem_info"));
}

Ref<UIViewController> OVInfoContainerViewController::pageForChannelCode(const std::string& code) {
    Ref<UIViewController> page;
    // Stays true for the video page and the news lists, which need to know their channel; the
    // comic and game pages are made without a code.
    bool takesCode = true;
    if (OVInfoConstant::isVideoCode(code)) {
        page = infoContainerPageNamed("OVInfoVideoViewController");
    } else if (OVInfoConstant::isCartoonCode(code)) {
        page = infoContainerPageNamed("OVCartoonViewController");
        takesCode = false;
    } else if (OVInfoConstant::isHeroCode(code)) {
        page = infoContainerPageNamed("OVGameModuleVC");
        takesCode = false;
    } else {
        page = New<OVInfoViewController>();
    }
    if (takesCode) {
        if (auto channel = std::dynamic_pointer_cast<OVInfoChannelPage>(page)) channel->setInformationCode(code);
    }
    page->setTitle(OVInfoConstant::sharedInstance()->informationTitleWithCode(code));
    return page;
}

void OVInfoContainerViewController::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    auto collection = New<OVInfoCollectionObject>();
    channelCodes_ = collection->datas();
    std::vector<Ref<UIViewController>> pages;
    for (const auto& code : channelCodes_) {
        pages.push_back(pageForChannelCode(code));
        // Pairs the page object with its code, so that the code can still be found when positions
        // have changed.
        pageCodes_.emplace_back(pages.back(), code);
    }

    auto self = selfRef<OVInfoContainerViewController>();
    container_ = OVScrollContainerViewController::initWithControllers(pages, 0, self);
    // The container is owned by this controller, so the delegate link back is weak and adds no
    // ownership cycle.
    container_->setDelegate(Weak<OVScrollContainerViewControllerDelegate>(self));
    OVTabContainerStyle::apply(*container_, UIColor_HexString::colorWithHexString("0x82868f"),
                               UIColor_HexString::colorWithHexString("0xf1f2f4", 1.0f));

    // Connects grid and container in both directions: the container hears of changes to the
    // collection as its delegate and gets the collection itself to work with.
    collection->setDelegate(Weak<OVBaseCollectionObjectDelegate>(container_));
    container_->setBaseCollectObject(collection);
    view()->addSubview(container_->view());
    UIViewController_PopGesture::setPrefersNavigationBarHidden(self, true);
}

void OVInfoContainerViewController::containerViewItemIndex(std::int64_t index, const Ref<UIViewController>& controller) {
    if (!controller) return;
    // Comes before the index test, so a page reported with a negative index is still refreshed but
    // records no menu event.
    OVInfoChannelPage::pageShown(controller);
    // The code of the page itself: the container reorders its pages after a move.
    if (index < 0) return;
    for (const auto& [page, code] : pageCodes_) {
        if (page == controller) OVBaseViewController::eventInfoMenuItem(code);
    }
}

void OVInfoContainerViewController::containerViewTapCurrentController(const Ref<UIViewController>& controller) {
    OVInfoChannelPage::pageTappedAgain(controller);
}
