// The place provider's client against a loopback fake that checks the key and
// the "sn" signature: paging, keyword and category search, user-made places.
#include <gtest/gtest.h>

#include "community/OVPostApiData.h"
#include "community/editor/CodingQueryStringPair.h"
#include "community/editor/TweetSendCreateLocation.h"
#include "community/editor/TweetSendLocationClient.h"
#include "community/editor/TweetSendLocationRequest.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "core/RunLoop.h"
#include "core/ValueObject.h"
#include "foundation/ValueAccess.h"
#include "network/settings/DeploymentSettings.h"
#include "storage/NSError.h"
#include "support/fakes/FakePlaceProvider.h"

namespace {

// Runs the place client against a loopback provider that shares this key and refuses requests with
// a wrong key or signature. The fixture stores the key in the deployment settings, fills the
// provider with places and points the client at it. Request objects take their key from the
// settings, so the settings must be written before a request is built. Each call ends in a
// completion that fills a PlaceOutcome while the main run loop is run.
constexpr const char* kTestPlaceKey = "test-place-key-5b1e";

// Both reply and error are empty until the completion runs, so done is what tells a pending call
// from a finished one.
struct PlaceOutcome {
    bool done = false;
    Value reply;
    Ref<NSError> error;
};

class PlaceClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        DeploymentSettings::shared().setString(-1, "mapWebApiKey", kTestPlaceKey);
        // 25 places exceed one page of 20, which gives the paging test a second page to fetch.
        for (int i = 0; i < 25; ++i)
            provider.addPlace({"小吃街" + std::to_string(i), "南路" + std::to_string(i) + "号", "美食", 22.5 + i * 0.001,
                               114.05});
        // The space, ampersand and plus in this name have a meaning of their own in a query
        // string, so it tests the encoding.
        provider.addPlace({"星光 & 影院+", "北路1号", "休闲娱乐", 22.6, 114.1});
        provider.addPlace({"山顶公园", "山路", "旅游景点", 22.7, 114.2});
        provider.addPlace({"不在类别里", "东路", "其他", 22.7, 114.2});
        client = New<TweetSendLocationClient>(provider.baseURL());
    }

    // Sign in before building a TweetSendCreateLocation: it takes user_id from the current user
    // when constructed.
    void signIn(std::int64_t uid) {
        auto user = New<OVPostLoginUserInfo>();
        user->uid = uid;
        OVPostApiData::sharedInstance()->setUserInfo(user);
    }

    // The completion keeps a reference to the outcome, so the outcome must stay alive until the
    // call has finished.
    TweetSendLocationClient::Completion into(PlaceOutcome& out) {
        return [&out](const Value& reply, const Ref<NSError>& error) {
            out.done = true;
            out.reply = reply;
            out.error = error;
        };
    }

    // Running the main loop lets the completion be delivered. A fatal assertion returns only from
    // this helper, so a caller carries on after a timeout, with the test already marked as failed.
    void wait(PlaceOutcome& out) { ASSERT_TRUE(RunLoop::main().runUntil([&] { return out.done; }, 10)); }

    // The request is taken by reference, so a test can change a field and send the same object
    // again.
    PlaceOutcome search(TweetSendLocationRequest& request) {
        PlaceOutcome out;
        client->requestPlaceAPIWithParams(request, into(out));
        wait(out);
        return out;
    }

    // The list and key are parameters because the two searches answer differently: results with
    // name, and contents with title.
    static std::vector<std::string> names(const Value& reply, const char* list, const char* key) {
        std::vector<std::string> found;
        for (const auto& item : reply[list]) found.push_back(item[key].get<std::string>());
        return found;
    }

    // Declared before the client, so the provider is constructed first and destroyed last.
    testsupport::FakePlaceProvider provider{kTestPlaceKey};
    Ref<TweetSendLocationClient> client;
};

