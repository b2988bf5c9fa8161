/*
 * Converts between share messages and URLs, in both directions. Outgoing, urlWithMessage checks
 * the texts, picks a branch by the object's class, and collects query items. Share kinds put their
 * large bytes on the ZKApiDatastore board and end in urlWithQueryItem, while payment, chat,
 * friend, game and group-card objects have builders that go straight to zkFinish. Incoming,
 * messageWithUrl picks a reader by host, and getObjectByUrl joins the URL's items with the board's
 * bytes. Both directions must agree on item names, file_type values and board keys. The current
 * share object is kept per thread and must be set before the conversion that needs its flags.
 */
#include "ZKApi/Converter/ZKApiMessageAndUrlConverter.h"

#include "core/ValueObject.h"
#include "foundation/StringUtil.h"
#include "Common/Tools/KwApiTool.h"
#include "storage/NSKeyedArchiver.h"
#include "storage/PropertyList.h"
#include "ZKApi/Converter/ZKApiURLDecoder.h"
#include "ZKApi/Converter/ZKApiURLEncoder.h"
#include "ZKApi/Core/ZKApiLog.h"
#include "ZKApi/Objects/ZKApiAddFriendObject.h"
#include "ZKApi/Objects/ZKApiAudioObject.h"
#include "ZKApi/Objects/ZKApiCommonContentObject.h"
#include "ZKApi/Objects/ZKApiFileObject.h"
#include "ZKApi/Objects/ZKApiGameConsortiumBindingGroupObject.h"
#include "ZKApi/Objects/ZKApiGroupChatObject.h"
#include "ZKApi/Objects/ZKApiGroupTribeImageObject.h"
#include "ZKApi/Objects/ZKApiImageArrayForLumioObject.h"
#include "ZKApi/Objects/ZKApiJoinGroupObject.h"
#include "ZKApi/Objects/ZKApiMessage.h"
#include "ZKApi/Objects/ZKApiNewsObject.h"
#include "ZKApi/ZKWebViewKit.h"
#include "ZKApi/Objects/ZKApiPayObject.h"
#include "ZKApi/Objects/ZKApiResultObject.h"
#include "ZKApi/Objects/ZKApiTextObject.h"
#include "ZKApi/Objects/ZKApiVideoForLumioObject.h"
#include "ZKApi/Objects/ZKApiVideoObject.h"
#include "ZKApi/Objects/ZKApiWPAObject.h"
#include "ZKApi/Objects/ZKApiWebImageObject.h"
#include "ZKApi/Store/ZKApiDatastore.h"
#include "ZKApi/Store/ZKOpenApiUtility.h"

