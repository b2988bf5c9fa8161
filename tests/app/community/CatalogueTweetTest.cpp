// The micro-blog parameter builders: exact members, the unsigned -1, the
// tagged attachment lists, the crossed keys and the signatures.
#include "CommunityTestSupport.h"
#include "community/OVPostApiData.h"
#include "community/OVTweetApiClient.h"
#include "foundation/Crypto.h"
#include "network/settings/DeploymentSettings.h"
#include "session/OVAppConstant.h"

using communitytest::CommunityTest;
using T = OVTweetApiClient;

namespace {

// One row per builder call. The builder is stored as a function and not as a finished value,
// because whether "sid" is added depends on the session at the moment it runs; the same row can
// thus be used signed out and signed in.
struct BuilderCase {
    const char* name;
    std::function<Value()> build;
    Value expected;  // without "sid"; "sid" is expected unless noSid
    bool noSid = false;
};

class CatalogueTweetTest : public CommunityTest {};

// The table is created once and shared by both builder tests. It is const, so a test that needs a
// variation has to work on a copy.
const std::vector<BuilderCase>& cases() {
    // The name serves only to identify a failing row; the number in a builder's name may differ
    // from it, as with "4-4" and "6-15". A -1 is expected as 4294967295, its value when wrapped to
    // 32 unsigned bits. In the "9-1" row without a title, the URL, source and platform disappear
    // along with it, although all three are passed.
    static const std::vector<BuilderCase> list{
        {"0-3 other home", [] { return T::buildV2_0_3ParamsWithuid(5, -1); }, {{"uid", 5}, {"type", 4294967295u}}},
        {"0-4", [] { return T::buildV2_0_4ParamsWithuid(5, 10, 10); }, {{"uid", 5}, {"start", 10}, {"limit", 10}}},
        {"0-7", [] { return T::buildV2_0_7ParamsWithurl("http://live/1", "hi"); },
         {{"url", "http://live/1"}, {"notice", "hi"}}},
        {"0-11", [] { return T::buildV2_0_11ParamsWithStart(0, 20); }, {{"start", 0}, {"limit", 20}}},
        {"0-12", [] { return T::buildV2_0_12Params(); }, Value::object()},
        {"0-13", [] { return T::buildV2_0_13ParamsWithRefid(9, 0, 10); }, {{"refid", 9}, {"start", 0}, {"limit", 10}}},
        {"0-14", [] { return T::buildV2_0_14ParamsWithId(9); }, {{"id", 9}}},
        {"0-16", [] { return T::buildV2_0_16ParamsWithId(9); }, {{"id", 9}}},
        {"0-18", [] { return T::buildV2_0_18ParamsWithId(9, 1); }, {{"id", 9}, {"status", 1}}},
        {"1-1", [] { return T::buildV2_1_1ParamsWithuid(3); }, {{"uid", 3}}},
        {"1-3", [] { return T::buildV2_1_3ParamsWithuid(3); }, {{"uid", 3}}},
        {"1-5", [] { return T::buildV2_1_5ParamsWithuid(3, 20, 20, 0); },
         {{"uid", 3}, {"start", 20}, {"limit", 20}, {"order", 0}}},
        {"1-5 keyword", [] { return T::buildV2_1_5_1ParamsWithuid(3, 0, 20, "ab", -1); },
         {{"uid", 3}, {"start", 0}, {"limit", 20}, {"order", 4294967295u}, {"keyword", "ab"}}},
        {"1-6", [] { return T::buildV2_1_6ParamsWithuid(3, 0, 20, 0); },
         {{"uid", 3}, {"start", 0}, {"limit", 20}, {"order", 0}}},
        {"1-7", [] { return T::buildV2_1_7ParamsWithuid(3, 0, 20, 0); },
         {{"uid", 3}, {"start", 0}, {"limit", 20}, {"order", 0}}},
        {"2-1", [] { return T::buildV2_2_1ParamsWithTweetId(8, "nice", 0); },
         {{"repid", 8}, {"pid", 0}, {"content", "nice"}}},
        {"2-2", [] { return T::buildV2_2_2ParamsWithPid(4); }, {{"pid", 4}}},
        {"2-3", [] { return T::buildV2_2_3ParamsWithPid(8, 0, 10, 0); },
         {{"pid", 8}, {"start", 0}, {"limit", 10}, {"order", 0}}},
        {"3-1", [] { return T::buildV2_3_1ParamsWithPid(8); }, {{"pid", 8}}},
        {"3-4", [] { return T::buildV2_3_4ParamsWithPid(8); }, {{"pid", 8}}},
        {"4-1", [] { return T::buildV2_4_1ParamsWithPid(8); }, {{"pid", 8}}},
        {"4-2", [] { return T::buildV2_4_2ParamsWithFavorId(8); }, {{"id", 8}}},
        {"4-4", [] { return T::buildV2_4_3ParamsWithStart(10, 10, 0); }, {{"start", 10}, {"limit", 10}, {"order", 0}}},
        {"5-1", [] { return T::buildV2_5_1ParamsWithPrivacy(2); }, {{"type", 2}}},
        {"6-4", [] { return T::buildV2_6_4ParamsWithType(3, 0, 20); }, {{"type", 3}, {"start", 0}, {"limit", 20}}},
        {"6-15", [] { return T::buildV2_6_11ParamsWithStart(0, 20); }, {{"start", 0}, {"limit", 20}}},
        {"6-16", [] { return T::buildV2_6_16Params(); }, Value::object()},
        {"7-3", [] { return T::buildV2_7_3ParamsWithUid(3, 0, 20, 2); },
         {{"uid", 3}, {"start", 0}, {"limit", 20}, {"type", 2}}},
        {"7-4", [] { return T::buildV2_7_4ParamsWithStart(0, 20, 3, 4, 2); },
         {{"start", 0}, {"limit", 20}, {"uid", 3}, {"own_uid", 4}, {"type", 2}}},
        {"7-5", [] { return T::buildV2_7_5ParamsWithUid(3); }, {{"uid", 3}}},
        {"7-6", [] { return T::buildV2_7_6ParamsWithStart(0, 20, 1); }, {{"start", 0}, {"limit", 20}, {"type", 1}}},
        {"8-1", [] { return T::buildV2_8_1ParamsWithRefid(8, 2, 1); }, {{"refid", 8}, {"option", 2}, {"reftype", 1}}},
        {"9-1 crossed", [] { return T::buildV2_9_1ParamsWithRefid(8, "t", "http://u", 3, 1); },
         {{"refid", 8}, {"title", "t"}, {"url", "http://u"}, {"source", 3}, {"platform", 1}}},
        {"9-1 no title", [] { return T::buildV2_9_1ParamsWithRefid(8, std::nullopt, "http://u", 3, 1); },
         {{"refid", 8}}},
        {"12-1", [] { return T::buildV2_12_1ParamWithStart(0, 100, 0); },
         {{"start", 0}, {"limit", 100}, {"order", 0}}, true},
        {"12-2", [] { return T::buildV2_12_2ParamWithUid(3, 0, 10, 0); },
         {{"uid", 3}, {"start", 0}, {"limit", 10}, {"order", 0}}},
        {"12-3", [] { return T::buildV2_12_3ParamWithUid(3); }, {{"uid", 3}}, true},
        {"12-4", [] { return T::buildV2_12_4ParamWithUid(3, 0, 1000); }, {{"uid", 3}, {"start", 0}, {"limit", 1000}},
         true},
        {"12-5", [] { return T::buildV2_12_5ParamWithUid(3, 0, 20, 3); },
         {{"uid", 3}, {"start", 0}, {"limit", 20}, {"type", 3}}, true},
        {"12-6", [] { return T::buildV2_12_6ParamWithUid(3, 0, 10, 0); },
         {{"uid", 3}, {"start", 0}, {"limit", 10}, {"order", 0}}},
        {"12-7", [] { return T::buildV2_12_7ParamWithStart(0, 10, 0); }, {{"start", 0}, {"limit", 10}, {"order", 0}},
         true},
        {"12-8", [] { return T::buildV2_12_8ParamsWithUid(3, 0, 1000, 0); },
         {{"uid", 3}, {"start", 0}, {"limit", 1000}, {"order", 0}}, true},
        {"12-9", [] { return T::buildV2_12_9Params(); }, Value::object()},
        {"12-10", [] { return T::buildV2_12_10ParamsWithStart(0, 10); }, {{"start", 0}, {"limit", 10}}},
        {"50-1", [] { return T::buildV2_50_1ParamsWithAuid(6, 1); }, {{"auid", 6}, {"type", 1}}},
    };
    return list;
}

// Nobody is signed in, so noSid makes no difference and each result must equal its row exactly. An
// empty or null "sid" would fail as an extra member.
TEST_F(CatalogueTweetTest, BuildersSignedOutCarryNoSid) {
    for (const auto& c : cases()) EXPECT_EQ(c.build(), c.expected) << c.name;
}

// The marked rows must stay without "sid" even though a user is present, which is what separates
// them from a builder that merely found no session.
TEST_F(CatalogueTweetTest, BuildersSignedInCarrySidUnlessMarked) {
    signInCommunity(42, "s-42");
    for (const auto& c : cases()) {
        Value expected = c.expected;
        // Added to the copy, leaving the shared table as it was for the other test.
        if (!c.noSid) expected["sid"] = "s-42";
        const Value built = c.build();
        // The loop below looks only at expected keys, so an unexpected one, such as "sid" in a
        // marked row, shows up through the size. Comparing member by member lets a failure point
        // at the differing value.
        EXPECT_EQ(built.size(), expected.size()) << c.name;
        for (auto it = expected.begin(); it != expected.end(); ++it) EXPECT_EQ(built[it.key()], *it) << c.name;
    }
}

// Three entries cover the optional parts of one builder: attachments with a location, nearly
// everything absent, and a link to a source.
TEST_F(CatalogueTweetTest, EntryPacksAttachmentsLocationAndIds) {
    const Value a = T::buildV2_0_1ParamsWithContent("hello", 1, std::vector<std::int64_t>{3, 4},
                                                    std::vector<std::string>{"imgA", "imgB"}, std::nullopt,
                                                    std::vector<std::string>{"vidA"}, 116.4, 0, "", std::nullopt,
                                                    std::nullopt, std::nullopt);
    // One coordinate of 0 does not suppress the location: 116.4 and 0 are sent, each with six
    // decimals. The empty address is left out. Images precede videos in "keys", each with its tag,
    // and the ids are joined with commas.
    EXPECT_EQ(a, (Value{{"content", "hello"},
                        {"visibility", 1},
                        {"location", "116.400000,0.000000"},
                        {"keys", "imgA|i,imgB|i,vidA|v"},
                        {"ids", "3,4"}}));
    // Empty attachment lists have to behave like absent ones and produce no "keys" at all. The
    // negative coordinates yield no "location", while the address is still sent by itself.
    const Value b = T::buildV2_0_1ParamsWithContent(std::nullopt, -1, std::nullopt, std::vector<std::string>{},
                                                    std::vector<std::string>{}, std::vector<std::string>{}, -3, -4,
                                                    "Beijing");
    // Content that was not given is missing altogether rather than sent as an empty text, and the
    // visibility of -1 wraps to the unsigned value.
    EXPECT_EQ(b, (Value{{"visibility", 4294967295u}, {"address", "Beijing"}}));
    // Both coordinates are 0 here, and this time no location is sent, in contrast to the first
    // entry where just one was. The last argument already carries its tag and must pass through
    // unchanged as "remoto".
    const Value c = T::buildV2_0_1ParamsWithContent("m", 0, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                                    0, 0, std::nullopt, "Match", "app://com.wq.orvyn/match?id=7",
                                                    "ad|i");
    EXPECT_EQ(c, (Value{{"content", "m"},
                        {"visibility", 0},
                        {"src_link", "app://com.wq.orvyn/match?id=7"},
                        {"src_name", "Match"},
                        {"remoto", "ad|i"}}));
    // Covers audio, which none of the entries above contains. The order is fixed as images, audio,
    // videos, whatever the number of items in each.
    EXPECT_EQ(T::taggedAttachmentList(std::vector<std::string>{"i1"}, std::vector<std::string>{"a1", "a2"},
                                      std::vector<std::string>{"v1"}),
              "i1|i,a1|a,a2|a,v1|v");
}

// The uids are joined with "|", not with the comma used for the ids of an entry. Comparing the
// whole object also rules out any further member.
TEST_F(CatalogueTweetTest, FollowTypesSendExactlySidAndJoinedUids) {
    signInCommunity(42, "s-42");
    EXPECT_EQ(T::buildV2_1_9ParamsWithuids({"5", "7"}), (Value{{"sid", "s-42"}, {"uid", "5|7"}}));
}

// The signature must cover the coordinate texts exactly as they are sent. If the builder formatted
// a number once for the parameter and differently for the hash, the two would no longer match.
TEST_F(CatalogueTweetTest, GiftSignatureSignsTheSentCoordinateTexts) {
    // Checks the length of the configured salt before the next line replaces it with a known text
    // of the same length.
    EXPECT_EQ(DeploymentSettings::shared().string("kGiftSignSalt").size(), 28u);
    // Has to happen before the builder runs, since the builder reads the salt while signing.
    DeploymentSettings::shared().setString(-1, "kGiftSignSalt", "gift-salt-of-twenty-eight-ch");
    signInCommunity(42, "s-42");
    const Value p = T::buildV2_7_1ParamsWithRecUid(9, 2, 3, 1, 1, 39.9, 116.4);
    EXPECT_EQ(p["to_uid"], 9);
    EXPECT_EQ(p["gift_id"], 2);
    EXPECT_EQ(p["gift_num"], 3);
    EXPECT_EQ(p["type"], 1);
    EXPECT_EQ(p["money_type"], 1);
    // Read back from the built parameters so that the hash below is computed over what is really
    // sent.
    const std::string lat = p["latitude"];
    const std::string lon = p["longitude"];
    // Coordinates are texts in their shortest form here, "39.9" and not "39.900000" as the
    // location of an entry would have it.
    EXPECT_EQ(lat, "39.9");
    EXPECT_EQ(lon, "116.4");
    // The order is salt, uid, longitude, latitude with no separators, so after the salt the signed
    // text reads "42116.439.9". Longitude comes first although the builder takes latitude first;
    // swapping them changes the hash.
    EXPECT_EQ(p["signature"], Crypto::md5Hex("gift-salt-of-twenty-eight-ch" + std::string("42") + lon + lat));
}

// Works without a signed-in user, as neither uid nor sid enters the signature. Unlike the gift
// signature, the salt stands at the end: id "m1" and type 1 give "m11" followed by the salt.
TEST_F(CatalogueTweetTest, AcknowledgementSignsIdTypeAndSalt) {
    const Value p = T::buildV2_60_1ParamsWithMessageId("m1", 1);
    EXPECT_EQ(p["msg_id"], "m1");
    EXPECT_EQ(p["type"], 1);
    EXPECT_EQ(p["signature"], Crypto::md5Hex("m11" + kMessageAckSalt()));
    EXPECT_EQ(kMessageAckSalt().size(), 24u);
}

// The builder has 4_3 in its name, but the method is whatever text the caller passes to
// basePostWithParam. Both counts are checked so that a request under the builder's number would be
// noticed.
TEST_F(CatalogueTweetTest, StoreListGoesOutAsFourFour) {
    server.on("V2", "4-4", Value{{"code", 0}, {"msg", ""}, {"data", Value::array()}});
    communitytest::Outcome out;
    T::basePostWithParam(T::buildV2_4_3ParamsWithStart(0, 10, 0), "4-4", out.success(), out.failure());
    wait(out);
    EXPECT_EQ(server.count("V2", "4-4"), 1u);
    EXPECT_EQ(server.count("V2", "4-3"), 0u);
}

}  // namespace
