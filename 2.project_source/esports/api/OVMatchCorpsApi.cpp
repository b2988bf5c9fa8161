/*
 * Writes the GraphQL texts for running a team and sends them. An operation fetches the stored
 * token, passes it to the matching document builder and posts the result. Most mutations share
 * corpsStatusMutation, which is told the path of the status in the reply; creating a team posts
 * directly, because its reply also carries the new team's id and needs a decoder of its own. The
 * list queries hand their callbacks straight to the post call. The builders and the decoder touch
 * no shared state, so they can be used without sending anything.
 */
#include "esports/api/OVMatchCorpsApi.h"

#include "core/Value.h"
#include "core/ValueObject.h"
#include "esports/model/OVEsportTeamModel.h"
#include "foundation/GraphQLText.h"
#include "foundation/ValueAccess.h"

// Shared path of the mutations that answer with a status and a message. successKey has to follow
// the field name used in the document: a text that calls applyJoin needs "data.applyJoin.status".
// Renaming or aliasing a field in a builder therefore means changing the key in the operation that
// uses it.
void OVMatchCorpsApi::corpsStatusMutation(CorpsToken kind,
                                          const std::function<std::string(const std::string&)>& document,
                                          const std::string& successKey, OVEsportGraphQL::StatusMessageSuccess success,
                                          OVEsportGraphQL::PlainFailure failure) {
    std::string token;
    const bool haveToken = kind == CorpsToken::Stored ? OVEsportGraphQL::withStoredToken(token, failure)
                                                      : OVEsportGraphQL::withStoredToken(token, failure);
    // Without a token no text is written and nothing is sent. This function does not call failure
    // itself here; withStoredToken was handed it.
    if (!haveToken) return;
    // document runs here, before the function returns, and is not kept. The operations below
    // depend on that, since their lambdas capture parameters by reference; storing document for
    // later would leave those references dangling. failure is moved only now because the token
    // step needed it first.
    OVEsportGraphQL::normalModifyRequstWithParams(OVEsportGraphQL::body(document(token)),
                                                  OVEsportGraphQL::mainEndpoint(), successKey, std::move(success),
                                                  std::move(failure));
}

// --- documents ---

std::string OVMatchCorpsApi::corpsApplyJoinDocument(const std::string& token, const std::string& teamId,
                                                    const std::string& words) {
    // No alias is given, so the reply object is named after the field, applyJoin, and
    // joinTeamForTeam reads its status under that name.
    return "mutation { applyJoin ( token :" + graphql::str(token) + ", teamid :" + graphql::str(teamId) +
           ", words:" + graphql::str(words) + " ){ status, msg } }";
}

// name, slogen, logo and description are all strings, so the compiler will not notice two of them
// swapped. The order here also differs from crateTeamName, which takes the description second.
std::string OVMatchCorpsApi::corpsCreateTeamDocument(const std::string& token, const std::string& name,
                                                     const std::string& slogen, std::int64_t section,
                                                     const std::string& logo, const std::string& description) {
    // teamid is asked for besides status and msg; decodeCreateTeamReply does not report a created
    // team without it.
    return "mutation { createTeam ( token :" + graphql::str(token) + ", teamName :" + graphql::str(name) +
           ", slogen : " + graphql::str(slogen) + ", section : " + graphql::integer(section) +
           ", logo :" + graphql::str(logo) + ", description:" + graphql::str(description) +
           " ){ status, msg, teamid } }";
}

// The team id is written as a string but the uid as a bare number; the other builders that name a
// member by uid do the same.
std::string OVMatchCorpsApi::corpsInviteJoinDocument(const std::string& token, const std::string& teamId,
                                                     std::int64_t uidInvited) {
    return "mutation { inviteJoin ( token :" + graphql::str(token) + ", teamid :" + graphql::str(teamId) +
           ", uidInvited:" + graphql::integer(uidInvited) + " ){ status, msg } }";
}

// The text names no member, just the token and the team. Removing somebody else goes through
// corpsKickoutDocument, which carries a uid.
std::string OVMatchCorpsApi::corpsLeaveTeamDocument(const std::string& token, const std::string& teamId) {
    return "mutation { leaveTeam ( token :" + graphql::str(token) + ", teamid :" + graphql::str(teamId) +
           " ){ status, msg } }";
}

