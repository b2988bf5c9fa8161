/*
 * Describes a medal's JSON keys in one table and hands archiving to OVModelArchive.
 */
#include "community/model/OVUserMedalModel.h"

#include "community/model/OVModelArchive.h"
#include "core/ClassRegistry.h"
#include "network/mapping/ModelMapping.h"

OV_REGISTER_CLASS(OVUserMedalModel);

const ModelMapping<OVUserMedalModel>& OVUserMedalModel::mapping() {
    using M = OVUserMedalModel;
    // Two keys differ from their members: "id" fills medalId and "v" fills vUrl.
    static const auto table = ModelMapping<M>()
                                  .field("name", &M::name)
                                  .field("image", &M::image)
                                  .field("id", &M::medalId, NullMapping::AsZero)
                                  .field("url", &M::url)
                                  .field("v", &M::vUrl);
    return table;
}

// Encoding and decoding use the same archive template, so a change to one direction needs its
// counterpart.
void OVUserMedalModel::encodeWithCoder(NSCoder& coder) const { OVModelArchive<OVUserMedalModel>::encode(*this, coder); }

void OVUserMedalModel::initWithCoder(NSCoder& coder) { OVModelArchive<OVUserMedalModel>::decode(*this, coder); }
