// The demo backend, answered through the app's own clients: each endpoint
// gives what the client accepts, and the content maps as the screens read it.
#include <gtest/gtest.h>

#include <httplib.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "8_db/version/OVVersionApiClient.h"
#include "foundation/NSDate.h"
#include "foundation/NSDateFormatter.h"
#include "foundation/NSTimeZone.h"
#include "community/model/OVTweetUserAttentionModelRsp.h"
#include "community/model/OVTweetUserFansModelRsp.h"
#include "community/model/OVTweetMessageOfAtMeBoardModelRsp.h"
#include "community/model/OVTweetMessageOfAtMeBoardModel.h"
#include "community/model/OVTweetMessageNoReadOfDynamicModelRsp.h"
#include "community/model/OVTweetMessageNoReadOfDynamicModel.h"
#include "community/model/OVTweetMessageNoReadOfDynamicOrgContentModel.h"
#include "community/model/OVTweetMessageOfBoardCommentModelRsp.h"
#include "community/model/OVTweetMessageOfBoardCommentModel.h"
#include "community/model/OVMessageNoReadCountModel.h"
#include "community/model/OVTweetMessageOfSendGiftModel.h"
#include "community/model/OVTweetMessageOfSendGiftModelRsp.h"
#include "community/model/OVTweetMessageOfSystemSendGiftModel.h"
#include "community/model/OVTweetMessageOfSystemSendGiftModelRsp.h"
#include "community/model/OVTweetMessageOfUpdateModel.h"
#include "community/model/OVTweetMessageOfUpdateModelRsp.h"
#include "community/model/OVTweetMessageOfSystemBoardModel.h"
#include "community/model/OVTweetMessageOfSystemBoardModelRsp.h"
#include "community/model/OVTweetHostModel.h"
#include "community/model/OVTweetHostModelRsp.h"
#include "community/model/OVTweetMainHostModel.h"
#include "community/model/OVTweetMainHostModelRsp.h"
#include "community/model/OVMessageNoReadCountModelRsp.h"
#include "community/OVPostAnnexesUploader.h"
#include "community/editor/TweetSendLocationClient.h"
#include "community/editor/TweetSendLocationRequest.h"
#include "community/editor/OVPostVoteModel.h"
#include "community/editor/OVPostVoteOptionModel.h"
#include "community/model/OVPostSendRetDataModel.h"
#include "community/model/OVPostSendApiModel.h"
#include "device/audio/AmrCodec.h"
#include "foundation/Crypto.h"
#include "foundation/ValueAccess.h"
#include "community/model/OVPostBaseModel.h"
#include "community/OVPostApiClient.h"
#include "community/OVTweetApiClient.h"
#include "uikit/MovieFile.h"
#include "community/model/OVTweetUserHomeModelRsp.h"
#include "community/model/OVTweetStoreModelRsp.h"
#include "community/model/OVBattleInfoModelRsp.h"
#include "community/model/OVBattleMemberModelRsp.h"
#include "community/model/OVBattleMemberModel.h"
#include "community/model/OVTweetCommentModelRsp.h"
#include "community/model/OVTweetDetailModelRsp.h"
#include "community/model/OVTweetPraiseModelRsp.h"
#include "community/model/OVTweetUserDynamicModelRsp.h"
#include "community/model/OVTweetUserDynamicModel.h"
#include "community/OVPostApiData.h"
#include "community/model/OVFollowListFollowModel.h"
#include "community/model/OVFollowReplyListApiModel.h"
#include "community/model/OVFollowReplyModel.h"
#include "community/model/OVPostMessageModel.h"
#include "community/model/OVPostCollectApiModel.h"
#include "community/model/OVPostContentApiModel.h"
#include "community/model/OVPostListApiModel.h"
#include "community/model/OVPostListPostModel.h"
#include "community/model/OVPostMainModuleModel.h"
#include "community/model/OVPostMainModuleModelRsp.h"
#include "community/model/OVPostMainModuleRecommondModelRsp.h"
#include "core/BuildPaths.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "core/JsonReader.h"
#include "core/RunLoop.h"
#include "core/Value.h"
#include "core/ValueObject.h"
#include "DemoServerTestSupport.h"
#include "demo-server/DemoServer.h"
#include "device/imagecache/ImageCache.h"
#include "network/http/HTTPRequestOperationManager.h"
#include "network/http/JSONRequestSerializer.h"
#include "network/http/JSONResponseSerializer.h"
#include "network/settings/DeploymentSettings.h"
#include "gamedata/OVClansRankModel.h"
#include "gamedata/OVClansRankModelRsp.h"
#include "gamedata/OVRplMatchGroupInGameRoundModelRsp.h"
#include "gamedata/OVRplMatchGroupInRoundModelRsp.h"
#include "gamedata/OVRplMatchListModelRsp.h"
#include "news/OVDouyuDataModelRsp.h"
#include "gamedata/OVPersonalGameApiClient.h"
#include "gamedata/OVHistoryGainsModel.h"
#include "gamedata/OVProfileAndHistoryModel.h"
#include "gamedata/OVProfileAndHistoryRsp.h"
#include "news/OVInfoApiClient.h"
#include "news/OVPluApiClient.h"
#include "news/OVPlutvDataRsp.h"
#include "news/OVInformationRsp.h"
#include "session/OVAppConstant.h"
#include "session/OVSession.h"
#include "support/TestEnvironment.h"
#include "support/fakes/CommunitySessions.h"
#include "support/servers/EsportsFake.h"
#include "support/servers/LoopbackPort.h"
#include "uikit/UIImage.h"
#include "web/OVWebRequestSigner.h"
#include "network/http/HTTPOperationQueue.h"
#include "network/http/HTTPRequestOperation.h"
#include "uikit/NSMutableAttributedString.h"
#include "uikit/NSTextAttributes.h"
#include "web/HtmlAttributedText.h"
#include "web/HtmlImageAttachment.h"

namespace {

using demotest::demoActAs;
using demotest::demoRawCall;
using demotest::demoServer;
using demotest::demoTestConfig;

// The tests share one demo server and talk to it through the app's own clients. Those clients
// answer by callback, so the helpers here turn a request into a plain call: start it, run
// testenv::waitFor until a callback has fired, hand back the reply. Expected values come from
// demoServer().content() or are literals of the demo content, so a change to that content can
// break tests that look unrelated to it.
class DemoServerTest : public ::testing::Test {
protected:
    // The order is reset, admit the open ids, then point the app at the server. A test body
    // therefore begins with the content as seeded and with the 33 ids demo-open-0 to demo-open-32
    // known. A test that signs in under a higher number has to widen the loop first.
    void SetUp() override {
        // Tests reuse open ids and compare with fixed figures, so what an earlier test wrote has
        // to be gone. For example demo-open-21 signs in during several tests, yet
        // TheProfileEditorsSaveRenameAndTheFirstSignInIsMarked expects isfirstLogin to be 1 for
        // it.
        demoServer().resetWorld();
        // The players the tests sign in as, as if the open-id service had issued their ids.
        for (int i = 0; i <= 32; ++i) demoServer().admitOpenId("demo-open-" + std::to_string(i));
        std::string error;
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with an
        // app that was not switched over to the demo server. The error text is printed with the
        // failure.
        ASSERT_TRUE(demotest::resetAppOntoDemo(&error)) << error;
    }
    // Settings are shared by the whole process. Reloading them drops what a test wrote over them,
    // such as the wrong salt of ASignatureWithAnotherSaltIsRefused, which would otherwise make the
    // sign-ins of later tests fail.
    void TearDown() override { DeploymentSettings::shared().reload(); }

    // The community sign-in of the demo player of this open id.
    void signInAs(const std::string& openId) { demotest::signInAs(openId); }
    // A player's home page ("0-3") through the app's client; none on failure.
    static Ref<OVTweetUserHomeModelRsp> userHome(std::int64_t uid) {
        // Both handlers set done, but just the success handler fills reply. A failed request
        // therefore ends the wait at once and leaves reply null, and callers have to test the
        // result before they look at its data.
        Ref<NSObject> reply;
        bool done = false;
        OVTweetApiClient::basePostWithParam(
            OVTweetApiClient::buildV2_0_3ParamsWithuid(uid, 0), "0-3", ModelClass::of<OVTweetUserHomeModelRsp>(),
            [&](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& r) { reply = r; done = true; },
            [&](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) { done = true; });
        testenv::waitFor([&] { return done; });
        // The cast gives null for a failed request and also for a reply mapped to some other
        // class, so a single ASSERT_TRUE at the caller covers both cases.
        return std::dynamic_pointer_cast<OVTweetUserHomeModelRsp>(reply);
    }
    // One small picture uploaded to the demo storage: its key (none on failure).
    static std::optional<std::vector<std::string>> uploadPicture(std::uint8_t shade) {
        // The picture is 8 by 8 pixels at four bytes a pixel, 256 bytes that all hold the given
        // shade, compressed as JPEG at quality 0.5. The callers pass different shades (200, 120
        // and 90), so their pictures differ.
        auto jpeg = UIImageJPEGRepresentation(
            UIImage::imageWithPixels(8, 8, std::vector<std::uint8_t>(8 * 8 * 4, shade)), 0.5);
        // The optional tells "no answer yet" from "answered without keys". An answer that carries
        // no image list is stored below as an empty vector, so has_value() turns true and the wait
        // can end.
        std::optional<std::vector<std::string>> keys;
        bool failed = false;
        // The first callback reports progress and can come more than once. The failure is latched:
        // once working has been false, failed stays true even if a later report says true. The
        // second callback delivers the keys at the end.
        OVPostAnnexesUploader::uplaodImages(
            {jpeg}, std::nullopt, std::nullopt, [&](bool working, const std::string&) { failed = failed || !working; },
            [&](const std::optional<std::vector<std::string>>& images, const std::optional<std::string>&,
                const std::optional<std::string>&) { keys = images.value_or(std::vector<std::string>{}); });
        // Either outcome ends the wait. The failure is looked at first afterwards, so keys that
        // came together with a failed upload are not handed to the test.
        testenv::waitFor([&] { return keys.has_value() || failed; });
        if (failed) return std::nullopt;
        return keys;
    }
    // One community request, waited for: its reply (null on failure).
    template <typename Call>
    static Ref<NSObject> ask(Call call) {
        // The caller passes a lambda that takes a success and a failure handler and starts one
        // request with them. That keeps this helper free of any particular client: the tests use
        // it with OVPostApiClient and with OVTweetApiClient. The reply comes back untyped, so the
        // caller casts it to the model it expects, and a null from a failed request stays null
        // through that cast.
        Ref<NSObject> reply;
        bool done = false;
        call([&](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& r) { reply = r; done = true; },
             [&](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) { done = true; });
        testenv::waitFor([&] { return done; });
        return reply;
    }

    // Reads one page of a news list. The channel and kdid name the list, and pages count from 1:
    // NewsPagesFollowEachOtherNewestFirst asks for pages 1, 2 and 3 of five items. The result is
    // null if the request failed.
    Ref<OVInformationRsp> search(const std::string& channel, const std::string& kdid, int pageSize, int page) {
        Ref<OVInformationRsp> reply;
        bool done = false;
        OVInfoApiClient::getInfomationsWithParam(
            OVInfoApiClient::infomationsParamWithChannel(channel, kdid, "json", pageSize, page),
            [&](const Ref<HTTPRequestOperation>&, const Ref<OVInformationRsp>& r) {
                reply = r;
                done = true;
            },
            [&](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) { done = true; });
        testenv::waitFor([&] { return done; });
        return reply;
    }
};

// The advertisement is a news list of one item, so it is asked for with a page size of 1. The test
// follows the item to its picture, because a mapped address alone would not show that the image
// host serves it.
TEST_F(DemoServerTest, TheLaunchAdvertisementMapsWithAPosterTheImageCacheTakes) {
    auto reply = search("20193", "143839", 1, 1);
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->indexdata.size(), 1u);
    const auto& ad = *reply->indexdata[0];
    EXPECT_EQ(ad.newstitle, demoServer().content().advertisement().title);
    EXPECT_EQ(ad.newspic, demoServer().imageURL("/ad/launch.png"));
    EXPECT_EQ(reply->hits, "1");

    bool fetched = false;
    // The callback's counts are ignored here; it just marks the end of the prefetch. Whether the
    // picture really arrived is decided by the cache lookup below, which must give an image under
    // the same address.
    ImageCache_WebImage::prefetch({ad.newspic}, [&](std::size_t, std::size_t) { fetched = true; });
    testenv::waitFor([&] { return fetched; });
    auto poster = ImageCache_WebImage::imageFromCacheForKey(ad.newspic);
    ASSERT_TRUE(poster);
    EXPECT_EQ(poster->pixelWidth(), 750);
    EXPECT_EQ(poster->pixelHeight(), 1334);
}

// The same address is fetched twice, first plain and then as OVWebRequestSigner signs it. The
// server answers both with a page, and the page's own words tell whether it found a valid
// signature, so the test reads the text and not a status code.
TEST_F(DemoServerTest, TheMemberCentreChecksTheWebViewsSignature) {
    // Returns the page text, or an empty string if the request failed. The checks below look for a
    // phrase that must be present, so an empty page fails them.
    auto fetch = [](const NSURLRequest& request) {
        std::string body;
        bool done = false;
        auto operation = New<HTTPRequestOperation>(request);
        // The handlers are set before the operation is put on the queue, so an answer cannot
        // arrive while there is nobody to take it.
        operation->setCompletionBlockWithSuccess(
            [&](const Ref<HTTPRequestOperation>& op, const Ref<NSObject>&) {
                body = op->responseString();
                done = true;
            },
            [&](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) { done = true; });
        HTTPOperationQueue::sharedQueue()->addOperation(operation);
        testenv::waitFor([&] { return done; });
        return body;
    };
    const NSURLRequest plain(kMemberWebUrl());
    EXPECT_NE(fetch(plain).find("未签名"), std::string::npos);
    const std::string signedPage = fetch(OVWebRequestSigner::signedRequest(plain));
    EXPECT_NE(signedPage.find("签名已验证"), std::string::npos) << signedPage;
    EXPECT_NE(signedPage.find("会员中心"), std::string::npos);
}

// Channel 133603 has 24 items, so with 12 a page both pages are full, and the three advertisements
// of 135358 fit into one page of 100. The total in hits is that of the whole channel, not of the
// page, and it arrives as text.
TEST_F(DemoServerTest, NewsTabChannelsPageTheirOwnItemsWithPictures) {
    auto first = search("20193", "133603", 12, 1);
    auto second = search("20193", "133603", 12, 2);
    auto ads = search("20193", "135358", 100, 1);
    ASSERT_TRUE(first && second && ads);
    EXPECT_EQ(first->hits, "24");
    EXPECT_EQ(first->indexdata.size(), 12u);
    EXPECT_EQ(second->indexdata.size(), 12u);
    EXPECT_EQ(first->indexdata[0]->newsid, demoServer().content().newsOfChannel("133603")[0].id);
    EXPECT_EQ(ads->indexdata.size(), 3u);
    bool fetched = false;
    // The pictures are taken from the ends of the lists: row 11 is the last of the second page and
    // row 2 is the last advertisement. The size assertions above stand first, as these indexes
    // would be out of range on shorter lists.
    ImageCache_WebImage::prefetch({second->indexdata[11]->newspic, ads->indexdata[2]->newspic},
                                  [&](std::size_t, std::size_t) { fetched = true; });
    testenv::waitFor([&] { return fetched; });
    auto picture = ImageCache_WebImage::imageFromCacheForKey(second->indexdata[11]->newspic);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->pixelWidth(), 180);
    auto poster = ImageCache_WebImage::imageFromCacheForKey(ads->indexdata[2]->newspic);
    ASSERT_TRUE(poster);
    EXPECT_EQ(poster->pixelWidth(), 750);
}

// The channel mixes two sorts of item. The first carries its article in content and has no
// newsurl, while the second has one. The test then follows the first article's HTML down to its
// pictures.
TEST_F(DemoServerTest, TheNewsChannelOpensWithAPictureArticleWhosePicturesAreServed) {
    auto page = search("20193", "133599", 12, 1);
    ASSERT_TRUE(page && !page->indexdata.empty());
    const auto& article = page->indexdata[0];
    EXPECT_EQ(article->newstitle, demo::kDemoPictureArticleTitle);
    EXPECT_TRUE(article->newsurl.empty()) << "no page address: the body is the article";
    EXPECT_FALSE(page->indexdata[1]->newsurl.empty());
    // The pictures are collected from the parsed text and not by searching the HTML. This also
    // shows that the parser turns the article's two pictures into attachments with an address,
    // which is what can then be loaded.
    auto text = HtmlAttributedText::fromHtml(article->content);
    std::vector<std::string> pictures;
    text->enumerateAttributes(NSRange{0, text->length()}, [&](const NSTextAttributes& attributes, NSRange, bool&) {
        // Text runs without an attachment give a null pointer, and runs with another kind of
        // attachment fail the cast. Both are passed over, so just the image attachments are
        // counted.
        if (auto* picture = dynamic_cast<HtmlImageAttachment*>(attributes.attachment.get()))
            pictures.push_back(picture->imageURL());
    });
    ASSERT_EQ(pictures.size(), 2u);
    bool fetched = false;
    std::size_t failed = 0;
    // The second count is the number of pictures that could not be loaded. It is kept so that both
    // pictures are covered by the check, although only the second one is looked up in the cache
    // afterwards.
    ImageCache_WebImage::prefetch(pictures, [&](std::size_t, std::size_t f) {
        failed = f;
        fetched = true;
    });
    testenv::waitFor([&] { return fetched; });
    EXPECT_EQ(failed, 0u);
    auto picture = ImageCache_WebImage::imageFromCacheForKey(pictures[1]);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->pixelWidth(), 320);
}

// The two lists are requested at the same time and share one counter. A failure counts as well, so
// the wait ends at 2 whatever happens, and a request that failed shows up as a null reply.
TEST_F(DemoServerTest, BothLivePlatformsServeRoomsWithCovers) {
    Ref<NSObject> plu, douyu;
    int done = 0;
    auto fail = [&](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) { ++done; };
    OVPluApiClient::getPluTVListWithOffset(0, 20, [&](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& r) {
        plu = r;
        ++done;
    }, fail);
    // This list is read from offset 20, so the content's first 20 rooms are skipped and the rest
    // is expected, at most 20 of them. The check below therefore holds while the content has from
    // 20 to 40 of these rooms.
    OVPluApiClient::getDouyuTVListWithOffset(20, 20, [&](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& r) {
        douyu = r;
        ++done;
    }, fail);
    testenv::waitFor([&] { return done == 2; });
    auto pluRooms = as<OVPlutvDataRsp>(plu);
    auto douyuRooms = as<OVDouyuDataModelRsp>(douyu);
    ASSERT_TRUE(pluRooms && douyuRooms) << "the signed query was accepted";
    EXPECT_EQ(pluRooms->items.size(), 20u);
    EXPECT_EQ(douyuRooms->data.size(), demoServer().content().douyuRooms().size() - 20);
    bool fetched = false;
    ImageCache_WebImage::prefetch({pluRooms->items[0]->preview}, [&](std::size_t, std::size_t) { fetched = true; });
    testenv::waitFor([&] { return fetched; });
    auto cover = ImageCache_WebImage::imageFromCacheForKey(pluRooms->items[0]->preview);
    ASSERT_TRUE(cover);
    EXPECT_EQ(cover->pixelWidth(), 320);
}

TEST_F(DemoServerTest, BothLeagueRankingsServeTheTeamsWithLogos) {
    // The rankings count the matches ended by the servers' clock: on the backend's day.
    RunLoop::main().useVirtualClock(demoTestConfig().now);
    // Both rankings are requested together, and failures count towards done too. The virtual clock
    // has to be set before this point, because the points depend on which matches have ended by
    // then.
    Ref<NSObject> season, year;
    int done = 0;
    auto fail = [&](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) { ++done; };
    OVPersonalGameApiClient::queryClanQuarterRankWithMatchId(0, [&](const Ref<HTTPRequestOperation>&,
                                                                    const Ref<NSObject>& r) {
        season = r;
        ++done;
    }, fail);
    OVPersonalGameApiClient::queryClanYearRankSuccess([&](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& r) {
        year = r;
        ++done;
    }, fail);
    testenv::waitFor([&] { return done == 2; });
    auto seasonTeams = as<OVClansRankModelRsp>(season);
    auto yearTeams = as<OVClansRankModelRsp>(year);
    ASSERT_TRUE(seasonTeams && yearTeams);
    // The league in progress (DemoLeagueScheduleTest checks the teams and
    // points against the esports fake's records).
    ASSERT_GT(seasonTeams->data.size(), 3u) << "the podium and rows below it";
    // The year's ranking must have at least as many teams as the season's. Both lists are also
    // known to be long enough for the row accesses below, thanks to the size check above.
    ASSERT_GE(yearTeams->data.size(), seasonTeams->data.size());
    EXPECT_EQ(seasonTeams->code, 0);
    // Neighbouring rows are compared, which is enough to prove the whole order. Equal points are
    // allowed, so tied teams may stand in either order. The season is ranked by
    // quarter_score_season and the year by quarter_score.
    for (std::size_t k = 1; k < seasonTeams->data.size(); ++k) {
        EXPECT_GE(seasonTeams->data[k - 1]->quarter_score_season, seasonTeams->data[k]->quarter_score_season);
    }
    for (std::size_t k = 1; k < yearTeams->data.size(); ++k) {
        EXPECT_GE(yearTeams->data[k - 1]->quarter_score, yearTeams->data[k]->quarter_score);
    }
    EXPECT_EQ(seasonTeams->data[0]->name, "霜刃战队");
    bool fetched = false;
    // The logo of the last row is fetched, so a team far from the podium must have a served
    // picture too.
    const std::string logo = seasonTeams->data.back()->logoIdUrl();
    ImageCache_WebImage::prefetch({logo}, [&](std::size_t, std::size_t) { fetched = true; });
    testenv::waitFor([&] { return fetched; });
    auto picture = ImageCache_WebImage::imageFromCacheForKey(logo);
    ASSERT_TRUE(picture) << logo;
    EXPECT_EQ(picture->pixelWidth(), 130);
}

