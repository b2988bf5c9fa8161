// The live host's header: watcher pill, live notice row (the time shown once
// in the device's zone), the activity button, the subscribe button on
// somebody else's host page, and which taps reach the page.
#include "CommunityTestSupport.h"

#include <algorithm>

#include "support/PixelProbe.h"
#include "support/ViewShots.h"

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "community/model/OVTweetUserHomeModel.h"
#include "foundation/NSTimeZone.h"
#include "network/mapping/ModelMapper.h"
#include "uikit/NSAttributedString.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "userhome/host/OVTweetHomeHostProfileView.h"

namespace {

// Expected captions come from the same keys in every test, whatever language is loaded.
std::string hostText(const char* key) { return NSBundle_Orvyn::ovLocalizedString(key); }

// Stands in for the page and adds one word per callback. Comparing the whole list checks which
// callback ran, how often and in what order; the live entry also carries the room it was given.
class HostHeaderRecorder : public NSObject, public OVTweetHomeProfileBaseViewDelegate {
public:
    std::vector<std::string> calls;
    void profileViewJumpToLive(OVTweetHomeBaseProfileView&, const std::string& room) override {
        calls.push_back("live:" + room);
    }
    void tapSubscriberAtProfileView(OVTweetHomeBaseProfileView&) override { calls.push_back("subscribe"); }
    void tapActivityAtProfileView(OVTweetHomeBaseProfileView&) override { calls.push_back("activity"); }
    void tapGainsAtProfileView(OVTweetHomeBaseProfileView&) override { calls.push_back("gains"); }
    void tapMemberAtProfileView(OVTweetHomeBaseProfileView&) override { calls.push_back("member"); }
    void tapOthersMatchAtProfileView(OVTweetHomeBaseProfileView&) override { calls.push_back("othersMatch"); }
};

// A model with all host fields filled in. Passing another type keeps those fields, which lets a
// test show that the type alone decides whether they appear.
Ref<OVTweetUserHomeModel> hostModel(std::int64_t type = 2) {
    auto model = New<OVTweetUserHomeModel>();
    model->type = type;
    model->nickname = "星河主播";
    model->live_time = "每晚20:00";
    model->live_room = "https://live.example.test/room/7";
    model->watch_num = 25000;
    return model;
}

class HostProfileHeaderTest : public communitytest::CommunityTest {
protected:
    // The default zone is shared state that some tests change, so it is put back after each one.
    void TearDown() override { NSTimeZone::resetDefaultTimeZone(); }
    Ref<OVTweetHomeHostProfileView> header = New<OVTweetHomeHostProfileView>();
    Ref<HostHeaderRecorder> recorder = New<HostHeaderRecorder>();
    void SetUp() override {
        communitytest::CommunityTest::SetUp();
        // The header receives only a weak reference; the fixture's recorder member keeps the
        // delegate alive for the length of the test.
        header->setDelegate(Weak<OVTweetHomeProfileBaseViewDelegate>(
            std::static_pointer_cast<OVTweetHomeProfileBaseViewDelegate>(recorder)));
    }
};

TEST_F(HostProfileHeaderTest, WatcherCountSwitchesToTenThousandsAboveTenThousand) {
    const std::string wan = hostText("ten_thousand");
    struct Case {
        std::int64_t watchers;
        std::string shown;
    };
    // Exactly 10000 is still written in full, and the short form starts one above it. 10001
    // divided by ten thousand gives 1.0001, shown with one decimal as 1.0; 25000 gives 2.5.
    for (const Case& c : {Case{0, "0"}, Case{9999, "9999"}, Case{10000, "10000"}, Case{10001, "1.0" + wan},
                          Case{25000, "2.5" + wan}}) {
        EXPECT_EQ(OVTweetHomeHostProfileView::watcherCountText(c.watchers), c.shown) << c.watchers;
    }
    auto model = hostModel();
    header->setData(model);
    auto text = header->allFocusLabel()->attributedText();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->string(), "2.5" + wan + hostText("Home_muchstar"));
    // Only the number part is red.
    NSRange red{};
    // Besides the attributes, the call fills red with the range they cover, which is how the test
    // learns where the coloured part ends.
    auto first = text->attributesAtIndex(0, &red);
    ASSERT_TRUE(first.foregroundColor);
    EXPECT_TRUE(first.foregroundColor->isEqual(*UIColor_HexString::colorWithHexString("0xff3343")));
    EXPECT_EQ(red.location, 0u);
    // The expected length is taken from an NSAttributedString so that it is in the same units as
    // the range. The byte count of the std::string can be larger when the unit is a multi-byte
    // character.
    EXPECT_EQ(red.length, NSAttributedString("2.5" + wan).length());
    // red.length is the index of the first character after the number, where the caption must have
    // no colour of its own.
    auto rest = text->attributesAtIndex(red.length);
    EXPECT_FALSE(rest.foregroundColor);
}

