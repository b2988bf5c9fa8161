// The daily sign-in popup and its page on the virtual clock: month masks and
// their ticks, asking each month once, the sign-in's answer codes, and the
// popup closing only from outside its box.
#include "PersonalScreenTest.h"
#include "6_util/UIDevice+Category.h"
#include "core/RunLoop.h"
#include "foundation/NSCalendar.h"
#include "foundation/NSDateFormatter.h"
#include "community/OVPostApiData.h"
#include "personal/sign/OVPersonalSignViewController.h"
#include "personal/sign/OVSignView.h"
#include "session/OVSession.h"
#include "storage/NSUserDefaults.h"
#include "uikit/UIImage.h"
#include "uikit/UIApplication.h"
#include "uikit/UIWindow.h"

namespace {

// 2026-12-15 12:00 in the device's zone.
NSDate signTestNow() {
    NSDateComponents parts;
    parts.year = 2026;
    parts.month = 12;
    parts.day = 15;
    parts.hour = 12;
    return *NSCalendar().dateFromComponents(parts);
}

// Noon keeps the instant well inside the wanted day, so the calendar reads back the same day
// number. The parts must form a real date, because the result is dereferenced unchecked.
NSDate signTestDay(int year, int month, int day) {
    NSDateComponents parts;
    parts.year = year;
    parts.month = month;
    parts.day = day;
    parts.hour = 12;
    return *NSCalendar().dateFromComponents(parts);
}

// The mask is a Value rather than an integer, so the cases can also send a negative number or text
// in its place.
Value monthReply(const std::string& month, Value mask) {
    return Value{{"code", 0}, {"msg", ""}, {"data", {{"detail", std::move(mask)}, {"signdate", month}}}};
}

class SignPopupTest : public personaltest::PersonalScreenTest {
protected:
    void SetUp() override {
        // The clock goes to December 15 before the base SetUp runs, so whatever that starts
        // already sees the test's day.
        RunLoop::main().resetForTesting(signTestNow().timeIntervalSince1970());
        PersonalScreenTest::SetUp();
        signInCommunity();
        // The handler echoes the month it was asked for. December carries bits 0 and 30, which are
        // days 1 and 31; other months get an empty mask. Bit 14 is clear, so opening the page does
        // not mark today as signed.
        server.on("V1.2", "12-2", [](const testsupport::CommunityRequest& r) {
            const std::string month = r.params["date"];
            return monthReply(month, month == "2026-12" ? Value(std::uint64_t{1} | (std::uint64_t{1} << 30)) : Value(0));
        });
    }
    // Returns once December's mask is stored, so callers can read days and count requests without
    // racing the first answer.
    Ref<OVPersonalSignViewController> openPage() {
        auto page = show(New<OVPersonalSignViewController>());
        testenv::waitFor([&] { return page->signInfoDic().count("2026-12") > 0; });
        return page;
    }
    // Messages that must outlive the popup appear on the key window, not in the page's view, and
    // are read from here.
    std::string keyWindowHud() {
        return hudText(std::static_pointer_cast<UIView>(UIApplication::sharedApplication()->keyWindow()));
    }
};

// Day n sits in bit n - 1: day 1 reads bit 0 and day 31 reads bit 30. November 1 has the same bit
// position as December 1, but its month was not loaded, so it must not borrow December's tick.
TEST_F(SignPopupTest, MaskBitsTickTheirDays) {
    auto page = openPage();
    EXPECT_TRUE(page->isSignedDate(signTestDay(2026, 12, 1)));
    EXPECT_TRUE(page->isSignedDate(signTestDay(2026, 12, 31)));
    EXPECT_FALSE(page->isSignedDate(signTestDay(2026, 12, 2)));
    EXPECT_FALSE(page->isSignedDate(signTestDay(2026, 11, 1)));
}

// Gives a picture to day 31 of whichever month is asked about and null to other days, so a test
// can tell the two outcomes apart.
struct SignTestDaySource : NSObject, CalendarViewDataSource {
    Ref<UIImage> mark = UIImage::imageWithPixels(1, 1, {0, 0, 0, 255});
    Ref<UIImage> calendarImageForDate(CalendarView&, const NSDate& date) override {
        return NSCalendar().components(date).day == 31 ? mark : nullptr;
    }
};

TEST_F(SignPopupTest, CalendarShowsTheSourcesPicturePerDate) {
    auto calendar = New<CalendarView>(CGRect{0, 0, 300, 320});
    auto source = New<SignTestDaySource>();
    // The calendar gets weak references to its source and its delegate, so the local variables
    // have to hold both for as long as the calendar is used.
    calendar->setDataSource(Weak<CalendarViewDataSource>(source));
    calendar->reloadData();
    // Six weeks of seven days make 42 dates, which leaves room for days of the neighbouring
    // months.
    EXPECT_EQ(calendar->visibleDates().size(), 42u);
    EXPECT_EQ(calendar->imageShownForDate(signTestDay(2026, 12, 31)), source->mark);
    EXPECT_FALSE(calendar->imageShownForDate(signTestDay(2026, 12, 30)));
    int changes = 0;
    // Counts through a pointer because a local struct cannot use the test's local variables
    // directly. The pointer must be set before the delegate is attached.
    struct Counter : NSObject, CalendarViewDelegate {
        int* count = nullptr;
        void calendarCurrentPageDidChange(CalendarView&) override { ++*count; }
    };
    auto counter = New<Counter>();
    counter->count = &changes;
    calendar->setDelegate(Weak<CalendarViewDelegate>(counter));
    calendar->showNextMonth();
    calendar->setCurrentPage(signTestDay(2027, 1, 20));  // the same month: no change
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(calendar->imageShownForDate(signTestDay(2026, 11, 30))) << "November is not in January's weeks";
}

// All cases go to one page, each stored one under its own month, so no entry can hide another. A
// missing, negative or non-numeric mask is stored as 0, while a month that is absent or not a
// valid yyyy-MM makes takeSignInfo return false. The top-bit case shows that the mask is kept as
// 64 unsigned bits.
TEST_F(SignPopupTest, MonthAnswersAreReadCarefully) {
    auto page = openPage();
    struct Case {
        const char* what;
        Value answer;
        bool stored;
        std::uint64_t mask;
    };
    const std::vector<Case> cases = {
        {"month without mask", Value{{"code", 0}, {"data", {{"signdate", "2026-10"}}}}, true, 0},
        {"negative mask", monthReply("2026-09", -5), true, 0},
        {"mask as text", monthReply("2026-08", "7"), true, 0},
        {"top bit", monthReply("2026-07", std::uint64_t{1} << 63), true, std::uint64_t{1} << 63},
        {"month not yyyy-MM", monthReply("2026-7", 1), false, 0},
        {"month 13", monthReply("2026-13", 1), false, 0},
        {"month a path", monthReply("../x/y", 1), false, 0},
        {"no month", Value{{"code", 0}, {"data", {{"detail", 1}}}}, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(page->takeSignInfo(c.answer), c.stored);
        // Refused answers have no usable month to look up, so the stored mask is compared just for
        // the accepted ones.
        if (c.stored) {
            EXPECT_EQ(page->signInfoDic().at(c.answer["data"]["signdate"].get<std::string>()), c.mask);
        }
    }
}

// Opening the page asks for December and the first step back asks for November, which makes two
// requests. The three later steps move between months already held. Settling before the count
// gives a surplus request the chance to arrive and be noticed.
TEST_F(SignPopupTest, PagingAsksEachMonthOnce) {
    auto page = openPage();
    EXPECT_EQ(server.count("V1.2", "12-2"), 1u);
    page->calendar()->showPreviousMonth();
    testenv::waitFor([&] { return page->signInfoDic().count("2026-11") > 0; });
    page->calendar()->showNextMonth();
    page->calendar()->showPreviousMonth();
    page->calendar()->showNextMonth();
    testenv::settle();
    EXPECT_EQ(server.count("V1.2", "12-2"), 2u);
    EXPECT_EQ(server.last("V1.2", "12-2")->params["date"], "2026-11");
}

// Bit 14 is day 15, the day the clock stands on. The reply is replaced before the page opens,
// since the month answer itself is what sets the session's flag.
TEST_F(SignPopupTest, TodaysBitMarksTheDaySigned) {
    server.on("V1.2", "12-2", monthReply("2026-12", std::uint64_t{1} << 14));
    EXPECT_FALSE(OVSession::sharedInstance()->userHasSignToday());
    openPage();
    EXPECT_TRUE(OVSession::sharedInstance()->userHasSignToday());
}

// Expected results per code: 0 closes the popup with a message on the key window, 10060 closes it
// and marks today signed, and the refused code leaves it open. An extra message replaces the
// reward text.
TEST_F(SignPopupTest, SignInAnswersByCode) {
    struct Case {
        const char* what;
        Value reply;
        std::string pageHud;
        std::string windowHud;
        bool closes;
        bool signedToday;
    };
    const std::vector<Case> cases = {
        {"reward", Value{{"code", 0}, {"data", {{"signReward", 5}}}}, "", "签到成功,获得5积分", true, false},
        {"no reward", Value{{"code", 0}, {"data", {{"signReward", 0}}}}, "", "签到成功", true, false},
        {"extra message", Value{{"code", 0}, {"data", {{"signReward", 5}, {"extraMessage", "连签7天"}}}}, "", "连签7天",
         true, false},
        {"already", Value{{"code", 10060}, {"msg", "已签"}}, "今天已签到", "", true, true},
        {"refused", Value{{"code", 10001}, {"msg", "no"}}, "签到失败", "", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The session and the stored sign day are cleared before signing in again, otherwise the
        // mark left by the "already" case would carry over into the "refused" case.
        OVSession::sharedInstance()->resetForTesting();
        NSUserDefaults::standardUserDefaults()->removeObject("42-sign_key");
        signInCommunity();
        server.on("V1.2", "12-1", c.reply);
        auto page = openPage();
        // The counter is shared with the block, so it stays valid even if the page outlives this
        // round of the loop.
        auto closed = std::make_shared<int>(0);
        page->signSuccessBlock = [closed] { ++*closed; };
        // The server's count runs on across the cases, so the wait compares with the number seen
        // before the tap.
        const auto before = server.count("V1.2", "12-1");
        page->clickSignBtn();
        testenv::waitFor([&] { return server.count("V1.2", "12-1") > before; });
        testenv::settle();
        // The progress text may still be up after the popup closes; it counts as no message.
        EXPECT_EQ(hudText(page->view()) == "正在签到" ? std::string() : hudText(page->view()), c.pageHud);
        if (!c.windowHud.empty()) {
            EXPECT_EQ(keyWindowHud(), c.windowHud);
        }
        EXPECT_EQ(*closed > 0, c.closes);
        EXPECT_EQ(OVSession::sharedInstance()->userHasSignToday(), c.signedToday);
        // Dropping the window and moving the clock on lets delayed work of this case run before
        // the next one starts.
        window.reset();
        RunLoop::main().advance(3);
    }
}

TEST_F(SignPopupTest, FailedRequestSaysSoOnTheKeyWindow) {
    auto page = openPage();
    int closed = 0;
    page->signSuccessBlock = [&] { ++closed; };
    OVPostApiData::sharedInstance()->setUserInfo(nullptr);  // "未登录！" without a request
    page->clickSignBtn();
    testenv::settle();
    EXPECT_EQ(keyWindowHud(), "签到失败");
    EXPECT_EQ(closed, 0);
}

// An answer that belongs to account 42 arrives when account 43 is signed in. It must neither set
// the session's flag nor write a sign day under 43's key.
TEST_F(SignPopupTest, AnswersHeldAcrossSignOutMarkNobodySigned) {
    struct Case {
        const char* what;
        const char* method;
        Value reply;
    };
    const std::vector<Case> cases = {
        {"month with today's bit", "12-2", monthReply("2026-12", std::uint64_t{1} << 14)},
        {"already signed", "12-1", Value{{"code", 10060}, {"msg", "已签"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        signInCommunity(42, "sid-42");
        server.onHeld("V1.2", c.method, c.reply);
        // openPage would wait for December's mask, which is held back in the first case, so the
        // page is shown directly.
        auto page = show(New<OVPersonalSignViewController>());
        if (std::string(c.method) == "12-1") page->clickSignBtn();
        // The request has to be on its way before the sign-out; without that the test would not
        // cover a late answer.
        ASSERT_TRUE(testenv::waitFor([&] { return server.http().heldCount() == 1; }));
        OVSession::sharedInstance()->logout();
        signInCommunity(43, "sid-43");
        server.http().release();
        testenv::waitFor([&] { return server.http().heldCount() == 0; });
        testenv::settle();
        RunLoop::main().advance(1);
        EXPECT_FALSE(OVSession::sharedInstance()->userHasSignToday()) << "the next account's popup still shows";
        EXPECT_FALSE(NSUserDefaults::standardUserDefaults()->stringForKey("43-sign_key"));
        window.reset();
        RunLoop::main().advance(3);
        // Puts back an ordinary month reply, so in the second case the sign-in is the one request
        // held and heldCount can be 1.
        server.on("V1.2", "12-2", monthReply("2026-12", 0));
        OVSession::sharedInstance()->logout();
    }
}

// Classes 6 and 7 have wider boxes; the small ones and the unknown 999 get 270.
TEST_F(SignPopupTest, BoxWidthFollowsTheDeviceClass) {
    const std::vector<std::pair<unsigned, CGFloat>> cases = {{1, 270}, {3, 270}, {4, 270}, {6, 317}, {7, 349}, {999, 270}};
    for (const auto& [resolution, width] : cases) EXPECT_EQ(OVSignView::contentWidthForResolution(resolution), width);
}

TEST_F(SignPopupTest, OnlyATapOutsideTheBoxCloses) {
    auto popup = New<OVSignView>();
    popup->show();
    testenv::settle();
    // The popup lives in a window of its own, so taps are sent to that window. The first lands 5
    // points below the box's top edge, the second near the screen's corner.
    UITestDriver driver(popup->alertWindow());
    ASSERT_TRUE(popup->contentView());
    const CGRect box = popup->contentView()->frame();
    driver.tapPoint(CGPoint{box.midX(), box.minY() + 5});
    RunLoop::main().advance(1);
    EXPECT_TRUE(popup->alertWindow()) << "a tap in the box keeps the popup";
    driver.tapPoint(CGPoint{5, 5});
    RunLoop::main().advance(1);
    EXPECT_FALSE(popup->alertWindow());
    EXPECT_FALSE(popup->superview());
}

}  // namespace
