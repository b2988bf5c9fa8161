#pragma once
// The community reply classes by name, for the method-to-class table and the
// forum operations: a name maps to its model class as a value.
#include <string_view>

#include "network/mapping/ModelClass.h"

class OVPostReplyClasses {
public:
    // Empty for an unknown name (and for "").
    static ModelClass classNamed(std::string_view name);
    static bool hasClass(std::string_view name);
};