namespace {

// Text and URL limits count UTF-16 units, data and preview limits count bytes (5,242,880 and
// 1,048,576), and the last one counts images. A value equal to its limit still passes, since the
// tests use "greater than".
constexpr std::size_t kZKTextMax = 1536;
constexpr std::size_t kZKDataMax = 0x500000;
constexpr std::size_t kZKPreviewMax = 0x100000;
constexpr std::size_t kZKUrlMax = 1024;
constexpr std::size_t kZKLumioImagesMax = 20;

// Each thread has its own slot, so conversions on different threads do not see each other's flags.
// The slot keeps its object until setCurrentShareObject replaces it.
thread_local Ref<ZKApiObject> zkCurrentShareObject;

// An absent text counts as length 0, so it passes any upper limit; a required text needs a zkEmpty
// test as well.
std::size_t zkLength(const std::optional<std::string>& text) { return text ? str::utf16Length(*text) : 0; }
bool zkEmpty(const std::optional<std::string>& text) { return !text || text->empty(); }
bool zkEmptyData(const std::optional<Bytes>& data) { return !data || data->empty(); }

// When the encoder returns nothing the key is left out altogether, so a reader finds it missing
// rather than empty.
void zkSetB64(Value& items, const char* key, const std::optional<std::string>& value) {
    if (auto b64 = ZKOpenApiUtility::base64EncodedStringWithUTF8String(value)) items[key] = *b64;
}

void zkSetURL(Value& items, const char* key, const std::optional<NSURL>& url) {
    if (url) zkSetB64(items, key, url->absoluteString());
}

// For values that go in without base64. A present but empty string is still written, so callers
// that want it left out test zkEmpty first.
void zkSetRaw(Value& items, const char* key, const std::optional<std::string>& value) {
    if (value) items[key] = *value;
}

void zkSetTitleDescription(Value& items, const Ref<ZKApiObject>& object) {
    zkSetB64(items, "title", object->title);
    zkSetB64(items, "description", object->description);
}

// Writes both callback keys or neither, unlike zkCommonItems, which sets callback_type even when
// no scheme is stored.
void zkSetCallback(Value& items) {
    const auto& scheme = ZKApiDatastore::instance().scheme;
    if (!scheme) return;
    items["callback_type"] = "scheme";
    items["callback_name"] = *scheme;
}

// The starting items of the share kinds built in urlWithMessage; each branch then adds its own
// file_type and payload.
Value zkCommonItems(const Ref<ZKApiObject>& object) {
    Value items = Value::object();
    items["src_type"] = "app";
    items["version"] = "1";
    items["callback_type"] = "scheme";
    zkSetRaw(items, "callback_name", ZKApiDatastore::instance().scheme);
    zkSetTitleDescription(items, object);
    zkSetB64(items, "thirdAppDisplayName", ZKApiDatastore::instance().appName);
    return items;
}

// The checks shared by the extend, image and file builders.
bool zkCheckExtend(const Ref<ZKApiExtendObject>& object, const char* nilText, const char* bigText) {
    // Missing and zero-length data fail alike, and this test must come first because the size test
    // below dereferences the data.
    if (zkEmptyData(object->data)) {
        ZKAPI_LOG(nilText);
        return false;
    }
    if (object->data->size() > kZKDataMax) {
        ZKAPI_LOG(bigText);
        return false;
    }
    // The preview is optional, so only a present one can fail: 1,048,576 bytes pass and one more
    // is refused.
    if (object->previewImageData && object->previewImageData->size() > kZKPreviewMax) {
        ZKAPI_LOG("param error: preview image data is too big");
        return false;
    }
    return true;
}

// The names returned for the four known types are the kinds getObjectByUrl reads back, so both
// lists must change together.
const char* zkURLFileType(std::int32_t contentType) {
    switch (contentType) {
        case ZKApiURLObject::kLink: return "url";
        case ZKApiURLObject::kAudio: return "audio";
        case ZKApiURLObject::kVideo: return "video";
        case ZKApiURLObject::kNews: return "news";
        default: return "unknown";
    }
}

// Gives nullopt when the item is absent, so the optional fields of the objects built from it stay
// unset.
std::optional<std::string> zkDecodeB64Item(const Ref<ZKApiURLDecoder>& decoder, const char* key) {
    auto value = decoder->item(key);
    return value ? ZKOpenApiUtility::UTF8StringWithBase64String(*value) : std::nullopt;
}

// The board's content may be something other than a dictionary, so its shape is tested before the
// key is looked up.
std::optional<Bytes> zkLargeDataBytes(const Value& large, const char* key) {
    if (!large.is_object() || !large.contains(key)) return std::nullopt;
    return PropertyList::dataBytes(large.at(key));
}

// Elements that yield no bytes are skipped, so the list can be shorter than the stored array:
// three elements with one unreadable give two images. An empty array gives an empty list, while a
// missing or non-array value gives nullopt.
std::optional<std::vector<Bytes>> zkLargeDataList(const Value& large, const char* key) {
    if (!large.is_object() || !large.contains(key) || !large.at(key).is_array()) return std::nullopt;
    std::vector<Bytes> list;
    for (const auto& element : large.at(key)) {
        if (auto bytes = PropertyList::dataBytes(element)) list.push_back(std::move(*bytes));
    }
    return list;
}

std::optional<NSURL> zkFinish(const char* scheme, const char* host, const char* path, const Value& items) {
    return ZKApiURLEncoder::urlWithScheme(std::string(scheme), host, path, items);
}

// Without a stored scheme none of the four keys is written, src_type and version included.
void zkSetCallbackExtras(Value& items) {
    if (!ZKApiDatastore::instance().scheme) return;
    items["src_type"] = "app";
    items["version"] = "1";
    zkSetCallback(items);
}

// Refuses an object without an order number or app info, then sends both as they are, without
// base64. It does not pass through urlWithQueryItem, so it sets messagetype itself and the URL
// gets no shareType, openId or cflag.
std::optional<NSURL> zkUrlWithPayObject(const Ref<ZKApiPayObject>& object, std::uint64_t type) {
    if (zkEmpty(object->OrderNo)) {
        ZKAPI_LOG("param error: PayID is nil");
        return std::nullopt;
    }
    if (zkEmpty(object->AppInfo)) {
        ZKAPI_LOG("param error: PayAppInfo is nil");
        return std::nullopt;
    }
    Value items = Value::object();
    items["src_type"] = "app";
    items["version"] = "1";
    items["callback_type"] = "scheme";
    items["order_no"] = *object->OrderNo;
    items["app_info"] = *object->AppInfo;
    zkSetRaw(items, "callback_name", ZKApiDatastore::instance().scheme);
    zkSetTitleDescription(items, object);
    zkSetB64(items, "thirdAppDisplayName", ZKApiDatastore::instance().appName);
    if (type == ZKApiMessage::kGetResponse) items["messagetype"] = "responsefromapp";
    return zkFinish("mzkapiwallet", "wallet", "/pay", items);
}

// Serves both one-to-one and group chats, which differ only in chat_type and in whose number goes
// into "uin". The caller must have checked that the number is not empty.
std::optional<NSURL> zkUrlWithChat(const char* chatType, const std::string& number, const Ref<ZKApiObject>& object) {
    Value items = Value::object();
    items["chat_type"] = chatType;
    items["src_type"] = "app";
    items["version"] = "1";
    items["uin"] = number;
    zkSetCallback(items);
    const std::string name = KwApiTool::getAppDisplayName();
    // An empty app name is replaced by a fixed label here, whereas zkUrlWithAddFriend leaves the
    // name out.
    zkSetB64(items, "thirdAppDisplayName", name.empty() ? std::string("返回") : name);
    zkSetTitleDescription(items, object);
    return zkFinish("mzkwpa", "im", "/chat", items);
}

// Only openID is required. An empty remark is dropped, but subID is written whenever it is
// present, even if empty.
std::optional<NSURL> zkUrlWithAddFriend(const Ref<ZKApiAddFriendObject>& object) {
    if (zkEmpty(object->openID)) {
        ZKAPI_LOG("urlWithAddFriendObject param error: openID is nil");
        return std::nullopt;
    }
    Value items = Value::object();
    items["addfriend_to_openid"] = *object->openID;
    zkSetRaw(items, "addfriend_sourceid", object->subID);
    if (!zkEmpty(object->remark)) zkSetB64(items, "addfriend_remark", object->remark);
    zkSetRaw(items, "openId", ZKApiDatastore::instance().openId);
    zkSetCallbackExtras(items);
    const std::string name = KwApiTool::getAppDisplayName();
    if (!name.empty()) zkSetB64(items, "addfriend_displayname", name);
    zkSetTitleDescription(items, object);
    return zkFinish("mzkopensdkfriend", "friend", "/addfriend", items);
}

// Has no required field: whichever of the signature, union and zone values are absent are simply
// left out of the URL.
std::optional<NSURL> zkUrlWithGameBinding(const Ref<ZKApiGameConsortiumBindingGroupObject>& object) {
    Value items = Value::object();
    zkSetRaw(items, "openId", ZKApiDatastore::instance().openId);
    zkSetRaw(items, "appid", ZKApiDatastore::instance().appId);
    zkSetRaw(items, "signature", object->signature);
    zkSetRaw(items, "unionid", object->unionid);
    zkSetRaw(items, "zoneid", object->zoneID);
    std::optional<std::string> name = object->appDisplayName;
    // Only an absent name falls back to the app's own. A name set to "" counts as given and is
    // passed on.
    if (!name) {
        const std::string own = KwApiTool::getAppDisplayName();
        if (!own.empty()) name = own;
    }
    zkSetB64(items, "displayName", name);
    zkSetCallbackExtras(items);
    zkSetTitleDescription(items, object);
    return zkFinish("mzkgamebindinggroup", "game", "/bindinggroup", items);
}

// An empty number or key is left out without refusing the object, and source and card_type are
// added only when a callback scheme is stored.
std::optional<NSURL> zkUrlWithJoinGroup(const Ref<ZKApiJoinGroupObject>& object) {
    Value items = Value::object();
    if (!zkEmpty(object->groupUin)) items["uin"] = *object->groupUin;
    if (!zkEmpty(object->groupKey)) items["key"] = *object->groupKey;
    if (ZKApiDatastore::instance().scheme) {
        items["source"] = "external";
        items["card_type"] = "group";
    }
    zkSetCallbackExtras(items);
    zkSetTitleDescription(items, object);
    return zkFinish("mzkapi", "card", "/show_pslcard", items);
}

}  // namespace

