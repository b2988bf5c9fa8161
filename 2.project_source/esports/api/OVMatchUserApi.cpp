/*
 * Talks to the GraphQL server about players: lookups, profile edits, follows, the block list and
 * red packets. Lookups mostly go through postMapped, which turns the reply into a model. Edits,
 * follows and the sending or opening of a red packet go through normalModifyRequstWithParams,
 * which is told where in the reply the status lies. Block-list calls and the red packet status use
 * esportDecodedPost, whose decoder yields a value or refuses the reply. Operations that need a
 * token but take none as a parameter call withStoredToken first and stop when it returns false. No
 * state is kept here between calls.
 */
#include "esports/api/OVMatchUserApi.h"

#include "core/Value.h"
#include "core/ValueObject.h"
#include "esports/api/OVEsportSessionSource.h"
#include "esports/model/OVEsportRedDetailModel.h"
#include "esports/model/OVEsportRedDetailModelRsp.h"
#include "esports/model/OVEsportUserCashModel.h"
#include "esports/model/OVEsportUserCashModelRsp.h"
#include "esports/model/OVEsportUserGameAccount.h"
#include "esports/model/OVEsportUserGameAccountModelRsp.h"
#include "esports/model/OVEsportUserGloryModel.h"
#include "esports/model/OVEsportUserGloryModelRsp.h"
#include "esports/model/OVEsportUserModel.h"
#include "esports/model/OVEsportUserModelRsp.h"
#include "esports/model/OVEsportUsersModelRsp.h"
#include "foundation/Base64.h"
#include "foundation/Crypto.h"
#include "foundation/GraphQLText.h"
#include "foundation/ValueAccess.h"

namespace {

// True only when a session source exists, somebody is signed in and the uids match. With no source
// or no user the answer is false, so userInfoQuery falls back to the public selection instead of
// the full one.
bool esportIsOwnUid(std::int64_t uid) {
    const auto source = OVEsportSessionSource::current();
    const auto user = source ? source->esportSignedInUser() : std::nullopt;
    return user && user->uid == uid;
}

// Every updateUserInformation mutation below reads its result at these two paths. The middle part
// is the mutation's name in the document, so renaming it there without changing it here would
// leave the status unfound.
constexpr const char* kEsportProfileStatusKey = "data.updateUserInformation.status";
constexpr const char* kEsportProfileMessageKey = "data.updateUserInformation.msg";

// A status/message mutation on a fresh token: `document` gets the token.
void esportFreshTokenMutation(const std::function<std::string(const std::string&)>& document,
                              const std::string& statusKey, const std::string& messageKey,
                              OVEsportGraphQL::MessageStatusSuccess success, OVEsportGraphQL::PlainFailure failure) {
    // The token is fetched before the document is built, since the document has to contain it.
    // When withStoredToken returns false, document is never called and nothing is sent. failure is
    // passed on as it is here and moved only in the last call, because the check still needs it.
    std::string token;
    if (!OVEsportGraphQL::withStoredToken(token, failure)) return;
    // document runs here, before this function returns, and is not stored. That is why the callers
    // may hand in lambdas that capture their parameters by reference; keeping document for later
    // would leave those references dangling.
    OVEsportGraphQL::normalModifyRequstWithParams(OVEsportGraphQL::body(document(token)),
                                                  OVEsportGraphQL::mainEndpoint(), statusKey, messageKey,
                                                  std::move(success), std::move(failure));
}

// A raw request whose reply `decode` turns into a value; failure() for
// transport failures and replies it refuses.
template <class T>
void esportDecodedPost(bool blockList, const std::string& document,
                       std::function<std::optional<T>(const Value&)> decode, std::function<void(T)> success,
                       OVEsportGraphQL::PlainFailure failure) {
    // The reply can arrive after this function has returned, so the decoder and the callbacks are
    // captured by copy. The failure lambda below holds its own copy of failure as well.
    auto onReply = [decode, success, failure](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
        // A reply of another type, or none, leaves raw null and counts as refused; decode is then
        // not run at all.
        auto raw = std::dynamic_pointer_cast<ValueObject>(reply);
        const auto decoded = raw ? decode(raw->value) : std::nullopt;
        // This tests whether a value is present, not what it is. With T = bool, a decoded false
        // still goes to success(false), and only an empty optional ends in failure(). Writing
        // *decoded here would turn "not blocked" into an error.
        if (!decoded) {
            if (failure) failure();
            return;
        }
        if (success) success(*decoded);
    };
    auto onFailure = [failure](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
        if (failure) failure();
    };
    // Both routes share the same two handlers, so a reply is judged alike whichever is taken. Of
    // the callers below, only the red packet status passes false.
    if (blockList) {
        OVEsportGraphQL::postBlockList(document, std::move(onReply), std::move(onFailure));
    } else {
        OVEsportGraphQL::post(document, std::move(onReply), std::move(onFailure));
    }
}

}  // namespace

