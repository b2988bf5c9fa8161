// The small text tools of the web sign-in and the web-share reply.
#include "VelmorWebTestSupport.h"

#include "KVAvoviViewKit.h"
#include "NSString+URLExtend.h"
#include "ZKApi/Converter/ZKApiMessageAndUrlConverter.h"
#include "ZKApi/Objects/ZKApiMessage.h"
#include "ZKApi/Objects/ZKApiResultObject.h"
#include "ZKApi/Store/ZKApiDatastore.h"
#include "ZKApi/ZKWebViewKit.h"
#include "core/JsonReader.h"
#include "core/Value.h"
#include "foundation/NSURL.h"
#include "network/settings/DeploymentSettings.h"

namespace velmorwebtest {
namespace {

// "a b" encodes to "a%20b", and "a%20b" is decoded to "a b" before it is encoded, so it comes out
// as "a%20b" and not as "a%2520b".
TEST(VelmorWebHelpersTest, EncodingDecodesFirstSoNothingIsEncodedTwice) {
    EXPECT_EQ(NSStringURLExtend::stringByEncodeUrl("a b"), "a%20b");
    EXPECT_EQ(NSStringURLExtend::stringByEncodeUrl("a%20b"), "a%20b");
    // The "%" before "#" starts no valid escape, so there is nothing to decode and the text must
    // reach the encoder whole; its "%" then comes out as "%25".
    EXPECT_EQ(NSStringURLExtend::stringByEncodeUrl("!*'();:@&=+$,/?%#[]"),
              "%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D");
    EXPECT_EQ(NSStringURLExtend::stringByEncodeUrl("星河"), "%E6%98%9F%E6%B2%B3");
    EXPECT_EQ(NSStringURLExtend::trim(" \t星河\n "), "星河");
}

TEST(VelmorWebHelpersTest, ParsingAfterTheSeparatorKeepsOnlyWholePairs) {
    const auto params = NSStringURLExtend::dictionaryByParseUrlFromSeparator(
        "auth://h#a=1&bare&=empty&x=1=2&name=%E6%98%9F&a=2&broken=%E6%9&bad%zz=1", "#");
    // Dropped on the way are "bare" without "=", "=empty" without a name, "x=1=2" with a second
    // "=", the cut escape "%E6%9" and the broken name "bad%zz". The later "a=2" replaces "a=1".
    EXPECT_EQ(params, (std::map<std::string, std::string>{{"a", "2"}, {"name", "星"}}))
        << "pairs with a broken escape are skipped";
    // A missing separator and a separator with nothing after it give the same empty map, so the
    // caller can't tell the two apart.
    EXPECT_TRUE(NSStringURLExtend::dictionaryByParseUrlFromSeparator("no-separator", "#").empty());
    EXPECT_TRUE(NSStringURLExtend::dictionaryByParseUrlFromSeparator("a#", "#").empty());
}

TEST(VelmorWebHelpersTest, AddressesOfTheSignInView) {
    Value params = Value::object();
    params["z"] = "a b";
    params["a"] = "星";
    // "z" stays ahead of "a": the query follows the order in which the parameters were set, not
    // the alphabet.
    EXPECT_EQ(KVAvoviViewKit::generateUrlString("https://h/p", params), "https://h/p?z=a%20b&a=%E6%98%9F");
    EXPECT_EQ(KVAvoviViewKit::generateUrlString("https://h/p", Value()), "https://h/p");
    EXPECT_FALSE(KVAvoviViewKit::parseURLParams(std::nullopt));
    // Looser than the parser after a separator: "a=1=2" is kept with the value up to the second
    // "=", while "c" without "=" is still skipped and the later "b=x" wins.
    EXPECT_EQ(*KVAvoviViewKit::parseURLParams(std::string("a=1=2&b=%E6%98%9F&c&b=x")),
              (std::map<std::string, std::string>{{"a", "1"}, {"b", "x"}}));
    auto view = New<KVAvoviViewKit>("1105230467", std::string("https://site.example/path"),
                                    std::vector<std::string>{}, Weak<KVAvoviViewDelegate>());
    // The app's scheme goes in front of the whole page address, so the result holds "://" twice.
    EXPECT_EQ(view->getOwnBaseUrl(), "velmor1105230467://https://site.example/path");
    EXPECT_FALSE(New<KVAvoviViewKit>()->openWithExtraParams(Value())) << "no app id, no page";
}

class VelmorWebShareReplyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The datastore is one shared instance, so it is reset before and after each test;
        // otherwise the app id "222222" would carry over into other tests.
        ZKApiDatastore::resetForTesting();
        ZKApiDatastore::instance().appId = std::string("222222");
        host = DeploymentSettings::shared().string("imCallbackHost");
        ASSERT_FALSE(host.empty());
    }
    void TearDown() override { ZKApiDatastore::resetForTesting(); }
    std::optional<NSURL> reply(const std::string& tail) const {
        // The parameters follow "#", so the address has an empty query and the reply has to be
        // read from the fragment.
        return NSURL::URLWithString("velmor222222://" + host + "/share?#" + tail);
    }
    std::string host;
};

