/*
 * Builds the parameter dictionaries of the micro-blog requests and sends them through
 * OVPostApiEnvelope under kPostApiVersionTweet. A buildV function only returns a Value; nothing
 * goes out until the caller hands it, with a method code, to a basePostWithParam overload. Most
 * builders start from genParams, which adds the sid of the user signed in at that moment, while
 * several clan builders start from an empty object and carry no sid. The overloads differ in who
 * picks the reply class and whether response codes are handled, and they all end in the first one.
 */
#include "community/OVTweetApiClient.h"

#include <cstdio>

#include "6_util/NSString+Common.h"
#include "community/OVPostApiData.h"
#include "community/OVPostApiStatusCode.h"
#include "community/OVPostReplyClasses.h"
#include "core/Value.h"
#include "foundation/StringUtil.h"
#include "network/settings/DeploymentSettings.h"
#include "session/OVAppConstant.h"

namespace {

// The conversion wraps negative input: -1 becomes 4294967295 before it reaches the dictionary, so
// callers should pass zero or more.
std::uint32_t u32(std::int32_t value) { return static_cast<std::uint32_t>(value); }

// Returns the dictionary so that calls can be nested, as in startLimit(withUid(genParams(), uid),
// start, limit); use the returned value. Neither number is checked, so zero or a negative goes out
// as given.
Value startLimit(Value params, std::int64_t start, std::int64_t limit) {
    params["start"] = start;
    params["limit"] = limit;
    return params;
}

// Adds no sid itself: whether one is present depends on the dictionary passed in, and the clan
// builders rely on that.
Value withUid(Value params, std::int64_t uid) {
    params["uid"] = uid;
    return params;
}

// Starts from genParams, so the result has sid as well when a user is signed in: one("pid", 7)
// gives sid and pid 7.
Value one(const char* key, std::int64_t value) {
    Value params = OVTweetApiClient::genParams();
    params[key] = value;
    return params;
}

// An absent list adds nothing, just like an empty one, and the order within a list is kept. With
// the tag "|i" the reference "abc" becomes "abc|i".
void appendTagged(std::vector<std::string>& out, const OVTweetApiClient::Refs& refs, const char* tag) {
    if (!refs) return;
    for (const auto& ref : *refs) out.push_back(ref + tag);
}

}  // namespace

// --- frame ---

Value OVTweetApiClient::getSystemDictionary() { return OVPostApiEnvelope::systemDictionary(kPostApiVersionTweet); }

void OVTweetApiClient::processResponseCode(std::int64_t code) { OVPostApiEnvelope::processResponseCode(code); }

// Without a signed-in user the sid key is missing altogether, not empty. The user is read at the
// time of the call, so a dictionary kept across a change of account still holds the earlier sid;
// build it just before sending.
Value OVTweetApiClient::genParams() {
    Value params = Value::object();
    if (const auto& user = OVPostApiData::sharedInstance()->userInfo()) params["sid"] = user->sid;
    return params;
}

// Shared by the follow lists and by two clan builders, 2_12_2 and 2_12_6, so a key added here
// shows up in all of those requests.
Value OVTweetApiClient::buildBaseParamsWithuid(std::int64_t uid, std::int64_t start, std::int64_t limit,
                                               std::int32_t order) {
    Value params = startLimit(withUid(genParams(), uid), start, limit);
    params["order"] = u32(order);
    return params;
}

// Two lookups in a row: method code to class name, then class name to ModelClass. The result is
// empty in three cases: the method has no row, its row holds "", or OVPostReplyClasses does not
// know the name. The third looks the same to the caller as the first two, so a misspelt name shows
// up as a raw JSON reply.
ModelClass OVTweetApiClient::replyClassForMethod(const std::string& method) {
    const auto name = OVPostApiStatusCode::getClassNameWithMethod(method);
    if (!name || name->empty()) return ModelClass();
    return OVPostReplyClasses::classNamed(*name);
}

