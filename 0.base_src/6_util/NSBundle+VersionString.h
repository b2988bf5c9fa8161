#pragma once
// The bundle's version texts and display name (category VersionString).
#include <string>

#include "core/NSObject.h"

class NSBundle;

namespace NSBundle_VersionString {

// The bundle's "CFBundleShortVersionString" value; "" when it has none.
std::string shortVersionString(const Ref<NSBundle>& bundle);
// The bundle's "CFBundleVersion" value; "" when it has none.
std::string versionString(const Ref<NSBundle>& bundle);
// The main bundle's localised "CFBundleDisplayName" (table "InfoPlist");
// when that is missing or empty, the bundle's own info value ("" when none).
std::string displayNameString(const Ref<NSBundle>& bundle);

}  // namespace NSBundle_VersionString
