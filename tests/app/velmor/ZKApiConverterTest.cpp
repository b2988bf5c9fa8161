// Share messages into the IM app's URLs (with their limits and board data),
// and the IM app's URLs back into messages.
#include "VelmorTestSupport.h"

#include "core/ValueObject.h"
#include "storage/NSKeyedArchiver.h"
#include "storage/PropertyList.h"
#include "ZKApi/Converter/ZKApiMessageAndUrlConverter.h"
#include "ZKApi/Converter/ZKApiURLDecoder.h"
#include "ZKApi/Converter/ZKApiURLEncoder.h"
#include "ZKApi/Store/ZKOpenApiUtility.h"
#include "ZKApi/Objects/ZKApiFileObject.h"
#include "ZKApi/Objects/ZKApiImageArrayForLumioObject.h"
#include "ZKApi/Objects/ZKApiImageObject.h"
#include "ZKApi/Objects/ZKApiMessage.h"
#include "ZKApi/Objects/ZKApiResultObject.h"
#include "ZKApi/Objects/ZKApiTextObject.h"
#include "ZKApi/Objects/ZKApiURLObject.h"
#include "ZKApi/Objects/ZKApiWebImageObject.h"

namespace {

// Runs the converter without opening any URL: messages go in, and the tests look at the URL items
// and at the data left in the shared store.
class ZKApiConverterTest : public velmortest::DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        // Set after the base SetUp, which resets the store. The converter reads both: they come
        // back as callback_name and thirdAppDisplayName.
        ZKApiDatastore::instance().scheme = velmortest::kCallbackScheme;
        ZKApiDatastore::instance().appName = "随纪";
    }
    // An absent result means the converter refused the message; the limit tests rest on that.
    static std::optional<NSURL> convert(const Ref<ZKApiObject>& object, std::uint64_t type = 5) {
        return ZKApiMessageAndUrlConverter::urlWithMessage(ZKApiMessage::messageWithObject(object, type));
    }
    // A URL that cannot be decoded gives an empty map, so the comparison fails instead of the test
    // crashing.
    static std::map<std::string, std::string> itemsOf(const std::optional<NSURL>& url) {
        auto decoder = ZKApiURLDecoder::decoderWithUrl(url);
        return decoder ? decoder->queryItem : std::map<std::string, std::string>{};
    }
    // The bytes are filler and no real picture; it is the two sizes that count.
    static Ref<ZKApiImageObject> image(std::size_t data, std::size_t preview) {
        return ZKApiExtendObject::objectWithData<ZKApiImageObject>(Bytes(data, 1), Bytes(preview, 2), "图",
                                                                   std::nullopt);
    }
};

TEST_F(ZKApiConverterTest, LimitsAtTheirEdges) {
    // Each limit is tried at its last allowed size and one beyond. 5242880 is 5 MiB for the image
    // and 1048576 is 1 MiB for its preview; an image within its limit still fails if the preview
    // is too large.
    struct Case {
        const char* what;
        Ref<ZKApiObject> object;
        std::uint64_t type;
        bool converts;
    } cases[] = {
        {"text of 1536", ZKApiTextObject::objectWithText(std::string(1536, 'x')), 5, true},
        {"text of 1537", ZKApiTextObject::objectWithText(std::string(1537, 'x')), 5, false},
        {"empty text", ZKApiTextObject::objectWithText(std::string()), 5, false},
        {"image at both limits", image(5242880, 1048576), 5, true},
        {"image one byte over", image(5242881, 1), 5, false},
        {"preview one byte over", image(1, 1048577), 5, false},
        {"empty image", image(0, 0), 5, false},
    };
    for (auto& c : cases) EXPECT_EQ(convert(c.object, c.type).has_value(), c.converts) << c.what;

    // Varies title and description over a short fixed text, so the text's own limit plays no part.
    // ASCII letters make characters and bytes the same number.
    auto titled = [](std::size_t length, std::size_t description) {
        auto text = ZKApiTextObject::objectWithText("正文");
        text->title = std::string(length, 'a');
        text->description = std::string(description, 'd');
        return text;
    };
    EXPECT_TRUE(convert(titled(128, 512)));
    EXPECT_FALSE(convert(titled(129, 1)));
    EXPECT_FALSE(convert(titled(1, 513)));
    // Type 8 has its own limits, including a lower one for the title: 4 passes, 3 and 26 do not.
    // Its description may be longer than the 512 of type 5, but 701 is refused.
    EXPECT_TRUE(convert(titled(4, 10), 8));
    EXPECT_FALSE(convert(titled(3, 10), 8));
    EXPECT_FALSE(convert(titled(26, 10), 8));
    EXPECT_FALSE(convert(titled(4, 701), 8));

    auto link = [](std::size_t length) {
        return ZKApiURLObject::objectWithURL(NSURL::URLWithString("https://a.example/" + std::string(length - 18, 'p')),
                                             "标题");
    };
    EXPECT_TRUE(convert(link(1024)));
    EXPECT_FALSE(convert(link(1025)));
    auto untitled = ZKApiURLObject::objectWithURL(NSURL::URLWithString("https://a.example/"));
    EXPECT_FALSE(convert(untitled));
    untitled->cflag = ZKApiObject::kFlagFavorites;
    EXPECT_TRUE(convert(untitled)) << "favourites need no title";
}

