// The news services the launch advertisement uses: channel codes, the query,
// the reply models and the news cache.
#include <gtest/gtest.h>

#include "WelcomeTestSupport.h"
#include "core/ClassRegistry.h"
#include "core/Value.h"
#include "network/mapping/ModelMapper.h"
#include "network/mapping/ModelMapping.h"
#include "news/OVInfoApiClient.h"
#include "news/OVInfoCacheUtil.h"
#include "news/OVInfoConstant.h"
#include "news/OVInfoContainerViewController.h"
#include "news/OVInfoWebBrowserViewController.h"
#include "news/OVInformationRsp.h"
#include "news/OVTVContainerViewController.h"
#include "storage/NSError.h"
#include "storage/NSUserDefaults.h"
#include "storage/PropertyList.h"
#include "support/TestEnvironment.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"

using namespace welcometest;

namespace {

// Checks the news layer from the request parameters through the HTTP reply and its mapping to
// model objects, down to the stored copy in the user defaults and the screens made by class name.
// Requests go to a shared local server, so a test sets its canned reply before it searches. The
// cache tests work on the shared defaults and use different codes, because an entry saved under
// one code would be found by a later read of that code.
TEST(NewsConstantTest, ChannelCodes) {
    auto constants = OVInfoConstant::sharedInstance();
    EXPECT_EQ(constants, OVInfoConstant::sharedInstance());
    EXPECT_EQ(constants->defaultAdCode(), "143839");
    EXPECT_EQ(constants->freeCode(), "007");
}

TEST(NewsQueryTest, ParametersOfASearch) {
    // The two numbers differ on purpose: 12 has to land under pc and 3 under pn, so swapped
    // arguments would show. They stay numbers, while the other values are text.
    Value param = OVInfoApiClient::infomationsParamWithChannel("20193", "133600", "json", 12, 3);
    EXPECT_EQ(param, (Value{{"channel", "20193"}, {"kdid", "133600"}, {"dataType", "json"}, {"pn", 3}, {"pc", 12}}));
}

// What a search ended with. done is kept apart from the two references, so the wait ends even if a
// block delivers null.
struct Outcome {
    bool done = false;
    Ref<OVInformationRsp> reply;
    Ref<NSError> error;
};

// Turns the asynchronous call into a plain function by waiting until one of the two blocks has
// run. Both write into the local out by reference, so the wait must come before the return. If it
// times out, the result has neither reply nor error and the callers' checks fail.
Outcome search(const Value& param) {
    Outcome out;
    OVInfoApiClient::getInfomationsWithParam(
        param,
        [&out](const Ref<HTTPRequestOperation>&, const Ref<OVInformationRsp>& reply) {
            out.done = true;
            out.reply = reply;
        },
        [&out](const Ref<HTTPRequestOperation>&, const Ref<NSError>& error) {
            out.done = true;
            out.error = error;
        });
    testenv::waitFor([&] { return out.done; });
    return out;
}

TEST(NewsQueryTest, GetOfSearchJspMapsTheReply) {
    auto& server = newsServer();
    // The reply is labelled text/html but has to be parsed as JSON. It mixes the cases the mapping
    // must take: a number where text is wanted, text where a number is wanted, keys the model does
    // not have, and a second item without newspic, which reads as an empty string.
    server.reply("GET", "/search.jsp",
                 {200, "text/html",
                  R"({"hits": 25, "pn": "2", "order": "7", "unknown": true,
                      "indexdata": [{"newsid": "11", "newstitle": "一", "newspic": "http://p/1.png", "extra": 1},
                                    {"newsid": 12, "newstitle": "二"}]})"});
    auto out = search(OVInfoApiClient::infomationsParamWithChannel("20193", "133600", "json", 12, 2));
    ASSERT_TRUE(out.reply) << (out.error ? out.error->localizedDescription() : "");
    EXPECT_EQ(server.lastRequest()->path, "/search.jsp");
    EXPECT_EQ(server.lastRequest()->queryValue("kdid"), "133600");
    EXPECT_EQ(out.reply->hits, "25") << "a number reads as its text";
    EXPECT_EQ(out.reply->pn, 2) << "numeric text reads as a number";
    EXPECT_EQ(out.reply->order, 7);
    ASSERT_EQ(out.reply->indexdata.size(), 2u);
    EXPECT_EQ(out.reply->indexdata[0]->newspic, "http://p/1.png");
    EXPECT_EQ(out.reply->indexdata[1]->newsid, "12");
    EXPECT_EQ(out.reply->indexdata[1]->newspic, "");
}

TEST(NewsQueryTest, FailuresReachTheFailureBlock) {
    auto& server = newsServer();
    // Failures at three stages: an error status with a well-formed body, valid JSON whose
    // indexdata has the wrong type, and a body that is not JSON at all. Each must give an error
    // and no reply.
    for (auto reply : {testsupport::CannedReply{500, "application/json", "{}"},
                       testsupport::CannedReply{200, "application/json", R"({"indexdata": 5})"},
                       testsupport::CannedReply{200, "application/json", "{broken"}}) {
        server.reply("GET", "/search.jsp", reply);
        auto out = search(Value::object());
        EXPECT_FALSE(out.reply) << reply.body;
        EXPECT_TRUE(out.error) << reply.body;
    }
}

TEST(NewsCacheTest, StoredReplyReadsBackInOrder) {
    auto cache = OVInfoCacheUtil::sharedInstance();
    // Also a precondition: nothing may have been saved under this code earlier in the run.
    EXPECT_TRUE(cache->getInfoDataWithCode("133600").is_null());
    Value reply = searchReply({"http://p/a.png", "http://p/b.png", "http://p/c.png"});
    ASSERT_TRUE(cache->saveInfoData(reply, "133600"));
    EXPECT_EQ(cache->getInfoDataWithCode("133600"), reply);
    EXPECT_TRUE(cache->getInfoDataWithCode("123").is_null()) << "entries are per code";

    // The entry holds the archived reply and the time it was saved, and survives a restart.
    NSUserDefaults::resetStandardUserDefaults();
    // Read from the defaults directly, after the reset, to pin the stored form: the key is a fixed
    // prefix followed by the code, and the entry holds data bytes and a date. Changing either
    // would orphan entries already saved on a device.
    auto entry = NSUserDefaults::standardUserDefaults()->dictionaryForKey("orvyn-information-133600");
    EXPECT_TRUE(PropertyList::dataBytes(entry["infoDataKey"]).has_value());
    EXPECT_TRUE(PropertyList::dateSeconds(entry["infoDateKey"]).has_value());
    EXPECT_EQ(cache->getInfoDataWithCode("133600"), reply);

    Value newer = searchReply({"http://p/z.png"});
    ASSERT_TRUE(cache->saveInfoData(newer, "133600"));
    EXPECT_EQ(cache->getInfoDataWithCode("133600"), newer) << "a save replaces the entry";
}

TEST(NewsCacheTest, OnlyDictionariesAreStoredAndDamagedEntriesReadAsNothing) {
    auto cache = OVInfoCacheUtil::sharedInstance();
    // An array and a null are turned down with false, and the read below shows that the refused
    // calls left no entry behind.
    EXPECT_FALSE(cache->saveInfoData(Value::array(), "1"));
    EXPECT_FALSE(cache->saveInfoData(nullptr, "1"));
    EXPECT_TRUE(cache->getInfoDataWithCode("1").is_null());

    auto defaults = NSUserDefaults::standardUserDefaults();
    // The entry has the right key and a real data value, but the bytes are no archive, so the
    // failure comes when they are unpacked.
    defaults->setDictionary("orvyn-information-2", Value{{"infoDataKey", PropertyList::dataValue(toBytes("junk"))}});
    EXPECT_TRUE(cache->getInfoDataWithCode("2").is_null());
    // Here the entry itself has the wrong type: text where a dictionary is expected.
    defaults->setString("orvyn-information-3", "text");
    EXPECT_TRUE(cache->getInfoDataWithCode("3").is_null());
}

TEST(NewsModelTest, WritingBackGivesTheSameReply) {
    Ref<NSError> error;
    auto reply = ModelMapper::modelOfClass<OVInformationRsp>(searchReply({"http://p/a.png", "http://p/b.png"}), &error);
    ASSERT_TRUE(reply);
    // Goes from model to dictionary and back to a second model, so a field that is read but not
    // written back would be lost and show up in the comparisons.
    auto again = ModelMapper::modelOfClass<OVInformationRsp>(ModelMapper::JSONDictionaryFromModel(*reply), &error);
    ASSERT_TRUE(again);
    ASSERT_EQ(again->indexdata.size(), 2u);
    EXPECT_EQ(again->indexdata[1]->newspic, "http://p/b.png");
    EXPECT_EQ(again->indexdata[0]->newstitle, reply->indexdata[0]->newstitle);
    EXPECT_EQ(again->hits, "2");
}

TEST(NewsScreensTest, TabRootsAreCreatedByNameWithTheirTitles) {
    for (const auto& [name, title] : {std::pair<std::string, std::string>{"OVInfoContainerViewController", "资讯"},
                                      {"OVTVContainerViewController", "直播"}}) {
        // The title is read without loading the view, so it has to be set by the time the object
        // has been created.
        auto page = ClassRegistry::createAs<UIViewController>(name);
        ASSERT_TRUE(page) << name;
        EXPECT_EQ(page->title(), title);
    }
}

TEST(NewsScreensTest, ArticlePageShowsItsItem) {
    auto page = ClassRegistry::createAs<OVInfoWebBrowserViewController>("OVInfoWebBrowserViewController");
    ASSERT_TRUE(page);
    auto item = New<OVInformationModel>();
    item->newstitle = "标题";
    item->newsurl = "http://127.0.0.1:9/a.html";
    // The item is set before the view loads; the title and the label are then checked once loading
    // has filled them in. The label shows the article's address, not its title.
    page->setInformationModel(item);
    page->loadViewIfNeeded();
    EXPECT_EQ(page->title(), "标题");
    EXPECT_EQ(page->defaultDescLabel()->text(), "http://127.0.0.1:9/a.html");
    EXPECT_FALSE(page->defaultDescLabel()->isHidden());
}

}  // namespace
