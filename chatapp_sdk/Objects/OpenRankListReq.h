#pragma once
// Opens the chat app's rank list.
#include <cstdint>

#include "Objects/BaseReq.h"

class OpenRankListReq : public BaseReq {
public:
};
