#pragma once
// The moderator rights of the signed-in user; non-zero means allowed.
#include <cstdint>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class AdminOperate : public NSObject {
public:
    std::int64_t alloweditpost = 0;
    std::int64_t allowstickthread = 0;
    std::int64_t allowdelpost = 0;
    std::int64_t allowbanpost = 0;
    std::int64_t allowdigestthread = 0;
    std::int64_t allowbumpthread = 0;
    std::int64_t allowclosethread = 0;

    static const ModelMapping<AdminOperate>& mapping();
};
