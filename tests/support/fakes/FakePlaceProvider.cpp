/*
 * Answers place searches, searches of a user's own places, and requests to create such places,
 * after checking an access key and a parameter signature. Each route hands its encoded parameters
 * to answer(), which decodes them, refuses a bad key or signature, and passes the decoded pairs to
 * the method for the path. Places added by the test feed only the general search, while created
 * ones feed only the custom search. Refusals and parameter errors come back as JSON with a status
 * number, under HTTP 200. A mutex guards the two lists and the refusal counter.
 */
#include "support/fakes/FakePlaceProvider.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "foundation/Crypto.h"
#include "foundation/StringUtil.h"
#include "foundation/WholeNumber.h"

namespace testsupport {

namespace {

using PlaceParams = std::vector<std::pair<std::string, std::string>>;

// The first pair with the key wins. A missing key and an empty value look the same to callers.
std::string placeParam(const PlaceParams& params, const std::string& key) {
    for (const auto& [k, v] : params)
        if (k == key) return v;
    return "";
}

// A missing value gives the fallback, but text that does not parse gives -1, which the callers
// then refuse: placePage() rejects it as index or size, and customCreate() as a user id.
std::int64_t placeNumber(const PlaceParams& params, const std::string& key, std::int64_t fallback) {
    const auto text = placeParam(params, key);
    if (text.empty()) return fallback;
    return str::wholeNumber<std::int64_t>(text).value_or(-1);
}

CannedReply placeReply(const nlohmann::ordered_json& body) { return {200, "application/json", body.dump()}; }

CannedReply placeStatus(int status, const std::string& message) {
    return placeReply({{"status", status}, {"message", message}});
}


// One page of `matches`; false when the paging values are out of range.
bool placePage(const std::vector<FakePlace>& matches, std::int64_t index, std::int64_t size,
               std::vector<FakePlace>& page) {
    if (index < 0 || size < 1 || size > 50) return false;
    const auto start = static_cast<std::size_t>(std::min<std::int64_t>(index * size, matches.size()));
    const auto end = std::min(matches.size(), start + static_cast<std::size_t>(size));
    page.assign(matches.begin() + start, matches.begin() + end);
    return true;
}

}  // namespace

// A GET carries its parameters in the query and the POST in its body; beyond that, all three
// routes take the same path through answer().
FakePlaceProvider::FakePlaceProvider(std::string apiKey, int port) : apiKey_(std::move(apiKey)), http_(port) {
    for (const char* path : {"/place/v2/search", "/geosearch/v3/nearby"})
        http_.handle("GET", path, [this](const RecordedRequest& r) { return answer(r, r.query); });
    http_.handle("POST", "/geodata/v3/poi/create", [this](const RecordedRequest& r) { return answer(r, r.body); });
}

void FakePlaceProvider::addPlace(FakePlace place) {
    std::lock_guard lock(mutex_);
    places_.push_back(std::move(place));
}

std::vector<FakePlace> FakePlaceProvider::customPlaces() const {
    std::lock_guard lock(mutex_);
    return customPlaces_;
}

// Counts bad keys and bad signatures only, not signed requests turned down for their parameters.
int FakePlaceProvider::refusedCount() const {
    std::lock_guard lock(mutex_);
    return refused_;
}

// Keeps the order and any repeated keys, which the signature depends on. "a=1&b" gives (a, "1")
// and (b, ""), and "a=b=c" gives (a, "b=c"), as only the first equals sign splits. Items with an
// empty key or a failed decoding are dropped, and so are left out of the signature too.
PlaceParams FakePlaceProvider::formPairs(const std::string& encoded) {
    PlaceParams pairs;
    std::size_t start = 0;
    while (start <= encoded.size() && !encoded.empty()) {
        auto end = encoded.find('&', start);
        if (end == std::string::npos) end = encoded.size();
        const auto item = encoded.substr(start, end - start);
        const auto eq = item.find('=');
        auto key = str::percentDecode(item.substr(0, eq));
        auto value = eq == std::string::npos ? std::optional<std::string>("") : str::percentDecode(item.substr(eq + 1));
        if (key && value && !key->empty()) pairs.emplace_back(*key, *value);
        // When no further ampersand exists, end is the full length, so this steps past it and ends
        // the loop.
        start = end + 1;
    }
    return pairs;
}

// Leaves out "sn" itself and sorts the rest by key, so the order sent does not matter. For path
// "/p" with q=1, ak=k and sn=x, the text is "/p?ak=k&q=1".
std::string FakePlaceProvider::expectedSignature(const std::string& path, const PlaceParams& params) {
    PlaceParams sorted;
    for (const auto& pair : params)
        if (pair.first != "sn") sorted.push_back(pair);
    // Stable, so repeated keys keep the order in which they arrived.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string query;
    for (const auto& [key, value] : sorted) {
        if (!query.empty()) query += "&";
        query += str::percentEncode(key, "[]") + "=" + str::percentEncode(value);
    }
    // The joined text is percent-encoded once more as a whole before hashing, so values are
    // encoded twice.
    return Crypto::md5Hex(str::percentEncode(path + "?" + query));
}

CannedReply FakePlaceProvider::answer(const RecordedRequest& request, const std::string& encodedParams) {
    const auto params = formPairs(encodedParams);
    // The signature is rebuilt from decoded values, so it does not depend on how the client chose
    // to escape them on the wire. When both key and signature are wrong, the key error is the one
    // reported.
    if (placeParam(params, "ak") != apiKey_ || placeParam(params, "sn") != expectedSignature(request.path, params)) {
        std::lock_guard lock(mutex_);
        ++refused_;
        return placeParam(params, "ak") != apiKey_ ? placeStatus(kStatusBadKey, "APP不存在，AK有误请检查再重试")
                                                    : placeStatus(kStatusBadSignature, "APP SN校验失败");
    }
    if (request.path == "/place/v2/search") return placeSearch(params);
    if (request.path == "/geosearch/v3/nearby") return customSearch(params);
    // The constructor registers three paths, so what remains here is the create request.
    return customCreate(params);
}

CannedReply FakePlaceProvider::placeSearch(const PlaceParams& params) {
    const auto words = placeParam(params, "query");
    // The location must be present with a comma, but it does not filter or sort: matches come in
    // the order they were added.
    if (words.empty() || placeParam(params, "location").find(',') == std::string::npos)
        return placeStatus(kStatusBadParameter, "Parameter Invalid");
    // "$a$b" names categories; anything else is a keyword of the name.
    std::vector<std::string> categories;
    if (words.front() == '$') {
        std::size_t start = 1;
        // "$food$hotel" gives "food" and then "hotel"; min() turns a failed find into the end of
        // the text. A lone "$" gives one empty category, so the list is not empty and the name
        // search is not used.
        while (start <= words.size()) {
            const auto end = std::min(words.find('$', start), words.size());
            categories.push_back(words.substr(start, end - start));
            start = end + 1;
        }
    }
    // Matches are copied under the lock, so paging and building the JSON work on a private list.
    std::vector<FakePlace> matches;
    {
        std::lock_guard lock(mutex_);
        for (const auto& place : places_) {
            const bool hit = categories.empty()
                                 ? place.name.find(words) != std::string::npos
                                 : std::find(categories.begin(), categories.end(), place.category) != categories.end();
            if (hit) matches.push_back(place);
        }
    }
    std::vector<FakePlace> page;
    if (!placePage(matches, placeNumber(params, "page_num", 0), placeNumber(params, "page_size", 10), page))
        return placeStatus(kStatusBadParameter, "Parameter Invalid");
    auto results = nlohmann::ordered_json::array();
    for (const auto& place : page)
        results.push_back({{"name", place.name},
                           {"location", {{"lat", place.lat}, {"lng", place.lng}}},
                           {"address", place.address},
                           {"uid", Crypto::md5Hex(place.name).substr(0, 24)}});
    // The total counts the matches of all pages, not just the returned one. Each uid above derives
    // from the name alone, so places of the same name share it.
    return placeReply({{"status", 0}, {"message", "ok"}, {"total", matches.size()}, {"results", results}});
}

CannedReply FakePlaceProvider::customSearch(const PlaceParams& params) {
    const auto filter = placeParam(params, "filter");
    std::int64_t userId = 0;
    // Expects a filter such as "user_id:[42]"; sscanf returns 1 once the number has been read.
    if (std::sscanf(filter.c_str(), "user_id:[%lld]", reinterpret_cast<long long*>(&userId)) != 1)
        return placeStatus(kStatusBadParameter, "filter invalid");
    const auto word = placeParam(params, "q");
    std::vector<FakePlace> matches;
    {
        std::lock_guard lock(mutex_);
        for (const auto& place : customPlaces_)
            if (place.userId == userId && place.name.find(word) != std::string::npos) matches.push_back(place);
    }
    std::vector<FakePlace> page;
    if (!placePage(matches, placeNumber(params, "page_index", 0), placeNumber(params, "page_size", 10), page))
        return placeStatus(kStatusBadParameter, "Parameter Invalid");
    auto contents = nlohmann::ordered_json::array();
    for (const auto& place : page)
        contents.push_back({{"title", place.name},
                            {"address", place.address},
                            {"location", {place.lng, place.lat}},
                            {"user_id", place.userId}});
    return placeReply({{"status", 0}, {"total", matches.size()}, {"size", page.size()}, {"contents", contents}});
}

CannedReply FakePlaceProvider::customCreate(const PlaceParams& params) {
    FakePlace place;
    place.name = placeParam(params, "title");
    place.address = placeParam(params, "address");
    place.userId = placeNumber(params, "user_id", 0);
    const auto lat = str::wholeNumber<double>(placeParam(params, "latitude"));
    const auto lng = str::wholeNumber<double>(placeParam(params, "longitude"));
    // Checked before the name and user id, so a request wrong in both ways reports the location.
    if (!lat || !lng) return placeStatus(kStatusBadParameter, "location invalid");
    place.lat = *lat;
    place.lng = *lng;
    // A missing user id arrives as 0 and a malformed one as -1; both are refused here.
    if (place.name.empty() || place.userId <= 0) return placeStatus(kStatusBadParameter, "Parameter Invalid");
    std::lock_guard lock(mutex_);
    customPlaces_.push_back(place);
    // The id is the list size after the insert, so the first place gets 1. The lock is still held,
    // so two creations at once cannot get the same id.
    return placeReply({{"status", 0}, {"id", customPlaces_.size()}, {"message", "成功"}});
}

}  // namespace testsupport
