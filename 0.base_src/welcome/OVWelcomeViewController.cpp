/*
 * Decides at load time between showing a cached advertisement and leaving at once, and refreshes
 * the cache over the network for later. viewDidLoad reads the cached reply, shows its first item
 * only if the picture is already stored locally, and starts loadAdData either way. Control leaves
 * through enter: directly when there is nothing to show, from the loading view's skip block, or
 * from viewDidAppear once the advertisement's page has been opened. The didSelectedEnter block has
 * to be set before the view loads, because an immediate enter without it does nothing and is not
 * repeated.
 */
#include "welcome/OVWelcomeViewController.h"

#include "core/Value.h"
#include "device/imagecache/ImageCache.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "device/popgesture/FullscreenPopGesture.h"
#include "network/mapping/ModelMapper.h"
#include "network/mapping/ModelMapping.h"
#include "news/OVInfoApiClient.h"
#include "news/OVInfoCacheUtil.h"
#include "news/OVInfoConstant.h"
#include "news/OVInfoWebBrowserViewController.h"
#include "news/OVInformationRsp.h"
#include "storage/NSBundle.h"
#include "storage/NSError.h"
#include "storage/NSUserDefaults.h"
#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UIScrollView.h"
#include "welcome/OVLoadingView.h"

namespace {
// The news-search query of the launch advertisement.
constexpr const char* kAdChannel = "20193";
constexpr const char* kAdDataType = "json";
// Guide pages for screens taller than this use the "_l" images.
constexpr CGFloat kTallScreenHeight = 481;
}  // namespace

OVWelcomeViewController::OVWelcomeViewController() {
    // A height of 480 takes the plain names and 568 the "_l" ones; exactly 481 still counts as
    // small.
    if (UIScreen::mainScreen()->bounds().height() > kTallScreenHeight) {
        imageArray_ = {"guide_image_l1", "guide_image_l2"};
    } else {
        imageArray_ = {"guide_image1", "guide_image2"};
    }
}

void OVWelcomeViewController::enter() {
    if (didSelectedEnter_) didSelectedEnter_();
}

void OVWelcomeViewController::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    UIViewController_PopGesture::setPrefersNavigationBarHidden(selfRef<UIViewController>(), true);

    // The guide stays off whatever its mark says.
    auto defaults = NSUserDefaults::standardUserDefaults();
    [[maybe_unused]] auto guideMark = defaults->integerForKey(kGuideUserDefaultKey);
    // This overwrites whatever setShowGuideView stored before loading. A value set afterwards
    // still counts, since the skip block and viewDidAppear test the flag when they run.
    showGuideView_ = false;
    if (showGuideView_) {
        createGuideView();
        defaults->setInteger(kGuideUserDefaultKey, 3);
    }

    bool adShown = false;
    // Reads the entry that loadAdData saves under the same code. A value that is not an object
    // skips the mapping and counts as no advertisement.
    Value cached = OVInfoCacheUtil::sharedInstance()->getInfoDataWithCode(OVInfoConstant::sharedInstance()->defaultAdCode());
    Ref<NSError> error;
    auto reply = cached.is_object() ? ModelMapper::modelOfClass<OVInformationRsp>(cached, &error) : nullptr;
    if (reply && !error && !reply->indexdata.empty()) {
        adModel_ = reply->indexdata.front();
        // The first item may itself be null; the empty picture then rules the advertisement out.
        const std::string& picture = adModel_ ? adModel_->newspic : std::string();
        // The countdown starts as soon as the loading view is created, so a picture that still had
        // to be downloaded could use up its three seconds.
        if (!picture.empty() && ImageCache_WebImage::imageExistsForKey(picture)) {
            createLoadingViewWithURL(picture);
            adShown = true;
        }
    }

    // Comes after the cached reply has been read, because its completion replaces that same entry.
    loadAdData();

    if (!adShown && !showGuideView_) enter();
}

// The first appearance finds appearHide_ false and leaves the countdown alone; only a tap on the
// picture sets the flag.
void OVWelcomeViewController::viewDidAppear(bool animated) {
    OVBaseViewController::viewDidAppear(animated);
    // Back from the advertisement's page.
    if (appearHide_ && !showGuideView_) enter();
}

