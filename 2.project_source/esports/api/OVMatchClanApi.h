#pragma once
// Team lists in the clan shape (a team, the teams of a university, of a
// university in a city), the match history and honours of a team or of a
// registered team's account, and the clan-named team-management operations:
// the corps mutations, sent with a fresh token.
#include <cstdint>
#include <functional>
#include <string>

#include "esports/api/OVEsportGraphQL.h"

struct OVMatchClanApi {
    using CreateClanSuccess = std::function<void(bool ok)>;

    // OVEsportClanDetailRsp.
    static void queryEsportClanWithTeamId(const std::string& teamId, OVEsportGraphQL::Success success,
                                          OVEsportGraphQL::Failure failure);
    // OVEsportClanModelRsp; status 1 recruiting, 0 formed.
    static void queryEsportClanWithUniversityId(const std::string& universityId, std::int64_t status,
                                                std::int64_t section, std::int64_t offset, std::int64_t limit,
                                                OVEsportGraphQL::Success success, OVEsportGraphQL::Failure failure);
    // OVEsportClanModelRsp.
    static void queryEsportClanWithUniversityId(const std::string& universityId, const std::string& cityId,
                                                std::int64_t offset, std::int64_t limit,
                                                OVEsportGraphQL::Success success, OVEsportGraphQL::Failure failure);
    // The raw reply; the honours are at "data.glorys" (OVEsportTeamHonorModel::honorsFromReply).
    // A team id (not empty) or a uid (not 0) picks whose.
    static void queryEsportClanHonerWithTeamId(const std::string& teamId, std::int64_t uid, std::int64_t offset,
                                               std::int64_t limit, OVEsportGraphQL::Success success,
                                               OVEsportGraphQL::Failure failure);

    // OVEsportMatchModelRsp: the recent matches of a team (id not empty) or of
    // a registered team's account (uid not 0).
    static void queryEsportSchedulesWithTeamId(const std::string& teamId, std::int64_t uid, std::int64_t offset,
                                               std::int64_t limit, OVEsportGraphQL::Success success,
                                               OVEsportGraphQL::Failure failure);

    static void applyForJoinClanWithTeamId(const std::string& teamId, const std::string& words,
                                           OVEsportGraphQL::StatusMessageSuccess success,
                                           OVEsportGraphQL::PlainFailure failure);
    // No description, and the new team's id is not asked for.
    static void createClanWithTeamName(const std::string& name, const std::string& slogen, std::int64_t section,
                                       const std::string& logo, CreateClanSuccess success,
                                       OVEsportGraphQL::PlainFailure failure);
    // `token` is not used: the mutation carries a fresh one.
    static void inviteToJoinClanWithUid(std::int64_t uid, const std::string& token, const std::string& teamId,
                                        OVEsportGraphQL::StatusMessageSuccess success,
                                        OVEsportGraphQL::PlainFailure failure);
    static void applyForExitClanWithTeamId(const std::string& teamId, OVEsportGraphQL::StatusMessageSuccess success,
                                           OVEsportGraphQL::PlainFailure failure);
    static void disbandClanWithTeamId(const std::string& teamId, OVEsportGraphQL::StatusMessageSuccess success,
                                      OVEsportGraphQL::PlainFailure failure);
    static void handelApplyForJoinClanWithApplayJoinRecordId(const std::string& applyJoinRecordId,
                                                             std::int64_t conclusion,
                                                             OVEsportGraphQL::StatusMessageSuccess success,
                                                             OVEsportGraphQL::PlainFailure failure);
    static void handelInviteForJoinClanWithInviteJoinRecordId(const std::string& inviteJoinRecordId,
                                                              std::int64_t conclusion,
                                                              OVEsportGraphQL::StatusMessageSuccess success,
                                                              OVEsportGraphQL::PlainFailure failure);
    static void applyForChangeLeaderWithNewLeaderId(std::int64_t newLeaderUid, const std::string& teamId,
                                                    OVEsportGraphQL::StatusMessageSuccess success,
                                                    OVEsportGraphQL::PlainFailure failure);

    static std::string clanDetailDocument(const std::string& teamId);
    static std::string clanUniversityListDocument(const std::string& universityId, std::int64_t status,
                                                  std::int64_t section, std::int64_t offset, std::int64_t limit);
    static std::string clanCityListDocument(const std::string& universityId, const std::string& cityId,
                                            std::int64_t offset, std::int64_t limit);
    static std::string clanCreateDocument(const std::string& token, const std::string& name, const std::string& slogen,
                                          std::int64_t section, const std::string& logo);
};