TEST_F(DemoServerTest, TheLeagueServerListsTheEsportsLeaguesWithGroupsAndRounds) {
    // The leagues stand where the servers' clock finds them: on the backend's day.
    RunLoop::main().useVirtualClock(demoTestConfig().now);
    // Four requests run at once, each with a variable of its own for the reply. They must be
    // declared before the handlers are made, because the handlers write into them.
    Ref<NSObject> list, groups, unknownGroups, round;
    int done = 0;
    auto fail = [&](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) { ++done; };
    // Builds a success handler that stores the reply in the variable it was given. The handler
    // refers to the test's variable itself, so it stays usable after keep has returned. It also
    // raises the shared count that the wait below looks at.
    auto keep = [&done](Ref<NSObject>& into) {
        return [&done, &into](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& r) {
            into = r;
            ++done;
        };
    };
    OVPersonalGameApiClient::queryGameListSuccess(keep(list), fail);
    OVPersonalGameApiClient::queryGroupsInRoundWithGameId(3, keep(groups), fail);
    // Game 99 does not exist. It is asked for beside game 3 to show that an unknown game is
    // answered with a proper reply without groups, not with a failed request.
    OVPersonalGameApiClient::queryGroupsInRoundWithGameId(99, keep(unknownGroups), fail);
    // The second argument picks the round: 8 stands for the round of eight teams, whose first
    // match day is checked further down.
    OVPersonalGameApiClient::queryMatchListInGameRoundWithGameId(3, 8, keep(round), fail);
    testenv::waitFor([&] { return done == 4; });
    auto leagues = as<OVRplMatchListModelRsp>(list);
    ASSERT_TRUE(leagues);
    ASSERT_EQ(leagues->data.size(), 3u);
    EXPECT_EQ(leagues->data[0]->id, 3);
    EXPECT_EQ(leagues->data[0]->name, "星穹职业联赛·冬季赛");
    EXPECT_EQ(leagues->data[1]->state, 2);
    // On the fake's dates: the test's day lies 68 hours before the demo
    // moment, so the winter league's days (20 November to 20 December, 10:00
    // in the players' zone) stand 68 hours earlier.
    EXPECT_EQ(leagues->data[0]->regular_season_duration, "11.17-12.07");
    // The playoffs end on 20 December at 10:00 at the demo moment. Taking off 68 hours, which is 2
    // days and 20 hours, gives 17 December at 14:00, hence 12.17. They begin the day after the
    // regular season's last day, 12.07.
    EXPECT_EQ(leagues->data[0]->playoffs_duration, "12.08-12.17");
    auto stage = as<OVRplMatchGroupInRoundModelRsp>(groups);
    ASSERT_TRUE(stage);
    // groups() gives pairs of a group's name and its teams. In group A the first team is marked as
    // promoted and the fourth is not, so the flag is seen with both values.
    const auto byGroup = stage->groups();
    ASSERT_EQ(byGroup.size(), 4u);
    EXPECT_EQ(byGroup[0].first, "A组");
    ASSERT_EQ(byGroup[0].second.size(), 4u);
    EXPECT_TRUE(byGroup[0].second[0]->is_promoted);
    EXPECT_FALSE(byGroup[0].second[3]->is_promoted);
    auto none = as<OVRplMatchGroupInRoundModelRsp>(unknownGroups);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->groups().empty());
    auto matches = as<OVRplMatchGroupInGameRoundModelRsp>(round);
    ASSERT_TRUE(matches);
    ASSERT_FALSE(matches->data.empty());
    EXPECT_EQ(matches->data[0]->state(), OVRplMatchGroupInGameRoundModel::State::Ended);
    // The eight-team round's first day in the players' zone, 12 December at
    // the demo moment.
    EXPECT_EQ(matches->data[0]->begin_time, 20261209);
    bool fetched = false;
    const std::string logo = leagues->data[0]->logo;
    ImageCache_WebImage::prefetch({logo}, [&](std::size_t, std::size_t) { fetched = true; });
    testenv::waitFor([&] { return fetched; });
    EXPECT_TRUE(ImageCache_WebImage::imageFromCacheForKey(logo)) << logo;
}

TEST_F(DemoServerTest, TheRecordHostsServeEachRoleInItsArea) {
    struct Case {
        std::int64_t role, area;
        const char* nickname;
    };
    // Each case asks for a role in the area it belongs to, and the nickname shows that the right
    // record came back. The request at the end of the test asks for role 3301 in area 3, where it
    // has no record, and expects a reply with a code other than 0.
    for (const Case& c : std::vector<Case>{{3301, 1, "暮雨行者"}, {9901, 9, "紫电游侠"}, {7345, 7, "赤霄孤狼"}}) {
        Ref<NSObject> reply;
        // No failure handler is passed, so there is no flag that both outcomes would set. The test
        // waits for testenv::settle() in its place, and a failed request then shows as a null
        // reply in the check below.
        OVPersonalGameApiClient::queryProfileAndHistoryWithOpenId(
            c.role, c.area, [&](const auto&, const Ref<NSObject>& r) { reply = r; }, nullptr);
        ASSERT_TRUE(testenv::settle());
        auto rsp = std::dynamic_pointer_cast<OVProfileAndHistoryRsp>(reply);
        ASSERT_TRUE(rsp && rsp->data && rsp->data->profile) << c.area;
        EXPECT_EQ(rsp->data->profile->NickName, c.nickname);
        EXPECT_EQ(rsp->data->history.size(), 12u);
        // Four modes must have scores. Mode 1107 is asked for as the one without, so the lookup
        // has to come back empty there instead of giving another mode's scores.
        for (std::int64_t mode : {1101, 1102, 1106, 1116}) EXPECT_TRUE(rsp->data->scoresOfMode(mode)) << mode;
        EXPECT_FALSE(rsp->data->scoresOfMode(1107));
    }
    // The uid 12345 is the player the demo's chat links name. That player has a single role, so
    // front() on the list is well defined for it.
    EXPECT_EQ(demo::DemoServer::demoRolesOf(12345).size(), 1u);
    Ref<NSObject> none;
    OVPersonalGameApiClient::queryProfileAndHistoryWithOpenId(
        3301, 3, [&](const auto&, const Ref<NSObject>& r) { none = r; }, nullptr);
    ASSERT_TRUE(testenv::settle());
    auto empty = std::dynamic_pointer_cast<OVProfileAndHistoryRsp>(none);
    ASSERT_TRUE(empty);
    EXPECT_NE(empty->code, 0);
}

TEST_F(DemoServerTest, PlayersOfOneAreaHaveRecordsOfTheirOwn) {
    // The area is fixed at 1 and only the role changes, so a difference between two records comes
    // from the player and not from the area.
    auto recordOf = [](std::int64_t role) {
        Ref<NSObject> reply;
        OVPersonalGameApiClient::queryProfileAndHistoryWithOpenId(
            role, 1, [&](const auto&, const Ref<NSObject>& r) { reply = r; }, nullptr);
        EXPECT_TRUE(testenv::settle());
        return std::dynamic_pointer_cast<OVProfileAndHistoryRsp>(reply);
    };
    // The first role of uid 1 is compared with the first role of uid 2. The nicknames have to
    // differ; equal ones would mean that the area alone decided the record.
    const auto mine = recordOf(demo::DemoServer::demoRolesOf(1).front().first);
    const auto theirs = recordOf(demo::DemoServer::demoRolesOf(2).front().first);
    ASSERT_TRUE(mine && mine->data && mine->data->profile && theirs && theirs->data && theirs->data->profile);
    EXPECT_NE(mine->data->profile->NickName, theirs->data->profile->NickName);
}

TEST_F(DemoServerTest, OtherPlayersPlayGamesOfTheirOwnAndTheAccountKeepsItsOrder) {
    // (result, mode) of each recent game, and the kills, as the app's record client reads them.
    using Game = std::tuple<std::int64_t, std::int64_t, std::int64_t>;
    // Boils a record down to one tuple per game: result, mode and kills. Whole histories can then
    // be compared with ==. When there is no record the list is empty, which the callers catch by
    // asserting its size before they index into it.
    auto gamesOf = [](std::int64_t role, std::int64_t area) {
        Ref<NSObject> reply;
        OVPersonalGameApiClient::queryProfileAndHistoryWithOpenId(
            role, area, [&](const auto&, const Ref<NSObject>& r) { reply = r; }, nullptr);
        EXPECT_TRUE(testenv::settle());
        std::vector<Game> games;
        auto rsp = std::dynamic_pointer_cast<OVProfileAndHistoryRsp>(reply);
        if (!rsp || !rsp->data) return games;
        for (const auto& game : rsp->data->history) games.emplace_back(game->result, game->gameMode, game->kha);
        return games;
    };
    // The account's games in the order the tour's game page walks (game 5 a PVE game, no 1107).
    const std::vector<std::pair<std::int64_t, std::int64_t>> accountOrder{
        {0, 1101}, {1, 1101}, {0, 1102}, {4, 1101}, {3, 1102}, {0, 1116},
        {1, 1106}, {0, 1101}, {5, 1102}, {1, 1116}, {0, 1106}, {9, 1101}};
    // The account may have roles in several areas. Each of them must show the fixed order of
    // results and modes, and its history is kept in seen for the comparisons with other players.
    const auto accountRoles = demo::DemoServer::demoRolesOf(demoServer().accountPlayer().uid);
    std::vector<std::vector<Game>> seen;
    for (const auto& [role, area] : accountRoles) {
        const auto games = gamesOf(role, area);
        ASSERT_EQ(games.size(), accountOrder.size()) << role;
        // Result and mode are pinned to the table, kills are not. The kills still count in the
        // comparisons between histories further down, where whole tuples are compared.
        for (std::size_t i = 0; i < games.size(); ++i) {
            EXPECT_EQ(std::get<0>(games[i]), accountOrder[i].first) << role << " game " << i;
            EXPECT_EQ(std::get<1>(games[i]), accountOrder[i].second) << role << " game " << i;
        }
        seen.push_back(games);
    }
    // Other players of the same areas: games of their own, the same on every read.
    for (const auto& [role, area] : {std::pair<std::int64_t, std::int64_t>{3301, 1}, {3377, 1}, {9901, 9}, {7345, 7}}) {
        // A listed role that belongs to the account is skipped, since its history is already in
        // seen and would be found equal to itself. The capture is written role = role because
        // C++17 does not allow a structured binding to be captured directly.
        if (std::any_of(accountRoles.begin(), accountRoles.end(), [role = role](const auto& r) { return r.first == role; })) {
            continue;
        }
        const auto games = gamesOf(role, area);
        ASSERT_EQ(games.size(), accountOrder.size()) << role;
        // The record is requested a second time and must be identical, so the games may not be
        // drawn anew on each read.
        EXPECT_EQ(gamesOf(role, area), games) << role;
        // The history must differ from the ones gathered so far, the account's included. It is
        // added to seen afterwards, so later roles are compared with it as well.
        for (const auto& other : seen) EXPECT_NE(games, other) << role;
        seen.push_back(games);
    }
    // The four listed roles are distinct, and each ends up in seen either through this loop or
    // earlier as a role of the account, so fewer than four histories would mean that roles were
    // lost on the way.
    EXPECT_GE(seen.size(), 4u);
}

// Five items a page are read for three pages. The third page holds what is left after ten items,
// so the check of its size holds while the content has between 10 and 15 news items.
TEST_F(DemoServerTest, NewsPagesFollowEachOtherNewestFirst) {
    auto first = search("8", "9001", 5, 1);
    auto second = search("8", "9001", 5, 2);
    auto last = search("8", "9001", 5, 3);
    ASSERT_TRUE(first && second && last);
    ASSERT_EQ(first->indexdata.size(), 5u);
    ASSERT_EQ(second->indexdata.size(), 5u);
    EXPECT_EQ(last->indexdata.size(), demoServer().content().news().size() - 10);
    EXPECT_EQ(first->hits, std::to_string(demoServer().content().news().size()));
    EXPECT_NE(first->indexdata[0]->newsid, second->indexdata[0]->newsid);
    // The order is checked across the page break: the last item of page 1 must be strictly newer
    // than the first item of page 2. An item repeated at the start of the next page would fail
    // here as well.
    EXPECT_GT(first->indexdata[4]->newsdate, second->indexdata[0]->newsdate);
    EXPECT_EQ(second->pn, 2);
    for (const auto& item : first->indexdata) {
        EXPECT_FALSE(item->newstitle.empty());
        // rfind with position 0 looks at the start of the string alone, so this is a test for a
        // prefix: the picture address must begin with the demo's own news picture path.
        EXPECT_EQ(item->newspic.rfind(demoServer().imageURL("/news/"), 0), 0u) << item->newspic;
    }
}

// Filled by the sign-in callback. The count says that an answer came at all and the flag says what
// it was, so a refused sign-in ends the wait just as a successful one does.
struct SignInResult {
    int calls = 0;
    bool success = false;
};

TEST_F(DemoServerTest, AnAccountSignsInToTheCommunityAsItsOwnPlayer) {
    // postLoginWithBlock takes no account argument. The open-id session has to be put in place
    // first, and the community sign-in then works from it.
    OVSession::sharedInstance()->setLoginSuccessBackDicInfo(
        Value{{"openid", "demo-open-7"}, {"nickname", "夜行者"}, {"url", demoServer().imageURL("/avatar/1.png")}});
    SignInResult result;
    OVPostApiData::sharedInstance()->postLoginWithBlock([&](bool ok, const std::optional<std::string>&) {
        ++result.calls;
        result.success = ok;
    });
    testenv::waitFor([&] { return result.calls > 0; });
    ASSERT_TRUE(result.success);
    auto user = OVPostApiData::sharedInstance()->userInfo();
    ASSERT_TRUE(user);
    // The expected name and avatar are those the content gives the player of this open id. The
    // test does not compare with the nickname and picture passed in above.
    const auto& player = demoServer().content().playerForAccount("demo-open-7");
    EXPECT_EQ(user->uid, player.uid);
    EXPECT_EQ(user->userName, player.name);
    EXPECT_EQ(user->photoUrl, demoServer().imageURL(player.avatarPath));
    // A random session: nothing in it to guess from the uid, another one at the next sign-in.
    EXPECT_EQ(user->sid.size(), 32u);
    EXPECT_EQ(user->sid.find(std::to_string(player.uid)), std::string::npos);
    const std::string first = user->sid;
    // This opens a further session for the same player directly on the server. The new id must
    // differ from the first, the first must still lead to the player, and an id built from the uid
    // by a pattern must lead to nobody.
    EXPECT_NE(demoServer().sessions().open(player.uid), first);
    EXPECT_EQ(demoServer().sessions().uidOf(first), player.uid) << "an earlier session stays valid";
    EXPECT_EQ(demoServer().sessions().uidOf("demo-sid-" + std::to_string(player.uid)), std::nullopt);
}

TEST_F(DemoServerTest, BoardsRecommendationsAndThreadListsMapWithTheirPictures) {
    signInAs("demo-open-7");
    auto boards = std::dynamic_pointer_cast<OVPostMainModuleModelRsp>(ask([](auto ok, auto fail) {
        OVPostApiClient::loadPostModulesWithBlockSuccess(ok, fail);
    }));
    ASSERT_TRUE(boards);
    ASSERT_EQ(boards->data.size(), demoServer().content().boards().size());
    EXPECT_EQ(boards->data[0]->name, demoServer().content().boards()[0]);
    auto recommended = std::dynamic_pointer_cast<OVPostMainModuleRecommondModelRsp>(ask([](auto ok, auto fail) {
        OVPostApiClient::loadPostRecommodWithBlockSuccess(ok, fail);
    }));
    ASSERT_TRUE(recommended);
    EXPECT_FALSE(recommended->data.empty());
    auto latest = std::dynamic_pointer_cast<OVPostListApiModel>(ask([](auto ok, auto fail) {
        // The first argument picks the list, 1 for the latest threads here and 2 for the digest
        // below. The second is the board, then come the start and the page size. The fid of the
        // first row confirms that the board was respected.
        OVPostApiClient::getPostListWithType(1, 2, 0, 20, ok, fail);
    }));
    ASSERT_TRUE(latest);
    ASSERT_EQ(latest->data.size(), 6u);
    EXPECT_EQ(latest->data[0]->fid, 2);
    auto digest = std::dynamic_pointer_cast<OVPostListApiModel>(ask([](auto ok, auto fail) {
        OVPostApiClient::getPostListWithType(2, 2, 0, 20, ok, fail);
    }));
    ASSERT_TRUE(digest);
    EXPECT_EQ(digest->data.size(), 3u);
    // Every picture a thread names is served.
    std::vector<std::string> pictures{boards->data[0]->icon};
    for (const auto& thread : latest->data) {
        pictures.push_back(thread->photoUrl);
        for (const auto& url : thread->message->imgUrls) pictures.push_back(url);
    }
    // One board icon and the avatars of six threads make 7 addresses. More than 7 therefore proves
    // that at least one thread brought pictures of its own, and that the loop over imgUrls was not
    // empty throughout.
    EXPECT_GT(pictures.size(), 7u);
    std::size_t finished = 0;
    // The first count is the number of pictures finished, so the wait runs until it reaches the
    // length of the list. The cache is then asked for each address, which names the missing one in
    // the failure message.
    ImageCache_WebImage::prefetch(pictures, [&](std::size_t done, std::size_t) { finished = done; });
    testenv::waitFor([&] { return finished == pictures.size(); });
    for (const auto& url : pictures) EXPECT_TRUE(ImageCache_WebImage::imageFromCacheForKey(url)) << url;
}

TEST_F(DemoServerTest, AThreadOfABoardOpensWithItsFloorsAndReplies) {
    // Thread ids begin with their board: 201 belongs to board 2, 305 to board 3 and 400 is the
    // first thread of board 4. The id 999999 used below fits no thread of the content.
    signInAs("demo-open-8");
    auto thread = std::dynamic_pointer_cast<OVPostListApiModel>(
        ask([](auto ok, auto fail) { OVPostApiClient::getPostDetailWithTid(201, ok, fail); }));
    ASSERT_TRUE(thread);
    ASSERT_EQ(thread->data.size(), 1u);
    EXPECT_EQ(thread->data[0]->tid, 201);
    auto gone = std::dynamic_pointer_cast<OVPostListApiModel>(
        ask([](auto ok, auto fail) { OVPostApiClient::getPostDetailWithTid(999999, ok, fail); }));
    // A thread that does not exist is still a successful request. The reply is mapped as usual and
    // says so in its code, 10006, which is why the pointer is asserted first and the code is
    // compared after it.
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->code, 10006);
    auto floors = std::dynamic_pointer_cast<OVPostContentApiModel>(
        ask([](auto ok, auto fail) { OVPostApiClient::getPostContentWithTid(201, 0, 20, 1, 0, ok, fail); }));
    // The thread has five floors and the first request starts at 0, so the whole thread is seen.
    // The later request starts at 3, which leaves two floors of the five.
    ASSERT_TRUE(floors);
    ASSERT_EQ(floors->data.size(), 5u);
    EXPECT_EQ(floors->data[0]->floorNum, 1);
    EXPECT_EQ(floors->data[1]->replyPost.size(), 4u);
    auto later = std::dynamic_pointer_cast<OVPostContentApiModel>(
        ask([](auto ok, auto fail) { OVPostApiClient::getPostContentWithTid(201, 3, 20, 1, 0, ok, fail); }));
    ASSERT_TRUE(later);
    EXPECT_EQ(later->data.size(), 2u);
}