// --- reading players ---

std::string OVMatchUserApi::userInfoQuery(const std::string& token, std::int64_t uid) {
    // The selection follows the uid asked for, not the owner of the token: the signed-in player's
    // own uid gets the full profile, any other uid the public one.
    const char* selection = esportIsOwnUid(uid) ? OVEsportUserModel::fullProfileSelection()
                                                : OVEsportUserModel::publicProfileSelection();
    // There is no comma between token and uid. GraphQL treats commas as white space, so a space
    // separates arguments just as well; the red packet documents below rely on the same rule.
    return "{user(token: " + graphql::str(token) + " uid:" + graphql::integer(uid) + ") " + selection + " }";
}

void OVMatchUserApi::queryEsportUserInfoWithToken(const std::string& token, std::int64_t uid, Success success,
                                                  Failure failure) {
    OVEsportGraphQL::postMapped<OVEsportUserModelRsp>(userInfoQuery(token, uid), std::move(success),
                                                      std::move(failure));
}

void OVMatchUserApi::queryEsportUserInfoWithUid(std::int64_t uid, Success success, Failure failure) {
    std::string token;
    // Both callbacks are still whole at this point; they are moved only once a token is there and
    // the request is handed to the variant that takes one.
    if (!OVEsportGraphQL::withStoredToken(token, failure)) return;
    queryEsportUserInfoWithToken(token, uid, std::move(success), std::move(failure));
}

std::string OVMatchUserApi::sameCityQuery(const std::string& cityId, const std::string& universityId,
                                          double latitude, double longitude, float range, std::int64_t sex,
                                          std::int64_t offset, std::int64_t limit) {
    // universityId comes before cityId here, the reverse of the parameter order. GraphQL matches
    // arguments by name, so the order has no effect, but each value must stay beside its own name.
    // Every filter is written out on each call; an empty id is sent as an empty text, not left
    // out.
    return "{users(universityId:" + graphql::str(universityId) + ", cityId:" + graphql::str(cityId) +
           ",sex:" + graphql::integer(sex) + ",offset:" + graphql::integer(offset) +
           ",limit:" + graphql::integer(limit) + ",latitude:" + graphql::fixed6(latitude) +
           ",longitude:" + graphql::fixed6(longitude) + ",range:" + graphql::fixed6(range) + ") " +
           OVEsportUserModel::playerListSelection() + "}";
}

void OVMatchUserApi::queryEsportUserInTheSameCity(const std::string& cityId, const std::string& universityId,
                                                  double latitude, double longitude, float range, std::int64_t sex,
                                                  std::int64_t offset, std::int64_t limit, Success success,
                                                  Failure failure) {
    OVEsportGraphQL::postMapped<OVEsportUsersModelRsp>(
        sameCityQuery(cityId, universityId, latitude, longitude, range, sex, offset, limit), std::move(success),
        std::move(failure));
}

void OVMatchUserApi::queryEsportUsersWithKey(const std::string& key, std::int64_t offset, std::int64_t limit,
                                             Success success, Failure failure) {
    OVEsportGraphQL::postMapped<OVEsportUsersModelRsp>(
        OVEsportUserModel::getQueryStringForLocalUserWithKeyWord(key, offset, limit), std::move(success),
        std::move(failure));
}

void OVMatchUserApi::queryEsportUsersOfGameWithKey(const std::string& key, std::int64_t gameSection,
                                                   std::int64_t offset, std::int64_t limit, Success success,
                                                   Failure failure) {
    // Unlike the plain keyword search above, this one is limited to a game section and maps the
    // reply to game accounts, so success receives a different model.
    OVEsportGraphQL::postMapped<OVEsportUserGameAccountModelRsp>(
        OVEsportUserGameAccount::getQueryStringForGameUserWithKeyWord(key, gameSection, offset, limit),
        std::move(success), std::move(failure));
}

