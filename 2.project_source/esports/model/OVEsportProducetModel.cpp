#include "esports/model/OVEsportProducetModel.h"

#include "esports/model/OVEsportProductIconModel.h"
#include "foundation/GraphQLText.h"
#include "network/mapping/ModelMapping.h"

std::string OVEsportProducetModel::getJsonParam() {
    return "{products{id,name,icon,price,description,pictures,state,stock}}";
}

std::string OVEsportProducetModel::getJsonParamWithProductId(const std::string& productId) {
    return "{product(id:" + graphql::str(productId) + "){id,name,icon,price,description,pictures,state,stock}}";
}

const ModelMapping<OVEsportProducetModel>& OVEsportProducetModel::mapping() {
    using M = OVEsportProducetModel;
    static const auto table = ModelMapping<M>()
                                  .field("id", &M::productId)
                                  .field("name", &M::name)
                                  .jsonString("icon", &M::icon)
                                  .field("description", &M::desc)
                                  .field("pictures", &M::pictures)
                                  .field("price", &M::price, NullMapping::AsZero)
                                  .field("state", &M::state, NullMapping::AsMinusOne)
                                  .field("stock", &M::stock, NullMapping::AsZero);
    return table;
}