TEST_F(DemoServerTest, UploadedPictureAndNewThreadWithVoiceAndVideoLeadTheBoard) {
    OVSession::sharedInstance()->setLoginSuccessBackDicInfo(Value{{"openid", "demo-open-3"}, {"nickname", "写手"}, {"url", ""}});
    bool signedIn = false;
    OVPostApiData::sharedInstance()->postLoginWithBlock([&](bool, const std::optional<std::string>&) { signedIn = true; });
    testenv::waitFor([&] { return signedIn; });
    // The picture has to be in the storage before the thread is sent, because the thread carries
    // the key the storage gave out and not the picture itself.
    const auto keys = uploadPicture(200);
    ASSERT_TRUE(keys);
    ASSERT_EQ(keys->size(), 1u);

    Ref<NSObject> sent;
    bool done = false;
    // Nothing is uploaded under the audio and video keys. For those two the test compares the
    // addresses the server builds from the keys; just the picture is really loaded at the end.
    OVPostApiClient::sendPostWithTitle("演示新帖标题", "这是演示服务器收到的新帖正文", *keys, {"upload/audio/demo-clip.amr"},
                                       {"upload/video/demo-clip.mp4"}, 2, "116.4,39.9",
                                       "北京 · 观星台", {},
                                       [&](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& r) {
                                           sent = r;
                                           done = true;
                                       },
                                       [&](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) { done = true; });
    testenv::waitFor([&] { return done; });
    auto answer = std::dynamic_pointer_cast<OVPostSendApiModel>(sent);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->code, 0);

    Ref<NSObject> listed;
    // The flag is still true from the first request. Without this reset the wait below would end
    // at once, before the list has arrived.
    done = false;
    OVPostApiClient::getPostListWithType(1, 2, 0, 20,
                                         [&](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& r) {
                                             listed = r;
                                             done = true;
                                         },
                                         [&](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) { done = true; });
    testenv::waitFor([&] { return done; });
    auto list = std::dynamic_pointer_cast<OVPostListApiModel>(listed);
    ASSERT_TRUE(list);
    ASSERT_FALSE(list->data.empty());
    // The new thread must stand first in board 2, ahead of the content's threads. Its title and
    // place name have to come back as they were sent.
    EXPECT_EQ(list->data[0]->subject, "演示新帖标题");
    EXPECT_EQ(list->data[0]->address, "北京 · 观星台");
    ASSERT_EQ(list->data[0]->message->imgUrls.size(), 1u);
    // The voice clip and the video stay with the thread, served by the image host.
    EXPECT_EQ(list->data[0]->message->audioUrls,
              std::vector<std::string>{demoServer().uploadedFileURL("upload/audio/demo-clip.amr")});
    EXPECT_EQ(list->data[0]->message->videoUrls,
              std::vector<std::string>{demoServer().uploadedFileURL("upload/video/demo-clip.mp4")});
    // A single picture was attached, so the wait is for a count of 1. The lookup after it shows
    // that the thread's address really leads to the uploaded file.
    std::size_t finished = 0;
    ImageCache_WebImage::prefetch(list->data[0]->message->imgUrls, [&](std::size_t n, std::size_t) { finished = n; });
    testenv::waitFor([&] { return finished == 1; });
    EXPECT_TRUE(ImageCache_WebImage::imageFromCacheForKey(list->data[0]->message->imgUrls[0]));
}

TEST_F(DemoServerTest, PlaceProviderAnswersSignedNearbyQueries) {
    // Latitude and longitude are handed over as text with six decimals, in the form the request
    // class keeps them.
    auto request = New<TweetSendLocationRequest>();
    request->lat = "39.922000";
    request->lng = "116.410000";
    Value reply;
    bool done = false;
    auto client = New<TweetSendLocationClient>(TweetSendLocationClient::baseURLFromSettings());
    // This client has one callback for both outcomes, so done is set in either case and an error
    // is reported from inside it. After an error reply may hold nothing, and the default in the
    // next check then makes that fail.
    client->requestPlaceAPIWithParams(*request, [&](const Value& r, const Ref<NSError>& e) {
            EXPECT_FALSE(e);
            reply = r;
            done = true;
        });
    testenv::waitFor([&] { return done; });
    // The default is -1, so a reply without a status cannot pass for status 0. The total needs no
    // such care, since it has to be at least 8 and a missing number does not reach that.
    EXPECT_EQ(integerForKey(reply, "status", -1), 0);
    EXPECT_GE(integerForKey(reply, "total"), 8);
}

TEST_F(DemoServerTest, TheFirstThreadOfABoardCarriesAPollThatCountsVotesOncePerUser) {
    OVSession::sharedInstance()->setLoginSuccessBackDicInfo(
        Value{{"openid", "demo-open-9"}, {"nickname", "夜行者"}, {"url", demoServer().imageURL("/avatar/1.png")}});
    bool signedIn = false;
    OVPostApiData::sharedInstance()->postLoginWithBlock([&](bool, const std::optional<std::string>&) { signedIn = true; });
    testenv::waitFor([&] { return signedIn; });
    // Does the same as the fixture's ask, whose name it hides within this test.
    auto ask = [](auto call) {
        Ref<NSObject> reply;
        bool done = false;
        call([&](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& r) { reply = r; done = true; },
             [&](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) { done = true; });
        testenv::waitFor([&] { return done; });
        return reply;
    };
    // Fetches board 4 afresh on each call and gives its first thread, or null when the list failed
    // or is empty. Votes are compared between two such calls, so the numbers come from the server
    // and not from a kept copy.
    auto listed = [&] {
        auto list = std::dynamic_pointer_cast<OVPostListApiModel>(ask([](auto ok, auto fail) {
            OVPostApiClient::getPostListWithType(1, 4, 0, 20, ok, fail);
        }));
        return list && !list->data.empty() ? list->data[0] : nullptr;
    };
    auto first = listed();
    ASSERT_TRUE(first && first->pollInfo);
    EXPECT_EQ(first->tid, 400);
    // A reference into the first reply, which stays alive in first for the rest of the test. The
    // second call of listed() makes new objects and leaves this one as it was.
    const auto& poll = *first->pollInfo;
    ASSERT_EQ(poll.pollOption.size(), 3u);
    EXPECT_EQ(poll.allowVote, 1);
    EXPECT_EQ(poll.isImage, 0);
    const std::int64_t votesBefore = poll.pollOption[1]->votes;
    // Reads the plain JSON code of an answer. A failed request, a reply of another class and a
    // missing code all give -1, which none of the expected codes equals.
    auto rawCode = [](const Ref<NSObject>& reply) {
        auto raw = std::dynamic_pointer_cast<ValueObject>(reply);
        return raw ? raw->value.value("code", -1) : -1;
    };
    const std::string chosen = std::to_string(poll.pollOption[1]->polloptionid);
    // The option is named by its id and not by its position. Option 1 is used for the vote and for
    // the checks after it, so the id, the count and the mark must all refer to the same row.
    EXPECT_EQ(rawCode(ask([&](auto ok, auto fail) { OVPostApiClient::pollAnswersWithTid(400, chosen, ok, fail); })), 0);
    auto after = listed();
    ASSERT_TRUE(after && after->pollInfo);
    // One vote changes three things for the voter: allowVote goes from 1 to 0, the option's count
    // rises by one, and isSet marks the option chosen.
    EXPECT_EQ(after->pollInfo->allowVote, 0);
    EXPECT_EQ(after->pollInfo->pollOption[1]->votes, votesBefore + 1);
    EXPECT_EQ(after->pollInfo->pollOption[1]->isSet, 1);
    // The second vote of the same player is answered with code 3. The next line votes in thread
    // 401, which has no poll, and gets 10006 as for something that does not exist.
    EXPECT_EQ(rawCode(ask([&](auto ok, auto fail) { OVPostApiClient::pollAnswersWithTid(400, chosen, ok, fail); })), 3);
    EXPECT_EQ(rawCode(ask([](auto ok, auto fail) { OVPostApiClient::pollAnswersWithTid(401, "1", ok, fail); })), 10006);
    // Other threads carry no poll.
    auto second = std::dynamic_pointer_cast<OVPostListApiModel>(
        ask([](auto ok, auto fail) { OVPostApiClient::getPostDetailWithTid(401, ok, fail); }));
    ASSERT_TRUE(second && !second->data.empty());
    EXPECT_FALSE(second->data[0]->pollInfo);
}

// An answer is read whole: "1000abc" was taken as option 1000 and counted.
TEST_F(DemoServerTest, APollAnswerThatIsNoWholeNumberIsRefusedAndCountsNothing) {
    signInAs("demo-open-24");
    // The poll is read from the thread's detail and is null when the thread or its poll is
    // missing. It is fetched again after the refusals and after the good answer, so the counts
    // compared are the server's.
    auto pollOf = [] {
        auto detail = std::dynamic_pointer_cast<OVPostListApiModel>(
            ask([](auto ok, auto fail) { OVPostApiClient::getPostDetailWithTid(100, ok, fail); }));
        return detail && !detail->data.empty() ? detail->data[0]->pollInfo : nullptr;
    };
    auto answer = [](const std::string& options) {
        auto raw = std::dynamic_pointer_cast<ValueObject>(
            ask([&](auto ok, auto fail) { OVPostApiClient::pollAnswersWithTid(100, options, ok, fail); }));
        return raw ? raw->value.value("code", -1) : -1;
    };
    const auto before = pollOf();
    ASSERT_TRUE(before);
    ASSERT_EQ(before->pollOption.size(), 3u);
    const std::int64_t first = before->pollOption[0]->polloptionid;
    const std::int64_t votes = before->pollOption[0]->votes;
    const std::string id = std::to_string(first);
    // Several ids are joined with a bar, so the case with a good id before the bar and a bad one
    // after it shows that an answer is refused as a whole. 0x3E8 is 1000 in hexadecimal, and the
    // twenty nines do not fit into 64 bits. The blanks and the plus sign are there because common
    // number parsers accept them.
    for (const std::string& options : {id + "abc", " " + id, id + " ", "+" + id, id + ".0", id + "|" + id + "x",
                                       std::string("0x3E8"), std::string(""), std::string("|"),
                                       std::string("99999999999999999999")}) {
        EXPECT_EQ(answer(options), 4) << "\"" << options << "\"";
    }
    const auto unchanged = pollOf();
    ASSERT_TRUE(unchanged);
    EXPECT_EQ(unchanged->allowVote, 1) << "no answer was taken";
    EXPECT_EQ(unchanged->pollOption[0]->votes, votes);
    // The same player can still vote after ten refused answers, and the vote counts once. A
    // refusal that had used up the player's vote would show here.
    EXPECT_EQ(answer(id), 0);
    const auto after = pollOf();
    ASSERT_TRUE(after);
    EXPECT_EQ(after->pollOption[0]->votes, votes + 1);
}

TEST_F(DemoServerTest, ANewPollThreadJoinsItsBoard) {
    OVSession::sharedInstance()->setLoginSuccessBackDicInfo(
        Value{{"openid", "demo-open-10"}, {"nickname", "夜行者"}, {"url", demoServer().imageURL("/avatar/1.png")}});
    bool signedIn = false;
    OVPostApiData::sharedInstance()->postLoginWithBlock([&](bool, const std::optional<std::string>&) { signedIn = true; });
    testenv::waitFor([&] { return signedIn; });
    // Does the same as the fixture's ask, whose name it hides within this test.
    auto ask = [](auto call) {
        Ref<NSObject> reply;
        bool done = false;
        call([&](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& r) { reply = r; done = true; },
             [&](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) { done = true; });
        testenv::waitFor([&] { return done; });
        return reply;
    };
    OVPostVoteModel request;
    request.text = "本周末打哪张地图";
    // The expiry is given in days and comes back in seconds: 3 days are 3 × 86400 = 259200.
    request.expiration = 3;
    request.pollTextArray = {"峡谷", "雪原"};
    auto sent = std::dynamic_pointer_cast<OVPostSendApiModel>(ask([&](auto ok, auto fail) {
        OVPostApiClient::sendVotePostWithTitle("地图投票来了", request, 5, ok, fail);
    }));
    ASSERT_TRUE(sent && sent->data);
    EXPECT_EQ(sent->code, 0);
    const std::int64_t tid = sent->data->tid;
    // New threads are numbered from 10000 upwards, clear of the content's ids such as 100, 201 or
    // 305, so a new thread cannot take the id of a seeded one.
    EXPECT_GE(tid, 10000);
    auto list = std::dynamic_pointer_cast<OVPostListApiModel>(ask([](auto ok, auto fail) {
        OVPostApiClient::getPostListWithType(1, 5, 0, 20, ok, fail);
    }));
    ASSERT_TRUE(list && !list->data.empty());
    EXPECT_EQ(list->data[0]->tid, tid);
    EXPECT_EQ(list->data[0]->subject, "地图投票来了");
    ASSERT_TRUE(list->data[0]->pollInfo);
    EXPECT_EQ(list->data[0]->pollInfo->pollOption.size(), 2u);
    EXPECT_EQ(list->data[0]->pollInfo->expiration, 3 * 86400);
    // The same request is sent again with just one option left. A poll needs something to choose
    // between, so the answer is a mapped reply with a code other than 0.
    request.pollTextArray = {"只有一项"};
    auto refused = std::dynamic_pointer_cast<OVPostSendApiModel>(ask([&](auto ok, auto fail) {
        OVPostApiClient::sendVotePostWithTitle("不成立的投票", request, 5, ok, fail);
    }));
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->code, 0);
}

TEST_F(DemoServerTest, RepliesBecomeFloorsOrJoinAFloorsRepliesAndOnlyThoseCanBeDeleted) {
    signInAs("demo-open-9");
    const auto& player = demoServer().content().playerForAccount("demo-open-9");
    // Thread 305 is used by no other test: its floors start as the content's five.
    const auto keys = uploadPicture(120);
    ASSERT_TRUE(keys);
    // The arguments are the thread, its board, the floor answered, the text, the picture keys and
    // the reply answered. Floor 30500 is the thread's first, and with 0 as the last argument the
    // reply becomes a floor of its own: five floors turn into six.
    auto sent = std::dynamic_pointer_cast<OVPostSendApiModel>(ask([&](auto ok, auto fail) {
        OVPostApiClient::replyPostWithTid(305, 3, 30500, "演示里的新回复", *keys, 0, ok, fail);
    }));
    ASSERT_TRUE(sent && sent->data);
    EXPECT_EQ(sent->code, 0);
    EXPECT_EQ(sent->data->author, player.name);
    EXPECT_FALSE(sent->data->extraMessage.empty());
    auto floors = std::dynamic_pointer_cast<OVPostContentApiModel>(
        ask([](auto ok, auto fail) { OVPostApiClient::getPostContentWithTid(305, 0, 20, 1, 0, ok, fail); }));
    ASSERT_TRUE(floors);
    ASSERT_EQ(floors->data.size(), 6u);
    // The id in the answer to the reply must be the id the floor is listed under, since the app
    // uses it for later requests such as deleting.
    EXPECT_EQ(floors->data.back()->pid, sent->data->pid);
    EXPECT_EQ(floors->data.back()->floorNum, 6);
    ASSERT_TRUE(floors->data.back()->message && floors->data.back()->message->text);
    EXPECT_EQ(*floors->data.back()->message->text, "演示里的新回复");
    // The reply's picture is served back from the storage it went to.
    const auto& replyPictures = floors->data.back()->message->imgUrls;
    // Asserted before the index below is used. One key was sent, so one address must come back,
    // and it has to lead to the stored picture.
    ASSERT_EQ(replyPictures.size(), 1u);
    std::size_t fetched = 0;
    ImageCache_WebImage::prefetch(replyPictures, [&](std::size_t n, std::size_t) { fetched = n; });
    testenv::waitFor([&] { return fetched == 1; });
    EXPECT_TRUE(ImageCache_WebImage::imageFromCacheForKey(replyPictures[0])) << replyPictures[0];

    // The second floor has six replies of its own; an answer to its second reply joins them.
    auto answer = std::dynamic_pointer_cast<OVPostSendApiModel>(ask([](auto ok, auto fail) {
        // The ids are built up from the thread: 305 × 100 + 1 = 30501 is the second floor, and
        // 30501 × 10 + 1 = 305011 is the second reply of that floor. Both count from 0. With a
        // reply named in the last argument, the text joins the floor's replies instead of opening
        // a new floor.
        OVPostApiClient::replyPostWithTid(305, 3, 30501, "楼中楼的回复", {}, 305011, ok, fail);
    }));
    ASSERT_TRUE(answer && answer->data);
    auto replies = std::dynamic_pointer_cast<OVFollowReplyListApiModel>(
        ask([](auto ok, auto fail) { OVPostApiClient::getReplyReplyWithTid(305, 30501, 0, 20, ok, fail); }));
    ASSERT_TRUE(replies);
    // Six replies of the content and the new one make seven. The new one stands last, and its
    // replyname is the author of the reply it answers, which is row 1.
    ASSERT_EQ(replies->data.size(), 7u);
    EXPECT_EQ(replies->data.back()->author, player.name);
    EXPECT_EQ(replies->data.back()->replyname, replies->data[1]->author);
    auto secondPage = std::dynamic_pointer_cast<OVFollowReplyListApiModel>(
        ask([](auto ok, auto fail) { OVPostApiClient::getReplyReplyWithTid(305, 30501, 5, 20, ok, fail); }));
    ASSERT_TRUE(secondPage);
    // Starting at the sixth of seven replies leaves two, so the new reply is counted in the paging
    // as well.
    EXPECT_EQ(secondPage->data.size(), 2u);
    auto oneFloor = std::dynamic_pointer_cast<OVPostContentApiModel>(
        ask([](auto ok, auto fail) { OVPostApiClient::getReplyDetailWithTid(305, 30501, ok, fail); }));
    ASSERT_TRUE(oneFloor);
    ASSERT_EQ(oneFloor->data.size(), 1u);
    EXPECT_EQ(oneFloor->data[0]->floorNum, 2);

    // The reply just written can be deleted by its writer. The reply 305010 tried below is the
    // first of the same floor and part of the content, so deleting it must be refused.
    const std::int64_t written = answer->data->pid;
    auto deleted = std::dynamic_pointer_cast<ValueObject>(
        ask([written](auto ok, auto fail) { OVPostApiClient::deleteReplyWithTid(305, 3, written, ok, fail); }));
    ASSERT_TRUE(deleted);
    EXPECT_EQ(deleted->value.value("code", -1), 0);
    auto content = std::dynamic_pointer_cast<ValueObject>(
        ask([](auto ok, auto fail) { OVPostApiClient::deleteReplyWithTid(305, 3, 305010, ok, fail); }));
    ASSERT_TRUE(content);
    EXPECT_NE(content->value.value("code", 0), 0);
}

TEST_F(DemoServerTest, TheThreadPagesOperationsAreAnswered) {
    // These requests change a state that the test does not read back. It checks that they are
    // accepted and, for collecting, which id is returned.
    signInAs("demo-open-9");
    auto collected = std::dynamic_pointer_cast<OVPostCollectApiModel>(
        ask([](auto ok, auto fail) { OVPostApiClient::collectOrCancelWithTid(201, true, ok, fail); }));
    ASSERT_TRUE(collected);
    EXPECT_EQ(collected->code, 0);
    // The id of the collected entry is made from the thread's: 500000 + 201 = 500201. The default
    // 0 makes a reply without favid fail.
    EXPECT_EQ(collected->data.value("favid", 0), 500201);
    auto pinned = std::dynamic_pointer_cast<OVPostCollectApiModel>(
        ask([](auto ok, auto fail) { OVPostApiClient::topPostOrCancelWithTid(201, 2, 1, ok, fail); }));
    ASSERT_TRUE(pinned);
    EXPECT_EQ(pinned->code, 0);
    // 20100 is the first floor of thread 201, numbered in the same way as floor 30500 of thread
    // 305.
    auto reported = std::dynamic_pointer_cast<ValueObject>(
        ask([](auto ok, auto fail) { OVPostApiClient::reportWithType(1, 2, 20100, ok, fail); }));
    ASSERT_TRUE(reported);
    EXPECT_EQ(reported->value.value("code", -1), 0);
}

TEST_F(DemoServerTest, ASignatureWithAnotherSaltIsRefused) {
    // The salt is overwritten in the four environments, so the app signs with the wrong one
    // whichever environment is in use. The server keeps its own salt, and TearDown reloads the
    // settings afterwards.
    for (int env : {0, 1, 2, 3}) DeploymentSettings::shared().setString(env, "kPostSignSalt", "not-the-demo-salt");
    OVSession::sharedInstance()->setLoginSuccessBackDicInfo(
        Value{{"openid", "demo-open-7"}, {"nickname", "夜行者"}, {"url", ""}});
    SignInResult result;
    OVPostApiData::sharedInstance()->postLoginWithBlock([&](bool ok, const std::optional<std::string>&) {
        ++result.calls;
        result.success = ok;
    });
    testenv::waitFor([&] { return result.calls > 0; });
    EXPECT_FALSE(result.success);
    // A refused sign-in must leave no player behind, or the app would act as signed in without a
    // session.
    EXPECT_FALSE(OVPostApiData::sharedInstance()->userInfo());
}

TEST_F(DemoServerTest, TheGameDataUpdatePointsTheRecordHeadIconsAtTheImageHost) {
    // Asks with a given data version and returns the answer's JSON. Both handlers set done but
    // only the success handler sets succeeded, so a failed request is reported here together with
    // the version that caused it.
    auto check = [](const std::string& dataVersion) {
        bool done = false, succeeded = false;
        Value answer;
        OVVersionApiClient::getGameDbUpdateInfoWithVers(
            "10", dataVersion,
            [&](const Ref<HTTPRequestOperation>&, const Value& reply) {
                done = succeeded = true;
                answer = reply;
            },
            [&](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) { done = true; });
        testenv::waitFor([&] { return done; });
        EXPECT_TRUE(succeeded) << dataVersion;
        return answer;
    };
    // A copy at or past the demo's version has nothing newer.
    for (const char* current : {"101", "20261201"}) EXPECT_EQ(check(current), Value::object()) << current;
    for (const char* older : {"100", ""}) {
        SCOPED_TRACE(older);
        const Value answer = check(older);
        ASSERT_TRUE(answer.is_object());
        // The answer has a single entry: its name is the newest data version and its value is the
        // SQL script that brings an older copy up to it.
        ASSERT_EQ(answer.size(), 1u);
        ASSERT_TRUE(answer.contains(demo::DemoServer::kGameDataDemoVersion));
        const std::string script = answer[demo::DemoServer::kGameDataDemoVersion].get<std::string>();
        const auto ids = demo::DemoServer::recordHeadIconIds();
        ASSERT_EQ(ids.size(), 3u);
        std::vector<std::string> urls;
        for (const std::int64_t id : ids) {
            EXPECT_GT(id, 0) << "a Lookface code below 10 names no head icon";
            urls.push_back(demoServer().imageURL(demo::DemoServer::headIconPath(id)));
            // The whole statement is searched for, with the closing semicolon. Without it a
            // statement for id 12 would also be found in one for id 123.
            EXPECT_NE(script.find("UPDATE user_head_icon SET url='" + urls.back() + "' WHERE id=" + std::to_string(id) + ";"),
                      std::string::npos)
                << script;
        }
        // The pictures that arrived are counted and compared with the number of addresses, so one
        // missing head icon out of the three is enough to fail.
        std::size_t cached = 0;
        bool fetched = false;
        ImageCache_WebImage::prefetch(urls, [&](std::size_t ok, std::size_t) {
            cached = ok;
            fetched = true;
        });
        testenv::waitFor([&] { return fetched; });
        EXPECT_EQ(cached, urls.size());
    }
}


