/*
 * Turns forum operations into numbered server methods with a parameter object, and hands the reply
 * or the error to the caller's two callbacks. Operations for a signed-in user run through
 * sessionPost, which checks the session and adds the sid. openPost leaves the sid out, and the two
 * sign-in requests go straight to OVPostApiEnvelope::send, because they are what creates the
 * session. No state is kept here: the session lives in OVPostApiData, which in turn calls the
 * sign-in requests of this class. For a new thread, mentionList has to run on the plain text
 * before mentionMarkup rewrites it.
 */
#include "community/OVPostApiClient.h"

#include <algorithm>

#include "community/OVObjectKey.h"
#include "community/OVPostApiData.h"
#include "community/OVPostReplyClasses.h"
#include "community/model/OVPostMessageModel.h"
#include "community/editor/OVPostVoteModel.h"
#include "core/DispatchQueue.h"
#include "core/Value.h"
#include "core/ValueObject.h"
#include "foundation/NSDate.h"
#include "foundation/NSDateFormatter.h"
#include "foundation/ValueAccess.h"
#include "network/upload/UploadManager.h"
#include "storage/NSError.h"

namespace {

// Shared by the failures that uploadPersonalProfile raises itself, so a caller can tell a bad
// object key from a failed upload only by the message text.
constexpr const char* kUploadFailedDomain = "上传失败";
constexpr long kUploadFailedCode = 9999;

// A null name gives an empty ModelClass, which leaves the reply as raw JSON in a ValueObject.
// uploadPersonalProfile depends on that form when it reads the reply to "10-1".
ModelClass replyClass(const char* name) { return name ? OVPostReplyClasses::classNamed(name) : ModelClass(); }

// The suffix tells the server what kind of media a reference is: "k1" with the tag "|i" becomes
// "k1|i". The order of the references is kept.
std::vector<std::string> tagged(const std::vector<std::string>& refs, const char* tag) {
    std::vector<std::string> out;
    out.reserve(refs.size());
    for (const auto& ref : refs) out.push_back(ref + tag);
    return out;
}

// Reports on the next turn of the main queue, so the caller's failure block never runs before the
// call that caused it has returned. The operation is null because no request was made.
void failLater(const OVBaseApiClient::Failure& failure, Ref<NSError> error) {
    if (!failure) return;
    DispatchQueue::main()->async([failure, error] { failure(nullptr, error); });
}

}  // namespace

Value OVPostApiClient::getSystemDictionary() { return OVPostApiEnvelope::systemDictionary(kPostApiVersionForum); }

// On false the caller must stop: the failure block has already run, synchronously, with code 0 and
// a null operation. The sign-in started afterwards does not repeat the refused request, so the
// user or the screen has to ask again. Several refusals in a row are harmless, as postLogin joins
// a sign-in that is already running.
bool OVPostApiClient::checkSidWithFailure(const Failure& failure) {
    if (OVPostApiData::sharedInstance()->userInfo()) return true;
    if (failure) failure(nullptr, NSError::make(kPostApiDomain, 0, kPostApiNotLoginText));
    OVPostApiData::sharedInstance()->postLogin();
    return false;
}

void OVPostApiClient::processResponseCode(std::int64_t code) { OVPostApiEnvelope::processResponseCode(code); }

// The params are taken by value so that the sid can be added without touching the caller's object.
// Operations without parameters pass Value::object() to give the sid an object to go into.
void OVPostApiClient::sessionPost(const std::string& method, Value params, const char* replyClassName,
                                  Success success, Failure failure) {
    // The check also guards the next line, which dereferences userInfo() and would crash with
    // nobody signed in.
    if (!checkSidWithFailure(failure)) return;
    params["sid"] = OVPostApiData::sharedInstance()->userInfo()->sid;
    OVPostApiEnvelope::send(kPostApiVersionForum, method, params, replyClass(replyClassName), true,
                            std::move(success), std::move(failure));
}

