/*
 * Turns a fixed table into the five tabs when the view loads, then keeps them current as events
 * arrive. The community sign-in handler registers the controller as delegate of both message
 * sources and fetches their unread counts. Those two counts meet in refreshMessageBadge(), which
 * writes their sum on the fifth tab. Whether the account is a team decides the fifth tab's root
 * and also whether the floating button follows the tab bar. Blocks handed to outside objects hold
 * the controller weakly and do nothing once it has gone.
 */
#include "start/OVHomeViewController.h"

#include <array>

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "99_im/db/OVChatDatabaseUtil.h"
#include "99_im/OVChatMessageManager.h"
#include "community/OVPostApiData.h"
#include "community/model/OVBattleModel.h"
#include "community/tweet/OVTweetMessageTool.h"
#include "core/ClassRegistry.h"
#include "core/DispatchQueue.h"
#include "core/NSNotificationCenter.h"
#include "personal/suspend/SuspendButtonController.h"
#include "personal/suspend/SuspendButtonManager.h"
#include "uikit/ShapedButton.h"
#include "social/clan/OVClanContainerViewController.h"
#include "start/UINavigationController+OVOrientation.h"
#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UIDevice.h"
#include "uikit/UIImage.h"
#include "uikit/UINavigationBar.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITabBar.h"
#include "uikit/UITabBarItem.h"
#include "userhome/home/OVTweetHomeVC.h"

namespace {
// One row per tab: titleKey is a localization key, the image names go through originalImage(), and
// rootClass is the name makeRoot() resolves.
struct TabSpec {
    const char* titleKey;
    const char* image;
    const char* selectedImage;
    const char* rootClass;
};

// A row's position is its tab index, so the last row has to stay at kMeTabIndex, where the badge
// and the team replacement apply. With too few rows the array still compiles, but the remaining
// rows hold null names.
constexpr std::array<TabSpec, OVHomeViewController::kTabCount> kTabs{{
    {"TabBarItem_info", "tab_icon_info", "tab_icon_info_sel", "OVInfoContainerViewController"},
    {"TabBarItem_tv", "tab_icon_plu", "tab_icon_plu_sel", "OVTVContainerViewController"},
    {"TabBarItem_match", "tab_icon_match", "tab_icon_match_sel", "OVESportContainerVC"},
    {"TabBarItem_post", "tab_icon_tweet", "tab_icon_tweet_sel", "OVPostMainVC"},
    {"TabBarItem_me", "tab_icon_me", "tab_icon_me_sel", "OVTweetHomeVC"},
}};
constexpr const char* kTeamHomeClass = "OVClanContainerViewController";
constexpr const char* kTitleNormalColor = "0xa6abb1";
constexpr const char* kTitleSelectedColor = "0x36a6fa";
constexpr const char* kBarTintColor = "0x1b2838";

// Asked for afresh on each call, so a changed user is seen at once; the result can be null and
// callers test it.
Ref<OVPostLoginUserInfo> communityUser() { return OVPostApiData::sharedInstance()->userInfo(); }

// Without a signed-in user the answer is false, so such a session gets the personal layout.
bool isTeamAccount() {
    auto user = communityUser();
    return user && user->isMainGroup != 0;
}

// AlwaysOriginal keeps the picture's own colours; a tab bar would otherwise draw it as a template
// in its tint colour.
Ref<UIImage> originalImage(const char* name) {
    auto image = UIImage_Orvyn::ovImageNamed(name);
    return image ? image->imageWithRenderingMode(UIImageRenderingMode::AlwaysOriginal) : nullptr;
}

// The team page is built directly because it needs a model carrying the user's uid; the other
// roots need no arguments and come from the registry by name.
Ref<UIViewController> makeRoot(const std::string& className) {
    if (className == kTeamHomeClass) {
        auto team = New<OVBattleModel>();
        if (auto user = communityUser()) team->uid = user->uid;
        auto clan = OVClanContainerViewController::initWithTeamModel(team);
        clan->setIsMainHome(true);
        return clan;
    }
    auto root = ClassRegistry::createAs<UIViewController>(className);
    if (auto home = as<OVTweetHomeVC>(root)) {
        home->setIsMainHome(true);
        home->setUserType(0);
    }
    // A page whose subsystem is missing from the build still gets its tab.
    return root ? root : New<UIViewController>();
}
}  // namespace

