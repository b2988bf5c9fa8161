/*
 * Hosts the esports tab in one of two layouts, chosen by the login state when the view loads: a
 * sign-in prompt for visitors, or a paged container of four sections with a city button over it.
 * The signed-in layout is recorded in a flag that later decides whether the navigation bar hides.
 * The city flows one way: tapping the button pushes the picker, the picker's change notification
 * makes this controller read the selected city again, and the button title follows. The same
 * picker is also pushed unasked, at most once per run, when a signed-in player has no selected
 * city.
 */
#include "esports/tab/OVESportContainerVC.h"

#include <atomic>

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIDevice+Category.h"
#include "6_util/UIImage+OVTinted.h"
#include "6_util/UIImage+Orvyn.h"
#include "community/OVPostApiData.h"
#include "container/OVScrollContainerViewController.h"
#include "core/ClassRegistry.h"
#include "core/NSNotificationCenter.h"
#include "device/popgesture/FullscreenPopGesture.h"
#include "esports/model/OVEsportCityModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "social/city/OVCitySelectedVC.h"
#include "esports/discovery/OVEsportFoundVC.h"
#include "esports/discovery/OVUserGuideView.h"
#include "news/OVTabContainerStyle.h"
#include "session/OVSession.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIScreen.h"
#include "widgets/OVPersonalNoLoginView.h"

OV_REGISTER_CLASS(OVESportContainerVC);

namespace {
// Shared by all instances, so rebuilding the tab does not bring the prompt back within the same
// run.
std::atomic<bool> esportTabCityPrompted{false};

// createSelectCityView repeats this device test for the city button, whose 15 or 13 points match
// the unselected menu items. Change both together.
double esportTabMenuFontSize(bool selected) {
    const unsigned device = UIDevice_Category::currentResolution();
    const bool large = device == 6 || device == 7;
    if (selected) return large ? 18 : 15;
    return large ? 15 : 13;
}
}  // namespace

void OVESportContainerVC::resetCityPromptForTesting() { esportTabCityPrompted = false; }

OVESportContainerVC::OVESportContainerVC() = default;

// The observer was registered under this raw pointer, so it has to be removed before the object is
// gone.
OVESportContainerVC::~OVESportContainerVC() { NSNotificationCenter::defaultCenter().removeObserver(this); }

void OVESportContainerVC::didInit() {
    OVBaseViewController::didInit();
    // The notification centre outlives this controller and keeps the block. With a weak reference
    // the registration does not hold the controller alive, and a late notification does nothing.
    Weak<OVESportContainerVC> weak = weakSelf<OVESportContainerVC>();
    NSNotificationCenter::defaultCenter().addObserver(this, OVCitySelectedVC::kCityChangeNotification,
                                                      [weak](const NSNotification&) {
                                                          if (auto self = weak.lock()) self->selectedCityChanged();
                                                      });
    // Made here for visitors too, though only the signed-in layout adds it to the pager.
    foundVC_ = New<OVEsportFoundVC>();
    foundVC_->setTitle(NSBundle_Orvyn::ovLocalizedString("EsportMenu_found"));
}

void OVESportContainerVC::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    // In the visitor layout the method ends here, so container_ and cityButton_ stay null and
    // signedInLayout_ keeps its earlier value. Code that can run in both layouts must allow for
    // that.
    if (!OVSession::sharedInstance()->isLogin()) {
        view()->setBackgroundColor(UIColor::whiteColor());
        // The bar's title only: the tab keeps its own label.
        navigationItem()->setTitle("电竞赛事");
        createNoLoginView();
        return;
    }
    signedInLayout_ = true;
    std::vector<Ref<UIViewController>> pages;
    const char* titles[] = {"EsportMenu_match", "EsportMenu_guess", "EsportMenu_mine"};
    const char* classes[] = {"OVProfessionMatchContainerVC", "OVEsportGuessNewVC", "OVEaportMyMatchContainerVC"};
    // The three sections are created by class name, and a name that yields no page is skipped.
    // containerViewItemIndex counts on this order: match 0, guess 1, mine 2, and the found page,
    // appended last, 3.
    for (std::size_t i = 0; i < 3; ++i) {
        auto page = ClassRegistry::createAs<UIViewController>(classes[i]);
        if (!page) continue;
        page->setTitle(NSBundle_Orvyn::ovLocalizedString(titles[i]));
        pages.push_back(page);
    }
    pages.push_back(foundVC_);
    auto self = selfRef<OVESportContainerVC>();
    container_ = OVScrollContainerViewController::initWithControllers(pages, 0, self);
    // This controller owns the container, so the container gets only a weak reference back; a
    // strong one would keep both alive.
    container_->setDelegate(Weak<OVScrollContainerViewControllerDelegate>(self));
    OVTabContainerStyle::apply(*container_, UIColor_HexString::colorWithHexString("0x82868f"),
                               UIColor_HexString::colorWithHexString("0xf1f2f4", 1));
    container_->menuItemFont = UIFont::systemFontOfSize(esportTabMenuFontSize(false));
    container_->menuItemSelectedFont = UIFont::systemFontOfSize(esportTabMenuFontSize(true));
    container_->menuItemWidth = UIScreen::mainScreen()->bounds().size.width / 4;
    container_->menuItemMargin = 0;
    container_->menuItemBeginMargin = 50;
    container_->isVariableWidthForItem = true;
    view()->addSubview(container_->view());
    // Has to follow the creation of container_, because the button is added to the container's
    // view.
    createSelectCityView();
    // Pages pushed from the tab show their bar again.
    UIViewController_PopGesture::setPrefersNavigationBarHidden(self, true);
}