// Does not look at the session at all, so threads and replies can be read by guests. An operation
// that wants the check without the sid, such as batchGetUserMetaListWithUids, has to make it
// itself.
void OVPostApiClient::openPost(const std::string& method, Value params, const char* replyClassName, Success success,
                               Failure failure) {
    OVPostApiEnvelope::send(kPostApiVersionForum, method, params, replyClass(replyClassName), true,
                            std::move(success), std::move(failure));
}

// --- sign-in and roles ---

void OVPostApiClient::loginPostWithOpenid(const std::string& openid, const std::string& photoUrl,
                                          const std::string& nickName, Success success, Failure failure) {
    // Identifies the user by openid and the device by its stored identifier. This must not go
    // through sessionPost: there is no user yet, so the check would refuse it, and its postLogin
    // would merely find the sign-in that is waiting for this very request.
    Value params{{"zkopenid", openid},
                 {"photoUrl", photoUrl},
                 {"nickName", nickName},
                 {"mac", OVPostApiData::deviceIdentifier()},
                 {"source", 1},
                 {"version", OVPostApiData::appShortVersion()}};
    OVPostApiEnvelope::send(kPostApiVersionForum, "17-1", params, replyClass("OVPostLoginApiModel"), false,
                            std::move(success), std::move(failure));
}

void OVPostApiClient::replaceSidWithOldSid(const std::string& sid, Success success, Failure failure) {
    // Trades a cached sid for a renewed session. The reply has the same class as that of "17-1",
    // which lets postLoginWithBlock handle both with one success block.
    Value params{{"sid", sid},
                 {"mac", OVPostApiData::deviceIdentifier()},
                 {"source", 1},
                 {"version", OVPostApiData::appShortVersion()}};
    OVPostApiEnvelope::send(kPostApiVersionForum, "17-2", params, replyClass("OVPostLoginApiModel"), false,
                            std::move(success), std::move(failure));
}

void OVPostApiClient::getRoleInfoWithSuccess(Success success, Failure failure) {
    // OVPostApiData calls this right after a sign-in, once userInfo is set. Any earlier and the
    // session check would refuse it.
    sessionPost("18-1", Value::object(), "OVGameRoleInfoApiModel", std::move(success), std::move(failure));
}

// --- account and profile ---

void OVPostApiClient::getServerListWithSuccess(Success success, Failure failure) {
    sessionPost("20-1", Value::object(), nullptr, std::move(success), std::move(failure));
}

void OVPostApiClient::modifyDefaultServerWithAreaid(std::int64_t areaId, Success success, Failure failure) {
    sessionPost("20-2", Value{{"areaId", areaId}}, nullptr, std::move(success), std::move(failure));
}

// The type is chosen by the caller, unlike the profile picture's key request "10-1", which takes
// no parameter.
void OVPostApiClient::getQnUploadKeyWithType(const std::string& type, Success success, Failure failure) {
    sessionPost("10-2", Value{{"type", type}}, nullptr, std::move(success), std::move(failure));
}

void OVPostApiClient::signInWithBlockSuccess(Success success, Failure failure) {
    sessionPost("12-1", Value::object(), nullptr, std::move(success), std::move(failure));
}

void OVPostApiClient::querySignInDataWithDate(const std::optional<std::string>& date, Success success,
                                              Failure failure) {
    // Only a missing date falls back to the current month, for example "2024-05". An empty string
    // counts as a date and is sent as it stands.
    const std::string month = date ? *date : NSDateFormatter("yyyy-MM").stringFromDate(NSDate::now());
    sessionPost("12-2", Value{{"date", month}}, nullptr, std::move(success), std::move(failure));
}

void OVPostApiClient::editPersonalName(const std::string& nickName, Success success, Failure failure) {
    sessionPost("1-5", Value{{"nickName", nickName}}, nullptr, std::move(success), std::move(failure));
}

