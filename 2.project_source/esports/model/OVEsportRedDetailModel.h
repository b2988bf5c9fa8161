#pragma once
// One red packet of soul coins; identified by its md5 text.
#include <cstdint>
#include <string>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportUserModel;

class OVEsportRedDetailModel : public NSObject {
public:
    std::string redId;
    std::int64_t fromUid = 0;
    std::int64_t toUid = 0;
    std::int64_t dateTime = 0;
    std::string message;
    std::string md5;
    std::int64_t status = 0;
    std::int64_t payMoney = 0;
    std::int64_t collectMoney = 0;
    Ref<OVEsportUserModel> fromUser;
    Ref<OVEsportUserModel> toUser;

    // The packet's query; the server answers only its sender and receiver,
    // whom `token` names.
    static std::string getQueryStringWithMD5(const std::string& md5, const std::string& token);
    static const ModelMapping<OVEsportRedDetailModel>& mapping();
};
