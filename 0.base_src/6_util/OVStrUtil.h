#pragma once
// Small text helpers of the framework base.
#include <string>
#include <string_view>

class OVStrUtil {
public:
    // The MD5 digest of the text's bytes as 32 lower-case hexadecimal digits.
    static std::string md5Str(std::string_view text);
};
