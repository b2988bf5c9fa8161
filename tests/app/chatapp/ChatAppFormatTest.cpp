// The records that travel between the app and the chat app on the
// pasteboards: what each request and response writes, the limits, reading
// records back into requests and responses, and both pasteboard layouts.
#include "ChatAppTestSupport.h"

#include "Format/AppCommunicate.h"
#include "Format/AppCommunicateData.h"
#include "Objects/CreateChatRoomResp.h"
#include "Objects/GetMessageFromPXReq.h"
#include "Objects/GetMessageFromPXResp.h"
#include "Objects/JoinChatRoomResp.h"
#include "Objects/LaunchFromPXReq.h"
#include "Objects/PXAppExtendObject.h"
#include "Objects/PXFileObject.h"
#include "Objects/PXImageObject.h"
#include "Objects/PXLocationObject.h"
#include "Objects/PXMediaMessage.h"
#include "Objects/PXMusicObject.h"
#include "Objects/PXTextObject.h"
#include "Objects/PXWebpageObject.h"
#include "Objects/SendAuthReq.h"
#include "Objects/SendAuthResp.h"
#include "Objects/SendMessageToPXReq.h"
#include "Objects/SendMessageToPXResp.h"
#include "Objects/ShowMessageFromPXReq.h"
#include "Objects/ShowMessageFromPXResp.h"
#include "storage/PropertyList.h"