void OVPostApiClient::editPersonalInfoWithGender(std::int64_t gender, const std::string& birthday,
                                                 const std::string& sightml, const std::string&, Success success,
                                                 Failure failure) {
    // The gender travels as a string here, so 1 is sent as "1", while other numeric parameters of
    // this class go out as numbers.
    sessionPost("1-6", Value{{"gender", std::to_string(gender)}, {"birthday", birthday}, {"sightml", sightml}},
                nullptr, std::move(success), std::move(failure));
}

void OVPostApiClient::getPersonalInfoWithBlockSuccess(Success success, Failure failure) {
    sessionPost("1-4", Value::object(), nullptr, std::move(success), std::move(failure));
}

void OVPostApiClient::getQnProfileUploadKeyWithSuccess(Success success, Failure failure) {
    sessionPost("10-1", Value::object(), nullptr, std::move(success), std::move(failure));
}

void OVPostApiClient::loadPostModulesWithBlockSuccess(Success success, Failure failure) {
    sessionPost("21-1", Value::object(), "OVPostMainModuleModelRsp", std::move(success), std::move(failure));
}

void OVPostApiClient::loadPostRecommodWithBlockSuccess(Success success, Failure failure) {
    sessionPost("21-2", Value::object(), "OVPostMainModuleRecommondModelRsp", std::move(success), std::move(failure));
}

void OVPostApiClient::getUserMetalListSuccess(Success success, Failure failure) {
    sessionPost("25-1", Value::object(), "OVUserMedalModelApi", std::move(success), std::move(failure));
}

// Joins the ids with "|" into one parameter: "12" and "34" are sent as "12|34". The ids are not
// escaped, so none of them may contain that character.
void OVPostApiClient::batchGetUserMetaListWithUids(const std::vector<std::string>& uids, Success success,
                                                   Failure failure) {
    if (!checkSidWithFailure(failure)) return;
    // Besides reporting the mistake, this guard keeps pop_back below from running on an empty
    // string, which is undefined behaviour.
    if (uids.empty()) {
        failLater(failure, NSError::make(kPostApiDomain, 1, "no user ids"));
        return;
    }
    std::string joined;
    for (const auto& uid : uids) joined += uid + "|";
    // Drops the separator left after the last id: "12|34|" becomes "12|34".
    joined.pop_back();
    openPost("25-4", Value{{"uid", joined}}, "OVUserMedalModelBatchApi", std::move(success), std::move(failure));
}

// Works in two steps: "10-1" supplies an object key and an upload token, then the picture is
// stored under that key. The picture and both callbacks are captured by value because the method
// returns long before either step ends. A failure of the first request goes to the caller
// unchanged, while later ones are reported with the upload domain and code.
void OVPostApiClient::uploadPersonalProfile(const Bytes& jpegData, Success success, Failure failure) {
    getQnProfileUploadKeyWithSuccess(
        [jpegData, success, failure](const Ref<HTTPRequestOperation>& op, const Ref<NSObject>& reply) {
            // The cast gives null if the reply is anything but raw JSON. That case is treated like
            // a refusal by the server, just below.
            auto raw = std::dynamic_pointer_cast<ValueObject>(reply);
            const Value dict = raw ? raw->value : Value();
            // Keeps the operation of the key request, so failures in the upload step still reach
            // the caller with a non-null operation whenever that request had one.
            auto uploadFailed = [failure, op] {
                if (failure) failure(op, NSError::make(kUploadFailedDomain, kUploadFailedCode, ""));
            };
            // The envelope also lets replies with a non-zero code through to the success block, so
            // the code has to be tested here before the key is used.
            if (!raw || OVPostApiEnvelope::integerCode(dict) != 0) {
                uploadFailed();
                return;
            }
            // Points into dict, which therefore has to stay alive until key and token have been
            // copied out.
            const Value* data = objectForKey(dict, "data");
            const std::string key = data ? stringForKey(*data, "key") : "";
            const std::string token = data ? stringForKey(*data, "token") : "";
            if (!OVObjectKey::isPlainObjectName(key)) {
                // The key decides where the picture lands: nothing goes out under a foreign one.
                if (failure) failure(op, NSError::make(kUploadFailedDomain, kUploadFailedCode, "上传地址无效"));
                return;
            }
            auto uploader = New<UploadManager>();
            // The completion block captures the uploader itself, so that the object outlives this
            // scope while the transfer is running.
            uploader->putData(jpegData, key, token,
                              [uploader, op, key, success, uploadFailed](const UploadResponseInfo&, const std::string&,
                                                                         const Value& response) {
                                  // A null response is the sole sign of failure looked at; the
                                  // response info and the key passed back are ignored.
                                  if (response.is_null()) {
                                      uploadFailed();
                                  } else if (success) {
                                      // The caller receives the object key wrapped as a string
                                      // value, not a full address and not the reply of the storage
                                      // service.
                                      success(op, New<ValueObject>(Value(key)));
                                  }
                              });
        },
        failure);
}

