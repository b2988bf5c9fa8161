// The TV tab's host list against a fake community server: signed out it
// asks nothing; signed in it loads the featured host and pages of 20 hosts,
// subscribes and cancels, and keeps every place a host is shown in step
// with the subscription notification. And the two host cards.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ios>
#include <limits>

#include "NewsTestSupport.h"
#include "community/OVPostApiData.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "community/model/OVTweetHostModel.h"
#include "community/model/OVTweetMainHostModel.h"
#include "core/NSNotificationCenter.h"
#include "core/RunLoop.h"
#include "core/Value.h"
#include "6_util/NSBundle+Orvyn.h"
#include "foundation/NSTimeZone.h"
#include "support/PixelProbe.h"
#include "support/TestEnvironment.h"
#include "support/ViewShots.h"
#include "list/OVMoreFooter.h"
#include "network/settings/DeploymentSettings.h"
#include "news/OVHostCell.h"
#include "news/OVHostListVC.h"
#include "news/OVMainHostCell.h"
#include "session/OVAppConstant.h"
#include "session/OVSession.h"
#include "support/fakes/FakeCommunityServer.h"
#include "uikit/UICollectionView.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"
#include "widgets/OVPersonalNoLoginView.h"

namespace {

// Runs the host list page against a fake community server that answers by version and call code,
// then checks the two host cards on their own. A list test signs in if it needs to, registers its
// replies, opens the page and pumps the run loop and network until the answers have reached the
// page. Replies must be registered before open(), because opening already sends the first
// requests. Session, user data and constants are singletons, so the fixture resets them around
// each test.
Value hostJSON(std::int64_t uid, std::int64_t sub = 0) {
    return {{"uid", uid}, {"nickname", "主播" + std::to_string(uid)}, {"avatar", ""}, {"gender", 1},
            {"age", 20},  {"interest", "排位"}, {"live_status", 0}, {"live_room", ""}, {"sub_status", sub}};
}

// Builds a successful reply with consecutive host ids: hostPage(100, 3) holds 100, 101 and 102. A
// count of 0 gives an empty array, not a missing one.
Value hostPage(std::int64_t first, int count) {
    Value hosts = Value::array();
    for (int i = 0; i < count; ++i) hosts.push_back(hostJSON(first + i));
    return {{"code", 0}, {"msg", ""}, {"data", hosts}};
}

class HostListTest : public ::testing::Test {
protected:
    // The salt is read from the deployment settings instead of being repeated here, so server and
    // settings cannot drift apart.
    HostListTest() : community(DeploymentSettings::shared().string(3, "kPostSignSalt")) {}
    void SetUp() override {
        community.http().waitUntilServing();
        // The address goes into all four environments, 0 to 3, so the requests reach the fake
        // server whichever of them is active.
        for (int env = 0; env <= 3; ++env) DeploymentSettings::shared().setString(env, "kPostApiUrl", community.endpointURL());
        OVAppConstant::sharedInstance().reset();
        OVSession::sharedInstance()->resetForTesting();
        OVPostApiData::resetSharedInstanceForTesting();
    }
    // Signing in has two halves, the app session and the community user with its uid and sid, and
    // both are filled here. Call it before open(), since the page decides while opening whether to
    // ask for hosts.
    void signIn() {
        OVSession::sharedInstance()->setLoginSuccessBackDicInfo(
            Value{{"openid", "open-1"}, {"nickname", "Nick"}, {"url", ""}});
        auto user = New<OVPostLoginUserInfo>();
        user->uid = 42;
        user->sid = "sid-42";
        OVPostApiData::sharedInstance()->setUserInfo(user);
    }
    void open() {
        page = New<OVHostListVC>();
        shown = newstest::showInNavigation(page);
        pump();
    }
    // Runs due work and settles the network three times over, because a reply can queue work that
    // sends the next request. The condition that is true at once makes waitFor() return without
    // waiting for anything in particular.
    void pump() {
        for (int i = 0; i < 3; ++i) {
            RunLoop::main().runDue();
            testenv::waitFor([] { return true; });
            newstest::settleNetwork();
        }
    }
    // Keeps the order of the page's data, so hosts()[0] is the first host of the grid.
    std::vector<Ref<OVTweetHostModel>> hosts() {
        std::vector<Ref<OVTweetHostModel>> out;
        for (const auto& row : page->dataArray()) out.push_back(as<OVTweetHostModel>(row));
        return out;
    }
    void TearDown() override {
        // Requests still under way are finished first, while the server and the signed-in user
        // they belong to still exist.
        newstest::settleNetwork();
        OVSession::sharedInstance()->resetForTesting();
        OVPostApiData::resetSharedInstanceForTesting();
    }
    // Declared before the page: members are destroyed in reverse order, so the server outlives the
    // page that talks to it.
    testsupport::FakeCommunityServer community;
    Ref<OVHostListVC> page;
    newstest::Shown shown;
};

TEST_F(HostListTest, SignedOutShowsTheNotSignedInViewAndAsksNothing) {
    open();
    // Counts every request that reached the server, not only those for hosts.
    EXPECT_EQ(community.count(), 0u);
    bool noLogin = false;
    for (const auto& v : page->view()->subviews()) noLogin = noLogin || as<OVPersonalNoLoginView>(v);
    EXPECT_TRUE(noLogin);
}

TEST_F(HostListTest, LoadsTheFeaturedHostAndPagesOfTwenty) {
    signIn();
    community.on("V2", "0-12", Value{{"code", 0}, {"msg", ""}, {"data", hostJSON(7, 1)}});
    community.on("V2", "0-11", [](const testsupport::CommunityRequest& r) {
        const auto start = r.params.value("start", 0);
        // The first page is full with ids 100 to 119; any later start gets an empty page, which is
        // how the list learns of its end.
        return start == 0 ? hostPage(100, 20) : hostPage(200, 0);
    });
    open();
    ASSERT_TRUE(page->mainHost());
    EXPECT_EQ(page->mainHost()->uid, 7);
    EXPECT_EQ(hosts().size(), 20u);
    // The footer is used below, so the test must stop here if it is missing.
    ASSERT_TRUE(page->moreFooter()) << "a full page";
    page->moreFooter()->beginRefreshing();
    pump();
    // The next request starts at the number of hosts already loaded.
    EXPECT_EQ(community.last("V2", "0-11")->params["start"], 20);
    EXPECT_EQ(hosts().size(), 20u);
    EXPECT_FALSE(page->moreFooter()) << "an empty page ends the list";
    // Section 0 holds only the featured host; the grid is the section after it.
    EXPECT_EQ(page->collectionView()->numberOfItemsInSection(0), 1);
}

TEST_F(HostListTest, SubscribingAndCancellingChangeTheButton) {
    signIn();
    // The featured host's request fails here, and the grid must load all the same.
    community.on("V2", "0-12", Value{{"code", 1}, {"msg", "none"}});
    community.on("V2", "0-11", hostPage(100, 2));
    community.on("V2", "50-1", Value{{"code", 1}, {"msg", "already"}});
    open();
    ASSERT_EQ(hosts().size(), 2u);
    // One method does both: a host with sub_status 0 is subscribed with type 1, and one with
    // sub_status 1 is cancelled with type 0. The second call below therefore sends the opposite
    // request.
    page->subscriberWithHostModel(hosts()[0]);
    pump();
    EXPECT_EQ(community.last("V2", "50-1")->params["type"], 1);
    EXPECT_EQ(community.last("V2", "50-1")->params["auid"], 100);
    EXPECT_EQ(hosts()[0]->sub_status, 1) << "code 1 counts as done";
    auto cell = std::dynamic_pointer_cast<OVHostCell>(
        page->collectionViewCellForItemAtIndexPath(*page->collectionView(), NSIndexPath(1, 0)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->subscriberImageName(), "host_subscriber_cancle.png");
    // Replaces the earlier reply for the same call. Code 5, unlike 0 and 1, counts as a refusal.
    community.on("V2", "50-1", Value{{"code", 5}, {"msg", "no"}});
    page->subscriberWithHostModel(hosts()[0]);
    pump();
    EXPECT_EQ(community.last("V2", "50-1")->params["type"], 0);
    EXPECT_EQ(hosts()[0]->sub_status, 1) << "a refused cancellation changes nothing";
}

TEST_F(HostListTest, TheNotificationUpdatesEveryPlaceTheHostIsShown) {
    signIn();
    // The featured host gets id 101, which is also the second of the grid's ids 100 to 102. The
    // two come from separate replies, so each has to be updated.
    community.on("V2", "0-12", Value{{"code", 0}, {"msg", ""}, {"data", hostJSON(101)}});
    community.on("V2", "0-11", hostPage(100, 3));
    open();
    ASSERT_TRUE(page->mainHost());
    // Nothing is pumped between the post and the checks, so the page must update its hosts while
    // the notification is being delivered.
    NSNotificationCenter::defaultCenter().post(OVHostListVC::kSubStatusNotification, nullptr,
                                               Value{{"hostid", 101}, {"sub_statu", 1}});
    EXPECT_EQ(page->mainHost()->sub_status, 1);
    EXPECT_EQ(hosts()[1]->sub_status, 1) << "the featured host also stands in the grid";
    EXPECT_EQ(hosts()[0]->sub_status, 0);
}

TEST(HostCardsTest, BroadcastTimeIsConvertedOnce) {
    NSTimeZone::setDefaultTimeZone("GMT+8");
    // 1500000000 is 02:40 in GMT, and eight hours more make 10:40. Adding the offset twice would
    // show 18:40.
    EXPECT_EQ(OVMainHostCell::liveTimeText(1500000000), "2017-07-14 10:40");
    NSTimeZone::setDefaultTimeZone("GMT");
    EXPECT_EQ(OVMainHostCell::liveTimeText(1500000000), "2017-07-14 02:40");
    // The default time zone holds for the whole process, so it is put back for the tests that
    // follow.
    NSTimeZone::resetDefaultTimeZone();
}

TEST(HostCardsTest, ALiveHostPlaysTheBundledBadgeAndAnOfflineOneShowsNone) {
    auto cell = New<OVHostCell>(CGRect{0, 0, 172.5, 222.5});
    auto host = New<OVTweetHostModel>();
    host->nickname = "在播";
    host->live_status = 1;
    cell->setHostmodel(host);
    const auto& badge = cell->livingImageView();
    // The badge need not play at once, so the clock may run for up to 5 seconds until it does.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return badge->isAnimating(); }, 5)) << "the badge GIF never played";
    EXPECT_FALSE(badge->isHidden());
    // With a single frame the later comparison of displayed images could never succeed.
    ASSERT_GT(badge->animationImages().size(), 1u);
    // Taken before the clock moves, as the picture to compare with.
    const auto first = badge->displayedImage();
    EXPECT_FALSE(writeViewShot(cell, "host-cell-live").empty());
    RunLoop::main().advance(0.15);
    EXPECT_NE(badge->displayedImage(), first) << "the frames move on with the clock";

    host->live_status = 0;
    // The cell is handed the changed host again, as on reuse. Stopping the animation is not
    // enough: the last frame must go as well.
    cell->setHostmodel(host);
    EXPECT_TRUE(badge->isHidden());
    EXPECT_FALSE(badge->isAnimating());
    EXPECT_FALSE(badge->image());
}

// The featured host's broadcast-time bar is drawn on its band picture, on
// which both its dark caption and the light notice read.
TEST(HostCardsTest, TheBroadcastTimeBarsTextsReadOnItsBand) {
    auto cell = New<OVMainHostCell>(CGRect{0, 0, 375, 290});
    auto host = New<OVTweetMainHostModel>();
    host->nickname = "主播7";
    // The featured host's time arrives as text here, and the notice must still be filled from it.
    host->live_time = "1500000000";
    cell->setHostmodel(host);
    cell->layoutIfNeeded();
    ASSERT_FALSE(cell->hostInfo()->text().empty());
    const auto image = renderedAlone(cell);
    const auto& bar = cell->infoView();
    // Each view's bounds are converted to the cell's coordinates, since the pixels are read from a
    // picture of the whole cell.
    const auto frameOf = [&](const Ref<UIView>& view) { return view->convertRect(view->bounds(), cell.get()); };
    const CGRect band = frameOf(bar);
    // Sampled 4 points inside the right edge at half height, to read the band itself and not a
    // letter.
    const std::uint32_t behind = pixelAt(image, CGPoint{band.maxX() - 4, band.midY()});
    EXPECT_NE(behind, 0x2a1436u);
    // Both texts must be found in the picture first. The contrast below is worked out from their
    // nominal colours and would prove nothing about a text that was not drawn.
    EXPECT_GT(pixelsNear(image, frameOf(cell->hostTitle()), 0x621971, 12), 0) << "the caption is drawn";
    EXPECT_GT(pixelsNear(image, frameOf(cell->hostInfo()), 0xecdbf4, 12), 0) << "the notice is drawn";
    EXPECT_GE(contrastRatio(0x621971, behind), 2.5) << "the caption on " << std::hex << behind;
    EXPECT_GE(contrastRatio(0xecdbf4, behind), 2.5) << "the notice on " << std::hex << behind;
}

TEST(HostCardsTest, AgeReadsByItsKind) {
    const std::string age = NSBundle_Orvyn::ovLocalizedString("age");
    // A number is followed by the unit, a text is put after a label, and a missing value gives an
    // empty text. Fractions are cut towards zero, so 23.9 shows 23 and 0.5 shows 0. The largest
    // unsigned 64-bit value is shown in full when stored as an integer, while the floating-point
    // 1e19, above the signed maximum of about 9.22e18, shows nothing.
    const std::pair<Value, std::string> cases[] = {
        {Value(23), "23" + age},
        {Value("23"), NSBundle_Orvyn::ovLocalizedString("ages") + ":23"},
        {Value(), ""},
        {Value(23.9), "23" + age},
        {Value(0.5), "0" + age},
        {Value(-5), "-5" + age},
        {Value(std::uint64_t{18446744073709551615u}), "18446744073709551615" + age},
        // Numbers no integer holds show no age.
        {Value(1e300), ""},
        {Value(-1e300), ""},
        {Value(1e19), ""},
        {Value(std::nan("")), ""},
        {Value(std::numeric_limits<double>::infinity()), ""},
    };
    // The dumped value tells which case failed, since all of them share this one line.
    for (const auto& [value, text] : cases) EXPECT_EQ(OVHostCell::ageText(value), text) << value.dump();
}

TEST(HostCardsTest, AHostWithoutGenderHasItsAgeTwelvePointsAfterTheName) {
    auto cell = New<OVHostCell>(CGRect{0, 0, 172.5, 222.5});
    auto host = New<OVTweetHostModel>();
    host->nickname = "无性别";
    host->gender = 0;
    host->age = 30;
    cell->setHostmodel(host);
    cell->layoutIfNeeded();
    // Without a gender nothing stands between the two labels, so the distance runs from the right
    // edge of the name to the left edge of the age.
    EXPECT_DOUBLE_EQ(cell->age()->frame().minX() - cell->name()->frame().maxX(), 12);
}

}  // namespace
