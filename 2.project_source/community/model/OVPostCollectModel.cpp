/*
 * Maps a collected item and turns its body text into a parsed message. The "content" key is bound
 * to an accessor pair instead of a field, so reading a reply runs setContent, which fills both the
 * stored text and `message`. The other keys go straight into fields.
 */
#include "community/model/OVPostCollectModel.h"

#include "core/JsonReader.h"
#include "network/mapping/ModelMapping.h"

void OVPostCollectModel::setContent(std::string content) {
    // Stored before parsing, so content() gives back the text as received even when it is not a
    // JSON array.
    content_ = std::move(content);
    const auto parsed = JsonReader::parse(content_);
    if (!parsed || !parsed->is_array()) return;
    std::vector<std::string> items;
    for (const auto& item : *parsed) {
        // Elements that are not strings are dropped: ["a|text", 5] passes on one item.
        if (item.is_string()) items.push_back(item.get<std::string>());
    }
    // An array without strings, such as [] or [5], yields an empty list, for which the parser
    // returns null, so `message` is cleared.
    message = OVPostMessageModel::getMessageModelWithArray(items);
}

const ModelMapping<OVPostCollectModel>& OVPostCollectModel::mapping() {
    using M = OVPostCollectModel;
    constexpr auto zero = NullMapping::AsZero;
    // The key "id" lands in torpid; favid has a key of its own, and the two must not be swapped.
    static const auto table = ModelMapping<M>()
                                  .field("favid", &M::favid, zero)
                                  .field("id", &M::torpid, zero)
                                  .field("idtype", &M::idtype)
                                  .field("dateline", &M::dateline, zero)
                                  .field("subject", &M::subject)
                                  .field("recommend_add", &M::recommend_add, zero)
                                  .field("replies", &M::replies, zero)
                                  .field("createTime", &M::createTime, zero)
                                  .field("fid", &M::fid, zero)
                                  .property("content", &M::content, &M::setContent)
                                  .field("username", &M::username)
                                  .field("photourl", &M::photourl)
                                  .field("medal", &M::medal)
                                  .field("heatThread", &M::heatThread, zero)
                                  .field("digest", &M::digest, zero)
                                  .field("location", &M::location)
                                  .field("address", &M::address)
                                  .field("pollInfo", &M::pollInfo);
    return table;
}
