/*
 * Maps a menu picture's JSON onto its model. The three numbers take a null as 0, the same value
 * they have before any mapping, while url names no null rule.
 */
#include "esports/model/OVMatchAppMenuItemImageModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVMatchAppMenuItemImageModel>& OVMatchAppMenuItemImageModel::mapping() {
    using M = OVMatchAppMenuItemImageModel;
    static const auto table = ModelMapping<M>()
                                  .field("url", &M::url)
                                  .field("width", &M::width, NullMapping::AsZero)
                                  .field("height", &M::height, NullMapping::AsZero)
                                  .field("size", &M::size, NullMapping::AsZero);
    return table;
}