// Tests run in the order preview, title, address, and the first failure decides which log line
// appears.
bool ZKApiMessageAndUrlConverter::checkURLObject(const ZKApiURLObject& object) {
    if (object.previewImageData && object.previewImageData->size() > kZKPreviewMax) {
        ZKAPI_LOG("param error: preview image data is too big");
        return false;
    }
    // The title may be missing only when cflag equals kFlagFavorites as a whole value; a
    // combination with another flag does not match.
    if (zkEmpty(object.title) && object.cflag != ZKApiObject::kFlagFavorites) {
        ZKAPI_LOG("param error: title is nil");
        return false;
    }
    // A missing URL turns into "", so one test covers both a missing and an empty address.
    const std::string link = object.url ? object.url->absoluteString() : "";
    if (link.empty()) {
        ZKAPI_LOG("param error: url is nil");
        return false;
    }
    if (str::utf16Length(link) > kZKUrlMax) {
        ZKAPI_LOG("param error: url is too long");
        return false;
    }
    return true;
}

// Dereferences the object at once, so urlWithMessage tests it for null before calling.
bool ZKApiMessageAndUrlConverter::checkTitleAndDescription(const ZKApiMessage& message) {
    const auto& object = *message.object;
    const std::size_t title = zkLength(object.title), description = zkLength(object.description);
    // Group-tribe shares need both texts and have lower bounds too, and the general limits below
    // are skipped for them. A 600-unit description passes here but would fail the 512 limit of
    // other types, and a 3-unit title fails here. This refusal writes no log line.
    if (message.type == ZKApiMessage::kShareToGroupTribe) {
        return object.title && object.description && title >= 4 && title <= 25 && description >= 10 &&
               description <= 700;
    }
    if (title > 128) {
        ZKAPI_LOG("param error: title is too long");
        return false;
    }
    if (description > 512) {
        ZKAPI_LOG("param error: description is too long");
        return false;
    }
    return true;
}

