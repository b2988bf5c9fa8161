/*
 * Looks up cities, universities and internet bars through OVEsportGraphQL::postMapped, each with
 * its own reply model. The city and university documents are built here by separate functions, so
 * their text can be had without sending anything; the bar query takes its text from
 * OVEsportNetBarModel. Only the bar query reads state from outside its arguments, namely the last
 * location held by OVLocateTool.
 */
#include "esports/api/OVMatchPlaceApi.h"

#include <limits>

#include "6_util/OVLocateTool.h"
#include "device/location/CLLocation.h"
#include "esports/model/OVEsportCityModelRsp.h"
#include "esports/model/OVEsportNetBarModel.h"
#include "esports/model/OVEsportNetBarRsp.h"
#include "esports/model/OVEsportSingleUniversityRsp.h"
#include "esports/model/OVEsportUniversityModelRsp.h"
#include "foundation/GraphQLText.h"

// The header writes the range out as a decimal literal; this stops the build if a digit is changed
// so that it no longer equals the largest float. The comparison is exact because a double holds
// every float value unchanged.
static_assert(OVMatchPlaceApi::kNetBarRange == static_cast<double>(std::numeric_limits<float>::max()));

std::string OVMatchPlaceApi::placeUniversitiesDocument(const std::string& cityId) {
    return "{universities(cityId:" + graphql::str(cityId) +
           "){id,name,administrator{id,name},quanPin,jianPin,city {name,id,isHot,quanPin,jianPin}}}";
}

std::string OVMatchPlaceApi::placeCitiesDocument(std::int64_t offset, std::int64_t limit) {
    return "{cities(offset: " + graphql::integer(offset) + ", limit: " + graphql::integer(limit) +
           ") {id,name,quanPin,jianPin,isHot}}";
}

// Asks for more about each administrator than the city-wide list does: uid, avatar and signature
// besides id and name.
std::string OVMatchPlaceApi::placeUniversityDocument(const std::string& universityId) {
    // The administrators' IM numbers and telephones stay private.
    return "{university(id:" + graphql::str(universityId) +
           ") {id,name,administrator{id,uid,name, avatar,signature},quanPin,jianPin,"
           "city {name,id,isHot,quanPin,jianPin}}}";
}

void OVMatchPlaceApi::queryEsportUniversitiesOfCity(const std::string& cityId, OVEsportGraphQL::Success success,
                                                    OVEsportGraphQL::Failure failure) {
    OVEsportGraphQL::postMapped<OVEsportUniversityModelRsp>(placeUniversitiesDocument(cityId), std::move(success),
                                                            std::move(failure));
}

void OVMatchPlaceApi::queryEsportCitiesFromOffset(std::int64_t offset, std::int64_t limit,
                                                  OVEsportGraphQL::Success success, OVEsportGraphQL::Failure failure) {
    OVEsportGraphQL::postMapped<OVEsportCityModelRsp>(placeCitiesDocument(offset, limit), std::move(success),
                                                      std::move(failure));
}

void OVMatchPlaceApi::queryInfoOfUniversity(const std::string& universityId, OVEsportGraphQL::Success success,
                                            OVEsportGraphQL::Failure failure) {
    OVEsportGraphQL::postMapped<OVEsportSingleUniversityRsp>(placeUniversityDocument(universityId), std::move(success),
                                                             std::move(failure));
}

void OVMatchPlaceApi::queryNearbyNetBarWithCityId(const std::string& cityId, bool isInternetBar, std::int64_t offset,
                                                  std::int64_t limit, OVEsportGraphQL::Success success,
                                                  OVEsportGraphQL::Failure failure) {
    // Value-initialised, so both coordinates are 0 unless a location is found on the next line.
    // The query is sent either way.
    CLLocationCoordinate2D position{};
    // The reference stays in scope for the whole if statement, so the location is still there when
    // its coordinate is copied out.
    if (const auto& location = OVLocateTool::instance()->location()) position = location->coordinate();
    OVEsportGraphQL::postMapped<OVEsportNetBarRsp>(
        OVEsportNetBarModel::getQueryStringWithCityId(cityId, isInternetBar, position.latitude, position.longitude,
                                                      kNetBarRange, offset, limit),
        std::move(success), std::move(failure));
}
