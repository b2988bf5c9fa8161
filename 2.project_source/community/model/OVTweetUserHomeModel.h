#pragma once
// The header of a user's home page ("0-3"); live-stream hosts (`type` 2)
// also fill the host members.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/RoleInfoModel.h"
#include "core/NSObject.h"
#include "core/Value.h"
#include "network/mapping/ModelMappingFwd.h"

class OVTweetUserHomeModel : public NSObject {
public:
    std::string nickname;
    std::string avatar;
    // 1 male, 2 female, anything else shows no gender mark.
    std::int64_t gender = 0;
    std::int64_t type = 0;
    std::int64_t fans = 0;
    std::int64_t follow = 0;
    std::int64_t followtype = 0;
    std::int64_t charm_num = 0;
    std::int64_t exp = 0;
    std::int64_t rank = 0;
    std::int64_t nextExp = 0;
    std::string rankName;
    std::vector<Ref<RoleInfoModel>> roleinfo;
    // 0 when the user has chosen no area.
    std::int64_t areaid = 0;
    std::string areaname;
    Value medal;
    std::int64_t privacy = 0;
    bool isking = false;
    // The live notice as text; a JSON number (Unix seconds) is kept as its
    // decimal text with `live_time_is_seconds` set. Digits sent as text stay
    // a text.
    std::string live_time;
    bool live_time_is_seconds = false;
    Value liveTimeValue() const;
    void setLiveTimeValue(const Value& value);
    // A notice the host typed.
    void setLiveTimeText(const std::string& text) {
        live_time = text;
        live_time_is_seconds = false;
    }
    std::string live_room;
    std::int64_t watch_num = 0;
    std::int64_t sub_status = 0;
    std::string act_url;
    std::string act_icon;

    const std::string& sign() const { return sign_; }
    // Stores the signature line without U+0505 characters and with its
    // character entities decoded.
    void setSign(std::string_view sign);

    // Decodes &nbsp; &gt; &lt; &amp; &quot; &mdash; &ldquo; &rdquo; ("&mdash;"
    // becomes "-"). "&amp;" goes last, so "&amp;gt;" gives "&gt;".
    static std::string dealSpecialChar(std::string_view text);

    static const ModelMapping<OVTweetUserHomeModel>& mapping();

private:
    std::string sign_;
};