std::string OVMatchCorpsApi::corpsDisbandDocument(const std::string& token, const std::string& teamId) {
    return "mutation { disband ( token :" + graphql::str(token) + ", teamid :" + graphql::str(teamId) +
           " ){ status, msg } }";
}

// Answers a request to join, identified by the id of its record and not by team or applicant.
// conclusion is passed on as given, with no range check here.
std::string OVMatchCorpsApi::corpsHandleApplyJoinDocument(const std::string& token,
                                                          const std::string& applyJoinRecordId,
                                                          std::int64_t conclusion) {
    return "mutation { handleApplyJoin ( token :" + graphql::str(token) +
           ", applyJoinRecordId :" + graphql::str(applyJoinRecordId) + ", conclusion:" + graphql::integer(conclusion) +
           " ){ status, msg } }";
}

// The counterpart for an invitation. It differs in the field and in the name of the record
// argument, so an id from one list must not be sent through the other builder.
std::string OVMatchCorpsApi::corpsHandleInviteJoinDocument(const std::string& token,
                                                           const std::string& inviteJoinRecordId,
                                                           std::int64_t conclusion) {
    return "mutation { handleInviteJoin ( token :" + graphql::str(token) +
           ", inviteJoinRecordId :" + graphql::str(inviteJoinRecordId) +
           ", conclusion:" + graphql::integer(conclusion) + " ){ status, msg } }";
}

// Takes the team first and the uid second, in line with changeLeaderForTeam; the clan-named
// operation in OVMatchClanApi declares them the other way round.
std::string OVMatchCorpsApi::corpsChangeLeaderDocument(const std::string& token, const std::string& teamId,
                                                       std::int64_t newLeaderUid) {
    return "mutation { changeLeader ( token :" + graphql::str(token) + ", teamid :" + graphql::str(teamId) +
           ", newLeaderUid : " + graphql::integer(newLeaderUid) + " ){ status, msg } }";
}

std::string OVMatchCorpsApi::corpsKickoutDocument(const std::string& token, const std::string& teamId,
                                                  std::int64_t toBeKickUid) {
    return "mutation { kickout ( token :" + graphql::str(token) + ", teamid :" + graphql::str(teamId) +
           ", toBeKickUid : " + graphql::integer(toBeKickUid) + " ){ status, msg } }";
}

// newStatus is not checked here. beginTeamApply sends 1 and cancelTeamApply sends 0.
std::string OVMatchCorpsApi::corpsSetTeamStatusDocument(const std::string& token, const std::string& teamId,
                                                        std::int64_t newStatus) {
    return "mutation { setTeamStatus ( token :" + graphql::str(token) + ", teamid :" + graphql::str(teamId) +
           ", newStatus : " + graphql::integer(newStatus) + " ){ status, msg } }";
}

// The team is named by id here, where the other mutations on a team say teamid. Logo, description,
// slogen and section are written on every call, even when empty or 0, so a caller cannot use this
// builder to leave one of them out of the update.
std::string OVMatchCorpsApi::corpsUpdateTeamDocument(const std::string& token, const std::string& teamId,
                                                     const std::string& logo, const std::string& description,
                                                     const std::string& slogen, std::int64_t section) {
    return "mutation { updateTeamInformation:updateTeamInformation ( token :" + graphql::str(token) +
           ", id:" + graphql::str(teamId) + ", logo :" + graphql::str(logo) +
           ", description : " + graphql::str(description) + ", slogen : " + graphql::str(slogen) +
           ", section:" + graphql::integer(section) + " ){ status, msg } }";
}

// offset comes before limit in the parameters but after it in the text. GraphQL arguments are
// matched by name, so that makes no difference to the server; for callers, two swapped integers
// would compile unnoticed.
std::string OVMatchCorpsApi::corpsJoinApplyListDocument(const std::string& token, const std::string& teamId,
                                                        std::int64_t offset, std::int64_t limit) {
    // The list is the leader's, so it carries the token; of the applicants
    // only what the rows show is asked for.
    return "query{ApplyJoinRecords(token : " + graphql::str(token) + ", teamid : " + graphql::str(teamId) +
           ",limit:" + graphql::integer(limit) + ",offset:" + graphql::integer(offset) +
           ") { id team{ id } user{ id name adeptPosition adeptHero avatar uid } dateTime timeStamp } }";
}

