#pragma once
// The outcome of one open-API call: retCode 0 when a non-empty JSON object
// arrived (the server's own "ret" may still refuse), 1 for every failure;
// detailRetCode and errorMsg carry the library's code and text once
// converted (fromErrorCode, convert). The IM app hands responses back as a
// keyed archive of every field but userData.
#include <cstdint>
#include <string>

#include "core/NSObject.h"
#include "core/Value.h"
#include "storage/NSCoding.h"

class APIResponse : public NSObject, public NSCoding {
public:
    std::int32_t detailRetCode = 0;
    std::int32_t retCode = 0;
    std::int32_t seq = 0;
    std::string errorMsg;
    Value jsonResponse;
    std::string message;
    Ref<NSObject> userData;

    // A response of the library's code and its text (retCode 0).
    static Ref<APIResponse> fromErrorCode(std::int64_t code);
    // A reply whose "ret" is a number gets the library's code and text for it.
    static void convert(APIResponse& response);

    void encodeWithCoder(NSCoder& coder) const override;
    void initWithCoder(NSCoder& coder) override;
};