namespace {

using chatapptest::kAppId;

// A share that passes every check. The tests of limits start from it and change one thing each, so
// a refusal can only come from that change. Each call builds new objects, and the media object is
// always a web page, which the casts in those tests rely on.
Ref<SendMessageToPXReq> pageShare(const std::string& url = "https://news.example/1") {
    auto message = PXMediaMessage::message();
    message->title = "星陨杯报名公告：赤焰赛区名额开放";
    message->description = "赛区名额开放";
    auto page = PXWebpageObject::object();
    page->webpageUrl = url;
    message->mediaObject = page;
    auto request = New<SendMessageToPXReq>();
    request->message = message;
    request->scene = 1;
    request->openID = "o-42";
    return request;
}

// Turns a refusal into null, so asserting on the result also checks that the request was accepted.
Ref<AppCommunicateData> written(const Ref<BaseReq>& request) {
    auto record = New<AppCommunicateData>();
    if (!record->ReqToData(request)) return nullptr;
    return record;
}

std::string key(const Ref<AppCommunicateData>& record, const char* name) {
    const auto& list = record->propertList();
    if (!list || !list->contains(name) || !(*list)[name].is_string()) return "<none>";
    return (*list)[name].get<std::string>();
}

// A PNG padded after its end to exactly `size` bytes: still a picture.
Bytes pictureOfSize(std::size_t size) {
    // The size has to be at least that of the small picture, or resize would cut it short. Picture
    // readers stop at the end marker, so the zeros after it do no harm.
    Bytes bytes = chatapptest::pictureBytes(2);
    bytes.resize(size, 0);
    return bytes;
}

// Adds nothing to the base fixture: these tests work on records and pasteboards directly and need
// no chat app to answer.
class ChatAppFormatTest : public chatapptest::DeviceTest {};

TEST_F(ChatAppFormatTest, APageShareWritesTheCommonKeysTheMediaAndTheScene) {
    const auto record = written(pageShare());
    ASSERT_TRUE(record);
    // The record holds the command as a number, while the list holds the same command as text.
    EXPECT_EQ(record->command, 1010u);
    EXPECT_EQ(key(record, "command"), "1010");
    EXPECT_EQ(key(record, "returnFromApp"), "0");
    EXPECT_EQ(key(record, "result"), "1") << "a request carries result 1";
    EXPECT_EQ(key(record, "sdkver"), "1.7.5");
    // An account that was not set leaves its key out altogether; it is not written as empty text.
    EXPECT_EQ(key(record, "account"), "<none>");
    EXPECT_EQ(key(record, "title"), "星陨杯报名公告：赤焰赛区名额开放");
    // 5 is the kind written for a web page, and reading a record back depends on it.
    EXPECT_EQ(key(record, "objectType"), "5");
    EXPECT_EQ(key(record, "mediaUrl"), "https://news.example/1");
    EXPECT_EQ(key(record, "scene"), "1");
    EXPECT_EQ(key(record, "openID"), "o-42");
}

TEST_F(ChatAppFormatTest, LimitsOfAMediaMessageAndItsObject) {
    struct Case {
        const char* what;
        // Receives a request that would pass and changes the part under test.
        std::function<void(SendMessageToPXReq&)> change;
        bool accepted;
    };
    const std::string url10240 = "https://e.example/" + std::string(10240 - 18, 'a');
    // Where a limit has both sides here, the largest accepted size stands next to the smallest
    // refused one, such as 512 and 513 for the title.
    const std::vector<Case> cases{
        {"title of 512", [](auto& r) { r.message->title = std::string(512, 'a'); }, true},
        {"title of 513", [](auto& r) { r.message->title = std::string(513, 'a'); }, false},
        {"title of 512 Chinese characters", [](auto& r) {
             // Each of these characters takes three bytes in UTF-8, 1536 for the title. It passes
             // because the limit counts characters and not bytes.
             std::string t;
             for (int i = 0; i < 512; ++i) t += "赛";
             r.message->title = t;
         }, true},
        {"description of 1025", [](auto& r) { r.message->description = std::string(1025, 'a'); }, false},
        {"thumbnail of 32768 bytes", [](auto& r) { r.message->thumbData = pictureOfSize(32768); }, true},
        {"thumbnail of 32769 bytes", [](auto& r) { r.message->thumbData = pictureOfSize(32769); }, false},
        {"thumbnail that is no picture", [](auto& r) { r.message->thumbData = Bytes(10, 7); }, false},
        {"tag name of 65", [](auto& r) { r.message->mediaTagName = std::string(65, 'a'); }, false},
        {"message ext of 2049", [](auto& r) { r.message->messageExt = std::string(2049, 'a'); }, false},
        {"page address of 10240", [&](auto& r) {
             std::static_pointer_cast<PXWebpageObject>(r.message->mediaObject)->webpageUrl = url10240;
         }, true},
        {"page address of 10241", [&](auto& r) {
             std::static_pointer_cast<PXWebpageObject>(r.message->mediaObject)->webpageUrl = url10240 + "b";
         }, false},
        {"page without address", [](auto& r) {
             std::static_pointer_cast<PXWebpageObject>(r.message->mediaObject)->webpageUrl.reset();
         }, false},
        {"no media object", [](auto& r) { r.message->mediaObject = nullptr; }, false},
        {"no message", [](auto& r) { r.message = nullptr; }, false},
        {"a text object (only received)", [](auto& r) {
             // The text is filled in, so it is the kind of object that gets the request refused
             // and not a missing value.
             auto text = PXTextObject::object();
             text->contentText = "hi";
             r.message->mediaObject = text;
         }, false},
        {"a location object (only received)", [](auto& r) { r.message->mediaObject = PXLocationObject::object(); }, false},
        {"file of 10 MiB", [](auto& r) {
             // 10 * 1024 * 1024 = 10485760, the largest file that is accepted.
             auto file = PXFileObject::object();
             file->fileData = Bytes(10485760, 1);
             r.message->mediaObject = file;
         }, true},
        {"file of 10 MiB and one byte", [](auto& r) {
             auto file = PXFileObject::object();
             file->fileData = Bytes(10485761, 1);
             r.message->mediaObject = file;
         }, false},
        {"file extension of 65", [](auto& r) {
             auto file = PXFileObject::object();
             // Three bytes of data are well within the limit, which leaves the long extension as
             // the only reason to refuse.
             file->fileData = Bytes(3, 1);
             file->fileExtension = std::string(65, 'x');
             r.message->mediaObject = file;
         }, false},
    };
    for (const auto& c : cases) {
        // A new request for every case, since change alters the one it is given.
        auto request = pageShare();
        c.change(*request);
        auto record = New<AppCommunicateData>();
        EXPECT_EQ(record->ReqToData(request), c.accepted) << c.what;
        if (!c.accepted) {
            // The title is itself within its limit in most refused cases, so its absence shows
            // that the whole message is checked before any of it is written.
            EXPECT_EQ(key(record, "title"), "<none>") << c.what << ": nothing of the message is written";
        }
    }
}

TEST_F(ChatAppFormatTest, TextSharesAndSignInRequestsHaveTheirOwnCommandsAndLimits) {
    struct Case {
        const char* what;
        Ref<BaseReq> request;
        bool accepted;
        std::uint64_t command;
    };
    auto text = [](std::string body) {
        auto r = New<SendMessageToPXReq>();
        // This flag, and not the presence of text, selects the text form, which has its own
        // command 1020 and needs no media message.
        r->bText = true;
        r->text = std::move(body);
        return r;
    };
    // Both values are optional so that a missing scope can be told from an empty one: the missing
    // one is refused and the empty one accepted.
    auto signIn = [](std::optional<std::string> scope, std::optional<std::string> state) {
        auto r = New<SendAuthReq>();
        r->scope = std::move(scope);
        r->state = std::move(state);
        return r;
    };
    const std::vector<Case> cases{
        {"text of 10240", text(std::string(10240, 'a')), true, 1020},
        {"text of 10241", text(std::string(10241, 'a')), false, 1020},
        {"empty text", text(""), false, 1020},
        {"sign-in", signIn("snsapi_userinfo", "s1"), true, 1030},
        {"sign-in with an empty scope", signIn("", "s1"), true, 1030},
        {"sign-in without scope", signIn(std::nullopt, "s1"), false, 1030},
        {"sign-in with a state of 1025", signIn("a", std::string(1025, 's')), false, 1030},
        {"get message", New<GetMessageFromPXReq>(), true, 2000},
        {"launch", New<LaunchFromPXReq>(), true, 2040},
    };
    for (const auto& c : cases) {
        auto record = New<AppCommunicateData>();
        EXPECT_EQ(record->ReqToData(c.request), c.accepted) << c.what;
        // Refused requests are checked as well: the command number is set even when ReqToData
        // returns false, so it does not tell whether the request was accepted.
        EXPECT_EQ(record->command, c.command) << c.what;
    }
}

TEST_F(ChatAppFormatTest, ResponsesWriteTheirCommands) {
    struct Case {
        Ref<BaseResp> response;
        std::uint64_t command;
    };
    auto sent = New<SendMessageToPXResp>();
    sent->lang = "zh_CN";
    auto created = New<CreateChatRoomResp>();
    created->extMsg = "ext";
    // Responses have numbers apart from the requests they answer: a share goes out as 1010 or 1020
    // and its answer as 2020.
    const std::vector<Case> cases{{sent, 2020}, {New<SendAuthResp>(), 2030}, {New<ShowMessageFromPXResp>(), 1070},
                                  {created, 2050}, {New<JoinChatRoomResp>(), 2060}};
    for (const auto& c : cases) {
        auto record = New<AppCommunicateData>();
        ASSERT_TRUE(record->RespToData(c.response)) << c.command;
        EXPECT_EQ(record->command, c.command);
    }
    auto record = New<AppCommunicateData>();
    ASSERT_TRUE(record->RespToData(sent));
    EXPECT_EQ(key(record, "language"), "zh_CN");
    // The record is used a second time, and the second response must still write its own keys.
    ASSERT_TRUE(record->RespToData(created));
    EXPECT_EQ(key(record, "messageExt"), "ext");
}

// Builds by hand the kind of list that would be read from a pasteboard, so records can be tried
// that no request would write. If a name is repeated, the last value stays.
Value recordOf(std::initializer_list<std::pair<const char*, Value>> entries) {
    Value list = Value::object();
    for (const auto& [name, value] : entries) list[name] = value;
    return list;
}

TEST_F(ChatAppFormatTest, RecordsReadBackAsRequestsAndResponses) {
    // Without a command the list is not kept at all, even though it has a valid result, and the
    // record converts to neither a request nor a response.
    const AppCommunicateData noCommand(recordOf({{"result", "0"}}));
    EXPECT_EQ(noCommand.command, 0u);
    EXPECT_FALSE(noCommand.propertList());
    EXPECT_FALSE(noCommand.DataToReq());
    EXPECT_FALSE(noCommand.DataToResp());

    // 2010 is read as the answer to a share just as 2020 is, but only 2010 brings the language
    // along.
    const AppCommunicateData answered(
        recordOf({{"command", "2010"}, {"result", "-2"}, {"language", "zh_CN"}, {"country", "CN"}}));
    auto response = std::dynamic_pointer_cast<SendMessageToPXResp>(answered.DataToResp());
    ASSERT_TRUE(response);
    EXPECT_EQ(response->errCode, -2);
    EXPECT_EQ(response->lang, "zh_CN");

    const AppCommunicateData answered2020(recordOf({{"command", "2020"}, {"result", "0"}, {"language", "zh_CN"}}));
    response = std::dynamic_pointer_cast<SendMessageToPXResp>(answered2020.DataToResp());
    ASSERT_TRUE(response);
    EXPECT_FALSE(response->lang) << "a 2020 answer carries the result only";

    // The 1010 that this app writes for a share is read back as a request to show a message: the
    // same command means something else in the other direction.
    const AppCommunicateData show(recordOf({{"command", "1010"}, {"objectType", "5"}, {"mediaUrl", "https://a.example"},
                                            {"openID", "o-1"}, {"account", "grp-7"}}));
    auto request = std::dynamic_pointer_cast<ShowMessageFromPXReq>(show.DataToReq());
    ASSERT_TRUE(request);
    EXPECT_EQ(request->openID, "o-1");
    EXPECT_EQ(show.conversationAccount, "grp-7");
    auto page = std::dynamic_pointer_cast<PXWebpageObject>(request->message->mediaObject);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->webpageUrl, "https://a.example");

