/*
 * Packs requests and responses for the chat app into a flat property list and rebuilds them from
 * one. Going out, ReqToData and RespToData choose a command number from the object's class and,
 * for content, bText, then start a list with initCommonField and add keys to it. Coming in, the
 * constructor copies the common keys into members, and the readers go by command and fetch the
 * rest through text(), data() and fileBytes(). Media content passes through
 * PXMediaInternalMessage, a one-level form whose objectType tells mediaMessage() which class to
 * build. File data may sit in the list or in the fileData member.
 */
#include "Format/AppCommunicateData.h"

#include "Objects/GetMessageFromPXReq.h"
#include "Objects/GetMessageFromPXResp.h"
#include "Objects/LaunchFromPXReq.h"
#include "Objects/PXAppExtendObject.h"
#include "Objects/PXAuthInternal.h"
#include "Objects/PXEmoticonObject.h"
#include "Objects/PXFileObject.h"
#include "Objects/PXImageObject.h"
#include "Objects/PXLocationObject.h"
#include "Objects/PXMediaInternalMessage.h"
#include "Objects/PXMediaMessage.h"
#include "Objects/PXMusicObject.h"
#include "Objects/PXTextObject.h"
#include "Objects/PXVideoObject.h"
#include "Objects/PXWebpageObject.h"
#include "Objects/SendAuthReq.h"
#include "Objects/SendAuthResp.h"
#include "Objects/SendMessageToPXReq.h"
#include "Objects/SendMessageToPXResp.h"
#include "Objects/ShowMessageFromPXReq.h"
#include "Objects/ShowMessageFromPXResp.h"
#include "Objects/CreateChatRoomResp.h"
#include "Objects/JoinChatRoomResp.h"
#include "Util/ParlaApiUtil.h"
#include "foundation/StringUtil.h"
#include "foundation/WholeNumber.h"
#include "foundation/ValueAccess.h"
#include "storage/PropertyList.h"
#include "uikit/UIImage.h"

namespace {

// An absent text is never too long, and the limit itself still fits: with a limit of 512, 512
// characters pass and 513 do not.
bool appDataTooLong(const std::optional<std::string>& text, std::size_t limit) {
    return text && ParlaApiUtil::characterCount(*text) > limit;
}

bool appDataTooLarge(const std::optional<Bytes>& data, std::size_t limit) { return data && data->size() > limit; }

// The two numbers of a location text "lng|lat"; -1000 each (no position)
// unless the text is exactly two numbers joined by a vertical bar.
void appDataReadLocation(const std::string& text, PXLocationObject& location) {
    const auto parts = str::components(text, "|");
    if (parts.size() != 2) return;
    const auto lng = str::wholeNumber<double>(parts[0]);
    const auto lat = str::wholeNumber<double>(parts[1]);
    // Both numbers must parse before either is stored, so "113.3|abc" leaves the pair as it was
    // instead of setting lng alone.
    if (!lng || !lat) return;
    location.lng = *lng;
    location.lat = *lat;
}

}  // namespace

AppCommunicateData::AppCommunicateData(const Value& list) {
    // Without an object that has "command", propertList_ stays unset; text() and data() then
    // answer nullopt, and DataToReq and DataToResp, seeing command 0, answer null.
    if (!list.is_object() || !list.contains("command")) return;
    command = static_cast<std::uint64_t>(integerForKey(list, "command"));
    propertList_ = list;
    conversationAccount = text("account");
    returnFromApp = stringForKey(list, "returnFromApp") == "1";
    openID = text("openID");
    sdkVer = text("sdkver");
    lang = text("language");
    country = text("country");
    // Read only when the key is there, so a record without "result" keeps the default 1 and
    // DataToResp reports errCode 1 instead of 0, which would mean success.
    if (objectForKey(list, "result")) result = static_cast<std::int32_t>(integerForKey(list, "result"));
    if (objectForKey(list, "scene")) scene = static_cast<std::int32_t>(integerForKey(list, "scene"));
}

// Replaces the whole list, so it has to run before setText, setData or putFileData, which use
// propertList_ without testing it; anything packed earlier is dropped, but the fileData member
// stays. Numbers and flags are stored as strings. result, returnFromApp and conversationAccount
// come from the members as they stand, so they have to be set before packing.
void AppCommunicateData::initCommonField(std::uint64_t newCommand) {
    command = newCommand;
    propertList_ = Value::object();
    auto& list = *propertList_;
    list["command"] = std::to_string(newCommand);
    list["returnFromApp"] = returnFromApp ? "1" : "0";
    list["result"] = std::to_string(result);
    if (conversationAccount) list["account"] = *conversationAccount;
    // The list gets this library's own version; the sdkVer member, which holds the version read
    // from a received record, is left alone.
    list["sdkver"] = kSdkVersion;
}