void OVWelcomeViewController::createLoadingViewWithURL(const std::string& url) {
    auto loading = New<OVLoadingView>(view()->bounds());
    Weak<OVWelcomeViewController> weak = selfRef<OVWelcomeViewController>();
    loading->setSkipBlock([weak] {
        auto self = weak.lock();
        if (self && !self->showGuideView_) self->enter();
    });
    loading->setImageClickBlock([weak] {
        if (auto self = weak.lock()) {
            // Set before the page is pushed, so that the next viewDidAppear, on the way back,
            // closes the welcome screen.
            self->appearHide_ = true;
            self->showAdDetail();
        }
    });
    view()->addSubview(loading);
    // Held weakly: the view hierarchy owns the loading view, and loadingView() becomes null once
    // that view has removed itself and is released.
    loadingView_ = loading;
    UIImageView_WebCache::setImageWithURL(loading->loadingImageView(), url);
}

void OVWelcomeViewController::createGuideView() {
    auto root = view();
    const CGRect bounds = root->bounds();
    auto scrollView = New<UIScrollView>(bounds);
    scrollView->setPagingEnabled(true);
    scrollView->setShowsHorizontalScrollIndicator(false);
    // One screen width per image: at a width of 375 two images give a content width of 750, and
    // the second page starts at x 375.
    scrollView->setContentSize(CGSize{bounds.width() * imageArray_.size(), bounds.height()});
    root->addSubview(scrollView);

    auto bundle = NSBundle::mainBundle();
    for (std::size_t i = 0; i < imageArray_.size(); ++i) {
        const CGFloat x = bounds.width() * i;
        auto page = New<UIImageView>(CGRect{x, 0, bounds.width(), bounds.height()});
        auto path = bundle->pathForResource("OrvynFrameworks.bundle/" + imageArray_[i] + "@2x", "png");
        if (!path.empty()) page->setImage(UIImage::imageWithContentsOfFile(path));
        scrollView->addSubview(page);
        // Only the last page gets the enter button, so the user has to swipe through the guide to
        // reach it.
        if (i + 1 == imageArray_.size()) {
            auto enterButton = UIButton::buttonWithType(UIButtonType::Custom);
            enterButton->setFrame(CGRect{x, bounds.height() - 60, bounds.width(), 50});
            Weak<OVWelcomeViewController> weak = selfRef<OVWelcomeViewController>();
            enterButton->addTarget(
                selfRef<OVWelcomeViewController>(),
                [weak](UIControl&, UIEvent*) {
                    if (auto self = weak.lock()) self->enter();
                },
                UIControlEventTouchUpInside);
            scrollView->addSubview(enterButton);
        }
    }
}

void OVWelcomeViewController::loadAdData() {
    const std::string adCode = OVInfoConstant::sharedInstance()->defaultAdCode();
    Value param = OVInfoApiClient::infomationsParamWithChannel(kAdChannel, adCode, kAdDataType, 1, 1);
    // Only the cache changes: the advertisement fetched now is the next launch's.
    OVInfoApiClient::getInfomationsWithParam(
        param,
        [adCode](const Ref<HTTPRequestOperation>&, const Ref<OVInformationRsp>& reply) {
            // Without a reply the previously cached advertisement stays in place.
            if (!reply) return;
            if (!reply->indexdata.empty() && reply->indexdata.front()) {
                const std::string& picture = reply->indexdata.front()->newspic;
                // viewDidLoad shows only pictures already in the image cache, so the picture has
                // to be fetched along with the reply.
                if (!picture.empty() && !ImageCache_WebImage::imageExistsForKey(picture)) {
                    ImageCache_WebImage::prefetch({picture});
                }
            }
            // A reply without items is saved too; it replaces the old advertisement, and the next
            // launch then shows none.
            Value dictionary = ModelMapper::JSONDictionaryFromModel(*reply);
            if (dictionary.is_object()) OVInfoCacheUtil::sharedInstance()->saveInfoData(dictionary, adCode);
        },
        nullptr);
}

void OVWelcomeViewController::showAdDetail() {
    auto browser = New<OVInfoWebBrowserViewController>();
    browser->setInformationModel(adModel_);
    if (auto nav = navigationController()) nav->pushViewController(browser, true);
}
