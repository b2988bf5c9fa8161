#pragma once
// The player-team (corps) operations: team detail, applying, creating,
// inviting, leaving, disbanding, answering applications and invitations,
// handing over the lead, removing members, recruiting on and off, editing,
// and the lists of applications and invitations. Every text value goes into
// the documents as a string literal, so quotes, backslashes and line breaks
// in names, words and descriptions arrive as typed.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/ValueFwd.h"
#include "esports/api/OVEsportGraphQL.h"

struct OVMatchCorpsApi {
    // (ok, the server's message, the new team's id)
    using CreateTeamSuccess = std::function<void(bool ok, const std::optional<std::string>& message,
                                                 const std::optional<std::string>& teamId)>;

    // The raw reply; the team is at "data.team" (OVEsportTeamModel::teamFromDetailReply).
    static void queryEsportTeamDetailWithTeamId(const std::string& teamId, OVEsportGraphQL::Success success,
                                                OVEsportGraphQL::Failure failure);
    static void joinTeamForTeam(const std::string& teamId, const std::string& joinWords,
                                OVEsportGraphQL::StatusMessageSuccess success, OVEsportGraphQL::PlainFailure failure);
    static void crateTeamName(const std::string& name, const std::string& desc, const std::string& slogen,
                              std::int64_t section, const std::string& logo, CreateTeamSuccess success,
                              OVEsportGraphQL::PlainFailure failure);
    static void inviteJoinToTeam(const std::string& teamId, std::int64_t uidInvited,
                                 OVEsportGraphQL::StatusMessageSuccess success, OVEsportGraphQL::PlainFailure failure);
    static void leaveTeamForTeam(const std::string& teamId, OVEsportGraphQL::StatusMessageSuccess success,
                                 OVEsportGraphQL::PlainFailure failure);
    static void disbandTeamForTeam(const std::string& teamId, OVEsportGraphQL::StatusMessageSuccess success,
                                   OVEsportGraphQL::PlainFailure failure);
    // conclusion: 1 agree, 2 refuse.
    static void handleApplyJoinTeamForApplyJoinRecordId(const std::string& applyJoinRecordId, std::int64_t conclusion,
                                                        OVEsportGraphQL::StatusMessageSuccess success,
                                                        OVEsportGraphQL::PlainFailure failure);
    static void handleInviteJoinForInviteJoinRecordId(const std::string& inviteJoinRecordId, std::int64_t conclusion,
                                                      OVEsportGraphQL::StatusMessageSuccess success,
                                                      OVEsportGraphQL::PlainFailure failure);
    static void changeLeaderForTeam(const std::string& teamId, std::int64_t newLeaderUid,
                                    OVEsportGraphQL::StatusMessageSuccess success,
                                    OVEsportGraphQL::PlainFailure failure);
    static void kickMemberForTeam(const std::string& teamId, std::int64_t memberUid,
                                  OVEsportGraphQL::StatusMessageSuccess success, OVEsportGraphQL::PlainFailure failure);
    // newStatus: 1 recruiting, 0 not.
    static void setTeamStatusForTeam(const std::string& teamId, std::int64_t newStatus,
                                     OVEsportGraphQL::StatusMessageSuccess success,
                                     OVEsportGraphQL::PlainFailure failure);
    static void beginTeamApply(const std::string& teamId, OVEsportGraphQL::StatusMessageSuccess success,
                               OVEsportGraphQL::PlainFailure failure);
    static void cancelTeamApply(const std::string& teamId, OVEsportGraphQL::StatusMessageSuccess success,
                                OVEsportGraphQL::PlainFailure failure);
    static void modifyTeamInfoTeamId(const std::string& teamId, const std::string& logo, const std::string& description,
                                     const std::string& slogen, std::int64_t section,
                                     OVEsportGraphQL::StatusMessageSuccess success,
                                     OVEsportGraphQL::PlainFailure failure);
    // The raw reply; the records are at "data.ApplyJoinRecords". The stored
    // token: only the team's leader is answered.
    static void getTeamJoinApplyList(const std::string& teamId, std::int64_t offset, std::int64_t limit,
                                     OVEsportGraphQL::Success success, OVEsportGraphQL::Failure failure);
    // The raw reply; every pending invitation at "data.InviteJoinRecords" (the
    // page size and offset are not sent: the server has no paging here).
    static void getTeamInviteMeList(std::int64_t limit, std::int64_t offset, OVEsportGraphQL::Success success,
                                    OVEsportGraphQL::Failure failure);
    // The raw reply; the ids of every pending invitation at "data.InviteJoinRecords".
    static void getTeamInviteMeListOnlyId(OVEsportGraphQL::Success success, OVEsportGraphQL::Failure failure);

    // The mutation documents, shared with the clan-named operations.
    static std::string corpsApplyJoinDocument(const std::string& token, const std::string& teamId,
                                              const std::string& words);
    static std::string corpsCreateTeamDocument(const std::string& token, const std::string& name,
                                               const std::string& slogen, std::int64_t section, const std::string& logo,
                                               const std::string& description);
    static std::string corpsInviteJoinDocument(const std::string& token, const std::string& teamId,
                                               std::int64_t uidInvited);
    static std::string corpsLeaveTeamDocument(const std::string& token, const std::string& teamId);
    static std::string corpsDisbandDocument(const std::string& token, const std::string& teamId);
    static std::string corpsHandleApplyJoinDocument(const std::string& token, const std::string& applyJoinRecordId,
                                                    std::int64_t conclusion);
    static std::string corpsHandleInviteJoinDocument(const std::string& token, const std::string& inviteJoinRecordId,
                                                     std::int64_t conclusion);
    static std::string corpsChangeLeaderDocument(const std::string& token, const std::string& teamId,
                                                 std::int64_t newLeaderUid);
    static std::string corpsKickoutDocument(const std::string& token, const std::string& teamId,
                                            std::int64_t toBeKickUid);
    static std::string corpsSetTeamStatusDocument(const std::string& token, const std::string& teamId,
                                                  std::int64_t newStatus);
    static std::string corpsUpdateTeamDocument(const std::string& token, const std::string& teamId,
                                               const std::string& logo, const std::string& description,
                                               const std::string& slogen, std::int64_t section);
    static std::string corpsJoinApplyListDocument(const std::string& token, const std::string& teamId,
                                                  std::int64_t offset, std::int64_t limit);
    static std::string corpsInviteMeListDocument(const std::string& token);
    static std::string corpsInviteMeIdsDocument(const std::string& token);

    // A status/message mutation with a token of that kind, decided on
    // `successKey` by the frame's helper; without a token nothing is sent and
    // failure() runs.
    enum class CorpsToken { Stored, Fresh };
    static void corpsStatusMutation(CorpsToken kind, const std::function<std::string(const std::string&)>& document,
                                    const std::string& successKey, OVEsportGraphQL::StatusMessageSuccess success,
                                    OVEsportGraphQL::PlainFailure failure);

    // The reply of createTeam: none for a failure (no "data.createTeam"
    // dictionary, or neither a team id after status 0 nor a message).
    struct CreateTeamReply {
        bool ok = false;
        std::optional<std::string> message;
        std::optional<std::string> teamId;
    };
    static std::optional<CreateTeamReply> decodeCreateTeamReply(const Value& reply);
};