void OVESportContainerVC::viewWillAppear(bool animated) {
    OVBaseViewController::viewWillAppear(animated);
    // The paged container draws its own bar; a visitor's prompt keeps the
    // navigation bar.
    if (auto nav = navigationController()) nav->setNavigationBarHidden(signedInLayout_, animated);
}

void OVESportContainerVC::viewDidAppear(bool animated) {
    OVBaseViewController::viewDidAppear(animated);
    // The flag is spent only when the picker is really called for. A visitor, or a player who
    // already has a city, leaves it unset, so a later appearance can still prompt. It is set
    // before the push, so returning from the picker without a choice does not prompt again.
    if (esportTabCityPrompted) return;
    if (OVCitySelectedVC::selectedCity() || !OVSession::sharedInstance()->isLogin()) return;
    esportTabCityPrompted = true;
    selectCity();
}

void OVESportContainerVC::createNoLoginView() {
    noLoginView_ = New<OVPersonalNoLoginView>(OVPersonalNoLoginView::kEsports);
    view()->addSubview(noLoginView_);
    makeConstraints(noLoginView_, [&](ConstraintMaker& make) {
        make.left().right().equalTo(view());
        make.centerY().equalTo(view());
    });
}

void OVESportContainerVC::createSelectCityView() {
    // A city picked on this device wins; the profile's city is only a fallback. It is copied into
    // an object with "_id" and "name", so that updateCityTitle can read "name" from either source.
    // The fallback fills city_ alone and does not store a selection, so viewDidAppear may still
    // open the picker.
    city_ = OVCitySelectedVC::selectedCity();
    if (!city_) {
        auto user = OVPostApiData::sharedInstance()->esportUserInfo();
        if (user && user->city) {
            Value profileCity = Value::object();
            profileCity["_id"] = user->city->cityId;
            profileCity["name"] = user->city->name;
            city_ = profileCity;
        }
    }
    cityButton_ = UIButton::buttonWithType(UIButtonType::Custom);
    const unsigned device = UIDevice_Category::currentResolution();
    cityButton_->titleLabel()->setFont(UIFont::systemFontOfSize(device == 6 || device == 7 ? 15 : 13));
    cityButton_->titleLabel()->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    cityButton_->setImage(UIImage_OVTinted::tintedImageWithColor(UIImage_Orvyn::ovImageNamed("esport_down.png"),
                                                                 UIColor::whiteColor()),
                          UIControlStateNormal);
    cityButton_->setAccessibilityIdentifier("esportCityButton");
    updateCityTitle();
    Weak<OVESportContainerVC> weak = weakSelf<OVESportContainerVC>();
    cityButton_->addTarget(
        selfRef<OVESportContainerVC>(),
        [weak](UIControl&, UIEvent*) {
            if (auto self = weak.lock()) self->selectCity();
        },
        UIControlEventTouchUpInside);
    container_->view()->addSubview(cityButton_);
    makeConstraints(cityButton_, [&](ConstraintMaker& make) {
        make.top().equalTo(20);
        make.left().equalTo(5);
        make.height().equalTo(44);
        // The button grows with the city name up to this limit; beyond it the title is cut at its
        // end by the truncating mode set above.
        make.width().lessThanOrEqualTo(kCityButtonMaxWidth);
    });
}

void OVESportContainerVC::updateCityTitle() {
    // The city notification is observed from didInit on, so it can arrive before the button
    // exists, or in the visitor layout, which has none.
    if (!cityButton_) return;
    std::string name;
    if (city_ && city_->is_object()) {
        const auto it = city_->find("name");
        if (it != city_->end() && it->is_string()) name = it->get<std::string>();
    }
    // " 未知" stands only for no city at all. A city without a readable string name shows just the
    // leading space.
    cityButton_->setTitle(city_ ? " " + name : std::string(" 未知"), UIControlStateNormal);
}

// No result handler is passed to the picker; a choice comes back through the change notification
// observed in didInit.
void OVESportContainerVC::selectCity() {
    auto nav = navigationController();
    if (!nav) return;
    auto picker = New<OVCitySelectedVC>();
    picker->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(picker, true);
}

void OVESportContainerVC::selectedCityChanged() {
    city_ = OVCitySelectedVC::selectedCity();
    updateCityTitle();
}

// A switch is reported twice: once as the fixed event of its index, and once by title if the page
// has one. The index follows the page order built in viewDidLoad, so reordering the pages means
// changing these cases and the guide test below.
void OVESportContainerVC::containerViewItemIndex(std::int64_t index, const Ref<UIViewController>& controller) {
    switch (index) {
        case 0: eventEsportMatch(); break;
        case 1: eventEsportGuess(); break;
        case 2: eventEsportMy(); break;
        case 3: eventEsportFound(); break;
        default: break;
    }
    if (controller && !controller->title().empty()) eventInfoMenuItem(controller->title());
    // The guessing guide appears only on a switch to page 1, and only while the guide view itself
    // says it is still due.
    if (index == 1 && OVUserGuideView::shouldShowGuideWithType(OVUserGuideView::kGuessHome)) {
        New<OVUserGuideView>(OVUserGuideView::kGuessHome, nullptr)->show();
    }
}

void OVESportContainerVC::containerViewTapCurrentController(const Ref<UIViewController>&) {}