void OVMatchUserApi::queryEsportUserGloriesWithUid(std::int64_t uid, std::int64_t offset, std::int64_t limit,
                                                   Success success, Failure failure) {
    OVEsportGraphQL::postMapped<OVEsportUserGloryModelRsp>(
        OVEsportUserGloryModel::getGloryStringWithUid(uid, offset, limit), std::move(success), std::move(failure));
}

void OVMatchUserApi::queryMoneyCashsWithOffset(std::int64_t offset, std::int64_t limit, Success success,
                                               Failure failure) {
    // The cash records are asked for by token alone: there is no uid argument, so the query cannot
    // be pointed at another player by uid.
    std::string token;
    if (!OVEsportGraphQL::withStoredToken(token, failure)) return;
    OVEsportGraphQL::postMapped<OVEsportUserCashModelRsp>(
        OVEsportUserCashModel::getCashsStringWithToken(token, offset, limit), std::move(success), std::move(failure));
}

void OVMatchUserApi::queryRedPacketDetailWithMD5(const std::string& md5, Success success, Failure failure) {
    std::string token;
    if (!OVEsportGraphQL::withStoredToken(token, failure)) return;
    // The builder takes md5 first and the token second. Both are plain strings, so the compiler
    // would not notice if they were swapped.
    OVEsportGraphQL::postMapped<OVEsportRedDetailModelRsp>(OVEsportRedDetailModel::getQueryStringWithMD5(md5, token),
                                                           std::move(success), std::move(failure));
}

// --- the profile and follows ---

void OVMatchUserApi::applyForUpdateUserInformationWithAvatar(const std::string&, const std::string& nickName,
                                                             std::int64_t sex, std::int64_t birthday,
                                                             const std::string& signature,
                                                             MessageStatusSuccess success, PlainFailure failure) {
    esportFreshTokenMutation(
        [&](const std::string& token) {
            return "mutation {updateUserInformation(token:" + graphql::str(token) + ", name: " +
                   graphql::str(nickName) + ", sex: " + graphql::integer(sex) +
                   ", birthday: " + graphql::integer(birthday) + ", signature: " + graphql::str(signature) +
                   ") { status,msg}}";
        },
        kEsportProfileStatusKey, kEsportProfileMessageKey, std::move(success), std::move(failure));
}

void OVMatchUserApi::applyForUpdateUserInformationWithSection(std::int64_t section, MessageStatusSuccess success,
                                                              PlainFailure failure) {
    // This mutation names just the token and the section, and no other profile field. With section
    // 3 the text reads "section: 3, )"; the comma before the bracket is white space to GraphQL.
    esportFreshTokenMutation(
        [&](const std::string& token) {
            return "mutation {updateUserInformation(token:" + graphql::str(token) +
                   ", section: " + graphql::integer(section) + ", ) { status,msg}}";
        },
        kEsportProfileStatusKey, kEsportProfileMessageKey, std::move(success), std::move(failure));
}

void OVMatchUserApi::applyForUpdateUserInformationWithUniversityId(
    const std::string& universityId, const std::string& realName, const std::string& zk, const std::string& telephone,
    const std::string& adeptHero, const std::string& adeptPosition, const std::string& idNumber,
    MessageStatusSuccess success, PlainFailure failure) {
    // Passes nullopt for the student card, so both overloads share one document and the stuCard
    // argument is left out of it altogether.
    applyForUpdateUserInformationWithUniversityId(universityId, realName, zk, telephone, adeptHero, adeptPosition,
                                                  idNumber, std::nullopt, std::move(success), std::move(failure));
}

