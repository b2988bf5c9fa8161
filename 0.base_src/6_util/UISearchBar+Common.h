#pragma once
// Colours a search bar (category Common): a 1 × 1 colour picture laid into
// the bar's first subview at index 1, tagged 999; nil removes it.
#include "core/NSObject.h"

class UIColor;
class UISearchBar;

namespace UISearchBar_Common {

inline constexpr std::int64_t kSearchBarColourTag = 999;

void insertBGColor(const Ref<UISearchBar>& searchBar, const Ref<UIColor>& color);

}  // namespace UISearchBar_Common