TEST_F(ZKApiConverterTest, ShareURLsCarryTheirItemsAndBoardData) {
    auto text = ZKApiTextObject::objectWithText("星陨杯 & 报名");
    text->title = "标题";
    auto url = convert(text);
    ASSERT_TRUE(url);
    EXPECT_EQ(url->scheme(), "mzkapi");
    EXPECT_EQ(url->host(), "share");
    EXPECT_EQ(url->path(), "/to_fri");
    auto items = itemsOf(url);
    EXPECT_EQ(items["file_type"], "text");
    // The text travels as Base64, which keeps its "&" and its Chinese characters from disturbing
    // the query.
    EXPECT_EQ(ZKOpenApiUtility::UTF8StringWithBase64String(items["file_data"]), "星陨杯 & 报名");
    EXPECT_EQ(ZKOpenApiUtility::UTF8StringWithBase64String(items["thirdAppDisplayName"]), "随纪");
    EXPECT_EQ(items["callback_name"], velmortest::kCallbackScheme);
    EXPECT_EQ(items["shareType"], "0");
    // Counted rather than read with [], which would add the key and return an empty string.
    EXPECT_EQ(items.count("generalpastboard"), 0u);

    auto file = ZKApiExtendObject::objectWithData<ZKApiFileObject>(Bytes{1}, std::nullopt, "f", std::nullopt);
    EXPECT_EQ(itemsOf(convert(file))["fileName"], "") << "a file without name";
    EXPECT_EQ(itemsOf(convert(file))["file_type"], "localFile");
    // The file's bytes are not put into the URL but left in the store's large data for the IM app
    // to fetch.
    EXPECT_EQ(ZKApiDatastore::instance().getApiLargeData()["file_data"], PropertyList::dataValue(Bytes{1}));

    // Puts a known byte on the board first, so that any write by the next conversion would show.
    ZKApiDatastore::instance().setApiLargeData(Value{{"file_data", PropertyList::dataValue(Bytes{5})}});
    auto web = ZKApiWebImageObject::objectWithPreviewImageURL(NSURL::URLWithString("https://img.example/a.png"), "t",
                                                              std::nullopt);
    auto webItems = itemsOf(convert(web));
    EXPECT_EQ(webItems["objectlocation"], "pasteboard");
    EXPECT_EQ(ZKApiDatastore::instance().getApiLargeData()["file_data"], PropertyList::dataValue(Bytes{5}))
        << "a web picture writes nothing to the board";

    // The last argument, 7, is a kind without a name of its own; the link still converts and is
    // marked "unknown".
    auto unknown = ZKApiURLObject::objectWithURL(NSURL::URLWithString("https://a.example/"), "t", std::nullopt,
                                                 std::nullopt, std::nullopt, 7);
    EXPECT_EQ(itemsOf(convert(unknown))["file_type"], "unknown");

    // 25 pictures are five too many. The list is cut, not refused, and the board gets the same 20.
    std::vector<Bytes> pictures(25, Bytes{1});
    auto list = ZKApiImageArrayForLumioObject::objectWithimageDataArray(pictures, "组图");
    ASSERT_TRUE(convert(list, 7));
    EXPECT_EQ(list->imageDataArray->size(), 20u) << "the object keeps the first 20";
    EXPECT_EQ(ZKApiDatastore::instance().getApiLargeData()["image_data_list"].size(), 20u);
}