// One server takes two ports picked by the test and reports them. A second server then asks for
// one of these ports while the first still holds it, and its constructor has to throw.
TEST(DemoServerPortsTest, AGivenPortIsUsedAndABusyOneIsAnError) {
    // A port found free can be taken by another process (or handed out twice)
    // before the server binds it; only such a lost race is tried again.
    std::unique_ptr<demo::DemoServer> server;
    int port = -1;
    int platformPort = -1;
    for (int attempt = 0; attempt < 5 && !server; ++attempt) {
        port = testsupport::freeLoopbackPort();
        platformPort = testsupport::freeLoopbackPort();
        // Neither port is held once it has been found, so both calls can give the same number.
        // Such a pair cannot work for two services, and the round is given up; it still counts as
        // one of the five attempts.
        if (port == platformPort) continue;
        demo::DemoServer::Config config = demoTestConfig();
        config.ports[demo::DemoServer::kNews] = port;
        config.ports[demo::DemoServer::kImOpen] = platformPort;
        // A constructor that throws leaves server null, and the loop goes on with fresh ports. If
        // the five attempts are used up, the ASSERT after the loop reports it.
        try {
            server = std::make_unique<demo::DemoServer>(config);
        } catch (const std::runtime_error&) {
        }
    }
    ASSERT_TRUE(server);
    EXPECT_EQ(server->ports().at(demo::DemoServer::kNews), port);
    EXPECT_EQ(server->ports().at(demo::DemoServer::kImOpen), platformPort);
    // Only two ports were chosen here, yet the map lists the ports of 16 services, so the ones the
    // server picked itself are reported too.
    EXPECT_EQ(server->ports().size(), 16u);
    const Value written = Value::parse(server->portsJSON());
    EXPECT_EQ(written["news"], port);

    // The port is asked for by another service than the one that holds it, and the first server is
    // still alive. An explicitly given port must not be replaced quietly by a free one, since
    // whoever gave it would then look in the wrong place.
    demo::DemoServer::Config clash = demoTestConfig();
    clash.ports[demo::DemoServer::kImages] = port;
    EXPECT_THROW(demo::DemoServer{clash}, std::runtime_error);
}

TEST(DemoServerDeploymentTest, AFileWithoutTheDemoBlockIsAnError) {
    const auto path = testenv::sandboxRoot() / "no-demo.json";
    {
        // The stream lives inside the inner braces, so the file is written out and closed before
        // readDeployment opens it.
        std::ofstream out(path);
        out << R"({"environments": {}, "common": {"openAppId": "1"}})";
    }
    demo::DemoServer::Config config;
    std::string error;
    EXPECT_FALSE(demo::DemoServer::readDeployment(path, &config, &error));
    // The message has to name the missing block, so that whoever wrote the file can see what to
    // add. The file itself is valid JSON, which separates this case from the missing file tried
    // next.
    EXPECT_NE(error.find("\"demo\""), std::string::npos);
    EXPECT_FALSE(demo::DemoServer::readDeployment(path.string() + ".missing", &config, &error));
}

TEST(DemoServerDeploymentTest, AnAccountNumberThatIsNoWholeNumberIsAnError) {
    const auto path = testenv::sandboxRoot() / "uin.json";
    // Several of these would get through the standard conversions: std::stoull skips leading
    // blanks, accepts a sign and stops at the first other character, so "3abc" would be read as 3.
    // The twenty nines are larger than 64 bits can hold.
    for (const std::string uin : {"3abc", "-1", "99999999999999999999", " 3", "+3", "3.0"}) {
        SCOPED_TRACE(uin);
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete when it is read below. Opening it again for the next case empties it first.
        std::ofstream(path) << Value{{"demo", {{"kPostSignSalt", "s"}, {"xyloginSecondDemoUin", uin}}}}.dump();
        demo::DemoServer::Config config;
        std::string error;
        EXPECT_FALSE(demo::DemoServer::readDeployment(path, &config, &error));
        EXPECT_NE(error.find("\"xyloginSecondDemoUin\" is not a whole number"), std::string::npos) << error;
    }
    // A valid number is tried with the same layout, which shows that the refusals above came from
    // the number and not from the rest of the file.
    std::ofstream(path) << Value{{"demo", {{"kPostSignSalt", "s"}, {"xyloginSecondDemoUin", "10002"}}}}.dump();
    demo::DemoServer::Config config;
    std::string error;
    ASSERT_TRUE(demo::DemoServer::readDeployment(path, &config, &error)) << error;
    EXPECT_EQ(config.secondLoginUin, 10002u);
    EXPECT_EQ(config.loginUin, 0u) << "none given";
}

TEST_F(DemoServerTest, HomePagesAnswerByKindOfUserWithTheirAvatars) {
    OVSession::sharedInstance()->setLoginSuccessBackDicInfo(
        Value{{"openid", "demo-open-9"}, {"nickname", "夜行者"}, {"url", demoServer().imageURL("/avatar/1.png")}});
    bool signedIn = false;
    OVPostApiData::sharedInstance()->postLoginWithBlock([&](bool, const std::optional<std::string>&) { signedIn = true; });
    testenv::waitFor([&] { return signedIn; });
    const auto& players = demoServer().content().players();
    ASSERT_GE(players.size(), 3u);
    struct Case {
        std::int64_t uid;
        std::int64_t type;
    };
    // The first three players of the content stand for the three types of home page. players[1],
    // of type 2, is the host that the live and subscription tests use, so the order of the
    // content's players matters here.
    for (const auto& c : std::vector<Case>{{players[0].uid, 0}, {players[1].uid, 2}, {players[2].uid, 1}}) {
        auto home = userHome(c.uid);
        ASSERT_TRUE(home && home->data) << c.uid;
        EXPECT_EQ(home->data->type, c.type) << c.uid;
        EXPECT_FALSE(home->data->nickname.empty());
        bool fetched = false;
        ImageCache_WebImage::prefetch({home->data->avatar}, [&](std::size_t, std::size_t) { fetched = true; });
        testenv::waitFor([&] { return fetched; });
        EXPECT_TRUE(ImageCache_WebImage::imageFromCacheForKey(home->data->avatar)) << home->data->avatar;
    }
}

// A home page ("0-3") names whom the community knows by that uid: a content
// player, a player the demo's links name, a club member of the esports fake,
// a team account by its team; an
// unknown uid gets no name and no face, never another player's.
TEST_F(DemoServerTest, AHomeNamesItsOwnPlayerOrTeamAndNobodyForAnUnknownUid) {
    signInAs("demo-open-9");
    const auto& players = demoServer().content().players();
    ASSERT_FALSE(players.empty());
    struct Case {
        std::int64_t uid;
        std::string nickname;
    };
    // The table mixes the sources a name can come from. The last two uids belong to nobody and
    // expect an empty name; the first of them lies close to the team accounts, so being near a
    // known number must not be enough for a name.
    const Case cases[] = {
        {players[0].uid, players[0].name},
        {players.back().uid, players.back().name},
        {demo::DemoChatPlayer::kPlayerUid, demo::DemoChatPlayer::kPlayerName},
        {91002, "暮雪"},
        {60000, "星火"},
        {60100, "霜刃战队"},
        {70001, "林一舟"},
        {70008, "叶思源"},
        {60000 + static_cast<std::int64_t>(players.size()), ""},
        {424242, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uid);
        auto home = userHome(c.uid);
        ASSERT_TRUE(home && home->data);
        EXPECT_EQ(home->data->nickname, c.nickname);
        EXPECT_EQ(home->data->avatar.empty(), c.nickname.empty()) << home->data->avatar;
        // The name is also compared with those of the other content players. For an unknown uid
        // this names the player whose data was used by mistake.
        for (const auto& player : players) {
            if (player.uid != c.uid) { EXPECT_NE(home->data->nickname, player.name); }
        }
    }
}

// The demo's clubs ("12-1"): the player team 星火, the league teams' clubs
// and the others.
constexpr std::int64_t kDemoClubUids[] = {60000, 60100, 60200, 60400, 60500, 78003, 78006, 78013};

// Every team account the esports fake's league teams carry opens a team
// home: "12-3" names it as the fake does. The clubs' timelines are each in
// their own words: no text of one club's posts is another's.
TEST_F(DemoServerTest, EveryTeamAccountOfTheFakeIsAKnownClubWithPostsOfItsOwn) {
    signInAs("demo-open-9");
    auto& fake = testsupport::EsportsFake::shared();
    std::string whyNot;
    // The esports fake is shared by the tests, so it may be running already when start is called.
    // It is then set to the same moment as the demo server, since both describe the same leagues.
    ASSERT_TRUE(fake.start(&whyNot)) << whyNot;
    ASSERT_TRUE(fake.reseedAt(demoTestConfig().now));
    // The fake is asked directly over HTTP, past the app and the demo server. Its list of teams is
    // therefore an independent source for what the demo's team homes should say.
    httplib::Client client("127.0.0.1", fake.port());
    client.set_read_timeout(10);
    const auto games = client.Post("/api/graphql", Value{{"query", "{ games { attendedTeams { name uid } } }"}}.dump(),
                                   "application/json");
    ASSERT_TRUE(games && games->status == 200);
    const Value reply = JsonReader::parse(games->body).value_or(Value());
    std::map<std::int64_t, std::string> accounts;
    // A team plays in several games and turns up several times, and the map keeps one entry for
    // each uid. Teams without an account carry no positive uid and are left out.
    for (const auto& game : reply["data"]["games"]) {
        for (const auto& team : game["attendedTeams"]) {
            if (team["uid"].is_number_integer() && team["uid"].get<std::int64_t>() > 0) {
                accounts[team["uid"].get<std::int64_t>()] = team["name"].get<std::string>();
            }
        }
    }
    EXPECT_GE(accounts.size(), 4u);
    // The league teams that own a club carry its uid, none back at 0.
    const std::pair<std::int64_t, const char*> owners[] = {{60100, "霜刃战队"}, {60400, "青岚电竞"}};
    for (const auto& [uid, name] : owners) {
        // If the uid is missing, operator[] puts in an empty name, and the comparison fails with
        // that. No separate lookup is needed.
        EXPECT_EQ(accounts[uid], name) << uid;
    }
    std::map<std::string, std::int64_t> postedBy;
    const auto timeline = [](std::int64_t uid) {
        return std::dynamic_pointer_cast<OVTweetUserDynamicModelRsp>(
            ask([&](auto ok, auto fail) {
                OVTweetApiClient::basePostWithParam(OVTweetApiClient::buildV2_12_2ParamWithUid(uid, 0, 10, 0), "12-2", ok,
                                                    fail);
            }));
    };
    // Each account found at the fake must open a team home under the same name. The names come
    // from two servers here, so a team renamed on one side alone is noticed.
    for (const auto& [uid, name] : accounts) {
        SCOPED_TRACE(uid);
        const auto detail = std::dynamic_pointer_cast<OVBattleInfoModelRsp>(ask([&](auto ok, auto fail) {
            OVTweetApiClient::basePostWithParam(OVTweetApiClient::buildV2_12_3ParamWithUid(uid), "12-3", ok, fail);
        }));
        ASSERT_TRUE(detail);
        EXPECT_EQ(detail->code, 0);
        ASSERT_TRUE(detail->dataModel);
        EXPECT_EQ(detail->dataModel->name, name);
    }
    for (const std::int64_t uid : kDemoClubUids) {
        SCOPED_TRACE(uid);
        const auto posts = timeline(uid);
        ASSERT_TRUE(posts);
        ASSERT_FALSE(posts->data.empty());
        for (const auto& post : posts->data) {
            // emplace does not overwrite, so a text seen before leaves the first club in the map
            // and fresh is false. The message can then name both clubs. A club that posts the same
            // text twice fails as well.
            const auto [seen, fresh] = postedBy.emplace(post->content, uid);
            EXPECT_TRUE(fresh) << post->content << " is " << seen->second << "'s too";
        }
    }
}

// A club that bears the name of a league team of the esports fake is that
// team's account: the fake's team carries the club's uid, so the club's team
// home lists the team's matches.
TEST_F(DemoServerTest, EveryClubNamedAsALeagueTeamListsThatTeamsMatches) {
    signInAs("demo-open-9");
    auto& fake = testsupport::EsportsFake::shared();
    std::string whyNot;
    ASSERT_TRUE(fake.start(&whyNot)) << whyNot;
    ASSERT_TRUE(fake.reseedAt(demoTestConfig().now));
    httplib::Client client("127.0.0.1", fake.port());
    client.set_read_timeout(10);
    // Sends one GraphQL query and returns the data part of the answer. An error status or a body
    // that is not JSON gives a null value, which the size and array checks of the callers turn
    // into a failure.
    const auto data = [&](const std::string& query) {
        const auto reply = client.Post("/api/graphql", Value{{"query", query}}.dump(), "application/json");
        return reply && reply->status == 200 ? JsonReader::parse(reply->body).value_or(Value())["data"] : Value();
    };
    std::map<std::string, std::int64_t> leagueTeams;
    const Value games = data("{ games { attendedTeams { name uid } } }")["games"];
    for (const auto& game : games) {
        for (const auto& team : game["attendedTeams"]) {
            // A team that carries no uid is kept with 0. If its name is also that of a club, the
            // comparison below then fails with 0 against the club's uid, which tells that the link
            // is missing.
            leagueTeams[team["name"].get<std::string>()] = team["uid"].is_number_integer() ? team["uid"].get<std::int64_t>() : 0;
        }
    }
    ASSERT_FALSE(leagueTeams.empty());
    int named = 0;
    for (const std::int64_t uid : kDemoClubUids) {
        SCOPED_TRACE(uid);
        const auto detail = std::dynamic_pointer_cast<OVBattleInfoModelRsp>(ask([&](auto ok, auto fail) {
            OVTweetApiClient::basePostWithParam(OVTweetApiClient::buildV2_12_3ParamWithUid(uid), "12-3", ok, fail);
        }));
        ASSERT_TRUE(detail && detail->dataModel);
        const auto team = leagueTeams.find(detail->dataModel->name);
        // A club whose name no league team bears has nothing to compare and is passed over. Such
        // clubs are the reason for the count in named.
        if (team == leagueTeams.end()) continue;
        ++named;
        EXPECT_EQ(team->second, uid) << team->first;
        // The uid alone has to be enough to find matches at the fake, because it is what the
        // team's home has to ask with.
        const Value matches = data("{ matches(uid: " + std::to_string(uid) + ", offset: 0, limit: 20) { id } }")["matches"];
        EXPECT_TRUE(matches.is_array() && !matches.empty()) << team->first;
    }
    // Guards the loop itself: if the names drifted apart, the clubs would be skipped and the test
    // would pass without comparing anything. At least 5 of the 8 clubs must have been compared.
    EXPECT_GE(named, 5);
}

// A club's members ("12-4") each have a name of their own: no name stands for
// two players, in one club or across them, a member who is a player of the
// esports fake bears the fake's name with a face the image host serves, and
// the home a member's row opens ("0-3") shows that name and face.
TEST_F(DemoServerTest, EveryClubMemberHasANameAndFaceOfTheirOwn) {
    signInAs("demo-open-9");
    // Both maps lead from a value to the uid that had it first, across the clubs. They are
    // declared outside the loop so that members of different clubs are compared with each other.
    std::map<std::string, std::int64_t> nameOwners;
    std::map<std::string, std::int64_t> faceOwners;
    for (const std::int64_t club : kDemoClubUids) {
        SCOPED_TRACE(club);
        const auto members = std::dynamic_pointer_cast<OVBattleMemberModelRsp>(ask([&](auto ok, auto fail) {
            OVTweetApiClient::basePostWithParam(OVTweetApiClient::buildV2_12_4ParamWithUid(club, 0, 20), "12-4", ok, fail);
        }));
        ASSERT_TRUE(members);
        for (const auto& member : members->dataModel) {
            SCOPED_TRACE(member->uid);
            ASSERT_FALSE(member->nickname.empty());
            // The same player may be listed by more than one club, so a repeated name is accepted
            // when the uid is the same. It is an error when a different uid bears it. The avatars
            // are treated in the same way below.
            const auto [owner, fresh] = nameOwners.emplace(member->nickname, member->uid);
            EXPECT_TRUE(fresh || owner->second == member->uid) << member->nickname << " is " << owner->second << "'s too";
            const auto [face, own] = faceOwners.emplace(member->avatar, member->uid);
            EXPECT_TRUE(own || face->second == member->uid) << member->avatar << " is " << face->second << "'s too";
            // The row and the home page come from different requests. They have to agree, as the
            // app opens the one from the other.
            auto home = userHome(member->uid);
            ASSERT_TRUE(home && home->data);
            EXPECT_EQ(home->data->nickname, member->nickname);
            EXPECT_EQ(home->data->avatar, member->avatar);
        }
    }
    // The map's keys are the distinct picture addresses, so a member listed twice is loaded once.
    // One prefetch fetches them together, and the loop after it names the one that is missing.
    std::vector<std::string> faces;
    for (const auto& [face, uid] : faceOwners) faces.push_back(face);
    bool fetched = false;
    ImageCache_WebImage::prefetch(faces, [&](std::size_t, std::size_t) { fetched = true; });
    testenv::waitFor([&] { return fetched; });
    for (const auto& face : faces) EXPECT_TRUE(ImageCache_WebImage::imageFromCacheForKey(face)) << face;
    // Ties the list to a fixed point: this name belongs to uid 70001, the same pair that
    // AHomeNamesItsOwnPlayerOrTeamAndNobodyForAnUnknownUid expects of the home page.
    const auto xinghuo = nameOwners.find("林一舟");
    ASSERT_NE(xinghuo, nameOwners.end());
    EXPECT_EQ(xinghuo->second, 70001);
}

// The scripted chat player is the one the demo's chat links name, with the
// name and face its profile shows.
TEST_F(DemoServerTest, TheChatPlayerIsThePlayerTheChatLinksNameWithItsProfilesFace) {
    signInAs("demo-open-9");
    // The chat side has its own configuration with a name and a picture address. Comparing it with
    // the home page of the same uid keeps the two from drifting apart.
    const auto chat = demoServer().chatPlayerConfig();
    EXPECT_EQ(chat.playerUid, 12345);
    // The account and the scripted player have to be two different people, otherwise the account
    // would be chatting with itself.
    EXPECT_NE(chat.accountUid, chat.playerUid);
    auto home = userHome(chat.playerUid);
    ASSERT_TRUE(home && home->data);
    EXPECT_EQ(home->data->nickname, chat.playerName);
    EXPECT_EQ(home->data->avatar, chat.playerAvatarURL);
}

TEST_F(DemoServerTest, FollowsFansAndNoticesMapThroughTheAppsClient) {
    signInAs("demo-open-9");
    const auto& players = demoServer().content().players();
    ASSERT_FALSE(players.empty());
    // No model class is passed here, unlike in other tests. The client has to choose the model
    // from the method name, and each cast below succeeds only if it chose the right one.
    auto ask = [](const Value& params, const std::string& method) {
        Ref<NSObject> reply;
        bool done = false;
        OVTweetApiClient::basePostWithParam(
            params, method, [&](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& r) { reply = r; done = true; },
            [&](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) { done = true; });
        testenv::waitFor([&] { return done; });
        return reply;
    };
    auto follows = std::dynamic_pointer_cast<OVTweetUserAttentionModelRsp>(
        ask(OVTweetApiClient::buildV2_1_5ParamsWithuid(1, 0, 20, 0), "1-5"));
    ASSERT_TRUE(follows);
    // The list is asked for 20 rows, so its expected length is the number of players but no more
    // than 20.
    EXPECT_EQ(follows->data.size(), std::min<std::size_t>(players.size(), 20));
    bool fetched = false;
    ImageCache_WebImage::prefetch({follows->data.front()->avatar}, [&](std::size_t, std::size_t) { fetched = true; });
    testenv::waitFor([&] { return fetched; });
    EXPECT_TRUE(ImageCache_WebImage::imageFromCacheForKey(follows->data.front()->avatar));
    auto found = std::dynamic_pointer_cast<OVTweetUserAttentionModelRsp>(
        ask(OVTweetApiClient::buildV2_1_5_1ParamsWithuid(1, 0, 20, players[0].name, 0), "1-5"));
    ASSERT_TRUE(found && !found->data.empty());
    // The search matches part of a name, so several players may be found. The check is that the
    // searched text occurs in each nickname, not that the names are equal.
    for (const auto& user : found->data) EXPECT_NE(user->nickname.find(players[0].name), std::string::npos);
    auto fans = std::dynamic_pointer_cast<OVTweetUserFansModelRsp>(
        ask(OVTweetApiClient::buildV2_1_7ParamsWithuid(1, 0, 20, 0), "1-7"));
    ASSERT_TRUE(fans && !fans->data.empty());
    auto mentions = std::dynamic_pointer_cast<OVTweetMessageOfAtMeBoardModelRsp>(
        ask(OVTweetApiClient::buildV2_6_17ParamsWithStart(0, 20), "6-17"));
    ASSERT_TRUE(mentions && !mentions->data.empty());
    EXPECT_TRUE(mentions->data.front()->message);
    auto notices = std::dynamic_pointer_cast<OVTweetMessageNoReadOfDynamicModelRsp>(
        ask(OVTweetApiClient::buildV2_6_4ParamsWithType(2, 0, 20), "6-4"));
    ASSERT_TRUE(notices && !notices->data.empty());
    ASSERT_TRUE(notices->data.front()->orgcontent);
    // The id of the original entry must be a real one, since the app uses it to open the entry
    // from the notice.
    EXPECT_GT(notices->data.front()->orgcontent->content_id, 0);
    auto replies = std::dynamic_pointer_cast<OVTweetMessageOfBoardCommentModelRsp>(
        ask(OVTweetApiClient::buildV2_6_7ParamsWithStart(0, 20), "6-7"));
    ASSERT_TRUE(replies && !replies->data.empty());
}

