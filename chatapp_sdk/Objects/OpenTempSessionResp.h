#pragma once
// The temporary-session answer.
#include <cstdint>

#include "Objects/BaseResp.h"

class OpenTempSessionResp : public BaseResp {
public:
};
