#pragma once
// Helpers of the login-library tests: hex texts to bytes and back, and a
// fresh shared platform object for every test.
#include <string>
#include <string_view>

#include "core/Bytes.h"

namespace xlogintest {
// "01 0a ff" (blanks ignored) to bytes.
Bytes hex(std::string_view text);
std::string hexOf(const Bytes& bytes);
}  // namespace xlogintest