    const AppCommunicateData unknownKind(recordOf({{"command", "1010"}, {"objectType", "11"}}));
    EXPECT_FALSE(unknownKind.DataToReq()) << "a message of an unknown kind gives no request";
    // The kind is decimal text, read whole: "5abc" is no web page.
    for (const char* kind : {"5abc", " 5", "+5", "5.0", "99999999999999999999"}) {
        // Common number parsers skip a leading space, take a plus sign or stop at the first
        // letter; none of that is allowed here. The last value is too large for a 64-bit integer
        // and must be refused, not wrapped round.
        const AppCommunicateData odd(recordOf({{"command", "1010"}, {"objectType", kind}, {"mediaUrl", "https://a.example"}}));
        EXPECT_FALSE(odd.DataToReq()) << kind;
    }
    // A missing kind is not replaced by a default, although the address alone might suggest a web
    // page.
    const AppCommunicateData noKind(recordOf({{"command", "1010"}, {"mediaUrl", "https://a.example"}}));
    EXPECT_FALSE(noKind.DataToReq());

    // A launch needs no objectType: its message carries only the two texts.
    const AppCommunicateData launch(recordOf({{"command", "2040"}, {"messageExt", "e"}, {"messageAction", "a"}}));
    auto launched = std::dynamic_pointer_cast<LaunchFromPXReq>(launch.DataToReq());
    ASSERT_TRUE(launched);
    EXPECT_EQ(launched->message->messageExt, "e");
    EXPECT_EQ(launched->message->messageAction, "a");
}

