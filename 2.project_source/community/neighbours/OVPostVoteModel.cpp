#include "community/neighbours/OVPostVoteModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVPostVoteModel>& OVPostVoteModel::mapping() {
    using M = OVPostVoteModel;
    constexpr auto zero = NullMapping::AsZero;
    static const auto table = ModelMapping<M>()
                                  .field("tid", &M::tid, zero)
                                  .field("multiple", &M::multiple, zero)
                                  .field("maxchoices", &M::maxChoices, zero)
                                  .field("isimage", &M::isImage, zero)
                                  .field("expiration", &M::expiration, zero)
                                  .field("voters", &M::voters, zero)
                                  .field("allowVote", &M::allowVote, zero)
                                  .field("pollOption", &M::pollOption);
    return table;
}
