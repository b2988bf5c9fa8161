#pragma once
// The client of the two outside live-stream platforms: a page of PLU rooms,
// a page of DouYu rooms (the platform's clock first, then a list query
// signed with the clock value and the agreed suffix) and one DouYu room's
// stream information. The hosts and the signing suffix are deployment
// settings. Callbacks run on the main thread.
//
// A clock reply that carries no time is a failure: the caller's failure
// callback hears it, and no list query is sent.
#include <cstdint>
#include <string>

#include "core/ValueFwd.h"
#include "network/OVBaseApiClient.h"

class OVPluApiClient : public OVBaseApiClient {
public:
    static constexpr const char* kErrorDomain = "OVPluApiClient";
    static constexpr long kClockErrorCode = 1;

    static void getPluTVListWithOffset(std::int64_t offset, std::int64_t limit, Success success, Failure failure);
    static void getDouyuTVListWithOffset(std::int64_t offset, std::int64_t limit, Success success, Failure failure);
    static void getDouyuTVRoomInfoWithRoomId(std::int64_t roomId, Success success, Failure failure);

    // The time of a clock reply as plain digits; empty when the reply
    // carries none ("error" not 0, no "data", or data that is no whole number).
    static std::string douyuClockText(const Value& body);

    // The addresses the client asks.
    static std::string pluListURL(std::int64_t offset, std::int64_t limit);
    static std::string douyuClockURL();
    // The signed list query for a clock value (its plain text form).
    static std::string douyuListURL(std::int64_t offset, std::int64_t limit, const std::string& time);
    static std::string douyuListSignature(std::int64_t offset, std::int64_t limit, const std::string& time);
    // The mobile web page of a DouYu room.
    static std::string douyuRoomPageURL(const std::string& roomId);
};
