#pragma once
// The chat database of the signed-in user (only the opening that the
// community sign-in asks for).
#include <cstddef>

#include "core/NSObject.h"

class OVChatDatabaseUtil : public NSObject {
public:
    static Ref<OVChatDatabaseUtil> instance();

    // Closes any open chat database and opens the signed-in user's.
    void openCurrentUserDB();
    std::size_t openCount() const { return openCount_; }

private:
    std::size_t openCount_ = 0;
};
