/*
 * Holds four values on top of BaseReq; the texts start absent and timeStamp at 0.
 */
#pragma once
// A red-packet command.
#include <cstdint>
#include <optional>
#include <string>

#include "Objects/BaseReq.h"

class HBReq : public BaseReq {
public:
    std::optional<std::string> nonceStr{};
    std::uint32_t timeStamp = 0;
    std::optional<std::string> package{};
    std::optional<std::string> sign{};
};