// The other overloads all end here, which makes it the one place to change what every micro-blog
// request has in common. Both callbacks are moved into the envelope.
void OVTweetApiClient::basePostWithParam(const Value& param, const std::string& method, ModelClass cls,
                                         bool dealResponseCode, Success success, Failure failure) {
    OVPostApiEnvelope::send(kPostApiVersionTweet, method, param, cls, dealResponseCode, std::move(success),
                            std::move(failure));
}

// Takes the class as given, even an empty one, without consulting the method table; response code
// handling is on.
void OVTweetApiClient::basePostWithParam(const Value& param, const std::string& method, ModelClass cls,
                                         Success success, Failure failure) {
    basePostWithParam(param, method, cls, true, std::move(success), std::move(failure));
}

void OVTweetApiClient::basePostWithParam(const Value& param, const std::string& method, Success success,
                                         Failure failure) {
    basePostWithParam(param, method, replyClassForMethod(method), true, std::move(success), std::move(failure));
}

// The third argument decides which overload runs: a ModelClass is used as it is, while a bool sets
// dealResponseCode and leaves the class to the method table.
void OVTweetApiClient::basePostWithParam(const Value& param, const std::string& method, bool dealResponseCode,
                                         Success success, Failure failure) {
    basePostWithParam(param, method, replyClassForMethod(method), dealResponseCode, std::move(success),
                      std::move(failure));
}

// Images come first, then audios, then videos, whatever was added first on screen. Images "a" and
// "b" with audio "c" give "a|i,b|i,c|a". References are not escaped, so they must not contain a
// comma or a bar themselves.
std::string OVTweetApiClient::taggedAttachmentList(const Refs& images, const Refs& audios, const Refs& videos) {
    std::vector<std::string> items;
    appendTagged(items, images, "|i");
    appendTagged(items, audios, "|a");
    appendTagged(items, videos, "|v");
    return str::join(items, ",");
}

// --- entries ---

Value OVTweetApiClient::buildV2_0_1ParamsWithContent(const Text& content, std::int32_t visibility,
                                                     const std::optional<std::vector<std::int64_t>>& ids,
                                                     const Refs& urls, const Refs& audios, const Refs& videos,
                                                     double longitude, double latitude, const Text& address,
                                                     const Text& src_name, const Text& src_link, const Text& remoto) {
    // An absent optional leaves its key out. An empty text is treated in two ways: content,
    // src_link, src_name and remoto are sent even when empty, while address, keys and ids need
    // something in them.
    Value params = genParams();
    if (content) params["content"] = *content;
    params["visibility"] = u32(visibility);
    if (longitude > 0 || latitude > 0) {
        char buffer[96];
        // Longitude comes first. %f writes six decimals and no exponent, so 116.4 and 39.9 become
        // "116.400000,39.900000"; snprintf cuts the text at the buffer size instead of writing
        // past it.
        std::snprintf(buffer, sizeof buffer, "%f,%f", longitude, latitude);
        params["location"] = buffer;
    }
    if (address && !address->empty()) params["address"] = *address;
    const auto nonEmpty = [](const Refs& refs) { return refs && !refs->empty(); };
    // One non-empty list is enough for the key; the others then add no items and therefore no
    // stray commas.
    if (nonEmpty(urls) || nonEmpty(audios) || nonEmpty(videos)) {
        params["keys"] = taggedAttachmentList(urls, audios, videos);
    }
    if (ids && !ids->empty()) {
        std::vector<std::string> texts;
        // The ids go out as one text, not as an array: 3 and 5 become "3,5".
        for (const auto id : *ids) texts.push_back(std::to_string(id));
        params["ids"] = str::join(texts, ",");
    }
    if (src_link) params["src_link"] = *src_link;
    if (src_name) params["src_name"] = *src_name;
    if (remoto) params["remoto"] = *remoto;
    return params;
}

