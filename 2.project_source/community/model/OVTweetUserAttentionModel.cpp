/*
 * Binds the keys of a followed user to the members and filters the signature line on its way in.
 * The key "sign" goes through the setter, so mapped text and text set by hand are filtered alike.
 */
#include "community/model/OVTweetUserAttentionModel.h"

#include "foundation/StringUtil.h"
#include "network/mapping/ModelMapping.h"

std::string OVTweetUserAttentionModel::cleanSign(std::string_view sign) { return str::replace(sign, "\u0505", ""); }

// sign_ owns its text, so the caller's view need not outlive the call.
void OVTweetUserAttentionModel::setSign(std::string_view sign) { sign_ = cleanSign(sign); }

const ModelMapping<OVTweetUserAttentionModel>& OVTweetUserAttentionModel::mapping() {
    using M = OVTweetUserAttentionModel;
    constexpr auto zero = NullMapping::AsZero;
    static const auto table = ModelMapping<M>()
                                  .field("uid", &M::uid, zero)
                                  .field("nickname", &M::nickname)
                                  .field("avatar", &M::avatar)
                                  .property("sign", &M::sign, &M::setSign)
                                  .field("followtype", &M::followtype, zero)
                                  .field("medal", &M::medal);
    return table;
}
