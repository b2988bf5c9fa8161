// The emoticon keyboard: pages of 20 keys and a backspace, page dots, page
// views kept for the current page and its neighbours only, the recently used
// list, the tab bar, and a missing list.
#include <gtest/gtest.h>

#include "99_im/input/EKEmojiKeyboardView.h"
#include "99_im/input/EKEmojiPageView.h"
#include "99_im/input/UIEaseTabBar.h"
#include "core/Value.h"
#include "platform/uikit/ControllerTestSupport.h"
#include "storage/NSUserDefaults.h"
#include "support/TestEnvironment.h"
#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UIPageControl.h"
#include "uikit/UIScrollView.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"

namespace {

// A keyboard whose list has `count` keys "k0", "k1", ...
class CountedEmojiKeyboard : public EKEmojiKeyboardView {
public:
    // A negative count stands for a missing list. Since count_ is set only after the base
    // constructor has run, the list cannot be loaded from inside that constructor: a virtual call
    // there would not reach the override below.
    CountedEmojiKeyboard(int count, Weak<EKEmojiKeyboardViewDataSource> source)
        : EKEmojiKeyboardView(CGRect{0, 451, 375, 216}, std::move(source), false), count_(count) {}

protected:
    std::map<std::string, std::vector<std::string>> loadEmojiList() const override {
        // Returns no category at all, which is a different case from an "emoji" category with no
        // keys in it.
        if (count_ < 0) return {};
        std::vector<std::string> keys;
        for (int i = 0; i < count_; ++i) keys.push_back("k" + std::to_string(i));
        return {{"emoji", keys}};
    }

private:
    int count_;
};

// Plays both roles, delegate and data source. Uses, backspaces and sends go into one list, so
// their relative order can be checked too.
struct KeyboardOwner : EKEmojiKeyboardViewDelegate, EKEmojiKeyboardViewDataSource {
    std::vector<std::string> events;
    // Counts requests for the tab pictures only; the backspace picture is handed out without being
    // counted.
    int imageQuestions = 0;
    void emojiKeyBoardViewDidUseEmoji(EKEmojiKeyboardView&, const std::string& emoji) override {
        events.push_back("use " + emoji);
    }
    void emojiKeyBoardViewDidPressBackSpace(EKEmojiKeyboardView&) override { events.push_back("backspace"); }
    void emojiKeyBoardViewDidPressSendButton(EKEmojiKeyboardView&) override { events.push_back("send"); }
    Ref<UIImage> emojiKeyboardViewImageForSelectedCategory(EKEmojiKeyboardView&, int) override {
        ++imageQuestions;
        return UIImage::imageWithPixels(2, 2, std::vector<std::uint8_t>(16, 200));
    }
    Ref<UIImage> emojiKeyboardViewImageForNonSelectedCategory(EKEmojiKeyboardView&, int) override {
        ++imageQuestions;
        return UIImage::imageWithPixels(2, 2, std::vector<std::uint8_t>(16, 100));
    }
    Ref<UIImage> backSpaceButtonImageForEmojiKeyboardView(EKEmojiKeyboardView&) override {
        return UIImage::imageWithPixels(2, 2, std::vector<std::uint8_t>(16, 50));
    }
};

class EmojiKeyboardTest : public ::testing::Test {
protected:
    // Each call replaces the fixture's window. The data source goes in at construction and the
    // delegate before the keyboard enters the window. Layout is forced at the end because callers
    // read frames and page views straight away.
    Ref<CountedEmojiKeyboard> shown(int count) {
        window = New<UIWindow>();
        window->makeKeyAndVisible();
        // The keyboard gets only weak references, so the fixture has to keep the owner alive.
        auto keyboard = New<CountedEmojiKeyboard>(count, Weak<EKEmojiKeyboardViewDataSource>(owner));
        keyboard->setDelegate(Weak<EKEmojiKeyboardViewDelegate>(owner));
        window->addSubview(keyboard);
        keyboard->layoutIfNeeded();
        return keyboard;
    }
    // Works out page numbers from positions: a view at x = 750 in a 375-wide scroll view shows
    // page 2. The numbers come in the order the views are stored, not from left to right, and this
    // is what makes a reused view visible.
    static std::vector<int> pageIndexes(const EKEmojiKeyboardView& keyboard) {
        std::vector<int> pages;
        for (const auto& view : keyboard.pageViews())
            pages.push_back(static_cast<int>(view->frame().origin.x / keyboard.scrollView()->bounds().size.width));
        return pages;
    }
    static std::vector<std::string> titles(const EKEmojiPageView& page) {
        std::vector<std::string> out;
        // The backspace key is recognised by its tag and written as "<-", so it can be told from a
        // key's text.
        for (const auto& button : page.buttons())
            out.push_back(button->tag() == EKEmojiPageView::kBackSpaceTag ? "<-" : button->titleForState(0));
        return out;
    }
    void scrollTo(EKEmojiKeyboardView& keyboard, int page) {
        keyboard.scrollView()->setContentOffset(CGPoint{page * keyboard.scrollView()->bounds().size.width, 0});
    }

