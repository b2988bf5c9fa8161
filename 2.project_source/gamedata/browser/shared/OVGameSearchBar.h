#pragma once
// The hero search bar of the hero list and the favourite-hero picker: no
// background of its own, a light grey rounded field with a thin border.
#include <string>

#include "core/NSObject.h"

class UISearchBar;
class UISearchBarDelegate;

class OVGameSearchBar {
public:
    static Ref<UISearchBar> heroSearchBar(const std::string& placeholder, Weak<UISearchBarDelegate> delegate);
};