Value OVTweetApiClient::buildV2_0_1ParamsWithContent(const Text& content, std::int32_t visibility,
                                                     const std::optional<std::vector<std::int64_t>>& ids,
                                                     const Refs& urls, const Refs& audios, const Refs& videos,
                                                     double longitude, double latitude, const Text& address,
                                                     const Text& src_name, const Text& src_link) {
    // Passes nullopt and not "", because an empty remoto would still be sent as a key.
    return buildV2_0_1ParamsWithContent(content, visibility, ids, urls, audios, videos, longitude, latitude, address,
                                        src_name, src_link, std::nullopt);
}

Value OVTweetApiClient::buildV2_0_1ParamsWithContent(const Text& content, std::int32_t visibility,
                                                     const std::optional<std::vector<std::int64_t>>& ids,
                                                     const Refs& urls, const Refs& audios, const Refs& videos,
                                                     double longitude, double latitude, const Text& address) {
    // All three trailing fields are absent here for the same reason, so none of their keys
    // appears.
    return buildV2_0_1ParamsWithContent(content, visibility, ids, urls, audios, videos, longitude, latitude, address,
                                        std::nullopt, std::nullopt, std::nullopt);
}

Value OVTweetApiClient::buildV2_0_3ParamsWithuid(std::int64_t uid, std::int32_t type) {
    Value params = withUid(genParams(), uid);
    params["type"] = u32(type);
    return params;
}

Value OVTweetApiClient::buildV2_0_4ParamsWithuid(std::int64_t uid, std::int64_t start, std::int64_t limit) {
    return startLimit(withUid(genParams(), uid), start, limit);
}

Value OVTweetApiClient::buildV2_0_7ParamsWithurl(const std::string& url, const std::string& notice) {
    Value params = genParams();
    params["url"] = url;
    params["notice"] = notice;
    return params;
}

Value OVTweetApiClient::buildV2_0_11ParamsWithStart(std::int64_t start, std::int64_t limit) {
    return startLimit(genParams(), start, limit);
}

Value OVTweetApiClient::buildV2_0_12Params() { return genParams(); }

Value OVTweetApiClient::buildV2_0_13ParamsWithRefid(std::int64_t refid, std::int64_t start, std::int64_t limit) {
    return startLimit(one("refid", refid), start, limit);
}

Value OVTweetApiClient::buildV2_0_14ParamsWithId(std::int64_t id) { return one("id", id); }
Value OVTweetApiClient::buildV2_0_16ParamsWithId(std::int64_t id) { return one("id", id); }

Value OVTweetApiClient::buildV2_0_18ParamsWithId(std::int64_t id, std::int64_t status) {
    Value params = one("id", id);
    params["status"] = status;
    return params;
}

// --- follow ---

Value OVTweetApiClient::buildV2_1_1ParamsWithuid(std::int64_t uid) { return one("uid", uid); }
Value OVTweetApiClient::buildV2_1_3ParamsWithuid(std::int64_t uid) { return one("uid", uid); }

Value OVTweetApiClient::buildV2_1_5ParamsWithuid(std::int64_t uid, std::int64_t start, std::int64_t limit,
                                                 std::int32_t order) {
    return buildBaseParamsWithuid(uid, start, limit, order);
}

Value OVTweetApiClient::buildV2_1_5_1ParamsWithuid(std::int64_t uid, std::int64_t start, std::int64_t limit,
                                                   const std::string& keyword, std::int32_t order) {
    Value params = buildBaseParamsWithuid(uid, start, limit, order);
    params["keyword"] = keyword;
    return params;
}

Value OVTweetApiClient::buildV2_1_6ParamsWithuid(std::int64_t uid, std::int64_t start, std::int64_t limit,
                                                 std::int32_t order) {
    return buildBaseParamsWithuid(uid, start, limit, order);
}

Value OVTweetApiClient::buildV2_1_7ParamsWithuid(std::int64_t uid, std::int64_t start, std::int64_t limit,
                                                 std::int32_t order) {
    return buildBaseParamsWithuid(uid, start, limit, order);
}

