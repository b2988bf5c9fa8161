#pragma once
// The web-view answer.
#include <cstdint>

#include "Objects/BaseResp.h"

class OpenWebviewResp : public BaseResp {
public:
};
