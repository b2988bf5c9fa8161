// The comic reader against a loopback news host: the chapter order, the badge
// of the newest chapter as the list grows, the reading position across
// visits and a shorter list, both ends of the list, a one-page chapter, the
// slider, and lists that are not what they should be.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/RunLoop.h"
#include "core/Value.h"
#include "gamedata/comic/OVCartoonBrowserViewController.h"
#include "gamedata/comic/OVCartoonHeaderView.h"
#include "gamedata/comic/OVCartoonList.h"
#include "gamedata/comic/OVCartoonReadingState.h"
#include "gamedata/comic/OVCartoonViewController.h"
#include "network/settings/DeploymentSettings.h"
#include "storage/NSBundle.h"
#include "storage/NSUserDefaults.h"
#include "core/BuildPaths.h"
#include "support/servers/HttpTestServer.h"
#include "uikit/NSIndexPath.h"
#include "uikit/ProgressHUD.h"
#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UICollectionView.h"
#include "uikit/UICollectionViewCell.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UISlider.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"

namespace {

// Runs the comic page and its reader as a user would, with the chapter list served by a loopback
// host. A test first publishes a list, then opens a page, which fetches it, and then taps or calls
// the page and checks titles, indexes and stored state. Two numberings meet here: the grid opens
// newest first, while browsIndex counts from 0 in the published order, so in a list of three, row
// 0 is index 2. The reading position and the newest-chapter mark live in the user defaults, which
// is how they pass from one page object to the next.
class ComicReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        UIApplication::resetForTesting();
        UIScreen::resetForTesting();
        // The settings load from the app's bundle before the pictures' folder becomes the main bundle.
        DeploymentSettings::shared().setString(-1, "newsWebHost", "127.0.0.1:" + std::to_string(server.port()));
        // The loopback host speaks plain http, and an empty scheme setting would make the list
        // address https.
        DeploymentSettings::shared().setString(-1, "newsWebScheme", "http");
        NSBundle::setMainBundlePath(buildpaths::generatedResourcesDir());
    }
    void TearDown() override {
        navigation = nullptr;
        window = nullptr;
        // With an empty host the list address is empty too, so a later page cannot ask for the
        // port of a server that is gone.
        DeploymentSettings::shared().setString(-1, "newsWebHost", "");
    }

    // Chapters named by number, with the given page counts.
    void publish(const std::vector<int>& pageCounts) {
        // The published order is oldest first, so the newest chapter is the last entry: {6, 7, 8}
        // makes chapter "1" with 6 pictures up to chapter "3" with 8. No reply is set up for the
        // picture addresses, which is why the tests look at titles and indexes and not at images.
        Value list = Value::array();
        for (std::size_t c = 0; c < pageCounts.size(); ++c) {
            Value pictures = Value::array();
            for (int p = 1; p <= pageCounts[c]; ++p) {
                pictures.push_back(server.url("/comic/" + std::to_string(c + 1) + "/" + std::to_string(p) + ".png"));
            }
            list.push_back(Value{{"name", std::to_string(c + 1)}, {"pictures", pictures}});
        }
        publishText(list.dump());
    }
    void publishText(const std::string& body) {
        // A test that publishes twice counts on the second body taking the place of the first
        // under the same path.
        server.reply("GET", OVCartoonViewController::kListPath, {200, "application/x-javascript; charset=utf-8", body});
    }

    // A fresh page in the tab's navigation, with the list arrived.
    Ref<OVCartoonViewController> openPage(std::size_t expectedChapters) {
        // Opening a second page within one test replaces the first along with its navigation and
        // window, which stands for a new visit; only stored state carries over.
        page = New<OVCartoonViewController>();
        navigation = New<UINavigationController>(page);
        window = New<UIWindow>();
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        // The count must match what was published. A mismatch runs into the five-second limit and
        // marks the test failed, but the function still returns the page, so later checks may fail
        // as a consequence. The request count in the message tells a list that was not asked for
        // from one that was not accepted.
        EXPECT_TRUE(RunLoop::main().runUntil([&] { return page->chapters().size() == expectedChapters; }, 5))
            << server.requests().size();
        // Nothing here clears the server's record, so on a second visit within a test an earlier
        // request already satisfies this.
        EXPECT_TRUE(RunLoop::main().runUntil([&] { return !server.requests().empty(); }, 5));
        // Lays out the grid with the chapters that have arrived, so a test can tap on it right
        // away.
        window->layoutIfNeeded();
        return page;
    }
    std::vector<std::string> gridNames() const {
        // Names come in the order the grid shows them, which changes with the order button.
        std::vector<std::string> names;
        for (const auto& chapter : page->dataArray()) names.push_back(chapter.name);
        return names;
    }
    bool badgeShownAt(NSInteger row) {
        // Asks the page itself for the cell, so the answer reflects the mark as it is now and not
        // a cell made earlier. The badge view has to exist in the cell even when it is hidden,
        // because the lookup by tag is used without a null check.
        auto cell = page->collectionViewCellForItemAtIndexPath(*page->collectionView(), NSIndexPath::indexPathForItem(row, 0));
        return !cell->contentView()->viewWithTag(OVCartoonViewController::kBadgeTag)->isHidden();
    }
    Ref<OVCartoonBrowserViewController> browser() {
        // Gives the push of the reader time to finish. If another controller is on top, the cast
        // below yields null, so callers assert the result before using it.
        driver.wait(0.5);
        return std::dynamic_pointer_cast<OVCartoonBrowserViewController>(navigation->topViewController());
    }

    // Declared first and therefore destroyed last: the page, navigation and window are gone before
    // the host they load from.
    testsupport::HttpTestServer server;
    Ref<OVCartoonViewController> page;
    Ref<UINavigationController> navigation;
    Ref<UIWindow> window;
    UITestDriver driver;
};


