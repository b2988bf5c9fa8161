// The medal models: the catalogue, the batch of users' medal ids, and the
// archived catalogue of the medal cache.
#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "community/model/OVUserMedalModel.h"
#include "community/model/OVUserMedalModelApi.h"
#include "community/model/OVUserMedalModelBatchApi.h"
#include "core/Sandbox.h"
#include "network/mapping/ModelMapper.h"
#include "storage/NSKeyedArchiver.h"

using namespace modeltest;

namespace {
// Maps medal replies and checks that a mapped catalogue survives being archived to a file and read
// back. Both tests use this catalogue text: the first checks its members one by one, the second
// maps it again, archives the medals and compares them with what the file returns. The text
// deliberately varies between entries, with a numeric and a textual id, a null url and a missing
// v. Catalogue medals become typed objects, whereas batch elements stay JSON values.
const char* const kCatalogue = R"({"code": 0, "msg": "成功", "data": [
    {"name": "元老勋章", "image": "https://img.ov.example/medal/1.png", "id": 1,
     "url": "https://bbs.ov.example/medal/1", "v": ""},
    {"name": "官方认证", "image": "https://img.ov.example/medal/7.png", "id": "7",
     "url": "https://bbs.ov.example/medal/7", "v": "https://img.ov.example/medal/v.png"},
    {"name": "签到达人", "image": "https://img.ov.example/medal/12.png", "id": 12, "url": null}]})";
}  // namespace

TEST(ModelMedalTest, RepliesMapFromTheCommunityServer) {
    // Null is accepted where a value of the wrong shape is refused: data as null maps, data as a
    // text fails. Failure paths count list positions from zero, so a bad second medal is reported
    // as data.1.
    runReplyCases({
        maps<OVUserMedalModelApi>("catalogue", kCatalogue,
                                  [](const OVUserMedalModelApi& reply) {
                                      EXPECT_EQ(reply.code, 0);
                                      EXPECT_EQ(reply.msg, "成功");
                                      ASSERT_EQ(reply.data.size(), 3u);
                                      EXPECT_EQ(reply.data[0]->name, "元老勋章");
                                      EXPECT_EQ(reply.data[0]->image, "https://img.ov.example/medal/1.png");
                                      // The JSON key id fills medalId, and v fills vUrl, so these
                                      // members do not share the names used in the reply.
                                      EXPECT_EQ(reply.data[0]->medalId, 1);
                                      EXPECT_EQ(reply.data[0]->vUrl, "");
                                      EXPECT_EQ(reply.data[1]->medalId, 7);  // a numeric text
                                      EXPECT_EQ(reply.data[1]->vUrl, "https://img.ov.example/medal/v.png");
                                      EXPECT_EQ(reply.data[2]->url, "");  // null and missing read as empty
                                      EXPECT_EQ(reply.data[2]->vUrl, "");
                                  }),
        maps<OVUserMedalModelApi>("refused catalogue", R"({"code": "10029", "msg": "登入过期", "data": null})",
                                  [](const OVUserMedalModelApi& reply) {
                                      // A refusal is still a successful mapping, with the text
                                      // "10029" read as a number. Callers must therefore look at
                                      // code and not take a mapped reply as success.
                                      EXPECT_EQ(reply.code, 10029);
                                      // Null data gives an empty list, so a loop over the medals
                                      // simply runs zero times.
                                      EXPECT_TRUE(reply.data.empty());
                                  }),
        maps<OVUserMedalModelBatchApi>("batch", R"({"code": 0, "msg": "", "data": [
                {"uid": 10086, "medal": [1, "7"]},
                {"uid": "10087", "medal": []},
                {"uid": 10088}]})",
                                       [](const OVUserMedalModelBatchApi& reply) {
                                           ASSERT_EQ(reply.data.size(), 3u);
                                           // The elements stay as received, ids of either kind included.
                                           EXPECT_EQ(reply.data[0],
                                                     Value::parse(R"({"uid": 10086, "medal": [1, "7"]})"));
                                           // An empty medal list and a missing one stay distinct
                                           // in the batch: the second user has an empty array, the
                                           // third has no medal key.
                                           EXPECT_EQ(reply.data[1]["medal"], Value::array());
                                           EXPECT_FALSE(reply.data[2].contains("medal"));
                                       }),
        fails<OVUserMedalModelApi>("medal that is not a dictionary", R"({"code": 0, "data": [{"id": 1}, "勋章"]})",
                                   "data.1"),
        fails<OVUserMedalModelApi>("medal id that is a list", R"({"code": 0, "data": [{"id": [1]}]})", "data.0.id"),
        fails<OVUserMedalModelBatchApi>("batch data that is a text", R"({"code": 0, "data": "none"})", "data"),
        fails<OVUserMedalModelApi>("code that is a dictionary", R"({"code": {}, "data": []})", "code"),
        maps<OVUserMedalModelApi>("null code and id", R"({"code": null, "data": [{"id": null}]})",
                                  [](const OVUserMedalModelApi& reply) {
                                      // A null code reads as 0, the same value the accepted
                                      // catalogue carries, so the two cannot be told apart
                                      // afterwards.
                                      EXPECT_EQ(reply.code, 0);
                                      ASSERT_EQ(reply.data.size(), 1u);
                                      EXPECT_EQ(reply.data[0]->medalId, 0);
                                  }),
    });
}

TEST(ModelMedalTest, CatalogueSurvivesTheCacheFile) {
    // The mapped reply stays alive to the end of the test because its medals are the reference for
    // the final comparison.
    const auto reply = ModelMapper::modelOfClass<OVUserMedalModelApi>(Value::parse(kCatalogue));
    ASSERT_TRUE(reply);
    const auto path = (Sandbox::documents() / "UserMedals.plist").string();
    // The iterator pair builds a separate list for the archiver and leaves reply->data unchanged.
    // Writing must succeed before the read below, which uses the same path.
    ASSERT_TRUE(NSKeyedArchiver::archiveRootObjects({reply->data.begin(), reply->data.end()}, path));

    const auto read = NSKeyedUnarchiver::unarchiveObjectsWithFile(path);
    ASSERT_TRUE(read);
    // The loop indexes both lists with one counter, so equal sizes are required first. For this
    // catalogue both hold 3 medals.
    ASSERT_EQ(read->size(), reply->data.size());
    for (std::size_t i = 0; i < read->size(); ++i) {
        // The archive hands back general objects, so each is narrowed to the medal type and
        // checked before it is dereferenced.
        const auto medal = as<OVUserMedalModel>((*read)[i]);
        ASSERT_TRUE(medal);
        // Reading creates new objects, so content is compared and not pointers. The JSON form
        // covers the mapped members in one step, but a member left out of the mapping would go
        // unnoticed.
        EXPECT_EQ(ModelMapper::JSONDictionaryFromModel(*medal), ModelMapper::JSONDictionaryFromModel(*reply->data[i]));
    }
}
