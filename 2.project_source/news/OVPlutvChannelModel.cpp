/*
 * Ties the JSON keys of a PLU channel to the members of the model.
 */
#include "news/OVPlutvChannelModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVPlutvChannelModel>& OVPlutvChannelModel::mapping() {
    using M = OVPlutvChannelModel;
    // The table is built on the first call and then shared, so the returned reference stays valid
    // for later callers. The integer members are marked NullMapping::AsZero, which agrees with
    // their default of 0; a new integer key should follow suit. broadcast_duration is text and
    // goes without the mark.
    static const auto table = ModelMapping<M>()
        .field("id", &M::id)
        .field("name", &M::name)
        .field("avatar", &M::avatar)
        .field("grade", &M::grade, NullMapping::AsZero)
        .field("url", &M::url)
        .field("status", &M::status)
        .field("broadcast_begin", &M::broadcast_begin, NullMapping::AsZero)
        .field("broadcast_duration", &M::broadcast_duration)
        .field("videos", &M::videos)
        .field("_type", &M::_type)
        .field("_subtype", &M::_subtype)
        .field("belle", &M::belle)
        .field("domain", &M::domain)
        .field("flowers", &M::flowers)
        .field("followers", &M::followers)
        .field("glamours", &M::glamours)
        .field("tag", &M::tag)
        .field("vid", &M::vid, NullMapping::AsZero)
        .field("weight", &M::weight, NullMapping::AsZero);
    return table;
}