bool AppCommunicateData::MakeCommand(std::uint64_t newCommand) {
    initCommonField(newCommand);
    return true;
}

// An absent value leaves the key out, so text() later gives nullopt; an empty string is stored and
// comes back as an empty string.
void AppCommunicateData::setText(const char* key, const std::optional<std::string>& value) {
    if (value) (*propertList_)[key] = *value;
}

void AppCommunicateData::setData(const char* key, const std::optional<Bytes>& value) {
    if (value) (*propertList_)[key] = PropertyList::dataValue(*value);
}

// Where isiOS7plus() is false the bytes stay in the fileData member and do not enter the list, so
// whoever moves the list has to carry them separately. An absent value leaves an earlier fileData
// untouched.
void AppCommunicateData::putFileData(const std::optional<Bytes>& value) {
    if (!value) return;
    if (ParlaApiUtil::isiOS7plus())
        setData("fileData", value);
    else
        fileData = value;
}

std::optional<std::string> AppCommunicateData::text(const char* key) const {
    if (!propertList_) return std::nullopt;
    const Value* value = objectForKey(*propertList_, key);
    // A value of another type counts as missing, so an objectType stored as a number instead of a
    // string makes mediaMessage() return null.
    if (!value || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

std::optional<Bytes> AppCommunicateData::data(const char* key) const {
    if (!propertList_) return std::nullopt;
    const Value* value = objectForKey(*propertList_, key);
    if (!value) return std::nullopt;
    return PropertyList::dataBytes(*value);
}

std::optional<Bytes> AppCommunicateData::fileBytes() const {
    // The member wins when it holds bytes; an empty one is treated as not set and the list is
    // tried, so readers need not know which way putFileData stored them.
    if (fileData && !fileData->empty()) return fileData;
    return data("fileData");
}

// Stores the text under "title", where textMessage() looks for it. Absent and empty texts are
// refused, and so is one above 10240 characters.
bool AppCommunicateData::MakeTextMessage(const std::optional<std::string>& message) {
    if (!message || message->empty() || ParlaApiUtil::characterCount(*message) > kTextLimit) return false;
    (*propertList_)["title"] = *message;
    return true;
}

// The message flattened to one level, the media object's content under the
// format's generic names; null for no message, no object, or a kind that only
// arrives from the chat app (text, location).
Ref<PXMediaInternalMessage> AppCommunicateData::flatten(const Ref<PXMediaMessage>& message) {
    if (!message || !message->mediaObject) return nullptr;
    auto flat = PXMediaInternalMessage::message();
    const auto& object = message->mediaObject;
    if (const auto image = dynamic_cast<PXImageObject*>(object.get())) {
        flat->fileData = image->imageData;
    } else if (const auto music = dynamic_cast<PXMusicObject*>(object.get())) {
        flat->mediaUrl = music->musicUrl;
        flat->mediaLowBandUrl = music->musicLowBandUrl;
        flat->mediaDataUrl = music->musicDataUrl;
        flat->mediaLowBandDataUrl = music->musicLowBandDataUrl;
    } else if (const auto video = dynamic_cast<PXVideoObject*>(object.get())) {
        flat->mediaUrl = video->videoUrl;
        flat->mediaLowBandUrl = video->videoLowBandUrl;
    } else if (const auto page = dynamic_cast<PXWebpageObject*>(object.get())) {
        flat->mediaUrl = page->webpageUrl;
    } else if (const auto file = dynamic_cast<PXFileObject*>(object.get())) {
        flat->fileExt = file->fileExtension;
        flat->fileData = file->fileData;
    } else if (const auto extend = dynamic_cast<PXAppExtendObject*>(object.get())) {
        flat->mediaUrl = extend->url;
        flat->extInfo = extend->extInfo;
        flat->fileData = extend->fileData;
    } else if (const auto emoticon = dynamic_cast<PXEmoticonObject*>(object.get())) {
        flat->fileData = emoticon->emoticonData;
    } else {
        return nullptr;
    }
    // The number comes from the object itself and is the one mediaMessage() switches on. An
    // emoticon, for instance, is written as objectType 8 with its picture in fileData, and case 8
    // there turns fileData back into emoticonData.
    flat->objectType = object->kind();
    flat->title = message->title;
    flat->description = message->description;
    flat->thumbData = message->thumbData;
    flat->mediaTagName = message->mediaTagName;
    flat->messageExt = message->messageExt;
    flat->messageAction = message->messageAction;
    return flat;
}

// The limits the chat app takes, the same for what is written and what is read.
bool AppCommunicateData::fitsTheChatApp(const PXMediaInternalMessage& m) {
    // At least one of these three has to be present, though it may be empty. A music object with
    // just musicDataUrl set therefore fails, because that text lands in mediaDataUrl, which is not
    // counted.
    if (!m.mediaUrl && !m.extInfo && !m.fileData) return false;
    return !(appDataTooLong(m.title, kTitleLimit) || appDataTooLong(m.description, kDescriptionLimit) ||
             appDataTooLarge(m.thumbData, kThumbLimit) || appDataTooLong(m.mediaTagName, kTagNameLimit) ||
             appDataTooLong(m.messageExt, kExtLimit) || appDataTooLong(m.messageAction, kExtLimit) ||
             appDataTooLong(m.mediaUrl, kURLLimit) || appDataTooLong(m.mediaLowBandUrl, kURLLimit) ||
             appDataTooLong(m.mediaDataUrl, kURLLimit) || appDataTooLong(m.mediaLowBandDataUrl, kURLLimit) ||
             appDataTooLong(m.extInfo, kExtLimit) || appDataTooLong(m.fileExt, kFileExtLimit) ||
             appDataTooLarge(m.fileData, kFileDataLimit));
}

bool AppCommunicateData::MakeMediaMessage(const Ref<PXMediaMessage>& message) {
    // Every check runs before anything is written.
    const auto flat = flatten(message);
    if (!flat || !fitsTheChatApp(*flat)) return false;
    if (flat->thumbData && !UIImage::imageWithData(*flat->thumbData)) return false;
    MakeMediaInternalMessage(flat);
    return true;
}

// Writes without testing any limit: MakeMediaMessage tests first, while ReqToData hands over its
// internal message directly, so there the caller answers for the sizes. A null message adds no
// keys, and a record without objectType reads back as null from mediaMessage().
void AppCommunicateData::MakeMediaInternalMessage(const Ref<PXMediaInternalMessage>& message) {
    if (!message) return;
    setText("title", message->title);
    setText("description", message->description);
    setData("thumbData", message->thumbData);
    (*propertList_)["objectType"] = std::to_string(message->objectType);
    setText("mediaTagName", message->mediaTagName);
    setText("messageExt", message->messageExt);
    setText("messageAction", message->messageAction);
    setText("mediaUrl", message->mediaUrl);
    setText("mediaLowBandUrl", message->mediaLowBandUrl);
    setText("mediaDataUrl", message->mediaDataUrl);
    setText("mediaLowBandDataUrl", message->mediaLowBandDataUrl);
    setText("extInfo", message->extInfo);
    setText("fileExt", message->fileExt);
    putFileData(message->fileData);
}

// scope is required and state is optional; each may have up to 1024 characters. authRequest()
// applies the same test when it reads the record.
bool AppCommunicateData::MakeAuthRequest(const std::optional<std::string>& scope,
                                         const std::optional<std::string>& state) {
    if (!scope || appDataTooLong(scope, kAuthLimit) || appDataTooLong(state, kAuthLimit)) return false;
    setText("scope", scope);
    setText("state", state);
    return true;
}

void AppCommunicateData::putLanguage(const std::optional<std::string>& language,
                                     const std::optional<std::string>& region) {
    setText("language", language);
    setText("country", region);
}

// A false result can come after the common keys were written, so callers have to go by the return
// value and not by whether a list exists. internal serves the show and launch requests, whose own
// message is not read here.
bool AppCommunicateData::ReqToData(const Ref<BaseReq>& request, const Ref<PXMediaInternalMessage>& internal) {
    if (!request) return false;
    if (const auto auth = dynamic_cast<SendAuthReq*>(request.get())) {
        initCommonField(1030);
        return MakeAuthRequest(auth->scope, auth->state);
    }
    if (const auto send = dynamic_cast<SendMessageToPXReq*>(request.get())) {
        bool made = false;
        // bText alone decides: a text request becomes 1020 with the text in "title", anything else
        // 1010 with the flattened media message, and the field not chosen is ignored.
        if (send->bText) {
            initCommonField(1020);
            made = MakeTextMessage(send->text);
        } else {
            initCommonField(1010);
            made = MakeMediaMessage(send->message);
        }
        (*propertList_)["scene"] = std::to_string(send->scene);
        setText("openID", send->openID);
        return made;
    }
    std::optional<std::string> language, region;
    if (const auto get = dynamic_cast<GetMessageFromPXReq*>(request.get())) {
        initCommonField(2000);
        language = get->lang;
        region = get->country;
    } else if (const auto show = dynamic_cast<ShowMessageFromPXReq*>(request.get())) {
        // 1010 is also the number for media this app sends. DataToReq() turns such a record into a
        // ShowMessageFromPXReq, while mediaInternalMessage() gives its flat content, so the
        // reading side picks the method by its role.
        initCommonField(1010);
        MakeMediaInternalMessage(internal);
        language = show->lang;
        region = show->country;
    } else if (const auto launch = dynamic_cast<LaunchFromPXReq*>(request.get())) {
        initCommonField(2040);
        MakeMediaInternalMessage(internal);
        language = launch->lang;
        region = launch->country;
    } else {
        return false;
    }
    setText("openID", request->openID);
    putLanguage(language, region);
    return true;
}

bool AppCommunicateData::RespToData(const Ref<BaseResp>& response) {
    if (!response) return false;
    if (const auto auth = dynamic_cast<SendAuthResp*>(response.get())) {
        initCommonField(2030);
        if (appDataTooLong(auth->state, kAuthLimit)) return false;
        setText("state", auth->state);
        return true;
    }
    if (const auto get = dynamic_cast<GetMessageFromPXResp*>(response.get())) {
        // An answer with content uses the same commands and checks as a message this app sends on
        // its own, so textMessage() and mediaInternalMessage() can read either.
        if (get->bText) {
            initCommonField(1020);
            return MakeTextMessage(get->text);
        }
        initCommonField(1010);
        return MakeMediaMessage(get->message);
    }
    if (dynamic_cast<ShowMessageFromPXResp*>(response.get())) return MakeCommand(1070);
    if (const auto sent = dynamic_cast<SendMessageToPXResp*>(response.get())) {
        initCommonField(2020);
        putLanguage(sent->lang, sent->country);
        return true;
    }
    if (const auto create = dynamic_cast<CreateChatRoomResp*>(response.get())) {
        initCommonField(2050);
        setText("messageExt", create->extMsg);
        return true;
    }
    if (const auto join = dynamic_cast<JoinChatRoomResp*>(response.get())) {
        initCommonField(2060);
        setText("messageExt", join->extMsg);
        return true;
    }
    return false;
}

// Reverses flatten() by building the object from objectType and the generic keys. It tests no size
// limits, unlike mediaInternalMessage(), and does not look at the command, which DataToReq checks
// first.
Ref<PXMediaMessage> AppCommunicateData::mediaMessage() const {
    const auto kind = text("objectType");
    if (!kind) return nullptr;
    Ref<PXMediaObject> object;
    // Text that is not a whole number becomes 0, which has no case, so it ends in the default like
    // an unknown kind.
    switch (str::wholeNumber<std::int64_t>(*kind).value_or(0)) {
        case 1: {
            // The content text travels as file data, and without bytes the object is still
            // returned. Kinds 1 and 14 have no branch in flatten(), so they are read here but not
            // packed from a PXMediaMessage.
            auto textObject = PXTextObject::object();
            if (const auto bytes = fileBytes()) textObject->contentText = toString(*bytes);
            object = textObject;
            break;
        }
        case 2: {
            auto image = PXImageObject::object();
            image->imageData = fileBytes();
            object = image;
            break;
        }
        case 3: {
            auto music = PXMusicObject::object();
            music->musicUrl = text("mediaUrl");
            music->musicLowBandUrl = text("mediaLowBandUrl");
            music->musicDataUrl = text("mediaDataUrl");
            music->musicLowBandDataUrl = text("mediaLowBandDataUrl");
            object = music;
            break;
        }
        case 4: {
            auto video = PXVideoObject::object();
            video->videoUrl = text("mediaUrl");
            video->videoLowBandUrl = text("mediaLowBandUrl");
            object = video;
            break;
        }
        case 5: {
            auto page = PXWebpageObject::object();
            page->webpageUrl = text("mediaUrl");
            object = page;
            break;
        }
        case 6: {
            auto file = PXFileObject::object();
            file->fileExtension = text("fileExt");
            file->fileData = fileBytes();
            object = file;
            break;
        }
        case 7: {
            auto extend = PXAppExtendObject::object();
            extend->url = text("mediaUrl");
            extend->extInfo = text("extInfo");
            extend->fileData = fileBytes();
            object = extend;
            break;
        }
        case 8: {
            auto emoticon = PXEmoticonObject::object();
            emoticon->emoticonData = fileBytes();
            object = emoticon;
            break;
        }
        case 14: {
            auto location = PXLocationObject::object();
            if (const auto bytes = fileBytes()) appDataReadLocation(toString(*bytes), *location);
            object = location;
            break;
        }
        default: return nullptr;
    }
    auto message = PXMediaMessage::message();
    message->title = text("title");
    message->description = text("description");
    message->thumbData = data("thumbData");
    message->mediaTagName = text("mediaTagName");
    message->messageExt = text("messageExt");
    message->messageAction = text("messageAction");
    message->mediaObject = object;
    return message;
}

// openID, lang and country come from the members the constructor filled, not from the list.
// Packing with ReqToData does not update those members, so an object used for packing does not
// give its request's values back here.
Ref<BaseReq> AppCommunicateData::DataToReq() const {
    switch (command) {
        case 1010: {
            auto message = mediaMessage();
            if (!message) return nullptr;
            auto request = New<ShowMessageFromPXReq>();
            request->openID = openID;
            request->message = message;
            request->lang = lang;
            request->country = country;
            return request;
        }
        case 2000: {
            auto request = New<GetMessageFromPXReq>();
            request->openID = openID;
            request->lang = lang;
            request->country = country;
            return request;
        }
        case 2040: {
            auto request = New<LaunchFromPXReq>();
            request->openID = openID;
            request->lang = lang;
            request->country = country;
            // A launch hands on only these two texts: no objectType is needed and mediaObject is
            // not filled in, which users of the message must allow for.
            auto message = PXMediaMessage::message();
            message->messageExt = text("messageExt");
            message->messageAction = text("messageAction");
            request->message = message;
            return request;
        }
        default: return nullptr;
    }
}

Ref<BaseResp> AppCommunicateData::DataToResp() const {
    Ref<BaseResp> response;
    switch (command) {
        case 2010: {
            auto sent = New<SendMessageToPXResp>();
            sent->lang = lang;
            sent->country = country;
            response = sent;
            break;
        }
        case 2020: response = New<SendMessageToPXResp>(); break;
        case 2030: response = New<SendAuthResp>(); break;
        case 2050: {
            auto create = New<CreateChatRoomResp>();
            create->extMsg = text("messageExt");
            response = create;
            break;
        }
        case 2060: {
            auto join = New<JoinChatRoomResp>();
            join->extMsg = text("messageExt");
            response = join;
            break;
        }
        default: return nullptr;
    }
    // Unknown commands have already returned, so response is set here and each kind gets its
    // errCode in one place.
    response->errCode = result;
    return response;
}

Ref<PXAuthInternal> AppCommunicateData::authRequest() const {
    if (command != 1030) return nullptr;
    const auto scope = text("scope");
    const auto state = text("state");
    if (!scope || appDataTooLong(scope, kAuthLimit) || appDataTooLong(state, kAuthLimit)) return nullptr;
    auto auth = New<PXAuthInternal>();
    auth->scope = scope;
    auth->state = state;
    return auth;
}

Ref<SendAuthResp> AppCommunicateData::authResp() const {
    if (command != 1030) return nullptr;
    const auto state = text("state");
    if (appDataTooLong(state, kAuthLimit)) return nullptr;
    auto response = New<SendAuthResp>();
    response->state = state;
    return response;
}

// Gives nullopt for another command, a missing title or one above 10240 characters; an empty title
// is passed on as an empty string.
std::optional<std::string> AppCommunicateData::textMessage() const {
    if (command != 1020) return std::nullopt;
    const auto title = text("title");
    if (appDataTooLong(title, kTextLimit)) return std::nullopt;
    return title;
}

Ref<PXMediaInternalMessage> AppCommunicateData::mediaInternalMessage() const {
    if (command != 1010) return nullptr;
    const auto kind = text("objectType");
    if (!kind) return nullptr;
    auto message = PXMediaInternalMessage::message();
    message->title = text("title");
    message->description = text("description");
    message->thumbData = data("thumbData");
    message->mediaTagName = text("mediaTagName");
    message->messageExt = text("messageExt");
    message->messageAction = text("messageAction");
    // An unreadable number becomes 0 and is kept, so unlike mediaMessage() this method does not
    // turn down a record for its kind.
    message->objectType = str::wholeNumber<std::uint64_t>(*kind).value_or(0);
    message->mediaUrl = text("mediaUrl");
    message->mediaLowBandUrl = text("mediaLowBandUrl");
    message->mediaDataUrl = text("mediaDataUrl");
    message->mediaLowBandDataUrl = text("mediaLowBandDataUrl");
    message->extInfo = text("extInfo");
    message->fileExt = text("fileExt");
    message->fileData = fileBytes();
    return fitsTheChatApp(*message) ? message : nullptr;
}