TEST_F(ComicReaderTest, TheListOpensNewestFirstAndTheOrderButtonSwitchesIt) {
    publish({6, 7, 8});
    openPage(3);
    EXPECT_EQ(server.requests().front().path, OVCartoonViewController::kListPath);
    EXPECT_EQ(gridNames(), (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_FALSE(page->orderStatuIsNormal());
    // The button names the order a tap will switch to, not the current one: it reads "正序" while
    // the grid is newest first, and "逆序" after the tap.
    EXPECT_EQ(page->headerView()->orderButton()->titleLabel()->text(), "正序");
    ASSERT_TRUE(driver.tapText("正序"));
    EXPECT_EQ(gridNames(), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(page->headerView()->orderButton()->titleLabel()->text(), "逆序");
}

TEST_F(ComicReaderTest, TheBadgeLeavesWhenTheNewestIsOpenedAndReturnsWhenTheListGrows) {
    publish({6, 7, 8});
    openPage(3);
    EXPECT_TRUE(badgeShownAt(0));
    EXPECT_FALSE(badgeShownAt(1));
    ASSERT_TRUE(driver.tapText("3"));
    auto reader = browser();
    ASSERT_TRUE(reader);
    EXPECT_EQ(page->browsIndex(), 2);
    EXPECT_EQ(reader->title(), "第 3 章 1/8");
    // The mark stores how many chapters the list had when its newest was opened, 3 here, and not
    // the index 2.
    EXPECT_EQ(OVCartoonReadingState::hadReadNewestCount(), 3);
    EXPECT_FALSE(badgeShownAt(0));

    // Four chapters against a mark of 3 make the newest one unread again.
    publish({6, 7, 8, 9});
    openPage(4);
    EXPECT_EQ(gridNames().front(), "4");
    EXPECT_TRUE(badgeShownAt(0));
    // Opening an older chapter leaves the mark alone.
    page->openChapterAtRow(2);
    // The rows now read 4, 3, 2, 1, so row 2 is chapter 2, index 1.
    EXPECT_EQ(page->browsIndex(), 1);
    EXPECT_TRUE(badgeShownAt(0));
}

TEST_F(ComicReaderTest, TheReadingPositionIsKeptAcrossVisits) {
    publish({6, 7, 8});
    openPage(3);
    // With no position stored, the button offers to begin and not to continue.
    EXPECT_EQ(page->headerView()->beginButton()->titleLabel()->text(), OVCartoonHeaderView::kBeginTitle);
    page->openChapterAtRow(1);  // chapter 2
    auto reader = browser();
    ASSERT_TRUE(reader);
    // Turning a page is enough to store the position; the reader is not closed first.
    reader->setCurrentPhotoIndex(4);
    EXPECT_EQ(reader->title(), "第 2 章 5/7");
    const Value stored = NSUserDefaults::standardUserDefaults()->objectForKey(OVCartoonReadingState::kBreakpointKey);
    // Both numbers are stored from 0, while the texts count from 1: index 1 and page 4 appear as
    // chapter 2, page 5 of 7.
    EXPECT_EQ(stored, (Value{{"index", 1}, {"page", 4}}));
    EXPECT_EQ(page->headerView()->beginButton()->titleLabel()->text(), " 续看2章");

    // The new page object has to find the position in the user defaults, since nothing else links
    // it to the earlier visit.
    openPage(3);
    EXPECT_EQ(page->headerView()->beginButton()->titleLabel()->text(), " 续看2章");
    ASSERT_TRUE(driver.tapText(" 续看2章"));
    reader = browser();
    ASSERT_TRUE(reader);
    EXPECT_EQ(page->browsIndex(), 1);
    EXPECT_EQ(reader->currentIndex(), 4u);
    // Continuing does not count as opening the newest chapter.
    EXPECT_EQ(OVCartoonReadingState::hadReadNewestCount(), 0);
}

TEST_F(ComicReaderTest, APositionOutsideAShorterListStartsAtTheFirstChapter) {
    // Index 7 lies beyond a list of three, whose indexes end at 2. Page 3 would exist in the
    // six-page first chapter, so the expected page 0 shows that the stored page is dropped
    // together with the chapter.
    OVCartoonReadingState::setBreakpoint(7, 3);
    publish({6, 7, 8});
    openPage(3);
    page->beginReading();
    auto reader = browser();
    ASSERT_TRUE(reader);
    EXPECT_EQ(page->browsIndex(), 0);
    EXPECT_EQ(reader->currentIndex(), 0u);
    EXPECT_EQ(reader->title(), "第 1 章 1/6");
}

TEST_F(ComicReaderTest, StoredStateIsCheckedWhenRead) {
    auto defaults = NSUserDefaults::standardUserDefaults();
    // Each value breaks a different rule: not an object, an index given as text, a negative index,
    // a missing page, and an index that is not whole. A rejected value reads as no position at
    // all, with no attempt to repair it.
    const Value bad[] = {Value("text"), Value{{"index", "1"}, {"page", 0}}, Value{{"index", -1}, {"page", 0}},
                         Value{{"index", 1}}, Value{{"index", 1.5}, {"page", 2}}};
    for (const auto& value : bad) {
        defaults->setObject(OVCartoonReadingState::kBreakpointKey, value);
        EXPECT_FALSE(OVCartoonReadingState::breakpoint()) << value.dump();
    }
    // Text is not converted to a number, so "9" counts as 0, the same as a negative count.
    defaults->setObject(OVCartoonReadingState::kHadReadNewestKey, Value("9"));
    EXPECT_EQ(OVCartoonReadingState::hadReadNewestCount(), 0);
    defaults->setObject(OVCartoonReadingState::kHadReadNewestKey, Value(-4));
    EXPECT_EQ(OVCartoonReadingState::hadReadNewestCount(), 0);
}

TEST_F(ComicReaderTest, BothEndsOfTheListSayWhyNothingMoves) {
    publish({6, 1, 8});
    openPage(3);
    page->openChapterAtRow(2);  // newest first: the first chapter
    auto reader = browser();
    ASSERT_TRUE(reader);
    // There is nothing before index 0, so the reader shows a tip and the index stays put.
    reader->preChapterClick();
    EXPECT_TRUE(driver.findByText(OVCartoonViewController::kFirstChapterText));
    EXPECT_EQ(page->browsIndex(), 0);
    reader->nextChapterClick();
    EXPECT_EQ(page->browsIndex(), 1);
    // The middle chapter has a single page on purpose, so that moving through it meets the
    // shortest possible chapter.
    EXPECT_EQ(reader->photoCount(), 1u);
    EXPECT_EQ(reader->title(), "第 2 章 1/1");
    reader->nextChapterClick();
    EXPECT_EQ(page->browsIndex(), 2);
    EXPECT_EQ(reader->currentIndex(), 0u);
    // Arriving at the newest chapter with the next button marks it as read, just as tapping it in
    // the grid does.
    EXPECT_EQ(OVCartoonReadingState::hadReadNewestCount(), 3);
    reader->nextChapterClick();
    EXPECT_TRUE(driver.findByText(OVCartoonViewController::kLastChapterText));
    EXPECT_EQ(page->browsIndex(), 2);
    // After the refused step forward, going back still works from index 2, so the refusal did not
    // disturb the position.
    reader->preChapterClick();
    EXPECT_EQ(page->browsIndex(), 1);
}

// The reader's tip hides by itself and takes no tap: the order button under
// it still switches the order.
TEST_F(ComicReaderTest, ATipLetsATapOnTheOrderButtonThrough) {
    publish({6, 7, 8});
    openPage(3);
    page->showHUDWithText(OVCartoonViewController::kFirstChapterText);
    // Lets the tip finish appearing. The assertion after it matters: if the tip were already gone,
    // the tap would prove nothing about passing through it.
    driver.wait(ProgressHUD::kAnimationDuration);
    ASSERT_TRUE(driver.findByText(OVCartoonViewController::kFirstChapterText));
    ASSERT_TRUE(driver.tapText("正序"));
    EXPECT_EQ(gridNames(), (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(ComicReaderTest, TheSliderJumpsAndStaysStillForOnePage) {
    publish({11, 1, 12});
    openPage(3);
    page->openChapterAtRow(2);  // the 11-page chapter
    auto reader = browser();
    ASSERT_TRUE(reader);
    EXPECT_TRUE(reader->slider()->isEnabled());
    struct Case {
        float value;
        std::size_t page;
    };
    // The page is the value times the last index, rounded down: with 11 pages, 0.5 * 10 gives 5
    // and 0.99 * 10 = 9.9 gives 9. Only the full value 1 reaches index 10.
    for (const Case& c : {Case{0.5f, 5}, Case{1, 10}, Case{0.99f, 9}, Case{0, 0}}) {
        reader->slider()->setValue(c.value);
        // Stands in for the event a drag would send after moving the knob.
        reader->sliderValueChanged();
        EXPECT_EQ(reader->currentIndex(), c.page) << c.value;
    }
    reader->setCurrentPhotoIndex(2);
    // The opposite direction uses the same scale: index 2 of a last index of 10 puts the knob at
    // 0.2.
    EXPECT_FLOAT_EQ(reader->slider()->value(), 0.2f);

    reader->nextChapterClick();  // one page
    // A single page has last index 0, so there is no range to slide over and no divisor for the
    // knob's place. The slider is disabled and rests at 0, and even a forced value of 1 keeps the
    // page at 0.
    EXPECT_FALSE(reader->slider()->isEnabled());
    EXPECT_FLOAT_EQ(reader->slider()->value(), 0);
    reader->slider()->setValue(1);
    reader->sliderValueChanged();
    EXPECT_EQ(reader->currentIndex(), 0u);
    reader->nextChapterClick();
    // The next chapter starts at its first page, and the slider's state from the one-page chapter
    // must not hold back the page changes that follow.
    EXPECT_EQ(reader->title(), "第 3 章 1/12");
    reader->setCurrentPhotoIndex(2);
    EXPECT_EQ(reader->title(), "第 3 章 3/12");
}

TEST_F(ComicReaderTest, ABodyThatIsNoListLeavesTheGridEmpty) {
    // This is valid JSON with the fields of a chapter, but the outermost value is an object where
    // a list is expected.
    publishText(R"({"name": "1", "pictures": []})");
    page = New<OVCartoonViewController>();
    navigation = New<UINavigationController>(page);
    window = New<UIWindow>();
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !server.requests().empty(); }, 5));
    // An empty grid is also what the page starts with, so waiting for a chapter count would pass
    // too early. The test waits for the request and then leaves time for the reply to be handled.
    driver.wait(0.2);
    EXPECT_TRUE(page->dataArray().empty());
    // With no chapters there is nothing to open, so the page has to stay on top of the navigation.
    page->beginReading();
    EXPECT_EQ(navigation->topViewController(), page);
    // No share button without a use.
    EXPECT_FALSE(page->headerView()->shareButton()->superview());
}

TEST(ComicListTest, MalformedEntriesAreLeftOut) {
    // Damage is removed at the smallest level that works. The first chapter loses its file address
    // and its number but keeps two pictures, while a chapter with a wrong name, an empty name or
    // no usable picture goes altogether. An unknown extra field does no harm.
    const auto chapters = OVCartoonList::chaptersFromText(R"json([
        {"name": "1", "pictures": ["http://h/1.png", "file:///etc/passwd", 7, "https://h/2.png"]},
        {"name": 2, "pictures": ["http://h/3.png"]},
        {"name": "3", "pictures": "http://h/4.png"},
        {"name": "4", "pictures": ["javascript:alert(1)"]},
        "5",
        {"name": "", "pictures": ["http://h/5.png"]},
        {"name": "6", "pictures": ["http://h/6.png"], "extra": true}
    ])json");
    ASSERT_TRUE(chapters);
    ASSERT_EQ(chapters->size(), 2u);
    EXPECT_EQ((*chapters)[0].pictures, (std::vector<std::string>{"http://h/1.png", "https://h/2.png"}));
    EXPECT_EQ((*chapters)[1].name, "6");
    EXPECT_FALSE(OVCartoonList::chaptersFromText("not json"));
    EXPECT_FALSE(OVCartoonList::chaptersFromText(R"({"a": 1})"));
    // Skipping the inner array as a bad entry would give an empty list; the expected result is a
    // refusal of the whole text, because it is nested too deeply.
    EXPECT_FALSE(OVCartoonList::chaptersFromText("[[[[[[[[[[[[]]]]]]]]]]]]"));
    // An empty list is a valid answer and differs from the null result of the refused texts above.
    EXPECT_TRUE(OVCartoonList::chaptersFromText("[]")->empty());
}

TEST(ComicListTest, TheAddressComesOnlyFromTheNewsHostSetting) {
    auto& settings = DeploymentSettings::shared();
    // A port is accepted as part of the host, and an empty scheme falls back to https.
    settings.setString(-1, "newsWebHost", "news.example:8443");
    settings.setString(-1, "newsWebScheme", "");
    EXPECT_EQ(OVCartoonViewController::listURL(), "https://news.example:8443/m/act/2016/anime/manhua.js");
    // A host carrying a path or a query would change where the fixed list path ends up, so the
    // address comes out empty and nothing of it is used.
    settings.setString(-1, "newsWebHost", "evil.example/x?");
    EXPECT_EQ(OVCartoonViewController::listURL(), "");
    settings.setString(-1, "newsWebHost", "");
    EXPECT_EQ(OVCartoonViewController::listURL(), "");
    settings.setString(-1, "newsWebHost", "");
}

}  // namespace