Value OVTweetApiClient::buildV2_1_9ParamsWithuids(const std::vector<std::string>& uids) {
    const auto& user = OVPostApiData::sharedInstance()->userInfo();
    // Unlike genParams, this puts sid in even when nobody is signed in, then as an empty text. The
    // uids are joined with a bar, not a comma as in the ids of an entry: "3" and "5" become "3|5"
    // under the singular key uid.
    return Value{{"sid", user ? user->sid : std::string()}, {"uid", str::join(uids, "|")}};
}

// --- comments, praise, collection ---

Value OVTweetApiClient::buildV2_2_1ParamsWithTweetId(std::int64_t tweetId, const std::string& content,
                                                     std::int64_t parentId) {
    // The tweet goes under repid here, because pid is taken by the parent; in the builders below
    // pid carries the single id they are given.
    Value params = one("repid", tweetId);
    params["pid"] = parentId;
    params["content"] = content;
    return params;
}

Value OVTweetApiClient::buildV2_2_2ParamsWithPid(std::int64_t pid) { return one("pid", pid); }

Value OVTweetApiClient::buildV2_2_3ParamsWithPid(std::int64_t pid, std::int64_t start, std::int64_t limit,
                                                 std::int32_t order) {
    Value params = startLimit(one("pid", pid), start, limit);
    params["order"] = u32(order);
    return params;
}

Value OVTweetApiClient::buildV2_3_1ParamsWithPid(std::int64_t pid) { return one("pid", pid); }
Value OVTweetApiClient::buildV2_3_2ParamsWithPid(std::int64_t pid) { return one("pid", pid); }
Value OVTweetApiClient::buildV2_3_3ParamsWithPid(std::int64_t pid) { return one("pid", pid); }
Value OVTweetApiClient::buildV2_3_4ParamsWithPid(std::int64_t pid) { return one("pid", pid); }
Value OVTweetApiClient::buildV2_4_1ParamsWithPid(std::int64_t pid) { return one("pid", pid); }
// The key is id, not pid as in the builder above, so the two cannot stand in for each other.
Value OVTweetApiClient::buildV2_4_2ParamsWithFavorId(std::int64_t favorId) { return one("id", favorId); }

Value OVTweetApiClient::buildV2_4_3ParamsWithStart(std::int64_t start, std::int64_t limit, std::int32_t order) {
    Value params = startLimit(genParams(), start, limit);
    params["order"] = u32(order);
    return params;
}

Value OVTweetApiClient::buildV2_5_1ParamsWithPrivacy(std::int32_t privacy) {
    Value params = genParams();
    // The privacy value travels under the key type.
    params["type"] = u32(privacy);
    return params;
}

Value OVTweetApiClient::buildV2_5_2Params() { return genParams(); }

// --- messages ---

Value OVTweetApiClient::buildV2_6_4ParamsWithType(std::int32_t type, std::int64_t start, std::int64_t limit) {
    Value params = genParams();
    params["type"] = u32(type);
    return startLimit(params, start, limit);
}

Value OVTweetApiClient::buildV2_6_5ParamsWithStart(std::int64_t start, std::int64_t limit) {
    return startLimit(genParams(), start, limit);
}
Value OVTweetApiClient::buildV2_6_6ParamsWithStart(std::int64_t start, std::int64_t limit) {
    return startLimit(genParams(), start, limit);
}
Value OVTweetApiClient::buildV2_6_7ParamsWithStart(std::int64_t start, std::int64_t limit) {
    return startLimit(genParams(), start, limit);
}
Value OVTweetApiClient::buildV2_6_8ParamsWithStart(std::int64_t start, std::int64_t limit) {
    return startLimit(genParams(), start, limit);
}
Value OVTweetApiClient::buildV2_6_9ParamsWithStart(std::int64_t start, std::int64_t limit) {
    return startLimit(genParams(), start, limit);
}
Value OVTweetApiClient::buildV2_6_11ParamsWithStart(std::int64_t start, std::int64_t limit) {
    return startLimit(genParams(), start, limit);
}
Value OVTweetApiClient::buildV2_6_15Params() { return genParams(); }
Value OVTweetApiClient::buildV2_6_16Params() { return genParams(); }
Value OVTweetApiClient::buildV2_6_17ParamsWithStart(std::int64_t start, std::int64_t limit) {
    return startLimit(genParams(), start, limit);
}

