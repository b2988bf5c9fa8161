#pragma once
// The red-packet answer.
#include <cstdint>

#include "Objects/BaseResp.h"

class HBResp : public BaseResp {
public:
};