TEST_F(ChatAppFormatTest, LocationsReadAsLongitudeThenLatitude) {
    struct Case {
        const char* text;
        double lng, lat;
    };
    // -1000 lies outside any real longitude or latitude and marks a place that could not be read.
    // One bad half spoils both: "121.47|31.23x" gives -1000 twice, although 121.47 is fine. "inf"
    // and "nan" are refused too, though C's own number parsing takes them.
    const std::vector<Case> cases{
        {"121.47|31.23", 121.47, 31.23}, {"-73.5|-40", -73.5, -40},  {"121.47", -1000, -1000},
        {"1|2|3", -1000, -1000},          {"", -1000, -1000},          {"|", -1000, -1000},
        {"121.47abc|31.23", -1000, -1000}, {"121.47|31.23x", -1000, -1000}, {" 121.47|31.23", -1000, -1000},
        {"inf|31.23", -1000, -1000},     {"121.47|nan", -1000, -1000}};
    for (const auto& c : cases) {
        const std::string text = c.text;
        // Kind 14 is a location, and its text travels as raw bytes under the key that files use
        // for their contents.
        const AppCommunicateData record(recordOf({{"command", "1010"}, {"objectType", "14"},
                                                  {"fileData", PropertyList::dataValue(toBytes(text))}}));
        auto request = std::dynamic_pointer_cast<ShowMessageFromPXReq>(record.DataToReq());
        // Text that cannot be read still gives a request with a location in it; only the
        // coordinates show the failure.
        ASSERT_TRUE(request) << c.text;
        auto location = std::dynamic_pointer_cast<PXLocationObject>(request->message->mediaObject);
        ASSERT_TRUE(location) << c.text;
        EXPECT_DOUBLE_EQ(location->lng, c.lng) << c.text;
        EXPECT_DOUBLE_EQ(location->lat, c.lat) << c.text;
    }
}

