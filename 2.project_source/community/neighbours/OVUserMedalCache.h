#pragma once
// The medal catalogue (only the refresh that the community sign-in starts).
#include <cstddef>

#include "core/NSObject.h"

class OVUserMedalCache : public NSObject {
public:
    static Ref<OVUserMedalCache> instance();

    // Requests the catalogue ("25-1"); a reply with code 0 replaces the list.
    void refreshUserMedals();
    // The last catalogue reply with code 0; null before.
    const Ref<NSObject>& medals() const { return medals_; }

private:
    Ref<NSObject> medals_;
};