// --- forum threads ---

Value OVPostApiClient::contentArray(const std::string& text, const std::vector<std::string>& images,
                                    const std::vector<std::string>& audios, const std::vector<std::string>& videos) {
    // The text is always the first element, even when it is empty, so media never take its place.
    // With the text "hi", the image "a" and the voice "b" the result is ["hi", "a|i", "b|a"].
    Value content = Value::array({text});
    for (const auto& item : tagged(images, "|i")) content.push_back(item);
    for (const auto& item : tagged(audios, "|a")) content.push_back(item);
    for (const auto& item : tagged(videos, "|v")) content.push_back(item);
    return content;
}

// Finds out which chosen users are still mentioned, since the writer may have deleted a name after
// picking it. It needs the text before markup: there "@Ann " is found, whereas the marked-up
// "@Ann[/kelat] " no longer contains it.
std::vector<OVPostMention> OVPostApiClient::mentionList(const std::string& text,
                                                        const std::vector<OVPostMention>& chosenUsers) {
    std::vector<OVPostMention> mentions;
    for (const auto& user : chosenUsers) {
        // The trailing space is part of the mention. Without it "@Ann" would also be found inside
        // "@Anna", but a name at the very end of the text with no space after it does not count.
        if (user.name.empty() || text.find("@" + user.name + " ") == std::string::npos) continue;
        // Duplicates are judged by uid alone, and the first entry wins. Two users who share a name
        // but differ in uid are both listed.
        const bool listed = std::any_of(mentions.begin(), mentions.end(),
                                        [&](const OVPostMention& m) { return m.uid == user.uid; });
        if (!listed) mentions.push_back(user);
    }
    return mentions;
}

// Walks the text once and, at each "@", looks for the longest listed name that fits there. With
// Ann as uid 7, "hi @Ann !" becomes "hi [kelat=7]@Ann[/kelat] !".
std::string OVPostApiClient::mentionMarkup(const std::string& text, const std::vector<OVPostMention>& mentions) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const OVPostMention* match = nullptr;
        if (text[i] == '@') {
            for (const auto& user : mentions) {
                const std::string needle = "@" + user.name + " ";
                // compare() clamps the length at the end of the text, so a needle longer than what
                // is left simply fails to match.
                if (user.name.empty() || text.compare(i, needle.size(), needle) != 0) continue;
                // With "Ann" and "Ann Lee" both listed, "@Ann Lee " fits both and must go to the
                // second. Between equal names the earlier entry stays, because the comparison is
                // strict.
                if (!match || user.name.size() > match->name.size()) match = &user;
            }
        }
        if (!match) {
            // Copying byte by byte keeps UTF-8 text intact, as "@" cannot occur inside a
            // multi-byte character.
            out += text[i++];
            continue;
        }
        out += "[kelat=" + std::to_string(match->uid) + "]@" + match->name + "[/kelat] ";
        // The 2 stands for the "@" and the space: for "Ann" the index moves on by 5. The space was
        // consumed with the mention, which is why the markup above ends with one.
        i += match->name.size() + 2;
    }
    return out;
}

