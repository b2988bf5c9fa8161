/*
 * Builds GraphQL texts for comments and sends them through OVEsportGraphQL. A call names its topic
 * by number or by argument name; the number is turned into a name first, and one shared list
 * decides which names count. The writes then go through a single helper that fetches the token,
 * has the text written for it and says where in the reply the status sits. The list query fetches
 * its own token and has the reply mapped to a model. A topic outside the list is refused before a
 * token is asked for.
 */
#include "esports/api/OVMatchCommentApi.h"

#include <array>
#include <functional>

#include "core/DispatchQueue.h"
#include "esports/model/OVEsportGuessCommentModelRsp.h"
#include "foundation/GraphQLText.h"
#include "storage/NSError.h"

namespace {

// Topic types index this list.
constexpr std::array<const char*, 3> kEsportCommentKeyNames = {"betId", "gameId", "unprofessionalGameId"};

// The comparison is exact and case-sensitive: "betId" passes, "betid" and "" do not. A new topic
// kind needs just an entry in the list above, whose position becomes its type number.
bool esportCommentKnownKey(const std::string& keyName) {
    for (const char* known : kEsportCommentKeyNames) {
        if (keyName == known) return true;
    }
    return false;
}

// A status/message mutation on a fresh token: `document` writes it for the
// token.
void esportCommentMutation(const std::string& field, const std::function<std::string(const std::string&)>& document,
                           OVMatchCommentApi::StatusMessageSuccess success, OVMatchCommentApi::PlainFailure failure) {
    // Order matters: the token must exist before the text can be written, and failure is lent to
    // the token step before it is moved into the request. The text is written before this function
    // returns, so callers may pass a lambda that captures their parameters by reference.
    std::string token;
    if (!OVEsportGraphQL::withStoredToken(token, failure)) return;
    OVEsportGraphQL::normalModifyRequstWithParams(OVEsportGraphQL::body(document(token)),
                                                  OVEsportGraphQL::mainEndpoint(), "data." + field + ".status",
                                                  std::move(success), std::move(failure));
}

// The delete and like mutations: one comment id.
std::string esportCommentIdMutation(const std::string& field, const std::string& token, const std::string& id) {
    // The alias equals the field name, so the reply carries the result under that same name. For
    // "delComment" the status is then read at "data.delComment.status"; a different alias here
    // would break that path.
    return "mutation{ " + field + ":" + field + "( token:" + graphql::str(token) + " id:" + graphql::str(id) +
           " ){ status msg } }";
}

}  // namespace

// Type 2 gives "unprofessionalGameId"; -1 and 3 give "". The empty name is not in the list, so the
// overloads that take a type need no range check of their own.
std::string OVMatchCommentApi::getCommentKeyNameWithType(int type) {
    if (type < 0 || static_cast<std::size_t>(type) >= kEsportCommentKeyNames.size()) return "";
    return kEsportCommentKeyNames[type];
}

// The key name goes into the text bare, as the name of an argument, while the values pass through
// the graphql helpers. That is why the key is checked here as well as in the sending method.
std::optional<std::string> OVMatchCommentApi::addCommentDocument(const std::string& token,
                                                                 const std::string& topicId,
                                                                 const std::string& topicKeyName,
                                                                 const std::string& content,
                                                                 std::int64_t replyToUid,
                                                                 const std::string& replyToId) {
    if (!esportCommentKnownKey(topicKeyName)) return std::nullopt;
    std::string document = "mutation { comment:comment(token :" + graphql::str(token) + "," + topicKeyName + " :" +
                           graphql::str(topicId) + ",content :" + graphql::str(content);
    // replyToId alone decides whether this is an answer. With an empty id both arguments are left
    // out, so a replyToUid given without an id is not sent.
    if (!replyToId.empty()) {
        document += ",replyToUid:" + graphql::integer(replyToUid) + ",replyToId:" + graphql::str(replyToId);
    }
    return document + " ){status,msg} }";
}

void OVMatchCommentApi::addCommentWithTopicId(const std::string& topicId, int type, const std::string& content,
                                              std::int64_t replyToUid, const std::string& replyToId,
                                              StatusMessageSuccess success, PlainFailure failure) {
    addCommentWithTopicId(topicId, getCommentKeyNameWithType(type), content, replyToUid, replyToId,
                          std::move(success), std::move(failure));
}

