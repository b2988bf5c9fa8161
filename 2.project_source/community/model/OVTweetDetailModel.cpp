/*
 * Converts an entry between its detail form and its timeline form, and decodes the detail form
 * from JSON. The two forms differ in the time, a double here and whole seconds there, and in the
 * attachments, a single text here and media lists there. The conversions are not symmetrical:
 * going to the timeline form carries more fields than coming from it.
 */
#include "community/model/OVTweetDetailModel.h"

#include <cmath>
#include <limits>

#include "network/mapping/ModelMapping.h"

namespace {
// Toward zero; a time outside the integer range (or not a number) gives 0
// rather than an undefined conversion.
std::int64_t wholeSeconds(double time) {
    // Slightly below 2^63, about 9.223e18, the first value too large for a signed 64-bit integer.
    constexpr double limit = 9.2e18;
    // The finite check is needed for NaN, since comparing NaN with the limit is false and would
    // let it reach the cast. 1700000000.9 passes and becomes 1700000000; 1e19 gives 0.
    if (!std::isfinite(time) || std::fabs(time) >= limit) return 0;
    return static_cast<std::int64_t>(time);
}
}  // namespace

// Fields not assigned here keep their defaults, so is_praise and is_collect read 0 until set from
// elsewhere; that 0 does not mean the user has not praised the entry.
OVTweetDetailModel::OVTweetDetailModel(const OVTweetUserDynamicModel& dynamic) {
    location = dynamic.location;
    uid = dynamic.uid;
    content = dynamic.content;
    iden = dynamic.id;
    praise_num = dynamic.praise_num;
    pub_time = static_cast<double>(dynamic.pub_time);
    comment_num = dynamic.comment_num;
    url = dynamic.url();
    avatar = dynamic.avatar;
    nickname = dynamic.nickname;
    medal = dynamic.medal;
}

// Returns a separate object and leaves this one unchanged. is_praise, is_collect and praise_cids
// are not carried over.
Ref<OVTweetUserDynamicModel> OVTweetDetailModel::transToDynamicModel() const {
    auto dynamic = New<OVTweetUserDynamicModel>();
    dynamic->location = location;
    dynamic->uid = uid;
    dynamic->content = content;
    dynamic->id = iden;
    dynamic->praise_num = praise_num;
    dynamic->pub_time = wholeSeconds(pub_time);
    dynamic->comment_num = comment_num;
    // Uses the setter, not an assignment, because the text has to be split into the media lists.
    dynamic->setUrl(url);
    dynamic->nickname = nickname;
    dynamic->avatar = avatar;
    dynamic->medal = medal;
    dynamic->address = address;
    dynamic->is_top = is_top;
    dynamic->show_top_btn = show_top_btn;
    dynamic->src_name = src_name;
    dynamic->src_link = src_link;
    return dynamic;
}

const ModelMapping<OVTweetDetailModel>& OVTweetDetailModel::mapping() {
    using M = OVTweetDetailModel;
    constexpr auto zero = NullMapping::AsZero;
    // The key "id" goes to the member `iden`; the other keys share their member's name.
    static const auto table = ModelMapping<M>()
                                  .field("id", &M::iden, zero)
                                  .field("uid", &M::uid, zero)
                                  .field("content", &M::content)
                                  .field("url", &M::url)
                                  .field("location", &M::location)
                                  .field("address", &M::address)
                                  .field("praise_num", &M::praise_num, zero)
                                  .field("comment_num", &M::comment_num, zero)
                                  .field("is_praise", &M::is_praise, zero)
                                  .field("is_collect", &M::is_collect, zero)
                                  .field("praise_cids", &M::praise_cids)
                                  .field("pub_time", &M::pub_time, zero)
                                  .field("avatar", &M::avatar)
                                  .field("nickname", &M::nickname)
                                  .field("medal", &M::medal)
                                  .field("is_top", &M::is_top, zero)
                                  .field("show_top_btn", &M::show_top_btn, zero)
                                  .field("src_name", &M::src_name)
                                  .field("src_link", &M::src_link);
    return table;
}
