/*
 * Shows a grouped table whose rows come from dataArray and whose taps are told apart by section
 * and row number, not by title. Most rows push a screen looked up by class name; the others clear
 * the image cache or call a feedback function installed from outside. The cache size is measured
 * on a background queue, stored on the main queue and written into its row when that cell is
 * displayed. The feedback function is shared by all instances and guarded by a mutex.
 */
#include "personal/setting/OVSettingViewController.h"

#include <cstdio>
#include <mutex>

#include "6_util/UIColor+HexString.h"
#include "core/ClassRegistry.h"
#include "core/DispatchQueue.h"
#include "hud/OVHudUtil.h"
#include "network/cache/ImageCache.h"
#include "router/OVAppInnerJumpHelper.h"
#include "router/OVUnservedLinkViewController.h"
#include "session/OVSession.h"
#include "storage/NSBundle.h"
#include "storage/NSFileManager.h"
#include "uikit/CALayer.h"
#include "uikit/TapBlockDelegate.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"

OV_REGISTER_CLASS(OVSettingViewController);

namespace {

// Lets the router build this screen by name; the request is ignored because the screen takes no
// parameters. The cast gives the lambda the base pointer as its return type.
OV_JUMP_SCREEN_BUILDER(OVSettingViewController, [](const OVJumpScreenRequest&) {
    return std::static_pointer_cast<UIViewController>(New<OVSettingViewController>());
});

// A static inside a function is built on first use, so setFeedbackOpener works even when called
// during another file's static initialisation. The opener below follows the same pattern.
std::mutex& settingFeedbackMutex() {
    static std::mutex mutex;
    return mutex;
}

OVSettingViewController::FeedbackOpener& settingFeedbackOpener() {
    static OVSettingViewController::FeedbackOpener opener;
    return opener;
}

// A screen by class name: the router's builder when there is one, else the
// registered class, else the router's least form of it.
Ref<UIViewController> settingScreenNamed(const std::string& name, std::map<std::string, std::string> texts = {}) {
    auto screen = OVAppInnerJumpHelper::screenFor({name, std::move(texts), {}, {}});
    // An OVUnservedLinkViewController here means the router had no real screen for the name, so
    // the class registry is tried next. A screen made by the registry gets only its name: the
    // texts were moved into the router's request and do not reach it.
    if (std::dynamic_pointer_cast<OVUnservedLinkViewController>(screen)) {
        if (auto made = ClassRegistry::createAs<UIViewController>(name)) return made;
    }
    return screen;
}

std::string settingText(const std::string& key) { return NSBundle::mainBundle()->localizedString(key, key); }

}  // namespace

void OVSettingViewController::setFeedbackOpener(FeedbackOpener opener) {
    std::lock_guard lock(settingFeedbackMutex());
    settingFeedbackOpener() = std::move(opener);
}

const std::vector<std::vector<std::string>>& OVSettingViewController::dataArray() {
    if (dataArray_.empty()) {
        // Positions matter here: tableViewDidSelectRowAtIndexPath, tableViewWillDisplayCell and
        // refreshCacheSize address rows by fixed numbers, such as section 2, row 0 for the cache.
        // Moving or inserting a row means changing those places too.
        dataArray_ = {{"编辑个人资料"}, {"我的话题", "我的收藏", "我的送礼详情"}, {"清空缓存", "意见反馈", "关于软件"}};
    }
    return dataArray_;
}