// --- gifts and charm ---

Value OVTweetApiClient::buildV2_7_1ParamsWithRecUid(std::int64_t recUid, std::int64_t giftId, std::int64_t giftNum,
                                                    std::int32_t sendGiftType, std::int64_t moneyType,
                                                    double latitude, double longitude) {
    // Latitude is the parameter before longitude here, the reverse of
    // buildV2_0_1ParamsWithContent. Both are doubles, so the compiler does not notice a swap.
    Value params = genParams();
    params["to_uid"] = recUid;
    params["gift_id"] = giftId;
    params["gift_num"] = giftNum;
    params["type"] = u32(sendGiftType);
    params["money_type"] = moneyType;
    // Each coordinate is turned into text once, and the same text goes into the field and into the
    // signature. Formatting it a second time in another way would make the hash disagree with the
    // fields sent.
    const std::string latitudeText = str::numberString(latitude);
    const std::string longitudeText = str::numberString(longitude);
    params["latitude"] = latitudeText;
    params["longitude"] = longitudeText;
    const auto& user = OVPostApiData::sharedInstance()->userInfo();
    // Without a signed-in user the signature is computed with uid 0.
    const std::string uid = std::to_string(user ? user->uid : 0);
    // The order is part of the protocol: salt, uid, longitude, latitude, with nothing in between.
    // For uid 42 and the texts "116.4" and "39.9", the part after the salt is "42116.439.9".
    // Longitude precedes latitude here although the fields above are set the other way round.
    params["signature"] = NSString_Common::md5Str(DeploymentSettings::shared().string("kGiftSignSalt") + uid +
                                                  longitudeText + latitudeText);
    return params;
}

Value OVTweetApiClient::buildV2_7_2Params() { return genParams(); }

Value OVTweetApiClient::buildV2_7_3ParamsWithUid(std::int64_t uid, std::int64_t start, std::int64_t limit,
                                                 std::int32_t type) {
    Value params = startLimit(withUid(genParams(), uid), start, limit);
    params["type"] = u32(type);
    return params;
}

Value OVTweetApiClient::buildV2_7_4ParamsWithStart(std::int64_t start, std::int64_t limit, std::int64_t senderUid,
                                                   std::int64_t receiverUid, std::int64_t type) {
    Value params = startLimit(genParams(), start, limit);
    // The sender goes under uid and the receiver under own_uid. Both are plain 64-bit numbers, so
    // swapped arguments compile and ask for the opposite direction.
    params["uid"] = senderUid;
    params["own_uid"] = receiverUid;
    params["type"] = type;
    return params;
}

Value OVTweetApiClient::buildV2_7_5ParamsWithUid(std::int64_t uid) { return one("uid", uid); }

Value OVTweetApiClient::buildV2_7_6ParamsWithStart(std::int64_t start, std::int64_t limit, std::int32_t type) {
    Value params = startLimit(genParams(), start, limit);
    params["type"] = u32(type);
    return params;
}

Value OVTweetApiClient::buildV2_7_7ParamsWithStart(std::int64_t start, std::int64_t limit) {
    return startLimit(genParams(), start, limit);
}

Value OVTweetApiClient::buildV2_7_8Params() { return genParams(); }

Value OVTweetApiClient::buildV2_8_1ParamsWithRefid(std::int64_t refid, std::int64_t option, std::int64_t reftype) {
    Value params = one("refid", refid);
    params["option"] = option;
    params["reftype"] = reftype;
    return params;
}

