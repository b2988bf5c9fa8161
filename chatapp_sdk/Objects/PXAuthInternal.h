#pragma once
// The scope and state of a sign-in request read back from a packed message.
#include <cstdint>
#include <optional>
#include <string>

#include "core/NSObject.h"

class PXAuthInternal : public NSObject {
public:
    std::optional<std::string> scope{};
    std::optional<std::string> state{};
};