TEST_F(DemoServerTest, TimelinesAndCollectedEntriesComeWithTheirPictures) {
    OVSession::sharedInstance()->setLoginSuccessBackDicInfo(
        Value{{"openid", "demo-open-9"}, {"nickname", "夜行者"}, {"url", demoServer().imageURL("/avatar/1.png")}});
    bool signedIn = false;
    OVPostApiData::sharedInstance()->postLoginWithBlock([&](bool, const std::optional<std::string>&) { signedIn = true; });
    testenv::waitFor([&] { return signedIn; });
    const auto uid = demoServer().content().players().at(0).uid;
    // The model class is passed in, because this test reads replies of different kinds through the
    // same helper.
    auto ask = [&](const Value& params, const std::string& method, ModelClass cls) {
        Ref<NSObject> reply;
        bool done = false;
        OVTweetApiClient::basePostWithParam(
            params, method, cls, [&](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& r) { reply = r; done = true; },
            [&](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) { done = true; });
        testenv::waitFor([&] { return done; });
        return reply;
    };
    // A content player, a player the demo's links name beside the content, and
    // a uid the community does not know (as personal links may carry).
    for (const std::int64_t owner : {uid, std::int64_t{12345}, std::int64_t{424242}}) {
        auto first = std::dynamic_pointer_cast<OVTweetUserDynamicModelRsp>(ask(
            OVTweetApiClient::buildV2_0_4ParamsWithuid(owner, 0, 3), "0-4", ModelClass::of<OVTweetUserDynamicModelRsp>()));
        ASSERT_TRUE(first) << owner;
        // The entries of a timeline are told apart by position. Entry 0 is pinned, entry 1 has
        // pictures, entry 2 has a voice clip and entry 4, read below as row 1 of the rest, has a
        // video. Three entries on this page and two on the next make the five.
        ASSERT_EQ(first->data.size(), 3u);
        EXPECT_EQ(first->data[0]->is_top, 1);
        EXPECT_EQ(first->data[0]->uid, owner);
        ASSERT_TRUE(first->data[1]->imageUrls);
        auto rest = std::dynamic_pointer_cast<OVTweetUserDynamicModelRsp>(ask(
            OVTweetApiClient::buildV2_0_4ParamsWithuid(owner, 3, 10), "0-4", ModelClass::of<OVTweetUserDynamicModelRsp>()));
        ASSERT_TRUE(rest);
        EXPECT_EQ(rest->data.size(), 2u) << "a short last page";
        bool fetched = false;
        ImageCache_WebImage::prefetch(*first->data[1]->imageUrls, [&](std::size_t, std::size_t) { fetched = true; });
        testenv::waitFor([&] { return fetched; });
        for (const auto& url : *first->data[1]->imageUrls)
            EXPECT_TRUE(ImageCache_WebImage::imageFromCacheForKey(url)) << owner << " " << url;

        // The voice clip plays as AMR-NB and the video is a movie the player takes.
        ASSERT_TRUE(first->data[2]->audioUrls && !first->data[2]->audioUrls->empty()) << owner;
        // The list and its first element are checked before front() is called further down, as
        // front() on an empty list is undefined.
        ASSERT_TRUE(rest->data[1]->videoUrls && !rest->data[1]->videoUrls->empty()) << owner;
        httplib::Client images("127.0.0.1", demoServer().ports().at(demo::DemoServer::kImages));
        // Cuts the scheme, host and port off an address. It looks for the double slash, steps over
        // it and keeps everything from the next slash on, so that of host:port/a/b just /a/b is
        // left. The client below already has the host and port.
        const auto pathOf = [](const std::string& url) { return url.substr(url.find('/', url.find("//") + 2)); };
        const auto voice = images.Get(pathOf(first->data[2]->audioUrls->front()));
        ASSERT_TRUE(voice && voice->status == 200) << owner;
        const auto clip = AmrCodec::decode(toBytes(voice->body));
        ASSERT_TRUE(clip) << owner;
        // The clip has to decode and also last longer than a second, so a header without sound
        // does not pass.
        EXPECT_GT(clip->duration(), 1) << owner;
        const auto video = images.Get(pathOf(rest->data[1]->videoUrls->front()));
        ASSERT_TRUE(video && video->status == 200) << owner;
        // Data that is not a readable movie has no duration, and the 0 put in its place fails the
        // check. The first frame is asked for as well, since a movie could have a length and still
        // show no picture.
        EXPECT_GT(MovieFile::durationOfData(toBytes(video->body)).value_or(0), 1) << owner;
        EXPECT_TRUE(MovieFile::firstFrameOfData(toBytes(video->body))) << owner;
    }

    auto stored = std::dynamic_pointer_cast<OVTweetStoreModelRsp>(
        ask(OVTweetApiClient::buildV2_4_3ParamsWithStart(0, 10, 0), "4-4", ModelClass::of<OVTweetStoreModelRsp>()));
    ASSERT_TRUE(stored);
    EXPECT_FALSE(stored->data.empty());
}

TEST_F(DemoServerTest, NewEntryFollowsTheWritersPinAndEarnsExperience) {
    // The server's clock (the run loop's) on the content's day, as in a run.
    RunLoop::main().useVirtualClock(demoTestConfig().now + 12 * 3600);
    signInAs("demo-open-3");
    const std::int64_t uid = OVSession::sharedInstance()->postUserId();
    ASSERT_GT(uid, 0);
    const auto keys = uploadPicture(90);
    ASSERT_TRUE(keys);
    ASSERT_EQ(keys->size(), 1u);
    // The model class is left to the client, which picks it from the method. The casts at the
    // callers show whether it did.
    const auto tweetAsk = [](const Value& params, const std::string& method) {
        return ask([&](auto ok, auto fail) { OVTweetApiClient::basePostWithParam(params, method, ok, fail); });
    };
    // Refusals: nothing to say, a key the storage never gave out, an unknown visibility.
    struct Refusal {
        const char* name;
        Value params;
    };
    const Refusal refusals[] = {
        {"blank and nothing attached",
         OVTweetApiClient::buildV2_0_1ParamsWithContent(" \n", 0, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                                        0, 0, std::nullopt)},
        {"foreign key",
         OVTweetApiClient::buildV2_0_1ParamsWithContent("看图", 0, std::nullopt, std::vector<std::string>{"../etc/x"},
                                                        std::nullopt, std::nullopt, 0, 0, std::nullopt)},
        {"visibility 3",
         OVTweetApiClient::buildV2_0_1ParamsWithContent("看图", 3, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                                        0, 0, std::nullopt)},
    };
    for (const auto& refusal : refusals) {
        auto answer = std::dynamic_pointer_cast<OVPostBaseModel>(tweetAsk(refusal.params, "0-1"));
        // A refusal is an answer with a code other than 0, not a failed request, so the reply must
        // be there. The three entries refused here must leave no trace: the timeline below counts
        // exactly one new entry.
        ASSERT_TRUE(answer) << refusal.name;
        EXPECT_NE(answer->code, 0) << refusal.name;
    }
    auto answer = std::dynamic_pointer_cast<OVPostBaseModel>(
        tweetAsk(OVTweetApiClient::buildV2_0_1ParamsWithContent("演示动态正文", 1, std::nullopt, *keys, std::nullopt, std::nullopt,
                                                           116.4, 39.9, std::string("江城 · 观星台")),
            "0-1"));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->code, 0);
    ASSERT_TRUE(answer->data.is_object());
    for (const char* key : {"currentExperience", "rank", "rankName", "nextExp", "extraMessage"}) {
        // These fields tell the writer what the entry earned, so their presence is checked one by
        // one and the missing one is named.
        EXPECT_TRUE(answer->data.contains(key)) << key;
    }
    EXPECT_FALSE(answer->data["extraMessage"].get<std::string>().empty());

    auto timeline = std::dynamic_pointer_cast<OVTweetUserDynamicModelRsp>(
        tweetAsk(OVTweetApiClient::buildV2_0_4ParamsWithuid(uid, 0, 10), "0-4"));
    ASSERT_TRUE(timeline);
    ASSERT_EQ(timeline->data.size(), 6u) << "the new entry and the five of the content";
    EXPECT_EQ(timeline->data[0]->is_top, 1) << "the pinned entry stays first";
    // Row 0 is the pinned entry, so the newest entry is row 1. A new entry is not pinned, which
    // the is_top check below confirms.
    const auto& written = timeline->data[1];
    EXPECT_EQ(written->content, "演示动态正文");
    EXPECT_EQ(written->address, "江城 · 观星台");
    ASSERT_TRUE(written->imageUrls);
    ASSERT_EQ(written->imageUrls->size(), 1u);
    bool fetched = false;
    ImageCache_WebImage::prefetch(*written->imageUrls, [&](std::size_t, std::size_t) { fetched = true; });
    testenv::waitFor([&] { return fetched; });
    EXPECT_TRUE(ImageCache_WebImage::imageFromCacheForKey(written->imageUrls->front()));
    EXPECT_EQ(written->is_top, 0);
    // The entries after the new one must be older. The pinned entry in row 0 is left out, because
    // its place comes from the pin and not from its date.
    for (std::size_t i = 2; i < timeline->data.size(); ++i) EXPECT_LT(timeline->data[i]->pub_time, written->pub_time) << i;
    // Dated when it was written, by the server's clock (the device's in a run), not the content's day.
    EXPECT_NEAR(static_cast<double>(written->pub_time), RunLoop::main().now(), 60);

    // Its detail page shows it as written, with no comments yet, and its writer may pin it.
    auto detail = std::dynamic_pointer_cast<OVTweetDetailModelRsp>(
        tweetAsk(OVTweetApiClient::buildV2_0_14ParamsWithId(written->id), "0-14"));
    // The checks run from left to right, so data is not looked at unless the reply exists. The
    // detail is compared with the timeline's id, to show that both requests mean the same entry.
    ASSERT_TRUE(detail && detail->code == 0 && detail->data);
    EXPECT_EQ(detail->data->iden, written->id);
    EXPECT_EQ(detail->data->uid, uid);
    EXPECT_EQ(detail->data->comment_num, 0);
    EXPECT_EQ(detail->data->show_top_btn, 1);
    auto comments = std::dynamic_pointer_cast<OVTweetCommentModelRsp>(
        tweetAsk(OVTweetApiClient::buildV2_2_3ParamsWithPid(written->id, 0, 10, 0), "2-3"));
    ASSERT_TRUE(comments && comments->code == 0);
    EXPECT_TRUE(comments->data.empty());
}

TEST_F(DemoServerTest, TheHostsHomeCarriesLiveFieldsAndItsActivityIcon) {
    OVSession::sharedInstance()->setLoginSuccessBackDicInfo(
        Value{{"openid", "demo-open-9"}, {"nickname", "夜行者"}, {"url", demoServer().imageURL("/avatar/1.png")}});
    bool signedIn = false;
    OVPostApiData::sharedInstance()->postLoginWithBlock([&](bool, const std::optional<std::string>&) { signedIn = true; });
    testenv::waitFor([&] { return signedIn; });
    const auto& players = demoServer().content().players();
    ASSERT_GE(players.size(), 2u);
    Ref<NSObject> reply;
    bool done = false;
    // players[1] is the host of the content. The 2 sent along with the uid is the type that
    // HomePagesAnswerByKindOfUserWithTheirAvatars reads for this player.
    OVTweetApiClient::basePostWithParam(
        OVTweetApiClient::buildV2_0_3ParamsWithuid(players[1].uid, 2), "0-3", ModelClass::of<OVTweetUserHomeModelRsp>(),
        [&](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& r) { reply = r; done = true; },
        [&](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) { done = true; });
    testenv::waitFor([&] { return done; });
    auto home = std::dynamic_pointer_cast<OVTweetUserHomeModelRsp>(reply);
    ASSERT_TRUE(home && home->data);
    // Seconds, as the server sends a notice time.
    EXPECT_EQ(home->data->live_time.find_first_not_of("0123456789"), std::string::npos) << home->data->live_time;
    EXPECT_FALSE(home->data->live_room.empty());
    EXPECT_GT(home->data->watch_num, 10000);
    bool fetched = false;
    ImageCache_WebImage::prefetch({home->data->act_icon}, [&](std::size_t, std::size_t) { fetched = true; });
    testenv::waitFor([&] { return fetched; });
    EXPECT_TRUE(ImageCache_WebImage::imageFromCacheForKey(home->data->act_icon)) << home->data->act_icon;

    bool subscribed = false;
    // The flag is still true from the home page request and has to be cleared, or the wait for the
    // subscription would end before its answer.
    done = false;
    OVTweetApiClient::basePostWithParam(
        OVTweetApiClient::buildV2_50_1ParamsWithAuid(players[1].uid, 1), "50-1", ModelClass::of<OVPostBaseModel>(),
        [&](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& r) {
            auto base = std::dynamic_pointer_cast<OVPostBaseModel>(r);
            // Here the reply is judged inside the handler, and just the verdict is kept. A failed
            // request leaves subscribed false, as does an answer with another code.
            subscribed = base && base->code == 0;
            done = true;
        },
        [&](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) { done = true; });
    testenv::waitFor([&] { return done; });
    EXPECT_TRUE(subscribed);
}

TEST_F(DemoServerTest, RequestsWithoutTheirParametersAreAnsweredPlainly) {
    // No session, no entry id, no paging: refusals or empty pages, never a read of a missing key.
    for (const char* method : {"0-14", "2-3", "0-13", "2-1", "0-4", "0-3"}) {
        auto answer = std::dynamic_pointer_cast<OVPostBaseModel>(ask([&](auto ok, auto fail) {
            OVTweetApiClient::basePostWithParam(Value::object(), method, ok, fail);
        }));
        ASSERT_TRUE(answer) << method;
        // Two answers are acceptable: a refusal with any code other than 0, or success with
        // nothing in it. What must not happen is a success that carries somebody's data, as the
        // request named nobody.
        if (answer->code == 0) {
            EXPECT_TRUE(answer->data.is_null() || answer->data.empty()) << method;
        }
    }
}

TEST_F(DemoServerTest, AnEntryInDetailWithPagedCommentsPraisersAndWhatItsPageSends) {
    signInAs("demo-open-9");
    const auto author = demoServer().content().players().at(3).uid;
    // The entries of a player are numbered uid × 10 plus their position, and the pinned one has
    // position 0. With five entries the last digits 0 to 4 are in use, which is why the id ending
    // in 7 below is expected to be missing.
    const std::int64_t pinned = author * 10;
    auto send = [&](const Value& params, const std::string& method) {
        return ask([&](auto success, auto failure) { OVTweetApiClient::basePostWithParam(params, method, success, failure); });
    };
    auto detailOf = [&](std::int64_t id) {
        return std::dynamic_pointer_cast<OVTweetDetailModelRsp>(send(OVTweetApiClient::buildV2_0_14ParamsWithId(id), "0-14"));
    };
    auto detail = detailOf(pinned);
    ASSERT_TRUE(detail && detail->code == 0 && detail->data);
    EXPECT_EQ(detail->data->iden, pinned);
    EXPECT_EQ(detail->data->uid, author);
    EXPECT_EQ(detail->data->comment_num, 12);
    EXPECT_EQ(detail->data->is_praise, 0);
    auto gone = detailOf(author * 10 + 7);
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->code, 10006) << "no such entry on the timelines";

    // Reads a page of 10 comments from the given start. The entry has 12, so the page from 0 is
    // full and the page from 10 has two.
    auto comments = [&](std::int64_t start) {
        return std::dynamic_pointer_cast<OVTweetCommentModelRsp>(
            send(OVTweetApiClient::buildV2_2_3ParamsWithPid(pinned, start, 10, 0), "2-3"));
    };
    auto firstPage = comments(0);
    ASSERT_TRUE(firstPage && firstPage->code == 0);
    EXPECT_EQ(firstPage->data.size(), 10u) << "a full first page, so the list pages";
    EXPECT_EQ(comments(10)->data.size(), 2u);
    auto praisers = std::dynamic_pointer_cast<OVTweetPraiseModelRsp>(
        send(OVTweetApiClient::buildV2_0_13ParamsWithRefid(pinned, 0, 10), "0-13"));
    ASSERT_TRUE(praisers && !praisers->data.empty());
    // The count on the entry and the list of names must agree. Both fit into one page here; with
    // more than 10 praisers the list would be cut at 10 and this comparison would need a larger
    // page.
    EXPECT_EQ(static_cast<std::int64_t>(praisers->data.size()), detail->data->praise_num);
    for (const auto& praiser : praisers->data) EXPECT_FALSE(praiser->avatar.empty());

    auto written = std::dynamic_pointer_cast<OVPostBaseModel>(
        send(OVTweetApiClient::buildV2_2_1ParamsWithTweetId(pinned, "好", 0), "2-1"));
    ASSERT_TRUE(written && written->code == 0);
    // The answer carries the id of the new comment. The default 0 makes a reply without an id
    // fail.
    EXPECT_GT(written->data.value("id", Value(0)).get<std::int64_t>(), 0);
    EXPECT_EQ(comments(0)->data.front()->msg, "好") << "the new comment leads the list";
    auto praised = std::dynamic_pointer_cast<OVPostBaseModel>(send(OVTweetApiClient::buildV2_3_1ParamsWithPid(pinned), "3-1"));
    ASSERT_TRUE(praised && praised->code == 0);
    auto after = detailOf(pinned);
    // The numbers are read from a fresh detail: 12 comments and one more make 13, and the praise
    // count is compared with the one read before.
    EXPECT_EQ(after->data->comment_num, 13);
    EXPECT_EQ(after->data->is_praise, 1);
    EXPECT_EQ(after->data->praise_num, detail->data->praise_num + 1);
    // The id is taken from the list again, where the new comment stands first. Deleting it and
    // taking back the praise must bring the entry to where it started, 12 comments and no praise
    // of this player.
    send(OVTweetApiClient::buildV2_2_2ParamsWithPid(comments(0)->data.front()->id), "2-2");
    send(OVTweetApiClient::buildV2_3_2ParamsWithPid(pinned), "3-2");
    EXPECT_EQ(detailOf(pinned)->data->comment_num, 12);
    EXPECT_EQ(detailOf(pinned)->data->is_praise, 0);
}

