#pragma once
// What a search bar asks and tells its delegate.
#include <string>

#include "foundation/NSRange.h"

class UISearchBar;

class UISearchBarDelegate {
public:
    virtual ~UISearchBarDelegate() = default;
    virtual bool searchBarShouldBeginEditing(UISearchBar& /*searchBar*/) { return true; }
    virtual void searchBarTextDidBeginEditing(UISearchBar& /*searchBar*/) {}
    virtual bool searchBarShouldEndEditing(UISearchBar& /*searchBar*/) { return true; }
    virtual void searchBarTextDidEndEditing(UISearchBar& /*searchBar*/) {}
    virtual bool searchBarShouldChangeTextInRange(UISearchBar& /*searchBar*/, NSRange /*range*/,
                                                  const std::string& /*replacement*/) {
        return true;
    }
    virtual void searchBarTextDidChange(UISearchBar& /*searchBar*/, const std::string& /*searchText*/) {}
    virtual void searchBarSearchButtonClicked(UISearchBar& /*searchBar*/) {}
    virtual void searchBarCancelButtonClicked(UISearchBar& /*searchBar*/) {}
};
