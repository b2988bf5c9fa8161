/*
 * Reads clans and changes their membership on the esports server. The reads build a document, here
 * or in a model class, and pass it to OVEsportGraphQL. The membership changes go through
 * OVMatchCorpsApi::corpsStatusMutation, which gets a token mode, a function that writes the
 * document once it has a token, and the path of the status in the reply. Creating a clan is the
 * exception: it fetches the stored token itself, posts directly and decodes the status in its own
 * callback.
 */
#include "esports/api/OVMatchClanApi.h"

#include "core/Value.h"
#include "core/ValueObject.h"
#include "esports/api/OVMatchCorpsApi.h"
#include "esports/model/OVEsportClanDetailRsp.h"
#include "esports/model/OVEsportClanModelRsp.h"
#include "esports/model/OVEsportMatchModel.h"
#include "esports/model/OVEsportMatchModelRsp.h"
#include "esports/model/OVEsportTeamHonorModel.h"
#include "foundation/GraphQLText.h"

std::string OVMatchClanApi::clanDetailDocument(const std::string& teamId) {
    // Asks for the single field team, so the answer sits under data.team, while the two list
    // documents below answer under data.teams.
    return "{team(id: " + graphql::str(teamId) +
           ") { id,name,logo,description,status,section,winRate, avgKill,uid,members {id,name,avatar,uid},"
           "glory { dateTime,title,rank}} }";
}

std::string OVMatchClanApi::clanUniversityListDocument(const std::string& universityId, std::int64_t status,
                                                       std::int64_t section, std::int64_t offset, std::int64_t limit) {
    // There is no comma before offset, only a space. GraphQL treats commas as white space, so the
    // arguments are still separate, but removing that space as well would run the section number
    // into the next name.
    return "{teams(university: " + graphql::str(universityId) + ",status:" + graphql::integer(status) +
           ",section:" + graphql::integer(section) + " offset:" + graphql::integer(offset) +
           ",limit: " + graphql::integer(limit) +
           ") { id,name,logo,description,status,section,slogen,winRate, avgKill,uid,members {id,uid,name,avatar},"
           "leader{id,name,avatar,uid} glory {dateTime,title,rank}} }";
}

std::string OVMatchClanApi::clanCityListDocument(const std::string& universityId, const std::string& cityId,
                                                 std::int64_t offset, std::int64_t limit) {
    // Selects other fields than the university list although both map onto OVEsportClanModelRsp:
    // membersSize is asked for only here, slogen and leader only there, and the members here come
    // without uid. Code that shows either list must cope with those fields being absent.
    return "{teams(university: " + graphql::str(universityId) + ",city:" + graphql::str(cityId) +
           ", offset:" + graphql::integer(offset) + ",limit: " + graphql::integer(limit) +
           ") { id,name,logo,description,status,section,winRate, avgKill,uid,members {id,name,avatar},"
           "glory { dateTime,title,rank},membersSize} }";
}

std::string OVMatchClanApi::clanCreateDocument(const std::string& token, const std::string& name,
                                               const std::string& slogen, std::int64_t section,
                                               const std::string& logo) {
    // The mutation has no alias, so its result is found under data.createTeam, the path
    // createClanWithTeamName decodes. Renaming or aliasing the field means changing that path too.
    return "mutation {createTeam(token :" + graphql::str(token) + ",teamName :" + graphql::str(name) +
           ", slogen :" + graphql::str(slogen) + ",section:" + graphql::integer(section) +
           ",logo:" + graphql::str(logo) + "){status,msg} }";
}

void OVMatchClanApi::queryEsportClanWithTeamId(const std::string& teamId, OVEsportGraphQL::Success success,
                                               OVEsportGraphQL::Failure failure) {
    OVEsportGraphQL::postMapped<OVEsportClanDetailRsp>(clanDetailDocument(teamId), std::move(success),
                                                       std::move(failure));
}