TEST_F(DemoServerTest, NoticesOfTheSignedInPlayerPointAtContentTheDemoServes) {
    signInAs("demo-open-9");
    const demo::DemoPlayer& me = demoServer().content().playerForAccount("demo-open-9");
    auto post = [](const Value& params, const std::string& method, ModelClass cls) {
        return ask([&](auto ok, auto fail) { OVTweetApiClient::basePostWithParam(params, method, cls, ok, fail); });
    };
    // Gives the thread, or null unless exactly one came back. The callers use it as a yes or no,
    // and also to look at the author of the thread.
    auto threadExists = [](std::int64_t tid) {
        auto thread = std::dynamic_pointer_cast<OVPostListApiModel>(
            ask([tid](auto ok, auto fail) { OVPostApiClient::getPostDetailWithTid(tid, ok, fail); }));
        return thread && thread->data.size() == 1 ? thread->data[0] : nullptr;
    };
    // The unread counts, before the lists are read.
    auto counts = std::dynamic_pointer_cast<OVMessageNoReadCountModelRsp>(
        post(OVTweetApiClient::buildV2_6_16Params(), "6-16", ModelClass::of<OVMessageNoReadCountModelRsp>()));
    ASSERT_TRUE(counts && counts->dataModel);
    auto mentions = std::dynamic_pointer_cast<OVTweetMessageOfAtMeBoardModelRsp>(
        post(OVTweetApiClient::buildV2_6_17ParamsWithStart(0, 20), "6-17", ModelClass::of<OVTweetMessageOfAtMeBoardModelRsp>()));
    ASSERT_TRUE(mentions && !mentions->data.empty());
    for (const auto& mention : mentions->data) {
        // In these notices uid and tid arrive as text, so the player's uid is turned into text for
        // the comparison, and the tid into a number before the thread is asked for. In the replies
        // further down the tid is a number already.
        EXPECT_NE(mention->uid, std::to_string(me.uid));
        ASSERT_TRUE(mention->message && mention->message->text);
        EXPECT_NE(mention->message->text->find("@" + me.name), std::string::npos);
        EXPECT_TRUE(threadExists(std::stoll(mention->tid))) << mention->tid;
    }
    auto answers = std::dynamic_pointer_cast<OVTweetMessageOfBoardCommentModelRsp>(
        post(OVTweetApiClient::buildV2_6_7ParamsWithStart(0, 20), "6-7", ModelClass::of<OVTweetMessageOfBoardCommentModelRsp>()));
    ASSERT_TRUE(answers && !answers->data.empty());
    for (const auto& answer : answers->data) {
        EXPECT_NE(answer->uid, std::to_string(me.uid));
        auto thread = threadExists(answer->tid);
        ASSERT_TRUE(thread) << answer->tid;
        // An answer in a thread is in one of mine; a reply under a floor answers my floor elsewhere.
        if (answer->reply_type == 0) {
            EXPECT_EQ(thread->authorid, me.uid) << answer->tid;
        }
    }
    // The unread counts were taken before the lists were opened, so at that moment each notice was
    // still unread and the count must equal the length of its list. This holds while a list fits
    // into the 20 rows asked for.
    EXPECT_EQ(counts->dataModel->communityat, static_cast<std::int64_t>(mentions->data.size()));
    EXPECT_EQ(counts->dataModel->community, static_cast<std::int64_t>(answers->data.size()));
    EXPECT_GT(counts->dataModel->twitter, 0);

    auto timeline = std::dynamic_pointer_cast<OVTweetUserDynamicModelRsp>(
        post(OVTweetApiClient::buildV2_0_4ParamsWithuid(me.uid, 0, 10), "0-4", ModelClass::of<OVTweetUserDynamicModelRsp>()));
    ASSERT_TRUE(timeline && !timeline->data.empty());
    std::set<std::int64_t> myEntries;
    for (const auto& entry : timeline->data) myEntries.insert(entry->id);
    // The kinds are 1 for likes, 2 for comments and 3 for mentions. They are read from the same
    // request with another type.
    for (std::int64_t kind : {1, 2, 3}) {
        auto notices = std::dynamic_pointer_cast<OVTweetMessageNoReadOfDynamicModelRsp>(
            post(OVTweetApiClient::buildV2_6_4ParamsWithType(static_cast<std::uint64_t>(kind), 0, 20), "6-4",
                 ModelClass::of<OVTweetMessageNoReadOfDynamicModelRsp>()));
        ASSERT_TRUE(notices && !notices->data.empty()) << kind;
        for (const auto& notice : notices->data) {
            ASSERT_TRUE(notice->orgcontent) << kind;
            // Likes and comments are on my entries; a mention is in the sender's entry.
            const std::int64_t owner = kind == 3 ? notice->from_uid : me.uid;
            auto ownerTimeline = std::dynamic_pointer_cast<OVTweetUserDynamicModelRsp>(post(
                OVTweetApiClient::buildV2_0_4ParamsWithuid(owner, 0, 10), "0-4", ModelClass::of<OVTweetUserDynamicModelRsp>()));
            ASSERT_TRUE(ownerTimeline);
            bool found = false;
            // The entry a notice names is looked for on the timeline of the player it should
            // belong to. A notice that pointed at a missing entry would open an empty page in the
            // app.
            for (const auto& entry : ownerTimeline->data) found = found || entry->id == notice->orgcontent->content_id;
            EXPECT_TRUE(found) << kind << " " << notice->orgcontent->content_id;
            // The two sides are compared as yes or no: the entry must be one of the player's own
            // for likes and comments, and must not be for a mention.
            EXPECT_EQ(myEntries.count(notice->orgcontent->content_id) > 0, kind != 3);
        }
        bool fetched = false;
        ImageCache_WebImage::prefetch({notices->data.front()->from_photourl}, [&](std::size_t, std::size_t) { fetched = true; });
        testenv::waitFor([&] { return fetched; });
        EXPECT_TRUE(ImageCache_WebImage::imageFromCacheForKey(notices->data.front()->from_photourl));
    }
}

TEST_F(DemoServerTest, GiftAndSystemNoticesAreCountedUntilReadAndTheirPicturesServed) {
    signInAs("demo-open-9");
    const demo::DemoPlayer& me = demoServer().content().playerForAccount("demo-open-9");
    auto post = [](const Value& params, const std::string& method, ModelClass cls) {
        return ask([&](auto ok, auto fail) { OVTweetApiClient::basePostWithParam(params, method, cls, ok, fail); });
    };
    // Gives the unread gifts first and the unread system notices second. If the request fails both
    // are -1, so the checks for 0 below cannot pass by accident.
    auto counts = [&] {
        auto reply = std::dynamic_pointer_cast<OVMessageNoReadCountModelRsp>(
            post(OVTweetApiClient::buildV2_6_16Params(), "6-16", ModelClass::of<OVMessageNoReadCountModelRsp>()));
        return reply && reply->dataModel ? std::make_pair(reply->dataModel->gift, reply->dataModel->system)
                                         : std::make_pair<std::int64_t, std::int64_t>(-1, -1);
    };
    // Asking for the list is also what marks it as read. The counts are therefore looked at right
    // after it: gifts at 0, system notices still at 3, which shows that each list clears its own
    // count.
    auto gifts = std::dynamic_pointer_cast<OVTweetMessageOfSendGiftModelRsp>(post(
        OVTweetApiClient::buildV2_6_9ParamsWithStart(0, 20), "6-9", ModelClass::of<OVTweetMessageOfSendGiftModelRsp>()));
    ASSERT_TRUE(gifts && !gifts->data.empty());
    EXPECT_EQ(counts().first, 0) << "read";
    EXPECT_EQ(counts().second, 3) << "not read yet";
    for (const auto& gift : gifts->data) {
        EXPECT_NE(gift->snd_uid, me.uid);
        EXPECT_FALSE(gift->gift_name.empty());
        bool fetched = false;
        ImageCache_WebImage::prefetch({gift->gift_img}, [&](std::size_t, std::size_t) { fetched = true; });
        testenv::waitFor([&] { return fetched; });
        EXPECT_TRUE(ImageCache_WebImage::imageFromCacheForKey(gift->gift_img)) << gift->gift_img;
    }
    auto notices = std::dynamic_pointer_cast<OVTweetMessageOfUpdateModelRsp>(post(
        OVTweetApiClient::buildV2_6_11ParamsWithStart(0, 20), "6-15", ModelClass::of<OVTweetMessageOfUpdateModelRsp>()));
    // The list must have the three notices that the count announced, and opening it brings that
    // count to 0.
    ASSERT_TRUE(notices && notices->data.size() == 3u);
    EXPECT_EQ(counts().second, 0);
    auto giftSystem = std::dynamic_pointer_cast<OVTweetMessageOfSystemSendGiftModelRsp>(
        post(OVTweetApiClient::buildV2_6_8ParamsWithStart(0, 20), "6-8",
             ModelClass::of<OVTweetMessageOfSystemSendGiftModelRsp>()));
    ASSERT_TRUE(giftSystem && !giftSystem->data.empty());
    EXPECT_FALSE(giftSystem->data.front()->content.empty());
}

TEST_F(DemoServerTest, ForumSystemNoticesAreAboutTheReadersOwnThreads) {
    struct Case {
        const char* openId;
    };
    // Two different players are tried, so notices written for one fixed player would fail for the
    // other.
    for (const Case c : {Case{"demo-open-9"}, Case{"demo-open-21"}}) {
        signInAs(c.openId);
        const demo::DemoPlayer& me = demoServer().content().playerForAccount(c.openId);
        auto notices = std::dynamic_pointer_cast<OVTweetMessageOfSystemBoardModelRsp>(ask([](auto ok, auto fail) {
            OVTweetApiClient::basePostWithParam(OVTweetApiClient::buildV2_6_5ParamsWithStart(0, 20), "6-5",
                                                ModelClass::of<OVTweetMessageOfSystemBoardModelRsp>(), ok, fail);
        }));
        ASSERT_TRUE(notices && !notices->data.empty()) << c.openId;
        for (const auto& notice : notices->data) {
            EXPECT_FALSE(notice->msg.empty());
            EXPECT_GT(notice->time, 0);
            // A tid of 0 means that the notice is about no thread, so there is no owner to check.
            // Its text and time have been checked by then.
            if (notice->tid == 0) continue;
            auto thread = std::dynamic_pointer_cast<OVPostListApiModel>(ask([&](auto ok, auto fail) {
                OVPostApiClient::getPostDetailWithTid(notice->tid, ok, fail);
            }));
            ASSERT_TRUE(thread && thread->data.size() == 1) << notice->tid;
            EXPECT_EQ(thread->data[0]->authorid, me.uid) << "a decision about somebody else's thread";
            // The notice quotes the title of the thread, which must be the title that the thread
            // itself shows.
            EXPECT_NE(notice->msg.find(thread->data[0]->subject), std::string::npos);
        }
    }
}

// One V2 request through the app's client, answered as its base model.
Ref<OVPostBaseModel> demoAsk(const Value& params, const std::string& method) {
    // The base model has the code, the message and the data as plain JSON. That makes one helper
    // enough for methods with quite different replies, and a test can look at a refusal without
    // knowing the method's own model. The result is null if the request failed.
    Ref<NSObject> reply;
    bool done = false;
    OVTweetApiClient::basePostWithParam(
        params, method, ModelClass::of<OVPostBaseModel>(),
        [&](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& r) { reply = r; done = true; },
        [&](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) { done = true; });
    testenv::waitFor([&] { return done; });
    return std::dynamic_pointer_cast<OVPostBaseModel>(reply);
}

// Reads the first 20 entries of a player, mapped to their model. The content gives a player five,
// so there is room for what a test adds.
Ref<OVTweetUserDynamicModelRsp> demoTimeline(std::int64_t uid) {
    Ref<NSObject> reply;
    bool done = false;
    OVTweetApiClient::basePostWithParam(
        OVTweetApiClient::buildV2_0_4ParamsWithuid(uid, 0, 20), "0-4", ModelClass::of<OVTweetUserDynamicModelRsp>(),
        [&](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& r) { reply = r; done = true; },
        [&](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) { done = true; });
    testenv::waitFor([&] { return done; });
    return std::dynamic_pointer_cast<OVTweetUserDynamicModelRsp>(reply);
}

// Looks up one entry on the timeline by its id. The result is null when the entry is not there and
// also when the timeline could not be read, so a test that expects an entry to be gone asks for
// its detail as well.
Ref<OVTweetUserDynamicModel> demoTimelineEntry(std::int64_t uid, std::int64_t id) {
    auto timeline = demoTimeline(uid);
    if (!timeline) return nullptr;
    for (const auto& entry : timeline->data) {
        if (entry->id == id) return entry;
    }
    return nullptr;
}

TEST_F(DemoServerTest, WhatChangesDataIsRefusedWithoutASession) {
    const auto other = demoServer().content().players().at(2).uid;
    // This is the entry at position 1 of the other player, an existing one that is not pinned. It
    // has to exist, or the refusals could come from a missing entry instead of the missing
    // session.
    const std::int64_t entry = other * 10 + 1;
    struct Case {
        const char* method;
        Value params;
    };
    // No one signs in during this test. The table holds the changing requests and also those that
    // read a player's own notices and counts, as they need to know whose they are. Comment ids are
    // formed from the entry's id × 100.
    const Case cases[] = {
        {"0-18", OVTweetApiClient::buildV2_0_18ParamsWithId(entry, 1)},
        {"0-16", OVTweetApiClient::buildV2_0_16ParamsWithId(entry)},
        {"2-2", OVTweetApiClient::buildV2_2_2ParamsWithPid(entry * 100)},
        {"1-1", OVTweetApiClient::buildV2_1_1ParamsWithuid(other)},
        {"1-3", OVTweetApiClient::buildV2_1_3ParamsWithuid(other)},
        {"50-1", OVTweetApiClient::buildV2_50_1ParamsWithAuid(other, 1)},
        {"0-7", OVTweetApiClient::buildV2_0_7ParamsWithurl("http://room.example.test", "今晚八点")},
        {"3-1", OVTweetApiClient::buildV2_3_1ParamsWithPid(entry)},
        {"3-2", OVTweetApiClient::buildV2_3_2ParamsWithPid(entry)},
        {"3-3", OVTweetApiClient::buildV2_3_3ParamsWithPid(entry * 100)},
        {"3-4", OVTweetApiClient::buildV2_3_4ParamsWithPid(entry * 100)},
        {"4-1", OVTweetApiClient::buildV2_4_1ParamsWithPid(entry)},
        {"4-2", OVTweetApiClient::buildV2_4_2ParamsWithFavorId(entry)},
        {"6-4", OVTweetApiClient::buildV2_6_4ParamsWithType(1, 0, 20)},
        {"6-7", OVTweetApiClient::buildV2_6_7ParamsWithStart(0, 20)},
        {"6-5", OVTweetApiClient::buildV2_6_5ParamsWithStart(0, 20)},
        {"50-1", OVTweetApiClient::buildV2_50_1ParamsWithAuid(other, 1)},
        {"6-16", OVTweetApiClient::buildV2_6_16Params()},
        {"6-17", OVTweetApiClient::buildV2_6_17ParamsWithStart(0, 20)},
    };
    for (const auto& c : cases) {
        auto answer = demoAsk(c.params, c.method);
        ASSERT_TRUE(answer) << c.method;
        EXPECT_EQ(answer->code, 10029) << c.method;
        EXPECT_EQ(answer->msg, "登入过期") << c.method;
    }
    // A guessed session is no session.
    for (const auto& c : cases) {
        // The table is const, so the parameters are copied before the session is put in. The id
        // follows a pattern built from a real uid, which must not be enough to act as that player.
        Value guessed = c.params;
        guessed["sid"] = "demo-sid-" + std::to_string(other);
        auto answer = demoAsk(guessed, c.method);
        ASSERT_TRUE(answer) << c.method;
        EXPECT_EQ(answer->code, 10029) << c.method;
    }
    // Nothing changed: the entry is there, pinned as before.
    auto kept = demoTimelineEntry(other, entry);
    // The table asked to pin this entry and to delete it. It is still on the timeline and still
    // not pinned, so neither request took effect.
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->is_top, 0);
}

TEST_F(DemoServerTest, TheHostListFeaturesTheLiveHostAndKeepsEachPlayersSubscriptions) {
    const auto& players = demoServer().content().players();
    ASSERT_GE(players.size(), 2u);
    const std::int64_t host = players[1].uid;
    auto post = [](const Value& params, const std::string& method, ModelClass cls) {
        return ask([&](auto ok, auto fail) { OVTweetApiClient::basePostWithParam(params, method, cls, ok, fail); });
    };
    // Asks anew on each call, so sub_status is that of the player signed in at that moment.
    auto featured = [&] {
        auto reply = std::dynamic_pointer_cast<OVTweetMainHostModelRsp>(
            post(OVTweetApiClient::buildV2_0_12Params(), "0-12", ModelClass::of<OVTweetMainHostModelRsp>()));
        return reply ? reply->data : nullptr;
    };
    // The second argument is 1 to subscribe and 0 to end the subscription. The code is returned as
    // it is, with -1 for a request that failed.
    auto subscribe = [&](std::int64_t auid, std::int64_t type) {
        auto reply = demoAsk(OVTweetApiClient::buildV2_50_1ParamsWithAuid(auid, type), "50-1");
        return reply ? reply->code : -1;
    };
    signInAs("demo-open-9");
    auto main = featured();
    ASSERT_TRUE(main);
    EXPECT_EQ(main->uid, host);
    EXPECT_EQ(main->live_status, 1) << "on air: the join-live strip shows";
    EXPECT_FALSE(main->live_room.empty());
    EXPECT_EQ(main->sub_status, 0);
    // The grid leaves out the host who is shown above it, so the same host does not appear twice
    // on the screen.
    auto grid = std::dynamic_pointer_cast<OVTweetHostModelRsp>(
        post(OVTweetApiClient::buildV2_0_11ParamsWithStart(0, 20), "0-11", ModelClass::of<OVTweetHostModelRsp>()));
    ASSERT_TRUE(grid);
    for (const auto& other : grid->data) EXPECT_NE(other->uid, host) << "the featured host is not in the grid";

    EXPECT_EQ(subscribe(host, 1), 0);
    EXPECT_EQ(featured()->sub_status, 1);
    auto home = std::dynamic_pointer_cast<OVTweetUserHomeModelRsp>(post(
        OVTweetApiClient::buildV2_0_3ParamsWithuid(host, 2), "0-3", ModelClass::of<OVTweetUserHomeModelRsp>()));
    ASSERT_TRUE(home && home->data);
    EXPECT_EQ(home->data->sub_status, 1) << "the home page shows the same subscription";
    // Nobody subscribes to a player who is no host.
    EXPECT_EQ(subscribe(players[0].uid, 1), 10004);

    // Another player has subscribed to nobody.
    signInAs("demo-open-21");
    // The first player's subscription is still in place at this point. The 0 seen here therefore
    // shows that subscriptions are kept per player and not per host.
    EXPECT_EQ(featured()->sub_status, 0);
    // Back as the first player, who ends the subscription with type 0. The featured host must then
    // show 0 again.
    signInAs("demo-open-9");
    EXPECT_EQ(subscribe(host, 0), 0);
    EXPECT_EQ(featured()->sub_status, 0);
}

TEST_F(DemoServerTest, OnlyTheWriterDeletesOrPinsAnEntryOrDeletesAComment) {
    signInAs("demo-open-21");
    const auto me = OVSession::sharedInstance()->postUserId();
    const demo::DemoPlayer* otherPlayer = nullptr;
    for (const auto& player : demoServer().content().players()) {
        // The loop does not stop at the first match, so the last player of the content other than
        // the signed-in one is taken. The pointer leads into the server's content.
        if (player.uid != me) otherPlayer = &player;
    }
    ASSERT_TRUE(otherPlayer);
    const std::int64_t theirs = otherPlayer->uid * 10 + 2;
    // A comment on their entry that somebody else than me wrote.
    auto theirComments = demoAsk(OVTweetApiClient::buildV2_2_3ParamsWithPid(theirs, 0, 10, 0), "2-3");
    ASSERT_TRUE(theirComments && theirComments->data.is_array());
    std::int64_t theirComment = 0;
    for (const auto& comment : theirComments->data) {
        // Comments of the signed-in player are passed over, as those could be deleted. Of the
        // others the last one is kept, and the assertion after the loop makes sure that there was
        // one.
        if (comment.value("from_uid", std::int64_t{0}) != me) theirComment = comment.value("id", std::int64_t{0});
    }
    ASSERT_GT(theirComment, 0);
    struct Refusal {
        const char* method;
        Value params;
        int code;
    };
    // Each reason has its own code: 10048, 10013 and 10051 for deleting an entry, pinning it and
    // deleting a comment that belong to somebody else, 10006 for what does not exist, and 10000
    // when the id is left out. The ids ending in 7, 8 and 9 lie past a player's five entries, and
    // me × 1000 + 99 would be the hundredth comment of the pinned entry.
    const Refusal refusals[] = {
        {"0-16", OVTweetApiClient::buildV2_0_16ParamsWithId(theirs), 10048},
        {"0-18", OVTweetApiClient::buildV2_0_18ParamsWithId(theirs, 1), 10013},
        {"2-2", OVTweetApiClient::buildV2_2_2ParamsWithPid(theirComment), 10051},
        {"0-16", OVTweetApiClient::buildV2_0_16ParamsWithId(me * 10 + 7), 10006},
        {"0-18", OVTweetApiClient::buildV2_0_18ParamsWithId(me * 10 + 9, 1), 10006},
        {"2-2", OVTweetApiClient::buildV2_2_2ParamsWithPid(me * 1000 + 99), 10006},
        {"3-1", OVTweetApiClient::buildV2_3_1ParamsWithPid(me * 10 + 8), 10006},
        {"3-1", OVTweetApiClient::genParams(), 10000},
        {"4-1", OVTweetApiClient::genParams(), 10000},
        {"4-2", OVTweetApiClient::genParams(), 10000},
        {"3-2", OVTweetApiClient::genParams(), 10000},
    };
    for (const auto& refusal : refusals) {
        auto answer = demoAsk(refusal.params, refusal.method);
        ASSERT_TRUE(answer) << refusal.method;
        EXPECT_EQ(answer->code, refusal.code) << refusal.method << " " << refusal.params.dump();
    }
    auto kept = demoTimelineEntry(otherPlayer->uid, theirs);
    ASSERT_TRUE(kept) << "another player's entry is kept";
    EXPECT_EQ(kept->comment_num, 2) << "and its comments";

    // My own entry goes, from the timeline and the detail alike.
    const std::int64_t mine = me * 10 + 2;
    // Entry 2 of the signed-in player is deleted for real. It then has to be missing in both
    // places that show it, and a second delete gets the code for something that does not exist.
    auto deleted = demoAsk(OVTweetApiClient::buildV2_0_16ParamsWithId(mine), "0-16");
    ASSERT_TRUE(deleted);
    EXPECT_EQ(deleted->code, 0);
    EXPECT_FALSE(demoTimelineEntry(me, mine));
    auto detail = demoAsk(OVTweetApiClient::buildV2_0_14ParamsWithId(mine), "0-14");
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->code, 10006);
    EXPECT_EQ(demoAsk(OVTweetApiClient::buildV2_0_16ParamsWithId(mine), "0-16")->code, 10006) << "deleted once";
}

