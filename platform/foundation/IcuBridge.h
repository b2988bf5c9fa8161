#pragma once
// Internal to ov_foundation: conversions between the platform types and ICU.
// Not for use outside this folder (it pulls in ICU headers).
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <memory>
#include <string>
#include <string_view>

#include "foundation/NSTimeZone.h"

namespace icubridge {

inline icu::UnicodeString toIcu(std::string_view s) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())));
}

inline std::string fromIcu(const icu::UnicodeString& s) {
    std::string out;
    s.toUTF8String(out);
    return out;
}

inline double toUDate(double secondsSince1970) { return secondsSince1970 * 1000.0; }
inline double fromUDate(double udate) { return udate / 1000.0; }

// The ICU zone of a platform zone (never null: every NSTimeZone was checked
// when it was made).
std::unique_ptr<icu::TimeZone> makeTimeZone(const NSTimeZone& zone);

}  // namespace icubridge
