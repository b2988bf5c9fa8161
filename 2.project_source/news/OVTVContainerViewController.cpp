/*
 * Builds the TV tab's pages from the code and class name tables of OVInfoConstant and shows them
 * in a paged container. The two tables and the page list share one index: it picks a page's class
 * and title here, and later turns the container's position back into a menu code for the event.
 * The container reports to this page through a weak delegate.
 */
#include "news/OVTVContainerViewController.h"

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "base/OVUnservedPageViewController.h"
#include "container/OVScrollContainerViewController.h"
#include "core/ClassRegistry.h"
#include "device/popgesture/FullscreenPopGesture.h"
#include "news/OVInfoChannelPage.h"
#include "news/OVInfoConstant.h"
#include "news/OVTabContainerStyle.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIView.h"

OV_REGISTER_CLASS(OVTVContainerViewController);

// Set in the constructor, so the title is there before the view is loaded.
OVTVContainerViewController::OVTVContainerViewController() {
    setTitle(NSBundle_Orvyn::ovLocalizedString("TabBarItem_tv"));
}

void OVTVContainerViewController::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    auto constants = OVInfoConstant::sharedInstance();
    const auto& codes = constants->tvCodes();
    const auto classNames = constants->tvCodesClassNames();
    std::vector<Ref<UIViewController>> pages;
    // The shorter table sets the number of pages: 3 codes with 2 class names give 2 pages.
    for (std::size_t i = 0; i < codes.size() && i < classNames.size(); ++i) {
        auto page = ClassRegistry::createAs<UIViewController>(classNames[i]);
        // A class name that yields no page gets a placeholder instead of being skipped. Skipping
        // would shift the later pages against the codes, and containerViewItemIndex would report
        // the wrong one.
        if (!page) page = New<OVUnservedPageViewController>();
        page->setTitle(constants->tvTitleWithCode(codes[i]));
        // Only pages that implement OVInfoChannelPage take a code; the others get just their
        // title.
        if (auto channel = std::dynamic_pointer_cast<OVInfoChannelPage>(page)) channel->setInformationCode(codes[i]);
        pages.push_back(page);
    }
    auto self = selfRef<OVTVContainerViewController>();
    container_ = OVScrollContainerViewController::initWithControllers(pages, 0, self);
    container_->setDelegate(Weak<OVScrollContainerViewControllerDelegate>(self));
    container_->setIsNeedChangeOrigin(true);
    OVTabContainerStyle::apply(*container_, UIColor_HexString::colorWithHexString("0x059AFE"),
                               UIColor_HexString::colorWithHexString("0x194C81", 0.9f));
    view()->addSubview(container_->view());
    // Pages pushed from the tab show their bar again.
    UIViewController_PopGesture::setPrefersNavigationBarHidden(self, true);
}

void OVTVContainerViewController::viewWillAppear(bool animated) {
    OVBaseViewController::viewWillAppear(animated);
    // Repeated at each appearance, because a pushed page may have shown the bar in the meantime.
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, animated);
}

void OVTVContainerViewController::containerViewItemIndex(std::int64_t index, const Ref<UIViewController>& controller) {
    if (!controller) return;
    OVInfoChannelPage::pageShown(controller);
    const auto& codes = OVInfoConstant::sharedInstance()->tvCodes();
    // An index outside the table sends no menu event, though the page has already been told that
    // it is shown. The sign is tested before the cast to an unsigned type.
    if (index >= 0 && static_cast<std::size_t>(index) < codes.size()) {
        OVBaseViewController::eventLiveMenuItem(codes[static_cast<std::size_t>(index)]);
    }
}

// Passes a tap on the page already in front to that page, which decides what to do with it.
void OVTVContainerViewController::containerViewTapCurrentController(const Ref<UIViewController>& controller) {
    OVInfoChannelPage::pageTappedAgain(controller);
}