TEST_F(DemoServerTest, CommentsPraisesAndPinsShowAlikeOnTheTimelineAndTheDetail) {
    signInAs("demo-open-22");
    const auto me = OVSession::sharedInstance()->postUserId();
    const std::int64_t pinned = me * 10;
    const std::int64_t other = me * 10 + 3;
    auto detailOf = [](std::int64_t id) {
        Ref<NSObject> reply;
        bool done = false;
        OVTweetApiClient::basePostWithParam(
            OVTweetApiClient::buildV2_0_14ParamsWithId(id), "0-14", ModelClass::of<OVTweetDetailModelRsp>(),
            [&](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& r) { reply = r; done = true; },
            [&](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) { done = true; });
        testenv::waitFor([&] { return done; });
        return std::dynamic_pointer_cast<OVTweetDetailModelRsp>(reply);
    };
    // Reads the entry from the timeline and from its detail and compares the figures both carry.
    // The ASSERT lines in here leave just this lambda, not the test, but the failure is recorded
    // all the same. The trace adds the id to the message.
    auto sameOnBoth = [&](std::int64_t id) {
        SCOPED_TRACE(id);
        auto listed = demoTimelineEntry(me, id);
        auto detail = detailOf(id);
        ASSERT_TRUE(listed);
        ASSERT_TRUE(detail && detail->data);
        EXPECT_EQ(listed->comment_num, detail->data->comment_num);
        EXPECT_EQ(listed->praise_num, detail->data->praise_num);
        EXPECT_EQ(listed->is_top, detail->data->is_top);
    };
    ASSERT_EQ(demoAsk(OVTweetApiClient::buildV2_2_1ParamsWithTweetId(pinned, "第一条评论", 0), "2-1")->code, 0);
    ASSERT_EQ(demoAsk(OVTweetApiClient::buildV2_3_1ParamsWithPid(pinned), "3-1")->code, 0);
    sameOnBoth(pinned);
    // The pinned entry starts with 12 comments, and the one just written makes 13. Comparing the
    // two views alone would not notice if both had missed it.
    EXPECT_EQ(demoTimelineEntry(me, pinned)->comment_num, 13);

    // Lifting the pin lifts it everywhere; pinning another entry moves it.
    ASSERT_EQ(demoAsk(OVTweetApiClient::buildV2_0_18ParamsWithId(pinned, 0), "0-18")->code, 0);
    EXPECT_EQ(demoTimelineEntry(me, pinned)->is_top, 0);
    sameOnBoth(pinned);
    // The entry at position 3 is pinned while no other is. It must move to the top, although older
    // and newer entries stand around it.
    ASSERT_EQ(demoAsk(OVTweetApiClient::buildV2_0_18ParamsWithId(other, 1), "0-18")->code, 0);
    auto timeline = demoTimeline(me);
    ASSERT_TRUE(timeline && !timeline->data.empty());
    EXPECT_EQ(timeline->data.front()->id, other) << "the pinned entry leads";
    // Counts the pinned entries on the whole timeline. A second pin left over from before would
    // make this 2.
    int pins = 0;
    for (const auto& entry : timeline->data) pins += entry->is_top ? 1 : 0;
    EXPECT_EQ(pins, 1);
    sameOnBoth(other);
}

TEST_F(DemoServerTest, AFollowIsRememberedAndNobodyOrOneselfCannotBeFollowed) {
    signInAs("demo-open-23");
    const auto me = OVSession::sharedInstance()->postUserId();
    // One the content says is not followed.
    const demo::DemoPlayer* stranger = nullptr;
    for (const auto& player : demoServer().content().players()) {
        // The content has a player followed from the start when the uid can be divided by 3, so
        // such players are passed over. Otherwise followtype would be 1 before the test has done
        // anything.
        if (player.uid != me && player.uid % 3 != 0) stranger = &player;
    }
    ASSERT_TRUE(stranger);
    // Gives the data part of the home page directly, or null if it could not be read. It is asked
    // anew for each comparison, for the stranger's fans and for the player's own count of follows.
    auto homeOf = [&](std::int64_t uid) {
        Ref<NSObject> reply;
        bool done = false;
        OVTweetApiClient::basePostWithParam(
            OVTweetApiClient::buildV2_0_3ParamsWithuid(uid, 0), "0-3", ModelClass::of<OVTweetUserHomeModelRsp>(),
            [&](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& r) { reply = r; done = true; },
            [&](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) { done = true; });
        testenv::waitFor([&] { return done; });
        auto home = std::dynamic_pointer_cast<OVTweetUserHomeModelRsp>(reply);
        return home ? home->data : nullptr;
    };
    const auto before = homeOf(stranger->uid);
    // A follow changes two pages, the fans of the one followed and the follows of the follower.
    // Both are recorded beforehand, so the test checks differences and does not depend on the
    // content's numbers.
    const auto myBefore = homeOf(me);
    ASSERT_TRUE(before && myBefore);
    EXPECT_EQ(before->followtype, 0);
    // Followed twice, counted once: the fans and the follower's own count move together.
    for (int twice = 0; twice < 2; ++twice) {
        ASSERT_EQ(demoAsk(OVTweetApiClient::buildV2_1_1ParamsWithuid(stranger->uid), "1-1")->code, 0);
    }
    const auto followed = homeOf(stranger->uid);
    ASSERT_TRUE(followed);
    EXPECT_EQ(followed->followtype, 1);
    EXPECT_EQ(followed->fans, before->fans + 1);
    EXPECT_EQ(homeOf(me)->follow, myBefore->follow + 1);
    // Leaving once must undo the two follow requests, since the second of them changed nothing.
    // Both counts return to their first values.
    ASSERT_EQ(demoAsk(OVTweetApiClient::buildV2_1_3ParamsWithuid(stranger->uid), "1-3")->code, 0);
    const auto left = homeOf(stranger->uid);
    ASSERT_TRUE(left);
    EXPECT_EQ(left->followtype, 0);
    EXPECT_EQ(left->fans, before->fans);
    EXPECT_EQ(homeOf(me)->follow, myBefore->follow);
    // The two refusals differ: uid 0 is nobody and gets 10004, while following oneself is a bad
    // request and gets 10000.
    EXPECT_EQ(demoAsk(OVTweetApiClient::buildV2_1_1ParamsWithuid(0), "1-1")->code, 10004);
    EXPECT_EQ(demoAsk(OVTweetApiClient::buildV2_1_1ParamsWithuid(me), "1-1")->code, 10000);
}

TEST_F(DemoServerTest, BadgesClearOnceTheirListsAreRead) {
    signInAs("demo-open-24");
    // Fetches the unread counts, null on failure. Reading the counts does not clear them, so it
    // can be called between the steps.
    auto counts = [] {
        Ref<NSObject> reply;
        bool done = false;
        OVTweetApiClient::basePostWithParam(
            OVTweetApiClient::buildV2_6_16Params(), "6-16", ModelClass::of<OVMessageNoReadCountModelRsp>(),
            [&](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& r) { reply = r; done = true; },
            [&](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) { done = true; });
        testenv::waitFor([&] { return done; });
        auto rsp = std::dynamic_pointer_cast<OVMessageNoReadCountModelRsp>(reply);
        return rsp ? rsp->dataModel : nullptr;
    };
    auto before = counts();
    ASSERT_TRUE(before);
    EXPECT_GT(before->communityat, 0);
    EXPECT_GT(before->twitter, 0);
    // The answers are dropped on purpose. Asking for a list is what marks it as read, and the
    // counts fetched afterwards show the effect.
    demoAsk(OVTweetApiClient::buildV2_6_17ParamsWithStart(0, 20), "6-17");
    demoAsk(OVTweetApiClient::buildV2_6_7ParamsWithStart(0, 20), "6-7");
    demoAsk(OVTweetApiClient::buildV2_6_4ParamsWithType(1, 0, 20), "6-4");
    auto partly = counts();
    ASSERT_TRUE(partly);
    EXPECT_EQ(partly->communityat, 0);
    EXPECT_EQ(partly->community, 0);
    EXPECT_GT(partly->twitter, 0) << "comments and mentions of entries are still unread";
    // The twitter count is one number for likes, comments and mentions of entries. With just the
    // likes read it has to fall, but not to 0; it gets there after the other two kinds have been
    // read below.
    EXPECT_LT(partly->twitter, before->twitter);
    demoAsk(OVTweetApiClient::buildV2_6_4ParamsWithType(2, 0, 20), "6-4");
    demoAsk(OVTweetApiClient::buildV2_6_4ParamsWithType(3, 0, 20), "6-4");
    auto after = counts();
    ASSERT_TRUE(after);
    EXPECT_EQ(after->twitter, 0);
}

TEST_F(DemoServerTest, OwnFollowAndFanListsLeaveTheOwnerOutAndTitlesFollowTheRules) {
    signInAs("demo-open-25");
    const auto me = OVSession::sharedInstance()->postUserId();
    for (const char* method : {"1-5", "1-7"}) {
        // The follow list and the fan list have separate parameter builders, so the builder is
        // chosen to fit the method. The comparison is made with std::string because == on two
        // character pointers would compare addresses.
        Value params = std::string(method) == "1-5" ? OVTweetApiClient::buildV2_1_5ParamsWithuid(me, 0, 50, 0)
                                                    : OVTweetApiClient::buildV2_1_7ParamsWithuid(me, 0, 50, 0);
        auto answer = demoAsk(params, method);
        ASSERT_TRUE(answer && answer->data.is_array()) << method;
        // An empty list would pass the loop below without a single comparison, so it is ruled out
        // first.
        EXPECT_FALSE(answer->data.empty()) << method;
        for (const auto& user : answer->data) EXPECT_NE(user.value("uid", std::int64_t{0}), me) << method;
    }
    // Levels 1 to 4 are recruits, as the rules page says; the signed-in player is level 3.
    ASSERT_TRUE(OVPostApiData::sharedInstance()->userInfo());
    EXPECT_EQ(OVPostApiData::sharedInstance()->userInfo()->rankName, "新兵");
    struct Title {
        std::int64_t level;
        const char* title;
    };
    // The levels are picked around the changes of title: 4 and 5, 12 and 13, 16 and 17, 17 and 18.
    // An off-by-one in a bound shows at one of these pairs.
    for (const auto& t : std::vector<Title>{{1, "新兵"}, {4, "新兵"}, {5, "斥候"}, {12, "先锋"}, {13, "统领"},
                                            {16, "将军"}, {17, "元帅"}, {18, "传说"}}) {
        EXPECT_EQ(demo::DemoContent::rankTitle(t.level), t.title) << t.level;
    }
    // The title on a home page must be the one the rules give for the level on the same page. No
    // fixed titles are expected, so the content may change a player's level.
    for (const auto& player : demoServer().content().players()) {
        auto home = demoAsk(OVTweetApiClient::buildV2_0_3ParamsWithuid(player.uid, 0), "0-3");
        ASSERT_TRUE(home && home->data.is_object());
        const Value level = home->data["lvinfo"];
        EXPECT_EQ(level["rankName"], demo::DemoContent::rankTitle(level["rank"].get<std::int64_t>())) << player.uid;
    }
}

TEST_F(DemoServerTest, AnEnvelopeOutsideTheTimeWindowIsRefused) {
    // Signed as the app signs, at times around the clock the server checks against.
    const std::string salt = kPostSignSalt();
    // The envelope is posted by hand, because the test has to choose the time in it.
    httplib::Client client("127.0.0.1", demoServer().ports().at(demo::DemoServer::kCommunity));
    struct Case {
        double offset;
        int code;
    };
    // 290 seconds off is still accepted in both directions and 400 seconds is not, so the limit
    // lies between them. The cases keep away from the limit itself, so a moment lost during the
    // test does not tip them. A time in the future is refused as well, as the hour ahead shows.
    for (const auto& c : std::vector<Case>{{0, 0}, {-290, 0}, {290, 0}, {-400, 10030}, {3600, 10030}, {-86400, 10030}}) {
        char time[64];
        // The time is turned into text once, and the same text goes into the time field and into
        // the MD5 after the salt. Formatting it twice could give different digits, and the
        // signature would no longer match.
        std::snprintf(time, sizeof time, "%f", RunLoop::main().now() + c.offset);
        const Value body{{"system", {{"version", "V1.2"}, {"from", "ios"}, {"time", time}, {"sign", Crypto::md5Hex(salt + time)}}},
                         {"method", "21-1"},
                         {"params", Value::object()}};
        auto reply = client.Post("/agorix.php/api", body.dump(), "application/json");
        ASSERT_TRUE(reply) << c.offset;
        // The HTTP request succeeds in each case; the verdict stands in the code of the body, 0 or
        // 10030.
        EXPECT_EQ(Value::parse(reply->body).value("code", -1), c.code) << c.offset;
    }
}



TEST_F(DemoServerTest, AGiftSendIsBoundedAndGoesToAnotherPlayerOrATeamAndGiftRecordsAreTheViewers) {
    signInAs("demo-open-9");
    const std::int64_t me = demoServer().content().playerForAccount("demo-open-9").uid;
    const std::int64_t other = demoServer().content().players().at(2).uid;
    // Returns the answer as plain JSON without a model, so codes of refused gifts and the raw
    // point figures can be compared directly.
    auto v2 = [](const Value& params, const char* method) {
        return demoRawCall(
            [&](auto ok, auto failed) { OVTweetApiClient::basePostWithParam(params, method, ModelClass(), ok, failed); });
    };
    struct Case {
        const char* name;
        std::int64_t receiver;
        std::int64_t gift;
        std::int64_t count;
        std::int32_t receiverKind;  // 1 a user, 2 a team
        std::int64_t code;
    };
    // In the first case 9223372036854776 × 1000 is 9223372036854776000, which is 192 above 2^63
    // and would come out negative in 64 bits. The others show which rule applies first: 10000 for
    // a bad count or a gift to oneself, 10010 for a receiver who is no player, 10004 for one who
    // is no team.
    const Case refused[] = {
        // 1000 points times this count passes 2^63 and would wrap below the balance.
        {"a count whose price overflows", other, 6, 9223372036854776, 1, 10000},
        {"a count above the bound", other, 2, 10000, 1, 10000},
        {"a gift to oneself", me, 2, 1, 1, 10000},
        {"a team gift to oneself", me, 2, 1, 2, 10000},
        {"a gift to a uid that is no player", 987654321, 2, 1, 1, 10010},
        {"a gift to a team account as to a player", 60000, 2, 1, 1, 10010},
        {"a team gift to a player", other, 2, 1, 2, 10004},
    };
    // The complete answer about the points is kept, so the comparison after the loop covers each
    // figure in it and not just the balance.
    const Value points = v2(OVTweetApiClient::buildV2_7_8Params(), "7-8")["data"];
    for (const auto& c : refused) {
        const Value answer =
            v2(OVTweetApiClient::buildV2_7_1ParamsWithRecUid(c.receiver, c.gift, c.count, c.receiverKind, 0, 0, 0), "7-1");
        EXPECT_EQ(answer["code"], c.code) << c.name;
    }
    EXPECT_EQ(v2(OVTweetApiClient::buildV2_7_8Params(), "7-8")["data"], points) << "a refused gift takes nothing";
    // The same gift in an allowed number goes through. This shows that the refusals came from the
    // count or the receiver and not from the gift.
    EXPECT_EQ(v2(OVTweetApiClient::buildV2_7_1ParamsWithRecUid(other, 2, 2, 1, 0, 0, 0), "7-1")["code"], 0);
    EXPECT_EQ(v2(OVTweetApiClient::buildV2_7_1ParamsWithRecUid(60000, 2, 1, 2, 0, 0, 0), "7-1")["code"], 0)
        << "a team account takes team gifts";

    // The records of one giver are the viewer's own: asking for what went to
    // somebody else is refused.
    const Value mine = v2(OVTweetApiClient::buildV2_7_4ParamsWithStart(0, 20, other, me, 1), "7-4");
    EXPECT_EQ(mine["code"], 0);
    EXPECT_TRUE(mine["data"].is_array());
    // The giver and the receiver have changed places. The first request asked what the signed-in
    // player received from the other, this one asks what the other received, and those records
    // belong to the other.
    const Value theirs = v2(OVTweetApiClient::buildV2_7_4ParamsWithStart(0, 20, me, other, 1), "7-4");
    EXPECT_NE(theirs["code"], 0);
    EXPECT_TRUE(theirs["data"].is_null()) << "not the two gifts that went to the other player";
}

TEST_F(DemoServerTest, TheFollowTypeQueryAnswersOnlyWholeUids) {
    signInAs("demo-open-12");
    const std::int64_t other = demoServer().content().players().at(3).uid;
    const std::string whole = std::to_string(other);
    // Seven ids are sent and one of them is a whole uid. The bad ones are left out of the answer
    // without failing the request, so the code is 0 and there is a single row. A uid read from its
    // leading digits would add a second one.
    const Value answer = demoRawCall([&](auto ok, auto failed) {
        OVTweetApiClient::basePostWithParam(
            OVTweetApiClient::buildV2_1_9ParamsWithuids({whole, whole + "abc", "", "-" + whole, "0", " " + whole,
                                                         "99999999999999999999"}),
            "1-9", ModelClass(), ok, failed);
    });
    ASSERT_EQ(answer["code"], 0) << answer.dump();
    ASSERT_EQ(answer["data"].size(), 1u) << answer.dump();
    EXPECT_EQ(answer["data"][0]["uid"], other);
}

TEST_F(DemoServerTest, EveryGiftReplyNamesATeamAccountAsItsTeamAndAnUnknownUidAsNobody) {
    signInAs("demo-open-12");
    const std::int64_t other = demoServer().content().players().at(3).uid;
    auto v2 = [](const Value& params, const char* method) {
        return demoRawCall(
            [&](auto ok, auto failed) { OVTweetApiClient::basePostWithParam(params, method, ModelClass(), ok, failed); });
    };
    // Finds the row of a uid in a ranking. Without a match it gives a null value, which the
    // is_object checks below report before a field is read from it.
    auto rowOf = [](const Value& rows, std::int64_t uid) {
        for (const auto& row : rows) {
            if (row.value("uid", std::int64_t{0}) == uid) return row;
        }
        return Value();
    };
    const std::string teamPicture = demoServer().imageURL("/clan/60000.png");
    // A team gift to the team account 星火 (60000), then the giver's records
    // and the charm ranking.
    ASSERT_EQ(v2(OVTweetApiClient::buildV2_7_1ParamsWithRecUid(60000, 2, 1, 2, 0, 0, 0), "7-1")["code"], 0);
    // The newest record stands first, so the gift just sent is row 0. Its receiver must be named
    // as the team.
    const Value records = v2(OVTweetApiClient::buildV2_7_7ParamsWithStart(0, 20), "7-7")["data"];
    ASSERT_FALSE(records.empty()) << records.dump();
    EXPECT_EQ(records[0]["recv_name"], "星火");
    // The ranking is read with 100 rows so that the team is included even if its charm places it
    // low. The row is found by uid, not by position.
    const Value team = rowOf(v2(OVTweetApiClient::buildV2_7_6ParamsWithStart(0, 100, 1), "7-6")["data"], 60000);
    ASSERT_TRUE(team.is_object());
    EXPECT_EQ(team["nickname"], "星火");
    EXPECT_EQ(team["avatar"], teamPicture);
    for (const auto& player : demoServer().content().players()) {
        EXPECT_NE(team["avatar"], demoServer().imageURL(player.avatarPath)) << "no player's face";
    }
    bool fetched = false;
    ImageCache_WebImage::prefetch({teamPicture}, [&](std::size_t, std::size_t) { fetched = true; });
    testenv::waitFor([&] { return fetched; });
    EXPECT_TRUE(ImageCache_WebImage::imageFromCacheForKey(teamPicture)) << teamPicture;

    // A giver the community does not know gets no player's name or face.
    constexpr std::int64_t kUnknownGiver = 424242;
    // demoActAs puts the app under a uid directly. A sign-in by open id would lead to one of the
    // content's players, so it could not produce a giver whom the community does not know.
    demoActAs(kUnknownGiver);
    ASSERT_EQ(v2(OVTweetApiClient::buildV2_7_1ParamsWithRecUid(other, 2, 1, 1, 0, 0, 0), "7-1")["code"], 0);
    const Value giver = rowOf(v2(OVTweetApiClient::buildV2_7_3ParamsWithUid(other, 0, 100, 1), "7-3")["data"], kUnknownGiver);
    ASSERT_TRUE(giver.is_object());
    EXPECT_EQ(giver["nickname"], "");
    EXPECT_EQ(giver["avatar"], "");
}

TEST_F(DemoServerTest, TheMessageCentreReadsForTheSessionsOwnAccount) {
    signInAs("demo-open-13");
    // Switches the session to the given uid and reads the mentions as that reader. The uid does
    // not appear among the request's parameters, so the server has to take the reader from the
    // session.
    auto mentionsFor = [](std::int64_t uid) {
        demoActAs(uid);
        return demoRawCall([](auto ok, auto failed) {
            OVTweetApiClient::basePostWithParam(OVTweetApiClient::buildV2_6_17ParamsWithStart(0, 20), "6-17", ModelClass(), ok,
                                                failed);
        })["data"];
    };
    // The first player of the content is what a careless fallback would pick for a reader it does
    // not know, so this name must not appear in the notices.
    const std::string firstPlayer = demoServer().content().players().front().name;
    struct Case {
        const char* name;
        std::int64_t uid;
        const char* mention;  // how the notices address the reader
    };
    // The expected text is the at sign, the reader's name and the bar that follows it. For the
    // unknown uid the name is empty, and the at sign stands directly before the bar.
    const Case cases[] = {
        {"the team account", 60000, " @星火|text"},
        {"a uid the community does not know", 424243, " @|text"},
    };
    for (const auto& c : cases) {
        const Value mentions = mentionsFor(c.uid);
        ASSERT_FALSE(mentions.empty()) << c.name;
        for (const auto& mention : mentions) {
            const std::string text = mention["content"][0].get<std::string>();
            EXPECT_NE(text.find(c.mention), std::string::npos) << c.name << ": " << text;
            EXPECT_EQ(text.find("@" + firstPlayer), std::string::npos) << c.name << ": " << text;
        }
    }
}

