// The micro-blog entry models: timelines, detail, comments, praisers and
// collected entries, the split of an entry's media list, and the conversions
// between a timeline entry and a detail.
#include <gtest/gtest.h>

#include <cmath>

#include "ModelTestSupport.h"
#include "community/model/OVTweetCommentModelRsp.h"
#include "community/model/OVTweetDetailModelRsp.h"
#include "community/model/OVTweetPraiseModelRsp.h"
#include "community/model/OVTweetStoreModelRsp.h"
#include "community/model/OVTweetUserDynamicModelRsp.h"
#include "network/mapping/ModelMapper.h"

using namespace modeltest;

namespace {
using Items = std::vector<std::string>;

// One entry without the code/msg/data envelope. The mapping test wraps it as the "data" of a
// reply, while the conversion test maps it directly. The conversion test relies on several values
// here being neither zero nor empty (address, src_link, is_top, praise_cids), since only then can
// it tell a copied field from a dropped one. The fraction in pub_time serves the same end: it
// shows where the time is cut.
const char* const kDetail = R"({"id": 5501, "uid": 88001, "content": "今天五连胜！#上分#",
    "url": "https://img.ov.example/w/1.jpg|i,https://img.ov.example/w/2.jpg|i,https://v.ov.example/w/1.mp4|v",
    "location": "30.5728,104.0668", "address": "成都·春熙路", "praise_num": 12, "comment_num": 3, "is_praise": 1,
    "is_collect": 0, "praise_cids": "88002,88003", "pub_time": 1500000000.9, "avatar": "https://img.ov.example/a/1.png",
    "nickname": "暗影刺客", "medal": [1, "7"], "is_top": 1, "show_top_btn": 1, "src_name": "新版本打野路线分享",
    "src_link": "ovapp://thread?tid=10234"})";
}  // namespace