// With a null object, urlWithQueryItem leaves cflag out of the URL.
void ZKApiMessageAndUrlConverter::setCurrentShareObject(const Ref<ZKApiObject>& object) { zkCurrentShareObject = object; }

void ZKApiMessageAndUrlConverter::setPasteBoardPrevImageData(const std::optional<Bytes>& preview,
                                                             const std::optional<Bytes>& fileData,
                                                             const std::optional<std::vector<Bytes>>& images) {
    // Starts from an empty dictionary, so a call with nothing present still hands an empty one to
    // the store.
    Value large = Value::object();
    if (preview) large["previewimagedata"] = PropertyList::dataValue(*preview);
    if (fileData) large["file_data"] = PropertyList::dataValue(*fileData);
    if (images) {
        // The images keep their order, which zkLargeDataList preserves when reading them back.
        Value list = Value::array();
        for (const auto& image : *images) list.push_back(PropertyList::dataValue(image));
        large["image_data_list"] = std::move(list);
    }
    ZKApiDatastore::instance().setApiLargeData(large);
}

// The shared last step of the share kinds. The type adds a messagetype or shareType item, and a
// type outside these four adds neither. Account values come from the datastore at this moment, so
// they must be set before the conversion.
std::optional<NSURL> ZKApiMessageAndUrlConverter::urlWithQueryItem(Value items, std::uint64_t type) {
    if (type == ZKApiMessage::kGetResponse) items["messagetype"] = "responsefromapp";
    if (type == ZKApiMessage::kShareToFriend) items["shareType"] = "0";
    if (type == ZKApiMessage::kShareToLumio) items["shareType"] = "1";
    if (type == ZKApiMessage::kShareToGroupTribe) items["shareType"] = "2";
    const auto& store = ZKApiDatastore::instance();
    zkSetRaw(items, "openId", store.openId);
    zkSetRaw(items, "uin", store.uin);
    if (store.isZKSupportApiGeneralPastboard()) items["generalpastboard"] = "1";
    // The flags come from the thread's current share object, not from the message being converted,
    // so setCurrentShareObject has to run first on the same thread.
    if (zkCurrentShareObject) items["cflag"] = std::to_string(zkCurrentShareObject->cflag);
    return zkFinish("mzkapi", "share", "/to_fri", items);
}

