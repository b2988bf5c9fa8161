#pragma once
// Typed reads of a JSON dictionary for the QR sign-in: the value when it has
// the asked type (numbers also from numeric texts), else nothing or 0.
#include <optional>
#include <string>
#include <string_view>

#include "core/ValueFwd.h"

class PXSafeJSON {
public:
    static std::optional<std::string> pxApi_stringForKey(const Value& dict, std::string_view key);
    static const Value* pxApi_arrayForKey(const Value& dict, std::string_view key);
    static const Value* pxApi_dictionaryForKey(const Value& dict, std::string_view key);
    static long long pxApi_integerForKey(const Value& dict, std::string_view key);
    static float pxApi_floatForKey(const Value& dict, std::string_view key);
    static double pxApi_doubleForKey(const Value& dict, std::string_view key);
};
