/*
 * Maps one board of the community tab. The key "description" fills the field desc, and the other
 * keys match their fields. The three integers take the AsZero null rule and the three strings do
 * not.
 */
#include "community/model/OVPostMainModuleModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVPostMainModuleModel>& OVPostMainModuleModel::mapping() {
    using M = OVPostMainModuleModel;
    constexpr auto zero = NullMapping::AsZero;
    static const auto table = ModelMapping<M>()
                                  .field("fid", &M::fid, zero)
                                  .field("name", &M::name)
                                  .field("description", &M::desc)
                                  .field("icon", &M::icon)
                                  .field("showdigest", &M::showdigest, zero)
                                  .field("isNew", &M::isNew, zero);
    return table;
}
