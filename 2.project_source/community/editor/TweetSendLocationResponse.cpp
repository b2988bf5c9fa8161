#include "community/editor/TweetSendLocationResponse.h"

#include <cmath>
#include <optional>

#include "community/editor/LocationHelper.h"
#include "foundation/WholeNumber.h"

namespace {
constexpr double kMostLatitude = 90;
constexpr double kMostLongitude = 180;

// Positions come as text or as numbers, depending on the row's source; the
// whole text is the number. A missing value, a text that is no whole number
// ("31.2abc") or a value outside the degrees of its axis is no position.
std::optional<double> placeDegreesOf(const Value& value, double most) {
    if (value.is_number()) {
        const double degrees = value.get<double>();
        if (std::isfinite(degrees) && std::fabs(degrees) <= most) return degrees;
        return std::nullopt;
    }
    if (!value.is_string()) return std::nullopt;
    return str::wholeNumber<double>(value.get_ref<const std::string&>(), -most, most);
}
}  // namespace

const std::string& TweetSendLocationResponse::address() {
    if (address_.empty()) address_ = cityName + "," + region;
    return address_;
}

std::string TweetSendLocationResponse::displayLocaiton() const {
    std::string city = cityName;
    if (const auto cut = city.find("市"); cut != std::string::npos) city.resize(cut);
    if (!title.empty() && !city.empty()) return city + " \u00B7 " + title;
    if (!title.empty()) return title;
    return city;
}

bool TweetSendLocationResponse::hasPosition() const {
    return placeDegreesOf(lat, kMostLatitude).has_value() && placeDegreesOf(lng, kMostLongitude).has_value();
}

CLLocationCoordinate2D TweetSendLocationResponse::coordinateForSending() const {
    // Only called for a place with a position (hasPosition): a place needs both.
    const CLLocationCoordinate2D picked{placeDegreesOf(lat, kMostLatitude).value_or(0),
                                        placeDegreesOf(lng, kMostLongitude).value_or(0)};
    return isGcj02 ? picked : LocationHelper::bdToGGEncrypt(picked);
}