void OVSettingViewController::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    setTitle(settingText("设置"));
    view()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));

    tableView_ = New<UITableView>(view()->bounds(), UITableViewStyle::Grouped);
    tableView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    tableView_->setBackgroundColor(UIColor::clearColor());
    tableView_->setBackgroundView(nullptr);
    tableView_->setSeparatorColor(UIColor_HexString::colorWithHexString("0xe6e6e8"));
    // The controller owns the table, so it hands over weak references to itself to avoid an
    // ownership cycle.
    tableView_->setDataSource(weakSelf<OVSettingViewController>());
    tableView_->setDelegate(weakSelf<OVSettingViewController>());
    view()->addSubview(tableView_);

    const CGFloat width = tableView_->bounds().width();
    auto footer = New<UIView>(CGRect{0, 0, width, 60});
    logoutButton_ = UIButton::buttonWithType(UIButtonType::Custom);
    // Leaves 60 points on each side: a table 320 wide gives a button 200 wide. With a height of 40
    // in a footer of 60, 10 points stay free above and below, and the corner radius of 20 rounds
    // the ends fully.
    logoutButton_->setFrame(CGRect{60, 10, width - 120, 40});
    logoutButton_->setBackgroundColor(UIColor_HexString::colorWithHexString("0x10628C"));
    logoutButton_->setTitle(settingText("退出登录"), UIControlStateNormal);
    logoutButton_->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    logoutButton_->titleLabel()->setFont(UIFont::systemFontOfSize(15));
    logoutButton_->layer()->setCornerRadius(20);
    logoutButton_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    const Weak<OVSettingViewController> weak = weakSelf<OVSettingViewController>();
    logoutButton_->addTarget(
        selfRef<OVSettingViewController>(),
        [weak](UIControl&, UIEvent*) {
            if (auto self = weak.lock()) self->logoutAction();
        },
        UIControlEventTouchUpInside);
    footer->addSubview(logoutButton_);
    tableView_->setTableFooterView(footer);
}

void OVSettingViewController::viewWillAppear(bool animated) {
    OVBaseViewController::viewWillAppear(animated);
    // The screen that was showing before may have hidden the bar, so it is brought back on each
    // appearance.
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
    // Measured on each appearance, as the cache may have grown while another screen was in front.
    refreshCacheSize();
}

void OVSettingViewController::logoutAction() {
    TapBlockDelegate::showAlert("", kLogoutQuestion, "取消", {"确定"}, [](std::size_t index) {
        // Index 1 is the confirm button, which follows the cancel button; any other index leaves
        // the session as it is.
        if (index == 1) OVSession::sharedInstance()->logout();
    });
}

std::int64_t OVSettingViewController::imageCacheSize() {
    return static_cast<std::int64_t>(ImageCache::shared().diskSize());
}

bool OVSettingViewController::clearImageCache() {
    auto& cache = ImageCache::shared();
    cache.clearDisk();
    // Success is judged by the result on disk: the cache counts as cleared only if nothing exists
    // at its path any more.
    return !NSFileManager::defaultManager().fileExists(cache.diskCachePath());
}

void OVSettingViewController::refreshCacheSize() {
    // The strong reference keeps the controller alive until the main-queue block has run, even if
    // the screen is popped during the measurement.
    const Ref<OVSettingViewController> self = selfRef<OVSettingViewController>();
    DispatchQueue::global()->async([self] {
        const auto bytes = imageCacheSize();
        // cacheSize_ and the table are touched only on the main queue; the background block just
        // carries the byte count over.
        DispatchQueue::main()->async([self, bytes] {
            // Bytes to megabytes: 1572864 / 1024 / 1024 = 1.5, displayed as "1.50MB".
            self->cacheSize_ = static_cast<double>(bytes) / 1024 / 1024;
            // The table does not exist before viewDidLoad; the size is still stored then and
            // appears when the row is first displayed.
            if (self->tableView_) {
                self->tableView_->reloadRowsAtIndexPaths({NSIndexPath::indexPathForRow(0, 2)},
                                                         UITableViewRowAnimation::Automatic);
            }
        });
    });
}

