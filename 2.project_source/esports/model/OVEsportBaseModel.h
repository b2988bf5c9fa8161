#pragma once
// The envelope of every esports reply: "error" (0 or absent: no error) and
// "data", the GraphQL result, which each reply class ("…Rsp") maps into its
// own data class ("…DataRsp") with one property per root field. A null
// "data" or root field leaves the property empty.
#include <cstdint>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportBaseModel : public NSObject {
public:
    std::int64_t esport_error = 0;

    // Callers use data only when this holds.
    bool isGood() const { return esport_error == 0; }

    static const ModelMapping<OVEsportBaseModel>& mapping();
};