// The token alone identifies whose invitations are meant, so there is no team or user argument.
// Each record names the inviting team, which the applicants' list above does not ask for.
std::string OVMatchCorpsApi::corpsInviteMeListDocument(const std::string& token) {
    // The server answers every pending invitation at once: no paging.
    return "query{InviteJoinRecords(token : " + graphql::str(token) +
           ") { id team{ id name } userInviting{ id name adeptPosition adeptHero avatar uid }"
           " dateTime timeStamp } }";
}

// Queries the same InviteJoinRecords field as the full list, but asks for the record ids alone,
// which keeps the reply small.
std::string OVMatchCorpsApi::corpsInviteMeIdsDocument(const std::string& token) {
    return "query{InviteJoinRecords(token : " + graphql::str(token) + ") { id } }";
}

// --- replies ---

std::optional<OVMatchCorpsApi::CreateTeamReply> OVMatchCorpsApi::decodeCreateTeamReply(const Value& reply) {
    // Sorts a reply into three results: created, refused with a message, or nullopt when it is
    // neither. The type checks matter because a GraphQL reply that reports errors may carry a null
    // "data" or a null field; both end as nullopt instead of being read as objects.
    const Value* data = objectForKey(reply, "data");
    const Value* created = data && data->is_object() ? objectForKey(*data, "createTeam") : nullptr;
    if (!created || !created->is_object()) return std::nullopt;
    const Value* status = objectForKey(*created, "status");
    const Value* teamId = objectForKey(*created, "teamid");
    // Success needs a numeric status of 0 and a string teamid together. A status sent as the text
    // "0" does not count, and neither does a teamid sent as a number; such replies fall through to
    // the message check.
    if (status && status->is_number() && integerValue(status) == 0 && teamId && teamId->is_string()) {
        return CreateTeamReply{true, std::nullopt, teamId->get<std::string>()};
    }
    // A status of 5 with the message "name taken" becomes {false, "name taken", no id}. A status
    // of 0 with a message but no string teamid takes the same way out, so ok is true only when
    // there is an id to go with it.
    const Value* message = objectForKey(*created, "msg");
    if (message && message->is_string()) return CreateTeamReply{false, message->get<std::string>(), std::nullopt};
    return std::nullopt;
}

// --- operations ---

void OVMatchCorpsApi::queryEsportTeamDetailWithTeamId(const std::string& teamId, OVEsportGraphQL::Success success,
                                                      OVEsportGraphQL::Failure failure) {
    // The model class writes this query, and no token is fetched here, so a missing token does not
    // stop the call at this point.
    OVEsportGraphQL::post(OVEsportTeamModel::getJsonParamWithTeamId(teamId), std::move(success), std::move(failure));
}

void OVMatchCorpsApi::joinTeamForTeam(const std::string& teamId, const std::string& joinWords,
                                      OVEsportGraphQL::StatusMessageSuccess success,
                                      OVEsportGraphQL::PlainFailure failure) {
    // The lambda may refer to teamId and joinWords directly because corpsStatusMutation calls it
    // before returning. The later operations follow the same pattern.
    corpsStatusMutation(
        CorpsToken::Stored, [&](const std::string& token) { return corpsApplyJoinDocument(token, teamId, joinWords); },
        "data.applyJoin.status", std::move(success), std::move(failure));
}

