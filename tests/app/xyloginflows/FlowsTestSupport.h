#pragma once
// Small helpers shared by the login-library tests above the wire.
#include <string_view>

#include "core/Bytes.h"

namespace flowstest {
inline Bytes bytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }
}  // namespace flowstest
