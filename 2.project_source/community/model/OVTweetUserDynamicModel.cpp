/*
 * Maps a timeline entry and keeps its attachment string and three media lists in step. The table
 * binds "url" as a property through setUrl, not as a plain field, so a mapped reply and a direct
 * call split the string the same way.
 */
#include "community/model/OVTweetUserDynamicModel.h"

#include "foundation/StringUtil.h"
#include "network/mapping/ModelMapping.h"

void OVTweetUserDynamicModel::setUrl(std::string url) {
    url_ = std::move(url);
    if (url_.empty()) {
        imageUrls.reset();
        audioUrls.reset();
        videoUrls.reset();
        return;
    }
    // The lists are built locally and assigned together at the end. "a|i,b|v,c" gives images
    // {"a"}, videos {"b"} and a present but empty audio list; "c" has no tag and is dropped,
    // though url() still returns it.
    std::vector<std::string> images, audios, videos;
    for (auto& piece : str::components(url_, ",")) {
        std::vector<std::string>* list = nullptr;
        if (str::hasSuffix(piece, "|i")) {
            list = &images;
        } else if (str::hasSuffix(piece, "|a")) {
            list = &audios;
        } else if (str::hasSuffix(piece, "|v")) {
            list = &videos;
        }
        if (!list) continue;
        // The matched suffix guarantees at least two characters, so the subtraction can't wrap. A
        // bare "|i" adds an empty string to the images.
        piece.resize(piece.size() - 2);
        list->push_back(std::move(piece));
    }
    imageUrls = std::move(images);
    audioUrls = std::move(audios);
    videoUrls = std::move(videos);
}

const ModelMapping<OVTweetUserDynamicModel>& OVTweetUserDynamicModel::mapping() {
    using M = OVTweetUserDynamicModel;
    constexpr auto zero = NullMapping::AsZero;
    static const auto table = ModelMapping<M>()
                                  .field("id", &M::id, zero)
                                  .field("uid", &M::uid, zero)
                                  .field("content", &M::content)
                                  .property("url", &M::url, &M::setUrl)
                                  .field("location", &M::location)
                                  .field("address", &M::address)
                                  .field("praise_num", &M::praise_num, zero)
                                  .field("comment_num", &M::comment_num, zero)
                                  .field("pub_time", &M::pub_time, zero)
                                  .field("nickname", &M::nickname)
                                  .field("avatar", &M::avatar)
                                  .field("medal", &M::medal)
                                  .field("is_top", &M::is_top, zero)
                                  .field("show_top_btn", &M::show_top_btn, zero)
                                  .field("src_name", &M::src_name)
                                  .field("src_link", &M::src_link);
    return table;
}