void OVMatchUserApi::applyForUpdateUserInformationWithUniversityId(
    const std::string& universityId, const std::string& realName, const std::string& zk, const std::string& telephone,
    const std::string& adeptHero, const std::string& adeptPosition, const std::string& idNumber,
    const std::optional<std::string>& stuCard, MessageStatusSuccess success, PlainFailure failure) {
    esportFreshTokenMutation(
        [&](const std::string& token) {
            // stuCard has three cases. nullopt adds nothing to the document, an empty string still
            // sends the argument with an empty text, and "a1" adds , stuCard: "a1" after the
            // telephone. Callers that do not want to touch the card must therefore pass nullopt
            // and not an empty string.
            return "mutation {updateUserInformation(token:" + graphql::str(token) +
                   ", university: " + graphql::str(universityId) + ",IDNumber:" + graphql::str(idNumber) +
                   ", realName: " + graphql::str(realName) + ", zk: " + graphql::str(zk) +
                   ", adeptPosition: " + graphql::str(adeptPosition) + ", adeptHero: " + graphql::str(adeptHero) +
                   ", telephone: " + graphql::str(telephone) +
                   (stuCard ? ", stuCard: " + graphql::str(*stuCard) : std::string()) + ") { status,msg}}";
        },
        kEsportProfileStatusKey, kEsportProfileMessageKey, std::move(success), std::move(failure));
}

void OVMatchUserApi::applyForUpdateUserInformationWithRealName(const std::string& realName, const std::string& zk,
                                                               const std::string& telephone,
                                                               const std::string& adeptHero,
                                                               const std::string& adeptPosition,
                                                               MessageStatusSuccess success, PlainFailure failure) {
    // Carries the same personal fields as the university variant, but without university, IDNumber
    // and stuCard, so these are not mentioned to the server.
    esportFreshTokenMutation(
        [&](const std::string& token) {
            return "mutation {updateUserInformation(token:" + graphql::str(token) +
                   ", realName: " + graphql::str(realName) + ", zk: " + graphql::str(zk) +
                   ", adeptPosition: " + graphql::str(adeptPosition) + ", adeptHero: " + graphql::str(adeptHero) +
                   ", telephone: " + graphql::str(telephone) + ") { status,msg}}";
        },
        kEsportProfileStatusKey, kEsportProfileMessageKey, std::move(success), std::move(failure));
}

void OVMatchUserApi::applyForUpdateUserInforOnlyForCity(const std::string& cityId, MessageStatusSuccess success,
                                                        PlainFailure failure) {
    esportFreshTokenMutation(
        [&](const std::string& token) {
            // The argument is spelled city here, while the whole-profile mutation below spells it
            // cityId.
            return "mutation {updateUserInformation(token:" + graphql::str(token) + ", city:" + graphql::str(cityId) +
                   ") { status,msg}}";
        },
        kEsportProfileStatusKey, kEsportProfileMessageKey, std::move(success), std::move(failure));
}

void OVMatchUserApi::applyForUpdateUserInformationsuccess(const OVEsportProfileFields& profile, FlagSuccess success,
                                                          PlainFailure failure) {
    // Writes all eleven profile fields on each call, whether or not they changed. Fields left
    // empty in the struct are sent as empty texts and numbers as they stand, so the caller should
    // fill the struct from the current profile before changing one value.
    esportFreshTokenMutation(
        [&](const std::string& token) {
            return "mutation {updateUserInformation(token:" + graphql::str(token) + ", name:" +
                   graphql::str(profile.name) + ", homePage: " + graphql::str(profile.homePage) +
                   ", sex:" + graphql::integer(profile.sex) + ",birthday: " + graphql::integer(profile.birthday) +
                   ", cityId: " + graphql::str(profile.cityId) + ", universityId: " +
                   graphql::str(profile.universityId) + ", realName: " + graphql::str(profile.realName) +
                   ", zk: " + graphql::str(profile.zk) + ", adeptPosition: " + graphql::str(profile.adeptPosition) +
                   ", adeptHero: " + graphql::str(profile.adeptHero) +
                   ", signature: " + graphql::str(profile.signature) + ") { status,msg}}";
        },
        kEsportProfileStatusKey, kEsportProfileMessageKey,
        [success](const std::optional<std::string>&, bool ok) {
            // Narrows the message-and-flag callback to the flag alone; the server's message is
            // dropped. The flag is passed on as it comes, so a call to success does not by itself
            // mean that the profile was saved: the caller has to look at ok.
            if (success) success(ok);
        },
        std::move(failure));
}

