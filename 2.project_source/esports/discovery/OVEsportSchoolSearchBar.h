#pragma once
// The grey-field search bar above the college circle's lists.
#include <string>

#include "core/NSObject.h"
#include "uikit/Geometry.h"

class UISearchBar;

namespace OVEsportSchoolSearchBar {

// White bar, tint 0x666666, its field 0xe2e2e2 with rounded corners.
Ref<UISearchBar> make(const CGRect& frame, const std::string& placeholder);

}  // namespace OVEsportSchoolSearchBar
