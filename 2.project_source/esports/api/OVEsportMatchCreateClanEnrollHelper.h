#pragma once
// Enrols a team in an amateur match for one play date with the stored esports
// token, tells the caller how it went and, on success, posts
// kMatchEnrollNotification (no object) so that match pages reload.
#include <cstdint>
#include <functional>
#include <string>

class OVEsportMatchCreateClanEnrollHelper {
public:
    static constexpr const char* kMatchEnrollNotification = "OVMessageTypeOfMatchEnroll";

    // success, the server's status (0 for transport failures and replies of
    // another shape) and the text to show ("" on success).
    using Complete = std::function<void(bool success, std::int64_t status, const std::string& message)>;

    // Without a usable stored token nothing is sent and complete() reports a
    // failure.
    static void joinMatchWithMatchId(const std::string& matchId, const std::string& teamId, const std::string& time,
                                     Complete complete);
};
