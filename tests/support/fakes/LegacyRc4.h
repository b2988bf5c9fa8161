#pragma once
// RC4 from OpenSSL's legacy provider: the collector fake deciphers with it,
// and tests check the app's own RC4 against it.
#include <string>
#include <string_view>

namespace testsupport {

// The keystream applied to `data` from its start; empty key or a missing
// provider gives nullopt-like empty result with `ok` false.
std::string legacyRc4(std::string_view key, std::string_view data, bool* ok = nullptr);

}  // namespace testsupport