void OVMatchCorpsApi::crateTeamName(const std::string& name, const std::string& desc, const std::string& slogen,
                                    std::int64_t section, const std::string& logo, CreateTeamSuccess success,
                                    OVEsportGraphQL::PlainFailure failure) {
    // Does not use corpsStatusMutation, because that path is given just the place of the status
    // and the new team's id has to reach the caller too.
    std::string token;
    if (!OVEsportGraphQL::withStoredToken(token, failure)) return;
    // Both handlers hold copies of the callbacks, since they may run after this method has
    // returned. failure is needed in each of them, so it is copied and not moved. desc goes last
    // here although it is this method's second parameter.
    OVEsportGraphQL::post(
        corpsCreateTeamDocument(token, name, slogen, section, logo, desc),
        [success, failure](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            // The cast gives null for a missing reply or one of another type. That leaves decoded
            // empty, so it ends in failure just like a reply that cannot be read.
            const auto raw = std::dynamic_pointer_cast<ValueObject>(reply);
            const auto decoded = raw ? decodeCreateTeamReply(raw->value) : std::nullopt;
            // A refusal by the server is not a failure here: it arrives through success with ok
            // false and the server's message. Callers have to test ok before using the team id,
            // which is set only when ok is true.
            if (!decoded) {
                if (failure) failure();
            } else if (success) {
                success(decoded->ok, decoded->message, decoded->teamId);
            }
        },
        [failure](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            // PlainFailure takes no arguments, so the operation and the error are dropped; the
            // caller cannot tell a transport error from an unreadable reply.
            if (failure) failure();
        });
}

void OVMatchCorpsApi::inviteJoinToTeam(const std::string& teamId, std::int64_t uidInvited,
                                       OVEsportGraphQL::StatusMessageSuccess success,
                                       OVEsportGraphQL::PlainFailure failure) {
    corpsStatusMutation(
        CorpsToken::Fresh, [&](const std::string& token) { return corpsInviteJoinDocument(token, teamId, uidInvited); },
        "data.inviteJoin.status", std::move(success), std::move(failure));
}

// Success and refusal are told apart by the status at "data.leaveTeam.status", which must match
// the field in corpsLeaveTeamDocument.
void OVMatchCorpsApi::leaveTeamForTeam(const std::string& teamId, OVEsportGraphQL::StatusMessageSuccess success,
                                       OVEsportGraphQL::PlainFailure failure) {
    corpsStatusMutation(
        CorpsToken::Stored, [&](const std::string& token) { return corpsLeaveTeamDocument(token, teamId); },
        "data.leaveTeam.status", std::move(success), std::move(failure));
}

// The document's field is disband, not disbandTeam, and the status key follows the document and
// not the method name.
void OVMatchCorpsApi::disbandTeamForTeam(const std::string& teamId, OVEsportGraphQL::StatusMessageSuccess success,
                                         OVEsportGraphQL::PlainFailure failure) {
    corpsStatusMutation(
        CorpsToken::Stored, [&](const std::string& token) { return corpsDisbandDocument(token, teamId); },
        "data.disband.status", std::move(success), std::move(failure));
}

// Takes an id from the ApplyJoinRecords list that getTeamJoinApplyList fetches. The team id is not
// needed, as the record stands for the request.
void OVMatchCorpsApi::handleApplyJoinTeamForApplyJoinRecordId(const std::string& applyJoinRecordId,
                                                              std::int64_t conclusion,
                                                              OVEsportGraphQL::StatusMessageSuccess success,
                                                              OVEsportGraphQL::PlainFailure failure) {
    corpsStatusMutation(
        CorpsToken::Stored,
        [&](const std::string& token) { return corpsHandleApplyJoinDocument(token, applyJoinRecordId, conclusion); },
        "data.handleApplyJoin.status", std::move(success), std::move(failure));
}

// Takes an id from the InviteJoinRecords lists, either the full one or the one with ids alone,
// since both ask for it.
void OVMatchCorpsApi::handleInviteJoinForInviteJoinRecordId(const std::string& inviteJoinRecordId,
                                                            std::int64_t conclusion,
                                                            OVEsportGraphQL::StatusMessageSuccess success,
                                                            OVEsportGraphQL::PlainFailure failure) {
    corpsStatusMutation(
        CorpsToken::Stored,
        [&](const std::string& token) { return corpsHandleInviteJoinDocument(token, inviteJoinRecordId, conclusion); },
        "data.handleInviteJoin.status", std::move(success), std::move(failure));
}

void OVMatchCorpsApi::changeLeaderForTeam(const std::string& teamId, std::int64_t newLeaderUid,
                                          OVEsportGraphQL::StatusMessageSuccess success,
                                          OVEsportGraphQL::PlainFailure failure) {
    corpsStatusMutation(
        CorpsToken::Stored,
        [&](const std::string& token) { return corpsChangeLeaderDocument(token, teamId, newLeaderUid); },
        "data.changeLeader.status", std::move(success), std::move(failure));
}

