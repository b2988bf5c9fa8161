/*
 * Writes the query for venues near a position, maps each venue returned and names its grade. The
 * query's selection and the mapping share their keys, so a new field needs both. Position and logo
 * are kept as raw values and are left to the reader to take apart.
 */
#include "esports/model/OVEsportNetBarModel.h"

#include "esports/model/OVEsportCityModel.h"
#include "esports/model/OVEsportMatchDetailModel.h"
#include "foundation/GraphQLText.h"
#include "network/mapping/ModelMapping.h"

// Takes any number: 0 and the -1 that stands for a null level both get the last name.
std::string OVEsportNetBarModel::getLevelNameWithLevel(std::int64_t level) {
    if (level == 2) return "连锁网咖";
    if (level == 1) return "普通网咖";
    return "普通网吧";
}

std::string OVEsportNetBarModel::getQueryStringWithCityId(const std::string& cityId, bool isInternetBar,
                                                          double latitude, double longitude, double range,
                                                          std::int64_t offset, std::int64_t limit) {
    // The arguments have only spaces between them, which GraphQL allows, since it treats commas as
    // blanks. The city is sent even when cityId is empty, unlike the optional ids in the queries
    // of OVEsportMatchModel.
    return "{ places( city:" + graphql::str(cityId) + " isInternetBar:" + (isInternetBar ? "true" : "false") +
           " latitude:" + graphql::fixed6(latitude) + " longitude:" + graphql::fixed6(longitude) +
           " range:" + graphql::fixed6(range) + " offset:" + graphql::integer(offset) +
           " limit:" + graphql::integer(limit) +
           " ){ id name city{ id name } address phone location isInternetBar level"
           " logo { hash width height public_id originalname extension mimetype size url thumb_url }"
           " minFee maxFee service unprofessionalGame { id title state startTime endTime advertisingImage"
           " placeBelong{id,address,longitude,latitude} } } }";
}

const ModelMapping<OVEsportNetBarModel>& OVEsportNetBarModel::mapping() {
    using M = OVEsportNetBarModel;
    // A null level becomes -1, which keeps it apart from a grade of 0, while null fees become 0
    // and cannot be told from a fee of 0. The key "id" fills netId.
    static const auto table = ModelMapping<M>()
                                  .field("id", &M::netId)
                                  .field("name", &M::name)
                                  .field("city", &M::city)
                                  .field("address", &M::address)
                                  .field("phone", &M::phone)
                                  .field("location", &M::location)
                                  .field("isInternetBar", &M::isInternetBar, NullMapping::AsMinusOne)
                                  .field("level", &M::level, NullMapping::AsMinusOne)
                                  .field("minFee", &M::minFee, NullMapping::AsZero)
                                  .field("maxFee", &M::maxFee, NullMapping::AsZero)
                                  .field("logo", &M::logo)
                                  .field("service", &M::service)
                                  .field("unprofessionalGame", &M::unprofessionalGame);
    return table;
}
