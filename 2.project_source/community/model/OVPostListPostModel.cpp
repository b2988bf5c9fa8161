/*
 * Maps a forum thread to JSON and archives it. One table serves both the replies and the archive,
 * where OVModelArchive stores the mapped properties as one JSON value. The parsed message and the
 * two cell heights are not in that table, so they are written beside it and must be restored
 * separately, after the JSON has been read.
 */
#include "community/model/OVPostListPostModel.h"

#include "community/model/OVModelArchive.h"
#include "core/ClassRegistry.h"
#include "network/mapping/ModelMapping.h"

OV_REGISTER_CLASS(OVPostListPostModel);

void OVPostListPostModel::setMessageArray(std::vector<std::string> messageArray) {
    messageArray_ = std::move(messageArray);
    // Parses the stored member, because the parameter has just been moved from. An empty array
    // sets `message` to null.
    message = OVPostMessageModel::getMessageModelWithArray(messageArray_);
}

const ModelMapping<OVPostListPostModel>& OVPostListPostModel::mapping() {
    using M = OVPostListPostModel;
    constexpr auto zero = NullMapping::AsZero;
    // These keys, "isRcommend" and "specail" included, name the entries of the archived JSON as
    // well as those of the reply, so renaming one also affects threads already in the cache.
    // "message" goes through the setter, which keeps the array and parses it in one step.
    static const auto table = ModelMapping<M>()
                                  .field("tid", &M::tid, zero)
                                  .field("fid", &M::fid, zero)
                                  .field("author", &M::author)
                                  .field("authorid", &M::authorid, zero)
                                  .field("subject", &M::subject)
                                  .field("dateline", &M::dateline, zero)
                                  .field("lastpost", &M::lastpost, zero)
                                  .field("lastposter", &M::lastposter)
                                  .field("views", &M::views, zero)
                                  .field("displayorder", &M::displayorder, zero)
                                  .field("digest", &M::digest, zero)
                                  .field("closed", &M::closed, zero)
                                  .field("recommend_add", &M::recommend_add, zero)
                                  .field("heats", &M::heats, zero)
                                  .field("status", &M::status, zero)
                                  .field("replies", &M::replies, zero)
                                  .property("message", &M::messageArray, &M::setMessageArray)
                                  .field("photoUrl", &M::photoUrl)
                                  .field("isRcommend", &M::isRecommend, zero)
                                  .field("favid", &M::favid, zero)
                                  .field("heatThread", &M::heatThread, zero)
                                  .field("medal", &M::medal)
                                  .field("location", &M::location)
                                  .field("address", &M::address)
                                  .field("specail", &M::specail, zero)
                                  .field("pollInfo", &M::pollInfo);
    return table;
}

void OVPostListPostModel::encodeWithCoder(NSCoder& coder) const {
    OVModelArchive<OVPostListPostModel>::encode(*this, coder);
    // This "message" is the parsed object under a coder key of its own; the "message" inside the
    // archived JSON is the item array.
    coder.encodeObject("message", message);
    coder.encodeDouble("cellHeight", cellHeight);
    coder.encodeDouble("detailCellHeight", detailCellHeight);
}

void OVPostListPostModel::initWithCoder(NSCoder& coder) {
    // Has to come before the line that restores `message`: reading the JSON runs setMessageArray,
    // which would otherwise overwrite the archived object. The result is ignored, so the remaining
    // keys are read even when the JSON is missing or does not map.
    OVModelArchive<OVPostListPostModel>::decode(*this, coder);
    // The archived `message` wins over the one parsed again from the array:
    // the app may have set it without an array.
    message = coder.decodeObjectForKey<OVPostMessageModel>("message");
    // The heights have no entry in the mapping table, so without these two reads they would not be
    // restored.
    cellHeight = coder.decodeDoubleForKey("cellHeight");
    detailCellHeight = coder.decodeDoubleForKey("detailCellHeight");
}
