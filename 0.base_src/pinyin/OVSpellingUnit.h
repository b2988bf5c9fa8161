#pragma once
// The spelling of a text: its full pinyin and its initials, lower-case.
// Archived under the keys "f" and "s".
#include <string>

#include "core/NSObject.h"
#include "storage/NSCoding.h"

class OVSpellingUnit : public NSObject, public NSCoding {
public:
    OVSpellingUnit() = default;
    OVSpellingUnit(std::string full, std::string initials)
        : fullSpelling(std::move(full)), shortSpelling(std::move(initials)) {}

    std::string fullSpelling;
    std::string shortSpelling;

    void encodeWithCoder(NSCoder& coder) const override;
    void initWithCoder(NSCoder& coder) override;
};