TEST_F(HostProfileHeaderTest, LiveTimeTextShowsAsItIsAndSecondsOnceInTheDeviceZone) {
    NSTimeZone::setDefaultTimeZone("GMT+8");
    // 1500000000 seconds is 02:40 on 14 July 2017 in GMT, so eight hours ahead it is 10:40.
    // Testing both zones would show an offset that is left out or added twice.
    EXPECT_EQ(OVTweetHomeHostProfileView::liveTimeText("1500000000", true), "2017-07-14 10:40");
    NSTimeZone::setDefaultTimeZone("GMT");
    EXPECT_EQ(OVTweetHomeHostProfileView::liveTimeText("1500000000", true), "2017-07-14 02:40");
    // Seconds are the whole text: anything else shows no date.
    for (const char* unreadable : {"1500000000abc", "", " 1500000000", "1.5e9", "99999999999999999999",
                                   "-99999999999999999999"}) {
        // Covers trailing letters, an empty text, a leading space, an exponent and numbers too
        // large for 64 bits in both directions. Each must give an empty text, not a date from a
        // partly read or clamped number.
        EXPECT_EQ(OVTweetHomeHostProfileView::liveTimeText(unreadable, true), "") << unreadable;
    }
    // A text is shown as written, digits too.
    EXPECT_EQ(OVTweetHomeHostProfileView::liveTimeText("1500000000", false), "1500000000");
    EXPECT_EQ(OVTweetHomeHostProfileView::liveTimeText("每晚20:00", false), "每晚20:00");
    EXPECT_EQ(OVTweetHomeHostProfileView::liveTimeText("20:00", false), "20:00");

    auto model = hostModel();
    header->setData(model);
    EXPECT_EQ(header->hostInfo()->text(), "每晚20:00");
    // Absent: the row keeps what it showed.
    model->live_time.clear();
    header->setData(model);
    EXPECT_EQ(header->hostInfo()->text(), "每晚20:00");
}

TEST_F(HostProfileHeaderTest, ANumericLiveTimeFromTheHomeReplyIsFormatted) {
    NSTimeZone::setDefaultTimeZone("GMT+8");
    // live_time arrives as a JSON number here. The model keeps it as text but must remember that
    // it was a number, both to format it as a time and to write it back unchanged.
    const auto model =
        ModelMapper::modelOfClass<OVTweetUserHomeModel>(Value{{"type", 2}, {"live_time", 1500000000}});
    ASSERT_TRUE(model);
    header->setData(model);
    EXPECT_EQ(header->hostInfo()->text(), "2017-07-14 10:40");
    // Written back as the number it came as.
    EXPECT_EQ(ModelMapper::JSONDictionaryFromModel(*model).value("live_time", Value()), Value(1500000000));
}