void OVMatchCommentApi::addCommentWithTopicId(const std::string& topicId, const std::string& topicKeyName,
                                              const std::string& content, std::int64_t replyToUid,
                                              const std::string& replyToId, StatusMessageSuccess success,
                                              PlainFailure failure) {
    // Checked before the token is fetched, and again relied on below, where the optional document
    // is dereferenced.
    if (!esportCommentKnownKey(topicKeyName)) {
        // Queued on the main queue instead of being called from inside this method. The lambda
        // holds a copy of failure because the parameter is gone once the method returns.
        if (failure) DispatchQueue::main()->async([failure] { failure(); });
        return;
    }
    esportCommentMutation(
        "comment",
        [&](const std::string& token) {
            // The key passed the check above and is unchanged, so the optional holds a value.
            return *addCommentDocument(token, topicId, topicKeyName, content, replyToUid, replyToId);
        },
        std::move(success), std::move(failure));
}

void OVMatchCommentApi::deleteEsportComment(const std::string& commentId, StatusMessageSuccess success,
                                            PlainFailure failure) {
    esportCommentMutation(
        "delComment", [&](const std::string& token) { return esportCommentIdMutation("delComment", token, commentId); },
        std::move(success), std::move(failure));
}

void OVMatchCommentApi::favorEsportGuessComment(const std::string& commentId, StatusMessageSuccess success,
                                                PlainFailure failure) {
    esportCommentMutation(
        "addLikes", [&](const std::string& token) { return esportCommentIdMutation("addLikes", token, commentId); },
        std::move(success), std::move(failure));
}

void OVMatchCommentApi::reportEsportComment(const std::string& commentId, std::int64_t type,
                                            const std::string& desc, StatusMessageSuccess success,
                                            PlainFailure failure) {
    // Unlike delete and like, a report carries two more arguments, so it writes its own text. The
    // field name given to the helper must stay equal to the alias in that text.
    esportCommentMutation(
        "reportComment",
        [&](const std::string& token) {
            return "mutation{ reportComment:reportComment( token:" + graphql::str(token) +
                   " id:" + graphql::str(commentId) + " type:" + graphql::integer(type) +
                   " description:" + graphql::str(desc) + " ){ status msg } }";
        },
        std::move(success), std::move(failure));
}

std::optional<std::string> OVMatchCommentApi::commentListDocument(const std::string& token, const std::string& topic,
                                                                  const std::string& keyName, std::int64_t offset,
                                                                  std::int64_t limit, std::int64_t sortType) {
    // As in addCommentDocument, the key becomes an argument name and has to be one of the list.
    // The reply fields asked for are the same whichever topic is queried.
    if (!esportCommentKnownKey(keyName)) return std::nullopt;
    // A blank after each number: "0offset" would not be GraphQL.
    return "{comments(token:" + graphql::str(token) + keyName + ":" + graphql::str(topic) +
           "sortType:" + graphql::integer(sortType) + " offset:" + graphql::integer(offset) +
           " limit:" + graphql::integer(limit) +
           "){id,uid,user{id,name,avatar},replyToUid,replyToUser{id,name,avatar},replyToId,"
           "replyToComment{id,content,},betId {id,name,shortName},gameId{id,name},content,likes,createTime,type}}";
}

void OVMatchCommentApi::queryCommentListWithTopic(const std::string& topic, int type, std::int64_t offset,
                                                  std::int64_t limit, std::int64_t sortType, Success success,
                                                  Failure failure) {
    queryCommentListWithTopic(topic, getCommentKeyNameWithType(type), offset, limit, sortType, std::move(success),
                              std::move(failure));
}

void OVMatchCommentApi::queryCommentListWithTopic(const std::string& topic, const std::string& keyName,
                                                  std::int64_t offset, std::int64_t limit, std::int64_t sortType,
                                                  Success success, Failure failure) {
    if (!esportCommentKnownKey(keyName)) {
        if (failure) {
            // There was no request, so failure gets a null operation along with the error;
            // handlers must not count on an operation being there.
            auto error = NSError::make(OVEsportGraphQL::kErrorDomain, kErrorNoSuchTopic, "No such comment topic.");
            DispatchQueue::main()->async([failure, error] { failure(nullptr, error); });
        }
        return;
    }
    std::string token;
    if (!OVEsportGraphQL::withStoredToken(token, failure)) return;
    // Dereferencing the document relies on the key check at the top of this method.
    OVEsportGraphQL::postMapped<OVEsportGuessCommentModelRsp>(
        *commentListDocument(token, topic, keyName, offset, limit, sortType), std::move(success), std::move(failure));
}