void OVSettingViewController::clearCacheTapped() {
    const Weak<OVSettingViewController> weak = weakSelf<OVSettingViewController>();
    DispatchQueue::global()->async([weak] {
        // Deleting files may take long, so it runs off the main queue. The size is measured again
        // only after the deletion has finished.
        const bool cleared = clearImageCache();
        DispatchQueue::main()->async([weak, cleared] {
            // The refresh needs a living controller, but the result message appears even if the
            // user has already left the screen.
            if (auto self = weak.lock()) self->refreshCacheSize();
            OVHudUtil::showText(cleared ? "清除成功" : "清除失败");
        });
    });
}

NSInteger OVSettingViewController::numberOfSectionsInTableView(UITableView&) {
    return static_cast<NSInteger>(dataArray().size());
}

NSInteger OVSettingViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger section) {
    const auto& data = dataArray();
    // The sign is checked before the cast, since a negative section would turn into a huge
    // unsigned number.
    return section >= 0 && static_cast<std::size_t>(section) < data.size()
               ? static_cast<NSInteger>(data[static_cast<std::size_t>(section)].size())
               : 0;
}

Ref<UITableViewCell> OVSettingViewController::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                            const NSIndexPath& indexPath) {
    auto cell = tableView.dequeueReusableCellWithIdentifier("cell");
    // The Value1 style provides the right-hand detail label that tableViewWillDisplayCell fills
    // with the cache size.
    if (!cell) cell = New<UITableViewCell>(UITableViewCellStyle::Value1, "cell");
    cell->setAccessoryType(UITableViewCellAccessoryType::DisclosureIndicator);
    cell->textLabel()->setTextColor(UIColor_HexString::colorWithHexString("0x333333"));
    cell->textLabel()->setFont(UIFont::systemFontOfSize(15));
    // There is no range check here: the indexes must stay within the counts reported by the two
    // methods above.
    cell->textLabel()->setText(
        dataArray()[static_cast<std::size_t>(indexPath.section())][static_cast<std::size_t>(indexPath.row())]);
    return cell;
}

std::optional<CGFloat> OVSettingViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return 44;
}

void OVSettingViewController::tableViewWillDisplayCell(UITableView&, UITableViewCell& cell,
                                                       const NSIndexPath& indexPath) {
    if (!cell.detailTextLabel()) return;
    const bool cacheRow = indexPath.section() == 2 && indexPath.row() == 0;
    char text[32] = {0};
    // For other rows the buffer stays an empty string. It is still assigned below, because a
    // reused cell could otherwise keep showing the cache size.
    if (cacheRow) std::snprintf(text, sizeof text, "%.2fMB", cacheSize_);
    cell.detailTextLabel()->setText(text);
}

void OVSettingViewController::pushScreen(const Ref<UIViewController>& screen) {
    if (auto nav = navigationController(); nav && screen) nav->pushViewController(screen, true);
}

void OVSettingViewController::tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    const auto section = indexPath.section();
    const auto row = indexPath.row();
    if (section == 0 && row == 0) {
        pushScreen(settingScreenNamed("OVPersonalInfoSettingVC"));
    } else if (section == 1 && row == 0) {
        pushScreen(settingScreenNamed("OVPostListViewController", {{"type", "10"}, {"title", "我的话题"}}));
    } else if (section == 1 && row == 1) {
        pushScreen(settingScreenNamed("OVMyCollectVC"));
    } else if (section == 1 && row == 2) {
        pushScreen(settingScreenNamed("OVGiftSendDetailViewController"));
    } else if (section == 2 && row == 0) {
        clearCacheTapped();
    } else if (section == 2 && row == 1) {
        FeedbackOpener opener;
        {
            // The opener is copied under the lock and called after its release, so it may itself
            // call setFeedbackOpener without a deadlock. If none is installed, the row does
            // nothing.
            std::lock_guard lock(settingFeedbackMutex());
            opener = settingFeedbackOpener();
        }
        if (opener) opener(selfRef<OVSettingViewController>());
    } else if (section == 2 && row == 2) {
        pushScreen(settingScreenNamed("OVPersonalAboutViewController"));
    }
}
