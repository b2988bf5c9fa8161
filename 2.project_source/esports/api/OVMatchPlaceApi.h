#pragma once
// Cities, universities and the internet bars near the device; none of them
// carries a token.
#include <cstdint>
#include <string>

#include "esports/api/OVEsportGraphQL.h"

struct OVMatchPlaceApi {
    // OVEsportUniversityModelRsp.
    static void queryEsportUniversitiesOfCity(const std::string& cityId, OVEsportGraphQL::Success success,
                                              OVEsportGraphQL::Failure failure);
    // OVEsportCityModelRsp.
    static void queryEsportCitiesFromOffset(std::int64_t offset, std::int64_t limit, OVEsportGraphQL::Success success,
                                            OVEsportGraphQL::Failure failure);
    // OVEsportSingleUniversityRsp, with the university's administrators.
    static void queryInfoOfUniversity(const std::string& universityId, OVEsportGraphQL::Success success,
                                      OVEsportGraphQL::Failure failure);
    // OVEsportNetBarRsp: the bars of a city around the last location fix
    // (0, 0 without one), in any range.
    static void queryNearbyNetBarWithCityId(const std::string& cityId, bool isInternetBar, std::int64_t offset,
                                            std::int64_t limit, OVEsportGraphQL::Success success,
                                            OVEsportGraphQL::Failure failure);

    static std::string placeUniversitiesDocument(const std::string& cityId);
    static std::string placeCitiesDocument(std::int64_t offset, std::int64_t limit);
    static std::string placeUniversityDocument(const std::string& universityId);
    // The largest finite single-precision float: "no limit" to the server.
    static constexpr double kNetBarRange = 3.40282346638528859811704183484516925440e+38;
};