// runReplyCases calls each check twice, first on the model mapped from the JSON here and then on
// one mapped from that model's own written JSON. A check may therefore only expect what survives
// the way back. The fails cases end once the error's key path has been compared, so they need no
// check.
TEST(ModelTweetTest, RepliesMapFromTheCommunityServer) {
    runReplyCases({
        maps<OVTweetUserDynamicModelRsp>("timeline", R"({"code": 0, "msg": "", "data": [
              {"id": 5501, "uid": 88001, "content": "今天五连胜！", "url": "imgA|i,audA|a,vidA|v",
               "location": "", "address": "", "praise_num": "12", "comment_num": 3, "pub_time": 1700000000,
               "nickname": "暗影刺客", "avatar": "https://img.ov.example/a/1.png", "medal": [1, "7"],
               "is_top": 0, "show_top_btn": 1, "src_name": "", "src_link": ""},
              {"id": 5502, "uid": 88002, "content": "纯文字动态", "url": "", "pub_time": "1700000100"},
              {"id": 5503, "uid": 88003, "content": "没有附件字段"}]})",
                                         [](const OVTweetUserDynamicModelRsp& reply) {
                                             // Stops the check when entries are missing, because
                                             // the lines below index up to data[2].
                                             ASSERT_EQ(reply.data.size(), 3u);
                                             const auto& entry = *reply.data[0];
                                             // Sent as the text "12"; number fields accept digits
                                             // in text form.
                                             EXPECT_EQ(entry.praise_num, 12);
                                             // Mapping "url" also fills the three media lists.
                                             // From "imgA|i,audA|a,vidA|v" each piece goes to the
                                             // list of its tag, and the tag is taken off.
                                             EXPECT_EQ(entry.imageUrls, Items{"imgA"});
                                             EXPECT_EQ(entry.audioUrls, Items{"audA"});
                                             EXPECT_EQ(entry.videoUrls, Items{"vidA"});
                                             // The medals stay the JSON list that was sent, so the
                                             // number 1 and the text "7" keep their different
                                             // types.
                                             EXPECT_EQ(entry.medal, Value::parse(R"([1, "7"])"));
                                             EXPECT_EQ(reply.data[1]->pub_time, 1700000100);
                                             EXPECT_FALSE(reply.data[1]->imageUrls);  // empty list text
                                             EXPECT_FALSE(reply.data[2]->imageUrls);  // no "url" at all
                                         }),
        maps<OVTweetDetailModelRsp>("detail", std::string(R"({"code": 0, "msg": "", "data": )") + kDetail + "}",
                                    [](const OVTweetDetailModelRsp& reply) {
                                        ASSERT_TRUE(reply.data);
                                        // The key "id" lands in iden here, whereas the timeline
                                        // entry calls its field id.
                                        EXPECT_EQ(reply.data->iden, 5501);
                                        EXPECT_EQ(reply.data->is_praise, 1);
                                        EXPECT_EQ(reply.data->praise_cids, "88002,88003");
                                        // A detail keeps the fraction of the time. It is lost only
                                        // on conversion to a timeline entry, whose pub_time is
                                        // whole seconds.
                                        EXPECT_DOUBLE_EQ(reply.data->pub_time, 1500000000.9);
                                    }),
        maps<OVTweetCommentModelRsp>("comments", R"({"code": 0, "msg": "", "data": [
              {"id": 9101, "refid": 5501, "pid": 0, "from_uid": 88002, "to_uid": 88001, "at_uids": "",
               "username": "小苹果", "photourl": "https://img.ov.example/a/2.png", "msg": "带我一个",
               "add_time": 1700000200, "praise_num": 2, "isRecommon": 1, "status": 1, "medal": []},
              {"id": "9102", "from_uid": "88003", "msg": "回复 小苹果：好的", "isRecommon": null}]})",
                                     [](const OVTweetCommentModelRsp& reply) {
                                         ASSERT_EQ(reply.data.size(), 2u);
                                         EXPECT_EQ(reply.data[0]->isRecommon, 1);
                                         EXPECT_EQ(reply.data[0]->username, "小苹果");
                                         // This comment sends its numbers as text and leaves out
                                         // most keys, and it still maps.
                                         EXPECT_EQ(reply.data[1]->id, 9102);
                                         EXPECT_EQ(reply.data[1]->from_uid, 88003);
                                         // An explicit null for a number gives 0 instead of a
                                         // mapping error.
                                         EXPECT_EQ(reply.data[1]->isRecommon, 0);
                                     }),
        maps<OVTweetPraiseModelRsp>("praisers", R"({"code": 0, "msg": "", "data": [
              {"uid": 88002, "nickname": "小苹果", "avatar": "https://img.ov.example/a/2.png", "time": 1700000300.5,
               "medal": ["7"]}]})",
                                    [](const OVTweetPraiseModelRsp& reply) {
                                        ASSERT_EQ(reply.data.size(), 1u);
                                        EXPECT_DOUBLE_EQ(reply.data[0]->time, 1700000300.5);
                                    }),
        maps<OVTweetStoreModelRsp>("collected entries", R"({"code": 0, "msg": "", "data": [
              {"id": 5501, "favid": 7001, "idtype": "shuoxin", "msg": "今天五连胜！", "dateline": 1700100000,
               "createTime": 1700000000, "attach_ids": "imgA|i", "username": "暗影刺客",
               "photourl": "https://img.ov.example/a/1.png", "recommend_add": 12, "replies": 3, "address": "",
               "medal": [1], "src_name": "", "src_link": ""}]})",
                                   [](const OVTweetStoreModelRsp& reply) {
                                       ASSERT_EQ(reply.data.size(), 1u);
                                       EXPECT_EQ(reply.data[0]->favid, 7001);
                                       // A collected entry keeps its media list as the raw text,
                                       // with the tag still on it.
                                       EXPECT_EQ(reply.data[0]->attach_ids, "imgA|i");
                                   }),
        fails<OVTweetDetailModelRsp>("detail that is a list", R"({"code": 0, "data": []})", "data"),
        fails<OVTweetUserDynamicModelRsp>("media list that is a list", R"({"code": 0, "data": [{"url": ["imgA|i"]}]})",
                                          "data.0.url"),
        fails<OVTweetCommentModelRsp>("comment id that is a dictionary", R"({"code": 0, "data": [{"id": {}}]})",
                                      "data.0.id"),
    });
}

