#include "community/editor/TweetSendLocationResponse.h"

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
