// The medal catalogue cache, the medal row and the default user row (on the
// widget tests' set-up).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "WidgetsTestSupport.h"
#include "community/OVPostApiData.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "community/model/OVTweetUserAttentionModel.h"
#include "community/model/OVTweetUserFansModel.h"
#include "community/model/OVUserMedalModel.h"
#include "core/RunLoop.h"
#include "core/Sandbox.h"
#include "core/Value.h"
#include "medal/OVBaseDefaultCell.h"
#include "medal/OVUserMedalCache.h"
#include "medal/OVUserMedalsView.h"
#include "network/settings/DeploymentSettings.h"
#include "support/TestEnvironment.h"
#include "support/fakes/FakeCommunityServer.h"
#include "uikit/UIColor.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITabBarController.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"
#include "web/OVWebViewController.h"
#include "widgets/OVBundleImage.h"
#include "6_util/UIColor+HexString.h"

namespace medaltest {
// Stands for the root tab controller, which the row finds by its class name.
class OVHomeViewController : public UITabBarController {};
}  // namespace medaltest

namespace {

using widgettest::WidgetTest;

// Covers the path of medal data from server reply to disk, to the shared cache and on to the rows
// that draw it. The catalogue entries built here are saved through the cache, which writes in the
// background and is then dropped, so that the next instance has to read the file. The fetch tests
// fill the same cache from a fake server, and the row and cell tests look medals up in it by id.
// Since the cache is shared by the whole process, the fixtures reset it around each test, and
// tests wait for pending writes before they reset it or look at the file.
Ref<OVUserMedalModel> medal(std::int64_t id, const std::string& image = "", const std::string& v = "") {
    auto m = New<OVUserMedalModel>();
    m->medalId = id;
    m->name = "medal " + std::to_string(id);
    m->image = image;
    m->vUrl = v;
    return m;
}

// Drops the shared cache both before and after a test, so a catalogue held in memory by one test
// cannot decide badges or colours in the next.
class MedalsTest : public WidgetTest {
protected:
    void SetUp() override {
        OVUserMedalCache::resetSharedInstanceForTesting();
        WidgetTest::SetUp();
    }
    void TearDown() override {
        OVUserMedalCache::resetSharedInstanceForTesting();
        WidgetTest::TearDown();
    }
    std::string cacheFile() const { return (Sandbox::documents() / "UserMedals.plist").string(); }
    // A catalogue on disk, as an earlier launch left it, read by a fresh cache.
    void catalogueOnDisk(const OVUserMedalCache::MedalList& medals) {
        OVUserMedalCache::instance()->saveCacheUserMedals(medals);
        // The write is still pending when the save returns. Without this wait the next instance
        // could read the file before it is complete and find no catalogue.
        OVUserMedalCache::instance()->waitForPendingWrites();
        OVUserMedalCache::resetSharedInstanceForTesting();
    }
    UITestDriver driver;
};

TEST_F(MedalsTest, NameColoursByMedalId) {
    EXPECT_TRUE(widgettest::sameColour(OVUserMedalCache::getMedalNameColor(17), UIColor_HexString::colorWithHexString("0x3eb370")));
    EXPECT_TRUE(widgettest::sameColour(OVUserMedalCache::getMedalNameColor(20), UIColor_HexString::colorWithHexString("0x36a6fa")));
    EXPECT_TRUE(widgettest::sameColour(OVUserMedalCache::getMedalNameColor(21), UIColor_HexString::colorWithHexString("0x884898")));
    EXPECT_TRUE(widgettest::sameColour(OVUserMedalCache::getMedalNameColor(22), UIColor_HexString::colorWithHexString("0xff7404")));
    // An id without a colour of its own gives null and not a default, shown here with ids on
    // either side of the coloured ones.
    EXPECT_TRUE(widgettest::sameColour(OVUserMedalCache::getMedalNameColor(15), nullptr));
    EXPECT_TRUE(widgettest::sameColour(OVUserMedalCache::getMedalNameColor(23), nullptr));
}

TEST_F(MedalsTest, FirstLaunchHasNoCatalogue) {
    auto cache = OVUserMedalCache::instance();
    // No value at all, which is different from a catalogue that was read and holds no medals.
    EXPECT_FALSE(cache->medalArray().has_value());
    EXPECT_FALSE(cache->medalDic().has_value());
    EXPECT_EQ(cache->cachePath(), cacheFile());
}

TEST_F(MedalsTest, CatalogueSurvivesARestart) {
    catalogueOnDisk({medal(3, "http://img/3.png"), medal(7, "", "http://v/7")});
    auto cache = OVUserMedalCache::instance();
    ASSERT_TRUE(cache->medalArray().has_value());
    ASSERT_EQ(cache->medalArray()->size(), 2u);
    const auto dic = cache->medalDic();
    ASSERT_TRUE(dic.has_value());
    // The dictionary is keyed by the id written as decimal text, so medal 3 is found under "3" and
    // not under a number.
    EXPECT_EQ(dic->at("3")->image, "http://img/3.png");
    EXPECT_EQ(dic->at("7")->vUrl, "http://v/7");
}

TEST_F(MedalsTest, LaterDuplicateWinsInTheDictionary) {
    // Both entries map to the key "5", and the one later in the list replaces the earlier.
    catalogueOnDisk({medal(5, "first"), medal(5, "second")});
    EXPECT_EQ(OVUserMedalCache::instance()->medalDic()->at("5")->image, "second");
}

struct BrokenCase {
    const char* name;
    std::string bytes;
};

class BrokenCacheFileTest : public MedalsTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenCacheFileTest, CountsAsEmptyAndIsRemoved) {
    // No cache has written yet, so the folder may not exist; the stream would then fail to open
    // without any error being raised.
    std::filesystem::create_directories(Sandbox::documents());
    {
        // The inner scope closes the stream, which flushes the bytes to disk before the cache
        // reads them.
        std::ofstream out(cacheFile(), std::ios::binary);
        out << GetParam().bytes;
    }
    auto cache = OVUserMedalCache::instance();
    EXPECT_FALSE(cache->medalArray().has_value());
    EXPECT_FALSE(cache->medalDic().has_value());
    EXPECT_FALSE(std::filesystem::exists(cacheFile()));
    cache->saveCacheUserMedals({medal(1)});
    cache->waitForPendingWrites();
    // Dropping the instance makes the last check read the file, so it cannot pass on the list
    // still in memory.
    OVUserMedalCache::resetSharedInstanceForTesting();
    EXPECT_EQ(OVUserMedalCache::instance()->medalArray()->size(), 1u) << "the next write replaces it";
}

