#include "6_util/OVStrUtil.h"

#include "foundation/Crypto.h"

std::string OVStrUtil::md5Str(std::string_view text) { return Crypto::md5Hex(text); }
