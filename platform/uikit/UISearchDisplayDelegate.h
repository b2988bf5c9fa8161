#pragma once
// What a search display controller tells the screen that owns it.
#include <string>

class UISearchDisplayController;

class UISearchDisplayDelegate {
public:
    virtual ~UISearchDisplayDelegate() = default;
    virtual void searchDisplayControllerWillBeginSearch(UISearchDisplayController& /*controller*/) {}
    virtual void searchDisplayControllerDidBeginSearch(UISearchDisplayController& /*controller*/) {}
    virtual void searchDisplayControllerWillEndSearch(UISearchDisplayController& /*controller*/) {}
    virtual void searchDisplayControllerDidEndSearch(UISearchDisplayController& /*controller*/) {}
    // Whether the results table reloads for the text now in the bar.
    virtual bool searchDisplayControllerShouldReloadTableForSearchString(UISearchDisplayController& /*controller*/,
                                                                         const std::string& /*searchString*/) {
        return true;
    }
};