// Three different failures: bytes in no known format, a binary property list cut off after 11
// bytes, and valid XML whose content is a dictionary instead of medals. The names become part of
// the test names, where googletest allows only letters, digits and underscores and wants each one
// unique.
INSTANTIATE_TEST_SUITE_P(Files, BrokenCacheFileTest,
                         ::testing::Values(BrokenCase{"Garbage", "not an archive at all"},
                                           BrokenCase{"TruncatedPlist", std::string("bplist00\xd4\x01\x02", 11)},
                                           BrokenCase{"XmlOfOtherThings",
                                                      "<?xml version=\"1.0\"?><plist><dict><key>a</key>"
                                                      "<string>b</string></dict></plist>"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Adds a local community server and a signed-in user, whose sid the catalogue request carries. The
// server is given the salt from the deployment settings, so the test holds no copy that would have
// to be kept in step.
class MedalFetchTest : public MedalsTest {
protected:
    MedalFetchTest() : server(DeploymentSettings::shared().string(3, "kPostSignSalt")) {}
    void SetUp() override {
        MedalsTest::SetUp();
        // The server runs on its own, so the test waits until it accepts connections before its
        // address goes into the settings.
        server.http().waitUntilServing();
        DeploymentSettings::shared().setString(3, "kPostApiUrl", server.endpointURL());
        auto user = New<OVPostLoginUserInfo>();
        user->uid = 42;
        user->sid = "sid-42";
        OVPostApiData::sharedInstance()->setUserInfo(user);
    }
    void TearDown() override {
        // The signed-in user lives in a shared object that outlasts the fixture, so it is cleared
        // here and later tests start signed out.
        OVPostApiData::sharedInstance()->setUserInfo(nullptr);
        MedalsTest::TearDown();
    }
    testsupport::FakeCommunityServer server;
};

TEST_F(MedalFetchTest, ACatalogueWithCodeZeroIsKeptAndWritten) {
    server.on("V1.2", "25-1",
              Value{{"code", 0}, {"msg", ""},
                    {"data", Value::array({Value{{"id", 9}, {"name", "九"}, {"image", "http://i/9"}, {"url", ""},
                                                 {"v", "http://v/9"}}})}});
    auto cache = OVUserMedalCache::instance();
    cache->refreshUserMedals();
    // The refresh returns before the reply is there; the test polls until the catalogue shows up
    // in memory.
    ASSERT_TRUE(testenv::waitFor([&] { return cache->medalArray().has_value(); }));
    // The request went out in the name of the user set up by the fixture.
    EXPECT_EQ(server.last("V1.2", "25-1")->params.value("sid", ""), "sid-42");
    cache->waitForPendingWrites();
    OVUserMedalCache::resetSharedInstanceForTesting();
    EXPECT_EQ(OVUserMedalCache::instance()->medalDic()->at("9")->name, "九") << "read back after a restart";
}

TEST_F(MedalFetchTest, ARefusedFetchLeavesMemoryAndFileAlone) {
    // Gives both memory and file something to lose; with no catalogue beforehand, a refusal that
    // wiped it would go unnoticed.
    catalogueOnDisk({medal(4)});
    const auto before = std::filesystem::last_write_time(cacheFile());
    server.on("V1.2", "25-1", Value{{"code", 10026}, {"msg", "no"}, {"data", Value::array()}});
    auto cache = OVUserMedalCache::instance();
    cache->refreshUserMedals();
    // A count of one only says that the request reached the server. The reply may still be on its
    // way, so this alone is too early for the checks below.
    ASSERT_TRUE(testenv::waitFor([&] { return server.count("V1.2", "25-1") == 1; }));
    // Let the refused reply reach the cache.
    testenv::settle();
    // Should the refusal have queued a write, it lands here, before the file time is compared.
    cache->waitForPendingWrites();
    EXPECT_EQ(cache->medalArray()->size(), 1u);
    EXPECT_EQ(std::filesystem::last_write_time(cacheFile()), before);
}

TEST_F(MedalsTest, DecoderRejectsWhatIsNotAMedalList) {
    EXPECT_FALSE(OVUserMedalCache::decodeCacheData({}).has_value());
    // Begins like a binary property list but has no valid body, so recognising the header is not
    // enough to accept the data.
    const std::string junk = "bplist00 junk";
    EXPECT_FALSE(OVUserMedalCache::decodeCacheData(Bytes(junk.begin(), junk.end())).has_value());
}

TEST_F(MedalsTest, RowPlacesFourteenPointIconsTwoApart) {
    auto row = New<OVUserMedalsView>(CGRect{0, 0, 200, 14});
    root->view()->addSubview(row);
    // Ids may come as numbers or as text in the same list, and no catalogue is saved here, so
    // nothing supplies pictures for them.
    row->showMedals(Value::array({3, "7", 404}));
    window->layoutIfNeeded();
    ASSERT_EQ(row->iconViews().size(), 3u);
    // Each icon starts 16 after the one before, 14 for the icon and 2 for the gap: 2, 18, 34.
    EXPECT_EQ(row->iconViews()[0]->frame(), (CGRect{2, 0, 14, 14}));
    EXPECT_EQ(row->iconViews()[1]->frame().origin.x, 18);
    EXPECT_EQ(row->iconViews()[2]->frame().origin.x, 34);
    EXPECT_FALSE(row->clickView()->isHidden());
    // Three icons end at 34 + 14 = 48, so a tap area of at least 50 reaches beyond them and stays
    // easy to hit with fewer medals.
    EXPECT_GE(row->clickView()->frame().width(), 50);
    EXPECT_TRUE(row->iconViews()[2]->image()) << "an unknown id keeps the grey placeholder";
    renderView(row, "medals_row");

    // An empty list must clear the earlier icons and hide the tap area, or an empty row would
    // still open the explanation.
    row->showMedals(std::vector<std::int64_t>{});
    window->layoutIfNeeded();
    EXPECT_TRUE(row->iconViews().empty());
    EXPECT_TRUE(row->clickView()->isHidden());
}

TEST_F(MedalsTest, RowTapOpensTheExplanationOnlyUnderTheHomeTabs) {
    auto row = New<OVUserMedalsView>(CGRect{0, 100, 200, 14});
    root->view()->addSubview(row);
    row->showMedals(std::vector<std::int64_t>{3});
    // Called directly in place of a touch. The root is not the home tab controller, so there is no
    // navigation controller to push onto and the tap does nothing.
    row->selfClicked();
    EXPECT_EQ(OVUserMedalsView::getCurrentNavC(), nullptr) << "a plain root opens nothing";

    // The page is pushed onto the navigation controller inside the tabs, so the test needs the
    // full chain of tabs, navigation and root page in the window.
    auto tabs = New<medaltest::OVHomeViewController>();
    auto navigation = New<UINavigationController>(New<UIViewController>());
    tabs->setViewControllers({navigation});
    window->setRootViewController(tabs);
    window->layoutIfNeeded();
    row->selfClicked();
    auto page = std::dynamic_pointer_cast<OVWebViewController>(navigation->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->url(), "http://" + DeploymentSettings::shared().string(3, "kOfficialDomain") +
                               "/public/identification.html");
    EXPECT_TRUE(page->hidesBottomBarWhenPushed());
}

// Builds cells of a fixed 375 by 70, on which the expected frames in these tests depend, and users
// that differ only in what a test passes in.
class DefaultCellTest : public MedalsTest {
protected:
    Ref<OVBaseDefaultCell> makeCell() {
        auto cell = New<OVBaseDefaultCell>(UITableViewCellStyle::Default, "OVBaseDefaultCell");
        cell->setFrame(CGRect{0, 0, 375, 70});
        return cell;
    }
    // The attention and fans models share these fields, so one template fills both. The model's
    // type still matters, because the cell reads followtype differently for each.
    template <class M>
    static Ref<M> user(std::int64_t followtype, Value medals = Value::array(), const std::string& name = "玩家") {
        auto u = New<M>();
        u->uid = 7;
        u->nickname = name;
        u->setSign("签名");
        u->followtype = followtype;
        u->medal = std::move(medals);
        return u;
    }
    static Ref<UIColor> black() { return UIColor_HexString::colorWithHexString("0x000000"); }
};

TEST_F(DefaultCellTest, MedalOneShowsTheBlueBadgeAndKeepsTheNameBlack) {
    auto cell = makeCell();
    // No catalogue is saved in this test, so the badge for id 1 cannot depend on an entry there.
    cell->showVWithMedals({1});
    EXPECT_FALSE(cell->vImageView()->isHidden());
    EXPECT_EQ(OVBundleImage::shownName(cell->vImageView()), "user_medal_vb.png");
    EXPECT_TRUE(widgettest::sameColour(cell->titleLabel()->textColor(), black()));
}

TEST_F(DefaultCellTest, BadgeAndColourFollowTheCatalogue) {
    catalogueOnDisk({medal(30, "", "http://v/30"), medal(17, "", "http://v/17")});
    auto cell = makeCell();
    // Medal 30 has a v address but no name colour, so the search goes on and id 1 then sets the
    // blue badge over the one from 30.
    cell->showVWithMedals({30, 1});
    EXPECT_EQ(OVBundleImage::shownName(cell->vImageView()), "user_medal_vb.png") << "id 1 wins over a verified medal";
    // Medal 17 supplies both a badge and a colour, so the search ends before id 1 is reached. The
    // order of the ids therefore decides the result.
    cell->showVWithMedals({17, 1});
    EXPECT_EQ(OVBundleImage::shownName(cell->vImageView()), "user_medal_vy.png") << "badge and colour found: stop";
    EXPECT_TRUE(widgettest::sameColour(cell->titleLabel()->textColor(), OVUserMedalCache::getMedalNameColor(17)));
    // An id missing from the catalogue, on a cell that still shows the badge and colour of 17:
    // both have to be taken back.
    cell->showVWithMedals({404});
    EXPECT_TRUE(cell->vImageView()->isHidden());
    EXPECT_TRUE(widgettest::sameColour(cell->titleLabel()->textColor(), black()));
}

// One followtype can mean different things in the two lists: a user to add is 0 among those
// followed but 3 among the fans, so each case names its list.
struct FollowCase {
    const char* name;
    bool fans;
    std::int64_t followtype;
    const char* image;
};

class DefaultCellFollowTest : public DefaultCellTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(DefaultCellFollowTest, FollowImageByListAndState) {
    auto cell = makeCell();
    // The cell first shows a mutual follow, so that a followtype the cell does not know is tested
    // against an image left over from another user.
    cell->setModel(user<OVTweetUserAttentionModel>(2));
    EXPECT_EQ(OVBundleImage::shownName(cell->eachImg()), "tweet_each_follow");
    const auto& c = GetParam();
    if (c.fans) {
        cell->setModel(user<OVTweetUserFansModel>(c.followtype));
    } else {
        cell->setModel(user<OVTweetUserAttentionModel>(c.followtype));
    }
    EXPECT_EQ(OVBundleImage::shownName(cell->eachImg()), c.image) << "never the previous user's";
}

INSTANTIATE_TEST_SUITE_P(States, DefaultCellFollowTest,
                         ::testing::Values(FollowCase{"FollowNone", false, 0, "tweet_add_follow"},
                                           FollowCase{"FollowOne", false, 1, "tweet_has_follow"},
                                           FollowCase{"FollowThreeUnknown", false, 3, ""},
                                           FollowCase{"FansThree", true, 3, "tweet_add_follow"},
                                           FollowCase{"FansTwo", true, 2, "tweet_each_follow"},
                                           FollowCase{"FansNine", true, 9, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DefaultCellTest, AReusedRowShowsOnlyTheNewUser) {
    auto cell = makeCell();
    // The first user brings a name, medals and the badge of id 1, all of which the second one
    // lacks and would inherit if the cell skipped an empty value.
    cell->setModel(user<OVTweetUserAttentionModel>(1, Value::array({1, 17}), "甲"));
    cell->setModel(user<OVTweetUserAttentionModel>(0, Value::array(), "乙"));
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->titleLabel()->text(), "乙");
    EXPECT_TRUE(cell->vImageView()->isHidden());
    EXPECT_TRUE(widgettest::sameColour(cell->titleLabel()->textColor(), black()));
    EXPECT_TRUE(cell->medalsView()->iconViews().empty());
    EXPECT_EQ(OVBundleImage::shownName(cell->imgView()), OVBaseDefaultCell::kAvatarPlaceholder);
}

TEST_F(DefaultCellTest, OwnRowHidesTheFollowImageAndWidensTheSignature) {
    auto cell = makeCell();
    cell->setModel(user<OVTweetUserAttentionModel>(1), true);
    cell->layoutIfNeeded();
    EXPECT_TRUE(cell->eachImg()->isHidden());
    const CGRect sign = cell->detailMsg()->frame();
    // Without the follow image the signature runs to 10 from the right edge: 375 - 10 = 365.
    EXPECT_EQ(sign.origin.x + sign.width(), 365);
    cell->setModel(user<OVTweetUserAttentionModel>(1), false);
    cell->layoutIfNeeded();
    // The image takes 47 plus a margin of 10 on each side, so the signature ends at 308. Reusing
    // the same cell also shows that the wide layout is undone.
    EXPECT_EQ(cell->detailMsg()->frame().origin.x + cell->detailMsg()->frame().width(), 375 - 10 - 47 - 10);
    EXPECT_EQ(cell->imgView()->frame(), (CGRect{10, 11, 48, 48}));
    renderView(cell, "default_cell");
}

// Keeps the addresses of the tapped cells to compare identity only; it does not keep the cells
// alive, so the test must hold them.
class TapRecorder : public OVBaseDefaultCellDelegate {
public:
    void tapEachStarImageAtDefaultCell(OVBaseDefaultCell& cell) override { tapped.push_back(&cell); }
    std::vector<OVBaseDefaultCell*> tapped;
};

TEST_F(DefaultCellTest, FollowImageTapReachesTheDelegate) {
    auto cell = makeCell();
    cell->setModel(user<OVTweetUserAttentionModel>(0));
    // A tap with no delegate set has to pass quietly. It is not kept for later either: the
    // recorder sees one tap, not two.
    cell->eachImgTap();
    auto recorder = std::make_shared<TapRecorder>();
    cell->setDelegate(recorder);
    cell->eachImgTap();
    ASSERT_EQ(recorder->tapped.size(), 1u);
    EXPECT_EQ(recorder->tapped[0], cell.get());
}

}  // namespace
