#pragma once
// Scanned links that ask for the device's position: a text containing
// "position=#position#" gets, in place of every "#position#", a blob of the
// position and the community session id signed with the environment's salt
// (URL-safe Base64 of a pretty JSON object: "latitude", "longitude", "sid",
// "sign" = MD5 of salt + latitude + longitude + sid). Only the maker's own
// pages get it, judged by the link's host, never by a substring.
#include <optional>
#include <string>
#include <string_view>

#include "core/ValueFwd.h"

class OVPositionLink {
public:
    static constexpr const char* kPlaceholder = "#position#";
    static constexpr const char* kMarker = "position=#position#";

    static bool needsPosition(std::string_view text);
    // Whether the text is a page of one of the maker's hosts (the part
    // before any "#" parsed as a URL).
    static bool isMakerLink(std::string_view text);
    // A number as the platform's number object writes it ("39.9", "116.4").
    static std::string numberText(double value);
    static std::string sign(const std::string& salt, const std::string& latitude, const std::string& longitude,
                            const std::string& sid);
    static std::string blob(double latitude, double longitude, const std::string& sid, const std::string& salt);
    // Every placeholder replaced by the blob.
    static std::string fill(std::string text, const std::string& blob);
    // The blob's object when it decodes to one with exactly the four text
    // members; nullopt otherwise.
    static std::optional<Value> decode(std::string_view blob);
};