void OVMatchUserApi::applyForConcernUserWithBeConcernUserId(const std::string& userId, MessageStatusSuccess success,
                                                            PlainFailure failure) {
    // The two key paths repeat the mutation's name, concernUser, and have to change together with
    // it.
    esportFreshTokenMutation(
        [&](const std::string& token) {
            return "mutation {concernUser(token:" + graphql::str(token) + ", beConcernUserId:" + graphql::str(userId) +
                   "){ status,msg}}";
        },
        "data.concernUser.status", "data.concernUser.msg", std::move(success), std::move(failure));
}

void OVMatchUserApi::applyForCancelConcernUserWithBeCancelConcernUserId(const std::string& userId,
                                                                        MessageStatusSuccess success,
                                                                        PlainFailure failure) {
    // Undoing a follow is a mutation of its own, with its own argument name,
    // beCancelConcernUserId, and its own result paths. Only the token argument is shared with the
    // follow above.
    esportFreshTokenMutation(
        [&](const std::string& token) {
            return "mutation {cancelConcernUser(token:" + graphql::str(token) +
                   ", beCancelConcernUserId:" + graphql::str(userId) + "){ status,msg}}";
        },
        "data.cancelConcernUser.status", "data.cancelConcernUser.msg", std::move(success), std::move(failure));
}

// --- the block list ---

std::optional<bool> OVMatchUserApi::blockResultFromReply(const Value& reply, const std::string& statusKey) {
    // Keeps two outcomes apart: a reply whose status cannot be decoded gives nullopt, which
    // esportDecodedPost reports as failure(), while a decoded status that is not ok gives false
    // and goes to success(false). Any message in the decoded reply is not passed on.
    const auto decoded = OVEsportGraphQL::decodeStatusReply(reply, statusKey, "");
    if (!decoded) return std::nullopt;
    return decoded->ok;
}

std::optional<bool> OVMatchUserApi::blacklistFromReply(const Value& reply) {
    if (!reply.is_object()) return std::nullopt;
    // Each level is checked for its type before the next key is read, so a null or oddly shaped
    // data ends in nullopt and not in a lookup on something that is no object.
    const Value* data = objectForKey(reply, "data");
    const Value* list = data && data->is_object() ? objectForKey(*data, "blacklist") : nullptr;
    if (!list || !list->is_array()) return std::nullopt;
    // The query already names the blocked uid, so a single row is proof enough and the rows are
    // not read. "blacklist": [] gives false, [{"uid": 1, "blockedUid": 2}] gives true, and a null
    // or absent list was refused above, so that an unclear reply is not taken for "not blocked".
    return !list->empty();
}

void OVMatchUserApi::setBlackForUid(std::int64_t uid, FlagSuccess success, PlainFailure failure) {
    std::string token;
    if (!OVEsportGraphQL::withStoredToken(token, failure)) return;
    // RootMutationType is only the operation's name in the document; the reply is keyed by the
    // field, hence data.blockUser.status. The flag given to success says whether the server
    // accepted the request.
    esportDecodedPost<bool>(
        true,
        "mutation RootMutationType { blockUser(token:" + graphql::str(token) + ", blockedUid:" +
            graphql::integer(uid) + ") { status, msg } }",
        [](const Value& reply) { return blockResultFromReply(reply, "data.blockUser.status"); }, std::move(success),
        std::move(failure));
}

void OVMatchUserApi::unSetBlackForUid(std::int64_t uid, FlagSuccess success, PlainFailure failure) {
    std::string token;
    if (!OVEsportGraphQL::withStoredToken(token, failure)) return;
    // Here true means that the unblocking was accepted, so it is the opposite of a true from
    // queryBlackStatusForUid, which means that the player is blocked.
    esportDecodedPost<bool>(
        true,
        "mutation RootMutationType { unblockUser(token:" + graphql::str(token) + ", unblockUid:" +
            graphql::integer(uid) + ") { status, msg } }",
        [](const Value& reply) { return blockResultFromReply(reply, "data.unblockUser.status"); }, std::move(success),
        std::move(failure));
}

void OVMatchUserApi::queryBlackStatusForUid(std::int64_t uid, FlagSuccess success, PlainFailure failure) {
    std::string token;
    if (!OVEsportGraphQL::withStoredToken(token, failure)) return;
    // blacklistFromReply fits the decoder's signature and is passed directly. It needs no status
    // path because this is a query that returns rows, not a status and message.
    esportDecodedPost<bool>(true,
                            "{blacklist(token:" + graphql::str(token) + " , blockedUid:" + graphql::integer(uid) +
                                ") { uid, blockedUid }}",
                            blacklistFromReply, std::move(success), std::move(failure));
}