TEST_F(ZKApiConverterTest, RawValuesCannotAddItems) {
    // The id is not Base64-coded like the text, so its "&" must be escaped. Left plain, it would
    // start a second callback_name, and the last of two equal keys wins in the decoder. The "="
    // may stay, because items are split at the first one.
    ZKApiDatastore::instance().openId = "A1&callback_name=evil";
    auto url = convert(ZKApiTextObject::objectWithText("x"));
    ASSERT_TRUE(url);
    auto items = itemsOf(url);
    EXPECT_EQ(items["callback_name"], velmortest::kCallbackScheme);
    EXPECT_EQ(items["openId"], "A1%26callback_name=evil");
    // Without items the URL gets no "?" at its end.
    EXPECT_EQ(ZKApiURLEncoder::urlWithScheme(std::string("mzkapi"), "share", "/to_fri", Value::object())
                  ->absoluteString(),
              "mzkapi://share/to_fri");
    EXPECT_FALSE(ZKApiURLEncoder::urlWithScheme(std::nullopt, "h", "", Value::object()));
}

TEST_F(ZKApiConverterTest, RepliesAndRequestsOfTheIMApp) {
    auto message = [](const std::string& url) { return ZKApiMessageAndUrlConverter::messageWithUrl(NSURL::URLWithString(url)); };
    auto result = message("ZK41E07A83://response_from_zk?error=0");
    ASSERT_TRUE(result);
    // The host chooses the kind of message: response_from_zk gives type 6, with an outcome as its
    // object.
    EXPECT_EQ(result->type, 6u);
    auto outcome = as<ZKApiResultObject>(result->object);
    EXPECT_EQ(outcome->error, "0");
    // A missing description stays absent and is not turned into an empty string.
    EXPECT_FALSE(outcome->errorDescription);
    // The Base64 text contains a "+", which must stay a plus; read as a space, it would spoil the
    // description.
    auto failed = message("ZK41E07A83://response_from_zk?error=-1&error_description=5Y+R6YCB5aSx6LSl");
    EXPECT_EQ(as<ZKApiResultObject>(failed->object)->errorDescription, "发送失败");
    // A reply without an error item says nothing about the outcome, so it yields no message at
    // all.
    EXPECT_FALSE(message("ZK41E07A83://response_from_zk"));
    EXPECT_FALSE(message("ZK41E07A83://other_host?error=0"));
    // Under request_from_zk the path decides: /pick gives type 3, while /view gives type 1 and
    // builds the object named by file_type.
    EXPECT_EQ(message("ZK41E07A83://request_from_zk/pick?x=1")->type, 3u);
    auto view = message("ZK41E07A83://request_from_zk/view?file_type=text&file_data=5pif&title=5qCH");
    ASSERT_TRUE(view);
    EXPECT_EQ(view->type, 1u);
    EXPECT_EQ(as<ZKApiTextObject>(view->object)->text, "星");

    // Split at the first "=" only, so a value may contain more of them. The later a replaces the
    // earlier, b without "=" is dropped, and c with nothing after it is kept as empty.
    auto decoder = ZKApiURLDecoder::decoderWithUrl(NSURL::URLWithString("s://h/p?a=1=2&b&a=3&c="));
    EXPECT_EQ(decoder->queryItem, (std::map<std::string, std::string>{{"a", "3"}, {"c", ""}}));
    EXPECT_EQ(ZKApiURLDecoder::decoderWithUrl(NSURL::URLWithString("s://h/p?k=1=2"))->queryItem["k"], "1=2");
}

}  // namespace