TEST_F(DemoServerTest, EachPlayersTimelineIsItsOwn) {
    signInAs("demo-open-14");
    // Collects the texts of a timeline as a set. Two equal texts within one timeline fall
    // together, so the size of 5 checked below also proves that the five entries of a player
    // differ from each other.
    auto textsOf = [](std::int64_t uid) {
        const Value entries = demoRawCall([uid](auto ok, auto failed) {
            OVTweetApiClient::basePostWithParam(OVTweetApiClient::buildV2_0_4ParamsWithuid(uid, 0, 10), "0-4", ModelClass(),
                                                ok, failed);
        })["data"];
        std::set<std::string> texts;
        for (const auto& entry : entries) texts.insert(entry["content"].get<std::string>());
        return texts;
    };
    // The content's players, the demo backend's two accounts among them, and
    // the chat player of the demo's links.
    std::vector<std::int64_t> writers;
    for (const auto& player : demoServer().content().players()) writers.push_back(player.uid);
    writers.push_back(demo::DemoChatPlayer::kPlayerUid);
    std::map<std::string, std::int64_t> writerOf;
    for (const auto uid : writers) {
        const auto texts = textsOf(uid);
        EXPECT_EQ(texts.size(), 5u) << uid;
        for (const auto& text : texts) {
            // A text that another writer already used is not put in again, and the map still holds
            // the first writer for the message. The writers are distinct players, so a repeat is
            // an error.
            const auto [other, fresh] = writerOf.emplace(text, uid);
            EXPECT_TRUE(fresh) << uid << " writes what " << other->second << " wrote: " << text;
        }
    }
}

// One object stored at the demo storage, as the app's upload client sends it: the HTTP status.
int demoStore(const std::string& token, const std::string& key, const std::string& bytes) {
    // The upload is made by hand, so that a test can pair a token with a key it was not given for.
    // The form has the token, the key and the file. The result is 0 if there was no HTTP answer,
    // which is no valid status.
    httplib::Client client("127.0.0.1", demoServer().ports().at(demo::DemoServer::kStorage));
    const httplib::MultipartFormDataItems items = {
        {"token", token, "", ""}, {"key", key, "", ""}, {"file", bytes, "upload.jpg", "image/jpeg"}};
    const auto result = client.Post("/", items);
    return result ? result->status : 0;
}

TEST_F(DemoServerTest, OneStoredProfileServesTheEditorTheHomePageAndTheSignIn) {
    // Signs in and returns the player's data as the sign-in delivers it. It is used twice in this
    // test, as the second sign-in has to bring the saved avatar.
    auto signIn = [](const char* openId) {
        OVSession::sharedInstance()->setLoginSuccessBackDicInfo(Value{{"openid", openId}, {"nickname", "编辑者"}, {"url", ""}});
        bool signedIn = false;
        OVPostApiData::sharedInstance()->postLoginWithBlock([&](bool, const std::optional<std::string>&) { signedIn = true; });
        testenv::waitFor([&] { return signedIn; });
        return OVPostApiData::sharedInstance()->userInfo();
    };
    const auto first = signIn("demo-open-23");
    ASSERT_TRUE(first);
    const std::int64_t me = first->uid;
    auto profile = [] {
        return demoRawCall([](auto ok, auto failed) { OVPostApiClient::getPersonalInfoWithBlockSuccess(ok, failed); })["data"];
    };
    // The area names come as an object whose keys are the area ids as text, so a numeric id has to
    // be turned into text for the lookup.
    auto areaNames = [] {
        return demoRawCall([](auto ok, auto failed) { OVPostApiClient::getServerListWithSuccess(ok, failed); })["data"];
    };

    // Before any change: one area name for the player everywhere.
    auto home = userHome(me);
    ASSERT_TRUE(home && home->data);
    // The home page, the profile editor and the list of areas are three different requests. They
    // must give one name for the player's area, before the change here and after it below.
    EXPECT_EQ(home->data->areaname, profile()["areaname"].get<std::string>());
    EXPECT_EQ(home->data->areaname, areaNames()[std::to_string(home->data->areaid)].get<std::string>());

    // A new avatar uploaded, a new signature and gender saved, and another default area.
    const Value key = demoRawCall([](auto ok, auto failed) { OVPostApiClient::getQnProfileUploadKeyWithSuccess(ok, failed); });
    const std::string avatar = demoServer().uploadedFileURL(key["data"]["key"].get<std::string>());
    ASSERT_FALSE(avatar.empty());
    // The upload has to be stored before the profile is saved, since the save takes over a new
    // avatar only if its picture has arrived. The avatar itself is not named in the save request.
    ASSERT_EQ(demoStore(key["data"]["token"].get<std::string>(), key["data"]["key"].get<std::string>(), "face"), 200);
    EXPECT_EQ(demoRawCall([](auto ok, auto failed) {
                  OVPostApiClient::editPersonalInfoWithGender(2, "2000-01-02", "新的签名", "", ok, failed);
              })["code"], 0);
    EXPECT_EQ(demoRawCall([](auto ok, auto failed) { OVPostApiClient::modifyDefaultServerWithAreaid(9, ok, failed); })["code"], 0);

    // The home page is fetched again, because the earlier reply still shows the old profile.
    home = userHome(me);
    ASSERT_TRUE(home && home->data);
    EXPECT_EQ(home->data->sign(), "新的签名");
    EXPECT_EQ(home->data->avatar, avatar);
    EXPECT_EQ(home->data->gender, 2);
    EXPECT_EQ(home->data->areaid, 9);
    EXPECT_EQ(home->data->areaname, areaNames()["9"].get<std::string>());
    EXPECT_EQ(profile()["areaname"], areaNames()["9"]);

    // Signed in again: the session carries the saved face, the home page the saved words.
    const auto again = signIn("demo-open-23");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->photoUrl, avatar);
    home = userHome(me);
    ASSERT_TRUE(home && home->data);
    EXPECT_EQ(home->data->sign(), "新的签名");
}

// An avatar upload key is no avatar yet: asked for and abandoned it leaves
// the face everybody sees as it was (no picture that is not there); the
// face changes with the profile save after a stored upload.
TEST_F(DemoServerTest, TheAvatarChangesOnlyWithAStoredUploadAndTheProfileSave) {
    signInAs("demo-open-24");
    // The face as the profile request gives it. It is read again after each step, to find the one
    // step that changes it.
    auto face = [] {
        return demoRawCall([](auto ok, auto failed) { OVPostApiClient::getPersonalInfoWithBlockSuccess(ok, failed); })["data"]
            .value("photourl", std::string());
    };
    // Saves the profile and returns the picture address from the answer to the save. No avatar is
    // passed, so a change of it can come only from an upload the server knows about.
    auto save = [] {
        return demoRawCall([](auto ok, auto failed) {
            OVPostApiClient::editPersonalInfoWithGender(1, "2000-01-02", "签名", "", ok, failed);
        })["data"].value("photourl", std::string());
    };
    auto askKey = [] {
        return demoRawCall([](auto ok, auto failed) { OVPostApiClient::getQnProfileUploadKeyWithSuccess(ok, failed); })["data"];
    };
    const std::string before = face();
    // This key is never used for an upload. It stays behind as the abandoned one, and at the end
    // it must differ from the key that was used.
    const Value abandoned = askKey();
    EXPECT_EQ(face(), before) << "asked, nothing uploaded";
    EXPECT_EQ(save(), before) << "saved without an upload";
    EXPECT_EQ(face(), before);

    const Value uploaded = askKey();
    // The picture is stored under the second key, but the face stays the same until the profile is
    // saved. The app can thus be left in between without a change that others would see.
    ASSERT_EQ(demoStore(uploaded["token"].get<std::string>(), uploaded["key"].get<std::string>(), "new face"), 200);
    EXPECT_EQ(face(), before) << "uploaded, not saved yet";
    const std::string after = demoServer().uploadedFileURL(uploaded["key"].get<std::string>());
    EXPECT_EQ(save(), after) << "the save's answer carries the uploaded face";
    EXPECT_EQ(face(), after);
    httplib::Client images("127.0.0.1", demoServer().ports().at(demo::DemoServer::kImages));
    // The file is fetched from the image host and compared by content, so the new address is known
    // to lead to the bytes that were uploaded.
    const auto picture = images.Get(("/" + uploaded["key"].get<std::string>()).c_str());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->body, "new face");
    EXPECT_NE(demoServer().uploadedFileURL(abandoned["key"].get<std::string>()), after);
    EXPECT_EQ(save(), after) << "a later save keeps it";
}

// The storage stores a key only with the token handed out for it, once and
// within the hour: a made-up token, another player's, a second upload or a
// late one replaces nobody's avatar.
TEST_F(DemoServerTest, OnlyThePlayersOwnUploadTokenStoresItsKeyOnceAndInTime) {
    // Two players are needed. The avatar key and token belong to the first; the second asks for an
    // avatar token of its own and for a post token, which is good for the keys under a prefix
    // instead of one key.
    signInAs("demo-open-25");
    const Value mine = demoRawCall([](auto ok, auto failed) { OVPostApiClient::getQnProfileUploadKeyWithSuccess(ok, failed); })["data"];
    signInAs("demo-open-26");
    const Value theirs = demoRawCall([](auto ok, auto failed) { OVPostApiClient::getQnProfileUploadKeyWithSuccess(ok, failed); })["data"];
    const Value post = demoRawCall([](auto ok, auto failed) { OVPostApiClient::getQnUploadKeyWithType("image", ok, failed); })["data"];
    const std::string key = mine.value("key", std::string());
    const std::string token = mine.value("token", std::string());
    const std::string theirToken = theirs.value("token", std::string());
    const std::string postToken = post.value("token", std::string());
    const std::string prefix = post.value("prefix", std::string());
    ASSERT_TRUE(demo::DemoServer::isUploadKey(key)) << key;
    ASSERT_TRUE(demo::DemoServer::isUploadKey(prefix + "0")) << prefix;
    EXPECT_EQ(token.size(), 32u);
    EXPECT_NE(prefix, "upload/image/") << "a prefix of the player's own";

    struct Case {
        const char* what;
        std::string token;
        std::string key;
        int status;
    };
    // The order of the cases matters, because the successful ones use something up. The foreign
    // and made-up tokens come before the player's own, so they are refused while the key is still
    // free. A post token may store several files, each key once, and needs a name after the
    // prefix.
    const std::vector<Case> cases = {
        {"a made-up token of the counted form", "demo-upload-avatar-1", key, 401},
        {"a made-up token", std::string(32, 'a'), key, 401},
        {"another player's avatar token", theirToken, key, 401},
        {"another player's post token", postToken, key, 401},
        {"a post token outside its prefix", postToken, "upload/image/0", 401},
        {"the bare prefix", postToken, prefix, 401},
        {"the player's own token", token, key, 200},
        {"the same token again", token, key, 401},
        {"the post token on its first key", postToken, prefix + "0", 200},
        {"that key again", postToken, prefix + "0", 401},
        {"the post token on its next key", postToken, prefix + "1", 200},
    };
    // Each upload carries its case's name as content. The file found under the avatar key
    // afterwards tells which upload was stored.
    for (const auto& c : cases) EXPECT_EQ(demoStore(c.token, c.key, std::string("bytes of ") + c.what), c.status) << c.what;
    httplib::Client images("127.0.0.1", demoServer().ports().at(demo::DemoServer::kImages));
    const auto avatar = images.Get(("/" + key).c_str());
    ASSERT_TRUE(avatar);
    EXPECT_EQ(avatar->body, "bytes of the player's own token") << "the refused uploads replaced nothing";

    // Good for an hour of the server's clock.
    const Value late = demoRawCall([](auto ok, auto failed) { OVPostApiClient::getQnUploadKeyWithType("audio", ok, failed); })["data"];
    // The token is used one second before its lifetime ends and is accepted. One more second
    // brings its age to exactly the lifetime, and it is refused. The two uploads use different
    // keys, so the refusal comes from the age and not from a key used twice.
    RunLoop::main().advance(demo::DemoUploadTokens::kLifetime - 1);
    EXPECT_EQ(demoStore(late.value("token", ""), late.value("prefix", "") + "audio", "in time"), 200);
    RunLoop::main().advance(1);
    EXPECT_EQ(demoStore(late.value("token", ""), late.value("prefix", "") + "video", "late"), 401);
}

// Upload tokens asked for and never used leave when they end, and a flood of
// them keeps at most kMaxGrantsPerPlayer of the player's: the servers keep
// nothing for ever for a player who asks again and again.
TEST(DemoUploadTokensTest, UnusedTokensLeaveWhenTheyEndAndTheirCountIsBounded) {
    // This works on the token store alone, without a server. The time is passed in with each call,
    // so hours can go by without waiting or moving a clock.
    demo::DemoUploadTokens tokens;
    const double start = 1700000000;
    const std::string first = tokens.issueForKey(1, "upload/image/avatar-1-0.jpg", start);
    const std::string firstPrefix = tokens.issueForPrefix(1, "upload/image/1-0/", start);
    // One a second for three hours.
    for (int second = 1; second <= 3 * 3600; ++second) {
        // A token that is asked for makes the store drop those that have ended. Three hours at one
        // a second are 10800 tokens, but with a lifetime of one hour no more than those of the
        // last hour may remain.
        tokens.issueForKey(1, "upload/image/avatar-1-" + std::to_string(second) + ".jpg", start + second);
    }
    EXPECT_LE(tokens.size(), static_cast<std::size_t>(demo::DemoUploadTokens::kLifetime) + 1);
    EXPECT_FALSE(tokens.take(first, "upload/image/avatar-1-0.jpg", 1, start + 3 * 3600)) << "ended";
    EXPECT_FALSE(tokens.take(firstPrefix, "upload/image/1-0/a", 1, start + 3 * 3600)) << "ended";

    // The last token was issued three hours after the start, so another hour later it has ended
    // too. The store then holds nothing but what the loop below adds, and its size can be compared
    // exactly.
    const double later = start + 4 * 3600;
    std::vector<std::string> flood;
    for (std::size_t i = 0; i < demo::DemoUploadTokens::kMaxGrantsPerPlayer + 100; ++i) {
        flood.push_back(tokens.issueForPrefix(1, "upload/video/1-" + std::to_string(i) + "/", later));
    }
    EXPECT_EQ(tokens.size(), demo::DemoUploadTokens::kMaxGrantsPerPlayer);
    // When the limit is reached the oldest token has to go, so the first of the flood is no longer
    // accepted while the last one is. The newest must survive, as it is the one a player is about
    // to use.
    EXPECT_FALSE(tokens.take(flood.front(), "upload/video/1-0/a", 1, later)) << "made room";
    EXPECT_TRUE(tokens.take(flood.back(), "upload/video/1-" + std::to_string(flood.size() - 1) + "/a", 1, later));
}

TEST_F(DemoServerTest, AGiftCountThatIsNoWholeNumberIsRefusedAndNothingIsSent) {
    signInAs("demo-open-9");
    const std::int64_t other = demoServer().content().players().at(2).uid;
    auto send = [other](const Value& count) {
        Value params = OVTweetApiClient::buildV2_7_1ParamsWithRecUid(other, 2, 1, 1, 0, 0, 0);
        // The builder takes the count as a number, so it is called with 1 and the field is then
        // overwritten. That is how text that is no number gets into the request.
        params["gift_num"] = count;
        return demoRawCall(
            [&](auto ok, auto failed) { OVTweetApiClient::basePostWithParam(params, "7-1", ModelClass(), ok, failed); });
    };
    auto credits = [] {
        return demoRawCall([](auto ok, auto failed) {
            OVTweetApiClient::basePostWithParam(OVTweetApiClient::buildV2_7_8Params(), "7-8", ModelClass(), ok, failed);
        })["data"]["credits"];
    };
    const Value before = credits();
    // "3abc" was read as 3 and three gifts were paid for.
    for (const std::string count : {"3abc", "", "-1", "99999999999999999999", " 3", "3 ", "+3", "3.0", "0x3"}) {
        // The code is 10000 for each of them. The balance is compared once after the loop, which
        // would show even a single gift that was paid for.
        EXPECT_EQ(send(count)["code"], 10000) << "\"" << count << "\"";
    }
    EXPECT_EQ(credits(), before) << "nothing was paid for";
    // Text that is a whole number is accepted. Three of this gift bring 15 charm, 5 for each, so
    // the answer also shows that the count was read as 3.
    const Value sent = send("3");
    EXPECT_EQ(sent["code"], 0);
    EXPECT_EQ(sent["data"]["extraMessage"], "赠送成功，魅力+15");
}


TEST_F(DemoServerTest, TheProfileEditorsSaveRenameAndTheFirstSignInIsMarked) {
    // Hides the fixture's helper of the same name, because this test needs the player's data from
    // both sign-ins.
    auto signInAs = [](const char* openId) {
        OVSession::sharedInstance()->setLoginSuccessBackDicInfo(Value{{"openid", openId}, {"nickname", "编辑者"}, {"url", ""}});
        bool signedIn = false;
        OVPostApiData::sharedInstance()->postLoginWithBlock([&](bool, const std::optional<std::string>&) { signedIn = true; });
        testenv::waitFor([&] { return signedIn; });
        return OVPostApiData::sharedInstance()->userInfo();
    };
    auto first = signInAs("demo-open-21");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->isfirstLogin, 1) << "the account's first sign-in ever";

    const Value saved = demoRawCall([](auto ok, auto failed) {
        OVPostApiClient::editPersonalInfoWithGender(2, "1999-09-09", "演示签名", "", ok, failed);
    });
    EXPECT_EQ(saved["code"], 0);
    const Value profile = demoRawCall([](auto ok, auto failed) { OVPostApiClient::getPersonalInfoWithBlockSuccess(ok, failed); });
    // The gender is sent as a number and comes back as text, so it is compared with "2".
    EXPECT_EQ(profile["data"]["gender"], "2");
    EXPECT_EQ(profile["data"]["sightml"], "演示签名");
    const Value refused = demoRawCall([](auto ok, auto failed) {
        OVPostApiClient::editPersonalInfoWithGender(5, "1999-09-09", "x", "", ok, failed);
    });
    EXPECT_EQ(refused["code"], 10000) << "no such gender";

    // Three renames are free and the fourth costs points, as DemoPointsLedgerTest shows. It still
    // succeeds here, because the fresh player has enough of them, so the code is 0 four times.
    // Taking the same name again counts as a rename too.
    for (int i = 0; i < 4; ++i) {
        const Value renamed = demoRawCall([](auto ok, auto failed) { OVPostApiClient::editPersonalName("新名", ok, failed); });
        EXPECT_EQ(renamed["code"], 0);
    }
    const Value key = demoRawCall([](auto ok, auto failed) { OVPostApiClient::getQnProfileUploadKeyWithSuccess(ok, failed); });
    EXPECT_TRUE(demoServer().isUploadKey(key["data"]["key"].get<std::string>()));

    auto again = signInAs("demo-open-21");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->isfirstLogin, 0);
    // The count and the name are read from a new sign-in, so they must have been stored on the
    // server. The flag for the first sign-in has to be gone by then as well.
    EXPECT_EQ(again->nameTimes, 4) << "the renames counted for this player";
    EXPECT_EQ(again->userName, "新名");
}

TEST_F(DemoServerTest, TheDaySignedIsTheDayTheAppCountsInTheServicesZone) {
    OVSession::sharedInstance()->setLoginSuccessBackDicInfo(Value{{"openid", "demo-open-22"}, {"nickname", "签到者"}, {"url", ""}});
    bool signedIn = false;
    OVPostApiData::sharedInstance()->postLoginWithBlock([&](bool, const std::optional<std::string>&) { signedIn = true; });
    ASSERT_TRUE(testenv::waitFor([&] { return signedIn; }));

    // The demo server counts days on its clock (here the run loop's virtual
    // one, which nothing here moves), not the machine's.
    const NSDate now(RunLoop::main().now());
    const Value signedToday = demoRawCall([](auto ok, auto failed) { OVPostApiClient::signInWithBlockSuccess(ok, failed); });
    ASSERT_EQ(signedToday["code"], 0);
    // The second sign-in on the same day gets a code of its own. The virtual clock stands still,
    // so the two requests cannot fall on different days.
    const Value again = demoRawCall([](auto ok, auto failed) { OVPostApiClient::signInWithBlockSuccess(ok, failed); });
    EXPECT_EQ(again["code"], 10060) << "once a day";

    // The app reads its month and day in the service's zone, not the machine's.
    NSDateFormatter month("yyyy-MM");
    // The pattern gives the day without a leading zero, which std::stoi below turns into a number.
    // Both formatters get the same zone; with different ones the month and the day could belong to
    // different dates around midnight.
    NSDateFormatter day("d");
    const auto shanghai = NSTimeZone::timeZoneWithName("Asia/Shanghai");
    ASSERT_TRUE(shanghai);
    month.setTimeZone(*shanghai);
    day.setTimeZone(*shanghai);
    const std::string monthText = month.stringFromDate(now);
    const Value mask = demoRawCall([&](auto ok, auto failed) { OVPostApiClient::querySignInDataWithDate(monthText, ok, failed); });
    // The answer names the month it is for, which has to be the one asked for. The same text is
    // sent and compared, in the form year and month.
    ASSERT_EQ(mask["code"], 0);
    EXPECT_EQ(mask["data"]["signdate"], monthText);
    const int today = std::stoi(day.stringFromDate(now));
    // The mask may arrive as a number or as text, and both are read into 64 bits. A month needs 31
    // of them at most.
    const auto bits = mask["data"]["detail"].is_number() ? mask["data"]["detail"].get<std::uint64_t>()
                                                         : std::stoull(mask["data"]["detail"].get<std::string>());
    // Day 1 is bit 0, so the day's number less one gives the bit: the 15th is bit 14. The one is
    // written as a 64-bit value so that the shift is done in the width of the mask.
    EXPECT_TRUE(bits & (std::uint64_t{1} << (today - 1))) << "the day just signed, " << monthText << "-" << today;
}

}  // namespace