void OVPostApiClient::getPostListWithType(std::int64_t type, std::int64_t fid, std::int64_t start,
                                          std::int64_t limit, Success success, Failure failure) {
    Value params{{"type", type}, {"start", start}, {"limit", limit}};
    // A fid of 0 or less leaves the filter out of the request altogether instead of sending it.
    if (fid > 0) params["fid"] = fid;
    sessionPost("4-1", params, "OVPostListApiModel", std::move(success), std::move(failure));
}

void OVPostApiClient::getPostListWithType(std::int64_t type, std::int64_t start, std::int64_t limit,
                                          Success success, Failure failure) {
    // Callers that name no forum get forum 2, not an unfiltered list. For that they have to pass a
    // fid of 0 to the longer overload.
    getPostListWithType(type, 2, start, limit, std::move(success), std::move(failure));
}

void OVPostApiClient::getMyPostListWithStart(std::int64_t start, std::int64_t limit, Success success,
                                             Failure failure) {
    sessionPost("4-2", Value{{"start", start}, {"limit", limit}}, "OVPostListApiModel", std::move(success),
                std::move(failure));
}

void OVPostApiClient::getPostDetailWithTid(std::int64_t tid, Success success, Failure failure) {
    // Even for a single thread the reply is decoded with the list class, so the thread has to be
    // taken out of a list model.
    sessionPost("4-4", Value{{"tid", tid}}, "OVPostListApiModel", std::move(success), std::move(failure));
}

void OVPostApiClient::getPostContentWithTid(std::int64_t tid, std::int64_t start, std::int64_t limit,
                                            std::int64_t order, std::int64_t onlyHost, Success success,
                                            Failure failure) {
    // The caller's start and limit page through the thread, while the nested replies are requested
    // with a fixed window of 0 and 4. getReplyReplyWithTid takes a start and limit of its own for
    // the replies under one pid.
    openPost("5-1",
             Value{{"tid", tid},
                   {"start", start},
                   {"limit", limit},
                   {"order", order},
                   {"onlyHost", onlyHost},
                   {"replyPostStart", 0},
                   {"replyPostLimit", 4}},
             "OVPostContentApiModel", std::move(success), std::move(failure));
}

void OVPostApiClient::getReplyReplyWithTid(std::int64_t tid, std::int64_t pid, std::int64_t start, std::int64_t limit,
                                           Success success, Failure failure) {
    openPost("5-4", Value{{"tid", tid}, {"pid", pid}, {"start", start}, {"limit", limit}}, "OVFollowReplyListApiModel",
             std::move(success), std::move(failure));
}

void OVPostApiClient::getReplyDetailWithTid(std::int64_t tid, std::int64_t pid, Success success, Failure failure) {
    // Shares its reply class with getPostContentWithTid but asks for a nested window of 0 and 0.
    openPost("5-5", Value{{"tid", tid}, {"pid", pid}, {"replyPostStart", 0}, {"replyPostLimit", 0}},
             "OVPostContentApiModel", std::move(success), std::move(failure));
}

void OVPostApiClient::getMyReplysWithStart(std::int64_t start, std::int64_t limit, Success success, Failure failure) {
    // The replies decode into OVPostMyCollectApiModel, which is not the class used for the list of
    // collected threads in getMyCollectWithStart.
    sessionPost("5-6", Value{{"start", start}, {"limit", limit}}, "OVPostMyCollectApiModel", std::move(success),
                std::move(failure));
}