    std::shared_ptr<KeyboardOwner> owner = std::make_shared<KeyboardOwner>();
    Ref<UIWindow> window;
};

TEST_F(EmojiKeyboardTest, TwentyKeysFillOnePageAndTheTwentyFirstStartsAnother) {
    // Pages are the count divided by 20, rounded up, and the last one holds the remaining keys
    // plus a backspace. 41 keys give 3 pages, the last with 1 + 1 = 2 buttons, while 40 fill it
    // with 20 + 1 = 21. The dots are hidden when there is just one page.
    const struct {
        int count;
        int pages;
        bool dotsShown;
        std::size_t lastPageButtons;
    } cases[] = {{20, 1, false, 21}, {21, 2, true, 2}, {40, 2, true, 21}, {41, 3, true, 2}, {1, 1, false, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        auto keyboard = shown(c.count);
        EXPECT_EQ(keyboard->numberOfPagesForCategory("emoji"), c.pages);
        EXPECT_EQ(keyboard->pageControl()->numberOfPages(), c.pages);
        EXPECT_EQ(keyboard->pageControl()->showsIndicators(), c.dotsShown);
        scrollTo(*keyboard, c.pages - 1);
        const auto& views = keyboard->pageViews();
        // Looked up by position because views are reused, so the last in the list need not be the
        // last page.
        auto last = std::find_if(views.begin(), views.end(), [&](const Ref<EKEmojiPageView>& v) {
            return v->frame().origin.x == (c.pages - 1) * 375.0;
        });
        ASSERT_NE(last, views.end());
        EXPECT_EQ((*last)->buttons().size(), c.lastPageButtons);
        // Backspace at the bottom right of every page.
        EXPECT_EQ((*last)->buttons().back()->frame(), (CGRect{321, 82, 54, 41}));
    }
}

TEST_F(EmojiKeyboardTest, LayoutOfTheKeyboardAndItsKeys) {
    auto keyboard = shown(21);
    // From the bottom up: 216 - 36 = 180 for the bar, then the dots 37 high from 133, then the
    // pages down to 123. The dots are centred, (375 - 23) / 2 = 176, and two pages make the
    // content 750 wide.
    EXPECT_EQ(keyboard->easeTabBar()->frame(), (CGRect{0, 180, 375, 36}));
    EXPECT_EQ(keyboard->pageControl()->frame(), (CGRect{176, 133, 23, 37}));
    EXPECT_EQ(keyboard->scrollView()->frame(), (CGRect{0, 0, 375, 123}));
    EXPECT_EQ(keyboard->scrollView()->contentSize(), (CGSize{750, 123}));
    auto page = keyboard->pageViews().at(0);
    // Seven columns and three rows, rounded down: 375 / 7 gives 53 and 123 / 3 gives 41.
    EXPECT_EQ(page->buttonSize(), (CGSize{53, 41}));
    EXPECT_EQ(titles(*page).at(0), "k0");
    // Keys sit on the integral rectangles around a 4/7-point gap.
    EXPECT_EQ(page->buttons().at(0)->frame(), (CGRect{0, 0, 54, 41}));
    // Key 8 is the second key of the second row. Its column runs from 53.57 to 106.57, which
    // widens to 53 and 107, hence a width of 54.
    EXPECT_EQ(page->buttons().at(8)->frame(), (CGRect{53, 41, 54, 41}));
    EXPECT_EQ(page->buttons().at(6)->frame(), (CGRect{321, 0, 54, 41}));
    EXPECT_TRUE(keyboard->pageControl()->pageIndicatorImage());
    EXPECT_TRUE(keyboard->pageControl()->currentPageIndicatorImage());
}

TEST_F(EmojiKeyboardTest, OnlyTheCurrentPageAndItsNeighboursHavePageViews) {
    auto three = shown(60);
    EXPECT_EQ(pageIndexes(*three), (std::vector<int>{0, 1}));
    scrollTo(*three, 1);
    EXPECT_EQ(three->pageControl()->currentPage(), 1);
    EXPECT_EQ(pageIndexes(*three), (std::vector<int>{0, 1, 2}));
    scrollTo(*three, 0);
    // Scrolling back does not discard the view of page 2. A view stays where it is until another
    // page needs it.
    EXPECT_EQ(pageIndexes(*three), (std::vector<int>{0, 1, 2}));

    auto four = shown(80);
    scrollTo(*four, 1);
    // Held by reference so that the same object can be recognised after it has moved.
    auto firstView = four->pageViews().at(0);
    scrollTo(*four, 2);
    // The view of page 0 moved on to page 3 with page 3's keys.
    EXPECT_EQ(pageIndexes(*four), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(four->pageViews().at(0), firstView);
    // Page 3 starts at key 3 * 20 = 60.
    EXPECT_EQ(titles(*firstView).front(), "k60");
    EXPECT_EQ(titles(*firstView).back(), "<-");
    EXPECT_EQ(four->pageViews().size(), 3u);

    // A long list scrolled page by page never needs more than three views.
    auto many = shown(20 * 12);
    // Goes page by page, so at most one view moves per step: {0,1,2} becomes {3,1,2}, then
    // {3,4,2}, then {3,4,5}. By page 10 the views are at 9, 10 and 11, and the last step moves
    // none because there is no page 12.
    for (int page = 1; page < 12; ++page) scrollTo(*many, page);
    EXPECT_EQ(many->pageViews().size(), 3u);
    EXPECT_EQ(pageIndexes(*many), (std::vector<int>{9, 10, 11}));
}

TEST_F(EmojiKeyboardTest, KeysReachTheDelegateAndTheRecentList) {
    auto keyboard = shown(60);
    UITestDriver driver(window);
    EXPECT_TRUE(driver.tapText("k3"));
    EXPECT_TRUE(driver.tapText("k5"));
    EXPECT_TRUE(driver.tapText("k3"));
    EXPECT_TRUE(driver.tapText("删除"));
    EXPECT_TRUE(driver.tapText("发送"));
    EXPECT_EQ(owner->events, (std::vector<std::string>{"use k3", "use k5", "use k3", "backspace", "send"}));
    // The latest key comes first, and using k3 again moves it to the front instead of listing it
    // twice.
    EXPECT_EQ(EKEmojiKeyboardView::recentEmojis(), (std::vector<std::string>{"k3", "k5"}));
    EXPECT_EQ(NSUserDefaults::standardUserDefaults()->arrayForKey("RecentUsedEmojiCharactersKey"),
              Value::array({"k3", "k5"}));
}

TEST_F(EmojiKeyboardTest, TheRecentListKeepsFiftyDropsTheOldest) {
    auto keyboard = shown(60);
    // 51 different keys, e0 to e50, are one more than the list holds, so e0 drops out. The handler
    // is called directly, since these keys are not on the page.
    for (int i = 0; i < 51; ++i) {
        auto& page = *keyboard->pageViews().at(0);
        keyboard->emojiPageViewDidUseEmoji(page, "e" + std::to_string(i));
    }
    auto recent = EKEmojiKeyboardView::recentEmojis();
    ASSERT_EQ(recent.size(), 50u);
    EXPECT_EQ(recent.front(), "e50");
    EXPECT_EQ(recent.back(), "e1");
}

TEST_F(EmojiKeyboardTest, AMissingListShowsNoKeysButTheBarWorks) {
    auto keyboard = shown(-1);
    EXPECT_EQ(keyboard->pageControl()->numberOfPages(), 0);
    EXPECT_TRUE(keyboard->pageViews().empty());
    UITestDriver driver(window);
    // Backspace belongs to the pages and disappears with them; the send button is part of the tab
    // bar and remains.
    EXPECT_FALSE(driver.findByText("删除"));
    EXPECT_TRUE(driver.tapText("发送"));
    EXPECT_EQ(owner->events, (std::vector<std::string>{"send"}));
}

TEST_F(EmojiKeyboardTest, TabBarSelectsOnceAndTabPicturesAreAskedOncePerProcess) {
    auto first = shown(20);
    auto bar = first->easeTabBar();
    EXPECT_EQ(bar->selectedIndex(), 0);
    EXPECT_EQ(bar->numOfTabs(), 1);
    EXPECT_EQ(bar->tabButtons().at(0)->frame(), (CGRect{0, 0, 60, 36}));
    EXPECT_EQ(bar->sendButton()->frame(), (CGRect{315, 0, 60, 36}));
    EXPECT_EQ(bar->sendButton()->titleForState(0), "发送");
    int changes = 0;
    bar->setSelectedIndexChangedBlock([&](UIEaseTabBar&) { ++changes; });
    // The only tab is already selected, so clicking it is no change and must not call the block.
    bar->tabButtonClicked(*bar->tabButtons().at(0));
    EXPECT_EQ(changes, 0);
    // Compared with the count so far and not with a fixed number, because an earlier keyboard in
    // the same process may already have asked for the pictures.
    const int asked = owner->imageQuestions;
    shown(20);
    EXPECT_EQ(owner->imageQuestions, asked);
}

}  // namespace
