#pragma once
// The news channel codes the app asks the news-search service for.
#include <string>

#include "core/NSObject.h"

class OVInfoConstant : public NSObject {
public:
    static Ref<OVInfoConstant> sharedInstance();

    // The launch advertisement of the welcome screen.
    std::string defaultAdCode() const { return "143839"; }
    // The weekly free-hero list.
    std::string freeCode() const { return "007"; }
};