Value OVTweetApiClient::buildV2_9_1ParamsWithRefid(std::int64_t refid, const Text& title, const Text& url,
                                                   std::int64_t platform, std::int64_t source) {
    Value params = one("refid", refid);
    // The optional keys form a chain: without a title only refid and the sid go out, and a url
    // passed alone is dropped; with a title but no url, the keys after it stay out as well.
    if (!title) return params;
    params["title"] = *title;
    if (!url) return params;
    params["url"] = *url;
    params["source"] = platform;
    params["platform"] = source;
    return params;
}

// --- clans ---

Value OVTweetApiClient::buildV2_12_1ParamWithStart(std::int64_t start, std::int64_t limit, std::int32_t order) {
    // Starts from an empty object, so no sid is sent even when a user is signed in.
    Value params = startLimit(Value::object(), start, limit);
    params["order"] = u32(order);
    return params;
}

Value OVTweetApiClient::buildV2_12_2ParamWithUid(std::int64_t uid, std::int64_t start, std::int64_t limit,
                                                 std::int32_t order) {
    // Goes through the shared base and therefore carries sid, unlike the builders on either side
    // of it.
    return buildBaseParamsWithuid(uid, start, limit, order);
}

Value OVTweetApiClient::buildV2_12_3ParamWithUid(std::int64_t uid) { return withUid(Value::object(), uid); }

Value OVTweetApiClient::buildV2_12_4ParamWithUid(std::int64_t uid, std::int64_t start, std::int64_t limit) {
    return startLimit(withUid(Value::object(), uid), start, limit);
}

Value OVTweetApiClient::buildV2_12_5ParamWithUid(std::int64_t uid, std::int64_t start, std::int64_t limit,
                                                 std::int32_t type) {
    Value params = startLimit(withUid(Value::object(), uid), start, limit);
    params["type"] = u32(type);
    return params;
}

Value OVTweetApiClient::buildV2_12_6ParamWithUid(std::int64_t uid, std::int64_t start, std::int64_t limit,
                                                 std::int32_t order) {
    return buildBaseParamsWithuid(uid, start, limit, order);
}

Value OVTweetApiClient::buildV2_12_7ParamWithStart(std::int64_t start, std::int64_t limit, std::int32_t order) {
    // Same dictionary as 2_12_1, without sid; a change there changes this request too.
    return buildV2_12_1ParamWithStart(start, limit, order);
}

Value OVTweetApiClient::buildV2_12_8ParamsWithUid(std::int64_t uid, std::int64_t start, std::int64_t limit,
                                                  std::int32_t order) {
    // Has the keys of buildBaseParamsWithuid except sid, so replacing these lines with that call
    // would add the session to the request.
    Value params = startLimit(withUid(Value::object(), uid), start, limit);
    params["order"] = u32(order);
    return params;
}

Value OVTweetApiClient::buildV2_12_9Params() { return genParams(); }

Value OVTweetApiClient::buildV2_12_10ParamsWithStart(std::int64_t start, std::int64_t limit) {
    return startLimit(genParams(), start, limit);
}

// --- hosts and push ---

Value OVTweetApiClient::buildV2_50_1ParamsWithAuid(std::int64_t auid, std::int64_t type) {
    Value params = one("auid", auid);
    params["type"] = type;
    return params;
}

Value OVTweetApiClient::buildV2_60_1ParamsWithMessageId(const std::string& messageId, std::int64_t type) {
    Value params = genParams();
    params["msg_id"] = messageId;
    params["type"] = type;
    // Hashes the message id, the type in decimal and then the salt, which stands last here but
    // first in the gift signature. Id "ab" with type 2 gives "ab2" followed by the salt. The id
    // and type hashed must be the ones put in the fields above, so change them together.
    params["signature"] = NSString_Common::md5Str(messageId + std::to_string(type) + kMessageAckSalt());
    return params;
}
