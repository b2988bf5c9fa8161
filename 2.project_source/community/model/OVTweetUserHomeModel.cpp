/*
 * Maps the home header and normalises two of its values on the way in. The signature is cleaned
 * and then decoded by setSign, so sign() returns display text. The live notice is held as a text
 * plus a flag, and liveTimeValue and setLiveTimeValue translate that pair to and from one JSON
 * value; the two members have to change together.
 */
#include "community/model/OVTweetUserHomeModel.h"

#include <utility>

#include "community/model/OVTweetUserAttentionModel.h"
#include "foundation/IntegerPart.h"
#include "foundation/StringUtil.h"
#include "foundation/WholeNumber.h"
#include "network/mapping/ModelMapping.h"

std::string OVTweetUserHomeModel::dealSpecialChar(std::string_view text) {
    static const std::pair<const char*, const char*> entities[] = {
        {"&nbsp;", " "},  {"&gt;", ">"},         {"&lt;", "<"},         {"&quot;", "\""},
        {"&mdash;", "-"}, {"&ldquo;", "\u201C"}, {"&rdquo;", "\u201D"}, {"&amp;", "&"},
    };
    std::string out(text);
    // Each pass rescans the whole text in table order, so "&lt;b&gt; &amp; c" becomes "<b> & c". A
    // new entity belongs before "&amp;", or text that pass has just produced would be decoded
    // again.
    for (const auto& [entity, character] : entities) out = str::replace(out, entity, character);
    return out;
}

void OVTweetUserHomeModel::setSign(std::string_view sign) {
    sign_ = dealSpecialChar(OVTweetUserAttentionModel::cleanSign(sign));
}

const ModelMapping<OVTweetUserHomeModel>& OVTweetUserHomeModel::mapping() {
    using M = OVTweetUserHomeModel;
    constexpr auto zero = NullMapping::AsZero;
    // "live_time" is a property because one JSON value fills two members. The "lvinfo." keys fill
    // flat members, and "charm" goes to charm_num.
    static const auto table = ModelMapping<M>()
                                  .field("nickname", &M::nickname)
                                  .field("avatar", &M::avatar)
                                  .property("sign", &M::sign, &M::setSign)
                                  .field("gender", &M::gender, zero)
                                  .field("type", &M::type, zero)
                                  .field("fans", &M::fans, zero)
                                  .field("follow", &M::follow, zero)
                                  .field("followtype", &M::followtype, zero)
                                  .field("charm", &M::charm_num, zero)
                                  .field("exp", &M::exp, zero)
                                  .field("lvinfo.rank", &M::rank, zero)
                                  .field("lvinfo.nextExp", &M::nextExp, zero)
                                  .field("lvinfo.rankName", &M::rankName)
                                  .field("roleinfo", &M::roleinfo)
                                  .field("areaid", &M::areaid, zero)
                                  .field("areaname", &M::areaname)
                                  .field("medal", &M::medal)
                                  .field("privacy", &M::privacy, zero)
                                  .field("isking", &M::isking, zero)
                                  .property("live_time", &M::liveTimeValue, &M::setLiveTimeValue)
                                  .field("live_room", &M::live_room)
                                  .field("watch_num", &M::watch_num, zero)
                                  .field("sub_status", &M::sub_status, zero)
                                  .field("act_url", &M::act_url)
                                  .field("act_icon", &M::act_icon);
    return table;
}

Value OVTweetUserHomeModel::liveTimeValue() const {
    // The flag restores the original JSON type: the number 1700000000 goes back as a number, the
    // string "1700000000" as a string. Text that doesn't parse while the flag is set gives 0.
    if (live_time_is_seconds) return Value(str::wholeNumber<std::int64_t>(live_time).value_or(0));
    return Value(live_time);
}

void OVTweetUserHomeModel::setLiveTimeValue(const Value& value) {
    // Set for every branch here; only the floating-point branch below may take it back.
    live_time_is_seconds = value.is_number();
    // Integers also satisfy is_number, so they are tested first; passing through a double would
    // lose digits above 2^53.
    if (value.is_number_integer()) {
        live_time = value.dump();
    } else if (value.is_number()) {
        // A time no integer holds (1e300) is no time: the row keeps what it shows.
        const auto seconds = num::integerPartOf<std::int64_t>(value.get<double>());
        live_time = seconds ? std::to_string(*seconds) : std::string();
        live_time_is_seconds = seconds.has_value();
    } else if (value.is_string()) {
        live_time = value.get<std::string>();
    } else {
        live_time.clear();
    }
}