// Tries one branch per object class and returns from the first that matches. The isExactly tests
// keep a derived class out of its parent's branch, so a new class needs a branch of its own unless
// it is a link or payment object, which are matched by cast alone.
std::optional<NSURL> ZKApiMessageAndUrlConverter::urlWithMessage(const Ref<ZKApiMessage>& message) {
    if (!message) return std::nullopt;
    const auto& object = message->object;
    if (!object) {
        ZKAPI_LOG("param error: object is nil");
        return std::nullopt;
    }
    // Runs before the class is looked at, so the text limits also apply to payment, chat and
    // friend objects.
    if (!checkTitleAndDescription(*message)) return std::nullopt;
    const std::size_t title = zkLength(object->title);
    const auto type = message->type;
    // The cast result may be used only inside the branch, once isExactly has confirmed the class.
    if (auto text = as<ZKApiTextObject>(object); isExactly<ZKApiTextObject>(object)) {
        if (zkEmpty(text->text)) {
            ZKAPI_LOG("param error: text is nil");
            return std::nullopt;
        }
        // A text of 1536 UTF-16 units passes and 1537 is refused. The text travels inside the URL
        // itself, so this branch does not write the board.
        if (zkLength(text->text) > kZKTextMax) {
            ZKAPI_LOG("param error: text is too long");
            return std::nullopt;
        }
        Value items = zkCommonItems(object);
        items["file_type"] = "text";
        zkSetB64(items, "file_data", text->text);
        return urlWithQueryItem(std::move(items), type);
    }
    // Plain data, images and files share their checks and board layout and differ in file_type,
    // log texts and the file name.
    if (isExactly<ZKApiExtendObject>(object) || isExactly<ZKApiImageObject>(object) ||
        isExactly<ZKApiFileObject>(object)) {
        auto extend = as<ZKApiExtendObject>(object);
        const bool file = isExactly<ZKApiFileObject>(object), extendOnly = isExactly<ZKApiExtendObject>(object);
        if (!zkCheckExtend(extend, extendOnly ? "param error: data is nil" : "param error: image data is nil",
                           extendOnly ? "param error: data is too big" : "param error: image data is too big")) {
            return std::nullopt;
        }
        Value items = zkCommonItems(object);
        items["file_type"] = file ? "localFile" : extendOnly ? "file" : "img";
        // Tells the reader that the bytes are on the board; the URL itself carries only the small
        // items.
        items["objectlocation"] = "pasteboard";
        if (file) items["fileName"] = as<ZKApiFileObject>(object)->fileName.value_or("");
        setPasteBoardPrevImageData(extend->previewImageData, extend->data, extend->imageDataArray);
        return urlWithQueryItem(std::move(items), type);
    }
    if (auto tribe = as<ZKApiGroupTribeImageObject>(object); isExactly<ZKApiGroupTribeImageObject>(object)) {
        if (tribe->data && tribe->data->size() > kZKDataMax) {
            ZKAPI_LOG("param error: image data is too big");
            return std::nullopt;
        }
        if (tribe->previewImageData && tribe->previewImageData->size() > kZKPreviewMax) {
            ZKAPI_LOG("param error: preview image data is too big");
            return std::nullopt;
        }
        // A missing bid is allowed, but a present one must read as a number of at least 1, so "0"
        // ends the conversion without a log line.
        if (tribe->bid && str::integerValue(*tribe->bid) < 1) return std::nullopt;
        Value items = zkCommonItems(object);
        items["file_type"] = "img";
        items["objectlocation"] = "pasteboard";
        if (!zkEmpty(tribe->bid)) zkSetB64(items, "groupTribe_bid", tribe->bid);
        if (!zkEmpty(tribe->bname)) zkSetB64(items, "groupTribe_name", tribe->bname);
        setPasteBoardPrevImageData(tribe->previewImageData, tribe->data, tribe->imageDataArray);
        return urlWithQueryItem(std::move(items), type);
    }
    if (auto list = as<ZKApiImageArrayForLumioObject>(object); isExactly<ZKApiImageArrayForLumioObject>(object)) {
        // Extra images are cut, not refused: of 25 images the first 20 stay. The cut is made in
        // the message's own object, so the caller sees the shorter list afterwards.
        if (list->imageDataArray && list->imageDataArray->size() > kZKLumioImagesMax) {
            list->imageDataArray->resize(kZKLumioImagesMax);
        }
        Value items = zkCommonItems(object);
        items["file_type"] = "lumio";
        items["objectlocation"] = "pasteboard";
        setPasteBoardPrevImageData(std::nullopt, std::nullopt, list->imageDataArray);
        return urlWithQueryItem(std::move(items), type);
    }
    if (auto video = as<ZKApiVideoForLumioObject>(object); isExactly<ZKApiVideoForLumioObject>(object)) {
        if (zkEmpty(video->assetURL)) return std::nullopt;
        Value items = zkCommonItems(object);
        // Videos and image lists share this kind; getObjectByUrl tells them apart by whether
        // video_assetURL is present.
        items["file_type"] = "lumio";
        zkSetB64(items, "video_assetURL", video->assetURL);
        return urlWithQueryItem(std::move(items), type);
    }
    if (auto web = as<ZKApiWebImageObject>(object); isExactly<ZKApiWebImageObject>(object)) {
        if (!web->previewImageURL || web->previewImageURL->absoluteString().empty()) {
            ZKAPI_LOG("param error: preview image url is nil");
            return std::nullopt;
        }
        Value items = zkCommonItems(object);
        items["file_type"] = "img";
        items["objectlocation"] = "pasteboard";
        zkSetURL(items, "previewimageUrl", web->previewImageURL);
        return urlWithQueryItem(std::move(items), type);
    }
    // Matched by cast without isExactly, so that audio, video and other link classes derived from
    // ZKApiURLObject land here as well.
    if (auto link = as<ZKApiURLObject>(object)) {
        if (!checkURLObject(*link)) return std::nullopt;
        Value items = zkCommonItems(object);
        // The kind follows targetContentType, not the object's class, while the flashurl item
        // below follows the class.
        items["file_type"] = zkURLFileType(link->targetContentType);
        zkSetURL(items, "url", link->url);
        items["objectlocation"] = "pasteboard";
        zkSetURL(items, "previewimageUrl", link->previewImageURL);
        if (auto audio = as<ZKApiAudioObject>(object)) zkSetURL(items, "flashurl", audio->flashURL);
        if (auto video = as<ZKApiVideoObject>(object)) zkSetURL(items, "flashurl", video->flashURL);
        // Only the preview goes to the board. The call is made even without one, which hands the
        // store an empty dictionary.
        setPasteBoardPrevImageData(link->previewImageData, std::nullopt, std::nullopt);
        return urlWithQueryItem(std::move(items), type);
    }
    if (auto common = as<ZKApiCommonContentObject>(object); isExactly<ZKApiCommonContentObject>(object)) {
        const bool noText = !common->textArray || common->textArray->empty();
        const bool noPicture = !common->pictureDataArray || common->pictureDataArray->empty();
        // A preview is required, together with at least one text or one picture; an empty list
        // counts as none.
        if (zkEmptyData(common->previewImageData) || (noText && noPicture)) {
            ZKAPI_LOG("param error: image data is nil");
            return std::nullopt;
        }
        if (common->previewImageData->size() > kZKPreviewMax) {
            ZKAPI_LOG("param error: preview image data is too big");
            return std::nullopt;
        }
        // Allows at most one text and one picture. The noText and noPicture tests guard each
        // front() call, which would be undefined on an empty list.
        if (title > 128 || (common->textArray && common->textArray->size() > 1) ||
            (common->pictureDataArray && common->pictureDataArray->size() > 1) ||
            (!noText && zkLength(common->textArray->front()) > kZKTextMax) ||
            (!noPicture && common->pictureDataArray->front().size() > kZKDataMax)) {
            return std::nullopt;
        }
        Value items = zkCommonItems(object);
        items["file_type"] = "common";
        items["objectlocation"] = "pasteboard";
        // The whole object is archived as one block under file_data, and the "common" branch of
        // getObjectByUrl unpacks it the same way.
        const Bytes archived = NSKeyedArchiver::archivedDataWithRootObject(New<ValueObject>(common->toDictionary()));
        setPasteBoardPrevImageData(std::nullopt, archived, std::nullopt);
        return urlWithQueryItem(std::move(items), type);
    }
    // From here on the builders bypass urlWithQueryItem and leave the board untouched. Only the
    // payment builder is given the message type.
    if (auto pay = as<ZKApiPayObject>(object)) return zkUrlWithPayObject(pay, type);
    if (auto chat = as<ZKApiWPAObject>(object); isExactly<ZKApiWPAObject>(object)) {
        // Tested here because zkUrlWithChat takes a plain string, and dereferencing an absent uin
        // would be undefined.
        if (zkEmpty(chat->uin)) {
            ZKAPI_LOG("param error: uin is nil");
            return std::nullopt;
        }
        return zkUrlWithChat("wpa", *chat->uin, object);
    }
    if (auto group = as<ZKApiGroupChatObject>(object); isExactly<ZKApiGroupChatObject>(object)) {
        if (zkEmpty(group->groupID)) {
            ZKAPI_LOG("param error: groupID is nil");
            return std::nullopt;
        }
        return zkUrlWithChat("group", *group->groupID, object);
    }
    if (auto friendObject = as<ZKApiAddFriendObject>(object); isExactly<ZKApiAddFriendObject>(object)) {
        return zkUrlWithAddFriend(friendObject);
    }
    if (auto binding = as<ZKApiGameConsortiumBindingGroupObject>(object);
        isExactly<ZKApiGameConsortiumBindingGroupObject>(object)) {
        return zkUrlWithGameBinding(binding);
    }
    if (auto join = as<ZKApiJoinGroupObject>(object); isExactly<ZKApiJoinGroupObject>(object)) {
        return zkUrlWithJoinGroup(join);
    }
    // An object of an unlisted class ends here without a log line.
    return std::nullopt;
}