TEST(ModelTweetTest, MediaListSplitsByTag) {
    struct Case {
        const char* url;
        // Whether the three lists exist at all. Empty text leaves all three unset, while any other
        // text sets all three, even if no piece of it matches a tag and they stay empty.
        bool present;
        Items images, audios, videos;
    };
    // The last tag decides and only that one is removed, so "ref|i|a" is an audio entry named
    // "ref|i". In "a|i,,b|i,c|x" the empty piece and the unknown tag x are dropped, which leaves
    // images a and b. Untagged pieces such as "plain" go nowhere, but a lone "|i" still yields one
    // image with an empty reference.
    const std::vector<Case> cases = {
        {"imgA|i,audA|a,vidA|v", true, {"imgA"}, {"audA"}, {"vidA"}},
        {"", false, {}, {}, {}},
        {"plain,other", true, {}, {}, {}},
        {"ref|i|a", true, {}, {"ref|i"}, {}},
        {"a|i,,b|i,c|x", true, {"a", "b"}, {}, {}},
        {"|i", true, {""}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        auto entry = New<OVTweetUserDynamicModel>();
        // Gives the entry an image first, so that each case also proves the setter replaces
        // earlier lists. For the empty text, the image list has to become unset again.
        entry->setUrl("stale|i");
        entry->setUrl(c.url);
        EXPECT_EQ(entry->url(), c.url);
        ASSERT_EQ(entry->imageUrls.has_value(), c.present);
        ASSERT_EQ(entry->audioUrls.has_value(), c.present);
        ASSERT_EQ(entry->videoUrls.has_value(), c.present);
        // The lists are optionals, and dereferencing an unset one is undefined.
        if (!c.present) continue;
        EXPECT_EQ(*entry->imageUrls, c.images);
        EXPECT_EQ(*entry->audioUrls, c.audios);
        EXPECT_EQ(*entry->videoUrls, c.videos);
    }
}

TEST(ModelTweetTest, DetailAndTimelineEntryConvert) {
    const auto detail = ModelMapper::modelOfClass<OVTweetDetailModel>(Value::parse(kDetail));
    ASSERT_TRUE(detail);

    const auto entry = detail->transToDynamicModel();
    EXPECT_EQ(entry->id, 5501);
    EXPECT_EQ(entry->pub_time, 1500000000);  // cut to whole seconds
    EXPECT_EQ(entry->url(), detail->url);
    // The detail holds only the joined text; the split lists appear because the entry gets its
    // url. The order of the text is kept within each list.
    EXPECT_EQ(entry->imageUrls, (Items{"https://img.ov.example/w/1.jpg", "https://img.ov.example/w/2.jpg"}));
    EXPECT_EQ(entry->videoUrls, Items{"https://v.ov.example/w/1.mp4"});
    EXPECT_EQ(entry->address, "成都·春熙路");
    EXPECT_EQ(entry->is_top, 1);
    EXPECT_EQ(entry->show_top_btn, 1);
    EXPECT_EQ(entry->src_link, "ovapp://thread?tid=10234");
    // Comparing the JSON forms lets one loop cover numbers, texts and the medal list alike. It
    // works because both classes write these fields under the same keys.
    for (const char* key : {"uid", "content", "location", "praise_num", "comment_num", "nickname", "avatar", "medal"}) {
        EXPECT_EQ(ModelMapper::JSONDictionaryFromModel(*entry)[key], ModelMapper::JSONDictionaryFromModel(*detail)[key])
            << key;
    }

    // Back to a detail: address, source, stick state and the user's own
    // praise and collection are not carried.
    const OVTweetDetailModel back(*entry);
    EXPECT_EQ(back.iden, 5501);
    // The fraction cut on the way to the entry does not return: 1500000000.9 became 1500000000
    // there.
    EXPECT_DOUBLE_EQ(back.pub_time, 1500000000);
    EXPECT_EQ(back.url, detail->url);
    EXPECT_EQ(back.medal, detail->medal);
    EXPECT_EQ(back.nickname, "暗影刺客");
    EXPECT_EQ(back.location, "30.5728,104.0668");
    // The entry held an address, a source link and both stick values, as checked above, so the
    // empty and zero results here come from the constructor not copying them.
    EXPECT_EQ(back.address, "");
    EXPECT_EQ(back.src_name, "");
    EXPECT_EQ(back.src_link, "");
    EXPECT_EQ(back.is_top, 0);
    EXPECT_EQ(back.show_top_btn, 0);
    EXPECT_EQ(back.is_praise, 0);
    EXPECT_EQ(back.is_collect, 0);
    EXPECT_EQ(back.praise_cids, "");

    // A time no whole-second count can hold gives 0 instead of an undefined cut.
    auto odd = New<OVTweetDetailModel>();
    // Converting a floating-point value to an integer type that cannot hold it is undefined in
    // C++. 1e300 is far beyond the 64-bit maximum of about 9.22e18, and NaN has no integer value.
    for (double time : {1e300, -1e300, std::nan("")}) {
        odd->pub_time = time;
        EXPECT_EQ(odd->transToDynamicModel()->pub_time, 0) << time;
    }
    // The cut goes towards zero, so -12.7 gives -12, where rounding down would give -13.
    odd->pub_time = -12.7;
    EXPECT_EQ(odd->transToDynamicModel()->pub_time, -12);
}