// --- red packets ---

std::string OVMatchUserApi::makeRedPacketId() {
    // Sixteen random bytes become 32 hex characters, the length of an MD5 digest in hex, although
    // nothing is hashed. Each call draws new bytes, so a caller that needs the id again has to
    // keep it.
    const Bytes bytes = Crypto::randomBytes(16);
    // The view points into bytes without copying, which holds because bytes outlives the call. The
    // size is passed explicitly, so a zero byte among the random ones does not cut the id short.
    return hexEncode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void OVMatchUserApi::sendRedPacketToUid(std::int64_t toUid, const std::string& message, const std::string& md5,
                                        std::int64_t money, StatusMessageSuccess success, PlainFailure failure) {
    std::string token;
    if (!OVEsportGraphQL::withStoredToken(token, failure)) return;
    // The md5 is the caller's to supply; none is made here. It is the same key that receiving a
    // packet and asking for its status take, so the sender must pass it on unchanged.
    const std::string document = "mutation{SendRedPacket( token :" + graphql::str(token) +
                                 " toUid : " + graphql::integer(toUid) + " message : " + graphql::str(message) +
                                 " md5 :" + graphql::str(md5) + " money : " + graphql::integer(money) +
                                 " ) {status msg} }";
    // This overload takes one key path, for the status, and a StatusMessageSuccess; no separate
    // path for the message is given, unlike in the profile mutations.
    OVEsportGraphQL::normalModifyRequstWithParams(OVEsportGraphQL::body(document), OVEsportGraphQL::mainEndpoint(),
                                                  "data.SendRedPacket.status", std::move(success), std::move(failure));
}

void OVMatchUserApi::receiveRedPacketWithMd5String(const std::string& md5, StatusMessageSuccess success,
                                                   PlainFailure failure) {
    std::string token;
    if (!OVEsportGraphQL::withStoredToken(token, failure)) return;
    // Only the token and the md5 are sent: the document states neither an amount nor a sender.
    const std::string document =
        "mutation{ReceiveRedPacket( token :" + graphql::str(token) + " md5 :" + graphql::str(md5) + " ) {status msg} }";
    OVEsportGraphQL::normalModifyRequstWithParams(OVEsportGraphQL::body(document), OVEsportGraphQL::mainEndpoint(),
                                                  "data.ReceiveRedPacket.status", std::move(success),
                                                  std::move(failure));
}

std::optional<std::int64_t> OVMatchUserApi::redPacketStatusFromReply(const Value& reply) {
    if (!reply.is_object()) return std::nullopt;
    const Value* packet = objectAtKeyPath(reply, "data.redPacket");
    // A null or absent redPacket means there is no packet to speak of, so the reply is refused and
    // the caller gets failure().
    if (!packet || !packet->is_object()) return std::nullopt;
    const Value* status = objectForKey(*packet, "status");
    // A packet that is there but has no status counts as status 0, not as an error. So
    // {"data":{"redPacket":{"status":null}}} gives 0, whereas {"data":{"redPacket":null}} gives
    // nullopt.
    if (!status || status->is_null()) return 0;
    // Numbers, strings and booleans are left to integerValue to convert; an array or object is
    // refused here, before it gets that far.
    if (!status->is_number() && !status->is_string() && !status->is_boolean()) return std::nullopt;
    return integerValue(status);
}

void OVMatchUserApi::queryRedPacketStatusWithMD5(const std::string& md5, std::function<void(std::int64_t)> success,
                                                 PlainFailure failure) {
    std::string token;
    if (!OVEsportGraphQL::withStoredToken(token, failure)) return;
    // Goes over the ordinary route, hence false. The document asks for the whole packet, but the
    // decoder reads only its status, and that number is all success receives.
    esportDecodedPost<std::int64_t>(false,
                                    "{ redPacket( md5:" + graphql::str(md5) + " token:" + graphql::str(token) +
                                        " ){ id fromUid toUid dateTime message md5 status } }",
                                    redPacketStatusFromReply, std::move(success), std::move(failure));
}