// Index 4 gives the team class for a team account and "OVTweetHomeVC" otherwise; index 2 gives
// "OVESportContainerVC" for both, and index 5 or above gives an empty string.
std::string OVHomeViewController::rootClassNameAt(std::size_t index, bool teamAccount) {
    if (index >= kTabs.size()) return "";
    if (index == kMeTabIndex && teamAccount) return kTeamHomeClass;
    return kTabs[index].rootClass;
}

OVHomeViewController::~OVHomeViewController() {
    // The observer id belongs to this one bar, so both are kept together; a bar that has already
    // gone needs no removal.
    if (auto bar = observedTabBar_.lock()) bar->removeHiddenObserver(tabBarHiddenObserver_);
    NSNotificationCenter::defaultCenter().removeObserver(this);
    OVTweetMessageTool::sharedInstance()->removeDelegate(this);
}

void OVHomeViewController::didInit() {
    UITabBarController::didInit();
    Weak<OVHomeViewController> weak = weakSelf<OVHomeViewController>();
    auto& center = NSNotificationCenter::defaultCenter();
    // The leading :: picks the notification's name; without it the lookup would find the member
    // function that is called inside the block.
    center.addObserver(this, ::messageTypeOfPostLoginSuccess, [weak](const NSNotification& note) {
        if (auto self = weak.lock()) self->messageTypeOfPostLoginSuccess(note);
    });
    center.addObserver(this, UIDeviceOrientationDidChangeNotification, [weak](const NSNotification&) {
        if (auto self = weak.lock()) self->orientationDidChange();
    });
}

void OVHomeViewController::viewDidLoad() {
    UITabBarController::viewDidLoad();
    // Read once, so all tabs are built for the same kind of account; a later change does not swap
    // the fifth root here.
    const bool team = isTeamAccount();
    NSTextAttributes normal, selected;
    normal.foregroundColor = UIColor_HexString::colorWithHexString(kTitleNormalColor);
    selected.foregroundColor = UIColor_HexString::colorWithHexString(kTitleSelectedColor);

    std::vector<Ref<UIViewController>> tabs;
    for (std::size_t i = 0; i < kTabs.size(); ++i) {
        auto item = New<UITabBarItem>(NSBundle_Orvyn::ovLocalizedString(kTabs[i].titleKey),
                                      originalImage(kTabs[i].image), originalImage(kTabs[i].selectedImage));
        item->setTitleTextAttributes(normal, UIControlStateNormal);
        item->setTitleTextAttributes(selected, UIControlStateSelected);
        auto root = makeRoot(rootClassNameAt(i, team));
        root->setTabBarItem(item);
        auto navigation = New<UINavigationController>(root);
        navigation->navigationBar()->setTranslucent(false);
        // A tab bar shows the items of its direct children, here the navigation controllers, and
        // refreshMessageBadge() sets the badge on this same item.
        navigation->setTabBarItem(item);
        tabs.push_back(navigation);
    }
    setViewControllers(std::move(tabs));

    auto bar = tabBar();
    bar->setTintColor(UIColor_HexString::colorWithHexString(kTitleNormalColor));
    bar->setBarTintColor(UIColor_HexString::colorWithHexString(kBarTintColor));
    bar->setTranslucent(false);
    Weak<OVHomeViewController> weak = weakSelf<OVHomeViewController>();
    observedTabBar_ = bar;
    tabBarHiddenObserver_ = bar->addHiddenObserver([weak](bool hidden) {
        if (auto self = weak.lock()) self->tabBarHiddenDidChange(hidden);
    });

    SuspendButtonController::setSuspendSuperView(view());
    auto manager = SuspendButtonManager::instance();
    manager->setParentVC(selfRef<UIViewController>());
    manager->setSuspendButtonMoveToEdgeStyle(1);
}