// Here too method and field names differ: the mutation is kickout, and so is the name in the
// status key.
void OVMatchCorpsApi::kickMemberForTeam(const std::string& teamId, std::int64_t memberUid,
                                        OVEsportGraphQL::StatusMessageSuccess success,
                                        OVEsportGraphQL::PlainFailure failure) {
    corpsStatusMutation(
        CorpsToken::Stored, [&](const std::string& token) { return corpsKickoutDocument(token, teamId, memberUid); },
        "data.kickout.status", std::move(success), std::move(failure));
}

// The two methods below are this call with a fixed status. A change to the field or key here
// reaches both of them.
void OVMatchCorpsApi::setTeamStatusForTeam(const std::string& teamId, std::int64_t newStatus,
                                           OVEsportGraphQL::StatusMessageSuccess success,
                                           OVEsportGraphQL::PlainFailure failure) {
    corpsStatusMutation(
        CorpsToken::Stored,
        [&](const std::string& token) { return corpsSetTeamStatusDocument(token, teamId, newStatus); },
        "data.setTeamStatus.status", std::move(success), std::move(failure));
}

void OVMatchCorpsApi::beginTeamApply(const std::string& teamId, OVEsportGraphQL::StatusMessageSuccess success,
                                     OVEsportGraphQL::PlainFailure failure) {
    // 1 opens the team to applications; cancelTeamApply sets it back with 0.
    setTeamStatusForTeam(teamId, 1, std::move(success), std::move(failure));
}

void OVMatchCorpsApi::cancelTeamApply(const std::string& teamId, OVEsportGraphQL::StatusMessageSuccess success,
                                      OVEsportGraphQL::PlainFailure failure) {
    setTeamStatusForTeam(teamId, 0, std::move(success), std::move(failure));
}

// The argument order matches corpsUpdateTeamDocument but not crateTeamName, where the description
// and slogen come before the section and the logo last. With three strings in a row, a mix-up
// compiles.
void OVMatchCorpsApi::modifyTeamInfoTeamId(const std::string& teamId, const std::string& logo,
                                           const std::string& description, const std::string& slogen,
                                           std::int64_t section, OVEsportGraphQL::StatusMessageSuccess success,
                                           OVEsportGraphQL::PlainFailure failure) {
    corpsStatusMutation(
        CorpsToken::Stored,
        [&](const std::string& token) {
            return corpsUpdateTeamDocument(token, teamId, logo, description, slogen, section);
        },
        "data.updateTeamInformation.status", std::move(success), std::move(failure));
}

void OVMatchCorpsApi::getTeamJoinApplyList(const std::string& teamId, std::int64_t offset, std::int64_t limit,
                                           OVEsportGraphQL::Success success, OVEsportGraphQL::Failure failure) {
    // The token is needed to write the text, so it is fetched first, and failure must not be moved
    // before that step is done with it.
    std::string token;
    if (!OVEsportGraphQL::withStoredToken(token, failure)) return;
    OVEsportGraphQL::post(corpsJoinApplyListDocument(token, teamId, offset, limit), std::move(success),
                          std::move(failure));
}

// The two unnamed integers stand where a paged list has its offset and limit, and they are
// ignored. A call with 20 and 20 sends the same query as one with 0 and 20, so a caller that
// appends page after page would add the same invitations again.
void OVMatchCorpsApi::getTeamInviteMeList(std::int64_t, std::int64_t, OVEsportGraphQL::Success success,
                                          OVEsportGraphQL::Failure failure) {
    std::string token;
    if (!OVEsportGraphQL::withStoredToken(token, failure)) return;
    OVEsportGraphQL::post(corpsInviteMeListDocument(token), std::move(success), std::move(failure));
}

// Same path as the full list with the shorter document. The records in this reply hold nothing but
// their ids, so code that shows a team or an inviter needs getTeamInviteMeList.
void OVMatchCorpsApi::getTeamInviteMeListOnlyId(OVEsportGraphQL::Success success, OVEsportGraphQL::Failure failure) {
    std::string token;
    if (!OVEsportGraphQL::withStoredToken(token, failure)) return;
    OVEsportGraphQL::post(corpsInviteMeIdsDocument(token), std::move(success), std::move(failure));
}
