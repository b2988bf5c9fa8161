/*
 * Decodes one host row. Gender arrives both as a number and as a text, and the two are bound
 * independently, so nothing here keeps them in agreement.
 */
#include "community/model/OVTweetHostModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVTweetHostModel>& OVTweetHostModel::mapping() {
    using M = OVTweetHostModel;
    constexpr auto zero = NullMapping::AsZero;
    // "age" has no null-as-zero option, unlike the whole-number fields, because its member is a
    // generic Value that may hold a text.
    static const auto table = ModelMapping<M>()
                                  .field("uid", &M::uid, zero)
                                  .field("nickname", &M::nickname)
                                  .field("avatar", &M::avatar)
                                  .field("gender", &M::gender, zero)
                                  .field("gender_name", &M::gender_name)
                                  .field("age", &M::age)
                                  .field("interest", &M::interest)
                                  .field("live_room", &M::live_room)
                                  .field("live_status", &M::live_status, zero)
                                  .field("sub_status", &M::sub_status, zero);
    return table;
}