TEST_F(HostProfileHeaderTest, ALiveNoticeTypedAsDigitsShowsAsWritten) {
    NSTimeZone::setDefaultTimeZone("GMT+8");
    // The same field arrives as a JSON string, and that kind decides, not the digits. Read as
    // seconds, 20240101 would turn into a day in August 1970.
    const auto model =
        ModelMapper::modelOfClass<OVTweetUserHomeModel>(Value{{"type", 2}, {"live_time", "20240101"}});
    ASSERT_TRUE(model);
    header->setData(model);
    EXPECT_EQ(header->hostInfo()->text(), "20240101");
    // A notice the host types replaces a time the server sent.
    auto timed = ModelMapper::modelOfClass<OVTweetUserHomeModel>(Value{{"type", 2}, {"live_time", 1500000000}});
    ASSERT_TRUE(timed);
    // The setter has to drop the mark of a numeric time along with the old value. With the mark
    // left on, "2100" would count as 35 minutes after the epoch and show as 1970-01-01 08:35 in
    // this zone.
    timed->setLiveTimeText("2100");
    header->setData(timed);
    EXPECT_EQ(header->hostInfo()->text(), "2100");
}

TEST_F(HostProfileHeaderTest, NotAHostShowsNoHostFields) {
    // Type 0 with live time, room and watcher count still set, and an activity icon added below:
    // none of them may reach the screen.
    auto model = hostModel(0);
    model->act_icon = "https://img.example.test/act.png";
    header->setData(model);
    EXPECT_EQ(header->hostInfo()->text(), "");
    // Either no attributed text or an empty one is accepted, since both leave the watcher pill
    // without words.
    EXPECT_FALSE(header->allFocusLabel()->attributedText() &&
                 !header->allFocusLabel()->attributedText()->string().empty());
    EXPECT_FALSE(header->activityButton()->imageForState(UIControlStateNormal));
}

TEST_F(HostProfileHeaderTest, TapsReachThePageOnlyAfterTheFirstData) {
    // The delegate is already set in SetUp, so the silence comes from the missing model and not
    // from a missing receiver.
    header->jumpToHostRoom();
    header->activityButtonClick();
    header->clickSubscriberBtn();
    EXPECT_TRUE(recorder->calls.empty());

    header->setData(hostModel());
    header->jumpToHostRoom();
    // An empty icon leaves the button tappable.
    header->activityButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(recorder->calls,
              (std::vector<std::string>{"live:https://live.example.test/room/7", "activity"}));
}

TEST_F(HostProfileHeaderTest, SomebodyElsesHostPageTurnsTheRecordsButtonIntoSubscribe) {
    struct Case {
        std::int64_t subStatus;
        const char* key;
    };
    // 5 stands for an unexpected status: anything but 0 that is tried here counts as subscribed.
    for (const Case& c : {Case{0, "clicksubscribe"}, Case{1, "unsubscribe"}, Case{5, "unsubscribe"}}) {
        // The header and recorder are shared by all rounds, so calls from the previous one must go
        // before the next comparison.
        recorder->calls.clear();
        auto model = hostModel();
        model->sub_status = c.subStatus;
        // The data goes in before the page kind, since the caption depends on the model's type and
        // sub_status as well as on whose page it is.
        header->setData(model);
        header->setIsOtherHome(true, false);
        EXPECT_EQ(header->gainsBtn()->titleForState(UIControlStateNormal), hostText(c.key)) << c.subStatus;
        EXPECT_FALSE(header->gainsBtn()->isHidden());
        EXPECT_FALSE(header->othersMatchBtn()->isHidden());
        // The tap reports "subscribe" under either caption; choosing between subscribing and
        // unsubscribing is left to the page.
        header->gainsBtn()->sendActionsForControlEvents(UIControlEventTouchUpInside);
        EXPECT_EQ(recorder->calls, std::vector<std::string>{"subscribe"}) << c.subStatus;
    }
}

