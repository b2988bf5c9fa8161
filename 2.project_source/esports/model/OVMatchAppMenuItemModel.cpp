/*
 * Maps one menu entry, whose "image" is a nested picture model and not a plain address.
 */
#include "esports/model/OVMatchAppMenuItemModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVMatchAppMenuItemModel>& OVMatchAppMenuItemModel::mapping() {
    using M = OVMatchAppMenuItemModel;
    static const auto table = ModelMapping<M>().field("name", &M::name).field("image", &M::image).field("url", &M::url);
    return table;
}
