#pragma once
// The server steps of entering an amateur match: upload a team logo, create
// a team with it, and enrol a team for one play date with the stored esports
// token. A created team is added to the stored profile's teams and announced
// by kCreateTeamNotification; a successful enrolment by
// kMatchEnrollNotification (both without object) so that lists reload.
#include <cstdint>
#include <functional>
#include <string>

#include "core/NSObject.h"

class UIImage;

class OVEsportMatchCreateClanEnrollHelper {
public:
    static constexpr const char* kMatchEnrollNotification = "OVMessageTypeOfMatchEnroll";
    static constexpr const char* kCreateTeamNotification = "OVMessageTypeOfCreateTeam";
    static constexpr const char* kUploadLogoText = "上传战队LOGO";
    static constexpr const char* kUploadLogoFailedText = "上传战队LOGO失败";
    static constexpr const char* kCreateTeamText = "创建战队";
    static constexpr const char* kCreateTeamFailedText = "创建战队失败";

    // (going on, text): true when a step begins, false once with the reason
    // it failed; nothing follows a false.
    using Process = std::function<void(bool goingOn, const std::string& text)>;
    // The new team's id; never after a failure.
    using CreateComplete = std::function<void(const std::string& teamId)>;

    // success, the server's status (0 for transport failures and replies of
    // another shape) and the text to show ("" on success).
    using Complete = std::function<void(bool success, std::int64_t status, const std::string& message)>;

    // The name is already checked by the caller; the logo is uploaded first.
    static void createClanWithName(const std::string& name, const Ref<UIImage>& logo, Process process,
                                   CreateComplete complete);
    // The same with the address of a logo already uploaded.
    static void createClanWithName(const std::string& name, const std::string& logoUrl, Process process,
                                   CreateComplete complete);

    // Without a usable stored token nothing is sent and complete() reports a
    // failure.
    static void joinMatchWithMatchId(const std::string& matchId, const std::string& teamId, const std::string& time,
                                     Complete complete);
};