TEST_F(HostProfileHeaderTest, OnSomebodyElsesHostPageSubscribeSitsWhereTheRecordsWere) {
    header->setFrame(CGRect{0, 0, 375, OVTweetHomeHostProfileView::getHeightOfProfileView()});
    header->setData(hostModel());
    header->setIsOtherHome(true, false);
    header->layoutIfNeeded();
    // Where the column starts: the records button of any other user's page.
    auto plain = New<OVTweetHomeHostProfileView>();
    // The same frame makes the button positions of the two headers directly comparable.
    plain->setFrame(header->frame());
    plain->OVTweetHomeBaseProfileView::setIsOtherHome(true, false);
    plain->layoutIfNeeded();
    // In the base layout it is messageButton that carries the records caption. The frame
    // comparison below rests on this, so the test stops here if it no longer holds.
    ASSERT_EQ(plain->messageButton()->titleForState(UIControlStateNormal), hostText("Home_gameGains"));

    std::vector<Ref<UIButton>> shown;
    // Keeps only the visible buttons of the column and sorts them from top to bottom, so the title
    // list checks the order on screen and also that no other button of the four is showing.
    for (const auto& button : {header->messageButton(), header->gainsBtn(), header->memberBtn(), header->othersMatchBtn()}) {
        if (!button->isHidden()) shown.push_back(button);
    }
    std::sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) { return a->frame().minY() < b->frame().minY(); });
    std::vector<std::string> titles;
    for (const auto& button : shown) titles.push_back(button->titleForState(UIControlStateNormal));
    EXPECT_EQ(titles, (std::vector<std::string>{hostText("clicksubscribe"), hostText("Home_otherMatch")}));
    EXPECT_EQ(header->gainsBtn()->frame(), plain->messageButton()->frame()) << "in the records button's place";
    // The next button follows directly, with a gap of 10 points and no hole where a hidden button
    // would be.
    EXPECT_EQ(header->othersMatchBtn()->frame().minY(), header->gainsBtn()->frame().maxY() + 10);
    EXPECT_FALSE(writeViewShot(header, "host-header-other").empty());
}

TEST_F(HostProfileHeaderTest, TheHostsOwnPageKeepsTheRecordsButton) {
    header->setData(hostModel());
    // On the host's own page gainsBtn keeps both its records caption and its "gains" callback, so
    // the switch to subscribe must depend on the page being someone else's.
    header->setIsOtherHome(false, true);
    EXPECT_EQ(header->gainsBtn()->titleForState(UIControlStateNormal), hostText("Home_gameGains"));
    header->gainsBtn()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(recorder->calls, std::vector<std::string>{"gains"});
}

// The live notice row's caption (dark) and its time (light) both stand out
// from the row's picture.
TEST_F(HostProfileHeaderTest, TheLiveNoticeRowKeepsBothItsTextsLegible) {
    header->setData(hostModel());
    header->setFrame(CGRect{0, 0, 375, OVTweetHomeHostProfileView::getHeightOfProfileView()});
    header->layoutIfNeeded();
    writeViewShot(header, "host-header");
    const auto row = header->infoView();
    // The probe below reads a point near the right edge, which needs a row that has been laid out
    // with a width.
    ASSERT_GT(row->bounds().width(), 0);
    const auto image = renderedAlone(row);
    // The row is drawn alone, so its own origin is the image's origin and the label's rectangle
    // has to be converted to the row's coordinates.
    const CGRect info = header->hostInfo()->convertRect(header->hostInfo()->bounds(), row.get());
    // The row's own colour, right of the texts.
    const std::uint32_t behind = pixelAt(image, {row->bounds().maxX() - 3, row->bounds().midY()});
    for (const std::uint32_t text : {0x621971u, 0xecdbf4u}) {
        // Compares the two text colours as constants with the sampled background, so it says
        // nothing yet about whether the texts are drawn.
        EXPECT_GE(contrastRatio(text, behind), 2.5) << std::hex << text << " on " << behind;
    }
    // Closes that gap for the time: at least one pixel inside the label must come close to the
    // light colour.
    EXPECT_GT(pixelsNear(image, info, 0xecdbf4, 40), 0) << "the time is drawn";
}

TEST_F(HostProfileHeaderTest, HeightIsTheHostHeight) {
    // The static height is used to size the header before layout and the instance method must
    // report the same value, even with no data set.
    EXPECT_EQ(OVTweetHomeHostProfileView::getHeightOfProfileView(), 320);
    EXPECT_EQ(header->heightOfProfileView(), 320);
}

}  // namespace