TEST_F(PlaceClientTest, CategorySearchIsSignedAndPaged) {
    TweetSendLocationRequest request;
    request.lat = "22.500000";
    request.lng = "114.050000";
    auto first = search(request);
    ASSERT_FALSE(first.error);
    EXPECT_EQ(integerForKey(first.reply, "status"), 0);
    EXPECT_EQ(integerForKey(first.reply, "total"), 27);  // 25 + cinema + park, not the uncategorised place
    EXPECT_EQ(first.reply["results"].size(), 20u);

    // Pages count from 0. Page 1 skips the first 20 of 27 matches and holds the other 7: five
    // snack streets, the cinema and the park.
    request.page_num = 1;  // the same request object, signed afresh
    auto second = search(request);
    ASSERT_FALSE(second.error);
    EXPECT_EQ(integerForKey(second.reply, "status"), 0);
    EXPECT_EQ(names(second.reply, "results", "name"),
              (std::vector<std::string>{"小吃街20", "小吃街21", "小吃街22", "小吃街23", "小吃街24", "星光 & 影院+",
                                        "山顶公园"}));
    EXPECT_EQ(provider.refusedCount(), 0);

    const auto sent = provider.http().lastRequest();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->queryValue("location"), "22.500000,114.050000");  // latitude first
    EXPECT_EQ(sent->header("Accept"), "application/json");
}

// The signature and the sent query must encode the keyword alike. A raw ampersand would split it
// into two parameters and a raw plus could be read as a space; either way the provider would see
// other text than was signed.
TEST_F(PlaceClientTest, KeywordWithReservedAndChineseCharactersIsSignedCorrectly) {
    TweetSendLocationRequest request;
    request.lat = "22.6";
    request.lng = "114.1";
    request.query = "星光 & 影院+";
    auto out = search(request);
    ASSERT_FALSE(out.error);
    EXPECT_EQ(integerForKey(out.reply, "status"), 0);
    EXPECT_EQ(names(out.reply, "results", "name"), (std::vector<std::string>{"星光 & 影院+"}));
    EXPECT_EQ(provider.refusedCount(), 0);
}

TEST_F(PlaceClientTest, WrongKeyOrSignatureIsAProviderStatusNotAnError) {
    TweetSendLocationRequest request;
    request.lat = "22.6";
    request.lng = "114.1";
    // A key set on the request replaces the one taken from the settings.
    request.ak = "another-key";
    auto out = search(request);
    ASSERT_FALSE(out.error);  // no "code": the caller reads "status"
    EXPECT_EQ(integerForKey(out.reply, "status"), testsupport::FakePlaceProvider::kStatusBadKey);

    // A signature over other parameters than those sent.
    Value forged = TweetSendLocationRequest().toParams();
    // toParams has already added the signature, so changing the query afterwards leaves a
    // signature made for the old values.
    forged["query"] = "山顶";
    PlaceOutcome tampered;
    // Plain GET sends the parameters as given, while requestPlaceAPIWithParams would build them
    // from a request object. Its callbacks have another shape, so they fill the outcome by hand.
    client->GET(TweetSendLocationRequest::kPath, forged,
                [&](const auto&, const auto& object) {
                    tampered.done = true;
                    tampered.reply = as<ValueObject>(object)->value;
                },
                [&](const auto&, const auto& error) {
                    tampered.done = true;
                    tampered.error = error;
                });
    wait(tampered);
    EXPECT_EQ(integerForKey(tampered.reply, "status"), testsupport::FakePlaceProvider::kStatusBadSignature);
    // One refusal for the wrong key and one for the altered query.
    EXPECT_EQ(provider.refusedCount(), 2);
}

TEST_F(PlaceClientTest, UserMadePlacesAreCreatedAndFoundForTheirOwnerOnly) {
    signIn(4321);
    TweetSendCreateLocation create;
    EXPECT_EQ(create.user_id, 4321);
    create.title = "我的秘密基地";
    create.address = "深圳,南山区";
    create.latitude = "22.540000";
    create.longitude = "113.930000";
    PlaceOutcome made;
    client->requestGeodataCreateWithParams(create, into(made));
    wait(made);
    ASSERT_FALSE(made.error);
    EXPECT_EQ(integerForKey(made.reply, "status"), 0);
    ASSERT_EQ(provider.customPlaces().size(), 1u);
    EXPECT_EQ(provider.customPlaces()[0].userId, 4321);
    // Coordinates travel as text, and the provider reads 22.540000 back as the number 22.54.
    EXPECT_DOUBLE_EQ(provider.customPlaces()[0].lat, 22.54);

    TweetSendCreateLocation search;
    search.latitude = "22.54";
    search.longitude = "113.93";
    search.query = "秘密";
    PlaceOutcome found;
    client->requestGeodataSearchCustomerWithParams(search, into(found));
    wait(found);
    ASSERT_FALSE(found.error);
    // The test never sets this filter; it comes from the signed-in user and is what limits the
    // search to the owner's places.
    EXPECT_EQ(search.filter, "user_id:[4321]");
    EXPECT_EQ(names(found.reply, "contents", "title"), (std::vector<std::string>{"我的秘密基地"}));
    EXPECT_EQ(provider.http().lastRequest()->queryValue("location"), "113.93,22.54");  // longitude first

    signIn(99);
    // Built after the second sign-in so that it belongs to user 99, whose search must not find the
    // place of user 4321.
    TweetSendCreateLocation other;
    PlaceOutcome none;
    client->requestGeodataSearchCustomerWithParams(other, into(none));
    wait(none);
    ASSERT_FALSE(none.error);
    EXPECT_EQ(integerForKey(none.reply, "total"), 0);
    EXPECT_EQ(provider.refusedCount(), 0);
}

