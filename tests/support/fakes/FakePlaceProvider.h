#pragma once
// A loopback fake of the map provider's place web API. It checks the API key
// and the "sn" signature of every request (rebuilt from the received
// parameters), and answers the place search (keyword or "$category" words,
// paged by page_num/page_size), the search of user-made places (filter
// "user_id:[id]", word "q", paged by page_index) and their creation. A refused
// request gets the provider's non-zero "status".
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "support/servers/HttpTestServer.h"

namespace testsupport {

struct FakePlace {
    std::string name;
    std::string address;
    std::string category;
    double lat = 0;  // BD-09
    double lng = 0;
    std::int64_t userId = 0;  // user-made places only
};

class FakePlaceProvider {
public:
    static constexpr int kStatusOk = 0;
    static constexpr int kStatusBadParameter = 2;
    static constexpr int kStatusBadKey = 200;
    static constexpr int kStatusBadSignature = 211;

    explicit FakePlaceProvider(std::string apiKey, int port = 0);

    HttpTestServer& http() { return http_; }
    std::string baseURL() const { return http_.baseURL(); }

    void addPlace(FakePlace place);
    std::vector<FakePlace> customPlaces() const;
    // Requests refused for their key or signature.
    int refusedCount() const;

    // The signature of a received request, rebuilt from its decoded parameters
    // ("sn" left out) in sorted key order.
    static std::string expectedSignature(const std::string& path,
                                         const std::vector<std::pair<std::string, std::string>>& params);
    static std::vector<std::pair<std::string, std::string>> formPairs(const std::string& encoded);

private:
    CannedReply answer(const RecordedRequest& request, const std::string& encodedParams);
    CannedReply placeSearch(const std::vector<std::pair<std::string, std::string>>& params);
    CannedReply customSearch(const std::vector<std::pair<std::string, std::string>>& params);
    CannedReply customCreate(const std::vector<std::pair<std::string, std::string>>& params);

    std::string apiKey_;
    mutable std::mutex mutex_;
    std::vector<FakePlace> places_;
    std::vector<FakePlace> customPlaces_;
    int refused_ = 0;
    // Last, so it is stopped first: a request served during teardown still finds the places.
    HttpTestServer http_;
};

}  // namespace testsupport