// Sends the text exactly as given. Mentions have to be marked up by the caller beforehand, and
// atUsers only adds the matching list of names and uids.
void OVPostApiClient::sendPostWithTitle(const std::string& title, const std::string& text,
                                        const std::vector<std::string>& imgUrls,
                                        const std::vector<std::string>& audioUrls,
                                        const std::vector<std::string>& videoUrls, std::int64_t fid,
                                        const std::optional<std::string>& location,
                                        const std::optional<std::string>& address,
                                        const std::vector<OVPostMention>& atUsers, Success success, Failure failure) {
    Value params{{"articleTitle", title}, {"content", contentArray(text, imgUrls, audioUrls, videoUrls)}};
    // A place is sent whole or not at all: an address without a location, or the reverse, is
    // dropped silently.
    if (location && !location->empty() && address && !address->empty()) {
        params["address"] = *address;
        params["location"] = *location;
    }
    // Below 1 no forum is named in the request. Note that the key is "forumId" here, while other
    // methods use "fid".
    if (fid >= 1) params["forumId"] = fid;
    if (!atUsers.empty()) {
        Value uids = Value::array();
        for (const auto& user : atUsers) uids.push_back(Value{{"name", user.name}, {"uid", user.uid}});
        params["uids"] = uids;
    }
    sessionPost("2-1", params, "OVPostSendApiModel", std::move(success), std::move(failure));
}

void OVPostApiClient::sendPostWithTitle(const std::string& title, const OVPostMessageModel& message,
                                        std::int64_t fid, const std::optional<std::string>& location,
                                        const std::optional<std::string>& address,
                                        const std::vector<OVPostMention>& atUsers, Success success, Failure failure) {
    // A message without text is sent with an empty string, which keeps the text slot at the front
    // of the content array.
    sendPostWithTitle(title, message.text.value_or(""), message.imgUrls, message.audioUrls, message.videoUrls, fid,
                      location, address, atUsers, std::move(success), std::move(failure));
}

void OVPostApiClient::sendVotePostWithTitle(const std::string& title, const OVPostVoteModel& message,
                                            std::int64_t fid, Success success, Failure failure) {
    // Uses the same server method as an ordinary thread, "2-1", and is marked as a vote by its
    // type of 1. The content holds just the text, as the pictures of a vote travel separately in
    // pollImg.
    Value params{{"articleTitle", title},
                 {"type", 1},
                 {"days", message.expiration},
                 {"pollType", message.isImage},
                 {"pollMulti", message.multiple},
                 {"content", Value::array({message.text})}};
    // Options are sent only when there are some, so a vote with pictures alone carries no pollText
    // key.
    if (!message.pollImg.empty()) params["pollImg"] = message.pollImg;
    if (!message.pollTextArray.empty()) params["pollText"] = message.pollTextArray;
    if (fid >= 1) params["forumId"] = fid;
    sessionPost("2-1", params, "OVPostSendApiModel", std::move(success), std::move(failure));
}

void OVPostApiClient::pollAnswersWithTid(std::int64_t tid, const std::string& options, Success success,
                                         Failure failure) {
    // The options go out as the single string the caller has built; nothing is split, joined or
    // checked here.
    sessionPost("26-1", Value{{"tid", tid}, {"pollanswers", options}}, nullptr, std::move(success),
                std::move(failure));
}

void OVPostApiClient::deletePostWithTid(std::int64_t tid, std::int64_t fid, const std::string& reason,
                                        Success success, Failure failure) {
    Value params{{"tid", tid}, {"fid", fid}};
    // An empty reason is left out rather than sent as an empty string.
    if (!reason.empty()) params["reason"] = reason;
    sessionPost("2-3", params, nullptr, std::move(success), std::move(failure));
}

void OVPostApiClient::replyPostWithTid(std::int64_t tid, std::int64_t fid, std::int64_t pid,
                                       const std::string& content, const std::vector<std::string>& images,
                                       std::int64_t replypostid, Success success, Failure failure) {
    // Replies may carry pictures but no voices or videos, so those two lists are always empty
    // here.
    Value params{{"tid", tid}, {"fid", fid}, {"pid", pid}, {"content", contentArray(content, images, {}, {})}};
    // Pass 0 when no particular nested reply is being answered; the key is then absent.
    if (replypostid >= 1) params["replypostid"] = replypostid;
    sessionPost("3-1", params, "OVPostSendApiModel", std::move(success), std::move(failure));
}

