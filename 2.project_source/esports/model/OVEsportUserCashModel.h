#pragma once
// One entry of the soul-coin and coupon statement.
#include <cstdint>
#include <string>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportUserCashModel : public NSObject {
public:
    std::string cashId;
    std::string username;
    std::int64_t userId = 0;
    std::int64_t accountDiff = 0;
    std::int64_t soulGoldDiff = 0;
    std::int64_t accountLeft = 0;
    std::int64_t soulGoldLeft = 0;
    std::int64_t type = 0;
    std::int64_t time = 0;
    std::string desc;
    std::string payTo;
    std::string md5;

    // The statement query; it selects "username", the key this model reads.
    static std::string getCashsStringWithToken(const std::string& token, std::int64_t offset, std::int64_t limit);
    static const ModelMapping<OVEsportUserCashModel>& mapping();
};
