#pragma once
// A request between the app and the IM app: its type (0 get content, 1 send
// content, 2 show content).
#include <cstdint>

#include "core/NSObject.h"

class ZKBaseReq : public NSObject {
public:
    std::int32_t type = 0;
};