TEST_F(ChatAppFormatTest, TheNewerLayoutKeepsTheUsersTextAsideAndPutsItBack) {
    auto board = UIPasteboard::generalPasteboard();
    // The newer layout shares the general pasteboard with the user, so writing a record would lose
    // whatever was copied there.
    board->setString("我的剪贴板");
    auto record = written(pageShare());
    ASSERT_TRUE(AppCommunicate::setAppCommunicateData(record, std::string(kAppId)));
    const auto stored = PropertyList::parse(*board->dataForPasteboardType("content"));
    ASSERT_TRUE(stored);
    // The text is stored beside the app's own entry, in the same dictionary that replaces it on
    // the pasteboard.
    EXPECT_EQ((*stored)["old_text"], "我的剪贴板");
    EXPECT_EQ((*stored)[kAppId]["command"], "1010");

    // One read does two things: it takes the record away and puts the user's text back.
    const auto back = AppCommunicate::appCommunicateDataForAppID(kAppId);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->command, 1010u);
    EXPECT_EQ(board->string(), "我的剪贴板") << "the user's text is back after the exchange";
    EXPECT_FALSE(AppCommunicate::appCommunicateDataForAppID(kAppId)) << "a record is read once";
}

TEST_F(ChatAppFormatTest, TheOlderLayoutKeepsOtherAppsEntriesAndTheFileDataApart) {
    // The system is set before the record is made, because ReqToData already decides by it where
    // the file data goes.
    useSystem("6.1");
    auto file = PXFileObject::object();
    file->fileExtension = "txt";
    file->fileData = toBytes("hello");
    auto request = pageShare();
    request->message->mediaObject = file;
    auto record = written(request);
    ASSERT_TRUE(record);
    EXPECT_EQ(key(record, "fileData"), "<none>") << "older systems carry file data beside the list";
    ASSERT_TRUE(record->fileData);

    auto other = written(pageShare());
    // The other app's entry is written first, so the second write has to add to the list and not
    // replace it.
    ASSERT_TRUE(AppCommunicate::setAppCommunicateData(other, std::string("otherapp")));
    ASSERT_TRUE(AppCommunicate::setAppCommunicateData(record, std::string(kAppId)));
    const auto stored = PropertyList::parse(*UIPasteboard::pasteboardWithName("parla_data", false)
                                                ->dataForPasteboardType("content"));
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->contains("otherapp")) << "both apps' entries are there until one reads";
    EXPECT_TRUE(stored->contains(kAppId));
    // A named pasteboard that is not persistent goes away with the app that made it, and the
    // record has to outlast the switch.
    EXPECT_TRUE(UIPasteboard::pasteboardWithName("parla_data", false)->isPersistent());

    const auto back = AppCommunicate::appCommunicateDataForAppID(kAppId);
    ASSERT_TRUE(back);
    // The bytes were stored apart from the list, and reading must bring the two together again
    // before the request is built.
    auto show = std::dynamic_pointer_cast<ShowMessageFromPXReq>(back->DataToReq());
    ASSERT_TRUE(show);
    auto readFile = std::dynamic_pointer_cast<PXFileObject>(show->message->mediaObject);
    ASSERT_TRUE(readFile);
    EXPECT_EQ(readFile->fileData, toBytes("hello"));
    EXPECT_EQ(readFile->fileExtension, "txt");
}

