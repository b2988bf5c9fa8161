#pragma once
// A role's profile in the record answer; member names are the server's keys.
#include <cstdint>
#include <string>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVProfileAndHistoryProfleModel : public NSObject {
public:
    std::string NickName;
    std::int64_t Level = 0;
    std::int64_t Exp = 0;
    std::int64_t City = 0;
    std::int64_t Lookface = 0;
    std::int64_t Title = 0;
    std::int64_t Rank = 0;
    std::int64_t VipLevel = 0;
    std::int64_t Money = 0;
    std::int64_t Rmb = 0;
    std::int64_t PVEMoney = 0;

    static const ModelMapping<OVProfileAndHistoryProfleModel>& mapping();
};
