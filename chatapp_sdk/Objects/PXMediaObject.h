#pragma once
// The content of a media message; each kind has its code in the message format
// ("objectType").
#include <cstdint>

#include "core/NSObject.h"

class PXMediaObject : public NSObject {
public:
    virtual std::uint64_t kind() const = 0;
};
