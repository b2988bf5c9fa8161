/*
 * Adds returnKey to the base answer; handlePayOpenUrl fills it from the URL.
 */
#pragma once
// The payment answer.
#include <cstdint>
#include <optional>
#include <string>

#include "Objects/BaseResp.h"

class PayResp : public BaseResp {
public:
    std::optional<std::string> returnKey{};
};
