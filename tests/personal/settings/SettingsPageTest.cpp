// The settings page, its gear, the About page and the collections: the rows
// and where they lead, the cache size and its clearing, and the sign-out
// that asks first.
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "PersonalScreenTest.h"
#include "core/RunLoop.h"
#include "network/cache/ImageCache.h"
#include "personal/setting/OVMyCollectVC.h"
#include "personal/setting/OVPersonalAboutViewController.h"
#include "personal/setting/OVSettingView.h"
#include "personal/setting/OVSettingViewController.h"
#include "session/OVSession.h"
#include "support/PixelProbe.h"
#include "storage/NSFileManager.h"
#include "uikit/AlertPanelView.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UITestDriver.h"
#include "web/OVWebViewController.h"

namespace {

// The tests push a screen into a real window, call the table's methods or tap through a driver,
// and then read the navigation stack, the HUD, the session or the disk. Sizes, clearing and
// transitions finish on the run loop, so each action is followed by settling it or advancing its
// time before the result is read. Cache tests share the one ImageCache: pictures are stored in it,
// the page measures and clears it. To make a clearing fail, a helper object takes away the right
// to remove the cache's folder for a short while.
class SettingsPageTest : public personaltest::PersonalScreenTest {
protected:
    Ref<OVSettingViewController> open() {
        auto page = push(New<OVSettingViewController>());
        testenv::settle();
        return page;
    }
    // Asks the page for the cell of section 2, row 0, and runs the will-display step by hand, as
    // the table does for a row on screen. The text is read only after both steps have had their
    // chance to set it.
    std::string cacheRowDetail(const Ref<OVSettingViewController>& page) {
        auto& table = *page->tableView();
        const auto path = NSIndexPath::indexPathForRow(0, 2);
        auto cell = page->tableViewCellForRowAtIndexPath(table, path);
        page->tableViewWillDisplayCell(table, *cell, path);
        return cell->detailTextLabel()->text();
    }
    // The byte count also ends the URL, so pictures of different sizes are separate entries.
    void storeCachedPicture(std::size_t bytes) {
        ImageCache::shared().storeImageData(std::make_shared<Bytes>(bytes, 7), "http://p/" + std::to_string(bytes));
    }
};

TEST_F(SettingsPageTest, RowsInTheirSections) {
    auto page = open();
    // The order is part of the check, since the other tests choose rows by index: section 2, row 0
    // is the one that clears the cache.
    const std::vector<std::vector<std::string>> expected = {
        {"编辑个人资料"}, {"我的话题", "我的收藏", "我的送礼详情"}, {"清空缓存", "意见反馈", "关于软件"}};
    EXPECT_EQ(page->dataArray(), expected);
    EXPECT_EQ(page->numberOfSectionsInTableView(*page->tableView()), 3);
    EXPECT_EQ(page->title(), "设置");
}

TEST_F(SettingsPageTest, RowsOpenTheirScreens) {
    struct Case {
        NSInteger section;
        NSInteger row;
        std::string title;
    };
    // The titles are those of the opened screens, not of the rows: the row 关于软件 leads to a screen
    // titled 关于我们.
    const std::vector<Case> cases = {{1, 0, "我的话题"}, {1, 1, "我的收藏"}, {2, 2, "关于我们"}};
    for (const auto& c : cases) {
        auto page = open();
        page->tableViewDidSelectRowAtIndexPath(*page->tableView(), NSIndexPath::indexPathForRow(c.row, c.section));
        RunLoop::main().advance(0.5);
        ASSERT_NE(nav->topViewController(), page) << c.title;
        // Asking for the view loads it, for a screen that sets its title only while loading.
        nav->topViewController()->view();
        EXPECT_EQ(nav->topViewController()->title(), c.title);
    }
}

TEST_F(SettingsPageTest, CacheSizeShowsAndClearingEmptiesIt) {
    auto page = open();
    EXPECT_EQ(cacheRowDetail(page), "0.00MB");
    // 1024 * 1024 bytes must read as exactly 1.00MB, so the page divides by 1024 twice; dividing
    // by a million would show 1.05MB.
    storeCachedPicture(1024 * 1024);
    page->refreshCacheSize();
    testenv::settle();
    EXPECT_EQ(cacheRowDetail(page), "1.00MB");
    // The second round clears a cache that is already empty, which must count as a success too.
    for (int i = 0; i < 2; ++i) {
        page->tableViewDidSelectRowAtIndexPath(*page->tableView(), NSIndexPath::indexPathForRow(0, 2));
        testenv::settle();
        EXPECT_EQ(hudText(window), "清除成功");
        // Gives the first message time to go, so that the second round reads its own.
        RunLoop::main().advance(2);
    }
    EXPECT_EQ(cacheRowDetail(page), "0.00MB");
}

// Removing a folder needs write access to its parent. Root has it
// everywhere, so under root the clearing runs with the effective user of
// nobody, who may see the cache's folder (every folder above it searchable)
// but not remove it; anyone else meets a read-only parent.
class SettingsPageUnremovableCache {
public:
    // Takes the parent by cutting at the last slash: "/a/b/c" gives "/a/b". Without root, the
    // parent gets mode 0500 at once, so its entries can be listed but not removed; with root, the
    // user changes only in begin().
    explicit SettingsPageUnremovableCache(const std::string& folder)
        : parent_(folder.substr(0, folder.rfind('/'))), asRoot_(::geteuid() == 0) {
        if (asRoot_) {
            // Climbs from the parent to the top: "/a/b", then "/a", then an empty text, which ends
            // the loop.
            for (std::string dir = parent_; dir.size() > 1; dir = dir.substr(0, dir.rfind('/'))) {
                struct stat info {};
                // A folder that cannot be examined or that others can already search is left as it
                // is; only changed folders are recorded.
                if (::stat(dir.c_str(), &info) != 0 || (info.st_mode & S_IXOTH)) continue;
                // The old mode is noted before the change. The mask 07777 drops the file type and
                // keeps the special bits along with the permissions.
                opened_.emplace_back(dir, info.st_mode & 07777);
                ::chmod(dir.c_str(), (info.st_mode & 07777) | S_IXOTH);
            }
        } else {
            ::chmod(parent_.c_str(), 0500);
        }
    }
    // Held only around the clearing: the rest of the test runs as before.
    void begin() { ok_ = !asRoot_ || ::seteuid(kNobody) == 0; }
    // The way back to root stands before the && so that it is tried even when begin() failed; ok_
    // stays true only if both changes worked.
    void end() {
        if (asRoot_) ok_ = ::seteuid(0) == 0 && ok_;
    }
    bool ok() const { return ok_; }
    // Needs end() to have run first: as nobody, the process could not change the modes of root's
    // folders back.
    ~SettingsPageUnremovableCache() {
        if (!asRoot_) ::chmod(parent_.c_str(), 0700);
        for (const auto& [dir, mode] : opened_) ::chmod(dir.c_str(), mode);
    }

private:
    static constexpr uid_t kNobody = 65534;
    std::string parent_;
    bool asRoot_;
    bool ok_ = false;
    std::vector<std::pair<std::string, mode_t>> opened_;
};

TEST_F(SettingsPageTest, FailedClearSaysSo) {
    auto page = open();
    // Puts something on disk, so that there is a folder whose removal can fail.
    storeCachedPicture(2048);
    const std::string folder = ImageCache::shared().diskCachePath();
    ASSERT_TRUE(NSFileManager::defaultManager().fileExists(folder));
    {
        // The block ends the object's life before the checks, so they and the cleanup after the
        // test run with the usual rights.
        SettingsPageUnremovableCache unremovable(folder);
        unremovable.begin();
        page->tableViewDidSelectRowAtIndexPath(*page->tableView(), NSIndexPath::indexPathForRow(0, 2));
        // The settling belongs between begin() and end(): the clearing must do its work while the
        // rights are still missing.
        testenv::settle();
        unremovable.end();
        // Had the user not changed, root could have removed the folder, and the checks below would
        // blame the page for it.
        ASSERT_TRUE(unremovable.ok()) << "could not change the effective user";
    }
    EXPECT_TRUE(NSFileManager::defaultManager().fileExists(folder));
    EXPECT_EQ(hudText(window), "清除失败");
}

TEST_F(SettingsPageTest, SignOutAsksFirst) {
    signInAccount();
    auto page = open();
    UITestDriver driver(window);
    ASSERT_TRUE(driver.tap(page->logoutButton()));
    ASSERT_TRUE(driver.findByText(OVSettingViewController::kLogoutQuestion));
    ASSERT_TRUE(driver.tapText("取消"));
    // Lets the panel go away before the button beneath it is tapped again.
    RunLoop::main().advance(0.5);
    EXPECT_TRUE(OVSession::sharedInstance()->isLogin());
    // The question must come up again after a cancel; only confirming it ends the session.
    ASSERT_TRUE(driver.tap(page->logoutButton()));
    ASSERT_TRUE(driver.tapText("确定"));
    RunLoop::main().advance(0.5);
    EXPECT_FALSE(OVSession::sharedInstance()->isLogin());
}

struct GearTapCounter : NSObject, OVSettingViewDelegate {
    int taps = 0;
    void settingViewTap(OVSettingView&) override { ++taps; }
};

TEST_F(SettingsPageTest, GearDotAndTaps) {
    auto gear = New<OVSettingView>();
    EXPECT_EQ(gear->frame().size, (CGSize{40, 40}));
    // The counts go to one gear in turn. A negative count shows no dot, and the last 0 comes after
    // a 1 to prove that the dot goes away again.
    for (const auto& [count, shown] : std::vector<std::pair<std::int64_t, bool>>{{0, false}, {-3, false}, {1, true}, {0, false}}) {
        gear->setHasNoreadNew(count);
        EXPECT_EQ(!gear->tipView()->isHidden(), shown) << count;
    }
    gear->settingClick();  // no delegate: nothing happens
    auto counter = New<GearTapCounter>();
    // The gear gets only a weak reference, so the local counter has to stay alive until the tap.
    gear->setDelegate(Weak<OVSettingViewDelegate>(counter));
    // Sends the button's own event and does not call settingClick, so the wiring between the two
    // is tested as well.
    gear->btn()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(counter->taps, 1);
}

TEST_F(SettingsPageTest, TheGearSitsTwelvePointsNearerTheBarsEdgeThanItsFrame) {
    auto plain = New<UIViewController>();
    // A plain view of the same size gives the edge to compare with, so the test does not depend on
    // the bar's own margin.
    auto plainView = New<UIView>(CGRect{0, 0, 40, 40});
    plain->navigationItem()->setRightBarButtonItem(New<UIBarButtonItem>(plainView));
    push(plain);
    const CGFloat plainMaxX = plainView->frame().maxX();

    auto withGear = New<UIViewController>();
    auto gear = New<OVSettingView>();
    withGear->navigationItem()->setRightBarButtonItem(New<UIBarButtonItem>(std::static_pointer_cast<UIView>(gear)));
    push(withGear);
    EXPECT_EQ(gear->alignmentRectInsets(), (UIEdgeInsets{0, 0, 0, 12}));
    // The bar places the alignment rectangle, 40 - 12 = 28 wide, where the plain view's edge was,
    // so the frame reaches 12 further. If the plain view ended at 359, the gear would end at 371.
    EXPECT_EQ(gear->frame().maxX(), plainMaxX + 12);
    // The gear is moved, not stretched.
    EXPECT_EQ(gear->frame().size, (CGSize{40, 40}));
}

TEST_F(SettingsPageTest, TermsLinkOpensTheShippedPage) {
    auto about = push(New<OVPersonalAboutViewController>());
    EXPECT_EQ(about->name()->text(), "随身苍穹战纪");
    about->itemClick();
    RunLoop::main().advance(0.5);
    // The cast gives null when another screen is on top, so the next line also checks that the tap
    // led to the web screen.
    auto terms = std::dynamic_pointer_cast<OVWebViewController>(nav->topViewController());
    ASSERT_TRUE(terms);
    testenv::settle();
    RunLoop::main().advance(0.1);
    // The shipped page itself shows, titled by its own title.
    EXPECT_EQ(terms->title(), "使用条款和隐私政策");
    // One text from the opening and one later heading show that the body was rendered, not just
    // the title taken.
    EXPECT_NE(UITestDriver(window).findByText("欢迎使用随身苍穹战纪。使用本软件即表示你同意以下条款。"), nullptr);
    EXPECT_NE(UITestDriver(window).findByText("四、联系我们"), nullptr);
}

TEST_F(SettingsPageTest, CollectionsHaveTwoPagesChangedOnlyByTheBar) {
    auto collect = push(New<OVMyCollectVC>());
    EXPECT_EQ(collect->title(), "我的收藏");
    EXPECT_EQ(collect->controllers().size(), 2u);
    // With scrolling off a swipe cannot change the page, which leaves the bar as the way to do it.
    EXPECT_FALSE(collect->scrollView()->isScrollEnabled());
    // A white bar with a blue stripe under the chosen page's blue title.
    ASSERT_TRUE(collect->segmentControl());
    collect->view()->layoutIfNeeded();
    // The probe returns its findings as texts, so a mismatch prints what is wrong; an empty list
    // is a pass. The layout above must come first, as the bar is judged by what it draws.
    EXPECT_EQ(stripeBarFaults(*collect->segmentControl(), 0x36a6fa, 0x36a6fa, 0x666666, {0, 1}),
              std::vector<std::string>{});
}

}  // namespace
