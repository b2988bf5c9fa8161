#pragma once
// This app showed the chat app's message.
#include <cstdint>

#include "Objects/BaseResp.h"

class ShowMessageFromPXResp : public BaseResp {
public:
};
