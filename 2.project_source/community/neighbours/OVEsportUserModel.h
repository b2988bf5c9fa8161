#pragma once
// The esports server's record of the user, and the reply that carries it.
#include <cstdint>
#include <string>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportUserModel : public NSObject {
public:
    std::int64_t uid = 0;
    std::string username;

    static const ModelMapping<OVEsportUserModel>& mapping();
};

class OVEsportUserModelDataRsp : public NSObject {
public:
    Ref<OVEsportUserModel> user;

    static const ModelMapping<OVEsportUserModelDataRsp>& mapping();
};

// Esports replies: "error" 0 means success.
class OVEsportUserModelRsp : public NSObject {
public:
    std::int64_t esport_error = 0;
    Ref<OVEsportUserModelDataRsp> data;

    static const ModelMapping<OVEsportUserModelRsp>& mapping();
};