void OVMatchClanApi::queryEsportClanWithUniversityId(const std::string& universityId, std::int64_t status,
                                                     std::int64_t section, std::int64_t offset, std::int64_t limit,
                                                     OVEsportGraphQL::Success success,
                                                     OVEsportGraphQL::Failure failure) {
    // This overload filters by status and section, the one below by city. They share a name and a
    // response type, and the argument list alone selects the document sent.
    OVEsportGraphQL::postMapped<OVEsportClanModelRsp>(
        clanUniversityListDocument(universityId, status, section, offset, limit), std::move(success),
        std::move(failure));
}

void OVMatchClanApi::queryEsportClanWithUniversityId(const std::string& universityId, const std::string& cityId,
                                                     std::int64_t offset, std::int64_t limit,
                                                     OVEsportGraphQL::Success success,
                                                     OVEsportGraphQL::Failure failure) {
    OVEsportGraphQL::postMapped<OVEsportClanModelRsp>(clanCityListDocument(universityId, cityId, offset, limit),
                                                      std::move(success), std::move(failure));
}

void OVMatchClanApi::queryEsportClanHonerWithTeamId(const std::string& teamId, std::int64_t uid, std::int64_t offset,
                                                    std::int64_t limit, OVEsportGraphQL::Success success,
                                                    OVEsportGraphQL::Failure failure) {
    // Posted raw, unlike the schedules below, so the success callback gets the undecoded reply and
    // has to pick the honours out itself.
    OVEsportGraphQL::post(OVEsportTeamHonorModel::getJsonParamWithTeamId(teamId, uid, offset, limit),
                          std::move(success), std::move(failure));
}

void OVMatchClanApi::queryEsportSchedulesWithTeamId(const std::string& teamId, std::int64_t uid, std::int64_t offset,
                                                    std::int64_t limit, OVEsportGraphQL::Success success,
                                                    OVEsportGraphQL::Failure failure) {
    // The request text comes from OVEsportMatchModel, not from a document in this class, so the
    // fields a schedule asks for are changed there.
    OVEsportGraphQL::postMapped<OVEsportMatchModelRsp>(
        OVEsportMatchModel::getMatchJsonParamWithTeamId(teamId, uid, offset, limit), std::move(success),
        std::move(failure));
}

void OVMatchClanApi::applyForJoinClanWithTeamId(const std::string& teamId, const std::string& words,
                                                OVEsportGraphQL::StatusMessageSuccess success,
                                                OVEsportGraphQL::PlainFailure failure) {
    // The builder captures the arguments by reference, so it is valid only while this method is
    // running and must not be stored for later. The same holds for the other membership changes
    // below. The status path has to name the field the document asks for, here applyJoin; with a
    // wrong path the status would not be found.
    OVMatchCorpsApi::corpsStatusMutation(
        OVMatchCorpsApi::CorpsToken::Fresh,
        [&](const std::string& token) { return OVMatchCorpsApi::corpsApplyJoinDocument(token, teamId, words); },
        "data.applyJoin.status", std::move(success), std::move(failure));
}

void OVMatchClanApi::createClanWithTeamName(const std::string& name, const std::string& slogen, std::int64_t section,
                                            const std::string& logo, CreateClanSuccess success,
                                            OVEsportGraphQL::PlainFailure failure) {
    std::string token;
    // Returns before anything is sent when no token is stored. failure is copied here because the
    // reply handlers below need it too.
    if (!OVEsportGraphQL::withStoredToken(token, failure)) return;
    OVEsportGraphQL::post(
        clanCreateDocument(token, name, slogen, section, logo),
        [success, failure](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            const auto raw = std::dynamic_pointer_cast<ValueObject>(reply);
            const auto decoded =
                raw ? OVEsportGraphQL::decodeStatusReply(raw->value, "data.createTeam.status", "") : std::nullopt;
            // Separates an unreadable reply from a refusal: the first calls failure, while a
            // readable status reaches success with ok as its argument. A server refusal therefore
            // arrives as success(false), and callers must test the flag.
            if (!decoded) {
                if (failure) failure();
            } else if (success) {
                success(decoded->ok);
            }
        },
        [failure](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            if (failure) failure();
        });
}

