/*
 * Ties a university's reply keys to its members, with the city as one nested object and the
 * administrators as a list of users.
 */
#include "esports/model/OVEsportUniversityModel.h"

#include "esports/model/OVEsportCityModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportUniversityModel>& OVEsportUniversityModel::mapping() {
    using M = OVEsportUniversityModel;
    // "id" goes to universityId; the other keys equal their member names.
    static const auto table = ModelMapping<M>()
                                  .field("id", &M::universityId)
                                  .field("name", &M::name)
                                  .field("quanPin", &M::quanPin)
                                  .field("jianPin", &M::jianPin)
                                  .field("city", &M::city)
                                  .field("administrator", &M::administrator);
    return table;
}
