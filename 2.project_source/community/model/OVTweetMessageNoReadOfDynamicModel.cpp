/*
 * Decodes one message together with the entry it refers to. The sender's details and the message
 * text are flat fields, while "orgcontent" is bound to a model of its own.
 */
#include "community/model/OVTweetMessageNoReadOfDynamicModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVTweetMessageNoReadOfDynamicModel>& OVTweetMessageNoReadOfDynamicModel::mapping() {
    using M = OVTweetMessageNoReadOfDynamicModel;
    constexpr auto zero = NullMapping::AsZero;
    // The two user ids and the time take null as zero; the nested entry, the texts and the medal
    // are registered without that option.
    static const auto table = ModelMapping<M>()
                                  .field("to_uid", &M::to_uid, zero)
                                  .field("from_uid", &M::from_uid, zero)
                                  .field("from_username", &M::from_username)
                                  .field("from_photourl", &M::from_photourl)
                                  .field("msg", &M::msg)
                                  .field("add_time", &M::add_time, zero)
                                  .field("orgcontent", &M::orgcontent)
                                  .field("medal", &M::medal);
    return table;
}
