#include "6_util/NSString+Common.h"

#include "6_util/OVStrUtil.h"

namespace NSString_Common {

std::string md5Str(std::string_view text) { return OVStrUtil::md5Str(text); }

}  // namespace NSString_Common
