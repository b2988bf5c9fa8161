#pragma once
// The rank-list answer.
#include <cstdint>

#include "Objects/BaseResp.h"

class OpenRankListResp : public BaseResp {
public:
};
