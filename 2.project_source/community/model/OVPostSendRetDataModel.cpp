/*
 * Decodes the result of a post and parses its content items into a displayable message. The
 * mapping table calls setContent for the "content" key, which stores the raw items and rebuilds
 * `message` from them.
 */
#include "community/model/OVPostSendRetDataModel.h"

#include "network/mapping/ModelMapping.h"

// Assign new content through this method so that `message` keeps matching `content_`; the parse
// reads the member because the parameter has already been moved from.
void OVPostSendRetDataModel::setContent(std::vector<std::string> content) {
    content_ = std::move(content);
    message = OVPostMessageModel::getMessageModelWithArray(content_);
}

const ModelMapping<OVPostSendRetDataModel>& OVPostSendRetDataModel::mapping() {
    using M = OVPostSendRetDataModel;
    constexpr auto zero = NullMapping::AsZero;
    // Numbers are registered with the null-as-zero option, texts without it. "content" is a
    // property so that the setter runs.
    static const auto table = ModelMapping<M>()
                                  .field("tid", &M::tid, zero)
                                  .field("fid", &M::fid, zero)
                                  .field("author", &M::author)
                                  .field("credit", &M::credit, zero)
                                  .field("pid", &M::pid, zero)
                                  .field("createTime", &M::createTime, zero)
                                  .field("currentCredit", &M::currentCredit, zero)
                                  .field("extraMessage", &M::extraMessage)
                                  .field("experience", &M::experience, zero)
                                  .field("currentExperience", &M::currentExperience, zero)
                                  .field("rank", &M::rank, zero)
                                  .field("nextExp", &M::nextExp, zero)
                                  .field("rankName", &M::rankName)
                                  .property("content", &M::content, &M::setContent);
    return table;
}