Ref<ZKApiMessage> ZKApiMessageAndUrlConverter::messageWithUrl(const std::optional<NSURL>& url) {
    // A share made on the platform's web page answers on the app's own scheme.
    if (ZKWebViewKit::canHanleOpenUrlFromSafari(url)) return ZKWebViewKit::messageWithSafariUrl(url);
    auto decoder = ZKApiURLDecoder::decoderWithUrl(url);
    // A host and at least one query item are required even where the items are not used: "/pick"
    // on request_from_zk with no query gives null.
    if (!decoder || decoder->host.empty() || decoder->queryItem.empty()) return nullptr;
    if (decoder->host == "request_from_zk") return messageWithRequestFromZK(decoder);
    if (decoder->host == "response_from_zk") return messageWithResponseFromZK(decoder);
    return nullptr;
}

// "/pick" asks this app for content, so its message carries no object. "/view" brings an object to
// show, and the message is created even when getObjectByUrl returns null, so callers must test the
// object.
Ref<ZKApiMessage> ZKApiMessageAndUrlConverter::messageWithRequestFromZK(const Ref<ZKApiURLDecoder>& decoder) {
    if (decoder->path == "/pick") return ZKApiMessage::messageWithObject(nullptr, ZKApiMessage::kGetRequest);
    if (decoder->path == "/view") {
        return ZKApiMessage::messageWithObject(getObjectByUrl(decoder), ZKApiMessage::kShowRequest);
    }
    return nullptr;
}

