#pragma once
// What the reply to an amateur-match enrolment says: the team is enrolled
// (status 0), or a refusal with the server's status and text.
#include <cstdint>
#include <string>

#include "core/ValueFwd.h"

class OVEsportMatchEnrollReply {
public:
    // Status of a refusal for a profile without the real-name data.
    static constexpr std::int64_t kStatusNeedsRealName = 107;
    // The text of a refusal that brings none, and of every other failure.
    static constexpr const char* kEnrollFailedText = "赛事报名失败";

    bool success = false;
    std::int64_t status = 0;
    std::string message;  // empty on success, never empty on a failure

    // Reads {"data": {"signUpUnprofessionalGame": {"status", "msg"}}}. A
    // status given as a numeric text counts as that number; a reply of another
    // shape, or one without a status, is a failure with status 0.
    static OVEsportMatchEnrollReply decode(const Value& reply);
    // A transport failure.
    static OVEsportMatchEnrollReply failed();
};
