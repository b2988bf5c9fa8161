#include "community/editor/TweetSendLocationResponse.h"

#include <optional>

#include "community/editor/LocationHelper.h"
#include "foundation/StringUtil.h"

namespace {
// Positions come as text or as numbers, depending on the row's source; a
// missing value or a text without a number is no position.
std::optional<double> placeDegreesOf(const Value& value) {
    if (value.is_number()) return value.get<double>();
    if (!value.is_string()) return std::nullopt;
    const std::string text = str::trim(value.get<std::string>());
    if (text.find_first_of("0123456789") == std::string::npos) return std::nullopt;
    return str::doubleValue(text);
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
    return placeDegreesOf(lat).has_value() && placeDegreesOf(lng).has_value();
}

CLLocationCoordinate2D TweetSendLocationResponse::coordinateForSending() const {
    const CLLocationCoordinate2D picked{placeDegreesOf(lat).value_or(0), placeDegreesOf(lng).value_or(0)};
    return isGcj02 ? picked : LocationHelper::bdToGGEncrypt(picked);
}