TEST_F(ChatAppFormatTest, ABoardThatDoesNotParseIsLeftAndANonDictionaryIsConsumed) {
    auto board = UIPasteboard::generalPasteboard();
    // Data that cannot be parsed may belong to someone else, so reading it gives nothing and
    // leaves it exactly as it was.
    board->setData(toBytes("not a property list"), "content");
    EXPECT_FALSE(AppCommunicate::appCommunicateDataForAppID(kAppId));
    EXPECT_EQ(board->dataForPasteboardType("content"), toBytes("not a property list"));

    // This one parses, but an array cannot hold entries by app id. It gives no record either, yet
    // it is used up: the data under the type becomes empty.
    board->setData(PropertyList::serialize(Value::array({"a", "b"}), PropertyList::Format::Binary), "content");
    EXPECT_FALSE(AppCommunicate::appCommunicateDataForAppID(kAppId));
    EXPECT_EQ(board->dataForPasteboardType("content"), Bytes{});
}

TEST_F(ChatAppFormatTest, ThumbnailsStepDownInQualityUntilTheyFit) {
    const auto& qualities = PXMediaMessage::thumbnailQualities();
    ASSERT_EQ(qualities.size(), 7u);
    // The steps are kept as floats, and 0.6f widened to double is not equal to 0.6, so the
    // comparison has to start from the float.
    EXPECT_DOUBLE_EQ(qualities.front(), static_cast<double>(0.6f));
    // Taking 0.1 from 0.6 five times in float arithmetic leaves 0.10000002 and not exactly 0.1.
    // For the same reason the last step is only compared with a very small number and not with
    // zero.
    EXPECT_NEAR(qualities[5], 0.10000002, 1e-7);
    EXPECT_LT(qualities.back(), 1e-6);

    auto message = PXMediaMessage::message();
    message->thumbData = toBytes("kept");
    message->setThumbImage(nullptr);
    EXPECT_EQ(message->thumbData, toBytes("kept")) << "no image leaves the thumbnail as it was";

    // Noise does not compress: the stored thumbnail is the encoding at the
    // first quality that fits, every earlier quality being too large.
    for (const int side : {120, 260, 400}) {
        SCOPED_TRACE(side);
        std::vector<std::uint8_t> noise(static_cast<std::size_t>(side * side * 4));
        // A fixed seed gives the same noise on every run.
        std::uint32_t seed = 12345;
        for (auto& byte : noise) {
            seed = seed * 1103515245u + 12345u;
            // The top byte is used because the low bits of such a generator repeat after a short
            // while, and a pattern would compress.
            byte = static_cast<std::uint8_t>(seed >> 24);
        }
        const auto noisy = UIImage::imageWithPixels(side, side, std::move(noise));
        auto thumb = PXMediaMessage::message();
        thumb->setThumbImage(noisy);
        ASSERT_TRUE(thumb->thumbData);
        // The number of qualities stands for "not found", as no real index reaches it.
        std::size_t chosen = qualities.size();
        for (std::size_t i = 0; i < qualities.size(); ++i) {
            // Encodes the picture again at each step and looks for the same bytes, which works
            // because the encoder gives the same output for the same picture and quality.
            const Bytes encoded = UIImageJPEGRepresentation(noisy, static_cast<CGFloat>(qualities[i]));
            if (encoded == *thumb->thumbData) {
                chosen = i;
                break;
            }
            EXPECT_GT(encoded.size(), PXMediaMessage::kThumbnailLimit) << "quality " << qualities[i] << " was skipped";
        }
        ASSERT_LT(chosen, qualities.size()) << "the thumbnail is an encoding at one of the qualities";
        // The last quality is kept even if its result is still too large, because there is no
        // lower step to try. The limit can therefore only be checked when an earlier one was
        // chosen.
        if (chosen + 1 < qualities.size()) {
            EXPECT_LE(thumb->thumbData->size(), PXMediaMessage::kThumbnailLimit);
        }
    }

    auto small = PXMediaMessage::message();
    // An 8 pixel picture fits at the first quality, so the loop of steps must stop there and not
    // lower the quality without need.
    small->setThumbImage(UIImage::imageWithData(chatapptest::pictureBytes(8)));
    ASSERT_TRUE(small->thumbData);
    EXPECT_LE(small->thumbData->size(), PXMediaMessage::kThumbnailLimit);
    EXPECT_EQ(*small->thumbData, UIImageJPEGRepresentation(UIImage::imageWithData(chatapptest::pictureBytes(8)),
                                                           static_cast<CGFloat>(qualities.front())))
        << "a small picture is encoded once, at the first quality";
}

}  // namespace