// The path is not examined. The error code is taken as it stands and the two texts are
// base64-decoded; items missing from the URL leave their fields unset.
Ref<ZKApiMessage> ZKApiMessageAndUrlConverter::messageWithResponseFromZK(const Ref<ZKApiURLDecoder>& decoder) {
    auto result = New<ZKApiResultObject>();
    result->error = decoder->item("error");
    result->errorDescription = zkDecodeB64Item(decoder, "error_description");
    result->extendInfo = zkDecodeB64Item(decoder, "error_extend_info");
    return ZKApiMessage::messageWithObject(result, ZKApiMessage::kShareResult);
}

Ref<ZKApiObject> ZKApiMessageAndUrlConverter::getObjectByUrl(const Ref<ZKApiURLDecoder>& decoder) {
    const auto fileType = decoder->item("file_type");
    // Without a file_type nothing can be built, so this returns before the board is read.
    if (!fileType) return nullptr;
    const auto title = zkDecodeB64Item(decoder, "title");
    const auto description = zkDecodeB64Item(decoder, "description");
    std::optional<NSURL> link;
    // The link stays unset when the item is missing, and the link kinds below are still built with
    // it, so a link object may have no address.
    if (auto text = zkDecodeB64Item(decoder, "url")) link = NSURL::URLWithString(*text);
    // Read once for all kinds, text included, before the kind is examined; the branches below
    // share this one copy.
    const Value large = ZKApiDatastore::instance().getApiLargeData();
    const auto preview = zkLargeDataBytes(large, "previewimagedata");
    const std::string& kind = *fileType;
    if (kind == "text") {
        auto text = ZKApiTextObject::objectWithText(zkDecodeB64Item(decoder, "file_data"));
        text->title = title;
        text->description = description;
        return text;
    }
    // Accepts two spellings, although urlWithMessage writes only "img". Absent image bytes are
    // passed on as nullopt rather than refused.
    if (kind == "img" || kind == "image") {
        return ZKApiExtendObject::objectWithData<ZKApiImageObject>(zkLargeDataBytes(large, "file_data"), preview,
                                                                   title, description);
    }
    if (kind == "file") {
        return ZKApiExtendObject::objectWithData(zkLargeDataBytes(large, "file_data"), preview, title, description);
    }
    if (kind == "lumio") {
        // A decodable asset address decides for video; otherwise the images are taken from the
        // board. Neither object receives the description.
        if (auto asset = zkDecodeB64Item(decoder, "video_assetURL")) {
            return ZKApiVideoForLumioObject::objectWithAssetURL(asset, title);
        }
        return ZKApiImageArrayForLumioObject::objectWithimageDataArray(zkLargeDataList(large, "image_data_list"),
                                                                       title);
    }
    if (kind == "audio") return ZKApiURLObject::objectWithURL<ZKApiAudioObject>(link, title, description, preview);
    if (kind == "video") return ZKApiURLObject::objectWithURL<ZKApiVideoObject>(link, title, description, preview);
    if (kind == "news") return ZKApiURLObject::objectWithURL<ZKApiNewsObject>(link, title, description, preview);
    if (kind == "url") return ZKApiURLObject::objectWithURL(link, title, description, preview);
    if (kind == "common") {
        // Archived bytes are unpacked first, and a failed unpacking gives null. Without file_data
        // the board's dictionary is itself taken as the object's content.
        if (auto archived = zkLargeDataBytes(large, "file_data")) {
            auto plain = NSKeyedUnarchiver::unarchivedObjectOfClasses<ValueObject>({}, *archived);
            return plain ? ZKApiCommonContentObject::objectWithDictionary(plain->value) : nullptr;
        }
        return ZKApiCommonContentObject::objectWithDictionary(large);
    }
    // A kind without a branch, such as the "unknown" of zkURLFileType, gives null.
    return nullptr;
}