void OVMatchClanApi::inviteToJoinClanWithUid(std::int64_t uid, const std::string&, const std::string& teamId,
                                             OVEsportGraphQL::StatusMessageSuccess success,
                                             OVEsportGraphQL::PlainFailure failure) {
    // The second parameter is unnamed and unused, so its text never reaches the server. The
    // document takes the team before the uid, the reverse of this method's order.
    OVMatchCorpsApi::corpsStatusMutation(
        OVMatchCorpsApi::CorpsToken::Fresh,
        [&](const std::string& token) { return OVMatchCorpsApi::corpsInviteJoinDocument(token, teamId, uid); },
        "data.inviteJoin.status", std::move(success), std::move(failure));
}

void OVMatchClanApi::applyForExitClanWithTeamId(const std::string& teamId,
                                                OVEsportGraphQL::StatusMessageSuccess success,
                                                OVEsportGraphQL::PlainFailure failure) {
    // Only the token and the team are sent, with no uid, so the request itself does not say which
    // player leaves.
    OVMatchCorpsApi::corpsStatusMutation(
        OVMatchCorpsApi::CorpsToken::Fresh,
        [&](const std::string& token) { return OVMatchCorpsApi::corpsLeaveTeamDocument(token, teamId); },
        "data.leaveTeam.status", std::move(success), std::move(failure));
}

void OVMatchClanApi::disbandClanWithTeamId(const std::string& teamId, OVEsportGraphQL::StatusMessageSuccess success,
                                           OVEsportGraphQL::PlainFailure failure) {
    // Has the same shape as leaving a clan; just the document and the status path tell the two
    // apart, so they must be changed as a pair.
    OVMatchCorpsApi::corpsStatusMutation(
        OVMatchCorpsApi::CorpsToken::Fresh,
        [&](const std::string& token) { return OVMatchCorpsApi::corpsDisbandDocument(token, teamId); },
        "data.disband.status", std::move(success), std::move(failure));
}

void OVMatchClanApi::handelApplyForJoinClanWithApplayJoinRecordId(const std::string& applyJoinRecordId,
                                                                  std::int64_t conclusion,
                                                                  OVEsportGraphQL::StatusMessageSuccess success,
                                                                  OVEsportGraphQL::PlainFailure failure) {
    // The record id identifies the application, so neither team nor applicant is passed. The
    // conclusion is forwarded unchanged, without a range check here.
    OVMatchCorpsApi::corpsStatusMutation(
        OVMatchCorpsApi::CorpsToken::Fresh,
        [&](const std::string& token) {
            return OVMatchCorpsApi::corpsHandleApplyJoinDocument(token, applyJoinRecordId, conclusion);
        },
        "data.handleApplyJoin.status", std::move(success), std::move(failure));
}

void OVMatchClanApi::handelInviteForJoinClanWithInviteJoinRecordId(const std::string& inviteJoinRecordId,
                                                                   std::int64_t conclusion,
                                                                   OVEsportGraphQL::StatusMessageSuccess success,
                                                                   OVEsportGraphQL::PlainFailure failure) {
    // The counterpart for invitations. It needs the id of an invitation record; an application
    // record id is also a string and would compile, but belongs to the method above.
    OVMatchCorpsApi::corpsStatusMutation(
        OVMatchCorpsApi::CorpsToken::Fresh,
        [&](const std::string& token) {
            return OVMatchCorpsApi::corpsHandleInviteJoinDocument(token, inviteJoinRecordId, conclusion);
        },
        "data.handleInviteJoin.status", std::move(success), std::move(failure));
}

void OVMatchClanApi::applyForChangeLeaderWithNewLeaderId(std::int64_t newLeaderUid, const std::string& teamId,
                                                         OVEsportGraphQL::StatusMessageSuccess success,
                                                         OVEsportGraphQL::PlainFailure failure) {
    // The new leader is given by uid, which comes first in this method but last in the document
    // call. The differing types of uid and team id let the compiler catch a swap.
    OVMatchCorpsApi::corpsStatusMutation(
        OVMatchCorpsApi::CorpsToken::Fresh,
        [&](const std::string& token) {
            return OVMatchCorpsApi::corpsChangeLeaderDocument(token, teamId, newLeaderUid);
        },
        "data.changeLeader.status", std::move(success), std::move(failure));
}
