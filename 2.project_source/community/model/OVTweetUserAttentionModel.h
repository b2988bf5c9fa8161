#pragma once
// A user whom a user follows ("1-5"); the base of the fan entry, which has
// the same members.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/NSObject.h"
#include "core/Value.h"
#include "network/mapping/ModelMappingFwd.h"

class OVTweetUserAttentionModel : public NSObject {
public:
    std::int64_t uid = 0;
    std::string nickname;
    std::string avatar;
    std::int64_t followtype = 0;
    Value medal;

    const std::string& sign() const { return sign_; }
    // Stores the signature line without its U+0505 characters.
    void setSign(std::string_view sign);

    // The signature line without the U+0505 characters the server leaves in it.
    static std::string cleanSign(std::string_view sign);

    static const ModelMapping<OVTweetUserAttentionModel>& mapping();

private:
    std::string sign_;
};
