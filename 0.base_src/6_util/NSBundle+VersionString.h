#pragma once
// The bundle's version texts (category VersionString).
#include <string>

#include "core/NSObject.h"

class NSBundle;

namespace NSBundle_VersionString {

// The bundle's "CFBundleShortVersionString" value; "" when it has none.
std::string shortVersionString(const Ref<NSBundle>& bundle);

}  // namespace NSBundle_VersionString