// Only a title is set. The refusal still arrives through the completion, with the client's own
// error domain, and the request count of 0 shows that nothing reached the provider.
TEST_F(PlaceClientTest, HalfFilledNewPlaceIsRefusedBeforeSending) {
    signIn(5);
    TweetSendCreateLocation create;
    create.title = "只有名字";
    PlaceOutcome out;
    client->requestGeodataCreateWithParams(create, into(out));
    wait(out);
    ASSERT_TRUE(out.error);
    EXPECT_EQ(out.error->domain(), TweetSendLocationClient::kErrorDomain);
    EXPECT_EQ(provider.http().requestCount(), 0u);
}

// A reply counts as good when its code is absent or 0, even if status reports a failure. A
// non-zero code is an error, whether sent as 7 or as the text 12, and so is a list in place of a
// dictionary. The good and coded cases also run through several content types that must all be
// parsed.
TEST_F(PlaceClientTest, RepliesAreSortedIntoReplyOrError) {
    struct Case {
        const char* name;
        testsupport::CannedReply reply;
        bool error;
        // A value of -1 means that an error is expected but its domain and code are not checked.
        long code;
    };
    const std::vector<Case> cases{
        {"no code, failed status", {200, "application/json", R"({"status": 3})"}, false, 0},
        {"code 0", {200, "text/plain", R"({"code": 0, "status": 0})"}, false, 0},
        {"non-zero code", {200, "text/javascript", R"({"code": 7})"}, true, TweetSendLocationClient::kErrorCode},
        {"code as text", {200, "text/json", R"({"code": "12"})"}, true, TweetSendLocationClient::kErrorCode},
        {"list reply", {200, "application/json", R"([1, 2])"}, true, TweetSendLocationClient::kErrorCode},
        {"truncated", {200, "application/json", R"({"status": )"}, true, -1},
        {"server error", {500, "application/json", R"({})"}, true, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        provider.http().reply("GET", "/place/v2/search", c.reply);
        TweetSendLocationRequest request;
        auto out = search(request);
        EXPECT_EQ(static_cast<bool>(out.error), c.error);
        // Exactly one side is filled: an error comes with a null reply, and a reply comes without
        // an error.
        EXPECT_EQ(out.reply.is_null(), c.error);
        if (c.error && c.code > 0) {
            EXPECT_EQ(out.error->domain(), TweetSendLocationClient::kErrorDomain);
            EXPECT_EQ(out.error->code(), c.code);
        }
    }
}

// Nothing is expected to listen on this loopback port, so the connection itself fails. The
// completion must still run, or a caller would wait for ever.
TEST_F(PlaceClientTest, TransportFailureReachesTheCompletion) {
    auto closed = New<TweetSendLocationClient>("http://127.0.0.1:1");
    TweetSendLocationRequest request;
    PlaceOutcome out;
    closed->requestPlaceAPIWithParams(request, into(out));
    wait(out);
    EXPECT_TRUE(out.error);
    EXPECT_TRUE(out.reply.is_null());
}

TEST_F(PlaceClientTest, KeyAndHostComeFromTheDeploymentSettings) {
    EXPECT_EQ(TweetSendLocationRequest().ak, kTestPlaceKey);
    EXPECT_EQ(TweetSendCreateLocation().ak, kTestPlaceKey);
    DeploymentSettings::shared().setString(-1, "mapWebApiHost", "places.example.invalid");
    // A bare host name gets https in front, while a value that already names its scheme is used
    // unchanged, which allows a plain http address. The second change shows up at once, so the
    // setting is read on each call.
    EXPECT_EQ(TweetSendLocationClient::baseURLFromSettings(), "https://places.example.invalid");
    DeploymentSettings::shared().setString(-1, "mapWebApiHost", "http://127.0.0.1:9");
    EXPECT_EQ(TweetSendLocationClient::baseURLFromSettings(), "http://127.0.0.1:9");
}

}  // namespace
