#include "community/editor/TweetSendLocationResponse.h"

#include "community/editor/LocationHelper.h"
#include "foundation/StringUtil.h"

namespace {
// Positions come as text or as numbers, depending on the row's source.
double placeDegreesOf(const Value& value) {
    if (value.is_number()) return value.get<double>();
    return value.is_string() ? str::doubleValue(value.get<std::string>()) : 0;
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

CLLocationCoordinate2D TweetSendLocationResponse::coordinateForSending() const {
    const CLLocationCoordinate2D picked{placeDegreesOf(lat), placeDegreesOf(lng)};
    return isGcj02 ? picked : LocationHelper::bdToGGEncrypt(picked);
}