void OVHomeViewController::tabBarHiddenDidChange(bool hidden) {
    // The sign-in handler hides the floating button for team accounts; without this return, a
    // reappearing tab bar would show it again.
    if (isTeamAccount()) return;
    SuspendButtonManager::instance()->setHidden(hidden);
    if (hidden) return;
    Weak<OVHomeViewController> weak = weakSelf<OVHomeViewController>();
    // The raise waits a second, in which the controller may go away or the button may move to
    // another view; hence the weak reference and the superview check.
    DispatchQueue::main()->after(kFloatButtonRaiseDelay, [weak] {
        auto self = weak.lock();
        if (!self) return;
        auto button = SuspendButtonManager::instance()->getFloatButton();
        if (button->superview() == self->view()) self->view()->bringSubviewToFront(button);
    });
}

void OVHomeViewController::messageTypeOfPostLoginSuccess(const NSNotification&) {
    if (isTeamAccount()) SuspendButtonManager::instance()->setHidden(true);
    auto tool = OVTweetMessageTool::sharedInstance();
    // Registering comes before loadNoReadCountIfNeed() at the end, so a change reported during
    // that load reaches this controller.
    tool->addDelegate(weakSelf<OVHomeViewController>());
    OVChatMessageManager::instance()->addDelegate(weakSelf<OVHomeViewController>());
    messageUnReadCount_ = tool->getNoReadTotal();
    refreshMessageBadge();
    Weak<OVHomeViewController> weak = weakSelf<OVHomeViewController>();
    // The chat count arrives through a completion, so the badge is refreshed twice: first with the
    // chat count held so far, then with the new one.
    OVChatDatabaseUtil::instance()->getUnReadMessagesCountCompletion([weak](int count) {
        auto self = weak.lock();
        if (!self) return;
        self->chatMessageUnReadCount_ = count;
        self->refreshMessageBadge();
    });
    tool->loadNoReadCountIfNeed();
}

void OVHomeViewController::messageNoReadHadChange() {
    // This callback carries no number, so the count is read from the tool; the chat callback below
    // brings its own total, which replaces the old one.
    messageUnReadCount_ = OVTweetMessageTool::sharedInstance()->getNoReadTotal();
    refreshMessageBadge();
}

void OVHomeViewController::messageNoReadHasTotalChange(std::int64_t total) {
    chatMessageUnReadCount_ = total;
    refreshMessageBadge();
}

void OVHomeViewController::refreshMessageBadge() {
    const auto& tabs = viewControllers();
    // Before viewDidLoad() has set the tabs there is nothing to mark; the counts stay stored for
    // the next refresh.
    if (tabs.size() <= kMeTabIndex) return;
    // 70 community and 29 chat messages show "99", 70 and 30 show "99+", and a sum of 0 leaves the
    // value empty, which removes the badge.
    const std::int64_t total = messageUnReadCount_ + chatMessageUnReadCount_;
    std::optional<std::string> badge;
    if (total >= 100) {
        badge = "99+";
    } else if (total != 0) {
        badge = std::to_string(total);
    }
    tabs[kMeTabIndex]->tabBarItem()->setBadgeValue(badge);
}

void OVHomeViewController::orientationDidChange() {
    // iOS can hide the status bar when a phone turns to landscape, so each rotation shows it again
    // in the light style.
    auto app = UIApplication::sharedApplication();
    app->setStatusBarHidden(false, false);
    app->setStatusBarStyle(UIStatusBarStyle::LightContent, false);
}

UIInterfaceOrientationMask OVHomeViewController::supportedInterfaceOrientations() const {
    // The answer comes from the selected tab's navigation controller; while none is selected, the
    // mask is portrait.
    auto navigation = as<UINavigationController>(selectedViewController());
    if (!navigation) return UIInterfaceOrientationMaskPortrait;
    return UINavigationController_OVOrientation::supportedInterfaceOrientations(*navigation);
}
