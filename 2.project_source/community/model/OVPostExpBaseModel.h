#pragma once
// A user's level and experience, as the experience screens store it.
#include <cstdint>
#include <string>

#include "core/NSObject.h"
#include "core/ValueFwd.h"

class OVPostExpBaseModel : public NSObject {
public:
    OVPostExpBaseModel() = default;
    // Missing keys and JSON null read as 0 / empty.
    explicit OVPostExpBaseModel(const Value& dictionary);

    std::int64_t rank = 0;
    std::int64_t nextExp = 0;
    std::int64_t currentExperience = 0;
    std::string rankName;

    Value transToDictionary() const;
};