TEST_F(VelmorWebShareReplyTest, ResultsOfASharePage) {
    struct Case {
        std::string tail;
        std::optional<std::string> error;
        std::optional<std::string> description;
    };
    // An unreadable response still yields a message and a result object, with both fields unset.
    // The readable one is {"ret":0,"msg":"ok"}, whose number 0 arrives as the text "0".
    for (const Case& c : {Case{"action=shareToZK&result=cancel", std::string("-4"),
                               std::string("the user give up the current operation")},
                          Case{"action=share&result=complete&response=%7B%22ret%22%3A0%2C%22msg%22%3A%22ok%22%7D",
                               std::string("0"), std::string("ok")},
                          Case{"action=share&result=complete&response=%7Bbroken", std::nullopt, std::nullopt},
                          // numbers beyond a double are refused, never thrown
                          Case{"action=share&result=complete&response=%7B%22ret%22%3A1e999%7D", std::nullopt, std::nullopt},
                          Case{"action=share&result=complete&response=-1e400", std::nullopt, std::nullopt},
                          Case{"action=share&result=odd", std::string("-5"), std::string("unknown error")}}) {
        auto message = ZKWebViewKit::messageWithSafariUrl(reply(c.tail));
        ASSERT_TRUE(message) << c.tail;
        EXPECT_EQ(message->type, ZKApiMessage::kShareResult);
        auto result = as<ZKApiResultObject>(message->object);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->error, c.error) << c.tail;
        EXPECT_EQ(result->errorDescription, c.description) << c.tail;
    }
    EXPECT_FALSE(ZKWebViewKit::messageWithSafariUrl(reply("action=other&result=cancel")));
    EXPECT_FALSE(ZKWebViewKit::messageWithSafariUrl(std::nullopt));
    auto converted = ZKApiMessageAndUrlConverter::messageWithUrl(reply("action=shareToZK&result=cancel"));
    ASSERT_TRUE(converted) << "the share converter asks the web-share reply first";
    EXPECT_EQ(converted->type, ZKApiMessage::kShareResult);
}

TEST(VelmorWebHelpersTest, JsonOfOutsideTextIsNullWhenUnreadable) {
    // One bracket deeper than the reader allows. The loop's list holds C strings, so this text
    // needs a name of its own to stay alive while the list is walked.
    const std::string deep = std::string(JsonReader::kMaxDepth + 1, '[') + std::string(JsonReader::kMaxDepth + 1, ']');
    for (const std::string text : {"1e999", "-1e400", R"({"ret":1e999})", "{broken", deep.c_str(),
                                   "11052304e05230467://127.0.0.1"}) {
        EXPECT_TRUE(ZKWebViewKit::JSONValue(text).is_null()) << text.substr(0, 40);
    }
    EXPECT_EQ(ZKWebViewKit::JSONValue(std::string(R"({"ret":1})")), (Value{{"ret", 1}}));
}

TEST_F(VelmorWebShareReplyTest, OnlyTheAppsSchemeAtTheCallbackHost) {
    EXPECT_TRUE(ZKWebViewKit::canHanleOpenUrlFromSafari(reply("action=share")));
    // Three near misses: another app's id in the scheme, a host that merely begins with the
    // callback host, and the right address placed in the path of an https one.
    EXPECT_FALSE(ZKWebViewKit::canHanleOpenUrlFromSafari(NSURL::URLWithString("velmor333333://" + host + "/?#a=1")));
    EXPECT_FALSE(ZKWebViewKit::canHanleOpenUrlFromSafari(NSURL::URLWithString("velmor222222://" + host + ".evil/?#a")));
    EXPECT_FALSE(ZKWebViewKit::canHanleOpenUrlFromSafari(NSURL::URLWithString("https://x/velmor222222://" + host)));
}

}  // namespace
}  // namespace velmorwebtest