void OVPostApiClient::deleteReplyWithTid(std::int64_t tid, std::int64_t fid, std::int64_t pid, Success success,
                                         Failure failure) {
    sessionPost("3-3", Value{{"tid", tid}, {"fid", fid}, {"pid", pid}}, nullptr, std::move(success),
                std::move(failure));
}

void OVPostApiClient::topPostOrCancelWithTid(std::int64_t tid, std::int64_t fid, std::int64_t type, Success success,
                                             Failure failure) {
    // One method both sets and cancels, and type alone decides which. It is forwarded unchecked,
    // as in the close, best and up-or-down operations below, which differ from this one only in
    // the method number.
    sessionPost("6-1", Value{{"tid", tid}, {"fid", fid}, {"type", type}}, "OVPostCollectApiModel",
                std::move(success), std::move(failure));
}

void OVPostApiClient::closePostOrCancelWithTid(std::int64_t tid, std::int64_t fid, std::int64_t type,
                                               Success success, Failure failure) {
    sessionPost("6-2", Value{{"tid", tid}, {"fid", fid}, {"type", type}}, "OVPostCollectApiModel",
                std::move(success), std::move(failure));
}

void OVPostApiClient::bestPostOrCancelWithTid(std::int64_t tid, std::int64_t fid, std::int64_t type,
                                              Success success, Failure failure) {
    sessionPost("6-3", Value{{"tid", tid}, {"fid", fid}, {"type", type}}, "OVPostCollectApiModel",
                std::move(success), std::move(failure));
}

void OVPostApiClient::upOrDownPostWithTid(std::int64_t tid, std::int64_t fid, std::int64_t type, Success success,
                                          Failure failure) {
    sessionPost("6-5", Value{{"tid", tid}, {"fid", fid}, {"type", type}}, "OVPostCollectApiModel",
                std::move(success), std::move(failure));
}

void OVPostApiClient::praiseOrCancelWithTid(std::int64_t tid, bool isPraise, Success success, Failure failure) {
    // Unlike the operations above, setting and cancelling are two separate server methods, so no
    // type is sent.
    sessionPost(isPraise ? "8-1" : "8-4", Value{{"tid", tid}}, "OVPostRaiseModel", std::move(success),
                std::move(failure));
}

void OVPostApiClient::collectOrCancelWithTid(std::int64_t tidOrFavid, bool isCollect, Success success,
                                             Failure failure) {
    // The flag switches the method and the meaning of the id together. Collecting 55 sends "7-1"
    // with tid 55, and cancelling 9 sends "7-2" with favid 9. A thread id passed for cancelling
    // would be read as a collection id.
    sessionPost(isCollect ? "7-1" : "7-2", Value{{isCollect ? "tid" : "favid", tidOrFavid}}, "OVPostCollectApiModel",
                std::move(success), std::move(failure));
}

void OVPostApiClient::getMyCollectWithStart(std::int64_t start, std::int64_t limit, Success success,
                                            Failure failure) {
    sessionPost("7-4", Value{{"start", start}, {"limit", limit}, {"order", 0}}, "OVPostCollectListApiModel",
                std::move(success), std::move(failure));
}

void OVPostApiClient::reportWithType(std::int64_t reportType, std::int64_t fid, std::int64_t pid, Success success,
                                     Failure failure) {
    // The pid is sent under the name "rid", next to the fixed kind "post".
    sessionPost("15-1", Value{{"rtype", "post"}, {"reportType", reportType}, {"fid", fid}, {"rid", pid}}, nullptr,
                std::move(success), std::move(failure));
}

void OVPostApiClient::updateSharePostWithTid(std::int64_t tid, Success success, Failure failure) {
    sessionPost("9-1", Value{{"tid", tid}}, nullptr, std::move(success), std::move(failure));
}
